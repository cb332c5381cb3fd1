#include "game/board/board_play.h"

#include <algorithm>

#include "common/debug_log.h"
#include "game/board/board_options.h"
#include "game/board/status_texts.h"
#include "game/flow/input_gate.h"
#include "game/model/asked_students.h"
#include "game/model/board_columns.h"
#include "game/model/game.h"
#include "game/play/game_questions.h"
#include "game/sound/sound_handler.h"
#include "platform/system/random_source.h"
#include "responders/key_codes.h"

using namespace board_options;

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
      questClock_(services.Time),
      wallClock_(services.Time) {
    connect(&questClock_, &CountdownClock::Ticked, this, &BoardPlay::QuestionClockTicked);
    connect(&wallClock_, &CountdownClock::Ticked, this, &BoardPlay::WallClockTicked);
    connect(&input_, &InputGate::Changed, this, &BoardPlay::GateChanged);
    connect(&game_, &Game::Changed, this, [this] { ++gameChanges_; });
    connect(&game_, &Game::OptionChanged, this, [this] { ++gameChanges_; });
    connect(&game_, &Game::ResponsesChanged, this, [this] { ++gameChanges_; });
}

BoardPlay::~BoardPlay() = default;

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
    return game_.Options().Timed();
}

bool BoardPlay::QuestionTimed() const {
    return Timed() && !TheBoard().OpenUntimed;
}

int BoardPlay::BuzzMode() const {
    return game_.Options().BuzzInMode();
}

GameMode BoardPlay::Mode() const {
    return game_.State().Options.Mode();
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
    return question ? questions_.AnswerCount(*question, game_.Options().MaxAnswerChoices()) : 0;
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
    return QuestionsLeft(TheBoard());
}

bool BoardPlay::InputOpen() const {
    return input_.IsOpen() && !busy_.IsActive();
}

bool BoardPlay::TakesKeys() const {
    return stageChanges_ == 0 && !bonus_.IsActive() && !stopped_ && !clockHolds_.Any() && InputOpen();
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
    answerTimeWaits_ = false;
    if (paused_)
        ShowPauseStrip();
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
    game_.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(mode)));
}

void BoardPlay::SetChosenAnswer(int answer) {
    selAnswer_ = answer;
    const auto* play = std::get_if<TeamBoardPlay>(&game_.State().Play);
    if (play && play->ChosenAnswer != answer)
        std::get<TeamBoardPlay>(game_.Edit(GamePart::Play)->Play).ChosenAnswer = answer;
}

void BoardPlay::SetOpenUntimed(bool untimed) {
    if (TheBoard().OpenUntimed != untimed)
        game_.Edit(GamePart::Content)->AsBoard()->OpenUntimed = untimed;
}

// ---- Showing

void BoardPlay::Change(ScreenChange change) {
    if (change.Old == BoardPanel::None)
        change.Old = panel_;
    if (change.Flags & ScreenSwapBottom) {
        change.PreviousBottom = bottom_;
        bottom_ = change.Bottom;
    }
    if (change.Flags & kScreenMoves)
        panel_ = change.New;
    if (gathered_)
        return Gather(change);
    // Changes asked for together run together, and keys wait until the last has ended.
    const qint64 now = time_.Milliseconds();
    busyUntil_ = std::max(busyUntil_, now + kScreenChangeMilliseconds);
    busy_ = time_.After(static_cast<int>(busyUntil_ - now), [this] {
        if (advancePending_ && input_.IsOpen())
            AdvanceFromClock();
    });
    view_.ChangeScreen(change);
}

void BoardPlay::Gather(const ScreenChange& change) {
    ScreenChange& all = *gathered_;
    const ScreenChange before = all;
    constexpr int kKept = ScreenSwapBottom | ScreenCountScore;
    if (change.Flags & kScreenMoves) {
        // The panel that comes last is the one on show, come from the one on show before the first.
        all = change;
        if (before.Flags & kScreenMoves)
            all.Old = before.Old;
        all.Flags = (change.Flags & ~kKept) | (before.Flags & kKept);
        all.Bottom = before.Bottom;
        all.PreviousBottom = before.PreviousBottom;
        all.Team = before.Team;
        all.FromScore = before.FromScore;
        all.ToScore = before.ToScore;
    }
    if (change.Flags & ScreenSwapBottom) {
        if (!(before.Flags & ScreenSwapBottom))
            all.PreviousBottom = change.PreviousBottom;
        all.Bottom = change.Bottom;
        all.Flags |= ScreenSwapBottom;
    }
    if (change.Flags & ScreenCountScore) {
        if (!(before.Flags & ScreenCountScore) || before.Team != change.Team)
            all.FromScore = change.FromScore;
        all.Team = change.Team;
        all.ToScore = change.ToScore;
        all.Flags |= ScreenCountScore;
    }
}

