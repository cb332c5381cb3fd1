/*
 * Records presses and receiver text in two lists that one helper keeps bounded, while the press
 * count runs on past that bound until Clear. Changed is emitted last, so a listener already reads
 * the new state.
 */
#include "responders/routing_diagnostics.h"

namespace {

void Append(QStringList& list, const QString& line) {
    list << line;
    // Drops from the front, the oldest first: 501 lines lose one.
    if (list.size() > RoutingDiagnostics::kKept)
        list.remove(0, list.size() - RoutingDiagnostics::kKept);
}

}  // namespace

QString RoutingDiagnostics::Direction(ResponderKey key) {
    switch (key) {
        case ResponderKey::Up: return u"UP"_qs;
        case ResponderKey::Left: return u"LEFT"_qs;
        case ResponderKey::Right: return u"RIGHT"_qs;
        case ResponderKey::Down: return u"DOWN"_qs;
        default: return u"OTHER"_qs;
    }
}

void RoutingDiagnostics::NotePress(ResponderKey key) {
    Append(presses_, Direction(key));
    ++pressCount_;
    emit Changed();
}

void RoutingDiagnostics::NoteReceiverText(const QString& text) {
    Append(receiverText_, text);
    emit Changed();
}

void RoutingDiagnostics::Clear() {
    presses_.clear();
    receiverText_.clear();
    pressCount_ = 0;
    emit Changed();
}
