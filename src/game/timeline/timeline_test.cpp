/*
 * Runs a self-paced test from key presses. Press routes a key by the current view and the keypad
 * it came from: to the grade chart, to the teacher's keys over the results or the board, or to the
 * student's own keys. Student keys write answers, flags and positions into the game's state, and
 * the drawing queries read them back from there. Activate has to come before student keys, because
 * it fills empty versions and gives each student a valid position. Menu actions change the view or
 * end the test, and Unload saves the results and marks the game as recorded.
 */
#include "game/timeline/timeline_test.h"

#include <algorithm>

#include "common/debug_log.h"
#include "game/model/game.h"
#include "game/play/student_answers.h"
#include "game/timeline/timeline_layout.h"
#include "responders/key_codes.h"

namespace {

// A flash counts down from here to 0, one step per FlashTick that no hold refuses.
constexpr int kFlashTicks = 50;
// Below this count the flash colour fades into the circle's own fill; from 50 down to 20 it is
// shown at full strength.
constexpr int kFadeTicks = 20;

// These codes are not menu positions: "Show Grade Distribution" is the first item of the results
// menu but has code 5. OpenMenu maps a position to its code and keeps 0 for Cancel, so no action
// may be given 0.
enum MenuActionCode { kLateSignIn = 1, kEndOrExit = 2, kStudentStats = 3, kQuestionStats = 4, kDistribution = 5 };

// Null when the game holds the play state of another kind of activity. PositionOf and IsFlagged
// use the result unchecked, relying on the constructor having put a TimelinePlay in place.
const TimelinePlay* PlayOf(const Game& game) {
    return std::get_if<TimelinePlay>(&game.State().Play);
}

}  // namespace

// The starting circle size depends on version 1's question count, which is read through s_, so the
// services must be stored before it is worked out.
TimelineTest::TimelineTest(Services services) : s_(std::move(services)) {
    circleDiameter_ = DefaultCircleDiameter(QuestionCount());
    // A game of another kind, or one read without its play state, starts with none.
    if (!PlayOf(s_.Played))
        s_.Played.Edit(GamePart::Play)->Play = TimelinePlay{};
}

int TimelineTest::QuestionCount() const {
    return QuestionCount(1);
}

// A version below 1 counts as version 1, while one past the last gives 0. VersionOf relies on that
// 0 to notice a version the activity lacks.
int TimelineTest::QuestionCount(int version) const {
    const Sequence* sequence = s_.Played.State().AsSequence();
    if (!sequence)
        return 0;
    const int v = std::max(version, 1);
    return v <= int(sequence->Versions.size()) ? int(sequence->Versions[v - 1].Entries.size()) : 0;
}

// Also the range check for keypads: the per-keypad queries index arrays with keypad - 1 unchecked,
// so a number from outside has to pass here first, as it does in Press.
bool TimelineTest::HasStudent(int keypad) const {
    return keypad >= 1 && keypad <= kResponderCount && !s_.Played.State().Slots[keypad - 1].Student.IsBlank();
}

// With two versions in the activity, a slot marked version 3 has QuestionCount(3) == 0 and is
// played as version 1; so is a slot whose version is 0.
int TimelineTest::VersionOf(int keypad) const {
    const int v = s_.Played.State().Slots[keypad - 1].Version;
    // A version the activity lacks is played as the first, so that the student still has questions.
    return v >= 1 && QuestionCount(v) > 0 ? v : 1;
}

int TimelineTest::PositionOf(int keypad) const {
    return PlayOf(s_.Played)->Students[keypad - 1].Position;
}

// Flags is only as long as ToggleFlag has needed it to be, so a question beyond its end counts as
// not flagged.
bool TimelineTest::IsFlagged(int keypad, int question) const {
    const std::vector<bool>& flags = PlayOf(s_.Played)->Students[keypad - 1].Flags;
    return question >= 1 && question <= int(flags.size()) && flags[question - 1];
}

// Looks the question up in the student's own version, so the same number can lead two students to
// different questions. Null when there is no sequence or the number is out of range; the keypad
// itself must already be valid.
const PlayQuestion* TimelineTest::QuestionOf(int keypad, int question) const {
    const Sequence* sequence = s_.Played.State().AsSequence();
    const int v = VersionOf(keypad);
    if (!sequence || question < 1 || question > QuestionCount(v))
        return nullptr;
    return &sequence->Versions[v - 1].Entries[question - 1];
}

