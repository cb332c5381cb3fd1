/*
 * Puts the state of a tug match on the screen's widgets and scene players. ShowPanel picks a page
 * of the shared stack_, while other methods load a movie into that page's player and queue named
 * calls to it. What the status line reads depends on step_ and locked_ together. A pull runs on
 * after its method has returned: the pull_ timer moves the rope and, as long as boardGlides_
 * holds, the score board's marker too, until a new score takes the marker over.
 */
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include <algorithm>

#include "database/open_course.h"
#include "game/flow/game_workspace.h"
#include "game/flow/ui/play_question_display.h"
#include "game/model/game.h"
#include "game/play/game_questions.h"
#include "game/play/ui/asked_question.h"
#include "game/play/ui/status_bar.h"
#include "game/play/ui/wait_notice.h"
#include "game/sound/sound_handler.h"
#include "game/sound/spoken_question.h"
#include "game/tug/ui/tug_scenes.h"
#include "game/tug/ui/tug_screen.h"
#include "game/tug/ui/tug_screen_look.h"
#include "platform/animation/scene_player.h"
#include "questions/display/panel/ui/question_panel.h"

// What the match shows: the question, the steps' captions, the scenes and the status strip.

using namespace tug_look;

namespace {

/// How long the rope takes to be pulled, and how often it is drawn meanwhile.
constexpr int kPullMilliseconds = 1500;
// One frame adds 50/1500 to the progress, so a pull takes about thirty ticks. The step is derived
// from both constants, so a change of the frame time alters the smoothness and not the length.
constexpr int kPullFrameMilliseconds = 50;

}  // namespace

// The page is turned even when the match has no current question; the panel then keeps what it
// last showed.
void TugScreen::ShowQuestion(PanelStatus status) {
    stack_->setCurrentIndex(QuestionPage);
    if (const PlayQuestion* current = game_.Current()) {
        const int most = game_.Options().MaxAnswerChoices();
        ShowAskedQuestion(panel_, answersAhead_, notice_, workspace_, *questions_, *current, status, most,
                          game_.Options().AnswersOneByOne());
    }
}

// The text is remembered even while the screen is locked, so that unlocking brings back the newest
// step and not the one that stood there when the lock began.
void TugScreen::ShowStatus(const QString& text) {
    step_ = text;
    if (!locked_)
        status_->setText(text);
}

void TugScreen::ShowNotice(const QString& text) {
    classNotice_->Tell(text);
    // The notice is fitted to the width of the page it stands on, less 32: a page 800 wide leaves
    // it 768. Without a parent there is no width to go by and the fitting is left out.
    if (auto* page = classNotice_->parentWidget())
        (void)classNotice_->FitTo(page->width() - 32);
}

void TugScreen::TeacherWindowBeside(bool shown) {
    if (calls_.TeacherWindowBeside)
        calls_.TeacherWindowBeside(shown);
}

// The lock covers the step's caption without losing it: step_ is left untouched here and is
// written back once the lock is lifted.
void TugScreen::ShowLocked(bool locked) {
    locked_ = locked;
    status_->setText(locked ? u"LOCKED"_qs : step_);
}

void TugScreen::ShowCount(const QString& text) {
    count_->setText(text);
}

void TugScreen::ShowAdvanceCaption(const QString& caption) {
    advance_->setText(caption);
}

void TugScreen::ShowQuestionClock(bool shown) {
    timeCaption_->setVisible(shown);
    clock_->setVisible(shown);
    // Only a clock that ticks in tenths and starts from 0 counts as elapsed time; any other clock
    // is captioned as time remaining. A hidden clock keeps its old caption, since the next showing
    // sets it again.
    if (shown && match_->QuestionClock().Unit() == CountdownClock::TickUnit::Tenths &&
        match_->QuestionClock().StartValue() == 0)
        timeCaption_->setText(u"Time Elapsed:"_qs);
    else if (shown)
        timeCaption_->setText(u"Time Remaining:"_qs);
}

