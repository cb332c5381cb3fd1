/*
 * Lets the teacher pick a path for saving or retrieving an exam file; the exam itself is neither
 * read nor written here. Both choosers wrap an ExamFolderBrowser in a modal dialog and fill a
 * local path from the main button's handler. The dialog is accepted only when that path is not
 * empty, so cancelling returns an empty text. For saving, BuildSavePath turns the typed name into
 * the path and asks before an existing file is replaced.
 */
#include "exams/ui/exam_folder_dialogs.h"

#include <QListWidget>

#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "exams/ui/exam_details.h"
#include "exams/ui/exam_folder_browser.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/window_stack.h"

namespace {

/// Empty, once the teacher knows why, when the name will not do.
QString BuildSavePath(QWidget* parent, const QString& folder, QString name) {
    if (name.isEmpty()) {
        MessageBox(parent, u" You did not enter a file name for the test."_qs);
        return {};
    }
    // A dot fourth from the end is taken as the start of an extension, which is cut off so that it
    // is not doubled: "quiz.qyl" becomes "quiz" and later "quiz.qyl" again.
    if (name.size() >= 4 && name[name.size() - 4] == u'.')
        name.chop(4);
    // The name can have become empty just now, as ".qyl" does, so emptiness is tested a second
    // time.
    if (name.isEmpty() || !IsBareFileName(name)) {
        MessageBox(parent,
                   u"There was a problem saving the current exam.  Check that your file name includes only "
                   "letters and numbers and try again.  If that does not help, the Help menu leads to the live "
                   "chat and the support line."_qs);
        return {};
    }

    const QString path = ResolvePath(folder, name + u".qyl"_qs);
    const QString question = u"A file with this name already exists.  Do you wish to write over the existing file?"_qs;
    // The test uses the finished path, so typing "quiz" does find an existing "quiz.qyl". Any
    // reply but Yes returns an empty path and the save dialog stays open for another name.
    if (PathExists(path) && MessageBox(parent, question, Buttons::YesNo, Icon::Question, {}, 2) != Reply::Yes)
        return {};
    return path;
}

}  // namespace

QString ChooseExamSavePath(QWidget* parent, const OpenCourse& course, const QString& name) {
    QDialog dialog(parent);
    NameWindow(&dialog, u"frmDrive"_qs, u"Save to Disk"_qs);
    auto* browser = new ExamFolderBrowser(course);
    QLineEdit* nameBox = MakeLineEdit(u"txtFilename"_qs, name);
    // Clicking a file copies its name, extension included, into the box; BuildSavePath removes the
    // extension.
    QObject::connect(browser->Files(), &QListWidget::itemClicked, nameBox,
                     [nameBox](const QListWidgetItem* file) { nameBox->setText(file->text()); });

    QString path;
    // The handler refers to locals of this function, so it may run only while the dialog is being
    // run below. A refused name leaves the path empty, and a Cancel after that still returns
    // nothing.
    auto* save = MakePrimaryButton(u"cmdSave"_qs, u"&Save"_qs, u"document-save"_qs, [&] {
        path = BuildSavePath(&dialog, browser->Folder(), nameBox->text().trimmed());
        if (path.isEmpty())
            nameBox->setFocus();
        else
            dialog.accept();
    });
    Column{Grow(browser), Form{{u"Save Test &As:"_qs, nameBox}}, ButtonRow({save, MakeCancelButton(&dialog)})}.AttachTo(
        &dialog);
    nameBox->setFocus();
    RunProgramDialog(dialog);
    return path;
}

QString ChooseExamToRetrieve(QWidget* parent, const OpenCourse& course) {
    QDialog dialog(parent);
    NameWindow(&dialog, u"frmGetExam"_qs, u"Retrieving Exam"_qs);
    auto* browser = new ExamFolderBrowser(course);

    QString path;
    auto* retrieve = MakePrimaryButton(u"cmdRetrieve"_qs, u"&Retrieve"_qs, u"document-open"_qs, [&] {
        path = browser->ChosenFile();
        if (!path.isEmpty()) {
            dialog.accept();
        } else {
            MessageBox(&dialog, u"The file you selected was not a %1 test document!"_qs.arg(ShortProductName(course)));
        }
    });
    // A double click presses the button, so both ways pass the same check for a chosen file.
    QObject::connect(browser->Files(), &QListWidget::itemDoubleClicked, retrieve, &QPushButton::click);
    Column{Grow(browser), ButtonRow({retrieve, MakeCancelButton(&dialog)})}.AttachTo(&dialog);
    RunProgramDialog(dialog);
    return path;
}