void BoardPlay::ShowAtOnce(const std::function<void()>& steps) {
    gathered_.emplace();
    musicAtOnce_.clear();
    steps();
    ScreenChange all = *std::exchange(gathered_, std::nullopt);
    if (const QString music = std::exchange(musicAtOnce_, {}); !music.isEmpty())
        sound_.PlayMidi(music, true);
    if (all.Flags == 0 && all.New == BoardPanel::None)
        return;
    all.Flags |= ScreenAtOnce;
    view_.ChangeScreen(all);
    // The answer chosen was marked while the question was still to come on: it is marked again now that it shows.
    if (Stage() == BoardStage::Final && selAnswer_ > 0)
        view_.HighlightAnswer(selAnswer_, kYellow);
}

void BoardPlay::ShowQuestion(PanelStatus status, int answers) {
    // Once asked, the question of a place whose problem was not kept holds another problem, which must not pass for
    // this one.
    if (const PlayQuestion* question = Question(); question && question->NotKept && !playing_)
        return view_.ShowNotKept();
    // The board keeps how far a question has been shown, as the question display would.
    if (const PlayQuestion* question = Question(); question && question->Status < status.HowFar())
        game_.Edit(GamePart::Content)->AsBoard()->Current()->Question.Status = status.HowFar();
    view_.ShowQuestion(status, answers);
}

void BoardPlay::SetQuestStatus(const QString& text, const QColor& back, const QColor& fore, bool blink) {
    view_.ShowQuestStatus(text, back, fore, blink);
}

void BoardPlay::SwapBottom(BottomStrip strip) {
    Change({.Flags = ScreenSwapBottom, .Bottom = strip});
}

void BoardPlay::Speak(const QString& text) {
    if (!game_.Options().SpeechEnabled() || gathered_)
        return;
    sound_.PurgeVoice();
    QueueSound(QString::fromUtf16(SoundHandler::kSpeech) + text, false);
}

void BoardPlay::QueueSound(const QString& name, bool interrupt) {
    if (!gathered_)
        sound_.QueueWave(name, interrupt);
}

void BoardPlay::PlayMusic(const QString& name, bool loop) {
    if (!gathered_) {
        sound_.PlayMidi(name, loop);
        return;
    }
    // The music that goes on under a stage plays once the question stands there; a tune that only marks a stage's
    // coming is not heard.
    musicAtOnce_ = loop ? name : QString();
}

// ---- Starting and stopping

void BoardPlay::EndPlay() {
    game_.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::Recording)));
    CloseOpenQuestion();
}

void BoardPlay::SettleOpenQuestionForTheEnd() {
    if (!EndScoresOpenQuestion())
        return;
    // Closed as the teacher's end of a question closes it, and scored with the stage that says its results were
    // given, as a game kept or taken up again reads it: its results are in the teams' scores now, and neither the
    // board's return nor a resume counts them again. Nothing of it plays out on the screen, which the leader holds.
    if (CurrentSlot()->Status == 0)
        SetSlotStatus(2);
    view_.TellServerResponders(ServerStep::EndQuestion);
    ClearQuestionClock();
    view_.ShowQuestionClock(false);
    resultsShown_ = true;
    AddGradedScores(false);
    SetStage(BoardStage::Done);
    ShowQuestion(PanelStatus::CorrectMarked(), AnswerCount());
    view_.ShowContinue(u"Next Question"_qs);
    WriteDebugLog(u"frmGame: the open question is scored as the leader is shown"_qs);
}

void BoardPlay::LeaveForLateSignIn() {
    // Whoever signs in now was never asked the questions already closed to answers, the one on show among them.
    NoteWhoWasAsked();
    KeepClockLeft();
    game_.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::LateSignIn)));
    game_.Edit(GamePart::Content)->AsBoard()->LeftForSignIn = true;
}

