#include "testmaker/vault/ui/administer_dialog.h"

#include <QFileInfo>

#include "common/installation.h"
#include "common/ui/list_choice.h"
#include "common/ui/message_box.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "testmaker/vault/administering.h"

namespace {

void AdministerExam(QWidget* parent, const ExamContext& context, ExamId exam, ExamProgram program,
                    SoleLauncher& launcher) {
    const bool isListed = program == ExamProgram::Gradebook && UsesListedGradebooks(context.Home());
    const QString folder = isListed ? ChooseGradebookFolder(parent, context.Home()) : context.Home().ProgramFolder();
    if (folder.isEmpty())
        return;

    const ProgramCall call = CallToAdminister(context, exam, program, folder);
    if (!QFileInfo::exists(call.Program)) {
        MessageBox(
            parent,
            u"The program %1 was not found. Please install it in order to administer the exam."_qs.arg(call.Program),
            Icon::Information);
    } else if (!launcher.Launch(call)) {
        MessageBox(parent, u"The program %1 could not be started."_qs.arg(call.Program), Icon::Critical);
    }
}

}  // namespace

void ShowAdministerDialog(QWidget* parent, const ExamContext& context, ExamId exam, SoleLauncher& launcher) {
    QDialog dialog(parent);
    NameWindow(&dialog, u"frmAdministerExam"_qs, u"Administer Tovrel Exam"_qs);
    const auto start = [&](ExamProgram program) {
        return [&, program] { AdministerExam(&dialog, context, exam, program, launcher); };
    };
    Column{
        MakeHeading(context.Store().NameOf(exam)),
        Row{
            Card(Column{MakeButton(u"btnGame"_qs, u"&Hard-Copy Test in Quovlet"_qs, u"media-playback-start"_qs,
                                   start(ExamProgram::Game)),
                        MakeHint(u"Students answer the printed test with their responders."_qs)}),
            Card(Column{MakeButton(u"btnGradebook"_qs, u"&Grade with a Scanner"_qs, u"document-scan"_qs,
                                   start(ExamProgram::Gradebook)),
                        MakeHint(u"The gradebook reads the students' answer sheets."_qs)}),
        },
        ButtonRow({MakeButton(u"cmdClose"_qs, u"&Close"_qs, {}, [&] { dialog.reject(); })}),
    }
        .AttachTo(&dialog);
    dialog.exec();
}

QString ChooseGradebookFolder(QWidget* parent, const Installation& installation) {
    const std::vector<InstalledGradebook> gradebooks = FindGradebooks(installation);
    if (gradebooks.empty()) {
        MessageBox(parent, u"No gradebooks found!"_qs, Icon::Critical);
        return {};
    }
    if (gradebooks.size() == 1)
        return gradebooks.front().Folder;

    QStringList names;
    for (const InstalledGradebook& gradebook : gradebooks)
        names.append(gradebook.Name);
    const std::optional<int> row = ChooseFromList(
        parent,
        {.Name = u"frmSelectRizodadod"_qs,
         .Title = u"Administer Exam"_qs,
         .Prompt = u"There are multiple gradebooks installed on your system. Please select the one you would like to "
                   "use."_qs,
         .ListName = u"lstRizodadods"_qs,
         .OkName = u"btnOk"_qs},
        names);
    if (!row)
        return {};
    return gradebooks.at(static_cast<size_t>(*row)).Folder;
}
