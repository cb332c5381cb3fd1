#include "game/tug/tug_match.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/model/game.h"
#include "game/model/sequence_edits.h"
#include "game/play/game_questions.h"
#include "game/play/impromptu_questions.h"
#include "game/play/student_answers.h"
#include "platform/system/random_source.h"

namespace {

constexpr int kVictoryQuestions = 0;
constexpr int kVictoryTime = 1;
constexpr int kVictoryPoints = 2;

constexpr int kAdvance = 383;
constexpr int kMenu = 391;
constexpr int kUp = 372;
constexpr int kDown = 392;
constexpr int kShowAnswer = 382;
constexpr int kOmit = 353;
constexpr int kClear = 351;

constexpr int kPercentMilliseconds = 3000;
constexpr int kPullDelayMilliseconds = 100;
constexpr int kEndingMilliseconds = 10000;
constexpr int kDrawMilliseconds = 5000;
constexpr int kStandingsSeconds = 5;
constexpr int kStandingsLines = 5;

/// The digit of a responder key: 321-323, 331-333, 341-343 give 1 to 9 and 352 gives 0; else -1.
int KeyToDigit(int key) {
    constexpr int kKeys[] = {352, 321, 322, 323, 331, 332, 333, 341, 342, 343};
    for (int digit = 0; digit < 10; ++digit)
        if (kKeys[digit] == key)
            return digit;
    return -1;
}

const Sequence* SequenceOf(const Game& game) {
    return std::get_if<Sequence>(&game.State().Content);
}

}  // namespace

int RoundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

TugMatch::TugMatch(Services services, QObject* parent)
    : QObject(parent),
      game_(services.Played),
      view_(services.View),
      questions_(services.Questions),
      time_(services.Time),
      random_(services.Random),
      teacherKeypad_(std::move(services.TeacherKeypad)),
      studentName_(std::move(services.StudentName)),
      clock_(time_),
      total_(time_),
      turns_([this](int keypad) {
          const PlayQuestion* question = game_.Current();
          return question && question->ResponseOf(keypad).Answer > 0;
      }) {
    connect(&clock_, &CountdownClock::RanOut, this, [this] {
        if (Timed())
            Advance();
    });
    connect(&total_, &CountdownClock::RanOut, this, [this] {
        timeIsUp_ = true;
        if (step_ == TugStep::Ready || step_ == TugStep::Answering)
            EnterArena();
    });
}

TugMatch::~TugMatch() = default;

void TugMatch::EnterPlay() {
    const GameMode mode = game_.State().Options.Mode();
    if (mode == GameMode::Preparing || mode == GameMode::LateSignIn)
        game_.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
}

void TugMatch::Start() {
    started_ = true;
    stopped_ = false;
    timeIsUp_ = false;
    endedByTeacher_ = false;
    gameOver_ = false;
    statisticsShown_ = false;
    // A late sign-in or a resume keeps the rope; only a rope at an end, whose point is scored, returns to the middle.
    if (std::abs(Rope()) >= 1) {
        GameEdit edit = game_.Edit(GamePart::Play);
        std::get<TugPlay>(edit->Play).RopeMiddle = 0;
    }
    lastRope_ = Rope();
    turns_.Starting = random_.Integer(1, 2);
    if (game_.Option(Opt::VictoryCondition) == kVictoryTime)
        total_.Init(&game_, game_.Option(Opt::VictoryValue).ToInt() * 60, CountdownClock::Direction::Down,
                    CountdownClock::TickUnit::Seconds);
    if (CurrentIndex() == 0)
        SetCurrentIndex(1);
    // A game left after its question pulled the rope had asked it.
    currentAsked_ = std::get<TugPlay>(game_.State().Play).Pulled == CurrentIndex();
    if (game_.Option(Opt::GameMode) == 3)
        game_.SetOption(Opt::GameMode, OptionValue::Integer(1));
    // A game left after its question pulled the rope comes back in the arena, and moves on from there.
    if (std::get<TugPlay>(game_.State().Play).Pulled == CurrentIndex())
        EnterArena();
    else
        Enter(TugStep::Ready);
}

void TugMatch::Stop() {
    stopped_ = true;
    clock_.SetPaused(true);
    total_.SetPaused(true);
    percent_.Stop();
    delay_.Stop();
    ending_.Stop();
    autoplay_.Stop();
}

