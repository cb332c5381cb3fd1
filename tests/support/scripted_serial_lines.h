/*
 * Stands in for serial ports in memory: the code under test gets its lines from Make, while the
 * test reaches the same lines by port number to send bytes and read what was written. The caller
 * owns each line and this class keeps a plain pointer, so a line may be looked up only after Make
 * and while it lives, and this object must outlive its lines.
 */
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <map>

#include "responders/serial/serial_line.h"

/// Serial ports whose receivers a test plays. A port opens only while a receiver is plugged into it.
class ScriptedSerialLines final : public SerialLines {
public:
    class Line final : public SerialLine {
    public:
        explicit Line(ScriptedSerialLines& owner, int port) : owner_(owner), port_(port) {}
        bool Open() override {
            ++Opens;
            // Plugging in opens nothing by itself; the port must be opened afterwards, and failed
            // attempts count too.
            open_ = owner_.plugged_.contains(port_);
            return open_;
        }
        void Close() override { open_ = false; }
        bool IsOpen() const override { return open_; }
        QByteArray ReadAll() override { return std::exchange(pending_, {}); }
        void Write(const QByteArray& bytes) override { Written += bytes; }
        void SetLineSettings(const QString& settings) override { settings_ = settings; }
        QString LineSettings() const override { return settings_; }

        /// The receiver sends `bytes` in one arrival.
        void Arrive(const QByteArray& bytes) {
            // Bytes that arrive while the port is closed are kept without a signal, until ReadAll
            // takes them.
            pending_ += bytes;
            if (open_ && DataArrived)
                DataArrived();
        }

        int Opens = 0;
        QByteArray Written;

    private:
        ScriptedSerialLines& owner_;
        int port_;
        bool open_ = false;
        QByteArray pending_;
        QString settings_ = u"19200,n,8,1"_qs;
    };

    std::unique_ptr<SerialLine> Make(int port) override {
        auto line = std::make_unique<Line>(*this, port);
        lines_[port] = line.get();
        return line;
    }

    void Plug(int port) { plugged_.insert(port); }
    void Unplug(int port) {
        plugged_.remove(port);
        // Throws std::out_of_range if no line was ever made for the port.
        lines_.at(port)->Close();
    }
    [[nodiscard]] Line& operator[](int port) { return *lines_.at(port); }

private:
    QSet<int> plugged_;
    std::map<int, Line*> lines_;
};
