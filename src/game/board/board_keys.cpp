// The keys of the board: one entry for every key, press and click, and what each does by stage, with the buzz-ins of
// the team game and the responses of the graded one.

#include <algorithm>

#include "common/debug_log.h"
#include "game/board/board_options.h"
#include "game/board/board_play.h"
#include "game/flow/input_gate.h"
#include "game/flow/key_codes.h"
#include "game/model/game.h"
#include "game/play/game_questions.h"
#include "game/play/random_student.h"
#include "game/play/student_answers.h"
#include "game/sound/sound_handler.h"
#include "platform/system/random_source.h"
#include "responders/key_codes.h"

using namespace board_options;

namespace {

bool IsAdvance(std::optional<ResponderKey> key) {
    return key == ResponderKey::Enter || key == ResponderKey::Right;
}

/// The teacher's verdict on a free-response answer that an arrow of the keyboard stands for: Up right, Down wrong, Left
/// shows the correct answer.
std::optional<ResponderKey> KeyboardVerdict(std::optional<ResponderKey> arrow) {
    if (arrow == KeyboardVerdictKey(BoardPlay::TeacherButton::Correct))
        return ResponderKey::Key1;
    if (arrow == KeyboardVerdictKey(BoardPlay::TeacherButton::Incorrect))
        return ResponderKey::Key2;
    if (arrow == KeyboardVerdictKey(BoardPlay::TeacherButton::Reveal))
        return ResponderKey::Key3;
    return std::nullopt;
}

/// The answer, 1 to 5, that a key of the desk gives for the team that buzzed in: a digit typed or an answer clicked;
/// -1 for any other.
int DeskAnswer(const BoardKey& pressed, int virtualKey) {
    int digit = -1;
    if (std::holds_alternative<KeyboardKey>(pressed))
        digit = virtualKey - '0';
    else if (const AnswerClick* clicked = std::get_if<AnswerClick>(&pressed))
        digit = std::clamp(clicked->Answer, 0, 9);
    return digit >= 1 && digit <= 5 ? digit : -1;
}

}  // namespace

PressResult BoardPlay::HandleKey(PressSource source, int keypad, BoardKey key) {
    const Footprint before = FootprintNow();
    const std::optional<PressResult> taken = TakeKeyNow(source, keypad, key);
    if (!taken)
        return PressResult::Held(u"it waits for the screen"_qs);
    CheckFootprint(before, *taken);
    if (!taken->IsRefused() || !taken->Reason().isEmpty())
        return *taken;
    // A key that the stage does not use, said in the words of what stands.
    if (before.Adjusting)
        return PressResult::Refused(IsTeacher(keypad) ? u"it does nothing to the score being adjusted"_qs
                                                      : u"the teacher is adjusting the scores"_qs);
    return PressResult::Refused(u"it does nothing "_qs + MomentWords());
}

PressResult BoardPlay::Unused() {
    return PressResult::Refused({});
}

void BoardPlay::CheckFootprint(const Footprint& before, const PressResult& result) const {
    // The handlers say what became of a key; what it left behind is read only to find one that says wrong.
    const bool changed = FootprintNow() != before;
    if (result.IsActed() && !changed)
        WriteDebugLog(u"frmGame: a key said to have acted changed nothing at stage %1"_qs.arg(before.Stage));
    else if (result.IsRefused() && changed)
        WriteDebugLog(
            u"frmGame: a key refused (%1) changed the board at stage %2"_qs.arg(result.Reason()).arg(before.Stage));
}