double TugMatch::Rope() const {
    const auto* tug = std::get_if<TugPlay>(&game_.State().Play);
    return tug ? tug->RopeMiddle : 0;
}

bool TugMatch::Timed() const {
    return game_.Option(Opt::TimedMode).IsSet();
}

bool TugMatch::InImpromptu() const {
    return impromptu_ && impromptu_->InMode();
}

bool TugMatch::KeyboardMode() const {
    return game_.Option(Opt::InputDevice) == 1;
}

int TugMatch::QuestionCount() const {
    const Sequence* sequence = SequenceOf(game_);
    return sequence && !sequence->Versions.empty() ? static_cast<int>(sequence->Versions[0].Entries.size()) : 0;
}

int TugMatch::SelectedPlace(int index) const {
    return index - int(std::ranges::count_if(impromptuPlaces_, [index](int place) { return place < index; }));
}

void TugMatch::ImpromptuModeChanged() {
    if (InImpromptu()) {
        if (countBeforeImpromptu_ < 0)
            countBeforeImpromptu_ = QuestionCount();
    } else if (countBeforeImpromptu_ >= 0) {
        for (int included = QuestionCount() - countBeforeImpromptu_; included > 0; --included)
            impromptuPlaces_.push_back(CurrentIndex() - included);
        countBeforeImpromptu_ = -1;
    }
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
    return question ? questions_.AnswerCount(*question, game_.Option(Opt::MaxAnswerChoices).ToInt()) : 0;
}

double TugMatch::FractionOf(int team, const PlayQuestion* question) const {
    const GameState& state = game_.State();
    // Of a problem that was not kept the right answer is no longer known, so no team wins it.
    if (!question || question->IsBlank() || question->NotKept || team < 1 ||
        team > static_cast<int>(state.Teams.size()))
        return 0;
    const int correct = questions_.CorrectAnswer(*question);
    int counted = 0;
    int right = 0;
    for (int keypad : state.Teams[team - 1].Keypads) {
        if (keypad < 1 || keypad > kResponderCount || state.Slots[keypad - 1].Student.IsBlank())
            continue;
        ++counted;
        if (question->ResponseOf(keypad).Answer == correct)
            ++right;
    }
    return counted == 0 ? 0 : static_cast<double>(right) / counted;
}

double TugMatch::TeamFraction(int team, int index) const {
    return FractionOf(team, QuestionAt(index));
}

int TugMatch::HighestAnswered() const {
    for (int index = QuestionCount(); index >= 1; --index)
        if (QuestionAt(index)->WasAnswered())
            return index;
    return 0;
}

std::pair<int, int> TugMatch::QuestionsWon(int upTo) const {
    std::pair<int, int> won{0, 0};
    for (int index = 1; index <= upTo; ++index) {
        const double left = TeamFraction(1, index);
        const double right = TeamFraction(2, index);
        if (left > right)
            ++won.first;
        else if (right > left)
            ++won.second;
    }
    return won;
}

int TugMatch::DecideWinner() const {
    const auto& teams = game_.State().Teams;
    const int left = teams.size() > 0 ? teams[0].Score : 0;
    const int right = teams.size() > 1 ? teams[1].Score : 0;
    if (left != right)
        return left > right ? 1 : 2;
    const auto [leftWon, rightWon] = QuestionsWon(HighestAnswered());
    if (leftWon == rightWon)
        return 0;
    return leftWon > rightWon ? 1 : 2;
}

bool TugMatch::IsGameOver() const {
    if (endedByTeacher_ || timeIsUp_)
        return true;
    if (InImpromptu())
        return false;
    if (CurrentIndex() >= QuestionCount())
        return true;
    const int condition = game_.Option(Opt::VictoryCondition).ToInt();
    const int value = game_.Option(Opt::VictoryValue).ToInt();
    if (condition == kVictoryQuestions)
        return SelectedPlace(CurrentIndex()) >= value;
    if (condition == kVictoryPoints) {
        int best = 0;
        for (const Team& team : game_.State().Teams)
            best = std::max(best, team.Score);
        return best >= value;
    }
    return false;
}

bool TugMatch::AllAnswered() const {
    const PlayQuestion* question = game_.Current();
    if (!question)
        return true;
    const GameState& state = game_.State();
    for (const Team& team : state.Teams)
        for (int keypad : team.Keypads)
            if (!state.Slots[keypad - 1].Student.IsBlank() && question->ResponseOf(keypad).Answer == 0)
                return false;
    return true;
}

