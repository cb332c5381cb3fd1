#include "game/tug/tug_match.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/debug_log.h"
#include "game/model/game.h"
#include "game/play/game_questions.h"
#include "game/play/impromptu_questions.h"
#include "platform/system/random_source.h"

namespace {

const Sequence* SequenceOf(const Game& game) {
    return std::get_if<Sequence>(&game.State().Content);
}

}  // namespace

TugMatch::TugMatch(Services services, QObject* parent)
    : QObject(parent),
      game_(services.Played),
      view_(services.View),
      questions_(services.Questions),
      time_(services.Time),
      random_(services.Random),
      locks_(services.Locks),
      teacherKeypad_(std::move(services.TeacherKeypad)),
      studentName_(std::move(services.StudentName)),
      clock_(time_),
      total_(time_),
      percent_(time_),
      delay_(time_),
      ending_(time_),
      turns_([this](int keypad) {
          const PlayQuestion* question = game_.Current();
          return question && question->ResponseOf(keypad).Answer > 0;
      }) {
    connect(&clock_, &CountdownClock::RanOut, this, [this] {
        // A countdown of the answers ends them, timed or not: a class shown 00.0 has no time left to answer.
        if (step_ == TugStep::Answering)
            AnswerTimeUp();
        else if (Timed())
            Advance();
    });
    // The time left is kept with the game as it runs, so that a match taken up again after a kill or a late sign-in
    // plays on with the time it had, not the whole time again.
    connect(&total_, &CountdownClock::Ticked, this, [this] {
        if (!stopped_)
            game_.SetOption(Opt::SecondsLeft, OptionValue::Integer(total_.Value()));
    });
    connect(&total_, &CountdownClock::RanOut, this, [this] {
        timeIsUp_ = true;
        MarkOver();
        if (step_ == TugStep::Ready || step_ == TugStep::Answering) {
            FinishImpromptuCutShort();
            EndAtLastAsked();
            EnterArena();
        }
    });
    connect(&timeAdjust_, &TimeAdjuster::Okay, this, [this](int minutes, int seconds) {
        SetTimeLeft(minutes * 60 + seconds);
        CloseAdjusters();
    });
    connect(&timeAdjust_, &TimeAdjuster::Cancel, this, &TugMatch::CloseAdjusters);
    connect(&speedAdjust_, &SpeedAdjuster::Okay, this, [this](int speed) {
        // Reading times are worked out as each question starts, so the new speed holds from the next one.
        game_.SetOption(Opt::ReadingSpeed, OptionValue::Integer(speed));
        CloseAdjusters();
    });
    connect(&speedAdjust_, &SpeedAdjuster::Cancel, this, &TugMatch::CloseAdjusters);
}

TugMatch::~TugMatch() = default;

void TugMatch::HoldClocks(ClockHold why, bool held) {
    if (!holds_.Set(why, held))
        return;
    if (holds_.Any()) {
        StandWhileHeld(clock_, heldQuestionClock_);
        StandWhileHeld(total_, heldTimeLimit_);
        for (StandingCall* call : {&percent_, &delay_, &ending_})
            call->Hold();
        return;
    }
    for (StandingCall* call : {&percent_, &delay_, &ending_})
        call->Resume();
    const bool questionClock = std::exchange(heldQuestionClock_, false);
    const bool timeLimit = std::exchange(heldTimeLimit_, false);
    if (stopped_)
        return;
    if (questionClock)
        clock_.SetPaused(false);
    if (timeLimit)
        total_.SetPaused(false);
}

void TugMatch::StandWhileHeld(CountdownClock& clock, bool& standing) {
    // It stands showing its count, as it stood: it is not the question that is paused.
    if (holds_.Any() && !clock.Paused()) {
        standing = true;
        clock.PauseWithMessage(clock.Text());
    }
}

void TugMatch::StartClock(int start, CountdownClock::Direction direction, CountdownClock::TickUnit unit) {
    clock_.Init(&game_, start, direction, unit);
    // Answering that comes back goes on from the count it had; a countdown that had nothing left runs its whole time,
    // as one brought to 0 would run on below it.
    if (comingBack_ && (comingBack_->Clock > 0 || direction == CountdownClock::Direction::Up))
        clock_.CountFrom(comingBack_->Clock);
    StandWhileHeld(clock_, heldQuestionClock_);
}

void TugMatch::AnswerTimeUp() {
    // No player at the keyboard is waited for once the time is up.
    Enter(TugStep::Review);
}

void TugMatch::EnterPlay() {
    const GameMode mode = game_.State().Options.Mode();
    backFromSignIn_ = mode == GameMode::LateSignIn;
    if (mode == GameMode::Preparing || mode == GameMode::LateSignIn)
        game_.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
}

bool TugMatch::TakesUpWhereItStood() const {
    return backFromSignIn_ || game_.State().Options.Mode() == GameMode::LateSignIn || CurrentIndex() > 0;
}

