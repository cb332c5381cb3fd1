/*
 * Turns what the play decides into what the class sees: each override of BoardView here sets
 * widgets of the question display, the status strip, the responders' bar or the wall. Changes of
 * the whole screen wait in one queue and run one at a time through the animator, with the input
 * gate closed from the first to the last. Token animations close and open the same gate around
 * themselves. The boxes and the menu that the teacher answers, and the saving of results, are
 * handled here too, passing through the screen's calls where the rest of the program does the
 * work.
 */
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>

#include "common/debug_log.h"
#include "common/installation.h"
#include "common/ui/message_box.h"
#include "common/ui/message_window.h"
#include "database/database_error.h"
#include "database/open_course.h"
#include "game/board/board_look.h"
#include "game/board/status_texts.h"
#include "game/board/ui/board_button.h"
#include "game/board/ui/board_screen.h"
#include "game/board/ui/board_wall.h"
#include "game/board/ui/question_display.h"
#include "game/board/ui/screen_change.h"
#include "game/board/ui/status_strip.h"
#include "game/board/ui/token_scene.h"
#include "game/board/ui/twip_panel.h"
#include "game/flow/game_workspace.h"
#include "game/flow/ui/play_question_display.h"
#include "game/flow/ui/save_prompt.h"
#include "game/flow/ui/session_keeping.h"
#include "game/look/ui/question_menu.h"
#include "game/model/game.h"
#include "game/play/game_questions.h"
#include "game/sound/sound_handler.h"
#include "platform/system/failure.h"
#include "platform/widgets/theme.h"
#include "questions/display/course_display.h"
#include "questions/display/panel/ui/question_panel.h"
#include "questions/media/course_pictures.h"
#include "responders/key_codes.h"
#include "responders/responder_hub.h"

void BoardScreen::ChangeScreen(const ScreenChange& change) {
    // Changes asked for while one runs follow it in turn. The gate stays closed until the last has ended, so that
    // no key or click acts meanwhile.
    changes_.push_back(change);
    // The change that runs stays at the front of the queue until it has ended, so a size above 1
    // means that one is running. The first request makes the size 1 and starts it; a second, made
    // meanwhile, makes it 2 and returns here, to be started by the end of the first.
    if (changes_.size() > 1)
        return;
    // Done once for a whole run of changes, not for each: RunNextChange opens the gate and
    // restores the cursor once, when the queue is empty. Override cursors stack, so a second one
    // set here would outlive that single restore.
    workspace_.Input.Close();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    RunNextChange();
}

void BoardScreen::RunNextChange() {
    // The reference stays valid while further changes are pushed, as adding at the end of a deque
    // moves no element. The end of the change pops it, so it must not be read after Run.
    const ScreenChange& change = changes_.front();
    if ((change.Flags & ScreenSwapBottom) && change.Bottom == BottomStrip::Responders)
        statusBar_->DrawBoard();
    animator_->Run(change, game_.State().Options.Mode() == GameMode::InPlay, [this] {
        changes_.pop_front();
        ShowPauseOverTheBottom();
        KeepInFrontOfTheChange();
        // The next change starts with the gate still closed and the busy cursor still set; only
        // the end that finds the queue empty goes on to undo both.
        if (!changes_.empty())
            return RunNextChange();
        QApplication::restoreOverrideCursor();
        workspace_.Input.Open();
    });
    // Both are done as the change starts and again as it ends, so that the pause line and the
    // raised widgets are right while it runs as well as afterwards.
    ShowPauseOverTheBottom();
    KeepInFrontOfTheChange();
}

void BoardScreen::KeepInFrontOfTheChange() {
    // The teacher's judging buttons stay in front of the question that a change of the screen brings up, as when a
    // question is brought back at once, its stage shown before its panel.
    for (QPushButton* button : {correct_, incorrect_, reveal_})
        if (button->isVisible())
            button->raise();
    // A token that plays stays in front of the panels and strips that a change of the screen brings up, as the
    // winners' tokens do while the board comes back after the last question.
    if (stage_->IsPlaying())
        stage_->raise();
}

void BoardScreen::ShowQuestStatus(const QString& text, const QColor& back, const QColor& textColor, bool blink) {
    // On a timed question outside a team game the line goes to the question display's small status
    // and the wall clock is put away. The colours and the blinking are not used there.
    if (!play_->IsTeamGame() && play_->QuestionTimed()) {
        wall_->ShowWallClock(false);
        display_->SmallStatus().setText(text);
        return;
    }
    strip_->ShowQuestStatus(text, back, textColor, blink);
}

void BoardScreen::ShowSmallStatus(const QString& text) {
    display_->SmallStatus().setText(text);
}