double TugMatch::ResponderPercent(int keypad) const {
    int asked = 0;
    int right = 0;
    for (int index = 1; index <= std::min(CurrentIndex(), QuestionCount()); ++index) {
        const PlayQuestion* question = QuestionAt(index);
        if (question->IsBlank() || question->NotKept)
            continue;
        // A game ended while its question is only read has not asked it.
        if (index == CurrentIndex() && !currentAsked_ && !question->WasAnswered())
            continue;
        ++asked;
        if (question->ResponseOf(keypad).Answer == questions_.CorrectAnswer(*question))
            ++right;
    }
    return asked == 0 ? 0 : 100.0 * right / asked;
}

QStringList TugMatch::StandingsLines(int team) const {
    const GameState& state = game_.State();
    if (team < 1 || team > static_cast<int>(state.Teams.size()))
        return {};
    struct Entry {
        int Keypad;
        int Percent;
    };
    std::vector<Entry> entries;
    for (int keypad : state.Teams[team - 1].Keypads)
        if (keypad >= 1 && keypad <= kResponderCount)
            entries.push_back({keypad, RoundHalfEven(ResponderPercent(keypad))});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.Percent > b.Percent; });
    const int leftCount = state.Teams.empty() ? 0 : static_cast<int>(state.Teams[0].Keypads.size());
    QStringList lines;
    for (const Entry& entry : entries) {
        if (lines.size() == kStandingsLines)
            break;
        const QString who = KeyboardMode() ? u"Responder %1"_qs.arg(team == 1 ? entry.Keypad : entry.Keypad - leftCount)
                                           : studentName_(entry.Keypad);
        lines << u"%1 - %2%"_qs.arg(who).arg(entry.Percent);
    }
    return lines;
}

std::vector<TugMenuItem> TugMatch::BuildMenu(bool respondersStayLit) const {
    std::vector<TugMenuItem> items;
    if (game_.Option(Opt::VictoryCondition) == kVictoryTime)
        items.push_back({u"Adjust Time Limit"_qs, TugAction::AdjustTime});
    if (Timed())
        items.push_back({u"Adjust Reading Speed"_qs, TugAction::AdjustSpeed});
    items.push_back(
        {respondersStayLit ? u"Flash Responders"_qs : u"Responders Stay Lit"_qs, TugAction::ToggleLighting});
    if (KeyboardMode()) {
        items.push_back({u"Add/Remove Students"_qs, TugAction::PlayersPerSide});
    } else {
        items.push_back({u"Late Student Signin"_qs, TugAction::LateSignIn});
        items.push_back({u"Show Statistics"_qs, TugAction::Statistics});
    }
    items.push_back({u"Wand Guide"_qs, TugAction::WandGuide});
    if (impromptu_ && step_ == TugStep::Ready)
        items.push_back({u"Add Impromptu Questions"_qs, TugAction::AddImpromptu});
    if (InImpromptu())
        items.push_back({u"Use Selected Questions"_qs, TugAction::UseSelected});
    items.push_back({u"End Game"_qs, TugAction::EndGame});
    items.push_back({u"Close"_qs, TugAction::Close});
    return items;
}

// The steps.

void TugMatch::Enter(TugStep step) {
    if (stopped_)
        return;
    step_ = step;
    switch (step) {
        case TugStep::Ready: EnterReady(); break;
        case TugStep::Answering: EnterAnswering(); break;
        case TugStep::Percent: EnterPercent(); break;
        case TugStep::Arena: EnterArena(); return;
        case TugStep::Standings:
            view_.ShowStandings(StandingsLines(1), StandingsLines(2));
            view_.ShowPanel(TugPanel::Standings);
            UpdateScoreBoard();
            if (Timed())
                clock_.Init(&game_, kStandingsSeconds, CountdownClock::Direction::Down,
                            CountdownClock::TickUnit::Seconds);
            break;
        case TugStep::Review: EnterReview(); break;
        case TugStep::Paused:
            view_.ShowStatus(u"Paused"_qs);
            view_.ShowQuestionClock(false);
            clock_.SetPaused(true);
            break;
        case TugStep::Winner: EnterWinner(); break;
    }
    emit StepChanged(step_);
}