std::optional<PressResult> BoardPlay::TakeKeyNow(PressSource source, int keypad, const BoardKey& pressed) {
    if (stageChanges_ > 0 || bonus_.IsActive() || stopped_)
        return std::nullopt;
    const BoardStage stage = Stage();
    const bool answering = stage == BoardStage::BuzzIn || stage == BoardStage::BuzzedIn;
    // A key of the keyboard is a team's buzzer by its code, a number pad's digit as the main keyboard's; the stage
    // reads the arrows, Enter and Space as the responders' keys, and the digits too while nobody buzzes or answers.
    const KeyboardKey* typed = std::get_if<KeyboardKey>(&pressed);
    const int virtualKey = typed ? NumpadKeyToDigitKey(typed->VirtualKey) : 0;
    const std::optional<ResponderKey> key =
        typed ? TranslateKeyboardKey(virtualKey, {.Digits = !answering, .Arrows = true}) : ResponderKeyOf(pressed);
    if (!InputOpen())
        return std::nullopt;
    if (key == ResponderKey::UpperRight)
        return PressResult::Refused(u"the panel's media has nothing to play here"_qs);
    if (key == ResponderKey::UpperLeft && IsTeacher(keypad) && adjusting_) {
        // Over the adjuster the close key closes nothing beneath it: the keyboard's Esc leaves the adjustment, as it
        // does in the editor, and the remote has its Clear.
        if (source != PressSource::Keyboard)
            return PressResult::Refused(u"the scores are being adjusted: Clear leaves the adjustment"_qs);
        EndScoreAdjust(false);
        return PressResult::Acted();
    }
    if (key == ResponderKey::UpperLeft && IsTeacher(keypad)) {
        // Asking the teacher is what the key does, whatever he answers.
        const QString refused = view_.RequestClose();
        if (refused.isEmpty())
            ++shownActions_;
        return PressResult::RefusedUnless(refused);
    }
    if (stage == BoardStage::BuzzIn && IsTeamGame()) {
        if (const int team = TeamOfBuzzerKey(virtualKey); team > 0)
            return BuzzKeyboardTeam(team);
    }
    // A buzzer key typed while the question is read is that team's buzz, too early, as a responder's press is then:
    // it locks the team out, or is refused with why; it is no key of the teacher's.
    if ((stage == BoardStage::GetReady || stage == BoardStage::GetSet) && IsTeamGame() &&
        source == PressSource::Keyboard) {
        if (const int team = TeamOfBuzzerKey(virtualKey); team > 0)
            return StudentKey(PressSource::Keyboard, team, std::nullopt, -1);
    }
    if (stage == BoardStage::BuzzedIn && typed && IsFreeResponse() && IsTeacher(keypad)) {
        // The teacher judges a free-response answer at the keyboard with the arrows that the stage leaves free, which
        // no team can buzz with: the digits may be the teams' buzzers, and a late buzz would judge the team that has
        // the question.
        if (const std::optional<ResponderKey> verdict = KeyboardVerdict(key))
            return HandleStageKey(source, keypad, verdict, KeyDigit(*verdict));
    }
    if (stage == BoardStage::BuzzedIn && !key) {
        // The desk answers for the team whose turn it is, by a digit typed or an answer clicked; another team's
        // buzzer key that is no answer is that team's, too late.
        const int answer = DeskAnswer(pressed, virtualKey);
        const std::vector<Team>& teams = game_.State().Teams;
        for (int team = 1; answer == -1 && team <= static_cast<int>(teams.size()); ++team) {
            if (team != Turn() && virtualKey > 0 && teams[team - 1].BuzzerKey == virtualKey)
                return PressResult::Refused(BuzzedTeamHolds(team));
        }
        return StudentKey(PressSource::Keyboard, Turn(), std::nullopt, answer);
    }
    // A team's buzzer key where there is nothing to buzz for: said as the team's, not as a key of the teacher's.
    if (IsTeamGame() && source == PressSource::Keyboard && !key && stage != BoardStage::BuzzIn &&
        stage != BoardStage::BuzzedIn) {
        if (const int team = TeamOfBuzzerKey(virtualKey); team > 0)
            return PressResult::Refused(u"it is Team %1's buzzer, and buzzing is not open"_qs.arg(team));
    }
    // What is left of the keyboard is keypad 0's, which no student holds: the teacher's only while his remote has
    // number 0.
    if (source == PressSource::Keyboard && keypad == 0 && !IsTeacher(0))
        return PressResult::Refused(DeskPressRefusal(teacherKeypad_()));
    return HandleStageKey(source, keypad, key, key ? KeyDigit(*key) : -1);
}

PressResult BoardPlay::TakePress(const AnswerPress& press) {
    if (press.Keypad < 0 || press.Keypad >= 50)
        return PressResult::Refused(u"no keypad of the class"_qs);
    // A press never overtakes one that waits before it.
    if (!heldPresses_.empty()) {
        WriteDebugLog(
            u"frmGame: the press of key %1 on keypad %2 waits behind others"_qs.arg(static_cast<int>(press.Key))
                .arg(press.Keypad));
        heldPresses_.push_back({press, Stage()});
        return PressResult::Held(u"it waits behind presses that wait for the screen"_qs);
    }
    // Buzzes that reach the board together are settled by when they were pressed, not by when they were read.
    if (Stage() == BoardStage::BuzzIn && IsTeamGame() && !IsTeacher(press.Keypad) && IsStudentPress(press)) {
        pendingBuzzes_.push_back(press);
        if (!buzzFlush_.IsActive())
            buzzFlush_ = time_.After(0, [this] { FlushBuzzes(); });
        FollowTheBoxOverTheBuzzing();
        return PressResult::Held(u"buzzes that come together are taken by when they were pressed"_qs);
    }
    return TakeOrHold(press, Stage());
}

bool BoardPlay::HoldsPressOfTeam(int team) const {
    const auto ofTeam = [&](const AnswerPress& press) {
        return !IsTeacher(press.Keypad) && game_.State().TeamOfKeypad(press.Keypad) == team;
    };
    return std::ranges::any_of(heldPresses_, [&](const HeldPress& held) { return ofTeam(held.Press); }) ||
           std::ranges::any_of(pendingBuzzes_, ofTeam);
}

QString BoardPlay::StudentPressWaitsUnderWindow() const {
    if (!IsTeamGame() || Stage() == BoardStage::Board)
        return {};
    return u"the teams buzz and answer once the teacher's window over the board has closed"_qs;
}

int BoardPlay::TeamOfBuzzerKey(int virtualKey) const {
    if (virtualKey <= 0)
        return 0;
    const std::vector<Team>& teams = game_.State().Teams;
    const auto found = std::ranges::find(teams, virtualKey, &Team::BuzzerKey);
    return found == teams.end() ? 0 : static_cast<int>(found - teams.begin()) + 1;
}

bool BoardPlay::TakesKeyboardKeyUnderWindow(int virtualKey) const {
    if (virtualKey <= 0 || StudentPressWaitsUnderWindow().isEmpty())
        return false;
    return IsPlayersKeyboardKey(NumpadKeyToDigitKey(virtualKey));
}

bool BoardPlay::IsPlayersKeyboardKey(int virtualKey) const {
    if (!IsTeamGame())
        return false;
    if (std::ranges::any_of(game_.State().Teams, [&](const Team& team) { return team.BuzzerKey == virtualKey; }))
        return true;
    // At one keyboard the team that buzzed in types its answer's digit, as it would on its keypad.
    const int digit = virtualKey - '0';
    return Stage() == BoardStage::BuzzedIn && game_.Options().Device() == PressSource::Keyboard && !IsFreeResponse() &&
           digit >= 1 && digit <= AnswerCount();
}