void TugMatch::Start() {
    // A game taken up again stands where it came back until the teacher has the class's attention: nothing is read,
    // counted or moved on meanwhile. One back from a late sign-in goes on as the sign-in left it.
    if (std::exchange(waitingForTeacher_, false))
        HoldClocks(ClockHold::TakenUp, false);
    const bool fromSignIn =
        std::exchange(backFromSignIn_, false) || game_.State().Options.Mode() == GameMode::LateSignIn;
    const bool takenUp = CurrentIndex() > 0 && !fromSignIn;
    started_ = true;
    stopped_ = false;
    // Nothing of the teacher's stands over a game that starts or comes back. One kept from under an adjuster was stored
    // with the locks the adjuster held, which would stand its clocks and lock its class out for good.
    game_.SetOption(Opt::RemoteLock, OptionValue::Boolean(false));
    game_.SetOption(Opt::GameLock, OptionValue::Boolean(false));
    timeIsUp_ = false;
    endedByTeacher_ = false;
    keptForLater_ = false;
    gameOver_ = false;
    statisticsShown_ = false;
    // A late sign-in or a resume keeps the rope. A rope at an end, whose point is scored, stays there while the arena
    // that pulled it shows again, and returns to the middle when the next question starts.
    const bool backInArena = std::get<TugPlay>(game_.State().Play).Pulled == CurrentIndex() && CurrentIndex() > 0;
    ropeResetPending_ = std::abs(Rope()) >= 1 && backInArena;
    if (std::abs(Rope()) >= 1 && !backInArena) {
        GameEdit edit = game_.Edit(GamePart::Play);
        std::get<TugPlay>(edit->Play).RopeMiddle = 0;
    }
    lastRope_ = Rope();
    turns_.Starting = random_.Integer(1, 2);
    if (Victory() == TugVictory::TimeLimit) {
        // None left is a match that has not begun, or whose time ran out: it gets the whole time.
        const int left = game_.Options().SecondsLeft();
        total_.Init(&game_, left > 0 ? left : game_.Options().VictoryValue() * 60, CountdownClock::Direction::Down,
                    CountdownClock::TickUnit::Seconds);
        StandWhileHeld(total_, heldTimeLimit_);
    }
    if (CurrentIndex() == 0)
        SetCurrentIndex(1);
    // A question of the teacher's own that is over has joined the game, or been left out of it: the game comes back to
    // the place it took, or to where he had left the game's own questions, and goes on from there.
    if (InImpromptu() && (impromptu_->Finished() || std::get<TugPlay>(game_.State().Play).Over))
        impromptu_->LetGo();
    const PlayQuestion* question = game_.Current();
    const TugPlay tug = std::get<TugPlay>(game_.State().Play);
    // Read once: a later start, after a kill, finds the game as its file keeps it.
    if (tug.LeftForSignIn != TugPlay::LeftAnswering())
        std::get<TugPlay>(game_.Edit(GamePart::Play)->Play).LeftForSignIn = {};
    // Left in its review, the question's answering had closed for good: with its correct answer shown (a file written
    // before the review was kept tells only that), in the version on show or in another, or before.
    const Sequence* sequence = SequenceOf(game_);
    const bool answerShown = question && question->Status == PanelStatus::CorrectMarked() && !question->NotKept;
    const bool inReview = question && !question->NotKept &&
                          ((sequence && sequence->AnswerShownAt(CurrentIndex())) || tug.Closed == CurrentIndex());
    // A game left after its question pulled the rope, or in its review, had asked it; so had one whose answering
    // opened before a late sign-in opened it anew.
    if (tug.Pulled == CurrentIndex() || inReview || tug.Asked == CurrentIndex())
        MarkCurrentAsked();
    else
        currentAsked_ = false;
    cameBackTo_ = CurrentIndex();
    if (game_.State().Options.Mode() == GameMode::LateSignIn)
        game_.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    // One left for a late sign-in while its class answered comes back answering, as it was left.
    const bool backToAnswering = tug.LeftForSignIn.Place == CurrentIndex() && CurrentIndex() > 0 && question &&
                                 !question->NotKept && !question->IsBlank() && !tug.LeftForSignIn.Own;
    // A game left after its question pulled the rope comes back in the arena, under the header of that question, and
    // moves on from there. One left in its review comes back to it, its answering closed and its correct answer shown
    // where it was, and waits there for the teacher: asked again, the class would answer what it had been shown, or
    // answer again what it had answered.
    if (tug.Over) {
        // Its end was decided, and the class saw it or was on its way to it: it comes back to that end, named from
        // the questions it had asked, rather than playing on past it.
        WriteDebugLog(u"Tug of war: it came back at its end"_qs);
        endedByTeacher_ = true;
        EndAtLastAsked();
        UpdateScoreBoard();
        Enter(TugStep::Winner);
    } else if (InImpromptu()) {
        ComeBackToOwnQuestion(tug.LeftForSignIn);
    } else if (tug.Pulled == CurrentIndex()) {
        ShowCount(u"Question %1 of %2"_qs.arg(CurrentIndex()).arg(QuestionCount()));
        EnterArena();
    } else if (backToAnswering && !inReview) {
        ComeBackAnswering(tug.LeftForSignIn);
    } else if (inReview) {
        Enter(TugStep::Review);
        clock_.SetPaused(true);
        if (answerShown)
            ShowQuestion(PanelStatus::CorrectMarked());
    } else {
        Enter(TugStep::Ready);
    }
    if (takenUp && !IsOver()) {
        waitingForTeacher_ = true;
        HoldClocks(ClockHold::TakenUp, true);
        WriteDebugLog(u"Tug of war: it came back at question %1, its clocks standing until the teacher goes on"_qs.arg(
            CurrentIndex()));
    }
}

