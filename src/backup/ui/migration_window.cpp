/*
 * Asks, in one modal window, for an installation and for the course to move content to. The path
 * box opens a second modal window to change the installation, and the answer is put together from
 * both controls after the main window has closed. Both windows live on the stack while exec()
 * runs, which is why the button handlers may capture locals by reference.
 */
#include "backup/ui/migration_window.h"

#include "backup/run/installation_move.h"
#include "backup/ui/step_controls.h"
#include "common/ui/application.h"
#include "common/ui/file_dialogs.h"

namespace {

/// Empty for Cancel.
QString AskFolderPath(QWidget* parent, const QString& prompt, const QString& folder) {
    QDialog window(parent);
    NameWindow(&window, u"frmFolderChooser"_qs, ProgramTitle());
    QLineEdit* path = MakeLineEdit(u"txtFolderPath"_qs, folder);
    path->setMinimumWidth(360);
    const auto browse = [&] {
        // An empty answer leaves the path in the box as it was.
        if (const QString chosen = BrowseForFolder(&window, prompt); !chosen.isEmpty())
            path->setText(chosen);
    };
    Column{
        MakeSubheading(prompt, u"lblPrompt"_qs),
        Row{Grow(path), MakeButton(u"cmdBrowse"_qs, u"Browse..."_qs, {}, browse)},
        ButtonRow({MakePrimaryButton(u"cmdOK"_qs, u"OK"_qs, {}, [&] { window.accept(); }), MakeCancelButton(&window)}),
    }
        .AttachTo(&window);
    // OK on an empty box gives an empty string as well, so a caller cannot tell it from Cancel;
    // Change() takes both as no change.
    return window.exec() == QDialog::Accepted ? path->text() : QString();
}

/// Shows a folder that is changed through a prompt.
class TargetPathBox : public QLineEdit {
public:
    explicit TargetPathBox(const QString& folder) : QLineEdit(folder) {
        setObjectName(u"txtTovrelPath"_qs);
        setReadOnly(true);
    }

    void Change() {
        if (const QString folder = AskFolderPath(this, u"Target Tovrel Path"_qs, text()); !folder.isEmpty())
            setText(folder);
    }

protected:
    // Takes the place of QLineEdit's own double click, which selects a word.
    void mouseDoubleClickEvent(QMouseEvent*) override { Change(); }
};

}  // namespace

std::optional<MigrationTarget> AskMigrationTarget(QWidget* parent, const QString& programFolder,
                                                  const AreaRecord& area) {
    QDialog window(parent);
    NameWindow(&window, u"frmMigrate"_qs, u"Migrate Content"_qs);
    auto* target = new TargetPathBox(programFolder);
    QListWidget* courses = MakeTextList(u"lstCourses"_qs);
    // Rows must keep the order of area.Courses, since the selected row is used below as an index
    // into it.
    for (const CourseRecord& course : area.Courses)
        courses->addItem(course.Name);
    Column{
        MakeSubheading(u"Target Tovrel Path:"_qs),
        Row{Grow(target), MakeIconButton(u"cmdTarget"_qs, u"Target Tovrel Path"_qs, u"document-open-folder"_qs,
                                         [&] { target->Change(); })},
        Grow(Captioned(u"Select the &course you wish to move questions to:"_qs, courses)),
        ButtonRow({MakePrimaryButton(u"cmdOK"_qs, u"OK"_qs, {}, [&] { window.accept(); })}),
    }
        .AttachTo(&window);
    window.resize(440, 380);
    window.exec();

    if (courses->selectedItems().isEmpty())
        return std::nullopt;
    const CourseRecord& chosen = area.Courses.at(courses->row(courses->selectedItems().front()));
    // This installation's databases need not lie in its program folder.
    const bool staysHere = target->text() == programFolder;
    // With the path unchanged, the course's recorded folder is used as it stands; for another
    // path, SameCourseFolderIn derives the folder from the new path and the recorded one.
    return MigrationTarget{chosen.CourseId,
                           staysHere ? chosen.Folder : SameCourseFolderIn(target->text(), chosen.Folder)};
}
