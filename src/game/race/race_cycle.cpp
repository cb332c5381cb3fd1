#include "game/race/race_cycle.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>

#include "game/board/board_questions.h"
#include "game/flow/key_codes.h"
#include "game/flow/lock_keeper.h"
#include "game/model/game.h"
#include "game/race/race_rules.h"
#include "game/storage/question_answers.h"
#include "platform/system/numbers.h"
#include "platform/system/random_source.h"
#include "responders/key_codes.h"

namespace {

constexpr int kTimed = 2;
constexpr int kScoring = 12;
constexpr int kVictory = 13;
constexpr int kVictoryValue = 14;
constexpr int kHazardChance = 15;
constexpr int kMode = 17;
constexpr int kMaxChoices = 24;
constexpr int kReadingSpeed = 26;
constexpr int kAnswerSpeed = 27;
constexpr int kResponderLock = 28;
constexpr int kGameLock = 29;
constexpr int kSecondsLeft = 34;

constexpr int kShiftCtrlAlt = 7;
constexpr int kKeyA = 65;
constexpr int kKeyW = 87;

int Code(ResponderKey key) {
    return static_cast<int>(key);
}

enum MenuAction {
    kAdjustTime = 1,
    kAdjustSpeed = 2,
    kStayLit = 5,
    kCloseMenu = 6,
    kLateSignIn = 7,
    kVolume = 8,
    kEndRace = 9,
    kStatistics = 10,
    kGuide = 11
};

}  // namespace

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
    return game_.Option(kTimed).IsSet();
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
    return question ? services_.Questions.AnswerCount(*question, game_.Option(kMaxChoices).ToInt()) : 0;
}

void RaceCycle::SetMode(int mode) {
    game_.SetOption(kMode, OptionValue::Integer(mode));
}

void RaceCycle::HandBack(GameLock& hold) {
    hold.Release();
    // A race that has closed meanwhile shows nothing more.
    if (!stopped_)
        ShowLockState();
}

void RaceCycle::ShowLockState() {
    if (calls_.ShowLock)
        calls_.ShowLock(game_.Option(kResponderLock).IsSet());
    if (calls_.ShowQuestionFrame && phase_ == 1)
        calls_.ShowQuestionFrame(!game_.Option(kGameLock).IsSet());
}

void RaceCycle::Start(bool reviewed) {
    const int teams = static_cast<int>(game_.State().Teams.size());
    coolDowns_.assign(teams, 0);
    speeds_.assign(teams, 0);
    positions_.assign(teams, 0);
    leader_ = last_ = 1;
    // Nothing stands over a race that starts or comes back from a late sign-in.
    game_.SetOption(kResponderLock, OptionValue::Boolean(false));
    game_.SetOption(kGameLock, OptionValue::Boolean(false));
    ShowLockState();
    if (game_.Option(kVictory).ToInt() == int(Victory::TimeLimit)) {
        if (game_.Option(kSecondsLeft).ToInt() == 0)
            game_.SetOption(kSecondsLeft, OptionValue::Integer(game_.Option(kVictoryValue).ToInt() * 60));
        race_.Init(&game_, game_.Option(kSecondsLeft).ToInt(), CountdownClock::Direction::Down,
                   CountdownClock::TickUnit::Seconds);
        if (calls_.ShowRaceTime)
            calls_.ShowRaceTime(u"Race Time Remaining:"_qs);
    }
    int index = CurrentIndex();
    if (index == 0 || reviewed)
        index = 1;
    else if (Scored(index))
        // A race left between the scoring of its question and the next one (while the cars raced) goes on to the next
        // question: the one it was on is not asked or scored again.
        ++index;
    ShowRaceQuestion(index);
}

bool RaceCycle::Scored(int index) const {
    const auto* play = std::get_if<RacePlay>(&game_.State().Play);
    return play && !play->Ranks.empty() && index >= 1 && index <= static_cast<int>(play->Ranks[0].size()) &&
           play->Ranks[0][index - 1] > 0;
}

void RaceCycle::Stop() {
    stopped_ = true;
    step_.SetPaused(true);
    race_.SetPaused(true);
    autoplay_.Stop();
    unload_.Stop();
    adjusterLock_.Release();
}

