/*
 * Drives the main window as a user would, from signing on through the library to the study, vault
 * and selection, and checks the stage it reaches, what it asks and what it passes to the backup
 * program. Launch opens a window over the fixture's installation and can be called again, so a
 * test can see what outlasts a restart. Message boxes and dialogs come up during the click that
 * causes them, so their answers are registered with ExpectMessage and ExpectModal beforehand. The
 * final test needs no main window and watches bare widgets being shown and hidden.
 */
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTreeWidget>

#include "database/accounts.h"
#include "platform/system/files.h"
#include "platform/widgets/balloon_tip.h"
#include "platform/widgets/controls.h"
#include "support/modal_script.h"
#include "support/test_tovrel.h"
#include "support/windows.h"
#include "testmaker/main_window/ui/last_window_watch.h"
#include "testmaker/shell/ui/hint_window.h"
#include "testmaker/shell/ui/support_windows.h"

namespace {

/// Stands in for a suite.
class PlainSuite : public Suite {
public:
    // The menu and the window share the title, so a test can tell from the menu bar which suite is
    // in front.
    explicit PlainSuite(const QString& title) : menu_(title) { setWindowTitle(title); }
    QList<QMenu*> Menus() override { return {&menu_}; }

private:
    QMenu menu_;
};

class MainWindowTest : public testing::Test {
protected:
    // Starts the program, or starts it again over the same installation, so that stored settings
    // and work carry over. A second call destroys the earlier window without closing it:
    // references returned before are then dead, and nothing is asked about unsaved work.
    MainWindow& Launch(const QStringList& arguments = {}, const QString& backupProgram = {}) {
        Suites suites;
        suites.MakeSelection = [](Shell&) { return new PlainSuite(u"Select"_qs); };
        suites.MakeVault = [](Shell&) { return new PlainSuite(u"Vault"_qs); };
        window_.reset();
        window_.emplace(ShellSetup{installation_.Home(), clock_, CommandSwitches(arguments), suites, backupProgram});
        window_->resize(1024, 700);
        ShowWindow(*window_);
        window_->Start();
        return *window_;
    }

    void SignOn(const QString& name = u"violin"_qs, const QString& password = u"VIOLIN"_qs) {
        // Looked up at each call, because the page in front changes with the stage.
        Suite& page = window_->FrontPage();
        TypeInto(page, u"txtUserName"_qs, name);
        TypeInto(page, u"txtPassword"_qs, password);
        // Sent as a real key is, so that the page is not deleted before the press has been handled.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&Child(page, u"txtPassword"_qs), &enter);
    }

    void OpenSampleCourse() {
        SignOn();
        // The two numbers in the button's name are the ones FindCourse takes, so btnCourse0_1
        // opens the course found by FindCourse(0, 1).
        Click(window_->FrontPage(), u"btnCourse0_0"_qs);
    }

    // Needs an open course. A failed ASSERT leaves just this helper, and the calling test goes on.
    void AddQuestion() {
        Workspace& work = window_->Work();
        ASSERT_EQ(work.Exam.Add(QuestionId(101), work.Course.Bank()), AddResult::Added);
    }

    bool IsEnabled(const QString& command) { return Child<QAction>(*window_, command).isEnabled(); }

