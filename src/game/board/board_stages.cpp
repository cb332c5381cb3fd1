// A question's way through its stages, from the first look to its close, with the clocks that move it on.

#include <algorithm>
#include <cmath>

#include "common/debug_log.h"
#include "game/board/board_options.h"
#include "game/board/board_play.h"
#include "game/flow/input_gate.h"
#include "game/model/game.h"
#include "game/play/game_questions.h"
#include "game/sound/sound_handler.h"
#include "game/storage/question_answers.h"
#include "platform/system/random_source.h"
#include "responders/key_codes.h"

using namespace board_options;

namespace {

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

}  // namespace

// ---- The stages

void BoardPlay::SetQuestionStage(BoardStage stage) {
    const StageChange guard(stageChanges_);
    const bool timed = QuestionTimed();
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
            PlayMusic(u"question"_qs, true);
            QueueSound(u"getready"_qs, false);
            if (!gathered_)
                SpeakQuestion(sound_, game_, questions_.Spoken(*Question()), true, false, false);
            if (timed && game_.Options().ReadingSpeed() != 0) {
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
            const bool oneByOne = game_.Options().AnswersOneByOne();
            if (oneByOne && Question()->AnswersShown < AnswerCount()) {
                if (!timed && Question()->Times.Answers > 0)
                    view_.ShowContinue(u"Next Answer"_qs);
                break;
            }
            PlayMusic(u"answers"_qs, true);
            QueueSound(u"getset"_qs, true);
            if (!oneByOne)
                if (!gathered_)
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
            // The devices learn that buzzing is open, as they learn that answering is in the graded game.
            if (IsTeamGame())
                view_.TellServerResponders(ServerStep::BeginQuestion);
            view_.ScrollQuestion(2);
            SetChosenAnswer(0);
            answerClockArmed_ = false;
            if (IsTeamGame() && (BuzzMode() == 1 || BuzzMode() == 2)) {
                SetStage(stage);
                const Wand wand = NextRandomWand();
                if (wand.Keypad > 0 || wand.Team > 0) {
                    // The responder drawn buzzes in for its team, as a press of it would.
                    const PressResult drawn = wand.Keypad > 0
                                                  ? OnBuzzIn({game_.State().TeamOfKeypad(wand.Keypad), wand.Keypad})
                                                  : OnBuzzIn(BuzzerOf(PressSource::Keyboard, wand.Team));
                    if (!drawn.IsActed())
                        WriteDebugLog(
                            u"frmGame: the responder drawn to answer does not: %1"_qs.arg(Worded(drawn).Reason()));
                }
                AfterVerdict([this] {
                    if (Stage() == BoardStage::BuzzedIn)
                        view_.ShowChooseStatus(-1);
                });
            } else if (IsTeamGame()) {
                if (computer_.IsActive())
                    computerDelay_ = 50;
                view_.ShowContinue(u"End Question"_qs);
                SetStage(stage);
                PlayMusic(u"buzzin"_qs, true);
                QueueSound(BuzzMode() == 3 ? u"answernow"_qs : u"buzzin"_qs, true);
                const int seconds = game_.Options().BuzzInSeconds();
                if (!timed || seconds == 0)
                    ClearQuestionClock();
                else
                    RunQuestionClock(seconds);
                AfterVerdict([this] {
                    if (Stage() == BoardStage::BuzzIn)
                        view_.ShowBuzzInStatus(-1);
                });
            } else {
                view_.TellServerResponders(ServerStep::BeginQuestion);
                SetStage(stage);
                const int seconds = game_.Options().AnswerTimeLimit();
                if (seconds > 0) {
                    view_.ShowQuestionClock(false);
                    view_.ShowContinue({});
                    RunQuestionClock(seconds * 10, CountdownClock::TickUnit::Tenths);
                    view_.ShowSmallStatus({});
                } else {
                    // Answers are allowed now: the teacher's advance ends the question, and no "Get set" stands.
                    ClearQuestionClock();
                    view_.ShowContinue(u"End Question"_qs);
                    SetQuestStatus({}, kBlack, kBlack, false);
                }
                QueueSound(u"answernow"_qs, true);
                SwapBottom(BottomStrip::Responders);
                // A question opened again after a resume shows the answers it had taken.
                for (int keypad = 1; keypad <= kResponderCount; ++keypad)
                    if (const int answer = Question()->ResponseOf(keypad).Answer; answer > 0)
                        view_.ShowStudentInput(keypad, answer, static_cast<int>(ResponseChange::Stored));
                // Without a limit no countdown runs, and a clock at a standstill would read as time up or paused.
                view_.ShowQuestionClock(seconds > 0);
            }
            break;
        }
        case BoardStage::BuzzedIn: {
            SetChosenAnswer(0);
            SetStage(stage);
            if (timed)
                StopQuestionClock();
            PlayMusic(u"buzzedin"_qs, true);
            view_.SetTeamButton(Turn(), TeamButtonLook::TeamColour);
            const int seconds = game_.Options().BuzzedInSeconds();
            if (timed && seconds != 0 && !IsFreeResponse()) {
                RunQuestionClock(seconds);
                answerClockArmed_ = true;
                view_.ShowChooseStatus(seconds);
            } else {
                answerClockArmed_ = false;
                ClearQuestionClock();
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
            PlayMusic(u"final"_qs, false);
            QueueSound(u"final"_qs, false);
            view_.HighlightAnswer(selAnswer_, kYellow);
            if (timed && answerClockArmed_) {
                // The answer is checked when the rest of the answer time runs out: no button stands for it, nor the
                // "No Guess" of the choosing.
                view_.ShowContinue({});
                RunOnQuestionClock();
            } else {
                // With no answer time in timed play either, nothing but the teacher checks it.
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
            ShowQuestion(PanelStatus::CorrectMarked(), AnswerCount());
            if (!IsTeamGame() && timed)
                SetQuestionStage(BoardStage::Done);
            else if (!IsTeamGame())
                view_.ShowContinue(u"Review"_qs);
            break;
        }
        case BoardStage::Done: {
            view_.TellServerResponders(ServerStep::EndQuestion);
            view_.ShowQuestionClock(false);
            PlayMusic(u"queswall"_qs, true);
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
            const int seconds = game_.Options().ReviewSeconds();
            if (timed && seconds > 0)
                RunQuestionClock(seconds);
            else
                ClearQuestionClock();
            ShowQuestion(PanelStatus::CorrectMarked(), AnswerCount());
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
        ShowQuestion(PanelStatus::FirstAnswers(shown), shown);
    } else if (reveal == AnswerReveal::LastShown) {
        SetQuestStatus(u"Get set..."_qs, kBlack, kYellow, false);
        ShowQuestion(IsFreeResponse() ? PanelStatus::QuestionAlone() : PanelStatus::AllAnswers(), shown);
    }
    if (reveal != AnswerReveal::AllShownAlready && game_.Options().AnswersOneByOne()) {
        const SpokenQuestion spoken = questions_.Spoken(*Question());
        if (shown >= 1 && shown <= spoken.Answers.size() && !spoken.HasAnswerPictures)
            Speak(SpokenAnswer(game_, shown, spoken.Answers[shown - 1]));
    }
    view_.ScrollQuestion(2);
    return reveal == AnswerReveal::AllShownAlready;
}

PressResult BoardPlay::ShowWholeQuestion() {
    const PlayQuestion* question = Question();
    if (question && question->Status >= PanelStatus::CorrectMarked().HowFar())
        return PressResult::Refused(u"the whole question is on show already"_qs);
    ShowQuestion(PanelStatus::CorrectMarked(), AnswerCount());
    return PressResult::Acted();
}

void BoardPlay::RevealCorrectAnswer() {
    if (answerShown_ || !Question())
        return;
    ShowQuestion(PanelStatus::AllAnswers(), Question()->AnswersShown);
    view_.HighlightAnswer(CorrectAnswer(), kGreen);
    view_.ShowHighlight(true);
    answerShown_ = true;
}

PressResult BoardPlay::ClickRevealAnswer() {
    if (!Question())
        return PressResult::Refused(u"no question is open"_qs);
    if (answerShown_)
        return PressResult::Refused(u"the answer is on show already"_qs);
    RevealCorrectAnswer();
    return PressResult::Acted();
}

void BoardPlay::CloseQuestionAllWrong(const QString& message) {
    view_.ShowContinue({});
    SetStage(BoardStage::Judged);
    // Closed, it takes no answer more: the devices stop asking for one.
    view_.TellServerResponders(ServerStep::EndQuestion);
    if (!message.isEmpty())
        SetQuestStatus(message, QColor(255, 0, 0), kBlack, !QuestionTimed());
    SetSlotStatus(-1);
    view_.ShowHighlight(true);
    if (game_.Options().SpeechEnabled()) {
        const SpokenQuestion spoken = questions_.Spoken(*Question());
        const int correct = CorrectAnswer();
        QString text = u"The correct answer is: "_qs;
        if (correct >= 1 && correct <= spoken.Answers.size())
            text += SpokenAnswer(game_, correct, spoken.Answers[correct - 1]);
        Speak(text);
    }
    if (!QuestionTimed() && IsTeamGame()) {
        if (game_.Options().AnswerTimeLimit() > 0)
            StopQuestionClock();
        view_.ShowContinue(u"Review"_qs);
    }
    PassTurn();
}

QString BoardPlay::EndQuestionQuestion() const {
    const PlayQuestion* question = Question();
    const int answered = question ? static_cast<int>(std::ranges::count_if(
                                        question->Responses, [](const Response& r) { return r.Answer != 0; }))
                                  : 0;
    if (answered == 0)
        return u"No students have answered yet. Are you sure you want to end the question?"_qs;
    return (answered == 1 ? u"1 student has answered. "_qs : u"%1 students have answered. "_qs.arg(answered)) +
           u"Are you sure you want to end the question?"_qs;
}

QString BoardPlay::MoreTimeQuestion() const {
    if (HoldsStudentBuzz())
        return u"A team has buzzed in. It has the question once this box has closed, whatever you answer."_qs;
    return u"No teams have buzzed in yet. Would you like to give your students more time to answer the question?"_qs;
}

void BoardPlay::FollowTheBoxOverTheBuzzing() {
    if (askingMoreTime_)
        view_.RewordConfirm(MoreTimeQuestion());
}

void BoardPlay::PassTurn() {
    const int teams = TeamCount();
    if (teams > 0)
        SetTurn(Turn() < 1 ? random_.Integer(1, teams) : Turn() % teams + 1);
    view_.RefreshStandings(false);
}

void BoardPlay::EndQuestion() {
    if (!IsTeamGame()) {
        if (!Question()->WasAnswered()) {
            // The class still answers beneath the box: its question follows what they answer.
            askingToEnd_ = true;
            const bool sure = view_.Confirm(EndQuestionQuestion());
            askingToEnd_ = false;
            if (!sure) {
                ++shownActions_;  // the teacher kept the question open: the press was answered, and acted
                return;
            }
        }
        SetSlotStatus(2);
        SetQuestionStage(BoardStage::Judged);
        return;
    }
    if (TeamsLeft() == TeamCount() && !QuestionTimed()) {
        // The teams still buzz beneath the box: once one has, its question says so.
        askingMoreTime_ = true;
        const bool more = view_.Confirm(MoreTimeQuestion());
        askingMoreTime_ = false;
        if (more) {
            ++shownActions_;  // more time given: the press acted, though the stage stays
            return;
        }
    }
    // A team that buzzed while the box stood was told that its buzz counts once the box has gone: it has the
    // question, and the question does not end with nobody buzzing.
    if (HoldsStudentBuzz()) {
        WriteDebugLog(u"frmGame: the question stays open: a team buzzed in while the teacher's box stood"_qs);
        ++shownActions_;
        return;
    }
    // After some teams answered wrong, nobody buzzing is not all that happened.
    CloseQuestionAllWrong(u"No buzz-in!"_qs);
    SetQuestionStage(BoardStage::Done);
}

// ---- The clocks

void BoardPlay::QuestionClockTicked() {
    if (stopped_)
        return;
    const int count = questClock_.Value();
    // Kept at every whole second, so that a crash loses at most a second of the time left; a clock in tenths would
    // otherwise have the game written ten times a second.
    if (questClock_.Unit() == CountdownClock::TickUnit::Seconds || count % 10 == 0)
        KeepClockLeft();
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
    const PressResult advanced = HandleKey(PressSource::Mouse, teacherKeypad_(), ResponderKey::Right);
    if (advanced.IsHeld())
        advancePending_ = true;
    else if (advanced.IsRefused())
        WriteDebugLog(u"frmGame: the clock's advance at its zero is refused: %1"_qs.arg(advanced.Reason()));
}

void BoardPlay::RunQuestionClock(int start, CountdownClock::TickUnit unit) {
    questClock_.Init(&game_, start, CountdownClock::Direction::Down, unit);
    KeepClockLeft();
    // A question the teacher paused stays paused through a change of its stage, as when a team buzzes in: the new
    // clock waits for him to go on, as the one it replaces did.
    if (paused_) {
        questClock_.SetPaused(true);
        clockHeldByGate_ = false;
        clockRanBeforePause_ = true;
        return;
    }
    if (!ClocksMayRun() && !questClock_.Paused()) {
        questClock_.PauseWithMessage(questClock_.Text());
        clockHeldByGate_ = true;
    }
}

void BoardPlay::StopQuestionClock() {
    clockHeldByGate_ = false;
    questClock_.SetPaused(true);
    KeepClockLeft();
}

void BoardPlay::ClearQuestionClock() {
    questClock_.Init(&game_, 0, CountdownClock::Direction::Down, questClock_.Unit(), true);
    clockHeldByGate_ = false;
    // A pause that stands over the change ends with no clock to run on.
    clockRanBeforePause_ = false;
    KeepClockLeft();
}

void BoardPlay::KeepClockLeft() {
    // Left for a late sign-in, the board keeps what the clock of its moment had as it left: out of play, the time to
    // choose would read as no team's.
    if (Mode() == GameMode::LateSignIn)
        return;
    // The board's stage says whose clock the time left is: the question's, or the time to choose at the board, which
    // stands stale from its last turn where no team has one now.
    const bool atBoard = Stage() == BoardStage::Board;
    const CountdownClock& clock = atBoard ? wallClock_ : questClock_;
    int left = atBoard && !ChoosingIsTimed() ? 0 : clock.Value();
    // Only a countdown that has run keeps what it has left: a whole one starts whole again anyway.
    if (left >= clock.StartValue() || clock.StartValue() <= 0)
        left = 0;
    if (TheBoard().ClockLeft != std::max(0, left))
        game_.Edit(GamePart::Content)->AsBoard()->ClockLeft = std::max(0, left);
}

bool BoardPlay::ChoosingIsTimed() const {
    return Timed() && Mode() == GameMode::InPlay && TeamCount() > 1 && game_.Options().ChoosingSeconds() > 0;
}

void BoardPlay::RunOnQuestionClock() {
    // The teacher's pause stands over every step of play: the clock runs on once he resumes.
    if (paused_) {
        clockRanBeforePause_ = true;
        return;
    }
    if (ClocksMayRun())
        questClock_.SetPaused(false);
    else
        clockHeldByGate_ = true;
}

bool BoardPlay::ClocksMayRun() const {
    return input_.IsOpen() && !clockHolds_.Any();
}

void BoardPlay::FollowClockHolds() {
    if (!ClocksMayRun()) {
        if (!questClock_.Paused()) {
            questClock_.PauseWithMessage(questClock_.Text());
            clockHeldByGate_ = true;
            KeepClockLeft();
        }
        return;
    }
    if (std::exchange(clockHeldByGate_, false)) {
        if (paused_)
            clockRanBeforePause_ = true;
        else
            questClock_.SetPaused(false);
    }
}

void BoardPlay::GateChanged(bool open) {
    if (open && afterGate_) {
        // What waited for the animation goes first, so that a clock it starts runs at once.
        const std::function<void()> then = std::exchange(afterGate_, {});
        if (!stopped_)
            then();
    }
    FollowClockHolds();
    if (open && advancePending_ && !busy_.IsActive())
        AdvanceFromClock();
}

void BoardPlay::HoldClocks(ClockHold why, bool held) {
    if (held) {
        if (!clockHolds_.Take(why))
            return;
        FollowClockHolds();
        wallHeldByBox_ = !wallClock_.Paused();
        if (wallHeldByBox_)
            wallClock_.SetPaused(true);
        earlyHeldByBox_.clear();
        for (std::size_t team = 0; team < earlyClocks_.size(); ++team) {
            if (!earlyClocks_[team]->Paused()) {
                earlyClocks_[team]->SetPaused(true);
                earlyHeldByBox_.push_back(static_cast<int>(team));
            }
        }
        return;
    }
    if (!clockHolds_.Give(why) || stopped_)
        return;
    if (std::exchange(wallHeldByBox_, false))
        wallClock_.SetPaused(false);
    for (int team : std::exchange(earlyHeldByBox_, {}))
        if (team < static_cast<int>(earlyClocks_.size()))
            earlyClocks_[team]->SetPaused(false);
    FollowClockHolds();
    if (input_.IsOpen() && advancePending_ && !busy_.IsActive())
        AdvanceFromClock();
}

void BoardPlay::StartWallTimer() {
    const int seconds = game_.Options().ChoosingSeconds();
    if (seconds <= 0)
        return;
    wallClock_.Init(&game_, seconds, CountdownClock::Direction::Down, CountdownClock::TickUnit::Seconds);
    view_.ShowWallClock(true);
    // Started while a teacher's window stands or the class's responders are gone, the time to choose stands with the
    // other clocks and runs once the last hold is given back.
    if (clockHolds_.Any()) {
        wallClock_.SetPaused(true);
        wallHeldByBox_ = true;
    }
}

void BoardPlay::WallClockTicked() {
    if (!stopped_ && Stage() == BoardStage::Board)
        KeepClockLeft();
    if (stopped_ || !Timed() || Mode() == GameMode::Recording || Stage() != BoardStage::Board ||
        wallClock_.Value() != 0)
        return;
    QueueSound(u"timeup"_qs, true);
    StartWallTimer();
    PassTurn();
    WriteDebugLog(u"frmGame: the time to choose a question ran out, team %1's turn"_qs.arg(Turn()));
    const int token = Turn() >= 1 ? game_.State().Teams[Turn() - 1].Token : 0;
    QueueSound(u"team%1"_qs.arg(token, 2, 10, QChar(u'0')), false);
    QueueSound(u"question"_qs, false);
}
