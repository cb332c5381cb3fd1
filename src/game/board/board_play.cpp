#include "game/board/board_play.h"

#include <algorithm>
#include <cmath>

#include "game/board/board_questions.h"
#include "game/flow/input_gate.h"
#include "game/flow/key_codes.h"
#include "game/model/game.h"
#include "game/sound/sound_handler.h"
#include "game/storage/question_answers.h"
#include "platform/system/numbers.h"
#include "platform/system/random_source.h"
#include "responders/key_codes.h"

namespace {

constexpr int kTimedMode = 2;
constexpr int kSelectionMode = 3;
constexpr int kWallSeconds = 4;
constexpr int kBuzzInMode = 5;
constexpr int kBuzzInSeconds = 6;
constexpr int kBuzzedInSeconds = 7;
constexpr int kGradedAnswerSeconds = 9;
constexpr int kDoneSeconds = 11;
constexpr int kInputDevice = 16;
constexpr int kReadingSpeed = 26;
constexpr int kOneByOne = 23;
constexpr int kMaxChoices = 24;
constexpr int kSpeech = 30;

constexpr int kEarlyBuzzLockSeconds = 3;
constexpr int kBonusMilliseconds = 4000;

const QColor kBlack{0, 0, 0};
const QColor kGreen{0, 255, 0};
const QColor kYellow{255, 255, 0};

/// RAII count of stage changes in progress; keys wait while any runs.
class StageChange {
public:
    explicit StageChange(int& count) : count_(count) { ++count_; }
    ~StageChange() { --count_; }
    StageChange(const StageChange&) = delete;
    StageChange& operator=(const StageChange&) = delete;

private:
    int& count_;
};

constexpr int Key(ResponderKey key) {
    return static_cast<int>(key);
}

}  // namespace

BoardPlay::BoardPlay(Services services, QObject* parent)
    : QObject(parent),
      game_(services.Played),
      view_(services.View),
      questions_(services.Questions),
      time_(services.Time),
      sound_(services.Sound),
      input_(services.Input),
      random_(services.Random),
      teacherKeypad_(std::move(services.TeacherKeypad)),
      holdAutosave_([hold = std::move(services.HoldAutosave), this](bool held) {
          holding_ = held;
          hold(held);
      }),
      questClock_(services.Time),
      wallClock_(services.Time) {
    connect(&questClock_, &CountdownClock::Ticked, this, &BoardPlay::QuestionClockTicked);
    connect(&wallClock_, &CountdownClock::Ticked, this, &BoardPlay::WallClockTicked);
    connect(&input_, &InputGate::Changed, this, &BoardPlay::GateChanged);
}

BoardPlay::~BoardPlay() {
    // A board that goes with a question open must not keep the autosave held for the games after it.
    if (holding_)
        holdAutosave_(false);
}

// ---- Reading the game

const Board& BoardPlay::TheBoard() const {
    static const Board none;
    const Board* board = game_.State().AsBoard();
    return board ? *board : none;
}

const BoardSlot* BoardPlay::CurrentSlot() const {
    return TheBoard().Current();
}

const PlayQuestion* BoardPlay::Question() const {
    const BoardSlot* slot = CurrentSlot();
    return slot ? &slot->Question : nullptr;
}

int BoardPlay::TeamCount() const {
    return static_cast<int>(game_.State().Teams.size());
}

bool BoardPlay::Timed() const {
    return game_.Option(kTimedMode).IsSet();
}

int BoardPlay::BuzzMode() const {
    return game_.Option(kBuzzInMode).ToInt();
}

GameMode BoardPlay::Mode() const {
    return game_.State().Options.Mode();
}

int BoardPlay::OptionSeconds(int option) const {
    const int seconds = game_.Option(option).ToInt();
    // The set-up offers the highest value of each clock as "Unlimited Time": the teacher moves on.
    const int unlimited = option == kWallSeconds ? 61 : 11;
    return seconds == unlimited ? 0 : std::max(seconds, 0);
}

bool BoardPlay::IsTeacher(int keypad) const {
    return keypad == teacherKeypad_();
}

bool BoardPlay::IsTeamGame() const {
    return game_.Kind() == ActivityKind::TeamBoard;
}

bool BoardPlay::IsFreeResponse() const {
    const PlayQuestion* question = Question();
    return question && questions_.IsFreeResponse(*question);
}

int BoardPlay::AnswerCount() const {
    const PlayQuestion* question = Question();
    return question ? questions_.AnswerCount(*question, game_.Option(kMaxChoices).ToInt()) : 0;
}

int BoardPlay::CorrectAnswer() const {
    const PlayQuestion* question = Question();
    return question && !question->IsBlank() ? questions_.CorrectAnswer(*question) : 10;
}

