#pragma once

#include <QByteArray>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "responders/serial/receiver_ports.h"
#include "responders/serial/responder_reader.h"
#include "responders/serial/wand_records.h"

class ResponderHub;

/// Where the bytes of every receiver go: to the registered readers through one buffer kept across arrivals, to a
/// set-up window that is looking for a receiver, or, with no reader, to the wand receiver's records. Every press goes
/// to the hub.
class ReceiverInput {
public:
    /// The result of asking the receivers which kind they are.
    struct VersionAnswer {
        int Port = -1;  ///< -1: none answered.
        bool Mini = false;
    };

    explicit ReceiverInput(ResponderHub& hub);
    ~ReceiverInput();

    /// Takes what arrived on COMn.
    void Take(int port, const QByteArray& bytes);

    /// Registers a reader; the first one serves the set-up windows.
    void AddReader(std::shared_ptr<ResponderReader> reader);
    [[nodiscard]] ResponderReader* FirstReader() const;
    [[nodiscard]] std::shared_ptr<ResponderReader> FirstShared() const;

    /// A window that looks for a receiver with `reader`, while it shows. It learns which ports gave a packet.
    struct SetupWindow {
        ResponderReader* Reader = nullptr;
        std::function<void(int port)> Found;
    };
    /// The set-up runs while either is set; the readers' buffer is left alone meanwhile.
    void SetSetupWindow(std::optional<SetupWindow> window) { setup_ = std::move(window); }
    /// While the assignment window shows, every whole packet goes to it, as the remote's ID and button.
    void SetAssignmentWindow(std::function<void(const QString& id, int button)> window) {
        assignment_ = std::move(window);
    }

    [[nodiscard]] bool IsDetected(int port) const;
    void Undetect(int port);

    /// Asks every open port for its receiver's version and waits a short while for an answer.
    [[nodiscard]] VersionAnswer AskVersion(ReceiverPorts& ports, bool miniKind);

    void LockInput() {
        for (WandRecords& port : records_)
            port.Lock();
    }
    void UnlockInput() {
        for (WandRecords& port : records_)
            port.Unlock();
    }
    void ClearBuffer() {
        for (WandRecords& port : records_)
            port.Clear();
    }
    /// The port closed or opened: what it sent before does not join what it sends after.
    void ForgetPort(int port) { records_[port >= 1 && port <= ReceiverPorts::kPorts ? port : 0].Clear(); }

    /// Called for the first wand record of the run, to note the user's keyboard layout.
    std::function<void()> FirstWandRecord;
    /// Called with the text of each arrival that no reader takes, for diagnosis.
    std::function<void(const QString&)> TextRead;

private:
    void TakeForReaders(const QByteArray& bytes);
    /// An arrival read as text: the detection's check of a receiver, its answer to the version query, and the wand
    /// records of the older receiver, each press given to the hub.
    void TakeAsText(int port, const QByteArray& bytes);

    ResponderHub& hub_;
    std::vector<std::shared_ptr<ResponderReader>> readers_;
    QByteArray buffer_;
    std::optional<SetupWindow> setup_;
    std::function<void(const QString&, int)> assignment_;
    std::array<bool, ReceiverPorts::kPorts + 1> detected_{};
    /// By port, so that two receivers whose lines arrive interleaved do not break each other's records.
    std::array<WandRecords, ReceiverPorts::kPorts + 1> records_;
    bool recordSeen_ = false;
    struct Query;
    Query* query_ = nullptr;
};
