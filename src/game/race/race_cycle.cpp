// A question of the race from Get Ready to its end: showing it, its clocks, its answers and what comes after it.

#include "game/race/race_cycle.h"

#include <algorithm>
#include <utility>

#include "game/flow/lock_keeper.h"
#include "game/model/game.h"
#include "game/play/game_questions.h"
#include "game/race/race_rules.h"
#include "game/storage/question_answers.h"

RaceCycle::RaceCycle(Services services, Calls calls, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      game_(services_.Played),
      calls_(std::move(calls)),
      step_(services_.Time),
      race_(services_.Time) {
    connect(&step_, &CountdownClock::Ticked, this, &RaceCycle::StepTicked);
    connect(&race_, &CountdownClock::Ticked, this, &RaceCycle::RaceTicked);
}

RaceCycle::~RaceCycle() = default;

void RaceCycle::Log(const QString& line) const {
    if (calls_.Log)
        calls_.Log(line);
}

bool RaceCycle::Timed() const {
    return game_.Options().Timed();
}

Victory RaceCycle::EndsBy() const {
    // The race's own reading of the victory condition, which the tug of war numbers otherwise.
    const int condition = game_.Option(Opt::VictoryCondition).ToInt();
    return condition >= 0 && condition <= 2 ? static_cast<Victory>(condition) : Victory::AllQuestions;
}

RaceScoring RaceCycle::Scoring() const {
    // The race's own option, named by the race's rules.
    const int method = game_.Option(Opt::ScoringMethod).ToInt();
    return method >= 0 && method <= 2 ? static_cast<RaceScoring>(method) : RaceScoring::Speed;
}

bool RaceCycle::IsOver() const {
    return game_.State().Options.Mode() == GameMode::Recording;
}

const PlayQuestion* RaceCycle::Upcoming() const {
    const Sequence* sequence = game_.State().AsSequence();
    const int next = CurrentIndex() + 1;
    if (reviewing_ || !sequence || sequence->Versions.empty() || next < 1 || next > QuestionCount())
        return nullptr;
    return &sequence->Versions[0].Entries[static_cast<size_t>(next - 1)];
}

int RaceCycle::QuestionCount() const {
    const Sequence* sequence = game_.State().AsSequence();
    return sequence && !sequence->Versions.empty() ? static_cast<int>(sequence->Versions[0].Entries.size()) : 0;
}

int RaceCycle::CurrentIndex() const {
    const Sequence* sequence = game_.State().AsSequence();
    return sequence ? sequence->Current : 0;
}

int RaceCycle::AnswerCount() const {
    const PlayQuestion* question = game_.Current();
    return question ? services_.Questions.AnswerCount(*question, game_.Options().MaxAnswerChoices()) : 0;
}

QString RaceCycle::AnsweringNotice() const {
    // A question with none to choose from takes no key: while it is open the class is told to wait, in the words of
    // its devices, rather than asked to answer.
    const int answers = AnswerCount();
    if (answers == 0)
        return NoAnswersToChooseFrom();
    // A free-response question is shown without its one choice, which is the answer expected: the class is told the
    // key that gives it, the one key taken.
    const PlayQuestion* question = game_.Current();
    if (question && !question->NotKept && answers == 1 && services_.Questions.IsFreeResponse(*question))
        return OneKeyAnswers(game_.State().ShownAnswerLabels());
    return {};
}

void RaceCycle::SetMode(GameMode mode) {
    game_.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(mode)));
}

void RaceCycle::HandBack(GameLock& hold) {
    hold.Release();
    // A race that has closed meanwhile shows nothing more.
    if (!stopped_)
        ShowLockState();
}

void RaceCycle::ShowLockState() {
    // The class is locked while a question is read too, which needs no word; under the teacher's windows it is told.
    const bool teacherWindow = menuDepth_ > 0 || askingMoreTime_ || static_cast<bool>(AdjusterKey);
    if (calls_.ShowLock)
        calls_.ShowLock(game_.Options().RespondersLocked() && (teacherWindow || state_ >= Answering));
    // A lock stands the game still; the question stays on show beneath the teacher's windows, as students may still
    // be reading and answering it.
    if (calls_.ShowQuestionFrame && !carsDriving_)
        calls_.ShowQuestionFrame(true);
}

