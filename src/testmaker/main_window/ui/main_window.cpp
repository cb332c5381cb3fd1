/*
 * Leads the teacher from the sign-on page through the Library into a course, keeping the pages on
 * a stack whose last entry is in front. StartStack, GoTo and Back change the stack and then call
 * Present, which brings title, banner and menus in line with the page. The open course is the
 * shared work_, which has to be set before the Study is pushed and is let go by CloseCourse once
 * MayCloseCourse has agreed. Pages call back into the window, so a method here may run inside a
 * command of the very page it removes.
 */
#include "testmaker/main_window/ui/main_window.h"

#include <QCloseEvent>
#include <QStackedWidget>

#include "common/debug_log.h"
#include "common/ui/application.h"
#include "common/ui/message_box.h"
#include "database/accounts.h"
#include "database/sign_in_options.h"
#include "database/ui/accounts_window.h"
#include "exams/ui/exam_commands.h"
#include "exams/ui/exam_details.h"
#include "platform/system/failure.h"
#include "platform/system/numbers.h"
#include "platform/widgets/balloon_tip.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "questions/media/ui/archive_extraction.h"
#include "testmaker/main_window/ui/library_page.h"
#include "testmaker/main_window/ui/main_menus.h"
#include "testmaker/main_window/ui/sign_on_page.h"
#include "testmaker/shell/ui/title_banner.h"
#include "testmaker/shell/workspace.h"
#include "testmaker/study/ui/study_page.h"

MainWindow::MainWindow(ShellSetup setup)
    : setup_(std::move(setup)), hints_(setup_.Home), banner_(new TitleBanner), stack_(new QStackedWidget) {
    setObjectName(u"frmMDI"_qs);
    // A page that needs more room than a small or dense screen has scrolls, and the banner stays in view.
    setCentralWidget(Column{banner_, Grow(Scrolling(stack_))}.Spacing(0).ToWidget());
    // The menus have to exist before ShowSignOn, which ends in Present and there calls
    // menus_->ShowFor.
    menus_ = new MainMenus(*this);
    new SlowPictureWatch(Home(), this);
    resize(1000, 720);
    ShowSignOn();
}

// The pages may use the shell to their last moment.
MainWindow::~MainWindow() {
    // Members are destroyed after this body, so pages deleted here still find work_ and setup_.
    // Left to the base class, which deletes child widgets, they would go after those members.
    delete stack_;
}

void MainWindow::Start() {
    if (const QString problem = SignFontProblem(); !problem.isEmpty())
        MessageBox(this, problem, Icon::Exclamation);
    // Either switch leaves the sign-on page up even where a user is set to sign on automatically.
    if (Switches().Has(u"ADMIN"_qs) || Switches().Has(u"STARTOVER"_qs))
        return;
    if (std::optional<SignedOnUser> user = AutomaticUser(Home()))
        SignOn(std::move(*user));
}

// The Library is shown before the course from the command line is tried, so if EnterCourse throws,
// the teacher is left there with hasShelf_ still true. Once that course is open, hasShelf_ turns
// false and ReturnToLibrary offers to exit instead.
void MainWindow::SignOn(SignedOnUser user) {
    user_ = std::move(user);
    hasShelf_ = true;
    ShowLibrary();
    if (Switches().Has(u"ADMIN"_qs) && user_.IsAdministrator)
        ManageAccounts();
    if (const CourseRecord* course = CourseOnCommandLine()) {
        EnterCourse(*course);
        hasShelf_ = false;
    }
}

void MainWindow::SignOff() {
    if (!MayCloseCourse())
        return;
    CloseCourse();
    ShowSignOn();
}

// Access is checked before anything is opened, and work_ is set before StartStack, whose Push ties
// the new page to it. When opening throws, work_ and the page in front stay as they were.
void MainWindow::EnterCourse(CourseRecord course) {
    if (!Accounts(Home()).MayOpenArea(user_.Id, course.AreaId))
        throw Failure(u"Your account may not open %1.  An administrator can give you access."_qs.arg(course.Name));
    {
        const WaitCursor busy;
        // Opening comes first, so that a damaged course never replaces a good backup.
        work_ = std::make_shared<Workspace>(Home(), course, user_, setup_.Time, imageFolder_);
    }
    const bool backedUp = BackUpAutomatically();
    connect(&work_->Exam, &CurrentExam::Changed, menus_, &MainMenus::EnableCommands);
    StartStack(WorkStage::Study, new StudyPage(*this));
    if (OfferCrashRestore(this, work_->Exams, work_->Autosave))
        ShowSelection(Arrival::ReviewExam);
    if (!backedUp)
        MentionFailedBackup();
}