// 0 stands both for no answer yet and for no such question, so callers test for a value above 0.
int TimelineTest::AnswerOf(int keypad, int question) const {
    const PlayQuestion* shown = QuestionOf(keypad, question);
    return shown ? shown->ResponseOf(keypad).Answer : 0;
}

// The test for 0 questions is needed because the loop would otherwise run no times and report a
// student without questions as finished.
bool TimelineTest::HasFinished(int keypad) const {
    const int count = QuestionCount(VersionOf(keypad));
    if (count == 0)
        return false;
    for (int q = 1; q <= count; ++q) {
        if (AnswerOf(keypad, q) <= 0)
            return false;
    }
    return true;
}

bool TimelineTest::IsQuestionFinished(int question) const {
    const Sequence* sequence = s_.Played.State().AsSequence();
    // With nobody signed in, all_of below would be true for an empty list and the question would
    // show as finished, hence the early return.
    const std::vector<int> students = SignedIn();
    if (!sequence || students.empty())
        return false;
    for (const QuestionGroup& group : sequence->Versions) {
        if (question < 1 || question > int(group.Entries.size()))
            continue;
        const PlayQuestion& shown = group.Entries[question - 1];
        if (std::ranges::all_of(students, [&](int keypad) { return shown.ResponseOf(keypad).Answer > 0; }))
            return true;
    }
    return false;
}

std::vector<int> TimelineTest::SignedIn() const {
    std::vector<int> keypads;
    for (int keypad = 1; keypad <= kResponderCount; ++keypad) {
        if (HasStudent(keypad))
            keypads.push_back(keypad);
    }
    return keypads;
}

// There is one column per question of version 1, and a student stands in the column of his
// position in his own version: one at question 3 of version 2 goes in the third column.
std::vector<std::vector<int>> TimelineTest::StudentsByQuestion() const {
    std::vector<std::vector<int>> columns(QuestionCount());
    for (int keypad = 1; keypad <= kResponderCount; ++keypad) {
        const int position = PositionOf(keypad);
        if (HasStudent(keypad) && position >= 1 && position <= int(columns.size()))
            columns[position - 1].push_back(keypad);
    }
    return columns;
}

QColor TimelineTest::FillOf(int keypad) const {
    return AnswerOf(keypad, PositionOf(keypad)) > 0 ? timeline_colors::kAnswered : timeline_colors::kWhite;
}

// A flag on the current question wins over the colour for having finished, so a student who has
// answered everything still shows his flag.
QColor TimelineTest::TextOf(int keypad) const {
    if (IsFlagged(keypad, PositionOf(keypad)))
        return timeline_colors::Flag();
    return HasFinished(keypad) ? timeline_colors::Finished() : QColor(Qt::black);
}

QColor TimelineTest::ShownFillOf(int keypad) const {
    const StudentLook& look = Look(keypad);
    if (look.FlashCount <= 1)
        return FillOf(keypad);
    // The fraction grows as the count falls: at 19 the colour has moved 0.05 of the way to the
    // circle's fill, at 10 half way, at 2 already 0.9. A count of 1 or 0 shows the plain fill.
    if (look.FlashCount < kFadeTicks)
        return timeline_colors::Blend(look.FlashColor, FillOf(keypad), 1.0 - double(look.FlashCount) / kFadeTicks);
    return look.FlashColor;
}

// Judged by version 1, whose questions head the board's columns; a number out of range is simply
// not free response.
bool TimelineTest::IsFreeResponse(int question) const {
    const Sequence* sequence = s_.Played.State().AsSequence();
    if (!sequence || question < 1 || question > QuestionCount())
        return false;
    return s_.Questions.IsFreeResponse(sequence->Versions[0].Entries[question - 1]);
}

bool TimelineTest::IsNotKept(int question) const {
    const Sequence* sequence = s_.Played.State().AsSequence();
    return sequence && question >= 1 && question <= QuestionCount() &&
           sequence->Versions[0].Entries[question - 1].NotKept;
}