void RaceCycle::ShowRaceQuestion(int index) {
    if (stopped_)
        return;
    {
        GameEdit edit = game_.Edit(GamePart::Content);
        if (Sequence* sequence = edit->AsSequence())
            sequence->Current = std::clamp(index, 0, static_cast<int>(sequence->Versions[0].Entries.size()));
    }
    phase_ = 1;
    if (IsOver() && !reviewing_) {
        if (calls_.ShowQuestionFrame)
            calls_.ShowQuestionFrame(false);
        EndRace();
        return;
    }
    answerShown_ = false;
    if (calls_.ResetBottom)
        calls_.ResetBottom(true);
    if (PlayQuestion* question = game_.Edit(GamePart::Content)->Current())
        question->AnswersShown = 0;
    ShowQuestion(0);
    if (calls_.ShowQuestionCount)
        calls_.ShowQuestionCount(u"Question %1 of %2"_qs.arg(CurrentIndex()).arg(QuestionCount()));
    if (calls_.ShowQuestionFrame)
        calls_.ShowQuestionFrame(true);
    if (reviewing_) {
        ShowQuestion(2);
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
    game_.SetOption(kResponderLock, OptionValue::Boolean(true));
    ShowLockState();
    if (calls_.ShowStep)
        calls_.ShowStep({}, false);
    if (Timed())
        step_.Init(&game_, TimedStepSeconds(times_.Question) * 10, CountdownClock::Direction::Down,
                   CountdownClock::TickUnit::Tenths);
    else
        step_.SetPaused(true);
}

void RaceCycle::SetRaceState(int state) {
    if (IsOver() || stopped_)
        return;
    Log(u"Racing State = %1"_qs.arg(state));
    state_ = state;
    const PlayQuestion* question = game_.Current();
    switch (state) {
        case GetReady: {
            if (calls_.ShowSpeed)
                calls_.ShowSpeed(0);
            if (calls_.ServerStep)
                calls_.ServerStep(1);
            if (calls_.ResetBottom)
                calls_.ResetBottom(false);
            answerStarted_ = false;
            // Reading times are those of a timed game, whether or not this one is.
            GameOptions timed = game_.State().Options;
            timed.Set(kTimed, OptionValue::Boolean(true));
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
            game_.SetOption(kResponderLock, OptionValue::Boolean(true));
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
            if (calls_.ServerStep)
                calls_.ServerStep(2);
            game_.SetOption(kResponderLock, OptionValue::Boolean(false));
            game_.SetOption(kGameLock, OptionValue::Boolean(false));
            ShowLockState();
            if (calls_.ResetBottom)
                calls_.ResetBottom(true);
            ShowQuestion(1);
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
            }
            if (calls_.ShowStep)
                calls_.ShowStep(u"Answer now!"_qs, true);
            break;
        case Closed:
            game_.SetOption(kResponderLock, OptionValue::Boolean(true));
            ShowLockState();
            step_.SetPaused(true);
            break;
        case AnswerShown:
            if (calls_.ServerStep)
                calls_.ServerStep(3);
            if (!Timed() && !MostHaveAnswered()) {
                // The clocks stand still while the teacher is asked; the question stays open and on show behind the
                // box, so the answers the class gives meanwhile count.
                bool more = false;
                {
                    const GameLock asking = services_.Locks.Lock(game_, LockKeeper::Hold::ClocksOnly);
                    more = calls_.GiveMoreTime && calls_.GiveMoreTime();
                }
                if (stopped_ || more)
                    return;
            }
            ShowCorrectAnswer();
            game_.SetOption(kResponderLock, OptionValue::Boolean(true));
            ShowLockState();
            if (calls_.ShowStep)
                calls_.ShowStep({}, false);
            if (Timed())
                step_.Init(&game_, TimedStepSeconds(times_.Question) * 10, CountdownClock::Direction::Down,
                           CountdownClock::TickUnit::Tenths);
            else
                step_.SetPaused(true);
            if (calls_.ScrollQuestion)
                calls_.ScrollQuestion(2);
            break;
        default: break;
    }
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
    ShowQuestion(100 + game_.Current()->AnswersShown);
    // One by one, the next expiry or key shows the next answer; all at once, answering opens now.
    if (!game_.Option(23).IsSet())
        SetRaceState(Answering);
}

void RaceCycle::ShowQuestion(int display) {
    const PlayQuestion* question = game_.Current();
    if (calls_.ShowQuestion)
        calls_.ShowQuestion(question ? StatusShownToClass(services_.Questions, *question, display) : display);
}

void RaceCycle::ShowCorrectAnswer() {
    // Of a problem that was not kept not even the right answer is known.
    if (const PlayQuestion* question = game_.Current(); question && question->NotKept)
        return;
    answerShown_ = true;
    if (calls_.ShowSpeed)
        calls_.ShowSpeed(0);
    // A free-response question was shown without its answer, so there is none to mark: it comes with the answer.
    const PlayQuestion* question = game_.Current();
    if (question && services_.Questions.IsFreeResponse(*question))
        ShowQuestion(2);
    else if (calls_.MarkCorrectAnswer)
        calls_.MarkCorrectAnswer(correct_);
    if (PlayQuestion* question = game_.Edit(GamePart::Content)->Current())
        question->Status = 2;
}

void RaceCycle::ShowQuestionSpeed(int speed) {
    if (!calls_.ShowSpeed)
        return;
    if (game_.Option(kResponderLock).IsSet() || game_.Option(kScoring).ToInt() != 0) {
        calls_.ShowSpeed(0);
        return;
    }
    shownSpeed_ = speed + 50;
    calls_.ShowSpeed(shownSpeed_);
}

void RaceCycle::StepTicked() {
    if (stopped_ || phase_ != 1)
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
    if (!Timed() || game_.Option(kGameLock).IsSet())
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
    game_.SetOption(kSecondsLeft, OptionValue::Integer(race_.Value()));
    if (race_.Value() != 0 || !race_.Paused())
        return;
    if (calls_.ShowRaceTime)
        calls_.ShowRaceTime(u"Time's up!"_qs);
    if (IsOver())
        return;
    // During a run the race ends once that run is over, without scoring the question again.
    if (phase_ == 2) {
        timeUpInRace_ = true;
        return;
    }
    FinishQuestion();
}

bool RaceCycle::CheckRaceOver() {
    bool over = CurrentIndex() >= QuestionCount();
    const int victory = game_.Option(kVictory).ToInt();
    if (victory == int(Victory::Distance)) {
        for (const Team& team : game_.State().Teams)
            over = over || team.Score >= game_.Option(kVictoryValue).ToInt();
    } else if (victory == int(Victory::TimeLimit)) {
        over = over || game_.Option(kSecondsLeft).ToInt() <= 0;
    }
    if (over)
        SetMode(int(GameMode::Recording));
    return over;
}

void RaceCycle::FinishQuestion() {
    if (stopped_ || phase_ == 2 || IsOver())
        return;
    const bool over = CheckRaceOver();
    if (over)
        race_.SetPaused(true);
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
        if (over) {
            EndRace();
            return;
        }
        if (timeUpInRace_) {
            timeUpInRace_ = false;
            SetMode(int(GameMode::Recording));
            race_.SetPaused(true);
            if (calls_.SaveSession)
                calls_.SaveSession();
            EndRace();
            return;
        }
        ShowRaceQuestion(CurrentIndex() + 1);
    });
}

