/*
 * Runs ReadPress over a table of short made-up logs and compares its verdict with the one
 * expected. No program, clock or window takes part: a row gives the log lines, the key's name and
 * the milliseconds said to have passed, so a slow machine is only a larger number. Most of the
 * rows differ from a neighbour in one line or one millisecond, which pins down the log line or the
 * limit that turns the verdict.
 */
#include "journeys/press_reading.h"

#include <gtest/gtest.h>

// What a journey does after a key, read from the log as a teacher reads the screen: it presses again only where the
// key did nothing or brought a step of its own, waits however slow the machine is, and reports a key acted on that
// brought nothing.

namespace {

// Must match the hub's wording exactly, as ReadPress looks for this text followed by " (". It also
// takes the keypad from it: the last word before the comma, here 3.
const QString kRight = u"Wand = 3, Key = 383"_qs;

// One row of the table. An empty Press stands for a key of the keyboard, and What is printed when
// the row fails.
struct Case {
    const char* What;
    QStringList Since;
    QString Press;
    qint64 Elapsed;
    AfterPress Expected;
};

const QString kGiven = u"04:00:00.000 Recieved Input: Wand = 3, Key = 383 to frmGameOptions"_qs;
const QString kActed = u"04:00:00.010 Acted Input: Wand = 3, Key = 383 (Right) by frmGameOptions"_qs;
// A held key is not yet acted on: ReadPress goes on from this line to look for the game's decision
// on the same keypad, and waits under the longer HeldMilliseconds.
const QString kHeld = u"04:00:00.010 Held Input: Wand = 3, Key = 383 (Right) by frmGame, it waits for the screen"_qs;
// Keypad 13 ends in the digit of keypad 3, so a search for the bare digit would take this decision
// for the awaited one.
const QString kOtherDecided = u"04:00:08.000 frmGame: the press of key 383 on keypad 13 acted at stage 8"_qs;

TEST(ReadPress, PressesAgainOnlyWhereTheKeyDidNothingOrBroughtAStep) {
    const PressPatience patience;
    // ReadPress waits while the elapsed time is below a limit, so the limit itself is the first
    // moment with another verdict. With the default of 1500 for a step, 1499 still waits and 1500
    // presses again. The rows use the limit and the limit less one for this reason, and follow the
    // defaults if those change.
    const qint64 step = patience.StepMilliseconds;
    const qint64 effect = patience.EffectMilliseconds;
    const qint64 outcome = patience.OutcomeMilliseconds;
    // The held rows use twice the effect limit, 8000 by default: long past the 4000 that an acted
    // key gets, yet short of the 30000 for a held one. The row with "30 answered" also shows that
    // a step in the log does not end the wait for a decision.
    const std::vector<Case> cases{
        {"the effect is logged",
         {kGiven, kActed, u"04:00:01.000 Set-up page: More Options"_qs},
         kRight,
         20,
         AfterPress::Done},
        {"the effect of the key before came late",
         {u"04:00:00.000 Set-up page: More Options"_qs, kGiven},
         kRight,
         10,
         AfterPress::Done},
        {"acted on, the page still turning on a slow machine", {kGiven, kActed}, kRight, effect - 1, AfterPress::Wait},
        {"acted on, nothing came in all that time",
         {kGiven, kActed},
         kRight,
         effect,
         AfterPress::PressAgainAfterNothing},
        {"acted on, with only the game's word on it",
         {kGiven, u"04:00:00.005 frmGame: the press of key 39 on keypad 3 acted at stage 0"_qs, kActed},
         kRight,
         effect,
         AfterPress::PressAgainAfterNothing},
        {"acted on, and a step came on the way",
         {kGiven, u"04:00:00.005 Racing State = 2"_qs, kActed},
         kRight,
         step,
         AfterPress::PressAgain},
        {"acted on, too soon to say",
         {kGiven, u"04:00:00.005 Racing State = 2"_qs, kActed},
         kRight,
         step - 1,
         AfterPress::Wait},
        {"held until the screen rests",
         {kGiven, kHeld, u"04:00:00.011 Play: 30 answered"_qs},
         kRight,
         effect * 2,
         AfterPress::Wait},
        {"held, and refused once the screen rested",
         {kGiven, kHeld,
          u"04:00:08.000 frmGame: the press of key 383 on keypad 3 is refused: the question moved on"_qs},
         kRight,
         effect * 2,
         AfterPress::PressAgain},
        {"held, and another keypad's press decided",
         {kGiven, kHeld, kOtherDecided},
         kRight,
         effect * 2,
         AfterPress::Wait},
        {"held, and never decided",
         {kGiven, kHeld},
         kRight,
         patience.HeldMilliseconds,
         AfterPress::PressAgainAfterNothing},
        {"refused while a page turned",
         {kGiven, u"04:00:00.010 Refused Input: Wand = 3, Key = 383 (Right) by frmGameOptions, busy"_qs},
         kRight,
         20,
         AfterPress::PressAgain},
        {"dropped by a window that opened",
         {u"04:00:00.000 Dropped Input: Wand = 3, Key = 383 (Right) to frmX"_qs},
         kRight,
         20,
         AfterPress::PressAgain},
        {"another keypad's outcome is not this key's",
         {kGiven, u"04:00:00.010 Acted Input: Wand = 4, Key = 383 (Right) by frmGame"_qs},
         kRight,
         outcome - 1,
         AfterPress::Wait},
        {"the hub never told the key's outcome", {kGiven}, kRight, outcome, AfterPress::Lost},
        {"a key of the keyboard not yet told", {}, {}, outcome - 1, AfterPress::Wait},
        {"a key of the keyboard that nothing logs", {}, {}, outcome, AfterPress::PressAgain},
        {"a mnemonic of the keyboard acted on, its page turning",
         {u"04:00:00.010 Acted Input: Alt+S on cmdSettings by frmMainMenu"_qs},
         {},
         effect - 1,
         AfterPress::Wait},
        {"a key of the keyboard refused",
         {u"04:00:00.000 Recieved Input: Wand = 0, Key = 0 to frmGame"_qs,
          u"04:00:00.001 Refused Input: Wand = 0, Key = 0 (P) by frmGame, Team 2 buzzed in"_qs},
         {},
         20,
         AfterPress::PressAgain},
        {"a key of the keyboard answering a message box",
         {u"04:00:00.000 Acted Input: Return on btnButton1 by frmMsgBox"_qs},
         {},
         effect - 1,
         AfterPress::Wait},
        {"a student's remote is not the keyboard",
         {u"04:00:00.000 Acted Input: Wand = 4, Key = 321 (1) by frmGame"_qs},
         {},
         outcome - 1,
         AfterPress::Wait},
        {"a click is not the keyboard's outcome",
         {u"04:00:00.000 Acted Input: a click on btnNext by frmX"_qs},
         {},
         outcome - 1,
         AfterPress::Wait},
    };
    for (const Case& c : cases) {
        const bool keyboard = c.Press.isEmpty();
        const qsizetype pressedAt = keyboard ? 0 : std::max<qsizetype>(c.Since.indexOf(kGiven), 0);
        EXPECT_EQ(ReadPress(c.Since, pressedAt, c.Press, u"Set-up page: More Options"_qs, c.Elapsed, patience),
                  c.Expected)
            << c.What;
    }
}

}  // namespace