// Does nothing while already active, so showing the screen again disturbs no one. Unload clears
// activated_, which lets a return from the late sign-in run this again for the newcomers.
void TimelineTest::Activate() {
    if (activated_)
        return;
    unloading_ = false;
    // Comes before the positions are set, because they are limited by the question count of each
    // student's version, and VersionOf sends a student to version 1 while his own is still empty.
    FillUnkeyedVersions();
    {
        // The edit lasts only for this block, so it has ended before the mode is changed and the
        // session saved.
        GameEdit edit = s_.Played.Edit(GamePart::Play);
        auto& play = std::get<TimelinePlay>(edit->Play);
        for (int keypad = 1; keypad <= kResponderCount; ++keypad) {
            TimelinePlay::Student& student = play.Students[keypad - 1];
            if (!HasStudent(keypad)) {
                // Position 0 means on no question; it keeps an empty keypad out of
                // StudentsByQuestion.
                student.Position = 0;
                continue;
            }
            WriteDebugLog(u"Initialized student: "_qs + edit->Slots[keypad - 1].Student.Key());
            // A newcomer's 0 becomes 1, a student at question 7 of 10 stays there, and a 12 in a
            // version of 10 becomes 10. The inner max keeps the upper limit at 1 or more for a
            // version without questions, since std::clamp requires the low bound not to exceed the
            // high one.
            student.Position = std::clamp(student.Position, 1, std::max(1, QuestionCount(VersionOf(keypad))));
            Look(keypad).Typed.reset();
        }
    }
    // Back from a late sign-in the test goes on as before.
    if (const GameMode mode = s_.Played.State().Options.Mode();
        mode == GameMode::Preparing || mode == GameMode::LateSignIn)
        s_.Played.SetOption(Opt::GameMode, OptionValue::Integer(int(GameMode::InPlay)));
    s_.Screen.SaveSession(false);
    view_ = View::Board;
    activated_ = true;
    s_.Screen.Redraw();
}

// Returns before opening an edit when there is nothing to copy from or no version is empty, so the
// game's content is not touched needlessly.
void TimelineTest::FillUnkeyedVersions() {
    const Sequence* sequence = s_.Played.State().AsSequence();
    if (!sequence || sequence->Versions.empty() || sequence->Versions[0].Entries.empty() ||
        std::ranges::none_of(sequence->Versions, [](const QuestionGroup& group) { return group.Entries.empty(); }))
        return;
    GameEdit edit = s_.Played.Edit(GamePart::Content);
    std::vector<QuestionGroup>& versions = edit->AsSequence()->Versions;
    for (size_t v = 1; v < versions.size(); ++v) {
        if (!versions[v].Entries.empty())
            continue;
        for (const PlayQuestion& question : versions[0].Entries) {
            // Only the fields that define the question are named; the rest, responses among them,
            // start at their defaults, so answers given in version 1 do not appear in the copy.
            versions[v].Entries.push_back({.Id = question.Id,
                                           .Course = question.Course,
                                           .AnswerOrder = question.AnswerOrder,
                                           .QuestionOrder = question.QuestionOrder,
                                           .TypeIn = question.TypeIn,
                                           .NotKept = question.NotKept});
        }
        WriteDebugLog(u"Version %1 has no questions of its own: it takes version 1's"_qs.arg(v + 1));
    }
}

void TimelineTest::Unload() {
    if (unloading_)
        return;
    // Cleared before the late sign-in return below, so that the next Activate does its work again.
    // On that path unloading_ stays false, because the test is only interrupted.
    activated_ = false;
    if (s_.Played.State().Options.Mode() == GameMode::LateSignIn)
        return;
    // Set before saving, so a second Unload, such as one following from the screen's closing,
    // returns at once instead of writing the results again. Activate clears it.
    unloading_ = true;
    // The results are written whatever the mode, so that a close without "End Test" keeps every answer.
    s_.Screen.SaveSession(true);
    s_.Played.SetOption(Opt::GameMode, OptionValue::Integer(int(GameMode::Recording)));
}

void TimelineTest::AutosaveTick() {
    s_.Screen.SaveSession(true);
}

// Lowers every running flash by one step. The caller learns from the result whether there is
// anything to draw again, and a hold leaves the counts as they are, so a flash resumes where it
// stopped.
PressResult TimelineTest::FlashTick() {
    if (holds_.Any())
        return PressResult::Refused(HeldWhy());
    bool changed = false;
    for (StudentLook& look : looks_) {
        if (look.FlashCount > 0) {
            --look.FlashCount;
            changed = true;
        }
    }
    return changed ? PressResult::Acted() : PressResult::Refused(u"no circle is flashing"_qs);
}

void TimelineTest::HoldClocks(ClockHold why, bool held) {
    holds_.Set(why, held);
}