int RaceCycle::PickHazard() {
    const int teams = static_cast<int>(game_.State().Teams.size());
    if (CurrentIndex() < 2 || ending_ || teams == 0)
        return 0;
    RandomSource& random = services_.Random;
    if (random.Integer(1, 100) > game_.Option(kHazardChance).ToInt())
        return 0;
    const auto* play = std::get_if<RacePlay>(&game_.State().Play);
    const int previous = CurrentIndex() - 1;
    for (int place = 1; place <= teams; ++place) {
        const int chance = RoundHalfToEven(double(teams - place) / teams * 100);
        if (random.Integer(1, 100) >= chance)
            continue;
        std::vector<int> gathered;
        for (int t = 0; t < teams; ++t) {
            const int rank = play && t < int(play->Ranks.size()) && previous - 1 < int(play->Ranks[t].size())
                                 ? play->Ranks[t][previous - 1]
                                 : 0;
            if (rank == place)
                gathered.push_back(t + 1);
        }
        if (gathered.empty())
            return 0;
        const int team = gathered[random.Integer(1, int(gathered.size())) - 1];
        if (coolDowns_[team - 1] != 0)
            return 0;
        coolDowns_[team - 1] = 5;
        return team;
    }
    return 0;
}

void RaceCycle::AnimateRace(std::function<void()> after) {
    if (phase_ == 2)
        return;
    phase_ = 2;
    const int teams = static_cast<int>(game_.State().Teams.size());
    coolDowns_.resize(teams, 0);
    positions_.resize(teams, 0);
    const PlayQuestion* question = game_.Current();
    const auto scoring = static_cast<RaceScoring>(std::clamp(game_.Option(kScoring).ToInt(), 0, 2));
    if (scoring == RaceScoring::Performance)
        shownSpeed_ = kTopSpeed;
    std::vector<std::vector<RaceAnswer>> answers;
    for (const Team& team : game_.State().Teams) {
        std::vector<RaceAnswer>& students = answers.emplace_back();
        for (int keypad : team.Keypads) {
            const Response response = question ? question->ResponseOf(keypad) : Response{};
            students.push_back({response.Time, response.Answer > 0 && response.Answer == correct_});
        }
    }
    speeds_ = TeamSpeeds(answers, scoring, times_.Answer);
    const int hazard = PickHazard();
    hazardLoss_ = 0;
    if (hazard > 0) {
        const int kind = services_.Random.Integer(1, 3);
        hazardLoss_ = RoundHalfToEven(speeds_[hazard - 1] / double(5 - kind));
        speeds_[hazard - 1] = std::max(0, speeds_[hazard - 1] - hazardLoss_);
    }
    {
        GameEdit edit = game_.Edit(GamePart::Teams);
        std::vector<Team>& all = edit->Teams;
        for (int t = 0; t < teams; ++t) {
            speeds_[t] = std::max(speeds_[t], kLeastSpeed);
            all[t].Score += speeds_[t];
            if (coolDowns_[t] > 0)
                --coolDowns_[t];
            if (leader_ < 1 || leader_ > teams)
                leader_ = 1;
            if (last_ < 1 || last_ > teams)
                last_ = 1;
            if (all[t].Score > all[leader_ - 1].Score)
                leader_ = t + 1;
            if (all[t].Score < all[last_ - 1].Score)
                last_ = t + 1;
        }
        if (ending_ && teams > 0) {
            const int lastScore = all[last_ - 1].Score;
            for (Team& team : all)
                team.Score = CatchUp(team.Score, lastScore);
        }
        std::vector<int> scores;
        for (const Team& team : all)
            scores.push_back(team.Score);
        const std::vector<int> ranks = DenseRanks(scores);
        auto* play = std::get_if<RacePlay>(&edit->Play);
        if (!play)
            play = &edit->Play.emplace<RacePlay>();
        play->Ranks.resize(teams);
        const int index = std::max(CurrentIndex(), 1);
        for (int t = 0; t < teams; ++t) {
            play->Ranks[t].resize(std::max<int>(play->Ranks[t].size(), index), 0);
            play->Ranks[t][index - 1] = ranks[t];
        }
    }
    step_.SetPaused(true);
    if (calls_.ShowQuestionFrame)
        calls_.ShowQuestionFrame(false);
    RaceRun run;
    run.HazardTeam = hazard;
    run.HazardLoss = hazardLoss_;
    const int index = std::max(CurrentIndex(), 1);
    for (int t = 0; t < teams; ++t) {
        const Team& team = game_.State().Teams[t];
        const double to = TeamTrackPosition(t + 1);
        run.Cars.push_back({.Token = team.Token,
                            .From = positions_[t],
                            .To = to,
                            .AverageMph = RoundHalfToEven(double(team.Score) / index) + 50,
                            .QuestionMph = speeds_[t] + 50});
        positions_[t] = to;
    }
    run.Caution = ending_;
    run.Laps = std::max(0, CurrentIndex() - 1);
    run.Questions = QuestionCount();
    auto finished = [this, after = std::move(after)] {
        if (stopped_)
            return;
        phase_ = 1;
        ending_ = false;
        if (calls_.ShowQuestionFrame)
            calls_.ShowQuestionFrame(true);
        after();
    };
    if (calls_.RunRace)
        calls_.RunRace(run, std::move(finished));
    else
        finished();
}

