/*
 * Holds the absent receivers as a set of ports and the server's absence as one flag. Changed goes
 * out only when a report alters one of them.
 */
#include "responders/responder_presence.h"

#include <utility>

void ResponderPresence::TellReceiver(int port, bool present) {
    // With ports 3 and 4 gone, the return of 3 is signalled although Lost still holds because of
    // 4.
    const bool changed = present ? goneReceivers_.erase(port) > 0 : goneReceivers_.insert(port).second;
    if (changed)
        emit Changed();
}

void ResponderPresence::TellServer(bool present) {
    if (std::exchange(serverGone_, !present) != !present)
        emit Changed();
}

bool ResponderPresence::Lost(PressSource way) const {
    switch (way) {
        case PressSource::Responder: return !goneReceivers_.empty();
        case PressSource::ServerResponder: return serverGone_;
        case PressSource::Keyboard:
        case PressSource::Mouse:
        case PressSource::OnScreenRemote: return false;
    }
    return false;
}