// Called only while some hold stands. When both kinds do, the lost responders are the reason
// given.
QString TimelineTest::HeldWhy() const {
    return holds_.Has(ClockHold::RespondersLost) ? u"the clocks stand while the class's responders are lost"_qs
                                                 : u"the clocks stand under a window of the teacher's"_qs;
}

// On the board the Question key opens the menu. Over the statistics Enter falls to the default
// case of ResultsKey and closes them, and over the grade chart any key closes the chart.
PressResult TimelineTest::Click() {
    return ClickKey(view_ == View::Board ? ResponderKey::Question : ResponderKey::Enter);
}

PressResult TimelineTest::ClickKey(ResponderKey key) {
    PressResult result = Press(s_.TeacherKeypad(), key);
    WriteDebugLog(u"Clicked on the test: Key = %1, %2"_qs.arg(ResponderKeyName(key))
                      .arg(result.IsActed() ? u"acted"_qs : u"refused, "_qs + result.Reason()));
    return result;
}

// Shares the menu's action, so End Test or Exit, the close button and Esc ask the same questions
// and save in the same way.
PressResult TimelineTest::CloseRequested() {
    return MenuAction(kEndOrExit);
}

// The view is checked so that a report arriving after the chart has been left does not throw the
// teacher out of the view he has since chosen.
void TimelineTest::ChartClosed() {
    if (view_ == View::Distribution)
        ShowView(View::QuestionStatistics);
}

// The order of the checks matters. The chart comes first because it takes keys from any keypad;
// the teacher is told apart before HasStudent, so his keypad needs no student in its slot and his
// keys are not taken for answers.
PressResult TimelineTest::Press(int keypad, ResponderKey key) {
    const bool teacher = keypad == s_.TeacherKeypad();
    if (view_ == View::Distribution) {
        // Any key of any remote closes the grade chart, for the question statistics.
        s_.Screen.CloseGradeDistribution();
        ShowView(View::QuestionStatistics);
        return PressResult::Acted();
    }
    if (view_ != View::Board)
        return teacher ? ResultsKey(key) : PressResult::Refused(u"a student's key, where only the teacher's counts"_qs);
    if (teacher)
        return TeacherBoardKey(key);
    if (!HasStudent(keypad))
        return PressResult::Refused(u"no student of the test has keypad %1"_qs.arg(keypad));
    return StudentKey(keypad, key);
}

// The one place that decides which teacher keys count now. TeacherBoardKey and ResultsKey ask it
// before acting and BoardGuideMoves asks it when listing keys, so a new key or limit has to be
// entered here as well as in the handler.
QString TimelineTest::TeacherKeyRefusal(ResponderKey key) const {
    // Any key closes the grade chart.
    if (view_ == View::Distribution)
        return {};
    if (view_ != View::Board) {
        switch (key) {
            case ResponderKey::Up:
                return scrolledRows_ == 0 ? u"the results show their first row already"_qs : QString();
            case ResponderKey::Down:
                return s_.Screen.MoreResultsBelow() ? QString() : u"the results show their last row already"_qs;
            case ResponderKey::Left:
                return view_ == View::QuestionStatistics ? u"the question statistics are shown already"_qs : QString();
            case ResponderKey::Right:
                return view_ == View::StudentStatistics ? u"the student statistics are shown already"_qs : QString();
            // The test has ended: the menu opens, and any other key closes the results.
            default: return {};
        }
    }
    switch (key) {
        case ResponderKey::Up:
        case ResponderKey::Right:
        case ResponderKey::Enter:
        case ResponderKey::Question:
        case ResponderKey::UpperLeft: return {};
        // Matches the floor of 8 that TeacherBoardKey keeps; if the two differed, the guide would
        // offer a key that changes nothing. Enlarging has no limit here.
        case ResponderKey::Down: return circleDiameter_ <= 8 ? u"the circles are as small as they go"_qs : QString();
        case ResponderKey::Left: return circleGap_ <= 0 ? u"the circles stand without gaps already"_qs : QString();
        case ResponderKey::LowerRight:
            return s_.ServerRunning() ? QString() : u"the wand guide is for the server's devices"_qs;
        default: return u"a key the teacher does not use during the test"_qs;
    }
}

