#include "responders/serial/receiver_ports.h"

#include "common/debug_log.h"

namespace {

constexpr int kKeepOpenMilliseconds = 100;
/// How long, in turns of the keep-open timer, a port that came back has to answer, and then rests before it is asked
/// again: a receiver answers at once, and another program's device is bothered only now and then.
constexpr int kAnswerTicks = 15;
constexpr int kRestTicks = 20;
/// The version query and the answers of the two receivers, as at the start.
constexpr char kVersionQuery[] = "V";
constexpr std::array<const char*, 2> kBanners{"Receiver V3.0", "Receiver V4.0"};
constexpr qsizetype kBannerLength = 13;

/// Where the first answer starts; -1 when there is none.
qsizetype FindBanner(const QByteArray& heard) {
    qsizetype first = -1;
    for (const char* banner : kBanners) {
        const qsizetype at = heard.indexOf(banner);
        if (at >= 0 && (first < 0 || at < first))
            first = at;
    }
    return first;
}

}  // namespace

ReceiverPorts::ReceiverPorts(SerialLines& lines, DataHandler onData) : lines_(lines), onData_(std::move(onData)) {
    for (int port = 1; port <= kPorts; ++port) {
        auto& line = slots_[port - 1];
        line = lines_.Make(port);
        line->DataArrived = [this, port] { Arrived(port); };
        line->HungUp = [this, port] {
            ++hangUps_;
            WriteDebugLog(u"Receiver on COM%1 went away"_qs.arg(port));
            gone_[port - 1] = true;
            comingBack_[port - 1] = {};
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
        if (gone_[port - 1] && IsOpen(port) && ++comingBack_[port - 1].Ticks > kAnswerTicks)
            AskAgain(port);
        if (chosen_ == -2 || chosen_ == port)
            Open(port);
    }
}

void ReceiverPorts::Arrived(int port) {
    QByteArray bytes = slots_[port - 1]->ReadAll();
    if (bytes.isEmpty())
        return;
    if (gone_[port - 1]) {
        // Until it answers, what it sends may be another program's and is kept only to look for the answer.
        ComingBack& back = comingBack_[port - 1];
        back.Heard += bytes;
        const qsizetype banner = FindBanner(back.Heard);
        if (banner < 0) {
            back.Heard = back.Heard.right(kBannerLength - 1);
            return;
        }
        bytes = back.Heard.mid(banner);
        gone_[port - 1] = false;
        comingBack_[port - 1] = {};
        WriteDebugLog(u"Receiver on COM%1 answered and is read again"_qs.arg(port));
        if (OpenedOrClosed)
            OpenedOrClosed(port);
        if (PresenceChanged)
            PresenceChanged(port, true);
    }
    onData_(port, bytes);
}

void ReceiverPorts::AskAgain(int port) {
    WriteDebugLog(u"COM%1 is back but did not answer as a receiver: closed, to be asked again"_qs.arg(port));
    Close(port);
    comingBack_[port - 1] = {.Ticks = -kRestTicks};
}

bool ReceiverPorts::IsAsking(int port) const {
    return port >= 1 && port <= kPorts && gone_[port - 1] && IsOpen(port);
}

SerialLine* ReceiverPorts::Line(int port) const {
    return port >= 1 && port <= kPorts ? slots_[port - 1].get() : nullptr;
}

void ReceiverPorts::Open(int port) {
    SerialLine* line = Line(port);
    if (!line || line->IsOpen())
        return;
    if (gone_[port - 1] && comingBack_[port - 1].Ticks < 0) {
        ++comingBack_[port - 1].Ticks;  // resting after it did not answer
        return;
    }
    if (!line->Open())
        return;
    WriteDebugLog(u"Receiver on COM%1 opened"_qs.arg(port));
    if (OpenedOrClosed)
        OpenedOrClosed(port);
    if (gone_[port - 1]) {
        comingBack_[port - 1] = {};
        line->Write(kVersionQuery);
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