void BoardPlay::NoteWhoWasAsked() {
    if (HasUnlistedClosedQuestions(game_.State()))
        ListWhoClosedQuestionsAsked(*game_.Edit(GamePart::Content));
}

void BoardPlay::ForgetNobodyUnasked() {
    if (HasListsThatSayNothing(game_.State()))
        DropListsThatSayNothing(*game_.Edit(GamePart::Content));
}

BoardPlay::Opening BoardPlay::EnterPlay() {
    const GameMode mode = game_.State().Options.Mode();
    if (mode == GameMode::Preparing) {
        GameEdit edit = game_.Edit(GamePart::All);
        edit->Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
        if (Board* board = edit->AsBoard())
            for (Category& column : board->Columns)
                for (BoardSlot& slot : column.Slots)
                    slot.Status = 0;
        return Opening::New;
    }
    // The set-up puts a game it signed students into back in play as it ends; the board knows it left for it.
    const bool leftForSignIn = game_.State().AsBoard() && game_.State().AsBoard()->LeftForSignIn;
    if (mode == GameMode::LateSignIn || (leftForSignIn && mode == GameMode::InPlay)) {
        game_.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
        if (leftForSignIn)
            game_.Edit(GamePart::Content)->AsBoard()->LeftForSignIn = false;
        return Opening::BackFromSignIn;
    }
    return mode == GameMode::Recording ? Opening::New : Opening::Resumed;
}

