#include "game/chooser/ui/draft_preview.h"

#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <exception>

#include "database/open_course.h"
#include "exams/question_draft.h"
#include "platform/system/files.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "questions/display/course_display.h"
#include "questions/display/panel/ui/media_control.h"
#include "questions/display/panel/ui/question_panel.h"
#include "responders/ui/dialog_presses.h"

namespace {

constexpr int kPreviewTextSize = 19;

/// Pending files are written under borrowed numbers into a folder of their own, which is searched before the
/// course's.
Question WithBorrowedPictures(const QuestionDraft& draft, const QString& folder) {
    Question question = draft.Content;
    int number = kHighestRecordId;
    const auto lend = [&](const std::optional<PendingPicture>& pending, PictureId& id) {
        if (!pending)
            return;
        id = PictureId(number--);
        for (const auto& [ending, bytes] : pending->Files)
            WriteFileBytes(QDir(folder).filePath(id.Key() + ending), bytes);
    };
    lend(draft.NewDescriptionPicture, question.Description.Picture);
    for (size_t index = 0; index < draft.NewAnswerPictures.size(); ++index)
        lend(draft.NewAnswerPictures[index], question.Answers[index].Picture);
    return question;
}

}  // namespace

void PreviewDraftQuestion(QWidget* parent, const OpenCourse& course, const QuestionDraft& draft, WindowStack& windows,
                          int teacherKeypad) {
    const QTemporaryDir folder;
    const Question question = WithBorrowedPictures(draft, folder.path());
    const CoursePictures pictures(PicturePlaces{.CourseFolder = folder.path(), .SharedFolders = {course.Folder()}});

    QDialog dialog(parent);
    NameWindow(&dialog, u"frmQuestionPreview"_qs, u"Question Preview"_qs);
    auto* panel = new QuestionPanel;
    panel->setObjectName(u"questPanel"_qs);
    panel->SetMedia(std::make_unique<MediaControl>());
    DisplayOptions options = ScreenDisplayOptionsOf(course);
    options.Size = kPreviewTextSize;
    panel->SetOptions(options);
    QPushButton* close = MakePrimaryButton(u"btnClose"_qs, u"Close"_qs, {}, [&dialog] { dialog.accept(); });
    Column{Grow(panel), ButtonRow({close})}.AttachTo(&dialog);
    dialog.resize(900, 640);
    // The teacher checks how the class will see it, so on the class's large screen it is as much larger.
    GrowWithScreenOf(dialog, parent);
    panel->SetTextGrowth(PageScaleOf(dialog));
    // The question is fitted to the panel as it is shown, so it is loaded once the window stands. What fails then
    // closes the window and goes to the caller, as it would have before.
    PanelSession session;
    std::exception_ptr failure;
    QTimer::singleShot(0, &dialog, [&] {
        try {
            dialog.layout()->activate();
            LoadQuestionIntoPanel(*panel, session, question, {}, pictures, PanelStatus::CorrectMarked());
        } catch (...) {
            failure = std::current_exception();
            dialog.reject();
        }
    });
    RunWithTeacherPresses(dialog, windows, teacherKeypad);
    if (failure)
        std::rethrow_exception(failure);
}