double RaceCycle::TeamTrackPosition(int team) const {
    const std::vector<Team>& teams = game_.State().Teams;
    if (team < 1 || team > int(teams.size()))
        return 0;
    const int index = CurrentIndex();
    double progress = 0;
    double length = 0;
    switch (game_.Option(kVictory).ToInt()) {
        case int(Victory::Distance):
            length = game_.Option(kVictoryValue).ToInt();
            progress = std::min<double>(double(kTopSpeed) * index, length);
            break;
        case int(Victory::AllQuestions):
            progress = double(kTopSpeed) * index;
            length = double(kTopSpeed) * QuestionCount();
            break;
        case int(Victory::TimeLimit):
            length = game_.Option(kVictoryValue).ToInt() * 60.0;
            progress = length - game_.Option(kSecondsLeft).ToInt();
            break;
        default: break;
    }
    int leaderScore = 0;
    for (const Team& each : teams)
        leaderScore = std::max(leaderScore, each.Score);
    return TrackPosition(teams[team - 1].Score, leaderScore, progress, length);
}

void RaceCycle::EndRace() {
    const bool reviewOpened = calls_.ShowStatistics && calls_.ShowStatistics();
    if (reviewOpened || reviewing_)
        return;
    Stop();
    if (calls_.Close)
        calls_.Close();
}