int BoardPlay::TeamResult(int team) const {
    const BoardSlot* slot = CurrentSlot();
    if (!slot || team < 1 || team > static_cast<int>(slot->TeamResults.size()))
        return 0;
    return slot->TeamResults[team - 1];
}

int BoardPlay::TeamsLeft() const {
    int left = 0;
    for (int team = 1; team <= TeamCount(); ++team)
        left += TeamResult(team) != 2;
    return left;
}

int BoardPlay::QuestsLeft() const {
    const Board& board = TheBoard();
    int left = 0;
    for (int c = 0; c < board.CategoryCount(); ++c)
        for (const BoardSlot& slot : board.Columns[c].Slots)
            left += slot.Status == 0;
    return left;
}

bool BoardPlay::InputOpen() const {
    return input_.IsOpen() && !busy_.IsActive();
}

BoardStage BoardPlay::Stage() const {
    return static_cast<BoardStage>(TheBoard().Stage);
}

int BoardPlay::Column() const {
    return TheBoard().Column;
}

int BoardPlay::Row() const {
    return TheBoard().Row;
}

int BoardPlay::Turn() const {
    return TheBoard().Turn;
}

int BoardPlay::PointValue() const {
    const BoardSlot* slot = CurrentSlot();
    return slot ? SlotPoints(Row(), slot->Bonus == 1) : 0;
}

bool BoardPlay::IsTeamLocked(int team) const {
    const auto* play = std::get_if<TeamBoardPlay>(&game_.State().Play);
    return play && team >= 1 && team <= static_cast<int>(play->EarlyBuzzLocks.size()) && play->EarlyBuzzLocks[team - 1];
}

// ---- Changing it

void BoardPlay::SetStage(BoardStage stage) {
    if (Stage() == stage)
        return;
    game_.Edit(GamePart::Content)->AsBoard()->Stage = static_cast<int>(stage);
    emit StageChanged(stage);
}

void BoardPlay::SetSlotStatus(int status) {
    auto edit = game_.Edit(GamePart::Content);
    if (BoardSlot* slot = edit->AsBoard()->Current())
        slot->Status = status;
}

void BoardPlay::SetTeamResult(int team, int result) {
    auto edit = game_.Edit(GamePart::Content);
    BoardSlot* slot = edit->AsBoard()->Current();
    if (!slot || team < 1)
        return;
    if (static_cast<int>(slot->TeamResults.size()) < TeamCount())
        slot->TeamResults.resize(TeamCount());
    if (team <= static_cast<int>(slot->TeamResults.size()))
        slot->TeamResults[team - 1] = result;
}

void BoardPlay::SetTurn(int team) {
    if (Turn() != team)
        game_.Edit(GamePart::Content)->AsBoard()->Turn = team;
}

void BoardPlay::SetCurrent(int column, int row) {
    if (Column() == column && Row() == row)
        return;
    auto edit = game_.Edit(GamePart::Content);
    edit->AsBoard()->Column = column;
    edit->AsBoard()->Row = row;
}

void BoardPlay::SetGameMode(GameMode mode) {
    game_.SetOption(17, OptionValue::Integer(static_cast<int>(mode)));
}

// ---- Showing

void BoardPlay::Change(ScreenChange change) {
    if (change.Old == BoardPanel::None)
        change.Old = panel_;
    if (change.Flags & ScreenSwapBottom) {
        change.PreviousBottom = bottom_;
        bottom_ = change.Bottom;
    }
    if (change.Flags & (ScreenMoveLeft | ScreenMoveRight | ScreenMoveUp | ScreenMoveDown))
        panel_ = change.New;
    // Changes asked for together run together, and keys wait until the last has ended.
    const qint64 now = time_.Milliseconds();
    busyUntil_ = std::max(busyUntil_, now + kScreenChangeMilliseconds);
    busy_ = time_.After(static_cast<int>(busyUntil_ - now), [this] {
        if (advancePending_ && input_.IsOpen())
            AdvanceFromClock();
    });
    view_.ChangeScreen(change);
}

void BoardPlay::ShowQuestion(int displayStatus, int answers) {
    // The board keeps how far a question has been shown, as the question display would.
    const int shown = displayStatus == kShowWhole ? 2 : displayStatus == kShowQuestionOnly ? 0 : 1;
    if (const PlayQuestion* question = Question(); question && question->Status < shown)
        game_.Edit(GamePart::Content)->AsBoard()->Current()->Question.Status = shown;
    view_.ShowQuestion(displayStatus, answers);
}

void BoardPlay::SetQuestStatus(const QString& text, const QColor& back, const QColor& fore, bool blink) {
    view_.ShowQuestStatus(text, back, fore, blink);
}

void BoardPlay::SwapBottom(BottomStrip strip) {
    Change({.Flags = ScreenSwapBottom, .Bottom = strip});
}

