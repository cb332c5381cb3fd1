#include <QScopedValueRollback>

#include <algorithm>

#include "common/debug_log.h"
#include "game/flow/game_workspace.h"
#include "game/model/game.h"
#include "game/play/ui/status_bar.h"
#include "game/tug/ui/tug_screen.h"
#include "responders/key_codes.h"
#include "responders/responder_hub.h"

// The presses the screen takes: the responders', the keyboard's by what each key is bound to, and clicks.

void TugScreen::BindKeys() {
    keys_.Clear();
    if (game_.Options().Device() == PressSource::Keyboard) {
        // The number pad is the right side's whether Num Lock is on or not (the hub is asked for its digits): off, its
        // 4 would give the turn to the left side as the Left arrow does, and its 1, 2, 3 and 5 would be lost.
        for (int digit = 1; digit <= 5; ++digit) {
            keys_.Bind(VirtualKeys::Digit0 + digit, 1, QString::number(digit));
            keys_.Bind(VirtualKeys::Pad0 + digit, 2, QString::number(digit));
        }
        keys_.Bind(VirtualKeys::LeftArrow, 0, u"LeftMan"_qs);
        keys_.Bind(VirtualKeys::RightArrow, 0, u"RightMan"_qs);
    }
    keys_.Bind(VirtualKeys::Slash, 0, u"?"_qs);
    // The review's line asks for the Down Arrow: the keyboard's turns the faces, as the remote's does.
    keys_.Bind(VirtualKeys::UpArrow, 0, u"Up"_qs);
    keys_.Bind(VirtualKeys::DownArrow, 0, u"Down"_qs);
    keys_.Bind(VirtualKeys::Space, 0, u"Advance"_qs);
    keys_.Bind(VirtualKeys::Enter, 0, u"Advance"_qs);
}

QString TugScreen::KeyboardKey(int player, const QString& command) {
    if (unloaded_)
        return u"the game has closed"_qs;
    // The keys bound to no player are keypad 0's, the teacher's only while his remote has number 0.
    const int teacher = workspace_.Responders.TeacherKeypad();
    const QString nobodys = DeskPressRefusal(teacher);
    const auto teachers = [&](ResponderKey key) {
        return nobodys.isEmpty() ? Key(0, key) : PressResult::Refused(nobodys);
    };
    if (command == u"Advance")
        return teachers(ResponderKey::Right).Reason();
    if (command == u"?")
        return teachers(ResponderKey::Question).Reason();
    if (command == u"Up" || command == u"Down")
        return teachers(command == u"Up" ? ResponderKey::Up : ResponderKey::Down).Reason();
    PressResult result = PressResult::Acted();
    if (command == u"LeftMan" || command == u"RightMan") {
        // The arrows give the turn while a question is read or answered; past that Right is the teacher's advance
        // key, as at the keyboard of every game.
        if (match_->ArrowsGiveTurn())
            result = match_->GiveTurn(command == u"LeftMan" ? 1 : 2);
        else if (command == u"RightMan")
            result = teachers(ResponderKey::Right);
        else
            result = PressResult::Refused(u"the Left arrow gives the turn only while a question is asked"_qs);
    } else {
        // The teacher may have clicked the cell of a player whose answer is to be corrected: by this key alone, so
        // that the keys after it answer for the players whose turn it is again.
        const int correcting = statusBar_->ClickedSlot();
        if (correcting > 0) {
            statusBar_->SetCorrectingAnswer(false);
            statusBar_->ForgetClickedSlot();
        }
        result = match_->TeamKey(player, command.toInt(), correcting);
    }
    if (result.IsRefused())
        WriteDebugLog(u"Tug of war: %1"_qs.arg(result.Reason()));
    if (!unloaded_)
        statusBar_->DrawBoard();
    return result.Reason();
}