void BoardScreen::ShowBuzzInStatus(int seconds) {
    const StatusText line = BuzzInStatusText(seconds, game_.Options().BuzzInMode(), play_->Turn());
    strip_->ShowQuestStatus(line.Text, QColor(0x00, 0xFF, 0x00), Qt::black, line.Blink);
}

void BoardScreen::ShowChooseStatus(int seconds) {
    // Teams are numbered from 1 and their list from 0, so team 2 is read at index 1. A turn
    // outside 1 to TeamCount, such as 0, gives no holder, and ByKeypad is then false.
    const int team = play_->Turn();
    const Team* holder =
        team >= 1 && team <= TeamCount() ? &game_.State().Teams.at(static_cast<size_t>(team - 1)) : nullptr;
    const auto* teamPlay = std::get_if<TeamBoardPlay>(&game_.State().Play);
    const PlayQuestion* current = game_.Current();
    // Counting needs all of its conditions: a timed question, a number of buzzed-in seconds other
    // than 0, and a current question that has answer choices. ByKeypad holds from two keypads in
    // the team upwards. Outside a team board's play the answering keypad is 0.
    const ChooseStatus status{.Seconds = seconds,
                              .Device = game_.Options().Device(),
                              .Counting = play_->QuestionTimed() && game_.Options().BuzzedInSeconds() != 0 && current &&
                                          !questions_->IsFreeResponse(*current),
                              .Team = team,
                              .TokenName = TokenName(team),
                              .ByKeypad = holder && holder->Keypads.size() >= 2,
                              .AnsweringKeypad = teamPlay ? teamPlay->BuzzedKeypad : 0};
    const StatusText line = ChooseStatusText(status);
    strip_->ShowBuzzedInStatus(line.Text, Qt::black, TeamColor(TokenOf(team)), line.Blink);
}

// An empty caption hides the button and also clears its text, which ShowVerifyButtons reads later
// to decide whether the button comes back.
void BoardScreen::ShowContinue(const QString& caption) {
    display_->Continue().setText(caption);
    display_->Continue().setVisible(!caption.isEmpty());
    if (!caption.isEmpty())
        display_->Continue().raise();
}

// Asks isHidden, not isVisible, so that the caption depends on whether the button itself was put
// away, and not on whether the window around it is showing.
QString BoardScreen::ContinueCaption() const {
    const QPushButton& advance = display_->Continue();
    return advance.isHidden() ? QString() : advance.text();
}

// The judging buttons and the advance button with the free-response mark take turns. Putting the
// judging buttons away brings the advance button back only if it still has a caption, and the mark
// only if the current question is a free response.
void BoardScreen::ShowVerifyButtons(bool shown) {
    display_->Continue().setVisible(!shown && !display_->Continue().text().isEmpty());
    display_->FreeResponseMark().setVisible(!shown && ShowsFreeResponse());
    for (QPushButton* button : {correct_, incorrect_, reveal_}) {
        button->setVisible(shown);
        if (shown)
            button->raise();
    }
}

void BoardScreen::ShowPauseButton(bool shown) {
    display_->Pause().setVisible(shown);
}

void BoardScreen::ShowPaused(const QString& caption) {
    // Logged only when the caption differs from the last one, while the strip and the band are set
    // at every call.
    if (caption != pauseCaption_)
        WriteDebugLog(caption.isEmpty() ? u"frmGame: the pause strip is put away"_qs
                                        : u"frmGame: the pause strip reads \"%1\""_qs.arg(caption));
    pauseCaption_ = caption;
    strip_->ShowPaused(!caption.isEmpty(), caption);
    ShowPauseOverTheBottom();
}

// Called at each start and end of a change as well as from ShowPaused, since the strip at the foot
// can be swapped while the caption stays the same.
void BoardScreen::ShowPauseOverTheBottom() {
    // The pause line belongs to the status strip. Where the responders' bar stands at the foot in its place, as on a
    // graded question the class answers, the pause is said just above the bar, which keeps showing who has answered.
    display_->ShowPauseBand(animator_->Bottom() == BottomStrip::Responders ? pauseCaption_ : QString());
}

void BoardScreen::ShowPauseAction(const QString& caption, bool works) {
    QPushButton& pause = display_->Pause();
    pause.setText(caption);
    pause.setEnabled(works);
    pause.setToolTip(works ? QString() : u"This pause ends from the remote that made it, or from the teacher's."_qs);
}

