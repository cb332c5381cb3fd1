/*
 * Turns packets into presses for the hub. ProcessBuffer takes one packet or drops one byte per
 * call, so its caller has to loop. SingleInputValid judges one arrival by itself and delivers
 * nothing, only leaving the ID, button and text to be read.
 */
#include "responders/serial/clicker_reader.h"

#include "responders/responder_hub.h"
#include "responders/serial/clicker_packet.h"

ClickerReader::ClickerReader(ResponderHub& hub, qint64 teacherId) : hub_(hub), teacherId_(teacherId) {}

int ClickerReader::MinBufferSize() const {
    return ClickerPacket::kSize;
}

void ClickerReader::ProcessBuffer(QByteArray& buffer) {
    if (buffer.size() < ClickerPacket::kSize)
        return;
    const ClickerPacket::Result result = ClickerPacket::Inspect(buffer);
    if (result.Outcome == ClickerPacket::Inspection::Packet) {
        // Removed before the press is handled, so that nothing the press sets off finds the same
        // packet still in the buffer.
        buffer.remove(0, ClickerPacket::kSize);
        PhysicalKeyPressed(result.RemoteId, result.Button);
    } else {
        buffer.remove(0, 1);
    }
}

bool ClickerReader::SingleInputValid(QByteArrayView chunk) {
    const ClickerPacket::Result result = ClickerPacket::Inspect(chunk);
    if (result.Outcome != ClickerPacket::Inspection::Packet)
        return false;
    lastId_ = result.RemoteId;
    lastButton_ = result.Button;
    lastInput_ = u"VIZE Remote #: %1\r\nCode: %2"_qs.arg(lastId_).arg(lastButton_);
    return true;
}

void ClickerReader::MapRemotes(const ClickerMap& map) {
    map_ = map;
    mapped_ = true;
}

int ClickerReader::Keypad(qint64 remoteId) const {
    // Tested before the map, so the teacher's ID gives keypad 0 even if a student has it assigned.
    if (remoteId == teacherId_)
        return 0;
    int keypad = -1;
    if (mapped_) {
        const QString id = QString::number(remoteId);
        // Runs to the end without stopping at a match: an ID at 3 and at 7 gives 7.
        for (int slot = 1; slot < int(map_.size()); ++slot) {
            if (map_[slot] == id)
                keypad = slot;
        }
    }
    // Reached only when the map gave nothing, so an assigned ID keeps its student's keypad even
    // below 50.
    if (keypad < 0 && OnScreenRemoteShown && OnScreenRemoteShown())
        keypad = remoteId <= 49 ? int(remoteId) : -1;
    return keypad;
}

void ClickerReader::PhysicalKeyPressed(qint64 remoteId, int button, quint64 madeAt) {
    lastId_ = remoteId;
    lastButton_ = button;
    const int keypad = Keypad(remoteId);
    // Asked after the ID and button are noted, since the window reads them, and before the keypad
    // check, so that a remote not yet assigned can be picked up as well.
    if (TakenBySetup && TakenBySetup())
        return;
    if (keypad < 0 || keypad > 49)
        return;
    // Presses of every clicker are reported as from the first port, whichever the receiver is on.
    hub_.Deliver({.Port = 1,
                  .Keypad = keypad,
                  .Key = ClickerButtonKey(button),
                  .Time = hub_.PressTime(),
                  .Source = PressSource::Responder,
                  .MadeAt = madeAt});
}