PressResult TugScreen::TakePress(const AnswerPress& press) {
    if (unloaded_)
        return PressResult::Refused(u"the game has closed"_qs);
    const QScopedValueRollback made(pressMadeAt_, press.Time);
    if (press.Keypad < 0 || press.Keypad >= 50)
        return PressResult::Refused(u"no player has keypad %1"_qs.arg(press.Keypad));
    if (press.Source == PressSource::Keyboard && press.VirtualKey != 0) {
        // A key that no player's binding takes and that the remote has is keypad 0's, as at every game's keyboard:
        // the arrows and digits that work the adjusters standing over the game, the teacher's only while his remote
        // has number 0.
        if (keys_.Of(press.VirtualKey).empty() && press.Key != ResponderKey::Unknown) {
            const QString nobodys = DeskPressRefusal(workspace_.Responders.TeacherKeypad());
            return nobodys.isEmpty() ? Key(0, press.Key) : PressResult::Refused(nobodys);
        }
        return keys_.Take(
            press.VirtualKey,
            [this](const KeyboardPlayers::Binding& binding) { return KeyboardKey(binding.Player, binding.Command); },
            [this] { return !unloaded_; });
    }
    // The menu and the adjusters take the teacher's keys before the game does.
    return Key(press.Keypad, press.Key);
}

PressResult TugScreen::TakeStudentPress(const AnswerPress& press) {
    if (press.Keypad == workspace_.Responders.TeacherKeypad() && !press.ForPageBeneath)
        return PressResult::Refused(u"the teacher's key is no player's"_qs);
    return TakePress(press);
}

bool TugScreen::TakesKeyboardKey(int virtualKey) const {
    if (unloaded_ || match_->Step() != TugStep::Answering)
        return false;
    const std::vector<KeyboardPlayers::Binding> bound = keys_.Of(virtualKey);
    return std::ranges::any_of(bound, [](const KeyboardPlayers::Binding& binding) { return binding.Player > 0; });
}

void TugScreen::Clicked(const QString& what, int keypad, ResponderKey key) {
    // Logged as the key it stands for is, with the click named; one that opens a window, as Tools its menu, as that
    // window opens.
    ResponderHub::TakeClick(&workspace_.Responders, {.Keypad = keypad, .Key = key, .Source = PressSource::Mouse},
                            u"%1 (a click on %2)"_qs.arg(objectName(), what), [&] { return Key(keypad, key); });
}

void TugScreen::QuestionClicked(const QString& what) {
    // While the class answers the teacher's Advance would end the answering, which a click meant for the question
    // must not do.
    if (match_->Step() == TugStep::Answering) {
        ResponderHub::LogOutcome(
            {.Keypad = workspace_.Responders.TeacherKeypad(), .Key = ResponderKey::Right, .Source = PressSource::Mouse},
            u"%1 (a click on %2)"_qs.arg(objectName(), what),
            PressResult::Refused(u"a click on the question does nothing while the class answers"_qs));
        return;
    }
    Clicked(what, workspace_.Responders.TeacherKeypad(), ResponderKey::Right);
}

PressResult TugScreen::Key(int keypad, ResponderKey key) {
    if (unloaded_)
        return PressResult::Refused(u"the game has closed"_qs);
    if (QString refused = MeantForTheStepBefore(keypad, key); !refused.isEmpty())
        return PressResult::Refused(std::move(refused));
    return match_->HandleKey(keypad, key);
}

QString TugScreen::MeantForTheStepBefore(int keypad, ResponderKey key) const {
    // A press without a time cannot be told, and a click is made on what shows.
    if (pressMadeAt_ == 0 || pressMadeAt_ >= stepShownAt_ || keypad != workspace_.Responders.TeacherKeypad() ||
        key == ResponderKey::Question || key == ResponderKey::UpperLeft || match_->FrontAdjuster() != TugAdjuster::None)
        return {};
    return u"it was pressed %1 ms before the tug of war came to what it shows now, and was meant for what stood before"_qs
        .arg(stepShownAt_ - pressMadeAt_);
}
