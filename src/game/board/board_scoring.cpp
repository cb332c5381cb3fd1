// Judging and scoring on the board: the team game's right and wrong answers, the graded game's results, the
// teacher's score adjustment and the computer player that tries the team game out.

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include "common/debug_log.h"
#include "game/board/board_options.h"
#include "game/board/board_play.h"
#include "game/flow/input_gate.h"
#include "game/model/asked_students.h"
#include "game/model/board_columns.h"
#include "game/model/game.h"
#include "game/play/game_questions.h"
#include "game/sound/sound_handler.h"
#include "platform/system/numbers.h"
#include "platform/system/random_source.h"
#include "responders/key_codes.h"

using namespace board_options;

namespace {

constexpr int kScoreLimit = 9999;

/// The number as the program writes it: no leading zeros or plus, no trailing zeros after the point, and no zero
/// before the point of a fraction below one.
QString PlainNumber(double value) {
    if (value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    QString text = QString::number(value, 'g', 15);
    if (text.startsWith(u"0."))
        text.remove(0, 1);
    else if (text.startsWith(u"-0."))
        text.remove(1, 1);
    return text;
}

/// What one team earned on a graded question, and how many of its responders counted and were right.
struct TeamTally {
    int Counted = 0;
    int Right = 0;
    int Points = 0;
};

/// Over the team's students that the question asked: one who signed in after it closed has no answer to miss, and one
/// signed out since it asked him still answered for the team.
TeamTally TallyTeam(const GameState& game, int team, const PlayQuestion& question, int correct, int value,
                    int penalty) {
    TeamTally tally;
    for (const int keypad : TeamKeypadsAsked(game, question, team)) {
        ++tally.Counted;
        if (question.ResponseOf(keypad).Answer == correct) {
            tally.Points = RoundHalfToEven(tally.Points + value);
            ++tally.Right;
        } else {
            tally.Points = RoundHalfToEven(tally.Points - value * penalty / 100.0);
        }
    }
    if (tally.Counted > 0)
        tally.Points = RoundHalfToEven(static_cast<double>(tally.Points) / tally.Counted);
    return tally;
}

}  // namespace

// ---- The team game

void BoardPlay::JudgeCorrect(std::function<void()> then) {
    const int team = Turn();
    view_.ShowContinue({});
    if (IsFreeResponse())
        view_.ShowVerifyButtons(false);
    SetQuestStatus(u"Correct!"_qs, kGreen, kBlack, !QuestionTimed());
    if (selAnswer_ > 0)
        view_.HighlightAnswer(selAnswer_, kGreen);
    view_.PlayAnimation(BoardAnimation::Win, team, false);
    ShowQuestion(PanelStatus::CorrectMarked(), AnswerCount());
    // The judgement is made with the score it brings, not after the sounds: the autosave, taken once a pass, then
    // holds both or neither.
    ChangeTeamScore(team, PointValue());
    SetSlotStatus(team);
    SetTeamResult(team, 1);
    AfterSounds([this, team, then = std::move(then)] {
        SetStage(BoardStage::Judged);
        view_.TellServerResponders(ServerStep::EndQuestion);
        view_.ShowContinue(u"Review"_qs);
        view_.ShowSlotPlayed(Column(), Row());
        PassTurn();
        if (then)
            then();
    });
}

void BoardPlay::JudgeWrong(const QString& message) {
    const int team = Turn();
    view_.ShowContinue({});
    if (IsFreeResponse())
        view_.ShowVerifyButtons(false);
    SetQuestStatus(message, kRed, kBlack, !QuestionTimed());
    if (selAnswer_ > 0)
        view_.HighlightAnswer(selAnswer_, kRed);
    view_.PlayAnimation(BoardAnimation::Lose, team, false);
    if (message.contains(u"Time"))
        QueueSound(u"timeup"_qs, true);
    ChangeTeamScore(team, -RoundHalfToEven(PointValue() * game_.Options().WrongAnswerPenalty() / 100.0));
    verdictUntil_ = busyUntil_;
    SetTeamResult(team, 2);
    // Buzzing opens again only once the wrong team's token has played too: under it the clock could not run, and the
    // class would be shown "Buzz in!" for longer than the limit.
    AfterSounds([this, team] {
        if (input_.IsOpen())
            return ContinueAfterWrong(team);
        afterGate_ = [this, team] { ContinueAfterWrong(team); };
    });
}

void BoardPlay::ContinueAfterWrong(int team) {
    SetTeamResult(team, 2);
    view_.SetTeamButton(team, TeamButtonLook::Black);
    view_.HideAnswers();
    if (TeamsLeft() == 0 || answerShown_) {
        if (TeamCount() > 1 && !answerShown_)
            CloseQuestionAllWrong(u"All Wrong!"_qs);
        else
            CloseQuestionAllWrong({});
        // The question moves on by itself; in timed play also when a team plays alone, which nobody would advance.
        if ((TeamCount() > 1 && !answerShown_) || QuestionTimed()) {
            RunQuestionClock(2);
        }
        answerShown_ = false;
        return;
    }
    if (BuzzMode() == 1) {
        const int teams = TeamCount();
        SetTurn(Turn() < 1 ? random_.Integer(1, teams) : Turn() % teams + 1);
    }
    // Told before buzzing opens again, which the devices are then told of.
    view_.TellServerResponders(ServerStep::NewQuestion);
    SetQuestionStage(BoardStage::BuzzIn);
    if (!QuestionTimed())
        view_.ShowContinue(u"End Question"_qs);
}

void BoardPlay::AfterVerdict(std::function<void()> then) {
    verdict_.Stop();
    const qint64 left = verdictUntil_ - time_.Milliseconds();
    if (left <= 0)
        return then();
    verdict_ = time_.After(static_cast<int>(left), [this, then = std::move(then)] {
        if (!stopped_)
            then();
    });
}

void BoardPlay::AfterSounds(std::function<void()> then) {
    soundWait_.Stop();
    if (sound_.IsIdle())
        return then();
    soundWait_ = time_.Every(50, [this, then = std::move(then)] {
        if (!sound_.IsIdle())
            return;
        // Stopping the timer ends this call's captures: what is needed is taken first.
        BoardPlay* play = this;
        const std::function<void()> run = then;
        play->soundWait_.Stop();
        if (!play->stopped_)
            run();
    });
}

void BoardPlay::ChangeTeamScore(int team, int points) {
    if (team < 1 || team > TeamCount())
        return;
    const int score = game_.State().Teams[team - 1].Score;
    if (std::abs(score + points) > kScoreLimit)
        points = (kScoreLimit - std::abs(score)) * (points < 0 ? -1 : 1);
    SetStage(BoardStage::Scoring);
    game_.Edit(GamePart::Teams)->Teams[team - 1].Score = score + points;
    Change({.Flags = ScreenCountScore, .Team = team, .FromScore = score, .ToScore = score + points});
}

// ---- The graded game

void BoardPlay::ScoreGradedQuestion() {
    if (!Question())
        return;
    AddGradedScores(true);
    view_.ShowSlotPlayed(Column(), Row());
}

std::vector<std::optional<int>> BoardPlay::GradedPoints() const {
    std::vector<std::optional<int>> points(static_cast<size_t>(TeamCount()));
    const PlayQuestion* question = Question();
    // A problem that was not kept is left out of the students' results, so the teams' scores leave it out too.
    if (!question || question->NotKept)
        return points;
    const int correct = CorrectAnswer();
    const int penalty = game_.Options().WrongAnswerPenalty();
    for (int team = 1; team <= TeamCount(); ++team) {
        const TeamTally tally = TallyTeam(game_.State(), team, *question, correct, PointValue(), penalty);
        if (tally.Counted > 0)
            points[static_cast<size_t>(team - 1)] = tally.Points;
    }
    return points;
}

void BoardPlay::AddGradedScores(bool counted) {
    const std::vector<std::optional<int>> points = GradedPoints();
    for (int team = 1; team <= static_cast<int>(points.size()); ++team) {
        const std::optional<int> given = points[static_cast<size_t>(team - 1)];
        if (!given)
            continue;
        if (counted) {
            ChangeTeamScore(team, *given);
        } else {
            const int score = game_.State().Teams[static_cast<size_t>(team - 1)].Score;
            game_.Edit(GamePart::Teams)->Teams[static_cast<size_t>(team - 1)].Score =
                std::clamp(score + *given, -kScoreLimit, kScoreLimit);
        }
    }
}

std::vector<int> BoardPlay::ScoresAtEnd() const {
    std::vector<int> scores;
    for (const Team& team : game_.State().Teams)
        scores.push_back(team.Score);
    if (!EndScoresOpenQuestion())
        return scores;
    const std::vector<std::optional<int>> points = GradedPoints();
    for (size_t team = 0; team < std::min(scores.size(), points.size()); ++team)
        if (points[team])
            scores[team] = std::clamp(scores[team] + *points[team], -kScoreLimit, kScoreLimit);
    return scores;
}

std::optional<int> BoardPlay::QuestionPercent(int column, int row) const {
    if (column < 1 || column > 5 || row < 1 || row > 5)
        return std::nullopt;
    const BoardSlot& slot = TheBoard().Columns[column - 1].Slots[row - 1];
    if (slot.Status == 0 || slot.Question.IsBlank() || slot.Question.NotKept)
        return std::nullopt;
    const int correct = questions_.CorrectAnswer(slot.Question);
    // The class's percent: every student the question asked, on a team or not, as the strip counts them, and one who
    // has left the game since among those it asked.
    int counted = 0;
    int right = 0;
    for (int keypad = 1; keypad <= kResponderCount; ++keypad) {
        if (!QuestionAsked(game_.State(), slot.Question, keypad))
            continue;
        ++counted;
        if (slot.Question.ResponseOf(keypad).Answer == correct)
            ++right;
    }
    // Nobody to count: nothing to colour by.
    if (counted == 0)
        return std::nullopt;
    return RoundHalfToEven(100.0 * right / counted);
}

void BoardPlay::AnimateNextTeam() {
    if (TeamCount() == 0)
        return;
    if (animTeams_.empty()) {
        for (int team = 1; team <= TeamCount(); ++team)
            animTeams_.push_back(team);
        random_.Shuffle(animTeams_);
    }
    const int team = animTeams_.front();
    animTeams_.erase(animTeams_.begin());
    const TeamTally tally = TallyTeam(game_.State(), team, *Question(), CorrectAnswer(), 0, 0);
    const bool loses = tally.Counted * 0.75 > tally.Right;
    view_.PlayAnimation(loses ? BoardAnimation::Lose : BoardAnimation::Win, team, false);
}

// ---- Score adjustment

PressResult BoardPlay::ToggleScoreAdjust() {
    if (adjusting_) {
        EndScoreAdjust(false);
        return PressResult::Acted();
    }
    // The scores are corrected between questions: over a question the editor would stand on the board's hidden wall,
    // and the teacher's keys would be the adjuster's while the question waits.
    if (Stage() != BoardStage::Board)
        return PressResult::Refused(u"the scores are adjusted on the board, between questions"_qs);
    adjustTeam_ = 0;
    adjusting_ = true;
    adjustText_.clear();
    // The adjuster is a window of the teacher's over the game: the clock to choose a question and the early-buzz locks
    // stand by the program's hold until it goes, so that no turn passes beneath it.
    view_.TeacherWindowBeside(true);
    WriteDebugLog(u"frmGame: adjusting the scores"_qs);
    view_.ShowScoreAdjust(true, 0, {});
    view_.TellServerResponders(ServerStep::ScoreAdjust);
    return PressResult::Acted();
}

PressResult BoardPlay::ClickAdjustScores() {
    if (stageChanges_ > 0 || bonus_.IsActive() || !InputOpen() || stopped_)
        return PressResult::Refused(u"the board is not taking presses now"_qs);
    return ToggleScoreAdjust();
}

PressResult BoardPlay::BeginScoreEdit(int team) {
    if (!adjusting_)
        return PressResult::Refused(u"the scores are not being adjusted"_qs);
    if (team < 1 || team > TeamCount())
        return PressResult::Refused(u"no team %1 plays"_qs.arg(team));
    adjustTeam_ = team;
    adjustText_ = QString::number(game_.State().Teams[team - 1].Score);
    adjustAllSelected_ = true;
    WriteDebugLog(u"frmGame: adjusting team %1's score"_qs.arg(team));
    view_.ShowScoreAdjust(true, team, adjustText_);
    view_.TellServerResponders(ServerStep::ScoreAdjust);
    return PressResult::Acted();
}

void BoardPlay::SetAdjustText(const QString& text, bool allSelected) {
    const bool changed = text != adjustText_;
    adjustText_ = text;
    adjustAllSelected_ = allSelected;
    // The teacher's device shows the score as it is typed at the keyboard, and what its Enter would do with it.
    if (changed && adjusting_)
        view_.TellServerResponders(ServerStep::ScoreAdjust);
}

bool BoardPlay::CommitScoreEdit() {
    const std::optional<int> score = ParseScoreEntry(adjustText_);
    if (!adjusting_ || adjustTeam_ < 1 || adjustTeam_ > TeamCount() || !score) {
        view_.Beep();
        // The teacher is told why, as a beep alone says nothing across a classroom.
        if (adjusting_ && adjustTeam_ >= 1 && adjustTeam_ <= TeamCount())
            view_.ShowScoreAdjustNote(adjustTeam_, ScoreEntryRefusal(adjustText_));
        return false;
    }
    const int team = adjustTeam_;
    game_.Edit(GamePart::Teams)->Teams[team - 1].Score = *score;
    adjusting_ = false;
    view_.TeacherWindowBeside(false);
    view_.ShowScoreAdjust(false, 0, {});
    view_.TellServerResponders(ServerStep::ScoreAdjust);
    view_.RefreshStandings(false);
    // A fraction is kept as the whole number it rounds to, which the teacher learns rather than finds later.
    if (const QString typed = adjustText_.trimmed(); typed != QString::number(*score))
        view_.ShowScoreAdjustNote(team, u"Scores are whole numbers: %1 was stored as %2."_qs.arg(typed).arg(*score));
    if (Timed())
        ResumeGame(game_.Options().Device(), teacherKeypad_());
    return true;
}

void BoardPlay::EndScoreAdjust(bool stayPaused) {
    if (!adjusting_)
        return;
    adjusting_ = false;
    view_.TeacherWindowBeside(false);
    view_.ShowScoreAdjust(false, 0, {});
    view_.TellServerResponders(ServerStep::ScoreAdjust);
    view_.RefreshStandings(false);
    if (!stayPaused && Timed())
        ResumeGame(game_.Options().Device(), teacherKeypad_());
}

PressResult BoardPlay::ScoreAdjustKey(std::optional<ResponderKey> key, int digit) {
    if (adjustTeam_ == 0) {
        // Clear leaves before a team is picked too: a device that has no button of the board has no other way out.
        if (key == ResponderKey::Clear) {
            EndScoreAdjust(false);
            return PressResult::Acted();
        }
        const int team = digit == 0 ? 10 : digit;
        if (team >= 1 && team <= 10) {
            const PressResult begun = BeginScoreEdit(team);
            // Said on the board, in place of the prompt, as the teacher would otherwise press on at a board that
            // seems not to hear him.
            if (!begun.IsActed()) {
                const int teams = TeamCount();
                // Ten teams take every digit, so that no digit is refused here.
                const QString keys = teams <= 1 ? u"1"_qs : teams == 2 ? u"1 or 2"_qs : u"1 to %1"_qs.arg(teams);
                view_.ShowScoreAdjustNote(
                    0, u"No team %1 plays: press %2 to pick a team..."_qs.arg(QString::number(team), keys));
            }
            return begun;
        }
        return PressResult::Refused(u"a team is picked first, by its number"_qs);
    }
    const double value = LeadingNumber(adjustText_);
    const QString typedBefore = adjustText_;
    if (key == ResponderKey::Clear) {
        EndScoreAdjust(false);
        return PressResult::Acted();
    }
    if (key == ResponderKey::Enter) {
        // A score refused is told on the editor: the key was answered.
        const QString typed = adjustText_;
        if (CommitScoreEdit())
            return PressResult::Acted();
        return PressResult::Refused(ScoreEntryRefusal(typed));
    }
    // Why the key leaves the score as it stands, when it does.
    QString unchanged;
    if (key == ResponderKey::Minus) {
        // Over the score as it was shown, "-" begins a new negative entry, as it does over a selection at the
        // keyboard: typing "-", "5", "0" gives -50 whatever the score was, not the old score turned round and added to.
        if (adjustAllSelected_)
            adjustText_ = u"-"_qs;
        else if (adjustText_ == u"-")
            adjustText_ = u"0"_qs;
        else if (value != 0 && (adjustText_.startsWith(u'-') || adjustText_.size() < kScoreEntryLength))
            adjustText_ = adjustText_.startsWith(u'-') ? adjustText_.mid(1) : u"-"_qs + adjustText_;
        // A sign that the editor would cut the text short for is not put in front of it: the score shown is the
        // score that Enter stores.
        unchanged = value != 0 ? u"the score editor holds %1 characters at most"_qs.arg(kScoreEntryLength)
                               : u"a score of 0 takes no sign"_qs;
    } else if (digit >= 0 && digit <= 9) {
        if (adjustText_ == u"-") {
            adjustText_ = digit == 0 ? u"0"_qs : u"-"_qs + QString::number(digit);
        } else if (value != 0 && !adjustAllSelected_) {
            if (std::abs(value) < 1000)
                adjustText_ += QString::number(digit);
            unchanged = u"a fifth digit would take the score past 9999"_qs;
        } else {
            adjustText_ = QString::number(digit);
            unchanged = u"the score reads %1 already"_qs.arg(adjustText_);
        }
    } else if (key == ResponderKey::Point) {
        // Said on the screen as well as in the log: the digits typed next go on the whole number, which the teacher
        // should see coming rather than find stored.
        view_.ShowScoreAdjustNote(adjustTeam_, u"Scores are whole numbers: type them without a point."_qs);
        return PressResult::Refused(u"scores are whole numbers, typed from the remote without a point"_qs);
    } else {
        return Unused();
    }
    const bool changed = adjustText_ != typedBefore;
    adjustAllSelected_ = false;
    view_.ShowScoreAdjust(true, adjustTeam_, adjustText_);
    view_.TellServerResponders(ServerStep::ScoreAdjust);
    return PressResult::RefusedUnless(changed ? QString() : unchanged);
}

bool ScoreEditTakesKey(const QString& text, QChar typed, bool hasSelection) {
    return hasSelection || std::abs(LeadingNumber(text + typed)) <= kScoreLimit;
}

bool IsScoreCharacter(QChar typed) {
    return (typed >= u'0' && typed <= u'9') || typed == u'-' || typed == u'.';
}

QString ScoreEntryRefusal(const QString& text) {
    return u"\"%1\" is no score. Type a whole number from -9999 to 9999, as 75 or -50, and press Enter..."_qs.arg(
        text.trimmed());
}

std::optional<int> ParseScoreEntry(const QString& text) {
    const double value = LeadingNumber(text);
    if (!std::isfinite(value) || std::abs(value) > kScoreLimit || text.trimmed() != PlainNumber(value))
        return std::nullopt;
    return RoundHalfToEven(value);
}

// ---- The computer player

void BoardPlay::ToggleComputerPlayer() {
    if (computer_.IsActive()) {
        computer_.Stop();
        return;
    }
    computerDelay_ = 10;
    computer_ = time_.Every(100, [this] { ComputerTick(); });
}

bool BoardPlay::IsComputerPlaying() const {
    return computer_.IsActive();
}

int BoardPlay::ComputerTeamsFrom() const {
    return game_.Options().HumanTeams();
}

void BoardPlay::ComputerTick() {
    if (computerDelay_ <= 0 || --computerDelay_ > 0 || stopped_)
        return;
    const int humans = ComputerTeamsFrom();
    // The computer plays at the teacher's desk: its moves on the board are his, whichever number his remote has.
    const int desk = teacherKeypad_();
    switch (Stage()) {
        case BoardStage::Board: {
            if (Turn() <= humans)
                return;
            computerDelay_ = 10;
            if (stageChanges_ > 0 || !InputOpen())
                return;
            const Slot target = ComputerTarget();
            const Slot at{std::max(Column(), 1), std::max(Row(), 1)};
            ResponderKey key = ResponderKey::Enter;
            if (at.Column < target.Column)
                key = ResponderKey::Right;
            else if (at.Column > target.Column)
                key = ResponderKey::Left;
            else if (at.Row < target.Row)
                key = ResponderKey::Down;
            else if (at.Row > target.Row)
                key = ResponderKey::Up;
            LogComputerKey(HandleStageKey(PressSource::Keyboard, desk, key, -1));
            break;
        }
        case BoardStage::BuzzIn: {
            // No computer team, no buzz.
            if (humans >= TeamCount())
                return;
            const int team = random_.Integer(humans + 1, TeamCount());
            const int buzzer = game_.State().Teams[team - 1].BuzzerKey;
            if (buzzer > 0)
                LogComputerKey(HandleKey(PressSource::Keyboard, desk, KeyboardKey{buzzer}));
            else if (stageChanges_ == 0 && InputOpen())
                LogComputerKey(BuzzKeyboardTeam(team));
            computerDelay_ = 20;
            break;
        }
        case BoardStage::BuzzedIn: {
            if (Turn() <= humans)
                return;
            int answer = CorrectAnswer();
            if (random_.Integer(1, 20) > 10)
                answer = random_.Integer(1, std::max(AnswerCount(), 1));
            LogComputerKey(HandleKey(PressSource::Keyboard, desk, KeyboardKey{'0' + std::clamp(answer, 0, 9)}));
            computerDelay_ = 10;
            break;
        }
        default: break;
    }
}

void BoardPlay::LogComputerKey(const PressResult& result) {
    if (!result.IsActed())
        WriteDebugLog(u"frmGame: the computer player's key did nothing: %1"_qs.arg(Worded(result).Reason()));
}

BoardPlay::Slot BoardPlay::ComputerTarget() {
    const Slot kept = computerTarget_;
    if (kept.Column < 1 || kept.Row < 1) {
        computerTarget_ = RandomOpenSlot();
        return {};
    }
    if (!IsOpenPlace(TheBoard().Columns[kept.Column - 1].Slots[kept.Row - 1]))
        computerTarget_ = RandomOpenSlot();
    return computerTarget_;
}

BoardPlay::Slot BoardPlay::RandomOpenSlot() {
    std::vector<Slot> open;
    const Board& board = TheBoard();
    for (int c = 1; c <= board.CategoryCount(); ++c)
        for (int r = 1; r <= 5; ++r)
            if (IsOpenPlace(board.Columns[c - 1].Slots[r - 1]))
                open.push_back({c, r});
    if (open.empty())
        return {};
    return open[random_.Integer(1, static_cast<int>(open.size())) - 1];
}
