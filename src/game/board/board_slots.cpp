// Choosing a question on the board, opening it and reviewing one already played; then going back to the board and
// moving about it to choose the next.

#include <algorithm>

#include "common/debug_log.h"
#include "game/board/board_options.h"
#include "game/board/board_play.h"
#include "game/model/board_columns.h"
#include "game/model/game.h"
#include "game/play/game_questions.h"
#include "game/sound/sound_handler.h"
#include "responders/key_codes.h"

using namespace board_options;

namespace {

constexpr int kBonusMilliseconds = 4000;

}  // namespace

// ---- Choosing a slot

void BoardPlay::ChooseSlot(int column, int row) {
    if (const PressResult chosen = ClickSlot(column, row); !chosen.IsActed())
        WriteDebugLog(
            u"frmGame: the choice of place %1, %2 is refused: %3"_qs.arg(column).arg(row).arg(chosen.Reason()));
}

PressResult BoardPlay::ClickSlot(int column, int row) {
    return Worded(PickSlot(column, row));
}

PressResult BoardPlay::PickSlot(int column, int row) {
    if (adjusting_)
        return PressResult::Refused(u"the teacher is adjusting the scores"_qs);
    if (bonus_.IsActive() || !InputOpen() || stageChanges_ > 0 || stopped_)
        return PressResult::Refused(u"the board is not taking presses now"_qs);
    if (Stage() != BoardStage::Board)
        return PressResult::Refused(u"a question is open"_qs);
    if (column < 1 || column > 5 || row < 1 || row > 5)
        return PressResult::Refused(u"the board has no place %1, %2"_qs.arg(column).arg(row));
    const bool wasPaused = paused_;
    const Slot was{Column(), Row()};
    if (paused_)
        ResumeGame(game_.Options().Device(), teacherKeypad_());
    // The choice ends a pause, and makes the place the current one, whatever it then opens.
    const auto didSoFar = [&](PressResult otherwise) {
        return (wasPaused && !paused_) || Slot{Column(), Row()} != was ? PressResult::Acted() : otherwise;
    };
    // An empty place has nothing to open or to review.
    if (TheBoard().Columns[column - 1].Slots[row - 1].Question.IsBlank())
        return didSoFar(PressResult::Refused(u"the place holds no question"_qs));
    view_.DisableAnswerBars();
    SetCurrent(column, row);
    view_.HighlightSlot(column, row);
    const int status = CurrentSlot()->Status;
    if (Mode() == GameMode::InPlay && status == 0)
        OpenSlot();
    else if ((Mode() == GameMode::InPlay && status != 0) || Mode() == GameMode::Recording)
        ReviewSlot();
    else
        return didSoFar(PressResult::Refused(u"the game is not in play"_qs));
    return PressResult::Acted();
}

void BoardPlay::OpenSlot() {
    playing_ = true;
    SetOpenUntimed(false);
    {
        auto edit = game_.Edit(GamePart::Content);
        BoardSlot& slot = *edit->AsBoard()->Current();
        questions_.Prepare(slot.Question);
        // Nothing of an unfinished earlier try counts.
        slot.Question.Responses = {};
        slot.Question.AskedStudents.clear();
        slot.TeamResults.assign(TeamCount(), 0);
    }
    if (CurrentSlot()->Bonus == 1) {
        QueueSound(u"bonus"_qs, true);
        view_.ShowBonus(true);
        bonus_ = time_.After(kBonusMilliseconds, [this] {
            view_.ShowBonus(false);
            PlaySlot();
        });
        return;
    }
    PlaySlot();
}

