/*
 * Sorts each arrival by who is listening. With a reader registered and no set-up window, bytes go
 * to the assignment window or else through the shared buffer to the readers; otherwise they are
 * read as text for detection, a pending version query or wand records. AskVersion waits in a
 * nested event loop, during which arrivals come back in through Take and fill its answer by way of
 * query_.
 */
#include "responders/serial/receiver_input.h"

#include <QEventLoop>
#include <QTimer>

#include "responders/responder_hub.h"

namespace {

/// How long the receivers have to say which they are.
constexpr int kVersionWaitMilliseconds = 1500;

}  // namespace

// Lives on the stack of AskVersion; query_ points to it only for the length of that call.
struct ReceiverInput::Query {
    QEventLoop Wait;
    VersionAnswer Answer;
    bool MiniKind = false;
};

ReceiverInput::ReceiverInput(ResponderHub& hub) : hub_(hub) {}

ReceiverInput::~ReceiverInput() = default;

void ReceiverInput::AddReader(std::shared_ptr<ResponderReader> reader) {
    readers_.push_back(std::move(reader));
    // With a reader, arrivals normally no longer reach TakeAsText, where the answer would be seen,
    // so waiting on is pointless.
    if (query_)
        query_->Wait.quit();
}

ResponderReader* ReceiverInput::FirstReader() const {
    return readers_.empty() ? nullptr : readers_.front().get();
}

std::shared_ptr<ResponderReader> ReceiverInput::FirstShared() const {
    return readers_.empty() ? nullptr : readers_.front();
}

bool ReceiverInput::IsDetected(int port) const {
    return port >= 1 && port <= ReceiverPorts::kPorts && detected_[port];
}

void ReceiverInput::Undetect(int port) {
    if (port >= 1 && port <= ReceiverPorts::kPorts)
        detected_[port] = false;
}

void ReceiverInput::Take(int port, const QByteArray& bytes) {
    if (!readers_.empty() && !setup_)
        return TakeForReaders(bytes);
    TakeAsText(port, bytes);
}

void ReceiverInput::TakeForReaders(const QByteArray& bytes) {
    // Each arrival is judged by itself here and does not enter the buffer.
    if (assignment_) {
        ResponderReader& reader = *readers_.front();
        if (reader.SingleInputValid(bytes))
            assignment_(QString::number(reader.LastId()), reader.LastButton());
        return;
    }
    buffer_ += bytes;
    // What is too short for a reader stays for the next arrival: 25 bytes holding two clicker
    // packets and a half leave 5.
    for (const auto& reader : readers_) {
        while (buffer_.size() >= reader->MinBufferSize() && !buffer_.isEmpty()) {
            const qsizetype before = buffer_.size();
            reader->ProcessBuffer(buffer_);
            // A reader that takes nothing would be asked again for ever.
            if (buffer_.size() == before)
                buffer_.remove(0, 1);
        }
    }
}

void ReceiverInput::TakeAsText(int port, const QByteArray& bytes) {
    if (setup_ && setup_->Reader && setup_->Reader->SingleInputValid(bytes)) {
        if (port >= 1 && port <= ReceiverPorts::kPorts)
            detected_[port] = true;
        if (setup_->Found)
            setup_->Found(port);
    }
    const QString text = QString::fromLatin1(bytes);
    if (TextRead)
        TextRead(text);
    if (query_) {
        if (text.contains(u"Receiver V4.0")) {
            query_->Answer = {port, query_->MiniKind};
            query_->Wait.quit();
        } else if (text.contains(u"Receiver V3.0")) {
            query_->Answer = {port, false};
            query_->Wait.quit();
        }
        // While a query is pending no arrival is parsed for wand records, whether it held an
        // answer or not.
        return;
    }
    // Port numbers outside the range share slot 0.
    WandRecords& records = records_[port >= 1 && port <= ReceiverPorts::kPorts ? port : 0];
    for (const WandRecords::Record& record : records.Take(text)) {
        // The flag is set by the first record even if no callback is there, so one installed later
        // is not called.
        if (!std::exchange(recordSeen_, true) && FirstWandRecord)
            FirstWandRecord();
        hub_.Deliver({.Port = port,
                      .Keypad = record.Wand,
                      .Key = record.Key,
                      .Time = hub_.PressTime(),
                      .Source = PressSource::Responder});
    }
}

ReceiverInput::VersionAnswer ReceiverInput::AskVersion(ReceiverPorts& ports, bool miniKind) {
    ports.CloseAll();
    ports.OpenAll();
    Query query;
    query.MiniKind = miniKind;
    query_ = &query;
    // Clears the pointer on every way out, an exception included, before the local Query is
    // destroyed.
    const auto done = qScopeGuard([this] { query_ = nullptr; });
    ports.SendToOpen("V");
    // Bound to the loop object, so after an early answer the timer does not fire into a destroyed
    // loop.
    QTimer::singleShot(kVersionWaitMilliseconds, &query.Wait, &QEventLoop::quit);
    // Port data and timers are still handled while clicks and keys wait; with no answer in time
    // the port stays -1.
    query.Wait.exec(QEventLoop::ExcludeUserInputEvents);
    return query.Answer;
}