void MainWindow::ManageAccounts() {
    if (!user_.IsAdministrator)
        return;
    AccountsWindow(this, Home(), user_.Id).exec();
    // Administrators may have edited their own account. If it is no longer found, user_ keeps its
    // old value.
    if (const std::optional<UserRow> changed = Accounts(Home()).Find(user_.Id))
        user_ = SignedOnAs(*changed);
    if (!work_)
        return ShowLibrary();
    work_->User = user_;
    Present(Arrival::Returned);
}

void MainWindow::RunBackupProgram(const ProgramCall& call) {
    if (!MayCloseCourse())
        return;
    // A copy, since CloseCourse lets go of the workspace and ShowLibrary reloads the areas.
    const CourseRecord open = work_ ? work_->Course.Record() : CourseRecord();
    CloseCourse();
    ShowLibrary();
    const ProgramOutcome outcome = RunDisabled(call);
    if (!outcome.Error.isEmpty())
        MessageBox(this, outcome.Error, Icon::Critical);
    // Reads the courses again, as the program may have changed them. If the course is gone, the
    // teacher stays in the Library.
    ShowLibrary();
    if (const CourseRecord* course = Home().FindCourse(open.AreaId, open.CourseId))
        EnterCourse(*course);
}

void MainWindow::ShowSignOn() {
    user_ = {};
    StartStack(WorkStage::SignOn, new SignOnPage(Home(), [this](SignedOnUser user) { SignOn(std::move(user)); }));
}

void MainWindow::ShowLibrary() {
    setup_.Home.ReloadAreas();
    StartStack(WorkStage::Library,
               new LibraryPage(Home(), user_, [this](const CourseRecord& course) { EnterCourse(course); }));
}

// Each page above the bottom one is asked in turn; the first to refuse stays in front.
void MainWindow::ShowStudy() {
    while (pages_.size() > 1 && FrontPage().MayLeave())
        Back();
}

void MainWindow::ShowSelection(Arrival arrival) {
    GoTo(WorkStage::Selection, Windows().MakeSelection, arrival);
}

void MainWindow::ShowVault() {
    GoTo(WorkStage::Vault, Windows().MakeVault, Arrival::Opened);
}

// Does not ask the page for leave; closeEvent and ShowStudy do so first. The bottom page stays,
// since Stage and FrontPage need a stack that is not empty.
void MainWindow::Back() {
    if (pages_.size() < 2)
        return;
    Pop();
    Present(Arrival::Returned);
}

void MainWindow::ReturnToLibrary() {
    if (!hasShelf_) {
        if (Confirm(this, u"Would you like to exit the Tovrel Test Maker?"_qs))
            Exit();
    } else if (MayCloseCourse()) {
        CloseCourse();
        ShowLibrary();
    }
}

// True means that the window is about to close, which happens later from the event loop. The
// action is taken out of atExit_ before it runs, so it cannot run twice.
bool MainWindow::Exit() {
    if (exiting_)
        return true;
    if (!MayCloseCourse())
        return false;
    if (work_)
        work_->Autosave.Discard();
    if (atExit_)
        RunCommand(std::exchange(atExit_, {}));
    exiting_ = true;
    // This may be within a close event, where a second close would be ignored.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return true;
}

Workspace& MainWindow::Work() {
    if (!work_)
        throw Failure(u"No course is open."_qs);
    return *work_;
}

// Closing goes back one page while there are several: with the Selection above the Study, the
// first close leads to the Study and the next asks about exiting. Until exiting_ is set the event
// is refused, and while RunDisabled has the window disabled nothing is even asked.
void MainWindow::closeEvent(QCloseEvent* event) {
    const auto leave = [this] {
        if (pages_.size() > 1) {
            if (FrontPage().MayLeave())
                Back();
        } else if (!work_ || Confirm(this, u"Do you wish to exit %1?"_qs.arg(ShortProductName(work_->Course)),
                                     u"Exiting. Confirm?"_qs)) {
            Exit();
        }
    };
    if (!exiting_ && isEnabled())
        RunCommand(leave);
    event->setAccepted(exiting_);
}