void BoardPlay::ReopenSlot(BoardStage left) {
    // The question was made ready when it was first opened, and what it took stays: the answers given, and a wrong
    // answer's cost to a team, which leaves that team out of the buzzing.
    playing_ = true;
    // What the clock had left at the stage the question stood at: it runs on from there once the teacher goes on.
    const int clockLeft = std::exchange(clockLeftAtStart_, 0);
    const auto waitThere = [this, left, clockLeft] {
        if (Stage() == left && clockLeft > 0 && clockLeft < questClock_.StartValue() && !stopped_) {
            // The stage's clock counts on from there, its bar showing what is left of the whole time.
            questClock_.CountFrom(clockLeft);
            KeepClockLeft();
            WriteDebugLog(u"frmGame: the question's clock comes back with %1 of %2 left"_qs.arg(
                ClockText(clockLeft, questClock_.Unit()), ClockText(questClock_.StartValue(), questClock_.Unit())));
        }
        WaitForTeacher();
    };
    const int buzzedTeam = Turn();
    int buzzedKeypad = 0;
    int chosen = 0;
    if (const auto* play = std::get_if<TeamBoardPlay>(&game_.State().Play)) {
        buzzedKeypad = play->BuzzedKeypad;
        chosen = play->ChosenAnswer;
    }
    PlaySlot();
    if (stopped_ || left <= BoardStage::GetReady)
        return waitThere();
    // The class had read the answers: they show whole again, as they stood.
    SetQuestionStage(BoardStage::GetSet);
    for (int more = AnswerCount(); more > 0; --more)
        if (RevealNextAnswer())
            break;
    if (left == BoardStage::GetSet)
        return waitThere();
    // A team that had buzzed in and not yet been judged chooses again; one judged wrong left the question open to the
    // others.
    const bool stillChoosing = IsTeamGame() && left >= BoardStage::BuzzedIn && buzzedTeam >= 1 &&
                               buzzedTeam <= TeamCount() && TeamResult(buzzedTeam) != 2;
    if (!stillChoosing) {
        SetQuestionStage(BoardStage::BuzzIn);
        return waitThere();
    }
    // Straight to the team's choice, as its buzz was taken before: opening the buzzing would draw another responder
    // in the sequential and random modes.
    if (IsTeamGame())
        view_.TellServerResponders(ServerStep::BeginQuestion);
    SetTurn(buzzedTeam);
    currentWand_ = {buzzedTeam, buzzedKeypad};
    if (auto* play = std::get_if<TeamBoardPlay>(&game_.Edit(GamePart::Play)->Play))
        play->BuzzedKeypad = buzzedKeypad;
    view_.RefreshStandings(false);
    SetQuestionStage(BoardStage::BuzzedIn);
    // A team that had chosen its answer is not asked again: the answer waits to be checked, as it stood.
    if (left == BoardStage::Final && !IsFreeResponse() && chosen >= 1 && chosen <= AnswerCount()) {
        SetChosenAnswer(chosen);
        SetQuestionStage(BoardStage::Final);
    }
    waitThere();
}

void BoardPlay::ReopenJudged(BoardStage left) {
    // It took its answers and was judged before the late students came: it shows whole, its verdict with it, and
    // goes on from there as it would have.
    playing_ = true;
    PlaySlot();
    if (stopped_)
        return;
    SetQuestionStage(BoardStage::GetSet);
    for (int more = AnswerCount(); more > 0; --more)
        if (RevealNextAnswer())
            break;
    if (IsTeamGame()) {
        ShowVerdict();
        SetQuestionStage(BoardStage::Judged);
        if (left >= BoardStage::Done)
            SetQuestionStage(BoardStage::Done);
        else
            view_.ShowContinue(u"Review"_qs);
        return WaitForTeacher();
    }
    if (left >= BoardStage::Done) {
        // Scored as its results were shown: they stand again, and count once.
        resultsShown_ = true;
        SetQuestStatus(u"Results"_qs, kGreen, kBlack, true);
        SwapBottom(BottomStrip::Status);
        SetQuestionStage(BoardStage::Done);
        return WaitForTeacher();
    }
    SwapBottom(BottomStrip::Responders);
    for (int keypad = 1; keypad <= kResponderCount; ++keypad)
        if (const int answer = Question()->ResponseOf(keypad).Answer; answer > 0)
            view_.ShowStudentInput(keypad, answer, static_cast<int>(ResponseChange::Stored));
    SetQuestionStage(BoardStage::Judged);
    WaitForTeacher();
}

void BoardPlay::WaitForTeacher() {
    // In timed play the clock would run on before the teacher has the class's attention again. The pause is the
    // desk's (keypad 0), so that his remote and the pause button both end it, whatever number his remote has.
    if (QuestionTimed() && Stage() != BoardStage::Board) {
        PauseGame(PressSource::Keyboard, 0);
        return;
    }
    // Played at the teacher's pace, only the graded game's answer time runs by itself. Its play has no pause, and its
    // advance ends the question: the time stands, and the advance that the screen names lets it run and does no more.
    if (stopped_ || IsTeamGame() || Stage() != BoardStage::BuzzIn || game_.Options().AnswerTimeLimit() <= 0)
        return;
    StopQuestionClock();
    // The clock shows the time that stands, not "Paused": no pause stands over the question.
    questClock_.PauseWithMessage(ClockText(questClock_.Value(), questClock_.Unit()));
    answerTimeWaits_ = true;
    view_.ShowContinue(u"Start the Clock"_qs);
    WriteDebugLog(u"frmGame: the answer time stands at %1 until the teacher goes on"_qs.arg(
        ClockText(questClock_.Value(), questClock_.Unit())));
}

PressResult BoardPlay::LetAnswerTimeRun() {
    answerTimeWaits_ = false;
    ++shownActions_;
    view_.ShowContinue({});
    RunOnQuestionClock();
    WriteDebugLog(u"frmGame: the answer time runs on from the teacher's key"_qs);
    return PressResult::Acted();
}