void RaceCycle::EndPlay() {
    SetMode(GameMode::Recording);
}

void RaceCycle::EndAnswering() {
    if (stopped_ || carsDriving_ || game_.Options().RespondersLocked())
        return;
    givenMoreTime_ = false;
    if (calls_.TellServer)
        calls_.TellServer(ServerStep::EndQuestion);
    game_.SetOption(Opt::RemoteLock, OptionValue::Boolean(true));
    step_.SetPaused(true);
    ShowLockState();
    Log(u"Race: question %1 closes as the race ends"_qs.arg(CurrentIndex()));
}

void RaceCycle::EnterPlay(bool reviewed) {
    const GameMode mode = game_.State().Options.Mode();
    if (mode == GameMode::Preparing || mode == GameMode::LateSignIn || (mode == GameMode::Recording && !reviewed))
        SetMode(GameMode::InPlay);
}

void RaceCycle::Start(bool reviewed) {
    const int teams = static_cast<int>(game_.State().Teams.size());
    speeds_.assign(teams, 0);
    positions_.assign(teams, 0);
    leader_ = last_ = 1;
    // Nothing stands over a race that starts or comes back from a late sign-in, but for the holds taken on its clocks
    // meanwhile.
    heldClocks_.Release();
    game_.SetOption(Opt::RemoteLock, OptionValue::Boolean(false));
    game_.SetOption(Opt::GameLock, OptionValue::Boolean(false));
    if (holds_.Any())
        heldClocks_ = services_.Locks.Lock(game_, LockKeeper::Hold::ClocksOnly);
    ShowLockState();
    if (EndsBy() == Victory::TimeLimit) {
        if (game_.Options().SecondsLeft() == 0)
            game_.SetOption(Opt::SecondsLeft, OptionValue::Integer(game_.Options().VictoryValue() * 60));
        race_.Init(&game_, game_.Options().SecondsLeft(), CountdownClock::Direction::Down,
                   CountdownClock::TickUnit::Seconds);
        if (calls_.ShowRaceTime)
            calls_.ShowRaceTime(u"Race Time Remaining:"_qs);
    }
    int index = CurrentIndex();
    cameBackTo_ = reviewed ? 0 : index;
    const bool comesBack = cameBackTo_ != 0;
    reviewedSession_ = reviewed;
    if (index == 0 || reviewed) {
        // A race from its first question has asked nothing yet, nor has a hazard hit anyone.
        if (const auto* play = std::get_if<RacePlay>(&game_.State().Play);
            play && (play->Asked != 0 || !play->Spared.empty())) {
            RacePlay& edited = std::get<RacePlay>(game_.Edit(GamePart::Play)->Play);
            edited.Asked = 0;
            edited.Spared.clear();
        }
        index = 1;
    } else if (Scored(index))
        // A race left between the scoring of its question and the next one (while the cars raced) goes on to the next
        // question: the one it was on is not asked or scored again.
        ++index;
    // A race that comes back, resumed or from a late sign-in, has its cars where its last run left them, from where
    // the next run drives them on.
    if (!reviewed && Scored(index - 1))
        for (int t = 1; t <= teams; ++t)
            positions_[t - 1] = TeamTrackPosition(t, index - 1);
    const PlayQuestion* left = index == CurrentIndex() && !reviewed ? game_.Current() : nullptr;
    const bool answerShown = left && left->Status == PanelStatus::CorrectMarked() && !left->NotKept;
    // Read once: a later start, after a kill, finds the game as its file keeps it.
    RacePlay::LeftAnswering signIn;
    if (const auto* play = std::get_if<RacePlay>(&game_.State().Play);
        play && play->LeftForSignIn != RacePlay::LeftAnswering()) {
        signIn = play->LeftForSignIn;
        std::get<RacePlay>(game_.Edit(GamePart::Play)->Play).LeftForSignIn = {};
    }
    const bool answering = left && !answerShown && !reviewed && signIn.Place == index;
    ShowRaceQuestion(index);
    // A race left once its correct answer was shown had closed the question's answering for good: it comes back
    // showing that answer and waits for the teacher to run the cars, not asking a class that has seen it again.
    if (answerShown && state_ == GetReady)
        ComeBackWithTheAnswerShown();
    // One left for a late sign-in while the class answered comes back answering, as the sign-in left it.
    else if (answering && state_ == GetReady)
        ComeBackAnswering(signIn.Clock);
    if (comesBack)
        WaitForTeacher();
}

