#include "game/flow/ui/answers_standby.h"

#include <utility>

#include "game/flow/game_workspace.h"
#include "questions/display/panel/ui/question_panel.h"

AnswersStandby::AnswersStandby(GameWorkspace& workspace, QuestionPanel*& shown, QuestionPanel*& standby)
    : workspace_(workspace), shown_(shown), standby_(standby), ahead_(workspace, &session_) {
    ahead_.Loaded = [this] { TellItsSize(); };
}

void AnswersStandby::Prepare(const PlayQuestion& question, PanelStatus status, int answers) {
    ahead_.Start(*standby_, question, status, answers);
}

void AnswersStandby::Stop() {
    ahead_.Stop();
}

bool AnswersStandby::Show(const PlayQuestion& question, PanelStatus status, int answers) {
    // Revealed once, the answers are shown again as answering opens: the panel swapped in holds them already.
    if (swappedIn_ == std::tuple(question.Id, question.AnswerOrder, status, answers))
        return true;
    // A question that scrolls keeps where the teacher scrolled it to, which only the panel on show knows.
    if (!ahead_.Holds(*standby_, question, status, answers) || shown_->Scrolls() || standby_->Scrolls() ||
        standby_->geometry() != shown_->geometry()) {
        Changed();
        ahead_.Stop();
        return false;
    }
    ahead_.Stop();
    standby_->show();
    standby_->raise();
    shown_->hide();
    std::swap(shown_, standby_);
    workspace_.Panel = std::exchange(session_, {});
    swappedIn_ = std::tuple(question.Id, question.AnswerOrder, status, answers);
    return true;
}

void AnswersStandby::TellItsSize() {
    standby_->TakeSizeWhileHidden();
}
