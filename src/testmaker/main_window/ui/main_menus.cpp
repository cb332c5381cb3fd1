/*
 * Builds the File, Suites and Help menus once and fits them to the page in front. Add stores a
 * command's condition next to its action, and EnableCommands later evaluates the stored conditions
 * together. ShowFor puts the menus on the bar, with the page's own between them, and refreshes the
 * commands. The commands ask the main window for stage, user and course when they run, so they
 * work on the current state and not on that of the time when the menus were built.
 */
#include "testmaker/main_window/ui/main_menus.h"

#include <QMenu>
#include <QMenuBar>

#include "common/ui/help_window.h"
#include "common/ui/message_box.h"
#include "database/ui/accounts_window.h"
#include "exams/ui/exam_commands.h"
#include "platform/widgets/controls.h"
#include "testmaker/main_window/ui/area_choice.h"
#include "testmaker/main_window/ui/main_window.h"
#include "testmaker/shell/ui/support_windows.h"
#include "testmaker/shell/workspace.h"

// The menus are children of the window, not of the bar, so they outlast the clearing of the bar in
// ShowFor.
MainMenus::MainMenus(MainWindow& window)
    : QObject(&window),
      window_(window),
      file_(new QMenu(u"&File"_qs, &window)),
      suites_(new QMenu(u"&Suites"_qs, &window)),
      help_(new QMenu(u"&Help"_qs, &window)) {
    FillFileMenu();
    FillSuitesMenu();
    FillHelpMenu();
    // Qt shows no tooltips in menus by default, and ShowFor uses one to explain why the download
    // is disabled.
    file_->setToolTipsVisible(true);
}

void MainMenus::ShowFor(Suite& page) {
    QMenuBar* bar = window_.menuBar();
    // Takes the menus off the bar without deleting them, so the same three can be added again for
    // the next page.
    bar->clear();
    for (QMenu* menu : QList{file_, suites_} + page.Menus() + QList{help_})
        bar->addMenu(menu);
    downloadSubjects_->setVisible(window_.Stage() == WorkStage::Library && !window_.Home().Areas().empty());
    EnableCommands();
    // Must follow EnableCommands, because the text depends on whether the action has just been
    // enabled.
    downloadSubjects_->setToolTip(downloadSubjects_->isEnabled() ? QString()
                                                                 : u"No web site for further subjects is set."_qs);
}

// A condition counts only at the moment of this call. When stage, user or exam changes, the
// actions keep their old state until the next call.
void MainMenus::EnableCommands() {
    for (const auto& [action, enabled] : conditions_)
        action->setEnabled(enabled());
}

QAction* MainMenus::Add(QMenu* menu, Item item) {
    QAction* action = MakeAction(this, item.Name, item.Caption, std::move(item.Run), item.Icon, item.Shortcut);
    menu->addAction(action);
    // A command without a condition is not recorded, so EnableCommands leaves it enabled. A
    // disabled action does not react to its shortcut either.
    if (item.Enabled)
        conditions_.emplace_back(action, std::move(item.Enabled));
    return action;
}