void TugMatch::EnterReady() {
    ResetTurns();
    const PlayQuestion* question = game_.Current();
    if (question && !question->IsBlank()) {
        const ReadingTimes times = questions_.TimesOf(*question, game_.State().Options);
        EditCurrent([times](PlayQuestion& q) {
            q.Times = times;
            q.AnswersShown = 0;
            if (q.Status != 2)
                q.Status = 0;
        });
    }
    if (ropeResetPending_) {
        ropeResetPending_ = false;
        GameEdit edit = game_.Edit(GamePart::Play);
        std::get<TugPlay>(edit->Play).RopeMiddle = 0;
    }
    const bool unkept = question && question->NotKept;
    // A place whose problem was not kept is only looked back on: nothing is read, revealed or answered there.
    if (unkept && !reviewing_ && !InImpromptu()) {
        step_ = TugStep::Review;
        EnterReview();
        return;
    }
    view_.ShowPanel(TugPanel::Question);
    view_.ShowQuestionClock(false);
    if (Timed() && question)
        clock_.Init(&game_, TimedStepSeconds(question->Times.Question), CountdownClock::Direction::Down,
                    CountdownClock::TickUnit::Seconds);
    impromptuPulled_ = false;
    // Impromptu questions, once played, are questions of the game: the count takes them in, as the statistics do.
    view_.ShowCount(InImpromptu() ? u"Impromptu Question"_qs
                                  : u"Question %1 of %2"_qs.arg(CurrentIndex()).arg(QuestionCount()));
    ShowQuestion(0);
    view_.ShowStatus(u"Get Ready"_qs);
    view_.PlayVoice(u"getready"_qs);
    if (!unkept)
        view_.SpeakQuestion(true, false);
    UpdateScoreBoard();
}

void TugMatch::EnterAnswering() {
    view_.ShowAdvanceCaption(u"Show Answer"_qs);
    const PlayQuestion* question = game_.Current();
    const int answerSeconds = game_.Option(Opt::AnswerSeconds).ToInt();
    // Timed play counts the answer time down and moves on, also where the teacher set no limit.
    if (Timed() && question)
        clock_.Init(&game_, TimedAnswerSeconds(question->Times.Answer) * 10, CountdownClock::Direction::Down,
                    CountdownClock::TickUnit::Tenths);
    else if (answerSeconds > 0 && answerSeconds <= 60)
        clock_.Init(&game_, answerSeconds * 10, CountdownClock::Direction::Down, CountdownClock::TickUnit::Tenths);
    else
        clock_.Init(&game_, 0, CountdownClock::Direction::Up, CountdownClock::TickUnit::Tenths);
    view_.ShowQuestionClock(true);
    view_.ShowStatus(u"Answer now!"_qs);
    view_.PlayVoice(u"answernow"_qs);
    ShowQuestion(1);
    if (!InImpromptu())
        currentAsked_ = true;
    // Once per impromptu question: a generated one is kept under an id of its own now.
    if (InImpromptu())
        (void)impromptu_->OnReadyForAnswers();
}

void TugMatch::EnterPercent() {
    view_.ShowCount({});
    const PlayQuestion* question = game_.Current();
    view_.ShowPercent(RoundHalfEven(FractionOf(1, question) * 100), RoundHalfEven(FractionOf(2, question) * 100));
    view_.ShowPanel(TugPanel::Percent);
    percent_ = time_.After(kPercentMilliseconds, [this] { Advance(); });
}

void TugMatch::EnterArena() {
    if (stopped_)
        return;
    step_ = TugStep::Arena;
    clock_.SetPaused(true);
    percent_.Stop();
    UpdateScoreBoard();
    view_.ShowAdvanceCaption(u"Advance"_qs);
    view_.ShowQuestionClock(false);
    view_.ShowPanel(TugPanel::Arena);
    PullRope();
    view_.SaveSession();
    view_.ShowPull(lastRope_, Rope());
    lastRope_ = Rope();
    if (lastRope_ <= -1 || lastRope_ >= 1)
        lastRope_ = 0;
    emit StepChanged(step_);
}

void TugMatch::EnterReview() {
    // Answering is over only once review is entered, so a refused Advance inserts nothing.
    if (InImpromptu())
        impromptu_->OnQuestionFinished();
    view_.ShowQuestionClock(false);
    const PlayQuestion* question = game_.Current();
    if (Timed() && question)
        clock_.Init(&game_, TimedStepSeconds(question->Times.Answers), CountdownClock::Direction::Down,
                    CountdownClock::TickUnit::Seconds);
    else
        clock_.SetPaused(true);
    view_.ShowPanel(TugPanel::Question);
    view_.ShowCount(u"Press the Down Arrow for statistics."_qs);
    UpdateScoreBoard();
    view_.ShowStatus(u"Review"_qs);
    ShowQuestion(1);
}