void TugScreen::ShowPanel(TugPanel panel) {
    switch (panel) {
        case TugPanel::Question: stack_->setCurrentIndex(QuestionPage); break;
        case TugPanel::Percent: stack_->setCurrentIndex(PercentPage); break;
        // Arena and winner share one page and one player, so which of them is seen depends on the
        // movie that ShowPull or ShowWinner has loaded.
        case TugPanel::Arena:
        case TugPanel::Winner: stack_->setCurrentIndex(FlashPage); break;
        case TugPanel::Standings: stack_->setCurrentIndex(StandingsPage); break;
        case TugPanel::Cleared:
            // Emptying the path drops the scene, so that the page does not show the last arena or
            // winner again.
            flash_->SetMoviePath({});
            stack_->setCurrentIndex(FlashPage);
            break;
    }
    // The question's phase says nothing over the end of the game.
    if (panel == TugPanel::Standings || panel == TugPanel::Winner || panel == TugPanel::Cleared)
        status_->clear();
}

void TugScreen::ShowPercent(int left, int right) {
    percent_->SetMoviePath(MoviePath(u"Response.swf"_qs));
    percent_->Call(u"display"_qs, {TeamName(1), TeamName(2), qint64(left), qint64(right)});
}

void TugScreen::ShowPull(double from, double to) {
    // The load makes a new arena scene for each pull, and the calls that follow are queued for it
    // in order: showMatch gives it the two ends before the first pullStep arrives.
    flash_->SetMoviePath(MoviePath(u"Arena.swf"_qs));
    flash_->Call(u"showMatch"_qs, {TeamName(1), TeamName(2), from, to});
    pullProgress_ = 0;
    // The score board's marker goes along with the rope in the arena, from where it stood to where it is now.
    boardGlides_ = true;
    scoreBoard_->Call(u"setPosition"_qs, {from});
    pull_ = workspace_.Time.Every(kPullFrameMilliseconds, [this, from, to] {
        // Progress is held at 1, so that the last step draws the rope exactly at its end even if
        // the sum of the fractions runs past it. With from 2 and to 5, a pulled share of 0.5 puts
        // the marker at 3.5.
        pullProgress_ = std::min(1.0, pullProgress_ + double(kPullFrameMilliseconds) / kPullMilliseconds);
        flash_->Call(u"pullStep"_qs, {pullProgress_});
        // The flag is asked on every tick because ShowScoreBoard may clear it in the middle of a
        // pull; the rope in the arena then goes on to its end while the marker stays where the
        // score put it.
        if (boardGlides_)
            scoreBoard_->Call(u"setPosition"_qs, {from + (to - from) * PulledShare(pullProgress_)});
        if (pullProgress_ >= 1) {
            boardGlides_ = false;
            pull_.Stop();
        }
    });
    // The class watches the rope meanwhile: the next question is laid out and drawn, as its Ready step shows it.
    if (const PlayQuestion* next = match_->Upcoming()) {
        ahead_.Start(*panel_, *next, StatusShownToClass(*questions_, *next, PanelStatus::QuestionAlone()),
                     game_.Options().MaxAnswerChoices());
    }
}

void TugScreen::ShowScoreBoard(int leftWon, int rightWon, double rope) {
    // What the match says now holds over a pull still being drawn.
    boardGlides_ = false;
    // Clearing the flag first matters: a later tick of the pull would otherwise move the marker
    // away from the position set here.
    scoreBoard_->Call(u"setScore"_qs, {qint64(leftWon), qint64(rightWon)});
    scoreBoard_->Call(u"setPosition"_qs, {rope});
}

void TugScreen::ShowStandings(const QStringList& left, const QStringList& right) {
    // Each showing starts from a newly made scene, so the lines added below do not join those of
    // an earlier showing.
    standings_->SetMoviePath({});
    standings_->SetMoviePath(MoviePath(u"Standings.swf"_qs));
    standings_->Call(u"setTeams"_qs, {TeamName(1), TeamName(2)});
    // Each line is one argument, so that a comma in a name keeps the rest of the line.
    for (const QString& line : left)
        standings_->Call(u"addToLeft"_qs, {line});
    for (const QString& line : right)
        standings_->Call(u"addToRight"_qs, {line});
}