GuideMoves TimelineTest::BoardGuideMoves() const {
    using enum ResponderKey;
    GuideMoves moves;
    // A line of the keys among `keys` that the board takes now; none where it takes none of them.
    const auto line = [this, &moves](std::vector<ResponderKey> keys, const QString& does) {
        // Keys the board would refuse now are dropped, and a line left without keys is not added.
        // At a diameter of 8, for example, the guide has no line for Down.
        std::erase_if(keys, [this](ResponderKey key) { return !TeacherKeyRefusal(key).isEmpty(); });
        if (!keys.empty())
            moves.push_back({std::move(keys), does});
    };
    if (view_ != View::Board)
        return moves;
    // Its select key opens the same menu as the menu key: one line names the two.
    line({Enter, Question}, u"open the teacher's menu"_qs);
    line({Left}, u"narrows the gaps between the circles"_qs);
    line({Right}, u"widens the gaps between the circles"_qs);
    line({Up}, u"makes the circles larger"_qs);
    line({Down}, u"makes the circles smaller"_qs);
    line({UpperLeft}, u"ends the test, asking whether to show its results"_qs);
    line({LowerRight}, u"opens this guide again"_qs);
    return moves;
}

PressResult TimelineTest::TeacherBoardKey(ResponderKey key) {
    if (const QString why = TeacherKeyRefusal(key); !why.isEmpty())
        return PressResult::Refused(why);
    switch (key) {
        case ResponderKey::Up: circleDiameter_ += 2; break;
        // Sizes go in steps of 2, and the max stops an odd size from slipping under the floor: 9
        // becomes 8, not 7. The gap below is kept from going negative in the same way.
        case ResponderKey::Down: circleDiameter_ = std::max(8, circleDiameter_ - 2); break;
        case ResponderKey::Left: circleGap_ = std::max(0, circleGap_ - 2); break;
        case ResponderKey::Right: circleGap_ += 2; break;
        case ResponderKey::Enter:
        case ResponderKey::Question: return OpenMenu();
        // The teacher's device offers "Save and Quit" during the test: it ends the test as the menu's End Test does.
        case ResponderKey::UpperLeft: return MenuAction(kEndOrExit);
        case ResponderKey::LowerRight: s_.Screen.ShowGuide(); return PressResult::Acted();
        default: return PressResult::Refused(u"a key the teacher does not use during the test"_qs);
    }
    // Reached only by the four arrows; the menu, the end of the test and the guide have returned
    // by now.
    s_.Screen.Redraw();
    return PressResult::Acted();
}

PressResult TimelineTest::StudentKey(int keypad, ResponderKey key) {
    StudentLook& look = Look(keypad);
    switch (key) {
        case ResponderKey::Clear: {
            const int q = PositionOf(keypad);
            lastQuestion_ = q;
            // Answer 0 is what the rest of the class reads as unanswered, so clearing stores a 0
            // for the student's current question. The circle flashes as cleared whether or not
            // there was an answer to remove.
            if (QuestionOf(keypad, q))
                (void)TakeStudentAnswer(s_.Played, keypad, {VersionOf(keypad), q}, 0, 0, 0);
            StartFlash(keypad, 1);
            s_.Screen.Redraw();
            return PressResult::Acted();
        }
        case ResponderKey::UpperLeft:
        case ResponderKey::Question: ToggleFlag(keypad); return PressResult::Acted();
        case ResponderKey::Up: return NextUnanswered(keypad);
        case ResponderKey::UpperRight: return NextFlagged(keypad);
        case ResponderKey::Left: return StepQuestion(keypad, false);
        case ResponderKey::Right: return StepQuestion(keypad, true);
        case ResponderKey::Enter: return GoToTyped(keypad);
        case ResponderKey::Down: return PreviousUnanswered(keypad);
        // An empty string differs from no string: from now on digits build a question number
        // instead of answering. LowerRight, 1, 0, Enter makes "", "1", "10" and then moves to
        // question 10. Pressing it again starts the number afresh.
        case ResponderKey::LowerRight: look.Typed = QString(); return PressResult::Acted();
        default: break;
    }
    const int digit = KeyDigit(key);
    if (digit < 0)
        return PressResult::Refused(u"a key the test does not use"_qs);
    // A 0 can be part of a question number but is not an answer, so it is refused unless a number
    // is being typed.
    if (digit == 0 && !look.Typed)
        return PressResult::Refused(u"0 is no answer"_qs);
    if (look.Typed) {
        // A question number may hold a 0, as in 10.
        look.Typed->append(QString::number(digit));
        return PressResult::Acted();
    }
    return Answer(keypad, digit);
}

