#include "journeys/press_reading.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

/// A line that tells of a press (given, acted on, refused, held, dropped, or the game's word that it took it) rather
/// than of what a press brought.
bool TellsOfAPress(const QString& line) {
    static const QRegularExpression ofPress(
        uR"(^\S+ (?:(?:Recieved|Acted|Refused|Held|Dropped) Input: |\S+: the press of key ))"_qs);
    return ofPress.match(line).hasMatch();
}

std::optional<qsizetype> OutcomeAt(const QStringList& lines, qsizetype from, const QString& press) {
    // Any key but the mouse's clicks, changes and drags ("a click on …") and the other keypads' presses: the
    // keyboard's reader names a key "Wand = 0, Key = 0 (Tab) …" or "Alt+S on …", a message box by its name alone.
    static const QRegularExpression ofTheKeyboard(
        uR"(^\S+ (?:Acted|Refused|Held|Dropped) Input: (?!a |Wand = [1-9]))"_qs);
    const QRegularExpression ofThePress(uR"(^\S+ (?:Acted|Refused|Held|Dropped) Input: )"_qs +
                                        QRegularExpression::escape(press) + uR"( \()"_qs);
    for (qsizetype n = std::max<qsizetype>(from, 0); n < lines.size(); ++n)
        if ((press.isEmpty() ? ofTheKeyboard : ofThePress).match(lines[n]).hasMatch())
            return n;
    return std::nullopt;
}

}  // namespace

AfterPress ReadPress(const QStringList& since, qsizetype pressedAt, const QString& press, const QString& effect,
                     qint64 elapsed, const PressPatience& patience) {
    if (std::ranges::any_of(since, [&](const QString& line) { return line.contains(effect); }))
        return AfterPress::Done;
    const std::optional<qsizetype> outcome = OutcomeAt(since, pressedAt, press);
    if (!outcome) {
        if (elapsed < patience.OutcomeMilliseconds)
            return AfterPress::Wait;
        return press.isEmpty() ? AfterPress::PressAgain : AfterPress::Lost;
    }
    const QString& told = since[*outcome];
    if (told.contains(u" Refused Input: "_qs) || told.contains(u" Dropped Input: "_qs))
        return AfterPress::PressAgain;
    // A key that the game holds, as for the screen to come to rest, is decided by the game later, however long that
    // takes: a second key meanwhile would wait behind it and act on what the first brought.
    if (told.contains(u" Held Input: "_qs)) {
        const QString keypad = press.isEmpty() ? u"0"_qs : press.section(u',', 0, 0).section(u' ', -1);
        const QRegularExpression decided(uR"(: the press of key -?\d+ on keypad )"_qs + keypad +
                                         uR"( (?:acted at stage|is refused))"_qs);
        const auto decision = std::find_if(since.begin() + *outcome, since.end(),
                                           [&](const QString& line) { return decided.match(line).hasMatch(); });
        if (decision == since.end())
            return elapsed < patience.HeldMilliseconds ? AfterPress::Wait : AfterPress::PressAgainAfterNothing;
        if (decision->contains(u" is refused"_qs))
            return AfterPress::PressAgain;
    }
    if (elapsed < patience.StepMilliseconds)
        return AfterPress::Wait;
    // Taken and acted on: the key brought a step of its own, or it is still on its way on a slow machine.
    const bool stepped = std::any_of(since.begin() + std::clamp<qsizetype>(pressedAt, 0, since.size()), since.end(),
                                     [](const QString& line) { return !line.isEmpty() && !TellsOfAPress(line); });
    if (stepped)
        return AfterPress::PressAgain;
    return elapsed < patience.EffectMilliseconds ? AfterPress::Wait : AfterPress::PressAgainAfterNothing;
}