bool BoardPlay::IsStudentPress(const AnswerPress& press) const {
    // The keyboard is no student's whichever number the teacher's remote has: a team's buzzer key on it is a player's,
    // and so is the answer that the team which buzzed in types at one keyboard.
    if (press.Source != PressSource::Keyboard && !IsTeacher(press.Keypad))
        return true;
    const BoardKey key = BoardKeyOf(press);
    const KeyboardKey* typed = std::get_if<KeyboardKey>(&key);
    return typed && IsPlayersKeyboardKey(NumpadKeyToDigitKey(typed->VirtualKey));
}

bool BoardPlay::IsCloseRequest(const AnswerPress& press) const {
    // Esc at the keyboard comes as the close key, as the remote's does.
    return ResponderKeyOf(BoardKeyOf(press)) == ResponderKey::UpperLeft && IsTeacher(press.Keypad);
}

bool BoardPlay::IsMenuRequest(const AnswerPress& press) const {
    return ResponderKeyOf(BoardKeyOf(press)) == ResponderKey::Question && IsTeacher(press.Keypad);
}

bool BoardPlay::HoldsStudentBuzz() const {
    return !pendingBuzzes_.empty() || std::ranges::any_of(heldPresses_, [&](const HeldPress& held) {
        return held.Stage == BoardStage::BuzzIn && IsStudentPress(held.Press);
    });
}

BoardPlay::Footprint BoardPlay::FootprintNow() const {
    return {.Stage = static_cast<int>(Stage()),
            .Column = Column(),
            .Row = Row(),
            .Changes = gameChanges_,
            .Actions = shownActions_,
            .Held = static_cast<int>(heldPresses_.size() + pendingBuzzes_.size()),
            .Adjusting = adjusting_,
            .Paused = paused_,
            .Stopped = stopped_,
            .AdjustTeam = adjustTeam_,
            .AdjustText = adjustText_};
}

PressResult BoardPlay::TakeOrHold(const AnswerPress& press, BoardStage pressedAt) {
    const int key = static_cast<int>(press.Key);
    const auto refuse = [&](const QString& reason) {
        WriteDebugLog(
            u"frmGame: the press of key %1 on keypad %2 is refused: %3"_qs.arg(key).arg(press.Keypad).arg(reason));
        return PressResult::Refused(reason);
    };
    const auto hold = [&](const QString& why) {
        heldPresses_.push_back({press, pressedAt});
        if (!heldRetry_.IsActive())
            heldRetry_ = time_.Every(50, [this] { ReplayHeldPresses(); });
        return PressResult::Held(why);
    };
    if (stopped_)
        return refuse(u"the board is closing"_qs);
    // Beneath a window of the teacher's nothing the class presses may decide who has the question.
    if (const QString waits = clockHolds_.Has(ClockHold::TeacherWindow) && IsStudentPress(press)
                                  ? StudentPressWaitsUnderWindow()
                                  : QString();
        !waits.isEmpty()) {
        WriteDebugLog(u"frmGame: the press of key %1 on keypad %2 waits: %3"_qs.arg(key).arg(press.Keypad).arg(waits));
        const PressResult held = hold(waits);
        FollowTheBoxOverTheBuzzing();
        return held;
    }
    const int stage = static_cast<int>(Stage());
    const PressResult result = HandleKey(press.Source, press.Keypad, BoardKeyOf(press));
    if (result.IsActed()) {
        WriteDebugLog(
            u"frmGame: the press of key %1 on keypad %2 acted at stage %3"_qs.arg(key).arg(press.Keypad).arg(stage));
        return result;
    }
    if (result.IsRefused())
        return refuse(result.Reason());
    WriteDebugLog(u"frmGame: the press of key %1 on keypad %2 waits for the screen"_qs.arg(key).arg(press.Keypad));
    return hold(u"it waits for the screen"_qs);
}

void BoardPlay::Settle(const AnswerPress& press, const PressResult& result) {
    if (!result.IsHeld())
        emit HeldPressSettled(press, result);
}

void BoardPlay::RefuseHeld(const AnswerPress& press, const QString& reason) {
    WriteDebugLog(u"frmGame: the press of key %1 on keypad %2 is refused: %3"_qs.arg(static_cast<int>(press.Key))
                      .arg(press.Keypad)
                      .arg(reason));
    Settle(press, PressResult::Refused(reason));
}

namespace {

const QString kCloseAskedSince = u"the teacher was asked about closing the board after it was typed"_qs;

}  // namespace

void BoardPlay::SettleHeldPressesForClose() {
    ++closeQuestions_;
    std::vector<HeldPress> kept;
    for (const HeldPress& waiting : std::exchange(heldPresses_, {})) {
        if (IsStudentPress(waiting.Press))
            kept.push_back(waiting);
        else
            RefuseHeld(waiting.Press, kCloseAskedSince);
    }
    heldPresses_.insert(heldPresses_.begin(), kept.begin(), kept.end());
    if (heldPresses_.empty()) {
        heldRetry_.Stop();
        return;
    }
    // Before the box holds the board: what the class pressed while the screen was busy is the question's.
    ReplayHeldPresses();
}