PressResult TimelineTest::Answer(int keypad, int digit) {
    const int q = PositionOf(keypad);
    // Noted before the answer is checked, so it names the question of the latest attempt even if
    // that was refused.
    lastQuestion_ = q;
    const PlayQuestion* shown = QuestionOf(keypad, q);
    const int choices = shown ? s_.Questions.AnswerCount(*shown) : 0;
    // A question without choices takes no key; the circle flashes so that the student sees his key was refused.
    const AnswerTaken taken = choices < 2
                                  ? AnswerTaken{u"question %1 has no choices to answer with"_qs.arg(q)}
                                  : TakeStudentAnswer(s_.Played, keypad, {VersionOf(keypad), q}, digit, choices, 0);
    if (!taken.Taken()) {
        StartFlash(keypad, 4);
        s_.Screen.Redraw();
        return PressResult::Refused(taken.Refusal);
    }
    // The same answer pressed again flashes in another colour than a new one, which tells the
    // student that his key arrived though nothing changed.
    StartFlash(keypad, taken.Change == ResponseChange::Unchanged ? 3 : 2);
    MoveStudent(keypad, q);
    if (s_.ServerRunning())
        std::ignore = StepQuestion(keypad, true);  // At the last question he stays there.
    return PressResult::Acted();
}

// Typed is cleared only once the number is accepted. An empty string, or digits too large for an
// int, fail the conversion and become -1, below the first question.
PressResult TimelineTest::GoToTyped(int keypad) {
    StudentLook& look = Look(keypad);
    bool isNumber = false;
    const int typed = look.Typed ? look.Typed->toInt(&isNumber) : -1;
    const int wanted = isNumber ? typed : -1;
    // Tested before the check for a typed number, since on mini wands Enter without one is a key
    // of its own: it goes to the next flagged question.
    if (s_.MiniWands() && wanted < 1)
        return NextFlagged(keypad);
    if (!look.Typed)
        return PressResult::Refused(u"no question number was typed"_qs);
    if (wanted < 1 || wanted > QuestionCount(VersionOf(keypad)))
        return PressResult::Refused(u"the test has no question %1"_qs.arg(*look.Typed));
    look.Typed.reset();
    MoveStudent(keypad, wanted);
    return PressResult::Acted();
}

// Stores the number unchecked, so callers must pass a question that exists in the student's
// version. The edit closes before the redraw, which then draws from the finished change.
void TimelineTest::MoveStudent(int keypad, int question) {
    {
        GameEdit edit = s_.Played.Edit(GamePart::Play);
        std::get<TimelinePlay>(edit->Play).Students[keypad - 1].Position = question;
    }
    s_.Screen.Redraw();
}

// Stops at both ends instead of going round as NextUnanswered does. Any flash and half-typed
// number are dropped even if the step is refused, which is why that path redraws too.
PressResult TimelineTest::StepQuestion(int keypad, bool forward) {
    StudentLook& look = Look(keypad);
    look.FlashCount = 0;
    const int current = PositionOf(keypad);
    const int next = forward ? std::min(current + 1, QuestionCount(VersionOf(keypad))) : std::max(current - 1, 1);
    look.Typed.reset();
    if (next == current) {
        s_.Screen.Redraw();
        return PressResult::Refused(forward ? u"student %1 is on the last question"_qs.arg(keypad)
                                            : u"student %1 is on the first question"_qs.arg(keypad));
    }
    MoveStudent(keypad, next);
    return PressResult::Acted();
}

PressResult TimelineTest::NextUnanswered(int keypad) {
    Look(keypad).FlashCount = 0;
    const int count = QuestionCount(VersionOf(keypad));
    const int current = PositionOf(keypad);
    for (int step = 1; step < count; ++step) {
        // Goes round past the last question. With 5 questions and the student on 4, steps 1 to 4
        // give 5, 1, 2 and 3; stopping before step 5 leaves out the question he is on.
        const int q = (current - 1 + step) % count + 1;
        if (AnswerOf(keypad, q) <= 0) {
            MoveStudent(keypad, q);
            return PressResult::Acted();
        }
    }
    return PressResult::Refused(u"student %1 has no other question unanswered"_qs.arg(keypad));
}

PressResult TimelineTest::PreviousUnanswered(int keypad) {
    Look(keypad).FlashCount = 0;
    // Looks only backwards and does not go round, so at question 1 it refuses even when later
    // questions are unanswered.
    for (int q = PositionOf(keypad) - 1; q >= 1; --q) {
        if (AnswerOf(keypad, q) <= 0) {
            MoveStudent(keypad, q);
            return PressResult::Acted();
        }
    }
    return PressResult::Refused(u"student %1 has no unanswered question before this one"_qs.arg(keypad));
}