void RaceCycle::WaitForTeacher() {
    // Resumed, or back from a late sign-in, the race stands where it came back until the teacher has the class's
    // attention again: neither the step's countdown nor the race's own time runs on meanwhile.
    if (stopped_ || IsOver())
        return;
    const bool stepRuns = !step_.Paused();
    const bool raceRuns = EndsBy() == Victory::TimeLimit && !race_.Paused();
    if (!stepRuns && !raceRuns)
        return;
    if (stepRuns)
        step_.SetPaused(true);
    if (raceRuns)
        race_.SetPaused(true);
    waitingForTeacher_ = {.Step = stepRuns, .Race = raceRuns};
    Log(u"Race: it came back at question %1, its clocks standing until the teacher goes on"_qs.arg(CurrentIndex()));
}

void RaceCycle::TeacherGoesOn() {
    const Waiting waited = std::exchange(waitingForTeacher_, {});
    if (waited.Step)
        step_.SetPaused(false);
    if (waited.Race)
        race_.SetPaused(false);
}

void RaceCycle::KeepAnsweringForSignIn() {
    RacePlay::LeftAnswering left;
    if ((state_ == Answering || givenMoreTime_) && CurrentAsked())
        left = {.Place = CurrentIndex(), .Clock = step_.Value()};
    if (const auto* play = std::get_if<RacePlay>(&game_.State().Play); play && play->LeftForSignIn != left)
        std::get<RacePlay>(game_.Edit(GamePart::Play)->Play).LeftForSignIn = left;
}

void RaceCycle::ComeBackAnswering(int clock) {
    // The sign-in stood over the race as the teacher's other windows do: the class goes on answering the question it
    // had been answering, rather than having it read again with the whole time to answer.
    if (PlayQuestion* question = game_.Edit(GamePart::Content)->Current())
        question->AnswersShown = AnswerCount();
    SetRaceState(Answering);
    // A countdown with nothing left runs its whole time, as one brought to 0 would run on below it.
    if (clock > 0 || !Timed())
        step_.CountFrom(clock);
    Log(u"Race: back from the late sign-in, question %1 is open again"_qs.arg(CurrentIndex()));
}

void RaceCycle::ComeBackWithTheAnswerShown() {
    state_ = AnswerShown;
    answerStarted_ = true;
    step_.SetPaused(true);
    if (calls_.TellServer)
        calls_.TellServer(ServerStep::EndQuestion);
    // The cells light again with the answers given, as they stood when the question closed.
    if (calls_.ResetBottom)
        calls_.ResetBottom(true);
    ShowQuestion(PanelStatus::AllAnswers());
    ShowCorrectAnswer();
    game_.SetOption(Opt::RemoteLock, OptionValue::Boolean(true));
    ShowLockState();
    if (calls_.ShowStep)
        calls_.ShowStep({}, false);
}

bool RaceCycle::Scored(int index) const {
    const auto* play = std::get_if<RacePlay>(&game_.State().Play);
    return play && !play->Ranks.empty() && index >= 1 && index <= static_cast<int>(play->Ranks[0].size()) &&
           play->Ranks[0][index - 1] > 0;
}

void RaceCycle::Stop() {
    stopped_ = true;
    step_.SetPaused(true);
    StopRaceClock();
    autoplay_.Stop();
    unload_.Stop();
    runGoesOn_.Stop();
    afterHeldRun_ = nullptr;
    adjusterLock_.Release();
    heldClocks_.Release();
}

void RaceCycle::HoldClocks(ClockHold why, bool held) {
    const bool changed = holds_.Set(why, held);
    if (stopped_)
        return;
    if (changed) {
        // The game lock stands both clocks where they are and lets no step move on; the class's answers are untouched.
        if (holds_.Any())
            heldClocks_ = services_.Locks.Lock(game_, LockKeeper::Hold::ClocksOnly);
        else
            heldClocks_.Release();
        Log(holds_.Any() ? u"Race: the clocks stand"_qs : u"Race: the clocks run on"_qs);
    }
    if (!holds_.Has(ClockHold::TeacherWindow) && afterHeldRun_)
        runGoesOn_ = services_.Time.After(0, [this] {
            if (holds_.Has(ClockHold::TeacherWindow) || stopped_)
                return;
            if (const std::function<void()> after = std::exchange(afterHeldRun_, nullptr))
                after();
        });
}