void BoardPlay::Speak(const QString& text) {
    if (!game_.Option(kSpeech).IsSet())
        return;
    sound_.PurgeVoice();
    sound_.QueueWave(QString::fromUtf16(SoundHandler::kSpeech) + text, false);
}

// ---- Starting and stopping

void BoardPlay::Start(Opening opening) {
    stopped_ = false;
    {
        auto edit = game_.Edit(GamePart::Play);
        if (auto* play = std::get_if<TeamBoardPlay>(&edit->Play))
            play->EarlyBuzzLocks.assign(TeamCount(), false);
        Board& board = *edit->AsBoard();
        // A question that was open when the program stopped was never finished: it stays to be played.
        board.Stage = static_cast<int>(BoardStage::Board);
        if (opening == Opening::Resumed || board.Column == 0 || board.Row == 0) {
            board.Column = 1;
            board.Row = 1;
        }
    }
    earlyClocks_.clear();
    for (int team = 1; team <= TeamCount(); ++team) {
        earlyClocks_.push_back(std::make_unique<CountdownClock>(time_));
        connect(earlyClocks_.back().get(), &CountdownClock::Ticked, this, [this, team] { EarlyBuzzTicked(team); });
    }
    holdAutosave_(false);
    Change({.Flags = kScreenStartOfPlay, .New = BoardPanel::Board});
    view_.HighlightSlot(Column(), Row());
    if (Mode() == GameMode::InPlay && Turn() == 0 && TeamCount() > 0)
        PassTurn();
    else
        view_.RefreshStandings(false);
    view_.ShowPickMessage();
    if (Mode() == GameMode::InPlay) {
        const int token = Turn() >= 1 && Turn() <= TeamCount() ? game_.State().Teams[Turn() - 1].Token : 0;
        sound_.QueueWave(u"team%1"_qs.arg(token, 2, 10, QChar(u'0')), true);
        sound_.QueueWave(u"question"_qs, false);
        if (Timed() && TeamCount() > 1 && OptionSeconds(kWallSeconds) > 0)
            StartWallTimer();
    }
}

void BoardPlay::Stop() {
    stopped_ = true;
    StopQuestionClock();
    wallClock_.SetPaused(true);
    computer_.Stop();
    bonus_.Stop();
    buzzFlush_.Stop();
    for (auto& clock : earlyClocks_)
        clock->SetPaused(true);
}

void BoardPlay::CloseOpenQuestion() {
    if (Stage() == BoardStage::Board)
        return;
    if (playing_ && CurrentSlot() && CurrentSlot()->Status == 0)
        SetSlotStatus(-1);
    ReturnToBoard();
}

// ---- Choosing a slot

void BoardPlay::ChooseSlot(int column, int row) {
    if (bonus_.IsActive() || adjusting_ || !InputOpen() || stageChanges_ > 0 || stopped_)
        return;
    if (Stage() != BoardStage::Board || column < 1 || column > 5 || row < 1 || row > 5)
        return;
    if (paused_)
        ResumeGame(static_cast<KeySource>(game_.Option(kInputDevice).ToInt()), teacherKeypad_());
    view_.DisableAnswerBars();
    SetCurrent(column, row);
    view_.HighlightSlot(column, row);
    const int status = CurrentSlot()->Status;
    if (Mode() == GameMode::InPlay && status == 0)
        OpenSlot();
    else if ((Mode() == GameMode::InPlay && status != 0) || Mode() == GameMode::Recording)
        ReviewSlot();
}

void BoardPlay::OpenSlot() {
    playing_ = true;
    holdAutosave_(true);
    {
        auto edit = game_.Edit(GamePart::Content);
        BoardSlot& slot = *edit->AsBoard()->Current();
        questions_.Prepare(slot.Question);
        // Nothing of an unfinished earlier try counts.
        slot.Question.Responses = {};
        slot.TeamResults.assign(TeamCount(), 0);
    }
    if (CurrentSlot()->Bonus == 1) {
        sound_.QueueWave(u"bonus"_qs, true);
        view_.ShowBonus(true);
        bonus_ = time_.After(kBonusMilliseconds, [this] {
            view_.ShowBonus(false);
            PlaySlot();
        });
        return;
    }
    PlaySlot();
}

void BoardPlay::PlaySlot() {
    if (stopped_)
        return;
    resultsShown_ = false;
    view_.ShowWallClock(false);
    wallClock_.SetPaused(true);
    SetQuestStatus({}, kBlack, kBlack, false);
    view_.HideQuestionContent();
    const BoardSlot& slot = *CurrentSlot();
    if (slot.Bonus != 1)
        sound_.QueueWave(u"point%1"_qs.arg(Row() * 100), true);
    ShowQuestion(kShowQuestionOnly, 0);
    if (Timed())
        view_.ShowPauseButton(true);
    Change({.Flags = kScreenSlotChosen,
            .New = BoardPanel::Question,
            .Old = BoardPanel::Board,
            .Column = Column(),
            .Row = Row(),
            .Value = QString::number(PointValue()),
            .FlyValue = slot.Bonus != 1,
            .Bottom = IsTeamGame() ? BottomStrip::Status : BottomStrip::Responders});
    SetQuestionStage(BoardStage::GetReady);
}

