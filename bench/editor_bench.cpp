/*
 * Times opening the question editor, saving a question without and with a picture, and listing a
 * generated course by groups, reporting medians in milliseconds. The measurements share one
 * workspace and course, so the listing runs on a course that the saves have already written to.
 */
#include <QApplication>

#include "database/source/generated_course.h"
#include "exams/question_writer.h"
#include "measure.h"
#include "platform/system/clock.h"
#include "support/test_installation.h"
#include "testmaker/editor/bank_filing.h"
#include "testmaker/editor/ui/editor_window.h"
#include "testmaker/shell/workspace.h"

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is constructed, so this must be
    // set before that line.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    const TestInstallation installation(GeneratedCourseSource(Sized(18'000, 1'000)));
    const SystemClock clock;
    QString imageFolder;
    Workspace work(installation.Home(), installation.Course().Record(), {.Id = UserId(1)}, clock, imageFolder);
    const Question first = work.Course.Bank().Get(work.Course.QuestionHeads().Rows().Next()->Id);

    // The window is local, so its destruction is timed along with its construction and first
    // events.
    const auto open = [&] {
        EditorWindow window(nullptr, work,
                            {CallingSuite::Selection, EditorOpening::Edit, {MakeSelectedQuestion(first)}});
        window.show();
        QCoreApplication::processEvents();
    };
    Report("open_editor", MedianMilliseconds(7, open), "ms");

    QuestionDraft draft = LoadDraft(work.Course, first.Id).value();
    draft.BecomeCopy();
    draft.LeaveGroup();
    // Captures the draft by reference: the picture put into it below goes into the later saves, so
    // the plain save has to be measured first.
    const auto save = [&] { WriteQuestion(work.Course, work.User, draft); };
    Report("save_question_into_18000", MedianMilliseconds(15, save), "ms");
    draft.NewAnswerPictures[0] = PendingPicture{.Files = {{u".GIF"_qs, QByteArray(50'000, 'x')}}};
    Report("save_question_with_picture_into_18000", MedianMilliseconds(7, save), "ms");
    Report("list_18000_by_groups", MedianMilliseconds(5, [&] { (void)ListByGroups(work.Course); }), "ms");
}