PressResult TimelineTest::NextFlagged(int keypad) {
    const int count = QuestionCount(VersionOf(keypad));
    const int current = PositionOf(keypad);
    for (int step = 1; step < count; ++step) {
        // The same circular walk as in NextUnanswered: from question 4 of 5 it tries 5, 1, 2, 3.
        const int q = (current - 1 + step) % count + 1;
        if (IsFlagged(keypad, q)) {
            MoveStudent(keypad, q);
            return PressResult::Acted();
        }
    }
    return PressResult::Refused(u"student %1 has no other question flagged"_qs.arg(keypad));
}

void TimelineTest::ToggleFlag(int keypad) {
    const int q = PositionOf(keypad);
    if (q < 1)
        return;
    // Read before the edit, because the old state picks both the flash colour and the value to
    // store.
    const bool flagged = IsFlagged(keypad, q);
    StartFlash(keypad, flagged ? 6 : 5);
    GameEdit edit = s_.Played.Edit(GamePart::Play);
    std::vector<bool>& flags = std::get<TimelinePlay>(edit->Play).Students[keypad - 1].Flags;
    // Grows the list just far enough: flagging question 7 with 3 entries makes it 7 long, the new
    // ones false, and then sets the last.
    if (int(flags.size()) < q)
        flags.resize(q, false);
    flags[q - 1] = !flagged;
}

void TimelineTest::StartFlash(int keypad, int kind) {
    Look(keypad).FlashColor = timeline_colors::Flash(kind);
    Look(keypad).FlashCount = kFlashTicks;
}

// Items and actions run in parallel, so an entry added to one needs its partner at the same place
// in the other. On the board, choice 2 is "End Test" and reads actions[1], kEndOrExit.
PressResult TimelineTest::OpenMenu() {
    std::vector<std::pair<QString, ResponderKey>> items;
    std::vector<int> actions;
    if (view_ == View::Board) {
        items = {{u"Late Student Sign-in"_qs, ResponderKey::Key1},
                 {u"End Test"_qs, ResponderKey::Key2},
                 {u"Cancel"_qs, ResponderKey::Question}};
        actions = {kLateSignIn, kEndOrExit, 0};
    } else {
        items = {{u"Show Grade Distribution"_qs, ResponderKey::Key1},
                 {u"Show Question Statistics"_qs, ResponderKey::Key2},
                 {u"Show Student Statistics"_qs, ResponderKey::Key3},
                 {u"Exit"_qs, ResponderKey::Key4},
                 {u"Cancel"_qs, ResponderKey::Question}};
        actions = {kDistribution, kQuestionStats, kStudentStats, kEndOrExit, 0};
    }
    const int chosen = s_.Screen.ShowMenu(items);
    // No choice is Cancel; the menu was shown all the same.
    if (chosen < 1 || chosen > int(actions.size()) || actions[chosen - 1] == 0)
        return PressResult::Acted();
    const QString& item = items[chosen - 1].first;
    const PressResult done = MenuAction(actions[chosen - 1]);
    WriteDebugLog(done.IsActed() ? u"Test menu: %1, acted"_qs.arg(item)
                                 : u"Test menu: %1, refused: %2"_qs.arg(item, done.Reason()));
    return done;
}

