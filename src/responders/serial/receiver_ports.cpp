#include "responders/serial/receiver_ports.h"

#include "common/debug_log.h"

namespace {

constexpr int kKeepOpenMilliseconds = 100;

}  // namespace

ReceiverPorts::ReceiverPorts(SerialLines& lines, DataHandler onData) : lines_(lines), onData_(std::move(onData)) {
    for (int port = 1; port <= kPorts; ++port) {
        auto& line = slots_[port - 1];
        line = lines_.Make(port);
        line->DataArrived = [this, port] {
            const QByteArray bytes = slots_[port - 1]->ReadAll();
            if (!bytes.isEmpty())
                onData_(port, bytes);
        };
        line->HungUp = [this, port] {
            ++hangUps_;
            WriteDebugLog(u"Receiver on COM%1 went away"_qs.arg(port));
            gone_[port - 1] = true;
            if (OpenedOrClosed)
                OpenedOrClosed(port);
            if (PresenceChanged)
                PresenceChanged(port, false);
        };
    }
    keepOpen_.setInterval(kKeepOpenMilliseconds);
    QObject::connect(&keepOpen_, &QTimer::timeout, [this] { KeepOpen(); });
    keepOpen_.start();
}

ReceiverPorts::~ReceiverPorts() {
    keepOpen_.stop();
    CloseAll();
}

void ReceiverPorts::Choose(int port) {
    chosen_ = port;
    KeepOpen();
}

void ReceiverPorts::KeepOpen() {
    for (int port = 1; port <= kTablePorts; ++port) {
        if (chosen_ == -2 || chosen_ == port)
            Open(port);
    }
}

SerialLine* ReceiverPorts::Line(int port) const {
    return port >= 1 && port <= kPorts ? slots_[port - 1].get() : nullptr;
}

void ReceiverPorts::Open(int port) {
    if (SerialLine* line = Line(port); line && !line->IsOpen() && line->Open()) {
        WriteDebugLog(u"Receiver on COM%1 opened"_qs.arg(port));
        if (OpenedOrClosed)
            OpenedOrClosed(port);
        if (std::exchange(gone_[port - 1], false) && PresenceChanged)
            PresenceChanged(port, true);
    }
}

void ReceiverPorts::Close(int port) {
    if (SerialLine* line = Line(port); line && line->IsOpen()) {
        line->Close();
        if (OpenedOrClosed)
            OpenedOrClosed(port);
    }
}

void ReceiverPorts::OpenAll() {
    for (int port = 1; port <= kTablePorts; ++port)
        Open(port);
}

void ReceiverPorts::CloseAll() {
    for (int port = 1; port <= kTablePorts; ++port)
        Close(port);
}

bool ReceiverPorts::IsOpen(int port) const {
    const SerialLine* line = Line(port);
    return line && line->IsOpen();
}

void ReceiverPorts::SendToOpen(const QByteArray& bytes) {
    for (auto& line : slots_) {
        if (line->IsOpen())
            line->Write(bytes);
    }
}