void MainMenus::FillFileMenu() {
    MainWindow& w = window_;
    const auto signedOn = [&] { return w.Stage() != WorkStage::SignOn; };
    const auto inCourse = [&] { return w.HasCourse(); };
    const auto administrator = [&] { return w.User().IsAdministrator; };
    // The order matters: the exam is looked at only after HasCourse has confirmed that a course is
    // open.
    const auto hasExam = [&] { return w.HasCourse() && !w.Work().Exam.IsEmpty(); };
    const auto loadExam = [&] {
        if (LoadExamFile(&w, w.Work().Exams))
            w.ShowSelection(Arrival::ReviewExam);
    };

    Add(file_, {u"mnuSave"_qs, u"&Save Exam..."_qs, u"document-save"_qs, hasExam,
                [&] { SaveCurrentExam(&w, w.Work().Exams); }, QKeySequence::Save});
    Add(file_, {u"mnuLoadExam"_qs, u"&Load Exam from Disk..."_qs, u"document-open"_qs, inCourse, loadExam});
    file_->addSeparator();
    Add(file_, {u"mnuBackup"_qs, u"&Backup/Restore Content..."_qs, u"drive-harddisk"_qs, inCourse,
                [&] { w.RunBackupProgram(w.BackupProgram().BackupAndRestore(w.Work().Course.Record(), w.User())); }});
    // signedOn is captured by value because it is a local that ends with this method, while the
    // condition is evaluated long after. Capturing w by reference is fine, as it refers to the
    // window itself.
    Add(file_, {u"mnuRecover"_qs, u"&Recover an Automatic Backup..."_qs, u"document-revert"_qs,
                [&, signedOn] { return signedOn() && !w.Home().Areas().empty(); }, [this] { Recover(); }});
    Add(file_, {u"mnuOnlinePackage"_qs, u"&Export for the Online Exam Service..."_qs, u"document-export"_qs, signedOn,
                [&] { w.RunBackupProgram(w.BackupProgram().OnlinePackage(w.User())); }});
    downloadSubjects_ = Add(file_, {u"mnuDownloadSubjects"_qs, u"&Download Additional Subjects"_qs, u"download"_qs,
                                    [&] { return CanDownloadSubjects(w.Home()); },
                                    [&] {
                                        ShowDownloadSubjects(&w, w.Home());
                                        // LibraryPage reads the areas when it is constructed, so
                                        // the Library is shown again after the download window
                                        // returns.
                                        w.ShowLibrary();
                                    }});
    file_->addSeparator();
    Add(file_,
        {u"mnuUsers"_qs, u"&User Accounts..."_qs, u"system-users"_qs, administrator, [&] { w.ManageAccounts(); }});
    Add(file_, {u"mnuSignInOptions"_qs, u"Sign-in &Options..."_qs, {}, administrator, [&] {
                    ShowSignInOptions(&w, w.Home(), w.User().Id);
                }});
    Add(file_,
        {u"mnuSignIn"_qs, u"Sign &In as Another User"_qs, u"system-switch-user"_qs, signedOn, [&] { w.SignOff(); }});
    file_->addSeparator();
    Add(file_, {u"mnuExit"_qs, u"E&xit"_qs, u"application-exit"_qs, {}, [&] { w.Exit(); }, Qt::CTRL | Qt::Key_Q});
}

void MainMenus::FillSuitesMenu() {
    MainWindow& w = window_;
    const Suites& suites = w.Windows();
    // Makes the condition for a suite. Whether the suite is there is settled now, as entry is
    // turned into a bool, but the stage is read at each evaluation. The list of stages is copied,
    // since the condition outlives this call. For the Vault, stages Study and Selection enable the
    // command, provided that MakeVault is set.
    const auto from = [&](const auto& entry, std::vector<WorkStage> stages) -> Condition {
        return [&w, present = bool(entry), stages] { return present && std::ranges::count(stages, w.Stage()) > 0; };
    };
    using enum WorkStage;
    const auto openVault = [&] {
        // When the exam is not cleared, the user stays on the present page.
        if (!ClearCurrentExam(&w, w.Work().Exams))
            return;
        w.ShowStudy();
        w.ShowVault();
    };

    // The first argument is true because the Library depends on no entry in Suites. Like the
    // Study, Select and Vault commands, it leaves out its own stage, so a page does not offer to
    // open itself.
    Add(suites_, {u"mnuLibrary"_qs, u"The &Library"_qs, u"go-home"_qs, from(true, {Study, Vault, Selection}),
                  [&] { w.ReturnToLibrary(); }});
    Add(suites_,
        {u"mnuStudy"_qs, u"The S&tudy"_qs, u"user-desktop"_qs, from(true, {Vault, Selection}), [&] { w.ShowStudy(); }});
    Add(suites_, {u"mnuSelect"_qs, u"&Select Questions Suite"_qs, u"view-list-details"_qs,
                  from(suites.MakeSelection, {Study, Vault}), [&] { w.ShowSelection(Arrival::Opened); }});
    Add(suites_,
        {u"mnuVault"_qs, u"The &Vault"_qs, u"folder-locked"_qs, from(suites.MakeVault, {Study, Selection}), openVault});
    suites_->addSeparator();
    Add(suites_, {u"mnuCreate"_qs, u"&Create Questions"_qs, u"document-edit"_qs,
                  from(suites.ShowEditor, {Study, Vault, Selection}), [this] { CreateQuestions(); }});
    Add(suites_, {u"mnureorder"_qs, u"&Reorder Suite - Reorder Questions"_qs, u"view-sort"_qs,
                  from(suites.ShowReorder, {Selection}), [&] {
                      if (!RequireQuestions())
                          return;
                      suites.ShowReorder(&w, w);
                      // The page in front stayed behind the reorder window, so it is told of the
                      // return and can take up a changed order.
                      w.FrontPage().Arrive(Arrival::Returned);
                  }});
    Add(suites_, {u"mnuSummary"_qs, u"The Summary &Wall"_qs, u"view-statistics"_qs,
                  from(suites.ShowSummary, {Study, Vault, Selection}), [&] {
                      if (RequireQuestions())
                          suites.ShowSummary(&w, w);
                  }});
    // Unlike Reorder and Summary, this does not ask for selected questions first, so it also opens
    // with an empty exam.
    Add(suites_,
        {u"mnuPrintingSuite"_qs, u"&Printing Suite"_qs, u"document-print"_qs,
         from(suites.ShowPrinting, {Study, Selection}), [&] { suites.ShowPrinting(&w, w, 0); }, QKeySequence::Print});
    suites_->addSeparator();
    Add(suites_, {u"mnuExile"_qs, u"E&xile Exam Questions"_qs, u"view-hidden"_qs,
                  from(suites.ShowExiles, {Study, Vault, Selection}), [&] {
                      suites.ShowExiles(&w, w);
                      w.FrontPage().Arrive(Arrival::Returned);
                  }});
}