void BoardPlay::ReplayHeldPresses() {
    if (stopped_) {
        for (const HeldPress& waiting : std::exchange(heldPresses_, {}))
            RefuseHeld(waiting.Press, u"the board is closing"_qs);
        heldRetry_.Stop();
        return;
    }
    // Nor while a box of the teacher's stands over the board: the presses are the board's, not the box's.
    if (!InputOpen() || stageChanges_ > 0 || bonus_.IsActive() || clockHolds_.Any())
        return;
    std::vector<HeldPress> held = std::exchange(heldPresses_, {});
    // The students' buzzes among them are taken in the order they were pressed in.
    if (Stage() == BoardStage::BuzzIn && IsTeamGame()) {
        std::vector<std::size_t> buzzes;
        for (std::size_t i = 0; i < held.size(); ++i)
            if (IsStudentPress(held[i].Press))
                buzzes.push_back(i);
        std::vector<HeldPress> sorted;
        for (std::size_t i : buzzes)
            sorted.push_back(held[i]);
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const HeldPress& a, const HeldPress& b) { return a.Press.Time < b.Press.Time; });
        for (std::size_t n = 0; n < buzzes.size(); ++n)
            held[buzzes[n]] = sorted[n];
    }
    // Esc pressed again and again while the screen changed is one request to close: once the teacher has answered
    // it, the others are not asked again.
    bool askedToClose = false;
    const int closeQuestions = closeQuestions_;
    for (std::size_t i = 0; i < held.size(); ++i) {
        const HeldPress& waiting = held[i];
        if (IsCloseRequest(waiting.Press) && std::exchange(askedToClose, true)) {
            RefuseHeld(waiting.Press,
                       u"it asked to close the board, as the Esc typed before it, which the teacher "
                       u"answered already"_qs);
            continue;
        }
        // A close taken among them asked the teacher over the board: his keys after it were not typed for what
        // follows the box.
        if (closeQuestions_ != closeQuestions && !IsStudentPress(waiting.Press)) {
            RefuseHeld(waiting.Press, kCloseAskedSince);
            continue;
        }
        if (!heldPresses_.empty()) {
            // The screen is busy again: the rest wait behind.
            heldPresses_.push_back(waiting);
            continue;
        }
        // The teacher's menu and his close mean what they mean at any stage; his other keys meant the one they were
        // typed at.
        const bool anyStage =
            !IsStudentPress(waiting.Press) && (IsCloseRequest(waiting.Press) || IsMenuRequest(waiting.Press));
        if (waiting.Stage != Stage() && !anyStage) {
            // A buzz that waited with an earlier one lost to it: the team that has the question is named.
            const bool beaten =
                waiting.Stage == BoardStage::BuzzIn && Stage() == BoardStage::BuzzedIn && IsStudentPress(waiting.Press);
            RefuseHeld(waiting.Press, beaten ? BuzzedTeamHolds(0) : u"the question moved on while it waited"_qs);
            continue;
        }
        Settle(waiting.Press, TakeOrHold(waiting.Press, waiting.Stage));
    }
    if (heldPresses_.empty())
        heldRetry_.Stop();
}

void BoardPlay::FlushBuzzes() {
    std::vector<AnswerPress> presses = std::exchange(pendingBuzzes_, {});
    std::stable_sort(presses.begin(), presses.end(),
                     [](const AnswerPress& a, const AnswerPress& b) { return a.Time < b.Time; });
    for (const AnswerPress& press : presses) {
        if (!heldPresses_.empty())
            heldPresses_.push_back({press, BoardStage::BuzzIn});
        else
            Settle(press, TakeOrHold(press, BoardStage::BuzzIn));
    }
}

PressResult BoardPlay::ClickTeamButton(int team) {
    if (team < 1 || team > TeamCount())
        return PressResult::Refused(u"no team %1 plays"_qs.arg(team));
    if (Stage() == BoardStage::BuzzedIn)
        return PressResult::Refused(BuzzedTeamHolds(team));
    if (Stage() != BoardStage::BuzzIn)
        return PressResult::Refused(u"buzzing is not open"_qs);
    if (stageChanges_ > 0 || bonus_.IsActive() || !InputOpen() || stopped_)
        return PressResult::Refused(u"the board is not taking presses now"_qs);
    return Worded(BuzzKeyboardTeam(team));
}

PressResult BoardPlay::Worded(PressResult result) const {
    if (result.IsRefused() && result.Reason().isEmpty())
        return PressResult::Refused(u"it does nothing "_qs + MomentWords());
    return result;
}

QString BoardPlay::MomentWords() const {
    if (adjusting_)
        return u"while the scores are adjusted"_qs;
    switch (Stage()) {
        case BoardStage::Board: return u"at the board"_qs;
        case BoardStage::GetReady: return u"while the question is read"_qs;
        case BoardStage::GetSet: return u"while the answers are shown"_qs;
        case BoardStage::BuzzIn: return IsTeamGame() ? u"while the teams buzz in"_qs : u"while the class answers"_qs;
        case BoardStage::BuzzedIn:
            return IsFreeResponse() ? u"while the teacher judges Team %1's answer"_qs.arg(Turn())
                                    : u"while Team %1 chooses its answer"_qs.arg(Turn());
        case BoardStage::Final: return u"while Team %1's answer waits to be checked"_qs.arg(Turn());
        case BoardStage::Scoring: return u"while the answer is scored"_qs;
        case BoardStage::Judged: return u"once the question is judged"_qs;
        case BoardStage::Done: return u"once the question is over"_qs;
    }
    return {};
}