void TugMatch::EnterWinner() {
    gameOver_ = true;
    clock_.SetPaused(true);
    total_.SetPaused(true);
    game_.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::Recording)));
    view_.SaveSession();
    view_.ShowPanel(TugPanel::Winner);
    const int winner = DecideWinner();
    drawSecondPending_ = winner == 0;
    view_.ShowWinner(winner == 0 ? 1 : winner);
    ending_ = time_.Every(drawSecondPending_ ? kDrawMilliseconds : kEndingMilliseconds, [this] { EndingTick(); });
}

void TugMatch::EndingTick() {
    if (drawSecondPending_) {
        drawSecondPending_ = false;
        view_.ShowWinner(2);
        return;
    }
    ending_.Stop();
    Advance();
}

void TugMatch::PullRope() {
    // Ending the game, or resuming it, may enter the arena again for a question already pulled; each question
    // moves the rope once.
    // An impromptu question stands in for the current one, which may have been pulled already.
    if (InImpromptu() ? std::exchange(impromptuPulled_, true)
                      : std::get<TugPlay>(game_.State().Play).Pulled == CurrentIndex())
        return;
    const PlayQuestion* question = game_.Current();
    const double left = FractionOf(1, question);
    const double right = FractionOf(2, question);
    const int steps = std::max(1, game_.Option(Opt::MudBathQuestions).ToInt());
    const double step = left == right ? 0.0 : (left > right ? -1.0 : 1.0) / steps;
    GameEdit edit = game_.Edit(GamePart::Play);
    auto& tug = std::get<TugPlay>(edit->Play);
    tug.RopeMiddle += step;
    if (!InImpromptu())
        tug.Pulled = CurrentIndex();
    // A few sums of thirds come within rounding of an end: an end reached is an end.
    if (std::abs(std::abs(tug.RopeMiddle) - 1) < 1e-9)
        tug.RopeMiddle = tug.RopeMiddle < 0 ? -1 : 1;
    if (tug.RopeMiddle <= -1 && !edit->Teams.empty()) {
        ++edit->Teams[0].Score;
        ropeResetPending_ = true;
    } else if (tug.RopeMiddle >= 1 && edit->Teams.size() > 1) {
        ++edit->Teams[1].Score;
        ropeResetPending_ = true;
    }
}

void TugMatch::UpdateScoreBoard() {
    int upTo = HighestAnswered();
    if (step_ == TugStep::Review && upTo == CurrentIndex())
        upTo = std::max(0, upTo - 1);
    const auto [left, right] = QuestionsWon(upTo);
    view_.ShowScoreBoard(left, right, Rope());
}

// Turns at one keyboard.

std::pair<int, int> TugMatch::TeamSizes() const {
    const std::vector<Team>& teams = game_.State().Teams;
    return {teams.size() > 0 ? static_cast<int>(teams[0].Keypads.size()) : 0,
            teams.size() > 1 ? static_cast<int>(teams[1].Keypads.size()) : 0};
}

void TugMatch::ResetTurns() {
    if (!KeyboardMode())
        return;
    const auto [left, right] = TeamSizes();
    // Order 0: nobody has the turn until the teacher gives it.
    turns_.Reset(left, right, game_.Option(Opt::ResponseOrder).ToInt() == 0);
}

void TugMatch::RestartTurns() {
    if (!KeyboardMode())
        return;
    // A reset hands the start on: so that the team that started this question starts it again.
    turns_.Starting = turns_.Starting == 1 ? 2 : 1;
    ResetTurns();
}

void TugMatch::SetSides(int left, int right) {
    {
        GameEdit edit = game_.Edit(GamePart::All);
        AssignTugOfWarResponders(*edit, left, right);
    }
    RestartTurns();
}

void TugMatch::LeaveForLateSignIn() {
    game_.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::LateSignIn)));
}

QString TugMatch::GiveTurn(int team) {
    if (!KeyboardMode())
        return u"the teams do not share the keyboard"_qs;
    const int order = game_.Option(Opt::ResponseOrder).ToInt();
    if (order == 1)
        return u"the teams take turns by themselves"_qs;
    const auto [left, right] = TeamSizes();
    turns_.PickTeam(team, left, right);
    return {};
}