void BoardScreen::ShowBonus(bool shown) {
    bonus_->setVisible(shown);
    if (!shown)
        return;
    // Centred anew at each showing, from the sizes as they are then: a label 200 wide on a screen
    // 1000 wide goes to x = 400.
    bonus_->move((width() - bonus_->width()) / 2, (height() - bonus_->height()) / 2);
    bonus_->raise();
}

void BoardScreen::ShowQuestionClock(bool shown) {
    display_->Clock().setVisible(shown);
    // Hiding the clock also resets its state, so that the reading picture set by
    // ShowReadingClockPicture does not come back with the next showing.
    if (!shown)
        display_->ShowClockState(false, false);
}

void BoardScreen::ShowReadingClockPicture() {
    display_->ShowClockState(true, false);
}

void BoardScreen::ShowWallClock(bool shown) {
    wall_->ShowWallClock(shown);
}

// An `answers` of 0 or less means the number of choices that the game's options allow. The text is
// shown explicitly because HideQuestionContent hides it between questions.
void BoardScreen::ShowQuestion(PanelStatus status, int answers) {
    OpenCourse* course = workspace_.Course();
    const PlayQuestion* current = game_.Current();
    QuestionPanel& panel = display_->Panel();
    display_->SizeQuestionPanel();
    panel.Text().show();
    if (!course || !current)
        return;
    // The program's one panel session, so that showing the answers of the question on show keeps its media playing.
    (void)ShowPlayQuestion(panel, workspace_, *current, status,
                           answers > 0 ? answers : game_.Options().MaxAnswerChoices());
    // The mark belongs to the question on show, not to an earlier one; the teacher's judging buttons take its place.
    display_->FreeResponseMark().setVisible(ShowsFreeResponse() && !correct_->isVisible());
}

void BoardScreen::ShowNotKept() {
    QuestionPanel& panel = display_->Panel();
    display_->SizeQuestionPanel();
    panel.Text().show();
    if (const OpenCourse* course = workspace_.Course())
        ShowNotKeptNotice(panel, notice_, PlayDisplayOptions(workspace_, *course));
    display_->FreeResponseMark().hide();
}

// No current question counts as no free response, so callers can set the mark's visibility from
// this without a check of their own.
bool BoardScreen::ShowsFreeResponse() const {
    const PlayQuestion* current = game_.Current();
    return current && questions_->IsFreeResponse(*current);
}

void BoardScreen::HideQuestionContent() {
    QuestionPanel& panel = display_->Panel();
    panel.UnHighlight();
    panel.Text().hide();
    panel.Media().Widget().hide();
}

void BoardScreen::HighlightAnswer(int answer, const QColor& color) {
    QuestionPanel& panel = display_->Panel();
    // Picture answers are marked on their captions, in black on the colour.
    if (panel.HasAnswerPictures())
        return panel.ColorPictureAnswerCaption(answer, color, Qt::black);
    panel.HighlightAnswer(answer, color);
}

// Only takes the marking away. Asking for it to be shown changes nothing, as HighlightAnswer is
// what puts it there with its answer and colour.
void BoardScreen::ShowHighlight(bool shown) {
    if (!shown)
        display_->Panel().UnHighlight();
}

void BoardScreen::HideAnswers() {
    QuestionPanel& panel = display_->Panel();
    panel.UnHighlight();
    // Picture answers are marked by colouring their captions, so each caption, numbered from 1, is
    // set back to black on white.
    if (panel.HasAnswerPictures())
        for (int answer = 1; answer <= 4; ++answer)
            panel.ColorPictureAnswerCaption(answer, Qt::white, Qt::black);
}

void BoardScreen::DisableAnswerBars() {
    display_->Panel().DisableAnswerBars();
}

// A negative step scrolls up, 1 down and 2 to the bottom; any other value, 0 included, restores
// the scroll position.
void BoardScreen::ScrollQuestion(int step) {
    QuestionPanel& panel = display_->Panel();
    if (step < 0)
        panel.ScrollUp();
    else if (step == 1)
        panel.ScrollDown();
    else if (step == 2)
        panel.ScrollToBottom();
    else
        panel.RestoreScroll();
}

void BoardScreen::SetTeamButton(int team, TeamButtonLook look) {
    if (BoardButton* button = TeamButton(team)) {
        const QColor back = look == TeamButtonLook::TeamColour ? TeamColor(TokenOf(team)) : QColor(Qt::black);
        button->SetColors(back, ReadableTextOn(back));
    }
}

void BoardScreen::ShowTeamLocked(int team, bool locked) {
    if (BoardButton* button = TeamButton(team))
        button->SetPicture(TokenPictureOf(locked ? -1 : TokenOf(team), 64));
}