void BoardPlay::ReviewSlot() {
    playing_ = false;
    view_.HideQuestionContent();
    for (int team = 1; team <= TeamCount(); ++team)
        view_.SetTeamButton(team, TeamButtonLook::Black);
    const int status = CurrentSlot()->Status;
    if (IsTeamGame()) {
        if (status == -1) {
            SetQuestStatus(u"All Wrong!"_qs, QColor(255, 0, 0), kBlack, false);
        } else {
            SetQuestStatus(u"Correct!"_qs, kGreen, kBlack, false);
            if (status >= 1 && status <= TeamCount())
                view_.SetTeamButton(status, TeamButtonLook::TeamColour);
        }
    } else if (const std::optional<int> percent = QuestionPercent(Column(), Row())) {
        SetQuestStatus(u"%1% Correct!"_qs.arg(*percent), PercentColour(*percent), kBlack, false);
    }
    ShowQuestion(kShowWhole, AnswerCount());
    view_.ShowPauseButton(false);
    Change({.Flags = kScreenSlotChosen,
            .New = BoardPanel::Question,
            .Old = BoardPanel::Board,
            .Column = Column(),
            .Row = Row(),
            .Value = QString::number(PointValue()),
            .FlyValue = CurrentSlot()->Bonus != 1,
            .Team = IsTeamGame() && status >= 1 ? status : 0,
            .Bottom = BottomStrip::Status});
    SetQuestionStage(BoardStage::Done);
}

// ---- The stages