QString TugMatch::TeamKey(int team, int digit, int correcting) {
    if (!KeyboardMode())
        return u"the teams do not share the keyboard"_qs;
    if (digit < 1 || digit > 5 || team < 1 || team > 2)
        return u"no answer key"_qs;
    const QString side = team == 1 ? u"left"_qs : u"right"_qs;
    constexpr int kDigitKeys[] = {0, 321, 322, 323, 331, 332};
    OpenAnsweringForAnswer(kDigitKeys[digit]);
    const bool answering = step_ == TugStep::Answering;
    int keypad = turns_.Remote;
    if (correcting > 0) {
        keypad = correcting;
        turns_.Correcting = true;
    } else if (answering && turns_.Team != team) {
        // Where the teacher gives the turns, or has given it to neither team yet, the team whose key this is takes
        // it, as its arrow would give it; the other orders keep their turn, and the screen's arrows show whose it is.
        if (game_.Option(Opt::ResponseOrder).ToInt() != 0 && turns_.Team != 0)
            return u"key %1 of the %2 side refused, the other side's turn"_qs.arg(digit).arg(side);
        const auto [left, right] = TeamSizes();
        turns_.PickTeam(team, left, right);
        keypad = turns_.Remote;
    }
    if (keypad <= 0 && answering)
        return u"key %1 of the %2 side refused, every player of it has answered"_qs.arg(digit).arg(side);
    if (keypad <= 0)
        return u"the class is not answering"_qs;
    HandleKey(keypad, kDigitKeys[digit]);
    if (answering) {
        const auto [left, right] = TeamSizes();
        turns_.Next(static_cast<TeamTurns::Order>(std::clamp(game_.Option(Opt::ResponseOrder).ToInt(), 0, 2)), left,
                    right);
    }
    return refusal_;
}

// Keys.

void TugMatch::HandleKey(int keypad, int key) {
    refusal_.clear();
    if (stopped_ || !started_)
        return void(refusal_ = u"the game is not under way"_qs);
    if (keypad == teacherKeypad_())
        TeacherKey(key);
    else
        StudentKey(keypad, key);
}

bool TugMatch::AnswersAllShown() const {
    const PlayQuestion* question = game_.Current();
    return step_ == TugStep::Ready && !gameOver_ && !reviewing_ && question && !question->IsBlank() &&
           !question->NotKept && AnswerCount() > 0 && question->AnswersShown >= AnswerCount();
}

void TugMatch::OpenAnsweringForAnswer(int key) {
    // Once every answer is on screen the class is invited to answer: a student's answer opens answering, as the
    // teacher's next Advance would, and counts.
    const int digit = KeyToDigit(key);
    if (AnswersAllShown() && digit >= 1 && digit <= AnswerCount())
        Enter(TugStep::Answering);
}

void TugMatch::StudentKey(int keypad, int key) {
    OpenAnsweringForAnswer(key);
    if (step_ != TugStep::Answering)
        return void(refusal_ = u"the class is not answering"_qs);
    if (keypad < 1 || keypad > kResponderCount)
        return void(refusal_ = u"no player has keypad %1"_qs.arg(keypad));
    // Clear takes the answer back; a 0 or any other key is no answer, and so is every key while the responder lock
    // (option 28) holds answers back.
    const int digit = KeyToDigit(key);
    int answer = key == kClear ? 0 : digit == 0 ? -1 : digit;
    if (game_.Option(Opt::RemoteLock).IsSet())
        answer = -1;
    const PlayQuestion* question = game_.Current();
    const int elapsed = std::max(1, clock_.ElapsedTime());
    const bool right = question && answer > 0 && questions_.CorrectAnswer(*question) == answer;
    const AnswerTaken taken = TakeStudentAnswer(game_, keypad, answer, AnswerCount(), right ? elapsed : -elapsed);
    view_.ShowAnswer(keypad, answer, taken);
    if (!taken.Taken())
        refusal_ = game_.Option(Opt::RemoteLock).IsSet() ? u"answering is locked"_qs : taken.Refusal;
}