// The sign of the response is read first: negative is invalid, 0 is cleared, and only a positive
// one looks at `change`. Response 2 with change 3 shows as repeated, but response 0 with change 3
// still shows as cleared. The status is set before the cell is drawn, so that the drawing shows
// it.
void BoardScreen::ShowStudentInput(int keypad, int response, int change) {
    if (response < 0)
        statusBar_->SetFlashStatus(keypad, StatusBar::Invalid);
    else if (response == 0)
        statusBar_->SetFlashStatus(keypad, StatusBar::Cleared);
    else
        statusBar_->SetFlashStatus(keypad, change == 3 ? StatusBar::Repeated : StatusBar::Answered);
    statusBar_->DrawCell(keypad);
    statusBar_->RecountAnswers();
}

QString BoardScreen::NotAnsweredUnchangedBecause() const {
    return statusBar_->OmitStatusUnchangedBecause();
}

int BoardScreen::StatusBarFace() const {
    // Ties the first and last face that the play knows to the bar's own, so that a change to
    // either end on one side alone does not compile.
    static_assert(kFirstStatusBarFace == StatusBar::Cells && kLastStatusBarFace == StatusBar::ByAnswer);
    return statusBar_->GetCurrentBottom();
}

void BoardScreen::ShowPickedStudent(int keypad) {
    statusBar_->ShowPicked(keypad);
}

// The answer is the face that the bar shows after the step, whichever step it was.
int BoardScreen::StatusBarCommand(StatusBarStep step) {
    switch (step) {
        case StatusBarStep::Omit: statusBar_->ShowOmitStatus(); break;
        case StatusBarStep::Up: statusBar_->TransBottomUp(); return statusBar_->GetCurrentBottom();
        case StatusBarStep::Down: statusBar_->TransBottomDown(); break;
        case StatusBarStep::Shares: statusBar_->SetCurrentBottom(StatusBar::Shares, true); break;
        case StatusBarStep::Reset: statusBar_->ResetBottom(); break;
        case StatusBarStep::ResetColours: statusBar_->ResetColors(); break;
        case StatusBarStep::DrawBoard: statusBar_->DrawBoard(); break;
    }
    return statusBar_->GetCurrentBottom();
}

bool BoardScreen::PlayAnimation(BoardAnimation animation, int team, bool fullSize) {
    // False tells the caller that nothing plays: the gate is left as it was, and no end of an
    // animation will follow.
    if (noFun_)
        return false;
    const QString name = animation == BoardAnimation::Win    ? u"win"_qs
                         : animation == BoardAnimation::Lose ? u"lose"_qs
                                                             : u"Final"_qs;
    // The closed gate holds keys and the question clock while the animation plays.
    workspace_.Input.Close();
    // The end opens the gate before the next winner's token is started, so that each animation's
    // closing has its own opening. The verdict's area is handed over as a function, so that it is
    // worked out when the stage asks and not when the animation is requested.
    stage_->Play(
        name, TokenPicture(&tokens_, TokenOf(team), 256), TokenName(team), fullSize,
        [this] {
            workspace_.Input.Open();
            if (finalsPlaying_)
                PlayNextFinal();
        },
        [this] { return VerdictAnswersArea(); });
    return true;
}

QRect BoardScreen::VerdictAnswersArea() const {
    const QuestionPanel& panel = display_->Panel();
    if (!panel.isVisible())
        return {};
    // The class reads which answer was right, and the one chosen beside it, while the team's card plays.
    QRect area;
    // Unites the answers' rectangles, skipping an empty one. Answers at y 100 and y 200, each 40
    // high, give an area from y 100 that is 140 high. mapTo needs `area_` to be an ancestor of the
    // panel.
    for (const int answer : {play_->CorrectAnswer(), play_->SelectedAnswer()})
        if (const QRect at = panel.AnswerArea(answer); !at.isEmpty())
            area |= at.translated(panel.mapTo(area_, QPoint()));
    return area;
}

bool BoardScreen::Confirm(const QString& question) {
    LogClickBeforeBox();
    // The box runs while this call waits, and another Confirm can come over it. The outer question
    // is kept here and put back afterwards, so that RewordConfirm finds the outer box again once
    // the inner one is answered.
    const QString outer = std::exchange(confirming_, question);
    const bool yes = ::Confirm(this, question, {}, Icon::Critical);
    confirming_ = outer;
    return yes;
}

void BoardScreen::RewordConfirm(const QString& question) {
    // The box that Confirm shows is the screen's own that asks its question, whatever else stands.
    for (MessageWindow* box : findChildren<MessageWindow*>(Qt::FindDirectChildrenOnly)) {
        // The box is known by its text, so `confirming_` must follow each rewording; otherwise a
        // second rewording would no longer find the box.
        if (box->isVisible() && box->Text() == confirming_) {
            box->SetText(question);
            confirming_ = question;
            return;
        }
    }
}

