/*
 * Builds the strip's lines from the arguments alone, keeping no state: a line that shows a count
 * never blinks, and a line without one always does.
 */
#include "game/board/status_texts.h"

namespace {

// With 7 seconds and "Buzz in!" this gives "7  Buzz in!  7".
QString Framed(const QString& seconds, const QString& text) {
    return seconds + u"  "_qs + text + u"  "_qs + seconds;
}

}  // namespace

StatusText BuzzInStatusText(int seconds, int buzzMode, int team) {
    const QString teamText = u"Buzz in, team #"_qs + QString::number(team) + u"!"_qs;
    // Only -1 means no count here, so 0 is still framed, unlike in the answer line.
    if (seconds == -1) {
        if (buzzMode == 1)
            return {teamText, true};
        return {buzzMode == 3 ? u"Answer now!"_qs : u"Buzz in!"_qs, true};
    }
    return {Framed(QString::number(seconds), buzzMode == 1 ? teamText : u"Buzz in!"_qs), false};
}

StatusText ChooseStatusText(const ChooseStatus& status) {
    const QString seconds = QString::number(status.Seconds);
    const QString byName = u"Choose, "_qs + status.TokenName + u"!"_qs;
    // At 0 seconds the line drops its count and blinks, even while Counting is set.
    const bool counting = status.Counting && status.Seconds > 0;
    if (status.Device == PressSource::Keyboard) {
        // From team 49 up, the name blinks without its count.
        if (counting && status.Team < 49)
            return {Framed(seconds, byName), false};
        return {byName, true};
    }
    if (IsResponder(status.Device)) {
        // The keypad named is the one that buzzed, which answers for its team: never the team's own number, which
        // is another keypad's, often on another team.
        const bool byKeypad = status.Team >= 1 && status.Team <= 48 && status.ByKeypad && status.AnsweringKeypad > 0;
        const QString byPad = u"Choose, keypad "_qs + QString::number(status.AnsweringKeypad) + u"!"_qs;
        if (counting)
            return {Framed(seconds, byKeypad ? byPad : byName), false};
        if (byKeypad)
            return {byPad, true};
        return {byName, true};
    }
    // Any other device gets no count, even while one runs.
    return {byName, true};
}