void BoardPlay::Start(Opening opening) {
    stopped_ = false;
    clockLeftAtStart_ = opening == Opening::New ? 0 : TheBoard().ClockLeft;
    ForgetNobodyUnasked();
    // What the question open when the program stopped had come to. One judged before a late sign-in comes back
    // judged, with its results still to be shown (or on show), as the class was about to see them.
    enum class Left { Nothing, Judged, JudgedOnShow, Taken } left = Left::Nothing;
    const BoardStage leftStage = Stage();
    const Slot leftSlot{Column(), Row()};
    if (const BoardSlot* slot = CurrentSlot();
        slot && opening != Opening::New && leftStage != BoardStage::Board && Mode() == GameMode::InPlay) {
        // A team that had buzzed in had the question: it is the team's still.
        const bool buzzed = IsTeamGame() && leftStage >= BoardStage::BuzzedIn && Turn() >= 1;
        if (slot->Status != 0)
            left = opening == Opening::BackFromSignIn ? Left::JudgedOnShow : Left::Judged;
        else if (opening == Opening::BackFromSignIn || buzzed || slot->Question.WasAnswered() ||
                 std::ranges::any_of(slot->TeamResults, [](int r) { return r != 0; }))
            left = Left::Taken;
    }
    {
        auto edit = game_.Edit(GamePart::Play);
        if (auto* play = std::get_if<TeamBoardPlay>(&edit->Play))
            play->EarlyBuzzLocks.assign(TeamCount(), false);
        Board& board = *edit->AsBoard();
        // A question that was open when the program stopped and had taken nothing stays to be played.
        board.Stage = static_cast<int>(BoardStage::Board);
        if (opening != Opening::New || board.Column == 0 || board.Row == 0) {
            board.Column = 1;
            board.Row = 1;
        }
    }
    if (left == Left::Judged) {
        SetCurrent(leftSlot.Column, leftSlot.Row);
        FinishJudgedQuestion(leftStage);
        SetCurrent(1, 1);
    }
    earlyClocks_.clear();
    for (int team = 1; team <= TeamCount(); ++team) {
        earlyClocks_.push_back(std::make_unique<CountdownClock>(time_));
        connect(earlyClocks_.back().get(), &CountdownClock::Ticked, this, [this, team] { EarlyBuzzTicked(team); });
    }
    // A board kept after its end (saved for review) comes back at its end: opened to be played again it would ask
    // for a turn with nothing left to choose and never end. Its results were kept as it ended; one used up that had
    // not ended yet ends now.
    enum class UsedUp { No, EndedBefore, EndsNow } usedUp = UsedUp::No;
    if (opening != Opening::New && left != Left::Judged && left != Left::JudgedOnShow && Mode() == GameMode::InPlay &&
        QuestsLeft() == 0) {
        usedUp = game_.State().AsBoard()->Ended ? UsedUp::EndedBefore : UsedUp::EndsNow;
        if (usedUp == UsedUp::EndedBefore)
            SetGameMode(GameMode::Recording);
    }
    const bool bringsBack = (left == Left::Taken || left == Left::JudgedOnShow) && Mode() == GameMode::InPlay;
    // A question left to be played opens anew, timed as the game is then.
    if (!bringsBack)
        SetOpenUntimed(false);
    // A game in play whose turn was given already comes back to where it was: kept, or left when the program stopped.
    // A game just set up gives its first turn as it starts.
    const bool comesBack = opening == Opening::Resumed && Turn() >= 1;
    const auto show = [&] {
        Change({.Flags = kScreenStartOfPlay, .New = BoardPanel::Board});
        // The server's devices follow the board from its first screen: the teacher's offers the categories and points.
        view_.TellServerResponders(ServerStep::QuestionWall);
        view_.HighlightSlot(Column(), Row());
        if (Mode() == GameMode::InPlay && Turn() == 0 && TeamCount() > 0)
            PassTurn();
        else
            view_.RefreshStandings(false);
        view_.ShowPickMessage();
        if (Mode() == GameMode::InPlay) {
            PlayMusic(u"queswall"_qs, true);
            const int token = Turn() >= 1 && Turn() <= TeamCount() ? game_.State().Teams[Turn() - 1].Token : 0;
            QueueSound(u"team%1"_qs.arg(token, 2, 10, QChar(u'0')), true);
            QueueSound(u"question"_qs, false);
            if (ChoosingIsTimed()) {
                StartWallTimer();
                // Kept between questions, the team whose turn it was has the time it had left to choose, not the
                // whole time again.
                if (leftStage == BoardStage::Board && opening != Opening::New && clockLeftAtStart_ > 0 &&
                    clockLeftAtStart_ < wallClock_.StartValue()) {
                    wallClock_.CountFrom(clockLeftAtStart_);
                    KeepClockLeft();
                    WriteDebugLog(u"frmGame: the time to choose comes back with %1 of %2 left"_qs.arg(
                        ClockText(clockLeftAtStart_, wallClock_.Unit()),
                        ClockText(wallClock_.StartValue(), wallClock_.Unit())));
                }
                // Back after the program stopped, the team whose turn it is keeps it until the teacher has the class's
                // attention again.
                if (comesBack && !bringsBack && left != Left::Judged && usedUp == UsedUp::No) {
                    wallClock_.SetPaused(true);
                    wallHeldByBox_ = false;  // The teacher's key, not the end of a hold, lets it run.
                    wallWaitsForTeacher_ = true;
                }
            }
        }
        if (left == Left::Judged || usedUp == UsedUp::EndsNow)
            EndIfBoardUsedUp();
        else if (usedUp == UsedUp::EndedBefore)
            view_.ShowGameOver();
        if (bringsBack) {
            SetCurrent(leftSlot.Column, leftSlot.Row);
            view_.HighlightSlot(Column(), Row());
            if (left == Left::JudgedOnShow)
                ReopenJudged(leftStage);
            else
                ReopenSlot(leftStage);
        }
    };
    // A question brought back is on show at once where it stood: the class does not watch the board come in and the
    // question walk through its stages again.
    if (bringsBack)
        ShowAtOnce(show);
    else
        show();
}

void BoardPlay::Stop() {
    stopped_ = true;
    wallWaitsForTeacher_ = false;
    answerTimeWaits_ = false;
    StopQuestionClock();
    wallClock_.SetPaused(true);
    computer_.Stop();
    bonus_.Stop();
    buzzFlush_.Stop();
    heldRetry_.Stop();
    // The presses that still wait were told as held: what becomes of them is told too, as of every press.
    std::vector<AnswerPress> waiting = std::exchange(pendingBuzzes_, {});
    for (const HeldPress& held : std::exchange(heldPresses_, {}))
        waiting.push_back(held.Press);
    for (const AnswerPress& press : waiting)
        RefuseHeld(press, u"the board is closing"_qs);
    for (auto& clock : earlyClocks_)
        clock->SetPaused(true);
}

void BoardPlay::CloseOpenQuestion() {
    if (Stage() == BoardStage::Board)
        return;
    // A graded question cut short counts for the students who had answered it, as one that the teacher ends does, and
    // those who had not are recorded as not answering. One that nobody answered, and a team's, end without a result.
    if (playing_ && CurrentSlot()) {
        // The teams take a graded question that counts as its results would have given it them, so that their
        // standing agrees with what the students' results record.
        const bool scores = EndScoresOpenQuestion();
        if (CurrentSlot()->Status == 0)
            SetSlotStatus(!IsTeamGame() && Question() && Question()->WasAnswered() ? 2 : -1);
        if (scores) {
            resultsShown_ = true;
            AddGradedScores(false);
        }
    }
    ReturnToBoard();
}