void BoardScreen::Tell(const QString& text) {
    LogClickBeforeBox();
    MessageBox(this, text);
}

void BoardScreen::OpenTeacherMenu() {
    LogClickBeforeBox();
    const std::vector<QMenuItem> items = KeyedMenu(play_->TeacherMenu(statusBar_->FlashStatusStayIsSet()));
    // The menu answers with a number counted from 1, so 3 means the item at index 2. 0 stands for
    // no choice, and also for a program that gave no ShowMenu.
    const int chosen = calls_.ShowMenu ? calls_.ShowMenu(items) : 0;
    if (chosen < 1 || chosen > static_cast<int>(items.size()))
        return;
    const QMenuItem& item = items.at(static_cast<size_t>(chosen - 1));
    // An item can be in the list with a reason for being left out. Choosing it only logs that
    // reason.
    if (!item.LeftOut.isEmpty()) {
        WriteDebugLog(u"frmGame: \"%1\" is not on the menu now: %2"_qs.arg(item.Caption, item.LeftOut));
        return;
    }
    TeacherMenuAction(item.Action);
}

void BoardScreen::TeacherMenuAction(int action) {
    // The leading :: is needed because this method hides the enumeration of the same name. The
    // case labels do without it, as a name before :: is looked up among types and namespaces only.
    switch (static_cast<::TeacherMenuAction>(action)) {
        case TeacherMenuAction::LateSignIn:
            // The play is told before the screen is unloaded. This way out does not pass through
            // CloseClicked, so it asks none of the questions that EndGame may ask.
            play_->LeaveForLateSignIn();
            Unload();
            break;
        case TeacherMenuAction::Guide:
            if (calls_.ShowGuide)
                calls_.ShowGuide();
            break;
        case TeacherMenuAction::RespondersStayLit:
            // What is stored is what the bar reports after the switch, so that the setting kept
            // matches the bar.
            statusBar_->SetFlashStatusStay(!statusBar_->FlashStatusStayIsSet(), true);
            StoreRespondersStayLit(statusBar_->FlashStatusStayIsSet());
            break;
        case TeacherMenuAction::VolumeControls:
            if (calls_.OpenVolumeControls)
                calls_.OpenVolumeControls();
            break;
        case TeacherMenuAction::TimedMode: play_->ToggleTimedMode(); break;
        case TeacherMenuAction::EndGame: CloseClicked(); break;
        case TeacherMenuAction::Cancel: break;
    }
}

QString BoardScreen::RequestClose() {
    return CloseClicked();
}

void BoardScreen::SaveSession() {
    (void)RecordSession();
}

// With no SaveSession call the answer is false and no box comes up. Only a DatabaseError is caught
// and told to the teacher; any other exception passes on to the caller.
bool BoardScreen::RecordSession() {
    if (!calls_.SaveSession)
        return false;
    try {
        calls_.SaveSession();
        return true;
    } catch (const DatabaseError& error) {
        MessageBox(this, ResultsNotKeptText(game_.Kind(), MessageOf(error)), Icon::Exclamation);
        return false;
    }
}

void BoardScreen::WriteAutosave() {
    if (workspace_.Autosave.IsWatching())
        (void)workspace_.Autosave.SaveNow();
}

void BoardScreen::ShowGameOver() {
    RefreshBoard(false);
    if (const Board* board = game_.State().AsBoard()) {
        // Columns and rows count from 1, with five rows to a column. Picture, caption and flag are
        // set after DrawSlot, so that they replace what it drew there and the slot's colour
        // remains.
        for (int c = 1; c <= board->CategoryCount(); ++c) {
            for (int r = 1; r <= 5; ++r) {
                // Each place keeps the colour that its play gave it, which a board opened again at its end has not
                // drawn yet: the finished team board draws no colours of its own.
                if (play_->IsTeamGame())
                    DrawSlot(c, r, false);
                BoardButton& slot = wall_->Slot(c, r);
                slot.SetPicture({});
                slot.SetCaption(SlotCaption(c, r));
                slot.SetFlag(false);
            }
        }
    }
    wall_->AdjustButton().hide();
}

void BoardScreen::TeacherWindowBeside(bool shown) {
    if (calls_.TeacherWindowBeside)
        calls_.TeacherWindowBeside(shown);
}

void BoardScreen::TellServerResponders(ServerStep step) {
    if (calls_.TellServer)
        calls_.TellServer(step);
}
