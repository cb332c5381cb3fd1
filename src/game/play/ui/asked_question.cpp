#include "game/play/ui/asked_question.h"

#include "game/flow/game_workspace.h"
#include "game/flow/ui/answers_standby.h"
#include "game/flow/ui/play_question_display.h"
#include "game/model/play_question.h"
#include "game/play/game_questions.h"

void ShowAskedQuestion(QuestionPanel*& shown, AnswersStandby& standby, PanelSession& notice, GameWorkspace& workspace,
                       const GameQuestions& questions, const PlayQuestion& question, PanelStatus status, int most,
                       bool oneByOne) {
    if (!workspace.Course())
        return;
    // What the question holds by now is another problem, which must not pass for the one asked here.
    if (question.NotKept) {
        standby.Changed();
        return ShowNotKeptNotice(*shown, notice, PlayDisplayOptions(workspace, *workspace.Course()));
    }
    if (standby.Show(question, status, most))
        return;
    (void)ShowPlayQuestion(*shown, workspace, question, status, most);
    // While the class reads the question, its answers are laid out and drawn beside it; answers revealed one by one
    // are laid out as they come.
    if (status != PanelStatus::QuestionAlone() || oneByOne)
        return;
    if (const PanelStatus all = StatusShownToClass(questions, question, PanelStatus::AllAnswers());
        all == PanelStatus::AllAnswers())
        standby.Prepare(question, all, most);
}