// Serves the menu, the close button and the teacher's UpperLeft key. What kEndOrExit does depends
// on the view: on the board it ends the test, elsewhere it leaves the results.
PressResult TimelineTest::MenuAction(int action) {
    switch (action) {
        case kLateSignIn:
            s_.Screen.SaveSession(false);
            // Must be set before Unload, which looks for this mode to tell a late sign-in from the
            // end; otherwise the test would be marked as recorded and Activate would not put it
            // back in play.
            s_.Played.SetOption(Opt::GameMode, OptionValue::Integer(int(GameMode::LateSignIn)));
            Unload();
            s_.Screen.Close(true);
            break;
        case kEndOrExit:
            if (view_ != View::Board) {
                if (s_.Screen.ConfirmExit()) {
                    Unload();
                    s_.Screen.Close(false);
                }
                break;
            }
            switch (s_.Screen.AskShowResults()) {
                case TimelineView::EndChoice::ShowResults:
                    // The test is over from here, though the screen stays open for the results;
                    // Unload waits until they are closed.
                    s_.Played.SetOption(Opt::GameMode, OptionValue::Integer(int(GameMode::Recording)));
                    s_.Screen.SaveSession(true);
                    ShowView(View::QuestionStatistics);
                    break;
                case TimelineView::EndChoice::Quit:
                    s_.Played.SetOption(Opt::GameMode, OptionValue::Integer(int(GameMode::Recording)));
                    s_.Screen.SaveSession(true);
                    Unload();
                    s_.Screen.Close(false);
                    break;
                case TimelineView::EndChoice::Cancel: break;
            }
            break;
        case kStudentStats: ShowView(View::StudentStatistics); break;
        case kQuestionStats: ShowView(View::QuestionStatistics); break;
        case kDistribution:
            // Set before the chart is shown, so that a key or a ChartClosed arriving during the
            // call already finds this view.
            view_ = View::Distribution;
            s_.Screen.ShowGradeDistribution();
            break;
        default: return PressResult::Refused(u"the menu has no such item"_qs);
    }
    // The question asked and answered, whatever the teacher chose.
    return PressResult::Acted();
}

// Each statistics view opens at its first row, as the rows scrolled off one mean nothing in the
// other.
void TimelineTest::ShowView(View view) {
    view_ = view;
    scrolledRows_ = 0;
    s_.Screen.Redraw();
}

PressResult TimelineTest::ResultsKey(ResponderKey key) {
    if (const QString why = TeacherKeyRefusal(key); !why.isEmpty())
        return PressResult::Refused(why);
    switch (key) {
        case ResponderKey::Up: ScrollUp(); return PressResult::Acted();
        case ResponderKey::Down: ScrollDown(); return PressResult::Acted();
        case ResponderKey::Left: ShowView(View::QuestionStatistics); return PressResult::Acted();
        case ResponderKey::Right: ShowView(View::StudentStatistics); return PressResult::Acted();
        case ResponderKey::Question: return OpenMenu();
        // Unlike Exit in the menu, this closes without asking; the results were saved when the
        // test ended.
        default:
            // The test has ended: any other key closes the results.
            Unload();
            s_.Screen.Close(false);
            return PressResult::Acted();
    }
}

void TimelineTest::ScrollUp() {
    if (scrolledRows_ > 0)
        --scrolledRows_;
    s_.Screen.Redraw();
}

// Has no limit of its own. ResultsKey first asks TeacherKeyRefusal whether more results lie below,
// and another caller has to check that itself.
void TimelineTest::ScrollDown() {
    ++scrolledRows_;
    s_.Screen.Redraw();
}

// The counting is left to CountPlaceResults; the two callbacks supply what it cannot read from the
// game's state: where the correct answer stands, and whether versions are matched by place, which
// is one answer for the whole activity.
ResultCounts TimelineTest::QuestionCounts(int question) const {
    // A quick test's versions are keys of their own, whose places stand for each other.
    const bool byPlace = s_.Played.Kind() == ActivityKind::QuickTest;
    return CountPlaceResults(
        s_.Played.State(), question,
        {.CorrectPlace = [this](const PlayQuestion& own) { return s_.Questions.CorrectPlace(own); },
         .KeyedByPlace = [byPlace](const PlayQuestion&) { return byPlace; }});
}

ResultCounts TimelineTest::StudentCounts(int keypad) const {
    ResultCounts counts;
    if (!HasStudent(keypad))
        return counts;
    for (int q = 1; q <= QuestionCount(VersionOf(keypad)); ++q) {
        // Cannot be null here, because q stays within the question count of the same version that
        // QuestionOf looks in.
        const PlayQuestion& shown = *QuestionOf(keypad, q);
        const int correct = s_.Questions.CorrectPlace(shown);
        // A correct place of 10 marks a question that is not scored. Questions skipped here enter
        // none of the three counts, so the sum can be below the version's length: 10 questions
        // with one unscored, 6 right, 2 wrong and 1 unanswered give 6, 2 and 1, which is 9 in all.
        if (shown.IsBlank() || shown.NotKept || s_.Questions.IsFreeResponse(shown) || correct == 10)
            continue;
        const int answer = shown.ResponseOf(keypad).Answer;
        if (answer == 0)
            ++counts.Omitted;
        else if (answer == correct)
            ++counts.Correct;
        else
            ++counts.Incorrect;
    }
    return counts;
}