void RaceCycle::ShowRaceQuestion(int index) {
    if (stopped_)
        return;
    carsDriving_ = false;
    // A race that is over stays at the place it ended at: the next one was never shown.
    if (IsOver() && !reviewing_) {
        if (calls_.ShowQuestionFrame)
            calls_.ShowQuestionFrame(false);
        EndRace();
        return;
    }
    {
        GameEdit edit = game_.Edit(GamePart::Content);
        if (Sequence* sequence = edit->AsSequence())
            sequence->Current = std::clamp(index, 0, static_cast<int>(sequence->Versions[0].Entries.size()));
    }
    answerShown_ = false;
    answerStarted_ = false;
    givenMoreTime_ = false;
    // A place moved on to has not been asked in this race: answers it came with from an earlier lesson are nobody's
    // now, and would count it as asked in a session kept before its answering opens, or mix with the class's own.
    (void)ForgetTheUnaskedQuestion();
    if (calls_.ResetBottom)
        calls_.ResetBottom(true);
    if (PlayQuestion* question = game_.Edit(GamePart::Content)->Current())
        question->AnswersShown = 0;
    ShowQuestion(PanelStatus::QuestionAlone());
    ShowCount(CountOf(CurrentIndex()));
    if (calls_.ShowQuestionFrame)
        calls_.ShowQuestionFrame(true);
    if (reviewing_) {
        ShowQuestion(PanelStatus::CorrectMarked());
        return;
    }
    if (const PlayQuestion* question = game_.Current(); question && question->NotKept) {
        PassUnkeptQuestion();
        return;
    }
    SetRaceState(GetReady);
}

void RaceCycle::PassUnkeptQuestion() {
    // Its problem is gone, so nothing is read, answered or scored here: the teacher's next key, or in a timed race the
    // step clock, goes on to the next question without a run of the race.
    state_ = AnswerShown;
    answerShown_ = true;
    correct_ = 10;
    advance_ = 0;
    if (calls_.ShowSpeed)
        calls_.ShowSpeed(0);
    // The devices hear that the place is over as it shows, where they stood at the question before's end.
    CloseAnswering();
}

void RaceCycle::CloseAnswering() {
    game_.SetOption(Opt::RemoteLock, OptionValue::Boolean(true));
    ShowLockState();
    if (calls_.TellServer)
        calls_.TellServer(ServerStep::EndQuestion);
    if (calls_.ShowStep)
        calls_.ShowStep({}, false);
    if (Timed())
        step_.Init(&game_, TimedStepSeconds(times_.Question) * 10, CountdownClock::Direction::Down,
                   CountdownClock::TickUnit::Tenths);
    else
        step_.SetPaused(true);
}