void BoardPlay::SetQuestionStage(BoardStage stage) {
    const StageChange guard(stageChanges_);
    const bool timed = Timed();
    switch (stage) {
        case BoardStage::GetReady: {
            view_.TellServerResponders(ServerStep::NewQuestion);
            view_.ScrollQuestion(0);
            view_.StatusBarCommand(StatusBarStep::ResetColours);
            answerShown_ = false;
            selAnswer_ = 0;
            SetStage(stage);
            if (!IsTeamGame()) {
                if (bottom_ != BottomStrip::Responders)
                    SwapBottom(BottomStrip::Responders);
                SwapBottom(BottomStrip::Status);
            }
            sound_.PlayMidi(u"question"_qs, true);
            sound_.QueueWave(u"getready"_qs, false);
            SpeakQuestion(sound_, game_, questions_.Spoken(*Question()), true, false, false);
            if (timed && game_.Option(kReadingSpeed).ToInt() != 0) {
                const ReadingTimes times = questions_.TimesOf(*Question(), game_.State().Options);
                game_.Edit(GamePart::Content)->AsBoard()->Current()->Question.Times = times;
                RunQuestionClock(times.Question);
                SetQuestStatus(u"Get ready"_qs, kBlack, kGreen, false);
            } else {
                view_.ShowContinue(IsFreeResponse() ? u"Allow Buzz-In"_qs : u"Show Answers"_qs);
                SetQuestStatus(u"Get ready..."_qs, kBlack, kGreen, true);
            }
            break;
        }
        case BoardStage::GetSet: {
            SetStage(stage);
            if (timed)
                RunQuestionClock(Question()->Times.Answers);
            game_.Edit(GamePart::Content)->AsBoard()->Current()->Question.AnswersShown = 0;
            RevealNextAnswer();
            const bool oneByOne = game_.Option(kOneByOne).IsSet();
            if (oneByOne && Question()->AnswersShown < AnswerCount()) {
                if (!timed && Question()->Times.Answers > 0)
                    view_.ShowContinue(u"Next Answer"_qs);
                break;
            }
            sound_.PlayMidi(u"answers"_qs, true);
            sound_.QueueWave(u"getset"_qs, true);
            if (!oneByOne)
                SpeakQuestion(sound_, game_, questions_.Spoken(*Question()), false, true, false);
            if (timed) {
                SetQuestStatus(u"Get set"_qs, kBlack, kYellow, false);
            } else {
                view_.ShowContinue(IsTeamGame() ? u"Allow Buzz-In"_qs : u"Allow Answers"_qs);
                SetQuestStatus(u"...Get set..."_qs, kBlack, kYellow, true);
            }
            break;
        }
        case BoardStage::BuzzIn: {
            view_.ScrollQuestion(2);
            selAnswer_ = 0;
            answerClockArmed_ = false;
            if (IsTeamGame() && (BuzzMode() == 1 || BuzzMode() == 2)) {
                SetStage(stage);
                const Wand wand = NextRandomWand();
                if (wand.Keypad > 0)
                    OnBuzzIn(static_cast<KeySource>(game_.Option(kInputDevice).ToInt()), wand.Keypad, 0);
                else if (wand.Team > 0)
                    OnBuzzIn(KeySource::Keyboard, wand.Team, -1);
                view_.ShowChooseStatus(-1);
            } else if (IsTeamGame()) {
                if (computer_.IsActive())
                    computerDelay_ = 50;
                view_.ShowContinue(u"End Question"_qs);
                SetStage(stage);
                sound_.PlayMidi(u"buzzin"_qs, true);
                sound_.QueueWave(BuzzMode() == 3 ? u"answernow"_qs : u"buzzin"_qs, true);
                const int seconds = OptionSeconds(kBuzzInSeconds);
                if (!timed || seconds == 0)
                    StopQuestionClock();
                else
                    RunQuestionClock(seconds);
                view_.ShowBuzzInStatus(-1);
            } else {
                view_.TellServerResponders(ServerStep::BeginQuestion);
                SetStage(stage);
                const int seconds = game_.Option(kGradedAnswerSeconds).ToInt();
                if (seconds > 0 && seconds <= 60) {
                    view_.ShowQuestionClock(false);
                    view_.ShowContinue({});
                    RunQuestionClock(seconds * 10, CountdownClock::TickUnit::Tenths);
                    view_.ShowSmallStatus({});
                }
                sound_.QueueWave(u"answernow"_qs, true);
                SwapBottom(BottomStrip::Responders);
                // Without a limit no countdown runs, and a clock at a standstill would read as time up or paused.
                view_.ShowQuestionClock(seconds > 0 && seconds <= 60);
            }
            break;
        }
        case BoardStage::BuzzedIn: {
            SetStage(stage);
            if (timed)
                StopQuestionClock();
            sound_.PlayMidi(u"buzzedin"_qs, true);
            view_.SetTeamButton(Turn(), TeamButtonLook::TeamColour);
            const int seconds = OptionSeconds(kBuzzedInSeconds);
            if (timed && seconds != 0 && !IsFreeResponse()) {
                RunQuestionClock(seconds);
                answerClockArmed_ = true;
                view_.ShowChooseStatus(seconds);
            } else {
                view_.ShowChooseStatus(0);
            }
            if (IsFreeResponse()) {
                view_.ShowVerifyButtons(true);
                view_.TellServerResponders(ServerStep::SelectImpromptuAnswer);
            } else {
                view_.ShowContinue(u"No Guess"_qs);
            }
            break;
        }
        case BoardStage::Final: {
            view_.ShowQuestionClock(false);
            SetStage(stage);
            sound_.PlayMidi(u"final"_qs, false);
            sound_.QueueWave(u"final"_qs, false);
            view_.HighlightAnswer(selAnswer_, kYellow);
            if (timed) {
                if (answerClockArmed_)
                    RunOnQuestionClock();
            } else {
                view_.ShowContinue(u"Check Answer"_qs);
            }
            SetQuestStatus(u"...and..."_qs, kYellow, kBlack, !timed);
            break;
        }
        case BoardStage::Judged: {
            view_.TellServerResponders(ServerStep::EndQuestion);
            StopQuestionClock();
            view_.ShowQuestionClock(false);
            SetStage(stage);
            ShowWholeQuestion();
            if (!IsTeamGame() && timed)
                SetQuestionStage(BoardStage::Done);
            break;
        }
        case BoardStage::Done: {
            view_.TellServerResponders(ServerStep::EndQuestion);
            view_.ShowQuestionClock(false);
            sound_.PlayMidi(u"queswall"_qs, true);
            view_.SaveSession();
            if (!IsTeamGame() && playing_ && !resultsShown_) {
                AnimateNextTeam();
                SetQuestStatus(u"Results"_qs, kGreen, kBlack, true);
                SwapBottom(BottomStrip::Status);
                ScoreGradedQuestion();
                SetStage(BoardStage::Judged);
                resultsShown_ = true;
            }
            SetStage(stage);
            view_.ShowContinue(u"Next Question"_qs);
            view_.ShowHighlight(false);
            const int seconds = OptionSeconds(kDoneSeconds);
            if (timed && seconds > 0)
                RunQuestionClock(seconds);
            else
                StopQuestionClock();
            ShowQuestion(kShowWhole, AnswerCount());
            break;
        }
        default: break;
    }
}