void RaceCycle::ShowSpecificQuestion(int index) {
    reviewing_ = true;
    ShowRaceQuestion(index);
    if (calls_.ShowAnswered)
        calls_.ShowAnswered(true);
}

void RaceCycle::ClickQuestion() {
    if (phase_ == 1 && !reviewing_ && (state_ == GetReady || state_ == GetSet))
        ShowNextAnswer();
}

void RaceCycle::TakePress(const AnswerPress& press) {
    if (press.Keypad >= 50)
        return;
    HandleKey(KeySource::Responder, press.Keypad, Code(press.Key), 0);
}

void RaceCycle::HandleKey(KeySource source, int keypad, int key, int shift) {
    refusal_.clear();
    if (stopped_ || CurrentIndex() == 0)
        return void(refusal_ = u"the race is not under way"_qs);
    if (phase_ == 2)
        return void(refusal_ = u"the cars are running"_qs);
    // What the teacher does in the menu and the windows it opens is theirs: the race beneath stands as it was.
    if (menuDepth_ > 0) {
        refusal_ = u"the teacher menu stands over the race"_qs;
        Log(u"Race: key %1 of keypad %2 refused while the teacher menu stands"_qs.arg(key).arg(keypad));
        return;
    }
    if (shift == kShiftCtrlAlt && key == kKeyW) {
        if (calls_.ShowOnScreenRemote)
            calls_.ShowOnScreenRemote();
        return;
    }
    if (shift == kShiftCtrlAlt && key == kKeyA) {
        if (!autoplay_.IsActive())
            autoplay_ = services_.Time.Every(150, [this] { AutoplayTick(); });
        return;
    }
    if (shift != 0)
        return;
    key = NumpadKeyToDigitKey(key);
    if (source == KeySource::Keyboard || source == KeySource::Mouse) {
        if (key < 300) {
            const std::optional<ResponderKey> translated =
                TranslateKeyboardKey(key, {.Digits = true, .Arrows = true, .NumberEntry = true});
            if (translated)
                key = Code(*translated);
        }
    }
    if (keypad == services_.TeacherKeypad())
        TeacherKey(key);
    else
        StudentKey(keypad, key);
}

void RaceCycle::StudentKey(int keypad, int key) {
    if (phase_ != 1)
        return;
    int answer = KeyDigit(static_cast<ResponderKey>(key));
    if (answer == 0)
        answer = -1;
    if (key == Code(ResponderKey::Clear))
        answer = 0;
    if (game_.Option(kResponderLock).IsSet())
        return void(refusal_ = u"answering is closed"_qs);
    if (answer < 0)
        return void(refusal_ = u"no answer key"_qs);
    // A press at the very start still has a time, so that its sign tells right from wrong.
    const int time = std::max(step_.ElapsedTime(), 1);
    const int signedTime = answer == correct_ ? time : -time;
    if (calls_.RecordAnswer) {
        calls_.RecordAnswer(keypad, answer, AnswerCount(), signedTime);
    } else if (answer <= AnswerCount()) {
        game_.SetResponse(keypad, answer, signedTime);
    }
}