void RaceCycle::SetRaceState(Step state) {
    if (IsOver() || stopped_)
        return;
    Log(u"Racing State = %1"_qs.arg(static_cast<int>(state)));
    state_ = state;
    // More time is given afresh at each answer step.
    givenMoreTime_ = false;
    emit StepChanged(state);
    const PlayQuestion* question = game_.Current();
    if (calls_.ShowNotice)
        calls_.ShowNotice(state == Answering ? AnsweringNotice() : QString());
    switch (state) {
        case GetReady: {
            if (calls_.ShowSpeed)
                calls_.ShowSpeed(0);
            if (calls_.TellServer)
                calls_.TellServer(ServerStep::NewQuestion);
            if (calls_.ResetBottom)
                calls_.ResetBottom(false);
            answerStarted_ = false;
            // Reading times are those of a timed game, whether or not this one is.
            GameOptions timed = game_.State().Options;
            timed.Set(Opt::TimedMode, OptionValue::Boolean(true));
            if (question) {
                const ReadingTimes read = services_.Questions.TimesOf(*question, timed);
                times_ = {std::max(read.Question, 0), std::max(read.Answers, 0), std::max(read.Answer, 0)};
                correct_ = services_.Questions.CorrectAnswer(*question);
            }
            advance_ = 0;
            if (calls_.ShowStep)
                calls_.ShowStep(u"Get Ready . . ."_qs, false);
            if (Timed())
                step_.Init(&game_, TimedStepSeconds(times_.Question) * 10, CountdownClock::Direction::Down,
                           CountdownClock::TickUnit::Tenths);
            else
                step_.SetPaused(true);
            // Responders stay locked while the question is read; the step's name shows, not the lock.
            game_.SetOption(Opt::RemoteLock, OptionValue::Boolean(true));
            ShowLockState();
            break;
        }
        case GetSet:
            if (Timed())
                step_.Init(&game_, TimedStepSeconds(times_.Answers) * 10, CountdownClock::Direction::Down,
                           CountdownClock::TickUnit::Tenths);
            else
                step_.SetPaused(true);
            if (calls_.ShowStep)
                calls_.ShowStep(u"Get Set . . ."_qs, false);
            break;
        case Answering:
            if (calls_.TellServer)
                calls_.TellServer(ServerStep::BeginQuestion);
            game_.SetOption(Opt::RemoteLock, OptionValue::Boolean(false));
            // A hold that stands, as while the receiver is lost, keeps the answer clock standing from its start.
            if (services_.Locks.Holds() == 0)
                game_.SetOption(Opt::GameLock, OptionValue::Boolean(false));
            ShowLockState();
            if (calls_.ResetBottom)
                calls_.ResetBottom(true);
            ShowQuestion(PanelStatus::AllAnswers());
            if (answerStarted_) {
                step_.SetPaused(false);
            } else {
                // Timed, the answer time runs down and the race moves on, also where the teacher set no limit.
                if (Timed())
                    step_.Init(&game_, TimedAnswerSeconds(times_.Answer) * 10, CountdownClock::Direction::Down,
                               CountdownClock::TickUnit::Tenths);
                else
                    step_.Init(&game_, 0, CountdownClock::Direction::Up, CountdownClock::TickUnit::Tenths);
                answerStarted_ = true;
                NoteAsked();
            }
            if (calls_.ShowStep) {
                const bool nothingToChoose = AnswerCount() == 0;
                calls_.ShowStep(nothingToChoose ? u"Please wait"_qs : u"Answer now!"_qs, !nothingToChoose);
            }
            break;
        case Closed:
            // The devices stop asking for answers as soon as the race stops taking them.
            if (calls_.TellServer)
                calls_.TellServer(ServerStep::EndQuestion);
            game_.SetOption(Opt::RemoteLock, OptionValue::Boolean(true));
            ShowLockState();
            step_.SetPaused(true);
            break;
        case AnswerShown:
            // Where the question has nothing to choose from nobody could have answered, and more time would not
            // change that.
            if (!Timed() && AnswerCount() > 0 && !MostHaveAnswered()) {
                // The race stands while the teacher is asked, the class's answers locked as under the teacher
                // menu; the question stays on show behind the box, and given more time it is open again and the
                // devices go on asking for its answers: they hear that the question has ended only once it has.
                const bool closed = game_.Options().RespondersLocked();
                bool more = false;
                {
                    GameLock asking = services_.Locks.Lock(game_);
                    askingMoreTime_ = true;
                    ShowLockState();
                    more = calls_.GiveMoreTime && calls_.GiveMoreTime();
                    askingMoreTime_ = false;
                    HandBack(asking);
                }
                if (stopped_)
                    return;
                if (more) {
                    // More time is time to answer: a question that the teacher had closed, to show how the class
                    // answered, opens again, as his Up would open it.
                    if (closed)
                        SetRaceState(Answering);
                    else
                        givenMoreTime_ = true;
                    return;
                }
            }
            CloseWithTheAnswer();
            break;
        default: break;
    }
}

void RaceCycle::CloseWithTheAnswer() {
    // Once the class has seen the right answer nobody may give it: the question closes as its answer shows, and the
    // devices hear that it has ended.
    givenMoreTime_ = false;
    ShowCorrectAnswer();
    CloseAnswering();
    if (calls_.ScrollQuestion)
        calls_.ScrollQuestion(2);
}