bool BoardPlay::EndScoresOpenQuestion() const {
    if (Stage() == BoardStage::Board || !playing_ || IsTeamGame() || resultsShown_ || !CurrentSlot())
        return false;
    const int status = CurrentSlot()->Status;
    return status == 2 || (status == 0 && Question() && Question()->WasAnswered());
}

// ---- Pause

void BoardPlay::PauseGame(PressSource source, int keypad) {
    if (!paused_)
        clockRanBeforePause_ = !questClock_.Paused() || clockHeldByGate_;
    paused_ = true;
    StopQuestionClock();
    pausedBy_ = keypad;
    if ((source == PressSource::Responder || source == PressSource::OnScreenRemote) && !IsTeacher(keypad)) {
        pauseCaption_ = u"Paused by %1"_qs.arg(keypad);
        QueueSound(QString::number(keypad), true);
    } else {
        pauseCaption_ = u"- Paused -"_qs;
    }
    ShowPauseStrip();
}

void BoardPlay::ShowPauseStrip() {
    view_.ShowPauseAction(paused_ ? u"Resume"_qs : u"Pause"_qs, !paused_ || PauseButtonResumes());
    if (!paused_) {
        view_.ShowPaused({});
        return;
    }
    // The pause stands over the buzz-in line, but the teams may still buzz beneath it: the strip says so too, as
    // their devices do.
    if (IsTeamGame() && Stage() == BoardStage::BuzzIn)
        view_.ShowPaused(pauseCaption_ + u"  "_qs + BuzzInStatusText(-1, BuzzMode(), Turn()).Text);
    else
        view_.ShowPaused(pauseCaption_);
}

void BoardPlay::ResumeGame(PressSource, int keypad) {
    if (keypad != pausedBy_ && !IsTeacher(keypad))
        return;
    const bool wasPaused = std::exchange(paused_, false);
    ShowPauseStrip();
    // Only a clock that the pause stopped runs on; one that play had stopped stays so.
    if (wasPaused && clockRanBeforePause_)
        RunOnQuestionClock();
    clockRanBeforePause_ = false;
}

void BoardPlay::TogglePause(PressSource source, int keypad) {
    if (paused_)
        ResumeGame(source, keypad);
    else
        PauseGame(source, keypad);
}

bool BoardPlay::PauseButtonResumes() const {
    return pausedBy_ == 0 || IsTeacher(0);
}

PressResult BoardPlay::ClickPause() {
    if (paused_ && !PauseButtonResumes())
        return PressResult::Refused(
            u"the pause ends from remote %1, which made it, or the teacher's"_qs.arg(pausedBy_));
    TogglePause(PressSource::Mouse, 0);
    return PressResult::Acted();
}

void BoardPlay::ToggleTimedMode() {
    game_.SetOption(Opt::TimedMode, OptionValue::Boolean(!Timed()));
    if (Timed()) {
        // A question open now has no clock or pause on screen, and its clock is not started anew: it goes on as it
        // began, and timed play starts with the next question.
        SetOpenUntimed(Stage() != BoardStage::Board);
        // Timed again at the board: the team whose turn it is has the time to choose, as after each question.
        if (Mode() == GameMode::InPlay && Stage() == BoardStage::Board && !stopped_ && TeamCount() > 1 &&
            game_.Options().ChoosingSeconds() > 0) {
            StartWallTimer();
        }
        return;
    }
    // The teacher moves the game on now: no clock passes the turn, and the open question has no pause to offer.
    SetOpenUntimed(false);
    if (Stage() != BoardStage::Board)
        view_.ShowPauseButton(false);
    wallHeldByBox_ = false;
    wallClock_.SetPaused(true);
    view_.ShowWallClock(false);
    // Nothing resumes a pause in play that the teacher moves on, and the clock it held stops anyway: the pause of
    // timed play ends with it, rather than stand over the rest of the game.
    if (paused_) {
        paused_ = false;
        clockRanBeforePause_ = false;
        ShowPauseStrip();
    }
    StopQuestionClock();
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
