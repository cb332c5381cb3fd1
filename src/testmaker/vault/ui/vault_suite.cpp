#include "testmaker/vault/ui/vault_suite.h"

#include "common/command_line.h"
#include "platform/system/processes.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/layout.h"
#include "testmaker/shell/workspace.h"
#include "testmaker/vault/ui/administer_dialog.h"
#include "testmaker/vault/ui/classify_to_dialog.h"
#include "testmaker/vault/ui/summary_dialog.h"
#include "testmaker/vault/ui/vault_window.h"

namespace {

/// The Vault as a page of the main window.
class VaultSuite : public Suite {
public:
    VaultSuite(Shell& shell, std::shared_ptr<SoleLauncher> launcher)
        : shell_(shell), launcher_(std::move(launcher)), vault_(new VaultWindow(shell.Work().Exams, Links())) {
        setObjectName(u"vaultSuite"_qs);
        setWindowTitle(vault_->windowTitle());
        setFocusProxy(vault_);
        Column{vault_}.AttachTo(this, 0);

        // The main window's menu can save the current exam while the list is in view.
        connect(&shell.Work().Exam, &CurrentExam::Changed, this, [this] {
            if (isVisible() && !shell_.Work().Exam.IsChanged())
                RunCommand([this] { vault_->Reload(); });
        });
    }

    void Arrive(Arrival) override {
        vault_->Reload();
        setFocus();
    }

    QString HelpTopic() const override { return u"vault"_qs; }

private:
    VaultLinks Links() {
        VaultLinks links{.Leave = [this] { shell_.Back(); },
                         .RepairsQuestionLinks = shell_.Switches().Value(u"Update"_qs) == u"1"_qs};
        if (shell_.Windows().MakeSelection)
            links.ShowCurrentExam = [this] { shell_.ShowSelection(Arrival::ReviewExam); };
        if (shell_.Windows().ShowPrinting)
            links.PrintCurrentExam = [this] { Print(); };
        if (shell_.Windows().ShowEditor)
            links.EditExam = std::bind_front(&VaultSuite::Edit, this);
        links.ClassifyExam = [this](ExamId exam) { ShowClassifyTo(this, shell_.Work().Course, exam); };
        links.AdministerExam = [this](ExamId exam) {
            ShowAdministerDialog(this, shell_.Work().Exams, exam, *launcher_);
        };
        return links;
    }

    void Print() {
        shell_.Work().Printing.BoldCorrectAnswers = false;
        shell_.Windows().ShowPrinting(this, shell_, 0);
    }

    void Edit(ExamId exam, int version, const ExamEntries& entries) {
        shell_.Windows().ShowEditor(this, shell_,
                                    {.Caller = CallingSuite::Vault,
                                     .Opening = entries.empty() ? EditorOpening::NewQuestion : EditorOpening::View,
                                     .Questions = entries,
                                     .Exam = exam,
                                     .Version = version,
                                     .ExamName = shell_.Work().Exams.Store().NameOf(exam)});
    }

    Shell& shell_;
    std::shared_ptr<SoleLauncher> launcher_;
    VaultWindow* vault_;
};

}  // namespace

void AddVaultSuites(Suites& suites) {
    // A program that was started may well outlive the page, and the course.
    suites.MakeVault = [launcher = std::make_shared<SoleLauncher>()](Shell& shell) {
        return new VaultSuite(shell, launcher);
    };
    suites.ShowSummary = [](QWidget* parent, Shell& shell) {
        ShowExamSummary(parent, shell.Work().Exams, ExamPrintingOf(shell).ShowPrintingSuite);
    };
}