bool BoardPlay::RevealNextAnswer() {
    AnswerReveal reveal = AnswerReveal::AllShownAlready;
    {
        auto edit = game_.Edit(GamePart::Content);
        PlayQuestion& question = edit->AsBoard()->Current()->Question;
        reveal = ::ShowNextAnswer(question, AnswerCount(), game_.State().Options);
    }
    const int shown = Question()->AnswersShown;
    if (reveal == AnswerReveal::MoreToCome) {
        ShowQuestion(kShowFirstAnswers + shown, shown);
    } else if (reveal == AnswerReveal::LastShown) {
        SetQuestStatus(u"Get set..."_qs, kBlack, kYellow, false);
        ShowQuestion(IsFreeResponse() ? kShowQuestionOnly : kShowAllAnswers, shown);
    }
    if (reveal != AnswerReveal::AllShownAlready && game_.Option(kOneByOne).IsSet()) {
        const SpokenQuestion spoken = questions_.Spoken(*Question());
        if (shown >= 1 && shown <= spoken.Answers.size() && !spoken.HasAnswerPictures) {
            const bool byNumber = game_.Option(22).ToInt() == 1;
            const QString label =
                byNumber ? QString::number(shown) : QString(QChar(static_cast<char16_t>(u'A' + shown - 1)));
            Speak(u"Answer "_qs + label + u": "_qs + spoken.Answers[shown - 1]);
        }
    }
    view_.ScrollQuestion(2);
    return reveal == AnswerReveal::AllShownAlready;
}

void BoardPlay::ShowWholeQuestion() {
    ShowQuestion(kShowWhole, AnswerCount());
}

void BoardPlay::RevealCorrectAnswer() {
    if (answerShown_ || !Question())
        return;
    ShowQuestion(kShowAllAnswers, Question()->AnswersShown);
    view_.HighlightAnswer(CorrectAnswer(), kGreen);
    view_.ShowHighlight(true);
    answerShown_ = true;
}

void BoardPlay::CloseQuestionAllWrong(const QString& message) {
    view_.ShowContinue({});
    SetStage(BoardStage::Judged);
    if (!message.isEmpty())
        SetQuestStatus(message, QColor(255, 0, 0), kBlack, !Timed());
    SetSlotStatus(-1);
    view_.ShowHighlight(true);
    if (game_.Option(kSpeech).IsSet()) {
        const SpokenQuestion spoken = questions_.Spoken(*Question());
        const int correct = CorrectAnswer();
        QString text = u"The correct answer is: "_qs;
        if (correct >= 1 && correct <= spoken.Answers.size()) {
            const bool byNumber = game_.Option(22).ToInt() == 1;
            text += u"Answer "_qs +
                    (byNumber ? QString::number(correct) : QString(QChar(static_cast<char16_t>(u'A' + correct - 1)))) +
                    u": "_qs + spoken.Answers[correct - 1];
        }
        Speak(text);
    }
    if (!Timed() && IsTeamGame()) {
        const int seconds = game_.Option(kGradedAnswerSeconds).ToInt();
        if (seconds != 0 && seconds <= 60)
            StopQuestionClock();
        view_.ShowContinue(u"Review"_qs);
    }
    PassTurn();
}

void BoardPlay::PassTurn() {
    const int teams = TeamCount();
    if (teams > 0)
        SetTurn(Turn() < 1 ? random_.Integer(1, teams) : Turn() % teams + 1);
    view_.RefreshStandings(false);
}

void BoardPlay::EndQuestion() {
    if (!IsTeamGame()) {
        if (!Question()->WasAnswered() &&
            !view_.Confirm(u"No students have answered yet. Are you sure you want to end the question?"_qs))
            return;
        SetSlotStatus(2);
        SetQuestionStage(BoardStage::Judged);
        return;
    }
    if (TeamsLeft() == TeamCount() && !Timed() &&
        view_.Confirm(u"No teams have buzzed in yet. Would you like to give your students more time to answer the "
                      u"question?"_qs))
        return;
    CloseQuestionAllWrong(u"No buzz-in!"_qs);
    SetQuestionStage(BoardStage::Done);
}

// ---- The clocks

void BoardPlay::QuestionClockTicked() {
    if (stopped_)
        return;
    const int count = questClock_.Value();
    switch (Stage()) {
        case BoardStage::BuzzIn:
            if (count <= 0)
                AdvanceFromClock();
            else if (IsTeamGame())
                view_.ShowBuzzInStatus(count);
            break;
        case BoardStage::BuzzedIn:
            if (count <= 0)
                JudgeWrong(u"Time's up!"_qs);
            else
                view_.ShowChooseStatus(count);
            break;
        case BoardStage::GetReady:
        case BoardStage::GetSet:
            if (!IsTeamGame() && !questClock_.Paused())
                view_.ShowReadingClockPicture();
            if (count == 0)
                AdvanceFromClock();
            break;
        default:
            if (count == 0)
                AdvanceFromClock();
            break;
    }
}

void BoardPlay::AdvanceFromClock() {
    // The clock's zero is the teacher's advance key; held back by a screen change, it acts once that is over.
    advancePending_ = false;
    if (stopped_)
        return;
    if (!HandleKey(KeySource::Mouse, teacherKeypad_(), Key(ResponderKey::Right)))
        advancePending_ = true;
}

