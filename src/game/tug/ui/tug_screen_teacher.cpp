#include <QPushButton>

#include "common/ui/message_box.h"
#include "game/flow/game_workspace.h"
#include "game/flow/ui/save_prompt.h"
#include "game/look/ui/question_menu.h"
#include "game/model/game.h"
#include "game/play/ui/status_bar.h"
#include "game/tug/ui/tug_screen.h"
#include "platform/animation/scene_player.h"
#include "responders/key_codes.h"

// The teacher's windows over the game, each of which stands the match's clocks while it is up, and closing.

int TugScreen::ShowMenu(const std::vector<TugMenuItem>& items) {
    if (!calls_.ShowMenu)
        return 0;
    return calls_.ShowMenu(KeyedMenu(items));
}

bool TugScreen::RespondersStayLit() {
    return statusBar_->FlashStatusStayIsSet();
}

void TugScreen::SetRespondersStayLit(bool stayLit) {
    statusBar_->SetFlashStatusStay(stayLit, true);
}

std::optional<int> TugScreen::AskNumber(const QString& question, int current) {
    if (!calls_.AskNumber)
        return std::nullopt;
    return calls_.AskNumber(question, current);
}

void TugScreen::ShowSides() {
    statusBar_->InitStatusBar(*this, game_, QRect(QPoint(), strip_->size()));
    statusBar_->DrawBoard();
}

void TugScreen::ShowGuide() {
    if (!calls_.ShowGuide)
        return;
    calls_.ShowGuide();
}

int TugScreen::ShowImpromptuMenu() {
    if (!calls_.ShowImpromptuMenu)
        return 0;
    return calls_.ShowImpromptuMenu();
}

void TugScreen::ShowSpecificQuestion(int number) {
    match_->ShowSpecificQuestion(number);
    close_->hide();
}

void TugScreen::CloseClicked() {
    if (unloaded_ || closing_)
        return;
    // Over, or kept already to go on with later, the game has nothing more to ask before it closes.
    if (match_->IsOver() || match_->IsKept())
        return Unload();
    // Ended already, and not to be kept, the game plays out its end, which names its winner and records what it
    // asked: asked again, a Yes would keep for later a game that the teacher had ended.
    if (match_->EndingByTheTeacher())
        return;
    closing_ = true;
    const bool recording = RecordsResults(game_);
    Reply reply = Reply::Yes;
    bool kept = false;
    {
        // At one keyboard too the game may be kept to go on with later, as every game may.
        reply = AskSaveActivity(this, game_, [this, &kept] {
            kept = calls_.SaveActivity && calls_.SaveActivity();
            return kept;
        });
    }
    closing_ = false;
    if (unloaded_)
        return;
    if (reply == Reply::Cancel) {
        statusBar_->SetTimerEnabled(true);
        return;
    }
    resultsRefused_ = recording && reply == Reply::No;
    (void)match_->EndByTeacher(kept);
}

void TugScreen::Unload() {
    if (unloaded_)
        return;
    unloaded_ = true;
    match_->Stop();
    pull_.Stop();
    ahead_.Stop();
    answersAhead_.Stop();
    statusBar_->SetTimerEnabled(false);
    for (ScenePlayer* player : {scoreBoard_.get(), percent_.get(), flash_.get(), standings_.get()})
        player->Close();
    const bool lateSignIn = game_.State().Options.Mode() == GameMode::LateSignIn;
    if (calls_.Next)
        calls_.Next(lateSignIn ? Screen::SetUp : Screen::MainMenu);
}

void TugScreen::StoreRespondersStayLit(bool stayLit) {
    if (calls_.StoreRespondersStayLit)
        calls_.StoreRespondersStayLit(stayLit);
}

bool TugScreen::AskTopPlayers() {
    return ::Confirm(this, u"Would you like to show the top players?"_qs);
}

void TugScreen::Message(const QString& text) {
    ::MessageBox(this, text, Icon::None, u"Quovlet!"_qs);
}

void TugScreen::SaveSession() {
    // A game kept to go on with later is recorded once, whole, when the game resumed from it ends; one whose results
    // the teacher would not record is not recorded by its end either.
    if (!match_->IsKept() && !resultsRefused_ && calls_.SaveSession)
        calls_.SaveSession();
}

bool TugScreen::ShowStatistics() {
    // The statistics count from the recorded session, which a kept game does not have yet.
    if (match_->IsKept() || !calls_.ShowStatistics)
        return false;
    return calls_.ShowStatistics();
}