    // Declared before window_, which is set up with both this and the clock. Members are destroyed
    // in reverse order, so the window goes first.
    TestInstallation installation_;
    DrivenClock clock_;
    std::optional<MainWindow> window_;
};

TEST_F(MainWindowTest, LeadsFromSigningOnToTheStudyAndBack) {
    MainWindow& window = Launch();
    SignOn(u"VIOLIN"_qs, u"wrong"_qs);
    EXPECT_EQ(window.Stage(), WorkStage::SignOn);
    EXPECT_FALSE(IsEnabled(u"mnuUsers"_qs) || IsEnabled(u"mnuRecover"_qs));
    Screenshot(window, u"sign_on"_qs);

    SignOn();
    EXPECT_FALSE(IsEnabled(u"mnuBackup"_qs));
    Screenshot(window, u"library"_qs);
    Click(window.FrontPage(), u"btnCourse0_0"_qs);
    EXPECT_EQ(window.windowTitle(), u"Tovrel Test Maker - [The Study]"_qs);
    Screenshot(window, u"study"_qs);

    Click(window, u"btnFiled"_qs);
    Click(window, u"mnuSelect"_qs);
    EXPECT_EQ(window.menuBar()->actions().at(2)->text(), u"Select"_qs);
    // Closing the window from the selection does not end the program but steps back to the vault.
    window.close();
    EXPECT_EQ(window.Stage(), WorkStage::Vault);
    Click(window, u"mnuLibrary"_qs);
    EXPECT_EQ(window.Stage(), WorkStage::Library);
    EXPECT_FALSE(window.HasCourse());
}

TEST_F(MainWindowTest, TheLibraryShelfGrowsWithTheWindow) {
    // The larger size below has to fit on the screen, or the widths would say nothing about the
    // layout.
    if (!OnScreenOf({1920, 1080}))
        return;
    MainWindow& window = Launch();
    SignOn();
    const auto bookWidth = [&](QSize size) {
        window.resize(size);
        // Lets the layout take up the new size before the button is measured.
        QCoreApplication::processEvents();
        return Child(window.FrontPage(), u"btnCourse0_0"_qs).width();
    };
    const int small = bookWidth({1280, 800});
    const int large = bookWidth({1920, 1040});
    Screenshot(window, u"library-1920"_qs);
    // The window grows 1.5 times in width but 1.3 times in height, from 800 to 1040, and the books
    // must grow at least by the smaller factor. A book 156 wide has to reach 203.
    EXPECT_GE(large, 1.3 * small);
    EXPECT_GE(small, 156);
}

TEST_F(MainWindowTest, TheSignOnPageSaysTheProgramsVersionAsQuovletDoes) {
    const QString before = QCoreApplication::applicationVersion();
    // Set before Launch, so that it is in place when the page is built. The version belongs to the
    // whole process, so the old one is put back for the tests that follow.
    QCoreApplication::setApplicationVersion(u"1.0.0"_qs);
    MainWindow& window = Launch();
    EXPECT_EQ(Child<QLabel>(window.FrontPage(), u"lblVersion"_qs).text(), u"Version 1.0.0"_qs);
    QCoreApplication::setApplicationVersion(before);
}

TEST_F(MainWindowTest, ACourseWhoseTablesWereDeletedSaysSoAndTheLibraryStays) {
    MainWindow& window = Launch();
    SignOn();
    // As a backup before the program is installed again leaves the course's folder.
    QDir tables(installation_.Home().FindCourse(0, 1)->Folder, {}, QDir::NoSort, QDir::Files);
    tables.setNameFilters({u"*.dbf"_qs, u"*.cdx"_qs, u"*.fpt"_qs});
    for (const QString& name : tables.entryList())
        ASSERT_TRUE(tables.remove(name)) << name.toStdString();
    ExpectMessage(u"has no questions: its tables were deleted"_qs);
    Click(window.FrontPage(), u"btnCourse0_1"_qs);
    EXPECT_EQ(window.Stage(), WorkStage::Library);
    EXPECT_FALSE(window.HasCourse());
    // QDir keeps the list it has read. Without a refresh it would still name the deleted files and
    // miss any that opening the course had made.
    tables.refresh();
    EXPECT_TRUE(tables.entryList().isEmpty()) << "no empty course is made, which the automatic backup would keep";
}

TEST_F(MainWindowTest, ImportImageStartsInTheFolderItShowedLastInAnyCourse) {
    MainWindow& window = Launch();
    OpenSampleCourse();
    const QString folder = installation_.ScratchPath(u"pictures"_qs);
    window.Work().ImageFolder = folder;
    // Going back to the library closes the course, and the folder has to outlast that.
    window.ReturnToLibrary();
    Click(window.FrontPage(), u"btnCourse0_0"_qs);
    EXPECT_EQ(window.Work().ImageFolder, folder);
}

TEST_F(MainWindowTest, AnUnsavedExamIsNeverDroppedWithoutAsking) {
    MainWindow& window = Launch();
    OpenSampleCourse();
    AddQuestion();
    // Each command would leave the study or end the program. Cancel has to stop it with the stage
    // and the exam untouched, and the next command relies on both, hence the ASSERTs.
    for (const char16_t* command : {u"mnuLibrary", u"mnuSignIn", u"mnuVault", u"mnuBackup", u"mnuExit"}) {
        ExpectMessage(u"save"_qs, u"Cancel"_qs);
        Click(window, QString::fromUtf16(command));
        ASSERT_EQ(window.Stage(), WorkStage::Study);
        ASSERT_FALSE(window.Work().Exam.IsEmpty());
    }
    // Closing the window asks about leaving first and about the exam second. Here the first
    // question gets no Yes, so the second must not come and close() returns false.
    ExpectMessage(u"Do you wish to exit Tovrel?"_qs, {});
    EXPECT_FALSE(window.close());
    ExpectMessage(u"Do you wish to exit Tovrel?"_qs, u"Yes"_qs);
    ExpectMessage(u"save"_qs, u"No"_qs);
    EXPECT_TRUE(window.close());

    // The exam was given up with No, so the next start must not offer it back; no message is
    // registered for that.
    Launch();
    OpenSampleCourse();
    EXPECT_TRUE(window_->Work().Exam.IsEmpty());
}

TEST_F(MainWindowTest, OffersTheExamBackAfterACrash) {
    Launch();
    OpenSampleCourse();
    AddQuestion();

    // The first window goes without close(), as in a crash, so neither a save nor a refusal to
    // save has been recorded.
    MainWindow& window = Launch();
    ExpectMessage(u"did not shutdown properly"_qs, u"Yes"_qs);
    OpenSampleCourse();
    EXPECT_EQ(window.Stage(), WorkStage::Selection);
    EXPECT_TRUE(window.Work().Exam.Contains(QuestionId(101)));
}

TEST_F(MainWindowTest, HennsvikGetsItsLinesAndThePasswordOnlyOnItsInput) {
    const QString program = installation_.ScratchPath(u"hennsvik"_qs);
    // Adds a line to a log beside the script at each run: the arguments, then whatever came on
    // standard input between angle brackets. A password passed as an argument would therefore show
    // up before the brackets.
    WriteFileBytes(program, "#!/bin/sh\necho \"$* <$(cat)>\" >> \"$0.log\"\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    MainWindow& window = Launch({}, program);
    OpenSampleCourse();
    Click(window, u"mnuBackup"_qs);
    EXPECT_EQ(window.Stage(), WorkStage::Study);
    Click(window, u"mnuLibrary"_qs);
    Click(window, u"mnuRecover"_qs);

    const QString area = u"AppPath:\"%1\" Brand:\"Zorvane\" AreaID:0"_qs.arg(installation_.Home().ProgramFolder());
    // The whole log is compared, so an extra run or a changed order fails too. Just the
    // interactive run has the password in its brackets, and none has it among the arguments. Each
    // %1 is replaced by the same area text.
    EXPECT_EQ(ReadTextFile(program + u".log"_qs),
              u"Mode:DirectCopy %1 CourseID:0 <>\n"
              "Mode:UserContent Interactive:True %1 CourseID:0 UserName:\"VIOLIN\" <VIOLIN>\n"
              "Mode:DirectCopy %1 CourseID:0 <>\n"
              "Mode:Recover %1 <>\n"_qs.arg(area));
    EXPECT_EQ(window.findChild<QWidget*>(u"balloonTip"_qs, Qt::FindDirectChildrenOnly), nullptr);

    // From here on each backup fails. Opening the course starts one, and the course must open all
    // the same.
    WriteFileBytes(program, "#!/bin/sh\nexit 1\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    for (const bool isFirstFailure : {true, false}) {
        Click(window.FrontPage(), u"btnCourse0_0"_qs);
        EXPECT_EQ(window.Stage(), WorkStage::Study);
        const auto notices = window.findChildren<QWidget*>(u"balloonTip"_qs, Qt::FindDirectChildrenOnly);
        ASSERT_EQ(notices.size(), 1);
        // The notice exists after both failures but is shown for the first alone, so a teacher is
        // not told again at each opening.
        EXPECT_EQ(notices.front()->isVisible(), isFirstFailure);
        if (isFirstFailure)
            Screenshot(window, u"backup_failed"_qs);
        // Hidden by hand, so that the second round shows whether the new failure brought it up
        // again.
        notices.front()->hide();
        Click(window, u"mnuLibrary"_qs);
    }
}

TEST_F(MainWindowTest, EveryAreaCanBeRecoveredFromTheLibrary) {
    const QString program = installation_.ScratchPath(u"hennsvik"_qs);
    // Overwrites its log at each run, so the file holds the arguments of the latest run.
    WriteFileBytes(program, "#!/bin/sh\necho \"$*\" > \"$0.log\"\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    const QString history = installation_.Home().BrandFolder() + u"/History"_qs;
    QDir().mkpath(history);
    // Written before Launch, so that the program finds this second area when it starts. It becomes
    // row 1 of the list, and its number, 3, must reach the backup program rather than its row.
    WriteTextFile(history + u"/area.ini"_qs, u"[General]\nAreaID=3\nName=History\n"_qs);
    MainWindow& window = Launch({}, program);
    SignOn();
    ExpectModal(u"frmChooseArea"_qs, [](QWidget& choice) {
        Child<QListWidget>(choice, u"lstAreas"_qs).setCurrentRow(1);
        Screenshot(choice, u"choose_area"_qs);
        Click(choice, u"btnOK"_qs);
    });
    Click(window, u"mnuRecover"_qs);
    EXPECT_TRUE(ReadTextFile(program + u".log"_qs).endsWith(u"AreaID:3\n"));
}

TEST_F(MainWindowTest, ANewTeacherGetsOnlyWhatTheAdministratorGranted) {
    // With this switch, signing on leads straight into course 1 without a click in the library.
    MainWindow& window = Launch({u"/CourseID=1"_qs});
    SignOn();
    EXPECT_EQ(window.Work().Course.Record().CourseId, 1);
    ExpectModal(u"frmUsers"_qs, [](QWidget& users) {
        Click(users, u"btnNew"_qs);
        Screenshot(users, u"users"_qs);
        // The account signed on and the new one, since the dialog opened by btnNew has run to its
        // end by now.
        EXPECT_EQ(Child<QTreeWidget>(users, u"lstUsers"_qs).topLevelItemCount(), 2);
        Click(users, u"btnDelete"_qs);
        Click(users, u"btnClose"_qs);
    });
    ExpectModal(u"frmUser"_qs, [](QWidget& user) {
        TypeInto(user, u"txtName"_qs, u"Ortega"_qs);
        // A password longer than it may be is cut as it is typed, and the teacher is told so then.
        TypeInto(user, u"txtPassword"_qs, u"eight888xyz"_qs);
        EXPECT_EQ(Child<QLineEdit>(user, u"txtPassword"_qs).text(), u"eight888"_qs);
        const auto balloons = user.findChildren<BalloonTip*>();
        EXPECT_TRUE(std::ranges::any_of(balloons, &QWidget::isVisible));
        // The confirmation is still empty, so this is refused with a message. The dialog has to
        // stay open for the second try.
        Click(user, u"btnOK"_qs);
        TypeInto(user, u"txtConfirm"_qs, u"eight888"_qs);
        Screenshot(user, u"user"_qs);
        // Takes away the first area, so that its course has no button in the library once Ortega
        // signs on.
        Child<QListWidget>(user, u"lstAreas"_qs).item(0)->setCheckState(Qt::Unchecked);
        Click(user, u"btnOK"_qs);
    });
    ExpectMessage(u"not the same"_qs);
    // The deletion is not confirmed, so the account remains and can sign on below.
    ExpectMessage(u"Delete the account"_qs, {});
    Click(window, u"mnuUsers"_qs);

    Click(window, u"mnuSignIn"_qs);
    // The new teacher's sign-on is answered with this message and ends in the library instead of a
    // course.
    ExpectMessage(u"Your account may not open"_qs);
    SignOn(u"Ortega"_qs, u"eight888"_qs);
    EXPECT_EQ(window.Stage(), WorkStage::Library);
    EXPECT_FALSE(IsEnabled(u"mnuUsers"_qs) || IsEnabled(u"mnuSignInOptions"_qs));
    EXPECT_EQ(window.FrontPage().findChild<QAbstractButton*>(u"btnCourse0_0"_qs), nullptr);
}

TEST_F(MainWindowTest, SignInIsSkippedOnlyOnceThatWasChosen) {
    Launch();
    SignOn();
    ExpectModal(u"frmAutoLogin"_qs, [](QWidget& options) {
        Screenshot(options, u"sign_in_options"_qs);
        Click(options, u"btnSkip"_qs);
    });
    Click(*window_, u"mnuSignInOptions"_qs);
    EXPECT_EQ(Launch().Stage(), WorkStage::Library);
    // The switch brings the sign-on page back although skipping it is still stored.
    EXPECT_EQ(Launch({u"/STARTOVER"_qs}).Stage(), WorkStage::SignOn);

    // A stored number alone is not enough: the reserved account must not be signed on
    // automatically.
    installation_.Home().SetSetting(u"Edition"_qs, u"AutoLoginUser"_qs, QString::number(kReservedUserId.Number()));
    EXPECT_EQ(Launch().Stage(), WorkStage::SignOn);
}

TEST_F(MainWindowTest, HelpOpensAtThePageInFrontAndHintsCanBeTurnedOff) {
    MainWindow& window = Launch();
    OpenSampleCourse();
    ExpectModal(u"frmHelp"_qs, [](QWidget& help) {
        EXPECT_EQ(Child<QListWidget>(help, u"lstTopics"_qs).currentItem()->text(), u"The Study"_qs);
        Screenshot(help, u"help"_qs);
        help.close();
    });
    Click(window, u"mnuHelpContents"_qs);
    ExpectModal(u"frmAbout"_qs, [](QWidget& about) {
        Screenshot(about, u"about"_qs);
        about.close();
    });
    Click(window, u"mnuAbout"_qs);

    ExpectModal(u"frmHint"_qs, [](QWidget& hint) {
        Screenshot(hint, u"hint"_qs);
        Click(hint, u"chkNoHints"_qs);
        Click(hint, u"btnOK"_qs);
    });
    ShowHint(&window, window.HintState(), u"Drag a question to move it."_qs, 1);
    // No dialog is registered for this call, as the box ticked in the first hint has to hold for
    // other hints too.
    ShowHint(&window, window.HintState(), u"Never shown."_qs, 2);
}

TEST_F(MainWindowTest, FurtherSubjectsAreOfferedOnlyInTheLibraryAndOnlyFromASetWebSite) {
    MainWindow& window = Launch();
    SignOn();
    EXPECT_FALSE(IsEnabled(u"mnuDownloadSubjects"_qs));
    EXPECT_FALSE(Child<QAction>(window, u"mnuDownloadSubjects"_qs).toolTip().isEmpty());

    // The setting and the area's name are stored before the window is built again, so that the new
    // start finds them.
    installation_.Home().SetSetting(u"Network"_qs, u"WebHost"_qs, u"https://example.org"_qs);
    WriteTextFile(installation_.Home().BrandFolder() + u"/Science/area.ini"_qs,
                  u"[General]\nAreaID=0\nName=Science & Health\n"_qs);
    MainWindow& again = Launch();
    SignOn();
    // No browser opens pages in these tests.
    ExpectModal(u"frmDownloadSubjects"_qs, [&](QWidget& dialog) {
        Screenshot(dialog, u"download_subjects"_qs);
        Click(dialog, u"btnContinue"_qs);
        EXPECT_EQ(Child<QPushButton>(dialog, u"btnContinue"_qs).text(), u"Launch Downloads Web Page"_qs);
        dialog.close();
    });
    ExpectMessage(u"Make sure you have a web browser"_qs);
    Click(again, u"mnuDownloadSubjects"_qs);
    // The ampersand in the area's name has to be written as %26; left bare, it would end the Area
    // value after "Science ".
    EXPECT_EQ(SubjectsPageAddress(installation_.Home()).toString(QUrl::FullyEncoded),
              u"https://example.org/html/DemoDownload.php?Step=2&Area=Science%20%26%20Health"_qs);

    Click(again.FrontPage(), u"btnCourse0_0"_qs);
    EXPECT_FALSE(Child<QAction>(again, u"mnuDownloadSubjects"_qs).isVisible());
}

// A window hidden rather than closed ends nothing by itself: once none is shown, the program is told, and a window
// that hides while another stays, or as another shows, tells it nothing.
TEST(LastWindowWatch, TellsOnceNoWindowIsShown) {
    int told = 0;
    const LastWindowWatch watch([&] { ++told; });
    QWidget first;
    QWidget second;
    first.show();
    second.show();
    first.hide();
    // A popup is no window in this sense. It stays open until the end, so the final count also
    // proves that it does not keep the program from being told.
    QMenu popup;
    popup.popup({0, 0});
    QCoreApplication::processEvents();
    EXPECT_EQ(told, 0);

    // For a moment no window is shown, but another appears before events are processed, so the
    // watch must look again then and not act on the hiding itself.
    second.hide();
    first.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(told, 0);

    first.hide();
    // The news comes through the event loop, so this keeps processing events until the count is 1
    // or the wait runs out.
    QTRY_COMPARE(told, 1);
    popup.close();
}

}  // namespace