void RaceCycle::TeacherKey(int key) {
    if (reviewing_) {
        reviewing_ = false;
        if (calls_.ShowAnswered)
            calls_.ShowAnswered(false);
        SetMode(int(GameMode::Recording));
        unload_ = services_.Time.After(50, [this] { EndRace(); });
        return;
    }
    if (AdjusterKey) {
        AdjusterKey(key);
        return;
    }
    if (key == Code(ResponderKey::Minus) || key == Code(ResponderKey::Enter)) {
        if (calls_.ShowOmitStatus)
            calls_.ShowOmitStatus();
    }
    if (key == Code(ResponderKey::UpperLeft))
        ending_ = true;
    if (key == Code(ResponderKey::UpperRight)) {
        if (calls_.Close)
            calls_.Close();
        return;
    }
    if (key == Code(ResponderKey::Question)) {
        GameLock menu = services_.Locks.Lock(game_);
        ShowLockState();
        int position = 0;
        {
            ++menuDepth_;
            const auto menuClosed = qScopeGuard([this] { --menuDepth_; });
            position = calls_.ShowMenu ? calls_.ShowMenu(MenuItems()) : 0;
        }
        RunMenuItem(position, std::move(menu));
        return;
    }
    const bool enter = key == Code(ResponderKey::Enter);
    const bool right = key == Code(ResponderKey::Right);
    const bool up = key == Code(ResponderKey::Up);
    const bool down = key == Code(ResponderKey::Down);
    // Every step takes Enter, Right and Down, and all but answering Up; the slash calls on a student while the class
    // answers. Any other key is refused, with its reason.
    const bool slash = key == Code(ResponderKey::Slash) && state_ == Answering;
    const bool always = key == Code(ResponderKey::Minus) || key == Code(ResponderKey::UpperLeft);
    if (!(enter || right || down || (up && state_ != Answering) || slash || always))
        refusal_ = u"the key has no use in this step"_qs;
    switch (state_) {
        case GetReady:
        case GetSet:
            if (up && calls_.ScrollQuestion)
                calls_.ScrollQuestion(-1);
            if (down && calls_.ScrollQuestion)
                calls_.ScrollQuestion(1);
            if (enter || right) {
                ShowNextAnswer();
                if (calls_.ScrollQuestion)
                    calls_.ScrollQuestion(2);
            }
            break;
        case Answering:
            if (key == Code(ResponderKey::Slash) && calls_.FlashRandomRemote) {
                const int keypad = calls_.FlashRandomRemote();
                if (keypad > 0 && calls_.Speak)
                    calls_.Speak(QString::number(keypad));
            }
            if (enter || right) {
                if (Timed())
                    step_.SetPaused(true);
                SetRaceState(AnswerShown);
            }
            if (down) {
                SetRaceState(Closed);
                if (calls_.TurnBottom)
                    calls_.TurnBottom(true);
            }
            break;
        case Closed:
            if (down) {
                SetRaceState(Closed);
                if (calls_.TurnBottom)
                    calls_.TurnBottom(true);
            }
            if (up) {
                SetRaceState(Closed);
                if (calls_.TurnBottom)
                    calls_.TurnBottom(false);
                if (!calls_.CurrentBottom || calls_.CurrentBottom() == 1)
                    SetRaceState(Answering);
            }
            if (enter || right)
                SetRaceState(AnswerShown);
            break;
        case AnswerShown:
            if (up || down) {
                step_.SetPaused(true);
                if (calls_.TurnBottom)
                    calls_.TurnBottom(down);
            }
            if (enter)
                ShowCorrectAnswer();
            if (right)
                FinishQuestion();
            break;
        default: break;
    }
}

void RaceCycle::AutoplayTick() {
    if (state_ != Answering || phase_ != 1)
        return;
    std::vector<Team> teams = game_.State().Teams;
    const PlayQuestion* question = game_.Current();
    if (teams.empty() || !question)
        return;
    RandomSource& random = services_.Random;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const Team& team = teams[random.Integer(1, int(teams.size())) - 1];
        if (team.Keypads.empty())
            continue;
        const int keypad = team.Keypads[random.Integer(1, int(team.Keypads.size())) - 1];
        if (question->ResponseOf(keypad).Answer != 0 || game_.State().Slots[keypad - 1].Student.IsBlank())
            continue;
        const int count = std::max(AnswerCount(), 1);
        const int answer = random.Integer(1, 100) < 75 ? correct_ : random.Integer(1, count);
        if (const std::optional<ResponderKey> key = DigitKey(answer))
            HandleKey(KeySource::Responder, keypad, Code(*key), 0);
        return;
    }
}

