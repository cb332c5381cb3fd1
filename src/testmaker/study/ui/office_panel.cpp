/*
 * Builds the column of staff tools shown in the office edition, and the small windows that some of
 * them open. A tool whose function the shell does not provide ends up with an empty command, and
 * its button is then disabled instead of left out. The counting window is kept to one at a time
 * and runs beside the study, while the family tree export is modal. The classification button only
 * calls back to the page that made the panel.
 */
#include "testmaker/study/ui/office_panel.h"

#include "common/ui/file_dialogs.h"
#include "common/ui/message_box.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "testmaker/shell/ui/suites.h"
#include "testmaker/shell/workspace.h"
#include "testmaker/study/family_tree_export.h"
#include "testmaker/study/ui/count_window.h"

namespace {

// Answers true only when the file was written. The caller closes its dialog on that alone, so
// after a cancelled or failed export the user can try again.
bool ExportFamilyTree(QWidget* parent, const OpenCourse& course) {
    const QString path =
        ShowSaveDialog(parent, u"Export Family Tree"_qs, u"Family Tree XML file (*.xml)"_qs, {}, u"xml"_qs);
    if (path.isEmpty())
        return false;
    try {
        // Reading the tree is inside the try too, so its errors are shown in the same message box.
        WriteTextFile(path, FamilyTreeXml(ReadFamilyTree(course)));
    } catch (const std::exception& error) {
        MessageBox(parent, u"Error writing Family Tree to .XML file.\n\n"_qs + MessageOf(error), Icon::Critical);
        return false;
    }
    MessageBox(parent, u"Family Tree XML exported successfully to \"%1\"."_qs.arg(path), Icon::Information);
    return true;
}

void ShowFamilyTreeExport(QWidget* parent, const OpenCourse& course) {
    QDialog dialog(parent);
    NameWindow(&dialog, u"frmExportFamilyTree"_qs, u"Export Family Tree"_qs);
    // Capturing the locals by reference is sound because exec() below returns only after the
    // dialog is closed, while they still exist.
    const auto run = [&] {
        if (ExportFamilyTree(&dialog, course))
            dialog.accept();
    };
    Column{
        MakeParagraph(u"Writes the units, chapters, topics and subtopics of %1 to an XML file."_qs.arg(course.Name())),
        ButtonRow({MakePrimaryButton(u"cmdExport"_qs, u"E&xport Family Tree!"_qs, u"document-export"_qs, run),
                   MakeCancelButton(&dialog)}),
    }
        .AttachTo(&dialog);
    // Ties the dialog to the size its layout asks for, so it cannot be resized by hand.
    dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
    dialog.exec();
}

void ShowCounts(QWidget* study, Shell& shell) {
    // An open window is found again by its object name, which must match the one that CountWindow
    // gives itself. Closing deletes the window, so the next call finds none and makes a new one
    // with fresh counts.
    auto* window = study->findChild<QDialog*>(u"frmCount"_qs);
    if (!window) {
        window = new CountWindow(study, shell);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Shown without blocking, so the study stays usable; raise() brings forward a window that was
    // already open behind others.
    window->show();
    window->raise();
}

/// Without a command, it waits for a part not built yet.
QPushButton* MakeTool(const QString& name, const QString& caption, const Command& command = {}) {
    QPushButton* button = MakeButton(name, caption, {}, command);
    if (!command)
        DisableAsNotBuilt(button);
    return button;
}

}  // namespace

QWidget* MakeOfficePanel(QWidget* study, Shell& shell, Command toggleClassification) {
    Workspace& work = shell.Work();
    QCheckBox* range = MakeCheckBox(u"ckRange"_qs, u"Save as New: Usermade Range"_qs, work.SaveAsNewInUserRange);
    // The choice is written straight into the workspace, which must therefore outlive the box.
    QObject::connect(range, &QCheckBox::toggled, [&work](bool on) { work.SaveAsNewInUserRange = on; });

    QPushButton* classify = MakeTool(u"cmdActYear"_qs, u"Thinking Skills && Levels"_qs, toggleClassification);
    // The button stays pressed while it is on, in step with the page that each click switches.
    classify->setCheckable(true);
    const Command grouping = [study, &shell] { shell.Windows().ShowGrouping(study, shell); };
    const auto tool = [study, &shell](const std::function<void(QWidget*, Shell&)>& show) -> Command {
        if (!show)
            return {};
        // The function is held by reference, not copied, so `show` has to be a lasting member of
        // the suites. An argument of another type would be converted into a temporary that is gone
        // before the first click.
        return [study, &shell, &show] { show(study, shell); };
    };
    const Suites& suites = shell.Windows();

    QWidget* panel =
        Card(u"Office Doodads"_qs,
             Column{
                 range,
                 classify,
                 MakeTool(u"cmdGroupSuite"_qs, u"Group Suite"_qs, shell.Windows().ShowGrouping ? grouping : Command()),
                 MakeTool(u"cmdLTemplate"_qs, u"Template Management"_qs, tool(suites.ShowTemplates)),
                 MakeTool(u"cmdCount"_qs, u"Count SubTopics"_qs, [study, &shell] { ShowCounts(study, shell); }),
                 MakeTool(u"cmdAutoState"_qs, u"Auto-State-Classify"_qs, tool(suites.ShowAutoStateClassify)),
                 MakeTool(u"cmdDeduplicateState"_qs, u"De-dupe State Class."_qs),
                 MakeTool(u"cmdExportFamilyTree"_qs, u"Export Family Tree"_qs,
                          [study, &work] { ShowFamilyTreeExport(study, work.Course); }),
                 MakeTool(u"cmdClean"_qs, u"Clean Database"_qs, tool(suites.ShowCleanDatabase)),
                 MakeTool(u"cmdPattern"_qs, u"State Standard Pattern Matching"_qs, tool(suites.ShowPatternMatching)),
                 Stretch{},
             });
    panel->setObjectName(u"vseOffice"_qs);
    return panel;
}