void TugMatch::TeacherGoesOn() {
    if (std::exchange(waitingForTeacher_, false))
        HoldClocks(ClockHold::TakenUp, false);
}

void TugMatch::Stop() {
    stopped_ = true;
    clock_.SetPaused(true);
    total_.SetPaused(true);
    percent_.Stop();
    delay_.Stop();
    ending_.Stop();
    autoplay_.Stop();
    // The adjusters go with the screen, and their hold on the clocks and their lock with them: one left on show would
    // stand over a game whose clocks it no longer holds.
    CloseAdjusters();
}

double TugMatch::Rope() const {
    const auto* tug = std::get_if<TugPlay>(&game_.State().Play);
    return tug ? tug->RopeMiddle : 0;
}

bool TugMatch::Timed() const {
    return game_.Options().Timed();
}

TugVictory TugMatch::Victory() const {
    // The tug of war's own reading of the victory condition, which the race numbers otherwise.
    const int condition = game_.Option(Opt::VictoryCondition).ToInt();
    return condition >= 0 && condition <= 2 ? static_cast<TugVictory>(condition) : TugVictory::Questions;
}

bool TugMatch::InImpromptu() const {
    return impromptu_ && impromptu_->InMode();
}

bool TugMatch::KeyboardMode() const {
    return game_.Options().Device() == PressSource::Keyboard;
}

int TugMatch::QuestionCount() const {
    const Sequence* sequence = SequenceOf(game_);
    return sequence && !sequence->Versions.empty() ? static_cast<int>(sequence->Versions[0].Entries.size()) : 0;
}

int TugMatch::SelectedPlace(int index) const {
    const std::vector<int>& places = std::get<TugPlay>(game_.State().Play).ImpromptuPlaces;
    return index - int(std::ranges::count_if(places, [index](int place) { return place < index; }));
}

bool TugMatch::IsImpromptuPlace(int place) const {
    return std::ranges::count(std::get<TugPlay>(game_.State().Play).ImpromptuPlaces, place) > 0;
}

void TugMatch::ImpromptuModeChanged() {
    if (takingUpOwn_)
        return;
    Enter(TugStep::Ready);
}

int TugMatch::CurrentIndex() const {
    const Sequence* sequence = SequenceOf(game_);
    return sequence ? sequence->Current : 0;
}

const PlayQuestion* TugMatch::QuestionAt(int index) const {
    const Sequence* sequence = SequenceOf(game_);
    if (!sequence || sequence->Versions.empty() || index < 1 || index > QuestionCount())
        return nullptr;
    return &sequence->Versions[0].Entries[index - 1];
}

const PlayQuestion* TugMatch::Upcoming() const {
    if (IsGameOver() || InImpromptu() || reviewing_)
        return nullptr;
    return QuestionAt(CurrentIndex() + 1);
}

void TugMatch::SetCurrentIndex(int index) {
    if (index != CurrentIndex())
        currentAsked_ = false;
    GameEdit edit = game_.Edit(GamePart::Content);
    std::get<Sequence>(edit->Content).Current = index;
}

void TugMatch::EditCurrent(const std::function<void(PlayQuestion&)>& change) {
    if (InImpromptu()) {
        if (PlayQuestion* question = impromptu_->Question())
            change(*question);
        return;
    }
    const int index = CurrentIndex();
    if (index < 1 || index > QuestionCount())
        return;
    GameEdit edit = game_.Edit(GamePart::Content);
    change(std::get<Sequence>(edit->Content).Versions[0].Entries[index - 1]);
}

int TugMatch::AnswerCount() const {
    const PlayQuestion* question = game_.Current();
    return question ? questions_.AnswerCount(*question, game_.Options().MaxAnswerChoices()) : 0;
}

void TugMatch::LeaveForLateSignIn() {
    // The sign-in stands over the game as the teacher's other windows do: an open question waits for it, answers kept
    // and clock standing, rather than being read to the class again. A question of the teacher's own is the game's
    // too, kept with it until it is over.
    TugPlay::LeftAnswering left;
    const bool own = InImpromptu();
    if ((step_ == TugStep::Answering || step_ == TugStep::Paused) &&
        (!own || (impromptu_->Readied() && !impromptu_->Finished())))
        left = {.Place = CurrentIndex(), .Clock = clock_.Value(), .Paused = step_ == TugStep::Paused, .Own = own};
    if (std::get<TugPlay>(game_.State().Play).LeftForSignIn != left)
        std::get<TugPlay>(game_.Edit(GamePart::Play)->Play).LeftForSignIn = left;
    game_.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::LateSignIn)));
}