std::vector<RaceMenuItem> RaceCycle::MenuItems() const {
    std::vector<RaceMenuItem> items;
    const auto add = [&items](const QString& caption, int action) {
        const std::optional<ResponderKey> key = DigitKey(static_cast<int>(items.size()) + 1);
        items.push_back({caption, key.value_or(ResponderKey::NoButton), action});
    };
    if (game_.Option(kVictory).ToInt() == int(Victory::TimeLimit))
        add(u"Adjust Time Limit"_qs, kAdjustTime);
    if (game_.Option(kScoring).ToInt() == int(RaceScoring::Speed))
        add(u"Adjust Reading Speed"_qs, kAdjustSpeed);
    const bool stayLit = calls_.StayLit && calls_.StayLit();
    add(stayLit ? u"Flash Responders"_qs : u"Responders Stay Lit"_qs, kStayLit);
    add(u"Late Student Signin"_qs, kLateSignIn);
    add(u"Open Volume Controls"_qs, kVolume);
    add(u"View Statistics"_qs, kStatistics);
    add(u"Wand Guide"_qs, kGuide);
    add(u"End Race"_qs, kEndRace);
    items.push_back({u"Close"_qs, ResponderKey::Question, kCloseMenu});
    return items;
}

void RaceCycle::HandleMenuChoice(int position) {
    GameLock hold = services_.Locks.Lock(game_);
    ShowLockState();
    RunMenuItem(position, std::move(hold));
}

void RaceCycle::RunMenuItem(int position, GameLock hold) {
    ++menuDepth_;
    const auto menuClosed = qScopeGuard([this] { --menuDepth_; });
    const std::vector<RaceMenuItem> items = MenuItems();
    const int action = position >= 1 && position <= int(items.size()) ? items[position - 1].Action : kCloseMenu;
    switch (action) {
        case kAdjustTime:
            // The adjuster keeps the race locked until its OK or Cancel.
            if (calls_.ShowTimeAdjust) {
                adjusterLock_ = std::move(hold);
                calls_.ShowTimeAdjust();
            }
            break;
        case kAdjustSpeed:
            if (calls_.ShowSpeedAdjust) {
                adjusterLock_ = std::move(hold);
                calls_.ShowSpeedAdjust();
            }
            break;
        case kStayLit:
            if (calls_.SetStayLit)
                calls_.SetStayLit(!(calls_.StayLit && calls_.StayLit()));
            break;
        case kLateSignIn:
            SetMode(int(GameMode::LateSignIn));
            if (calls_.Close)
                calls_.Close();
            break;
        // These come back to the race as it stood: what the teacher does in them is theirs, not the race's.
        case kVolume:
            if (calls_.OpenVolumeControls)
                calls_.OpenVolumeControls();
            break;
        case kStatistics:
            if (calls_.ShowStatistics)
                (void)calls_.ShowStatistics();
            break;
        case kGuide:
            if (calls_.ShowGuide)
                calls_.ShowGuide();
            break;
        case kEndRace:
            // The save question stands over a locked race; Cancel hands it back.
            if (calls_.Close)
                calls_.Close();
            break;
        default: break;
    }
    HandBack(hold);
}

void RaceCycle::AdjustTime(int minutes, int seconds) {
    AdjusterKey = {};
    if (minutes > 0 || seconds > 0) {
        game_.SetOption(kSecondsLeft, OptionValue::Integer(minutes * 60 + seconds));
        race_.Init(&game_, minutes * 60 + seconds, CountdownClock::Direction::Down, CountdownClock::TickUnit::Seconds);
    }
    HandBack(adjusterLock_);
}

void RaceCycle::AdjustSpeed(int speed) {
    AdjusterKey = {};
    game_.SetOption(kReadingSpeed, OptionValue::Integer(speed));
    game_.SetOption(kAnswerSpeed, OptionValue::Integer(speed));
    if (const PlayQuestion* question = game_.Current()) {
        GameOptions timed = game_.State().Options;
        timed.Set(kTimed, OptionValue::Boolean(true));
        const ReadingTimes read = services_.Questions.TimesOf(*question, timed);
        times_ = {std::max(read.Question, 0), std::max(read.Answers, 0), std::max(read.Answer, 0)};
    }
    HandBack(adjusterLock_);
}

void RaceCycle::AdjusterClosed() {
    AdjusterKey = {};
    HandBack(adjusterLock_);
}