QString BoardPlay::StudentKeyRefusal(int keypad, std::optional<ResponderKey> key) const {
    switch (Stage()) {
        case BoardStage::Board: return u"no question is open"_qs;
        case BoardStage::GetReady:
        case BoardStage::GetSet:
            return IsTeamGame() ? u"buzzing opens once the answers are shown"_qs
                                : u"answering opens once the answers are shown"_qs;
        case BoardStage::BuzzIn:
            if (IsTeamGame() && BuzzMode() == 3)
                return IsFreeResponse()
                           ? u"the question has no answers to choose from: the teams buzz in with Enter"_qs
                           : u"the teams buzz in with their answer, a key from 1 to %1"_qs.arg(AnswerCount());
            if (!IsTeamGame())
                return key ? u"it is no answer: the class answers with a key from 1 to %1"_qs.arg(AnswerCount())
                           : QString();
            return {};
        case BoardStage::BuzzedIn:
        case BoardStage::Final: return BuzzedTeamHolds(game_.State().TeamOfKeypad(keypad));
        case BoardStage::Scoring:
        case BoardStage::Judged:
        case BoardStage::Done:
            return IsTeamGame() ? u"the question is closed to buzzes"_qs : u"the question is closed to answers"_qs;
    }
    return {};
}

PressResult BoardPlay::ClickAnswer(int answer) {
    if (game_.Options().MouseDisabled())
        return PressResult::Refused(u"the mouse is switched off for this game"_qs);
    if (Stage() == BoardStage::BuzzedIn)
        return ClickKey(PressSource::Mouse, 0, AnswerClick{answer});
    if (Stage() != BoardStage::BuzzIn)
        return Continue();
    return PressResult::Refused(u"answers are buzzed in, not clicked"_qs);
}

PressResult BoardPlay::PressQuestionPanel() {
    if (game_.Options().MouseDisabled())
        return PressResult::Refused(u"the mouse is switched off for this game"_qs);
    if (Stage() == BoardStage::BuzzedIn || Stage() == BoardStage::BuzzIn)
        return PressResult::Refused(u"the class answers now"_qs);
    return Continue();
}

PressResult BoardPlay::Continue() {
    // The teacher's click, whichever number his remote has.
    return ClickKey(PressSource::Keyboard, teacherKeypad_(), kContinueKey);
}

PressResult BoardPlay::JudgeByTeacher(bool correct) {
    return ClickKey(PressSource::OnScreenRemote, teacherKeypad_(), correct ? kCorrectKey : kIncorrectKey);
}

PressResult BoardPlay::PressStatusStrip(MouseClick click) {
    return ClickKey(PressSource::Mouse, 0, click);
}

PressResult BoardPlay::ClickKey(PressSource source, int keypad, BoardKey key) {
    // Only the hub's presses wait for the screen (TakePress keeps them); a click held back here would be lost.
    const PressResult result = HandleKey(source, keypad, std::move(key));
    if (result.IsHeld())
        return PressResult::Refused(u"the board is not taking clicks while the screen changes"_qs);
    return result;
}

PressResult BoardPlay::HandleStageKey(PressSource source, int keypad, std::optional<ResponderKey> key, int answer) {
    if (bonus_.IsActive())
        return PressResult::Refused(u"the bonus picture shows"_qs);
    if (IsTeacher(keypad) && key == ResponderKey::Question) {
        ++shownActions_;
        const BoardStage pressedAt = Stage();
        // Read before the menu, whose Timed Mode would make an untimed question look like one to pause.
        const bool timedAsPressed = QuestionTimed();
        view_.OpenTeacherMenu();
        if (stopped_)
            return PressResult::Acted();
        // The key pauses the question it was pressed on, once its menu has gone. Where the menu, or a key that its
        // guide passed on, moved the game to another stage (a question opened from the board, say), that question
        // was never asked to pause.
        const BoardStage stage = Stage();
        if (stage != BoardStage::Board && stage == pressedAt && stage != BoardStage::Final &&
            stage != BoardStage::Judged && timedAsPressed && QuestionTimed())
            TogglePause(source, keypad);
        return PressResult::Acted();
    }
    if (IsTeacher(keypad) && answerTimeWaits_ && IsAdvance(key) && !adjusting_)
        return LetAnswerTimeRun();
    if (IsTeacher(keypad)) {
        // The key that ends a comeback's wait has done that, whatever else it does at the board.
        const bool wentOn = TeacherGoesOn();
        PressResult result = TeacherKey(source, key, answer);
        return wentOn && result.IsRefused() ? PressResult::Acted() : result;
    }
    return StudentKey(source, keypad, key, answer);
}

QString BoardPlay::TeacherKeyRefusal(ResponderKey key) const {
    using enum ResponderKey;
    if (stopped_)
        return u"the board is closing"_qs;
    if (key == Question || key == UpperLeft || adjusting_)
        return {};
    if (answerTimeWaits_ && (key == Enter || key == Right))
        return {};
    if (key == UpperRight)
        return u"the panel's media has nothing to play here"_qs;
    const bool advance = key == Enter || key == Right;
    const bool graded = !IsTeamGame();
    const QString unused = u"it does nothing "_qs + MomentWords();
    // Once the graded board's status bar shows its last face in a pause, Down changes nothing more.
    const QString lastFace = graded && key == Down && paused_ && bottom_ == BottomStrip::Responders &&
                                     view_.StatusBarFace() >= kLastStatusBarFace
                                 ? u"the status bar shows its last face already"_qs
                                 : QString();
    switch (Stage()) {
        case BoardStage::Board:
            // On a board of one category the arrows that go from category to category have nowhere to go, once a
            // place is chosen.
            if ((key == Left || key == Right) && TheBoard().CategoryCount() <= 1 && Column() == 1 && Row() >= 1)
                return u"the board has one category"_qs;
            if (static_cast<int>(key) >= static_cast<int>(CategoryA) || key == Up || key == Left || advance ||
                key == Down || key == Key1)
                return {};
            return unused;
        case BoardStage::GetReady: return advance || key == Up || key == Down ? QString() : unused;
        case BoardStage::GetSet: return advance ? QString() : unused;
        case BoardStage::BuzzIn:
            if (key == Right)
                return {};
            // In the team game the teams buzz: the teacher only ends the question.
            if (!graded)
                return unused;
            if (key == Minus || key == Enter)
                return view_.NotAnsweredUnchangedBecause();
            if (key == Slash)
                return {};
            if (key == Up)
                return view_.StatusBarFace() <= kFirstStatusBarFace && !paused_
                           ? u"the status bar shows its first face already"_qs
                           : QString();
            if (key == Down)
                return lastFace;
            return unused;
        case BoardStage::BuzzedIn:
            if (advance || (IsFreeResponse() && (key == Key1 || key == Key2 || key == Key3)))
                return {};
            return unused;
        case BoardStage::Final: return advance && !IsFreeResponse() ? QString() : unused;
        case BoardStage::Scoring: return unused;
        case BoardStage::Judged:
            if (!lastFace.isEmpty())
                return lastFace;
            return advance || key == Up || key == Down ? QString() : unused;
        case BoardStage::Done: return lastFace;  // Any key goes back to the board, but Up and Down of the graded game.
    }
    return unused;
}

