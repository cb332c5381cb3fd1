/*
 * Ties a play screen's impromptu calls to one open course. Nothing is picked or stored here; the
 * work happens when the screen calls the returned functions. They hold the workspace, the window
 * stack and the course by reference, so these must outlive them.
 */
#include "game/chooser/ui/impromptu_sources.h"

#include <memory>

#include "database/open_course.h"
#include "game/chooser/ui/question_selection_window.h"
#include "game/flow/game_workspace.h"
#include "game/model/game.h"
#include "game/play/impromptu_bank.h"
#include "game/storage/user_questions.h"
#include "platform/system/random_source.h"
#include "responders/program/ui/on_screen_remote.h"
#include "responders/responder_hub.h"

ImpromptuCalls ImpromptuSources(GameWorkspace& workspace, WindowStack& windows, OpenCourse& course,
                                QPointer<QWidget> parent, OnScreenRemote* remote) {
    ImpromptuCalls calls;
    // Shared by the two calls that draw at random: their copies keep the source alive after this
    // function returns, and both continue one sequence.
    auto random = std::make_shared<RandomSource>();
    // Asked anew for each problem, so it follows the current game; without a game the default
    // options count.
    const auto choices = [&workspace] {
        return workspace.CurrentGame ? workspace.CurrentGame->Options().MaxAnswerChoices()
                                     : GameOptions().MaxAnswerChoices();
    };
    // Parent and remote are held as QPointer and turn null if their widget is destroyed before the
    // call.
    calls.ChooseFromBank = [&workspace, &windows, &course, parent, remote = QPointer(remote)] {
        ChooserCalls chooser{.User = workspace.User() ? &*workspace.User() : nullptr,
                             .Sound = &workspace.Sound,
                             .SpeechProblem = workspace.Switches.SpeechProblem,
                             .Windows = &windows,
                             .Remote = remote.data()};
        return QuestionSelectionWindow::ChooseForImpromptu(
            course, workspace.Colors, workspace.Time, workspace.Responders.TeacherKeypad(), std::move(chooser), parent);
    };
    calls.SubtopicQuestions = [&course, random](const PlayQuestion& current) {
        return SubtopicQuestions(course, current, *random);
    };
    calls.GenerateSimilar = [&course, random, choices](const PlayQuestion& current) {
        return SimilarGeneratedQuestion(course, current, choices(), *random);
    };
    calls.KeepGenerated = [&course](const PlayQuestion& generated) { return KeepGeneratedQuestion(course, generated); };
    calls.StoreCorrectAnswer = [&course](QuestionId id, int correct) { StoreScreenshotAnswer(course, id, correct); };
    calls.Purge = [&course](QuestionId id) { course.Bank().Purge(id); };
    return calls;
}