bool BoardPlay::TeacherGoesOn() {
    if (!std::exchange(wallWaitsForTeacher_, false) || stopped_ || Stage() != BoardStage::Board || !Timed())
        return false;
    if (clockHolds_.Any())
        wallHeldByBox_ = true;
    else
        wallClock_.SetPaused(false);
    WriteDebugLog(u"frmGame: the time to choose runs on from the teacher's key"_qs);
    return true;
}

void BoardPlay::PlaySlot() {
    if (stopped_)
        return;
    resultsShown_ = false;
    view_.ShowWallClock(false);
    wallClock_.SetPaused(true);
    wallWaitsForTeacher_ = false;
    // The time to choose that was kept is spent once a question opens, whether or not it starts a clock of its own.
    if (TheBoard().ClockLeft != 0)
        game_.Edit(GamePart::Content)->AsBoard()->ClockLeft = 0;
    SetQuestStatus({}, kBlack, kBlack, false);
    view_.HideQuestionContent();
    const BoardSlot& slot = *CurrentSlot();
    if (slot.Bonus != 1)
        QueueSound(u"point%1"_qs.arg(Row() * 100), true);
    ShowQuestion(PanelStatus::QuestionAlone(), 0);
    // Only timed play pauses: a question played by hand shows no Pause button, whichever mode the last one had.
    view_.ShowPauseButton(QuestionTimed());
    Change(SlotOpening(0, IsTeamGame() ? BottomStrip::Status : BottomStrip::Responders));
    SetQuestionStage(BoardStage::GetReady);
}

void BoardPlay::ReviewSlot() {
    playing_ = false;
    view_.HideQuestionContent();
    for (int team = 1; team <= TeamCount(); ++team)
        view_.SetTeamButton(team, TeamButtonLook::Black);
    const int status = CurrentSlot()->Status;
    ShowVerdict();
    ShowQuestion(PanelStatus::CorrectMarked(), AnswerCount());
    view_.ShowPauseButton(false);
    Change(SlotOpening(IsTeamGame() && status >= 1 ? status : 0, BottomStrip::Status));
    SetQuestionStage(BoardStage::Done);
}

void BoardPlay::ShowVerdict() {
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
}

ScreenChange BoardPlay::SlotOpening(int team, BottomStrip bottom) const {
    return {.Flags = kScreenSlotChosen,
            .New = BoardPanel::Question,
            .Old = BoardPanel::Board,
            .Column = Column(),
            .Row = Row(),
            .Value = QString::number(PointValue()),
            .FlyValue = CurrentSlot()->Bonus != 1,
            .Team = team,
            .Bottom = bottom};
}

// ---- Back to the board