bool RaceCycle::TakesAnswers() const {
    return !stopped_ && !carsDriving_ && !game_.Options().RespondersLocked();
}

bool RaceCycle::MostHaveAnswered() const {
    const PlayQuestion* question = game_.Current();
    int students = 0;
    int answered = 0;
    for (const Team& team : game_.State().Teams) {
        for (int keypad : team.Keypads) {
            ++students;
            if (question && question->ResponseOf(keypad).Answer > 0)
                ++answered;
        }
    }
    return students == 0 || answered >= 0.75 * students;
}

void RaceCycle::ShowNextAnswer() {
    PlayQuestion* question = game_.Edit(GamePart::Content)->Current();
    if (!question)
        return;
    const AnswerReveal reveal = ::ShowNextAnswer(*question, AnswerCount(), game_.State().Options);
    if (reveal == AnswerReveal::AllShownAlready) {
        SetRaceState(Answering);
        return;
    }
    SetRaceState(GetSet);
    // Answers revealed one by one show only those revealed so far, until the last one shows them all.
    ShowQuestion(reveal == AnswerReveal::MoreToCome ? PanelStatus::FirstAnswers(game_.Current()->AnswersShown)
                                                    : PanelStatus::AllAnswers());
    // One by one, the next expiry or key shows the next answer; all at once, answering opens now.
    if (!game_.Options().AnswersOneByOne())
        SetRaceState(Answering);
}

void RaceCycle::ShowQuestion(PanelStatus status) {
    const PlayQuestion* question = game_.Current();
    if (calls_.ShowQuestion)
        calls_.ShowQuestion(question ? StatusShownToClass(services_.Questions, *question, status) : status);
}

void RaceCycle::ShowCorrectAnswer() {
    // Of a problem that was not kept not even the right answer is known.
    if (const PlayQuestion* question = game_.Current(); question && question->NotKept)
        return;
    answerShown_ = true;
    NoteAsked();
    if (calls_.ShowSpeed)
        calls_.ShowSpeed(0);
    // A free-response question was shown without its answer, so there is none to mark: it comes with the answer.
    const PlayQuestion* question = game_.Current();
    if (question && services_.Questions.IsFreeResponse(*question))
        ShowQuestion(PanelStatus::CorrectMarked());
    else if (calls_.MarkCorrectAnswer)
        calls_.MarkCorrectAnswer(correct_);
    if (PlayQuestion* question = game_.Edit(GamePart::Content)->Current())
        question->Status = PanelStatus::CorrectMarked();
}

int RaceCycle::MarkedAnswer() const {
    // A stopped race reads nothing of its game, which may be gone once the race was left.
    if (!answerShown_ || carsDriving_ || reviewing_ || stopped_)
        return 0;
    const PlayQuestion* question = game_.Current();
    if (!question || question->NotKept || services_.Questions.IsFreeResponse(*question))
        return 0;
    return correct_ >= 1 && correct_ <= 5 ? correct_ : 0;
}

void RaceCycle::ShowQuestionSpeed(int speed) {
    if (!calls_.ShowSpeed)
        return;
    if (game_.Options().RespondersLocked() || Scoring() != RaceScoring::Speed || AnswerCount() == 0) {
        calls_.ShowSpeed(0);
        return;
    }
    shownSpeed_ = speed + 50;
    calls_.ShowSpeed(shownSpeed_);
}

void RaceCycle::StepTicked() {
    if (stopped_ || carsDriving_)
        return;
    const bool wholeSecond = step_.Value() % 10 == 0;
    if (step_.Value() != 0) {
        if (state_ == Answering && wholeSecond)
            ShowQuestionSpeed(SpeedForAnswerTime(step_.ElapsedTime(), times_.Answer));
        return;
    }
    if (advance_ > 0 && --advance_ == 0) {
        FinishQuestion();
        return;
    }
    if (!Timed() || game_.Options().GameLocked())
        return;
    switch (state_) {
        case Answering:
            if (calls_.ShowStep)
                calls_.ShowStep(u"Time's up!"_qs, false);
            SetRaceState(AnswerShown);
            break;
        case AnswerShown: FinishQuestion(); break;
        case GetReady:
        case GetSet: ShowNextAnswer(); break;
        default: break;
    }
}

