#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

#include "common/debug_log.h"
#include "common/installation.h"
#include "common/ui/message_box.h"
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
#include "game/flow/ui/save_prompt.h"
#include "game/model/game.h"
#include "game/play/game_questions.h"
#include "game/sound/sound_handler.h"
#include "questions/display/course_display.h"
#include "questions/display/panel/ui/question_panel.h"
#include "questions/media/course_pictures.h"
#include "responders/key_codes.h"
#include "responders/responder_hub.h"

QString BoardScreen::CloseRefusal() const {
    if (unloadDone_)
        return u"the board is closing"_qs;
    if (finalsPlaying_)
        return u"the leader is being shown, and the board closes after"_qs;
    if (!workspace_.Input.IsOpen())
        return u"the screen is changing"_qs;
    // The question chosen opens as the picture goes, as the keys held back for it act then: beneath the save question
    // it would open with the class's clocks held and nothing on show.
    if (play_->IsBonusShowing())
        return u"the bonus picture shows"_qs;
    return {};
}

QString BoardScreen::CloseClicked() {
    if (unloadDone_)
        return CloseRefusal();
    play_->EndScoreAdjust(false);
    if (const QString refused = CloseRefusal(); !refused.isEmpty())
        return refused;
    closing_ = true;
    const auto showLeader = [this] {
        play_->SettleHeldPressesForClose();
        LogClickBeforeBox();
        return ::Confirm(this, u"Would you like to show the leader before quitting?"_qs);
    };
    if (game_.State().Options.Mode() == GameMode::InPlay && !noFun_ && HasALeader() && showLeader()) {
        finalShown_ = false;
        closing_ = false;
        // The leader shown is the end's: the answers given so far are what it counts, now and once the board closes.
        play_->SettleOpenQuestionForTheEnd();
        // The board closes once the last winner's token has played. Kept open after all, the game goes on: its
        // standings show the scores as they stand again, with the question that the end counted closed and scored,
        // and its own end congratulates the winner once more.
        afterFinals_ = [this] {
            Unload();
            if (!unloadDone_) {
                finalShown_ = false;
                RefreshStandings(false);
            }
        };
        RefreshStandings(true);
        return {};
    }
    closing_ = false;
    Unload();
    return {};
}

bool BoardScreen::HasALeader() const {
    // Every team level at nothing, whether nothing was played or every question was missed, is nobody to show as the
    // leader, nor to congratulate. A graded question that the end counts is in the scores read.
    return std::ranges::any_of(play_->ScoresAtEnd(), [](int score) { return score != 0; });
}

void BoardScreen::Unload() {
    if (unloadDone_)
        return;
    closing_ = true;
    // Nothing is stopped before the close is certain, so that a cancelled close leaves the game whole.
    if (!workspace_.Input.IsOpen() && !finalsPlaying_) {
        closing_ = false;
        return;
    }
    const bool lateSignIn = game_.State().Options.Mode() == GameMode::LateSignIn;
    if (!lateSignIn) {
        // A finished graded game is kept by recording its session; the activity itself is saved otherwise, and when
        // the session keeps nothing (played at mouse and keyboard, or an earlier session under review). Its No takes
        // back out what the end of the game recorded.
        const Reply reply = [&] {
            play_->SettleHeldPressesForClose();
            LogClickBeforeBox();
            // A game kept takes with it what the open question's clock has left, to run on from there.
            const ClosingCalls closing{.KeepGame =
                                           [this] {
                                               play_->KeepOpenClock();
                                               return calls_.SaveActivity && calls_.SaveActivity();
                                           },
                                       // A question still open is recorded as the board's end records it.
                                       .RecordSession =
                                           [this] {
                                               play_->CloseOpenQuestion();
                                               return RecordSession();
                                           },
                                       .DropSession = calls_.DropSession,
                                       .KeepActivity = calls_.KeepActivity,
                                       .IsSaved = calls_.IsSaved,
                                       // Not kept, the question open closes before its results are asked about, so
                                       // that no answer pressed beneath that question changes what is recorded.
                                       .EndPlay = [this] { play_->CloseOpenQuestion(); }};
            return AskOnClosing(this, game_, closing);
        }();
        if (reply == Reply::Cancel) {
            WriteDebugLog(u"frmGame: the close was cancelled, the game goes on"_qs);
            closing_ = false;
            return;
        }
    }
    // What stands as the board closes, so that a lock left over can be found in the log. The hub's locks, not
    // whether it would deliver now: a close from the teacher's key runs inside that key's delivery. The clocks say
    // why they stand: the windows of the teacher's walk that asked on closing give theirs back only once the program
    // is back in its loop.
    const QStringList locks = workspace_.Responders.LockOwners();
    const ClockHolds& holds = play_->ClocksHeld();
    QStringList why;
    if (holds.Has(ClockHold::TeacherWindow))
        why << u"held by the teacher's windows"_qs;
    if (holds.Has(ClockHold::RespondersLost))
        why << u"held while the responders are lost"_qs;
    WriteDebugLog(u"frmGame closing: input gate %1, responders locked by %2, %3 presses waiting, clocks %4"_qs
                      .arg(workspace_.Input.IsOpen() ? u"open"_qs : u"closed"_qs)
                      .arg(locks.isEmpty() ? u"none"_qs : locks.join(u", "_qs))
                      .arg(play_->HeldPresses())
                      .arg(why.isEmpty() ? u"free"_qs : why.join(u" and "_qs)));
    statusBar_->SetTimerEnabled(false);
    workspace_.Sound.QueueWave({}, true);
    workspace_.Sound.PurgeVoice();
    play_->EndScoreAdjust(true);
    if (!lateSignIn)
        play_->EndPlay();
    play_->Stop();
    unloadDone_ = true;
    blink_.Stop();
    fontWarmer_.Stop();
    workspace_.Sound.StopMidi();
    FinishChanges();
    closing_ = false;
    if (calls_.Next)
        calls_.Next(lateSignIn ? Screen::SetUp : Screen::MainMenu);
}
