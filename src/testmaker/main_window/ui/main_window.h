#pragma once

#include <QMainWindow>

#include <memory>

#include "common/command_line.h"
#include "common/installation.h"
#include "database/signed_on_user.h"
#include "testmaker/main_window/backup_calls.h"
#include "testmaker/main_window/ui/tovrel_suites.h"
#include "testmaker/shell/hints.h"
#include "testmaker/shell/ui/suites.h"

class Clock;
class MainMenus;
class QStackedWidget;
class TitleBanner;

/// Which page is in front.
enum class WorkStage { SignOn, Library, Study, Vault, Selection };

/// What the main window is given. The references must outlive it.
struct ShellSetup {
    Installation& Home;
    const Clock& Time;
    CommandSwitches Switches{{}};
    Suites Windows = TovrelSuites();
    /// Empty for none, which also means no automatic backups.
    QString BackupProgram = SiblingProgram(u"hennsvik"_qs);
};

/// Leads the teacher from signing on through the Library to the suites, which are its pages.
class MainWindow : public QMainWindow, public Shell {
public:
    /// Opens at the sign-on page.
    explicit MainWindow(ShellSetup setup);
    ~MainWindow() override;

    /// Checks the sign font, and signs on without asking if that was chosen. Call once the window is shown.
    void Start();
    /// Goes to the Library, or straight to a course that the command line names.
    void SignOn(SignedOnUser user);
    void SignOff();
    /// Opens the course, has it backed up and goes to the Study. Throws when it cannot be opened.
    void EnterCourse(CourseRecord course);
    void ShowStudy();
    void ManageAccounts();

    /// Runs Hennsvik with the course closed, and opens that again afterwards.
    void RunBackupProgram(const ProgramCall& call);
    [[nodiscard]] BackupCalls BackupProgram() const { return {setup_.Home, setup_.BackupProgram}; }
    /// Reads the areas and courses anew and shows them.
    void ShowLibrary();

    [[nodiscard]] WorkStage Stage() const { return pages_.back().Stage; }
    [[nodiscard]] Suite& FrontPage() const { return *pages_.back().Page; }
    [[nodiscard]] bool HasCourse() const { return work_ != nullptr; }
    [[nodiscard]] const Installation& Home() const { return setup_.Home; }
    [[nodiscard]] const SignedOnUser& User() const { return user_; }

    Workspace& Work() override;
    const Suites& Windows() const override { return setup_.Windows; }
    Hints& HintState() override { return hints_; }
    const CommandSwitches& Switches() const override { return setup_.Switches; }
    void ShowSelection(Arrival arrival) override;
    void ShowVault() override;
    void Back() override;
    void ReturnToLibrary() override;
    bool Exit() override;
    void RunAtExit(std::function<void()> action) override { atExit_ = std::move(action); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct StackedPage {
        WorkStage Stage;
        Suite* Page;
    };

    void ShowSignOn();
    void GoTo(WorkStage stage, const std::function<Suite*(Shell&)>& make, Arrival arrival);
    void StartStack(WorkStage stage, Suite* page);
    void Push(WorkStage stage, Suite* page);
    void Pop();
    void Present(Arrival arrival);

    /// False when a copy was due and could not be made.
    [[nodiscard]] bool BackUpAutomatically();
    void MentionFailedBackup();
    ProgramOutcome RunDisabled(const ProgramCall& call);
    [[nodiscard]] bool MayCloseCourse();
    void CloseCourse();
    [[nodiscard]] const CourseRecord* CourseOnCommandLine() const;

    ShellSetup setup_;
    Hints hints_;
    /// The folder that Import Image showed last, in whichever course.
    QString imageFolder_;
    SignedOnUser user_;
    std::shared_ptr<Workspace> work_;
    std::vector<StackedPage> pages_;
    std::function<void()> atExit_;
    bool hasShelf_ = true;
    bool exiting_ = false;
    bool hasMentionedFailedBackup_ = false;
    TitleBanner* banner_;
    QStackedWidget* stack_;
    MainMenus* menus_;
};