void RaceCycle::RaceTicked() {
    if (stopped_)
        return;
    game_.SetOption(Opt::SecondsLeft, OptionValue::Integer(race_.Value()));
    if (race_.Value() != 0 || !race_.Paused())
        return;
    if (calls_.ShowRaceTime)
        calls_.ShowRaceTime(u"Time's up!"_qs);
    if (IsOver())
        return;
    // During a run the race ends once that run is over, without scoring the question again.
    if (carsDriving_) {
        timeUpInRace_ = true;
        return;
    }
    if (!CurrentAsked()) {
        EndBeforeTheQuestion();
        return;
    }
    FinishQuestion();
}

bool RaceCycle::CurrentAsked() const {
    const PlayQuestion* question = game_.Current();
    if (!question || question->NotKept)
        return false;
    if (answerStarted_ || answerShown_)
        return true;
    if (const auto* play = std::get_if<RacePlay>(&game_.State().Play); play && play->Asked == CurrentIndex())
        return true;
    // Answers, or an answer marked shown, tell of a question asked only where the race came back to play: a place
    // that it has moved on to since takes none before its answering opens, so those it holds came with the race and
    // were never asked.
    return CurrentIndex() == cameBackTo_ &&
           (question->Status == PanelStatus::CorrectMarked() ||
            std::ranges::any_of(question->Responses, [](const Response& response) { return response.Answer != 0; }));
}

void RaceCycle::NoteAsked() {
    const int current = CurrentIndex();
    const auto* play = std::get_if<RacePlay>(&game_.State().Play);
    if (reviewing_ || !play || play->Asked == current)
        return;
    std::get<RacePlay>(game_.Edit(GamePart::Play)->Play).Asked = current;
}

bool RaceCycle::ForgetTheUnaskedQuestion() {
    const int current = CurrentIndex();
    const PlayQuestion* question = game_.Current();
    if (reviewing_ || current < 1 || current > QuestionCount() || !question || CurrentAsked())
        return false;
    if (question->WasAnswered() || question->Status == PanelStatus::CorrectMarked())
        game_.Edit(GamePart::Content)->AsSequence()->ForgetAnswersAt(current);
    return true;
}

void RaceCycle::EndAtLastAsked() {
    // The question looked back on is not where the race stands: the session is kept from the place it ended at.
    if (reviewing_)
        EndReview();
    if (ForgetTheUnaskedQuestion())
        ShowCount(CountOf(CurrentIndex() - 1));
}

void RaceCycle::ShowCountForClosing(bool asking) {
    // A question looked back on keeps its own header, and the race's end gives it back; a race that has closed shows
    // nothing more.
    const int current = CurrentIndex();
    if (reviewing_ || stopped_ || current < 1)
        return;
    const int last = asking && !CurrentAsked() ? current - 1 : current;
    ShowCount(CountOf(last));
}

void RaceCycle::EndBeforeTheQuestion() {
    // Nobody was asked the question on show, so it is neither run nor scored, and the header goes back to the last
    // question the class was asked.
    SetMode(GameMode::Recording);
    StopRaceClock();
    step_.PauseWithMessage({});
    Log(u"Race: time ran out before question %1 was asked"_qs.arg(CurrentIndex()));
    EndAtLastAsked();
    if (calls_.ShowStep)
        calls_.ShowStep({}, false);
    if (calls_.SaveSession)
        calls_.SaveSession();
    if (calls_.ShowQuestionFrame)
        calls_.ShowQuestionFrame(false);
    EndRace();
}

bool RaceCycle::CheckRaceOver() {
    bool over = CurrentIndex() >= QuestionCount();
    const Victory victory = EndsBy();
    if (victory == Victory::Distance) {
        for (const Team& team : game_.State().Teams)
            over = over || team.Score >= game_.Options().VictoryValue();
    } else if (victory == Victory::TimeLimit) {
        over = over || game_.Options().SecondsLeft() <= 0;
    }
    if (over)
        SetMode(GameMode::Recording);
    return over;
}

void RaceCycle::StopRaceClock() {
    // Stopped for good where it stands, not "Paused": a race that is over does not go on.
    race_.PauseWithMessage({});
}