void BoardPlay::RunQuestionClock(int start, CountdownClock::TickUnit unit) {
    questClock_.Init(&game_, start, CountdownClock::Direction::Down, unit);
    if (!input_.IsOpen() && !questClock_.Paused()) {
        questClock_.PauseWithMessage(questClock_.Text());
        clockHeldByGate_ = true;
    }
}

void BoardPlay::StopQuestionClock() {
    clockHeldByGate_ = false;
    questClock_.SetPaused(true);
}

void BoardPlay::RunOnQuestionClock() {
    if (input_.IsOpen())
        questClock_.SetPaused(false);
    else
        clockHeldByGate_ = true;
}

void BoardPlay::GateChanged(bool open) {
    if (!open) {
        if (!questClock_.Paused()) {
            questClock_.PauseWithMessage(questClock_.Text());
            clockHeldByGate_ = true;
        }
        return;
    }
    if (std::exchange(clockHeldByGate_, false)) {
        if (paused_)
            clockRanBeforePause_ = true;
        else
            questClock_.SetPaused(false);
    }
    if (advancePending_ && !busy_.IsActive())
        AdvanceFromClock();
}

void BoardPlay::StartWallTimer() {
    const int seconds = OptionSeconds(kWallSeconds);
    if (seconds <= 0)
        return;
    wallClock_.Init(&game_, seconds, CountdownClock::Direction::Down, CountdownClock::TickUnit::Seconds);
    view_.ShowWallClock(true);
}

void BoardPlay::WallClockTicked() {
    if (stopped_ || Mode() == GameMode::Recording || Stage() != BoardStage::Board || wallClock_.Value() != 0)
        return;
    sound_.QueueWave(u"timeup"_qs, true);
    StartWallTimer();
    PassTurn();
    const int token = Turn() >= 1 ? game_.State().Teams[Turn() - 1].Token : 0;
    sound_.QueueWave(u"team%1"_qs.arg(token, 2, 10, QChar(u'0')), false);
    sound_.QueueWave(u"question"_qs, false);
}

// ---- Pause

void BoardPlay::PauseGame(KeySource source, int keypad) {
    if (!paused_)
        clockRanBeforePause_ = !questClock_.Paused() || clockHeldByGate_;
    paused_ = true;
    StopQuestionClock();
    pausedBy_ = keypad;
    if ((source == KeySource::Responder || source == KeySource::ScreenRemote) && !IsTeacher(keypad)) {
        view_.ShowPaused(u"Paused by %1"_qs.arg(keypad));
        sound_.QueueWave(QString::number(keypad), true);
    } else {
        view_.ShowPaused(u"- Paused -"_qs);
    }
}

void BoardPlay::ResumeGame(KeySource, int keypad) {
    if (keypad != pausedBy_ && !IsTeacher(keypad))
        return;
    const bool wasPaused = std::exchange(paused_, false);
    view_.ShowPaused({});
    // Only a clock that the pause stopped runs on; one that play had stopped stays so.
    if (wasPaused && clockRanBeforePause_)
        RunOnQuestionClock();
    clockRanBeforePause_ = false;
}

void BoardPlay::TogglePause(KeySource source, int keypad) {
    if (paused_)
        ResumeGame(source, keypad);
    else
        PauseGame(source, keypad);
}

void BoardPlay::ToggleTimedMode() {
    game_.SetOption(kTimedMode, OptionValue::Boolean(!Timed()));
    if (!Timed())
        StopQuestionClock();
}

// ---- Back to the board

void BoardPlay::ReturnToBoard() {
    if (!IsTeamGame())
        PassTurn();
    paused_ = false;
    view_.ShowPaused({});
    SetStage(BoardStage::Board);
    view_.TellServerResponders(ServerStep::QuestionWall);
    for (int team = 1; team <= TeamCount(); ++team) {
        view_.SetTeamButton(team, TeamButtonLook::Black);
        view_.ShowTeamLocked(team, false);
    }
    if (IsTeamGame()) {
        auto edit = game_.Edit(GamePart::Play);
        if (auto* play = std::get_if<TeamBoardPlay>(&edit->Play)) {
            play->EarlyBuzzLocks.assign(TeamCount(), false);
            play->BuzzedKeypad = 0;
        }
    }
    if (QuestsLeft() == 0 && Mode() == GameMode::InPlay) {
        SetGameMode(GameMode::Recording);
        game_.Edit(GamePart::Content)->AsBoard()->Ended = true;
        view_.ShowGameOver();
        // The save after the last question ran while the game was still in play, which writes no results; now that
        // it is over, the graded game's results go to the course's sessions.
        if (!IsTeamGame())
            view_.SaveSession();
    }
    view_.RefreshStandings(false);
    SetQuestStatus({}, kBlack, kBlack, false);
    view_.ShowContinue({});
    if (game_.Option(kSelectionMode).ToInt() == 1 && Row() < 5)
        SetCurrent(Column(), Row() + 1);
    view_.HighlightSlot(Column(), Row());
    Change({.Flags = kScreenBackToBoard, .New = BoardPanel::Board, .Old = BoardPanel::Question});
    playing_ = false;
    holdAutosave_(false);
    view_.WriteAutosave();
    if (Mode() == GameMode::InPlay) {
        if (Turn() < 1 || QuestsLeft() < 2) {
            sound_.QueueWave(u"lastques"_qs, true);
        } else {
            const int token = game_.State().Teams[Turn() - 1].Token;
            sound_.QueueWave(u"team%1"_qs.arg(token, 2, 10, QChar(u'0')), true);
            sound_.QueueWave(u"question"_qs, false);
        }
        if (Timed() && TeamCount() > 1 && OptionSeconds(kWallSeconds) > 0)
            StartWallTimer();
    } else {
        view_.ShowWallClock(false);
        wallClock_.SetPaused(true);
    }
    if (!IsTeamGame())
        view_.StatusBarCommand(StatusBarStep::Reset);
    if (computer_.IsActive())
        computerDelay_ = 10;
    StopQuestionClock();
}