void MainMenus::FillHelpMenu() {
    MainWindow& w = window_;
    // The topic is asked for at the click, so F1 opens the help of whichever page is in front
    // then.
    Add(help_, {u"mnuHelpContents"_qs,
                u"&Contents"_qs,
                u"help-contents"_qs,
                {},
                [&] { ShowHelp(&w, w.FrontPage().HelpTopic()); },
                Qt::Key_F1});
    Add(help_, {u"mnuLiveChat"_qs, u"&Live Chat"_qs, u"dialog-messages"_qs, {}, [&] { OpenLiveChat(&w, w.Home()); }});

    // Has no command of its own: the handler connected below needs the new checked state, which
    // triggered passes along.
    QAction* hints = Add(help_, {u"mnuShowHints"_qs, u"Show &Hints"_qs, {}, {}, {}});
    hints->setCheckable(true);
    connect(hints, &QAction::triggered, this, [&](bool on) { w.HintState().SetEnabled(on); });
    // Other windows can turn hints off too.
    const auto followSetting = [&w, hints] { hints->setChecked(w.HintState().Enabled()); };
    connect(help_, &QMenu::aboutToShow, this, followSetting);
    followSetting();

    help_->addSeparator();
    Add(help_, {u"mnuAbout"_qs, u"&About"_qs, u"help-about"_qs, {}, [&] { ShowAbout(&w, w.Home()); }});
}

// Tells the user when the exam is empty and returns whether the calling command may go on.
bool MainMenus::RequireQuestions() {
    if (window_.Work().Exam.IsEmpty())
        MessageBox(&window_, u"You must first select some questions."_qs);
    return !window_.Work().Exam.IsEmpty();
}

void MainMenus::CreateQuestions() {
    MainWindow& w = window_;
    using enum WorkStage;
    // Names the page for the editor's way back. The Vault can be the last case without a test,
    // because the command is enabled only in Study, Vault and Selection.
    const QString page = w.Stage() == Selection ? u"Select Questions Suite"_qs
                         : w.Stage() == Study   ? u"Study"_qs
                                                : u"Vault"_qs;
    w.Windows().ShowEditor(
        &w, w, {.Caller = CallingSuite::CreateCommand, .Opening = EditorOpening::NewQuestion, .ReturnTo = page});
    w.FrontPage().Arrive(Arrival::Returned);
}

void MainMenus::Recover() {
    // A course that needs recovering may not open at all, so every area must be within reach from the Library.
    const std::optional<int> area = window_.HasCourse()
                                        ? window_.Work().Course.Record().AreaId
                                        : ChooseAreaToRecover(&window_, window_.Home(), window_.User().Id);
    // No area means that the user cancelled or may open none, and then no program is started.
    if (area)
        window_.RunBackupProgram(window_.BackupProgram().Recovery(*area));
}