void RaceCycle::FinishQuestion() {
    if (stopped_ || carsDriving_ || IsOver())
        return;
    // A question given more time still takes answers as the teacher goes on: it closes now, and its devices hear that
    // it has ended, as they would have when its answer showed.
    if (std::exchange(givenMoreTime_, false)) {
        if (calls_.TellServer)
            calls_.TellServer(ServerStep::EndQuestion);
        game_.SetOption(Opt::RemoteLock, OptionValue::Boolean(true));
        ShowLockState();
    }
    const bool over = CheckRaceOver();
    if (over)
        StopRaceClock();
    if (calls_.SaveSession)
        calls_.SaveSession();
    if (const PlayQuestion* question = game_.Current(); question && question->NotKept) {
        // Nobody scores on a place whose problem is gone, so the cars stay where they stood.
        if (over)
            EndRace();
        else
            ShowRaceQuestion(CurrentIndex() + 1);
        return;
    }
    AnimateRace([this, over] {
        // The race is over: what the class sees after the run is its end, not the question the run came from.
        if ((over || timeUpInRace_) && calls_.ShowQuestionFrame)
            calls_.ShowQuestionFrame(false);
        if (over) {
            EndRace();
            return;
        }
        if (timeUpInRace_) {
            timeUpInRace_ = false;
            SetMode(GameMode::Recording);
            StopRaceClock();
            if (calls_.SaveSession)
                calls_.SaveSession();
            EndRace();
            return;
        }
        ShowRaceQuestion(CurrentIndex() + 1);
    });
}

void RaceCycle::EndRace() {
    if (calls_.ShowFinish)
        calls_.ShowFinish();
    const bool reviewOpened = calls_.ShowStatistics && calls_.ShowStatistics();
    if (reviewOpened || reviewing_)
        return;
    Stop();
    if (calls_.Close)
        calls_.Close();
}

QString RaceCycle::CountOf(int place) const {
    // A race that asked nothing names no question, as the tug of war's header does.
    return place >= 1 ? u"Question %1 of %2"_qs.arg(place).arg(QuestionCount()) : QString();
}

void RaceCycle::ShowCount(const QString& text) {
    countShown_ = text;
    if (calls_.ShowQuestionCount)
        calls_.ShowQuestionCount(text);
}

void RaceCycle::EndReview() {
    reviewing_ = false;
    if (calls_.ShowAnswered)
        calls_.ShowAnswered(false);
    // The race ended where it stood: the look back gives the last question asked back to the header.
    if (Sequence* sequence = game_.Edit(GamePart::Content)->AsSequence())
        sequence->Current = placeBeforeReview_;
    ShowCount(countBeforeReview_);
}

int RaceCycle::QuestionsAsked() const {
    if (reviewedSession_)
        return QuestionCount();
    if (reviewing_)
        return askedBeforeReview_;
    const int current = std::clamp(CurrentIndex(), 0, QuestionCount());
    return current >= 1 && CurrentAsked() ? current : std::max(current - 1, 0);
}

int RaceCycle::PlaceStillOpen() const {
    if (reviewing_ || reviewedSession_ || stopped_ || carsDriving_ || IsOver() || !CurrentAsked())
        return 0;
    return state_ < Closed || askingMoreTime_ || givenMoreTime_ ? CurrentIndex() : 0;
}

void RaceCycle::ShowSpecificQuestion(int index) {
    if (!reviewing_) {
        askedBeforeReview_ = QuestionsAsked();
        placeBeforeReview_ = CurrentIndex();
        countBeforeReview_ = countShown_;
    }
    reviewing_ = true;
    ShowRaceQuestion(index);
    if (calls_.ShowAnswered)
        calls_.ShowAnswered(true);
}

PressResult RaceCycle::ClickQuestion() {
    if (stopped_ || carsDriving_ || reviewing_)
        return PressResult::Refused(u"no question is being asked"_qs);
    // What the teacher does in the menu and its windows is theirs, as for the keys.
    if (menuDepth_ > 0)
        return PressResult::Refused(u"the teacher menu stands over the race"_qs);
    if (state_ != GetReady && state_ != GetSet)
        return PressResult::Refused(u"every answer shows already"_qs);
    ShowNextAnswer();
    return PressResult::Acted();
}