void TugScreen::ShowWinner(int team, TugEnd end) {
    // The scene is loaded only if it is not there yet, so repeated calls change the heading and
    // the name in the running scene instead of starting it over. Only the end of the path is
    // compared, whatever folder stands before it.
    if (!flash_->MoviePath().endsWith(u"Winner.swf"_qs))
        flash_->SetMoviePath(MoviePath(u"Winner.swf"_qs));
    // A draw names both teams under its own heading, whichever the match names in turn, so that neither reads as the
    // winner.
    switch (end) {
        case TugEnd::Won:
            flash_->Call(u"setHeading"_qs, {u"Winner"_qs});
            flash_->Call(u"setTeam"_qs, {TeamName(team)});
            break;
        case TugEnd::Draw:
            flash_->Call(u"setHeading"_qs, {u"Draw"_qs});
            // Both names are given to arg in one call, so that a team name containing "%2" is not
            // itself taken for a place to fill.
            flash_->Call(u"setTeam"_qs, {u"%1 and\n%2"_qs.arg(TeamName(1), TeamName(2))});
            break;
        case TugEnd::NothingAsked:
            flash_->Call(u"setHeading"_qs, {u"No Winner"_qs});
            flash_->Call(u"setTeam"_qs, {u"No question was asked."_qs});
            break;
    }
}

void TugScreen::ShowAnswer(int keypad, int answer, const AnswerTaken& taken) {
    statusBar_->ShowStudentAnswer(keypad, answer, taken);
}

void TugScreen::PlayVoice(const QString& wave) {
    if (!game_.Options().VoiceEnabled())
        return;
    // Voices still waiting are dropped first, so that the new one does not queue up behind them.
    // With voices switched off the method has already returned, and the queue is left as it is.
    workspace_.Sound.PurgeVoice();
    workspace_.Sound.QueueWave(wave, true);
}

void TugScreen::SpeakQuestion(bool text, bool answers) {
    // The leading :: reaches the free function; without it the name would mean this method, which
    // takes other arguments. Nothing is spoken when there is no current question.
    if (const PlayQuestion* current = game_.Current())
        ::SpeakQuestion(workspace_.Sound, game_, questions_->Spoken(*current), text, answers, false);
}

bool TugScreen::TurnStatusFace(bool down) {
    // The face is noted before the turn and compared afterwards, so true means that the strip
    // really changed. Turning down from ByAnswer or up from Cells is refused without touching the
    // strip.
    const int face = statusBar_->GetCurrentBottom();
    if (down ? face >= StatusBar::ByAnswer : face <= StatusBar::Cells)
        return false;
    if (down)
        statusBar_->TransBottomDown();
    else
        statusBar_->TransBottomUp();
    return statusBar_->GetCurrentBottom() != face;
}

bool TugScreen::StatusShowsLastFace() {
    return statusBar_->GetCurrentBottom() >= StatusBar::ByAnswer;
}

bool TugScreen::StatusShowsCells() {
    return statusBar_->GetCurrentBottom() == StatusBar::Cells;
}

bool TugScreen::ScrollQuestion(bool down) {
    return down ? panel_->ScrollDown() : panel_->ScrollUp();
}

bool TugScreen::CanScrollQuestion(bool down) {
    return panel_->CanScroll(down);
}

bool TugScreen::ChangePending() const {
    return statusBar_->OmitKeepPending();
}

std::optional<bool> TugScreen::KeptShowing() const {
    return statusBar_->OmitKeptShowing();
}

QString TugScreen::ShowUnanswered() {
    // The reason is asked for before anything is shown. A text returned here is why the strip
    // stays unchanged; an empty one tells the caller that the omit status is now showing.
    if (QString why = statusBar_->OmitStatusUnchangedBecause(); !why.isEmpty())
        return why;
    statusBar_->ShowOmitStatus();
    return {};
}