void BoardPlay::ReturnToBoard() {
    const bool unkept = playing_ && CurrentSlot() && CurrentSlot()->Question.NotKept;
    if (!IsTeamGame())
        PassTurn();
    paused_ = false;
    SetOpenUntimed(false);
    ShowPauseStrip();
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
            play->ChosenAnswer = 0;
        }
    }
    // The slot just played shows what became of it, as the board shows it once the game is resumed: every way out of
    // a question, a win, all wrong and one closed while open alike. So does one looked at again in play, whose face
    // went with its question as it opened.
    if (CurrentSlot() && CurrentSlot()->Status != 0 && (playing_ || Mode() == GameMode::InPlay))
        view_.ShowSlotPlayed(Column(), Row());
    EndIfBoardUsedUp();
    view_.RefreshStandings(false);
    SetQuestStatus({}, kBlack, kBlack, false);
    view_.ShowContinue({});
    if (game_.Options().TopQuestionsOnly() && Row() < 5)
        SetCurrent(Column(), Row() + 1);
    view_.HighlightSlot(Column(), Row());
    Change({.Flags = kScreenBackToBoard, .New = BoardPanel::Board, .Old = BoardPanel::Question});
    playing_ = false;
    view_.WriteAutosave();
    if (unkept) {
        view_.Tell(
            u"This problem could not be kept: the course has no number left for another made question. It is left "
            "out of the activity's results, and its place will not show it again."_qs);
    }
    if (Mode() == GameMode::InPlay) {
        if (Turn() < 1 || QuestsLeft() < 2) {
            QueueSound(u"lastques"_qs, true);
        } else {
            const int token = game_.State().Teams[Turn() - 1].Token;
            QueueSound(u"team%1"_qs.arg(token, 2, 10, QChar(u'0')), true);
            QueueSound(u"question"_qs, false);
        }
        if (ChoosingIsTimed())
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

void BoardPlay::EndIfBoardUsedUp() {
    if (QuestsLeft() != 0 || Mode() != GameMode::InPlay)
        return;
    SetGameMode(GameMode::Recording);
    game_.Edit(GamePart::Content)->AsBoard()->Ended = true;
    view_.ShowGameOver();
    // The save after the last question ran while the game was still in play, which writes no results; now that
    // it is over, the graded game's results go to the course's sessions.
    if (!IsTeamGame())
        view_.SaveSession();
}

void BoardPlay::FinishJudgedQuestion(BoardStage stage) {
    // A graded question is scored as its results are shown, together with the stage that says so; before that it
    // was judged only. The team game scores each answer together with its judgement.
    if (!IsTeamGame()) {
        if (stage < BoardStage::Done)
            AddGradedScores(false);
        PassTurn();
    }
}

int BoardPlay::TopSlot(int column) const {
    if (column < 1 || column > 5)
        return 1;
    const Category& category = TheBoard().Columns[column - 1];
    int row = 1;
    while (!IsOpenPlace(category.Slots[row - 1])) {
        if (row > 4)
            return 5;
        ++row;
    }
    return row;
}

PressResult BoardPlay::HandleBoardKey(int keypad, std::optional<ResponderKey> key) {
    int column = std::max(Column(), 1);
    int row = std::max(Row(), 1);
    if (!IsTeacher(keypad) && game_.State().TeamOfKeypad(keypad) != Turn()) {
        if (adjusting_)
            return PressResult::Refused(u"the teacher is adjusting the scores"_qs);
        return PressResult::Refused(Turn() >= 1 ? u"it is Team %1's turn to choose a question"_qs.arg(Turn())
                                                : u"no team has the turn to choose a question"_qs);
    }
    const int categories = std::max(TheBoard().CategoryCount(), 1);
    const bool sequential = game_.Options().TopQuestionsOnly();
    const bool free = !sequential;
    const bool inPlay = Mode() == GameMode::InPlay;
    // A key that moves the current place acted, whatever else it did.
    const Slot was{Column(), Row()};
    const auto movedOr = [&](PressResult otherwise) {
        return Slot{Column(), Row()} != was ? PressResult::Acted() : otherwise;
    };
    const auto moveTo = [&](int c, int r) {
        SetCurrent(c, r);
        view_.HighlightSlot(c, r);
    };
    // The server's board prompt names a category, then a point value.
    const int code = key ? static_cast<int>(*key) : 0;
    const int category = code - static_cast<int>(ResponderKey::CategoryA) + 1;
    const int pointValue = code - static_cast<int>(ResponderKey::PointValue1) + 1;
    const bool turning = key == ResponderKey::Left || key == ResponderKey::Right;
    if (turning || (category >= 1 && category <= 5)) {
        // Another column: the arrows go round, a category key names it.
        if (key == ResponderKey::Left)
            column = column == 1 ? categories : column - 1;
        else if (key == ResponderKey::Right)
            column = column >= categories ? 1 : column + 1;
        else
            column = std::min(categories, category);
        if (sequential && inPlay && categories > 1)
            row = TopSlot(column);
        if (inPlay)
            view_.ShowPickMessage();
        SetCurrent(column, row);
        if (categories > 1)
            view_.HighlightSlot(column, row);
        return movedOr(PressResult::Refused(categories > 1 ? u"that category is chosen already"_qs
                                                           : u"the board has one category"_qs));
    }
    const QString topOnly = u"only the top question left in a category may be chosen"_qs;
    if (pointValue >= 1 && pointValue <= 5) {
        if (!free && !IsTeacher(keypad))
            return PressResult::Refused(topOnly);
        moveTo(column, pointValue);
        return movedOr(HandleBoardKey(keypad, ResponderKey::Enter));
    }
    if (key == ResponderKey::Up || key == ResponderKey::Down) {
        if (!free && !IsTeacher(keypad))
            return PressResult::Refused(topOnly);
        if (key == ResponderKey::Up)
            row = row == 1 ? 5 : row - 1;
        else
            row = row == 5 ? 1 : row + 1;
        moveTo(column, row);
        return movedOr(Unused());
    }
    if (key == ResponderKey::Enter) {
        SetCurrent(column, row);
        const BoardSlot& slot = TheBoard().Columns[column - 1].Slots[row - 1];
        if (!IsOpenPlace(slot) && Mode() != GameMode::Recording) {
            if (IsTeacher(keypad))
                return movedOr(PickSlot(column, row));
            view_.Beep();
            return movedOr(PressResult::Refused(u"that question has been played"_qs));
        }
        if (!IsTeamGame())
            view_.StatusBarCommand(StatusBarStep::DrawBoard);
        return movedOr(PickSlot(column, row));
    }
    if (key == ResponderKey::Clear) {
        SetCurrent(0, 0);
        view_.HighlightSlot(0, 0);
        view_.ShowPickMessage();
        return movedOr(PressResult::Refused(u"no place is chosen"_qs));
    }
    return Unused();
}