void TugMatch::TeacherKey(int key) {
    if (key == kMenu)
        return;  // The screen opens the menu.
    if (step_ == TugStep::Ready && gameOver_) {
        // The review of a question after the game ends with any key.
        reviewing_ = false;
        game_.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::Recording)));
        view_.SaveSession();
        if (!view_.ShowStatistics() && !reviewing_)
            view_.Unload();
        return;
    }
    // Down and Up turn the faces of the status bar while the class answers and after, as the review's line invites.
    const bool faces = step_ == TugStep::Paused || step_ == TugStep::Review || step_ == TugStep::Standings;
    // While its answers are revealed, Up and Down scroll a question too long for its panel.
    const bool used = key == kAdvance || (key == kDown && (faces || step_ == TugStep::Answering)) ||
                      (key == kUp && faces) || ((key == kUp || key == kDown) && step_ == TugStep::Ready) ||
                      ((key == kShowAnswer || key == kOmit) && step_ == TugStep::Answering) ||
                      (key == kShowAnswer && (step_ == TugStep::Review || step_ == TugStep::Winner));
    if (!used)
        return void(refusal_ = u"the key has no use in this step"_qs);
    if (faces && key == kDown) {
        if (!view_.TurnStatusFace(true))
            refusal_ = u"the status bar shows its last face"_qs;
        return;
    }
    if (faces && key == kUp && step_ != TugStep::Paused) {
        if (!view_.TurnStatusFace(false))
            refusal_ = u"the status bar shows its first face"_qs;
        return;
    }
    switch (step_) {
        case TugStep::Ready:
            if (key == kAdvance)
                RevealNextAnswer();
            else if (!view_.ScrollQuestion(key == kDown))
                refusal_ = u"the question does not scroll that way"_qs;
            break;
        case TugStep::Answering:
            if (key == kAdvance) {
                if (!KeyboardMode() || AllAnswered())
                    Enter(TugStep::Review);
                else
                    view_.Message(u"All students must answer."_qs);
            } else if (key == kDown) {
                Enter(TugStep::Paused);
                (void)view_.TurnStatusFace(true);
            } else if (AllAnswered()) {
                refusal_ = u"every player has answered"_qs;
            } else if (QString why = view_.ShowUnanswered(); !why.isEmpty()) {
                refusal_ = std::move(why);
            }
            break;
        case TugStep::Percent:
            if (key == kAdvance) {
                percent_.Stop();
                EnterArena();
            }
            break;
        case TugStep::Arena:
            if (key == kAdvance) {
                delay_.Stop();
                AfterArena();
            }
            break;
        case TugStep::Standings:
            if (key == kAdvance) {
                if (IsGameOver())
                    Enter(TugStep::Winner);
                else
                    NextQuestion();
            }
            break;
        case TugStep::Review:
            if (const PlayQuestion* question = game_.Current(); question && question->NotKept) {
                // Nothing was asked there, so there is no answer to show nor share to give: the rope does not move.
                if (key == kAdvance)
                    EnterArena();
                else if (key == kShowAnswer)
                    refusal_ = u"the question's problem was not kept, so it has no answer to show"_qs;
                break;
            }
            if (key == kShowAnswer) {
                if (const PlayQuestion* question = game_.Current(); question && question->Status == 2) {
                    refusal_ = u"the correct answer is already shown"_qs;
                    break;
                }
                EditCurrent([](PlayQuestion& q) { q.Status = 2; });
                ShowQuestion(2);
            } else if (key == kAdvance) {
                const PlayQuestion* question = game_.Current();
                if (question && question->Status == 2) {
                    Enter(TugStep::Percent);
                } else {
                    EditCurrent([](PlayQuestion& q) { q.Status = 2; });
                    ShowQuestion(2);
                    // Timed play shows the correct answer as long again, and goes on by itself.
                    if (Timed() && question)
                        clock_.Init(&game_, TimedStepSeconds(question->Times.Answers), CountdownClock::Direction::Down,
                                    CountdownClock::TickUnit::Seconds);
                }
            }
            break;
        case TugStep::Paused:
            if (key == kAdvance) {
                Enter(TugStep::Review);
            } else if (key == kUp) {
                // Answering goes on once the cells are back.
                (void)view_.TurnStatusFace(false);
                if (view_.StatusShowsCells())
                    Enter(TugStep::Answering);
            }
            break;
        case TugStep::Winner:
            if (key == kAdvance || key == kShowAnswer)
                EndOfGame();
            break;
    }
}