PressResult BoardPlay::TeacherKey(PressSource source, std::optional<ResponderKey> key, int answer) {
    if (adjusting_) {
        // Once a team is picked its editor takes the keyboard's keys; before, a digit picks the team, as the remote's
        // does.
        if (source != PressSource::Keyboard || adjustTeam_ == 0)
            return ScoreAdjustKey(key, answer);
        return Unused();
    }
    // The keys of the remote are refused by the one rule that the teacher's device reads too.
    if (key) {
        if (QString why = TeacherKeyRefusal(*key); !why.isEmpty())
            return PressResult::Refused(std::move(why));
    }
    const int teacher = teacherKeypad_();
    const bool graded = !IsTeamGame();
    // Up and Down pause the question while it is judged, and step the graded game's status bar.
    const auto pauseAndStep = [&](StatusBarStep step) {
        const bool wasPaused = paused_;
        PauseGame(PressSource::Responder, 0);
        if (graded) {
            if (step == StatusBarStep::Up)
                ShownStatusBarCommand(step);
            else
                StatusBarStepDown();
            return PressResult::Acted();
        }
        return wasPaused ? PressResult::Refused(u"the game is paused already"_qs) : PressResult::Acted();
    };
    switch (Stage()) {
        case BoardStage::Board:
            if ((key && *key >= ResponderKey::CategoryA) || key == ResponderKey::Up || key == ResponderKey::Left ||
                IsAdvance(key) || key == ResponderKey::Down)
                return HandleBoardKey(teacher, key);
            if (key == ResponderKey::Key1)
                return ToggleScoreAdjust();
            return Unused();
        case BoardStage::GetReady:
            if (key == ResponderKey::Up || key == ResponderKey::Down) {
                ++shownActions_;
                view_.ScrollQuestion(key == ResponderKey::Up ? -1 : 1);
                return PressResult::Acted();
            }
            if (!IsAdvance(key))
                return Unused();
            SetQuestionStage(BoardStage::GetSet);
            return PressResult::Acted();
        case BoardStage::GetSet:
            if (!IsAdvance(key))
                return Unused();
            // Each advance shows one more answer, the last opening the buzzing.
            if (RevealNextAnswer())
                SetQuestionStage(BoardStage::BuzzIn);
            else if (QuestionTimed())
                RunQuestionClock(Question()->Times.Answers);
            return PressResult::Acted();
        case BoardStage::BuzzIn:
            if (key == ResponderKey::Right) {
                EndQuestion();
                return PressResult::Acted();
            }
            if (!graded)
                return Unused();
            if (key == ResponderKey::Minus || key == ResponderKey::Enter) {
                // Asked again while it shows, the count stays on screen longer, unless that would show nothing.
                if (QString why = view_.NotAnsweredUnchangedBecause(); !why.isEmpty())
                    return PressResult::Refused(std::move(why));
                ShownStatusBarCommand(StatusBarStep::Omit);
                return PressResult::Acted();
            }
            if (key == ResponderKey::Slash) {
                const int keypad = PickRandomStudent(game_, random_);
                if (keypad <= 0)
                    return PressResult::Refused(u"no student is signed in to be picked"_qs);
                view_.ShowPickedStudent(keypad);
                ++shownActions_;
                QueueSound(QString::number(keypad), true);
                return PressResult::Acted();
            }
            if (key == ResponderKey::Up) {
                // At the first face, Up only ends a pause.
                if (view_.StatusBarFace() <= kFirstStatusBarFace && !paused_)
                    return PressResult::Refused(u"the status bar shows its first face already"_qs);
                if (ShownStatusBarCommand(StatusBarStep::Up) == kFirstStatusBarFace)
                    ResumeGame(PressSource::Responder, 0);
                return PressResult::Acted();
            }
            if (key == ResponderKey::Down) {
                // At the last face, Down only pauses.
                if (paused_ && bottom_ == BottomStrip::Responders && view_.StatusBarFace() >= kLastStatusBarFace)
                    return PressResult::Refused(u"the status bar shows its last face already"_qs);
                PauseGame(PressSource::Responder, 0);
                StatusBarStepDown();
                return PressResult::Acted();
            }
            return Unused();
        case BoardStage::BuzzedIn:
            if (IsAdvance(key)) {
                JudgeWrong(u"No answer!"_qs);
                return PressResult::Acted();
            }
            if (!IsFreeResponse())
                return Unused();
            if (key == kCorrectKey) {
                JudgeCorrect();
                return PressResult::Acted();
            }
            if (key == kIncorrectKey) {
                JudgeWrong(u"Wrong!"_qs);
                return PressResult::Acted();
            }
            if (key == kRevealKey)
                return ClickRevealAnswer();
            return Unused();
        case BoardStage::Final:
            if (!IsAdvance(key) || IsFreeResponse())
                return Unused();
            if (selAnswer_ == CorrectAnswer())
                JudgeCorrect([this] { SetQuestionStage(BoardStage::Done); });
            else
                JudgeWrong(u"Wrong!"_qs);
            return PressResult::Acted();
        case BoardStage::Scoring: return Unused();
        case BoardStage::Judged:
            if (key == ResponderKey::Up)
                return pauseAndStep(StatusBarStep::Up);
            if (key == ResponderKey::Enter)
                return ShowWholeQuestion();
            if (key == ResponderKey::Right) {
                SetQuestionStage(BoardStage::Done);
                return PressResult::Acted();
            }
            if (key == ResponderKey::Down)
                return pauseAndStep(StatusBarStep::Down);
            return Unused();
        case BoardStage::Done:
            if (graded && (key == ResponderKey::Up || key == ResponderKey::Down))
                return pauseAndStep(*key == ResponderKey::Up ? StatusBarStep::Up : StatusBarStep::Down);
            ResumeGame(PressSource::Responder, 0);
            ReturnToBoard();
            return PressResult::Acted();
    }
    return Unused();
}