int BoardPlay::TopSlot(int column) const {
    if (column < 1 || column > 5)
        return 1;
    const Category& category = TheBoard().Columns[column - 1];
    int row = 1;
    while (category.Slots[row - 1].Status != 0) {
        if (row > 4)
            return 5;
        ++row;
    }
    return row;
}

void BoardPlay::HandleBoardKey(int keypad, int key) {
    int column = std::max(Column(), 1);
    int row = std::max(Row(), 1);
    if (!IsTeacher(keypad) && game_.State().TeamOfKeypad(keypad) != Turn())
        return;
    const int categories = std::max(TheBoard().CategoryCount(), 1);
    const bool free = game_.Option(kSelectionMode).ToInt() == 0;
    const bool sequential = game_.Option(kSelectionMode).ToInt() == 1;
    const bool inPlay = Mode() == GameMode::InPlay;
    const auto moveTo = [&](int c, int r) {
        SetCurrent(c, r);
        view_.HighlightSlot(c, r);
    };
    if (key == Key(ResponderKey::Left) || key == Key(ResponderKey::Right)) {
        if (key == Key(ResponderKey::Left))
            column = column == 1 ? categories : column - 1;
        else
            column = column >= categories ? 1 : column + 1;
        if (sequential && inPlay && categories > 1)
            row = TopSlot(column);
        if (inPlay)
            view_.ShowPickMessage();
        SetCurrent(column, row);
        if (categories > 1)
            view_.HighlightSlot(column, row);
    } else if (key >= Key(ResponderKey::CategoryA) && key < Key(ResponderKey::PointValue1)) {
        column = std::min(categories, key - 999);
        if (sequential && inPlay && categories > 1)
            row = TopSlot(column);
        if (inPlay)
            view_.ShowPickMessage();
        SetCurrent(column, row);
        if (categories > 1)
            view_.HighlightSlot(column, std::max(row, 1));
    } else if (key >= Key(ResponderKey::PointValue1) && key < Key(ResponderKey::PointValue1) + 5) {
        if (!free && !IsTeacher(keypad))
            return;
        moveTo(column, key - 1004);
        HandleBoardKey(keypad, Key(ResponderKey::Enter));
    } else if (key == Key(ResponderKey::Up) || key == Key(ResponderKey::Down)) {
        if (!free && !IsTeacher(keypad))
            return;
        if (key == Key(ResponderKey::Up))
            row = row == 1 ? 5 : row - 1;
        else
            row = row == 5 ? 1 : row + 1;
        moveTo(column, row);
    } else if (key == Key(ResponderKey::Enter)) {
        SetCurrent(column, row);
        const BoardSlot& slot = TheBoard().Columns[column - 1].Slots[row - 1];
        if (slot.Status != 0 && Mode() != GameMode::Recording) {
            if (IsTeacher(keypad))
                ChooseSlot(column, row);
            else
                view_.Beep();
            return;
        }
        if (!IsTeamGame())
            view_.StatusBarCommand(StatusBarStep::DrawBoard);
        ChooseSlot(column, row);
    } else if (key == Key(ResponderKey::Clear)) {
        SetCurrent(0, 0);
        view_.HighlightSlot(0, 0);
        view_.ShowPickMessage();
    }
}

// ---- Helpers

int SlotPoints(int row, bool bonus) {
    return row * (bonus ? 200 : 100);
}

QColor PercentColour(int percent) {
    if (percent < 60)
        return {255, 0, 0};
    if (percent < 75)
        return {255, 128, 0};
    if (percent < 90)
        return {255, 255, 0};
    return {0, 255, 0};
}