// A stage already on the stack is reused: with Study, Vault and Selection, a call for the Vault
// pops the Selection and builds nothing.
void MainWindow::GoTo(WorkStage stage, const std::function<Suite*(Shell&)>& make, Arrival arrival) {
    if (!work_ || !make)
        return;
    if (std::ranges::find(pages_, stage, &StackedPage::Stage) == pages_.end()) {
        const WaitCursor busy;
        Push(stage, make(*this));
    }
    while (Stage() != stage)
        Pop();
    Present(arrival);
}

void MainWindow::StartStack(WorkStage stage, Suite* page) {
    while (!pages_.empty())
        Pop();
    Push(stage, page);
    Present(Arrival::Opened);
}

void MainWindow::Push(WorkStage stage, Suite* page) {
    // A page is closed from within its own commands and deleted later; its workspace must last until then.
    connect(page, &QObject::destroyed, [work = work_] {});
    stack_->addWidget(page);
    pages_.push_back({stage, page});
}

// The page is hidden at once but deleted from the event loop, as it may still be running the
// command that led here.
void MainWindow::Pop() {
    Suite* page = pages_.back().Page;
    pages_.pop_back();
    stack_->removeWidget(page);
    page->hide();
    page->deleteLater();
}

void MainWindow::Present(Arrival arrival) {
    Suite& page = FrontPage();
    // Only the page in front asks for room, so that a wider page beneath it does not make it scroll.
    for (const StackedPage& below : pages_) {
        const QSizePolicy::Policy policy = below.Page == &page ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        below.Page->setSizePolicy(policy, policy);
    }
    stack_->setCurrentWidget(&page);
    const QString folder = Home().OfficeEdition() ? u' ' + Home().ProgramFolder() : QString();
    setWindowTitle(u"%1 - [%2%3]"_qs.arg(ProgramTitle(), page.windowTitle(), folder));
    banner_->setVisible(Stage() != WorkStage::SignOn);
    banner_->Show(page.windowTitle(), work_ ? work_->Course.Name() : QString(), user_.Name);
    menus_->ShowFor(page);
    WriteDebugLog(u"Showing "_qs + page.windowTitle());
    // Comes last, so that the page is in front when it reacts, as the sign-on page does by taking
    // the focus.
    page.Arrive(arrival);
}

// True also without a backup program, so that EnterCourse gives no warning when no copy was due.
bool MainWindow::BackUpAutomatically() {
    if (setup_.BackupProgram.isEmpty())
        return true;
    const WaitCursor busy;
    work_->Course.CloseTables();
    return RunDisabled(BackupProgram().AutomaticBackup(work_->Course.Record())).Succeeded();
}

/// The copy is tried again whenever a course is opened, so the teacher is neither stopped nor told each time.
void MainWindow::MentionFailedBackup() {
    // The exchange yields the old value: false the first time, which lets the tip through, and
    // true from then on, whichever course is opened.
    if (std::exchange(hasMentionedFailedBackup_, true))
        return;
    (new BalloonTip(this))
        ->Show(banner_, u"The automatic backup failed"_qs,
               u"The disk may be full, or the backup folder write-protected.  To be safe, export your "
               "work with Backup/Restore Content on the File menu."_qs,
               {.Point = QPoint(2 * kWindowMargin, banner_->height()), .Milliseconds = 30'000});
}

ProgramOutcome MainWindow::RunDisabled(const ProgramCall& call) {
    setEnabled(false);
    const ProgramOutcome outcome = RunAndWait(call);
    // Clicks that piled up meanwhile must not land on the next page.
    QCoreApplication::processEvents();
    setEnabled(true);
    return outcome;
}

// Asks the bottom page, which is pages_.front() and not FrontPage(). If it refuses, the save
// prompt is not shown.
bool MainWindow::MayCloseCourse() {
    return !work_ || (pages_.front().Page->MayLeave() && PromptSaveCurrentTest(this, work_->Exams));
}

// Gives up the window's share only; pages waiting to be deleted hold their own through Push.
void MainWindow::CloseCourse() {
    if (!work_)
        return;
    work_->Autosave.Discard();
    work_->Course.CloseTables();
    work_.reset();
}

// Null without a CourseID or without areas, which also keeps front() below valid. CourseID 7
// without an AreaID means course 7 of the first area.
const CourseRecord* MainWindow::CourseOnCommandLine() const {
    const std::optional<QString> course = Switches().Value(u"CourseID"_qs);
    if (!course || Home().Areas().empty())
        return nullptr;
    const std::optional<QString> area = Switches().Value(u"AreaID"_qs);
    return Home().FindCourse(area ? LeadingInteger(*area) : Home().Areas().front().AreaId, LeadingInteger(*course));
}