int BoardPlay::ShownStatusBarCommand(StatusBarStep step) {
    ++shownActions_;
    return view_.StatusBarCommand(step);
}

void BoardPlay::StatusBarStepDown() {
    if (bottom_ == BottomStrip::Responders) {
        ShownStatusBarCommand(StatusBarStep::Down);
        return;
    }
    ShownStatusBarCommand(StatusBarStep::Shares);
    SwapBottom(BottomStrip::Responders);
}

PressResult BoardPlay::StudentKey(PressSource source, int keypad, std::optional<ResponderKey> key, int answer) {
    const BoardStage stage = Stage();
    if (stage == BoardStage::Board)
        return HandleBoardKey(keypad, key);
    if (!IsTeamGame())
        return GradedResponse(keypad, key, answer);
    switch (stage) {
        case BoardStage::GetReady:
        case BoardStage::GetSet:
            if (BuzzMode() != 0)
                return PressResult::Refused(u"buzzing opens once the answers are shown"_qs);
            return OnBuzzIn(BuzzerOf(source, keypad));
        case BoardStage::BuzzIn:
            // Every key of a student is a buzz, as it is while the question is read, where it locks the team out:
            // a digit that jumps the gun locks a team out, so one pressed once buzzing opens buzzes. By Answer alone
            // takes the answer keys as answers.
            if (key == ResponderKey::Enter || key == ResponderKey::Question || key == ResponderKey::LowerRight ||
                BuzzMode() != 3) {
                if (BuzzMode() == 1 && game_.State().TeamOfKeypad(keypad) != Turn())
                    return PressResult::Refused(u"it is Team %1's turn to buzz"_qs.arg(Turn()));
                return OnBuzzIn(BuzzerOf(source, keypad));
            }
            if (BuzzMode() == 3 && !IsFreeResponse() && answer >= 1 && answer <= AnswerCount()) {
                // The answer stands only for a team whose buzz was taken; any other keeps the question open.
                const PressResult buzzed = OnBuzzIn(BuzzerOf(source, keypad));
                if (buzzed.IsActed()) {
                    SetChosenAnswer(answer);
                    SetQuestionStage(BoardStage::Final);
                }
                return buzzed;
            }
            return PressResult::Refused(StudentKeyRefusal(keypad, key));
        case BoardStage::BuzzedIn:
            if ((source == PressSource::Keyboard || keypad == currentWand_.Keypad) && !IsFreeResponse() &&
                answer >= 1 && answer <= AnswerCount()) {
                SetChosenAnswer(answer);
                SetQuestionStage(BoardStage::Final);
                return PressResult::Acted();
            }
            return PressResult::Refused(
                BuzzedTeamHolds(source == PressSource::Keyboard ? Turn() : game_.State().TeamOfKeypad(keypad)));
        case BoardStage::Final: return PressResult::Refused(u"Team %1's answer waits to be checked"_qs.arg(Turn()));
        default: return PressResult::Refused(StudentKeyRefusal(keypad, key));
    }
}

PressResult BoardPlay::GradedResponse(int keypad, std::optional<ResponderKey> key, int answer) {
    // Keypad 49 is a student like the others.
    if (keypad < 1 || keypad > kResponderCount)
        return PressResult::Refused(u"no student answers on keypad %1"_qs.arg(keypad));
    if (game_.State().Slots[keypad - 1].Student.IsBlank())
        return PressResult::Refused(u"no student holds keypad %1"_qs.arg(keypad));
    // Outside answering a key is refused and leaves the student's cell as it is: marked as a key that is no answer, it
    // would still stand red once answering opens.
    if (Stage() != BoardStage::BuzzIn)
        return PressResult::Refused(StudentKeyRefusal(keypad, key));
    if (AnswerCount() == 0)
        return PressResult::Refused(NoAnswersToChooseFrom());
    int response = answer == 0 ? -1 : answer;
    if (key == ResponderKey::Clear)
        response = 0;
    const AnswerTaken taken = TakeStudentAnswer(game_, keypad, response, AnswerCount(), 0);
    if (!taken.Taken()) {
        // Not an answer: the student's cell says so, and the log that the press was refused.
        view_.ShowStudentInput(keypad, -1, static_cast<int>(ResponseChange::Unchanged));
        return PressResult::Refused(response == -1 ? StudentKeyRefusal(keypad, key) : taken.Refusal);
    }
    ++shownActions_;
    view_.ShowStudentInput(keypad, response, static_cast<int>(taken.Change));
    if (askingToEnd_)
        view_.RewordConfirm(EndQuestionQuestion());
    return PressResult::Acted();
}