void TugMatch::RevealNextAnswer() {
    const int count = AnswerCount();
    const PlayQuestion* question = game_.Current();
    const int shown = question ? question->AnswersShown : count;
    const bool oneByOne = game_.Option(Opt::AnswersOneByOne).IsSet();
    int result = 2;
    if (shown < count) {
        const int next = oneByOne ? shown + 1 : count;
        EditCurrent([next](PlayQuestion& q) { q.AnswersShown = next; });
        result = next < count ? 0 : 1;
    }
    if (result == 0) {
        view_.ShowStatus(u"Get Ready"_qs);
        ShowQuestion(100 + shown + 1);
    } else if (result == 1) {
        view_.ShowStatus(u"Get Set"_qs);
        view_.PlayVoice(u"getset"_qs);
        ShowQuestion(1);
        if (!oneByOne)
            view_.SpeakQuestion(false, true);
    } else {
        Enter(TugStep::Answering);
        return;
    }
    if (Timed() && question)
        clock_.Init(&game_, TimedStepSeconds(question->Times.Answers) * 10, CountdownClock::Direction::Down,
                    CountdownClock::TickUnit::Tenths);
}

void TugMatch::ShowQuestion(int status) {
    const PlayQuestion* question = game_.Current();
    view_.ShowQuestion(question ? StatusShownToClass(questions_, *question, status) : status);
}

void TugMatch::PullShown() {
    if (step_ == TugStep::Arena)
        delay_ = time_.After(kPullDelayMilliseconds, [this] { Advance(); });
}

void TugMatch::AfterArena() {
    if (IsGameOver()) {
        // The pull can come to its end while the teacher, who cut it short, is being asked: that asks nothing more.
        if (std::exchange(askingTopPlayers_, true))
            return;
        const bool top = view_.AskTopPlayers();
        askingTopPlayers_ = false;
        Enter(top ? TugStep::Standings : TugStep::Winner);
        return;
    }
    NextQuestion();
}

void TugMatch::NextQuestion() {
    if (InImpromptu()) {
        // The next impromptu question, or back to the selected ones, whose change reads it.
        if (impromptu_->GotoNext())
            Enter(TugStep::Ready);
        else
            (void)impromptu_->ModeOff();
        return;
    }
    SetCurrentIndex(CurrentIndex() + 1);
    Enter(TugStep::Ready);
}

void TugMatch::EndOfGame() {
    ending_.Stop();
    delay_.Stop();
    if (!KeyboardMode() && !statisticsShown_) {
        statisticsShown_ = true;
        view_.ShowStatistics();
    }
    if (!reviewing_)
        view_.Unload();
}

void TugMatch::EndByTeacher() {
    if (gameOver_)
        return;
    endedByTeacher_ = true;
    EnterArena();
}

void TugMatch::ShowSpecificQuestion(int number) {
    if (number < 1 || number > QuestionCount())
        return;
    reviewing_ = true;
    SetCurrentIndex(number);
    Enter(TugStep::Ready);
    ShowQuestion(2);
}

void TugMatch::SetTimeLeft(int seconds) {
    // A limit of 0:00 would start a clock that runs below zero and never ends the game.
    if (seconds <= 0)
        return;
    total_.Init(&game_, seconds, CountdownClock::Direction::Down, CountdownClock::TickUnit::Seconds);
}

void TugMatch::StartAutoplay() {
    if (!autoplay_.IsActive())
        autoplay_ = time_.Every(100, [this] { AutoplayTick(); });
}

void TugMatch::AutoplayTick() {
    if (autoplayAccuracy_ == 0)
        autoplayAccuracy_ = random_.Integer(15, 85);
    ++autoplayKeypad_;
    const GameState& state = game_.State();
    const PlayQuestion* question = game_.Current();
    if (step_ == TugStep::Answering && question && !state.Slots[autoplayKeypad_ - 1].Student.IsBlank()) {
        const bool left = !state.Teams.empty() && state.Teams[0].HasKeypad(autoplayKeypad_);
        const int chance = left ? autoplayAccuracy_ : 100 - autoplayAccuracy_;
        const int answer = random_.Integer(1, 100) < chance ? questions_.CorrectAnswer(*question)
                                                            : random_.Integer(1, std::max(1, AnswerCount()));
        constexpr int kKeys[] = {352, 321, 322, 323, 331, 332, 333, 341, 342, 343};
        if (answer >= 0 && answer <= 9)
            HandleKey(autoplayKeypad_, kKeys[answer]);
    }
    if (autoplayKeypad_ >= kResponderCount) {
        autoplayAccuracy_ = 0;
        autoplayKeypad_ = 0;
    }
}