PressResult BoardPlay::BuzzKeyboardTeam(int team) {
    // A team at the keyboard buzzes as itself, whatever keypad the teacher's remote has.
    if (BuzzMode() == 1 && team != Turn())
        return PressResult::Refused(u"it is Team %1's turn to buzz"_qs.arg(Turn()));
    return OnBuzzIn({team, 0});
}

BoardPlay::Wand BoardPlay::BuzzerOf(PressSource source, int keypad) const {
    // At the keyboard a team buzzes as itself, numbered in the keypad's place.
    if (source == PressSource::Keyboard)
        return {keypad >= 1 && keypad <= TeamCount() ? keypad : 0, 0};
    return {game_.State().TeamOfKeypad(keypad), keypad};
}

PressResult BoardPlay::OnBuzzIn(Wand wand) {
    const int team = wand.Team;
    if (team == 0)
        return PressResult::Refused(wand.Keypad > 0 ? u"keypad %1 is on no team"_qs.arg(wand.Keypad)
                                                    : u"no team buzzes with that key"_qs);
    const int mode = BuzzMode();
    if (mode != 2) {
        if (IsTeamLocked(team))
            return PressResult::Refused(u"Team %1 buzzed in too early and must wait"_qs.arg(team));
        if (TeamResult(team) == 2)
            return PressResult::Refused(u"Team %1 has had its turn at this question"_qs.arg(team));
        if (Stage() != BoardStage::BuzzIn) {
            // Too early: the team is locked out for a moment, which is what the buzz did.
            auto edit = game_.Edit(GamePart::Play);
            if (auto* play = std::get_if<TeamBoardPlay>(&edit->Play)) {
                play->EarlyBuzzLocks.resize(TeamCount());
                play->EarlyBuzzLocks[team - 1] = true;
            }
            TeamBuzzedIn(team, true);
            return PressResult::Acted();
        }
    }
    if (mode == 0 || mode == 3)
        SetTurn(team);
    currentWand_ = wand;
    if (auto* play = std::get_if<TeamBoardPlay>(&game_.Edit(GamePart::Play)->Play))
        play->BuzzedKeypad = currentWand_.Keypad;
    QueueSound(QString::number(wand.Keypad == 0 ? team : wand.Keypad), false);
    TeamBuzzedIn(team, false);
    return PressResult::Acted();
}

QString BoardPlay::BuzzedTeamHolds(int pressing) const {
    if (pressing != 0 && pressing == Turn())
        return IsFreeResponse() ? u"Team %1 has the question, and the teacher judges its answer"_qs.arg(pressing)
                                : u"Team %1 has the question: it answers with a key from 1 to %2"_qs.arg(pressing).arg(
                                      AnswerCount());
    return u"Team %1 buzzed in and has the question"_qs.arg(Turn());
}

void BoardPlay::TeamBuzzedIn(int team, bool early) {
    if (!early) {
        SetQuestionStage(BoardStage::BuzzedIn);
        return;
    }
    view_.SetTeamButton(team, TeamButtonLook::Black);
    view_.ShowTeamLocked(team, true);
    if (team >= 1 && team <= static_cast<int>(earlyClocks_.size()))
        earlyClocks_[team - 1]->Init(&game_, 3, CountdownClock::Direction::Down, CountdownClock::TickUnit::Seconds);
}

void BoardPlay::EarlyBuzzTicked(int team) {
    if (team < 1 || team > static_cast<int>(earlyClocks_.size()) || earlyClocks_[team - 1]->Value() != 0)
        return;
    if (IsTeamLocked(team)) {
        auto edit = game_.Edit(GamePart::Play);
        if (auto* play = std::get_if<TeamBoardPlay>(&edit->Play))
            play->EarlyBuzzLocks[team - 1] = false;
    }
    view_.SetTeamButton(
        team, Stage() == BoardStage::BuzzedIn && team == Turn() ? TeamButtonLook::TeamColour : TeamButtonLook::Black);
    view_.ShowTeamLocked(team, false);
}

BoardPlay::Wand BoardPlay::NextRandomWand() {
    // Sequential: the responders of the team whose turn it is, each once in a shuffled order. Random: anyone's.
    const std::vector<Team>& teams = game_.State().Teams;
    if (teams.empty())
        return {};
    if (BuzzMode() == 1 && Turn() < 1)
        SetTurn(random_.Integer(1, TeamCount()));
    const auto belongs = [this](const Wand& wand) { return BuzzMode() != 1 || wand.Team == Turn(); };
    std::erase_if(wandOrder_, [&](const Wand& wand) { return !belongs(wand); });
    if (wandOrder_.empty()) {
        for (int team = 1; team <= TeamCount(); ++team) {
            if (BuzzMode() == 1 && team != Turn())
                continue;
            if (teams[team - 1].Keypads.empty())
                wandOrder_.push_back({team, 0});
            for (int keypad : teams[team - 1].Keypads)
                wandOrder_.push_back({team, keypad});
        }
        random_.Shuffle(wandOrder_);
    }
    if (wandOrder_.empty())
        return {};
    const Wand wand = wandOrder_.back();
    wandOrder_.pop_back();
    if (BuzzMode() == 2)
        SetTurn(wand.Team);
    currentWand_ = wand;
    return wand;
}
