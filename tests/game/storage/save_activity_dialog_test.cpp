#include "game/storage/ui/save_activity_dialog.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include "common/ui/file_dialogs.h"
#include "common/ui/message_window.h"
#include "game/storage/activity_file.h"
#include "game/storage/saved_activities.h"
#include "platform/widgets/window_stack.h"
#include "responders/program/ui/responder_program.h"
#include "responders/responder_hub.h"
#include "responders/ui/keyboard_presses.h"
#include "responders/ui/stack_top_windows.h"
#include "support/cut_texts.h"
#include "support/debug_log_file.h"
#include "support/modal_script.h"
#include "support/sample_games.h"
#include "support/test_installation.h"
#include "support/windows.h"

namespace {

class SaveActivityDialogTest : public testing::Test {
protected:
    /// On the fixture's own window stack unless `stack` is given.
    SaveActivityContext Context(ActivityTemplateId current = {}, WindowStack* stack = nullptr) const {
        return {.Course = place_.Course(),
                .Cipher = place_.Home().Cipher(),
                .User = UserId(1),
                .CurrentActivity = current,
                .CourseFolder = place_.Course().Folder(),
                .ProgramFolder = place_.Home().ProgramFolder(),
                .WorkFolder = place_.ScratchPath(u"qyltemp"_qs),
                .Stack = stack ? *stack : windows_};
    }
    /// Answers the dialog itself: takes its picture and presses the buttons in turn.
    static void Press(const QString& shot, QStringList buttons) {
        ExpectModal(u"frmSaveActivity"_qs, [shot, buttons](QWidget& dialog) {
            Screenshot(dialog, shot);
            for (const QString& button : buttons)
                Click(dialog, button);
        });
    }
    /// Clicks a Next button and waits for what it goes on to: the dialog goes on once the click has been taken.
    static void ClickNext(QWidget& dialog, const QString& next) {
        Click(dialog, next);
        QTRY_VERIFY(dynamic_cast<const PressTarget&>(dialog).ReadyForPresses());
    }
    static QString Page(const QWidget& dialog) {
        return Child<QStackedWidget>(dialog, u"pages"_qs).currentWidget()->objectName();
    }

    TestInstallation place_;
    mutable WindowStack windows_;
    GameState game_ = SampleGame(ActivityKind::Poll, 3, 4);
};

TEST_F(SaveActivityDialogTest, SavesToTheDatabaseAndToAFile) {
    const ActivityTemplateId taken = SaveActivityToDatabase(place_.Course(), game_, UserId(1), {.Name = u"Cells"_qs});
    const QString file = place_.ScratchPath(u"Cells quiz.qvla"_qs);
    Press(u"save-activity-choice"_qs, {u"btnSaveNext"_qs});
    ExpectInput(u"Enter a name for this activity:"_qs, u"Cells"_qs);
    ExpectMessage(u"An activity with this name already exists."_qs);
    ExpectInput(u"Enter a name for this activity:"_qs, u"Cells quiz"_qs);
    ExpectInput(u"Enter a comment"_qs, u"Unit 2"_qs);
    ExpectMessage(u"share this activity"_qs, u"Yes"_qs);
    ExpectFileDialog(file);
    ExpectMessage(u"Activity saved to database!"_qs);
    ExpectMessage(u"Activity saved!"_qs);

    game_.Options.Set(Opt::GameMode, OptionValue::Long(0));
    SaveActivityDialog dialog(Context(), game_);
    const SaveActivityResult result = dialog.Run();
    ASSERT_TRUE(result.Record);
    EXPECT_NE(*result.Record, taken);
    EXPECT_EQ(ActivityShareState(place_.Course(), *result.Record, UserId(1)), 2);
    EXPECT_TRUE(*LoadSavedActivity(place_.Course(), *result.Record) == game_);
    EXPECT_EQ(result.File, file);
    EXPECT_TRUE(*LoadActivityFile(file, place_.Home().Cipher()).Game == game_);
    EXPECT_EQ(ActivitySaveFolder(place_.Course().Folder(), place_.Home().ProgramFolder()),
              QFileInfo(file).absolutePath())
        << "the next save starts where this one went";
}

// A save to both places of which the file half fails says in one box what was kept and what was not, and the caller
// is told that the save is not whole; the same after an overwrite.
TEST_F(SaveActivityDialogTest, AHalfKeptSaveSaysWhatWasKeptInOneBox) {
    Question question;
    question.Text = u"Own question"_qs;
    game_.AsSequence()->Versions[0].Entries[0].Id = place_.Course().Bank().Add(question, kUserMadeIdRange).Id;
    game_.Options.Set(Opt::GameMode, OptionValue::Long(0));
    const QString unwritable = place_.ScratchPath(u"missing/Cells.qvlp"_qs);
    Press(u"save-activity-half-kept"_qs, {u"btnSaveNext"_qs});
    ExpectInput(u"Enter a name for this activity:"_qs, u"Cells"_qs);
    ExpectInput(u"Enter a comment"_qs, {});
    ExpectMessage(u"share this activity"_qs, u"No"_qs);
    ExpectMessage(u"include your user made questions"_qs, u"Yes"_qs);
    ExpectFileDialog(unwritable);
    ExpectModal(u"frmMsgBox"_qs, [](QWidget& box) {
        Screenshot(box, u"save-activity-half-kept-box"_qs);
        EXPECT_THAT(Child<QLabel>(box, u"lblMessage"_qs).text().toStdString(),
                    testing::EndsWith("It was saved to the database as \"Cells\", but not to a file."));
        box.findChildren<QPushButton*>().first()->click();
    });
    SaveActivityDialog dialog(Context(), game_);
    const SaveActivityResult result = dialog.Run();
    ASSERT_TRUE(result.Record);
    EXPECT_TRUE(result.File.isEmpty());
    EXPECT_TRUE(result.Incomplete);
    EXPECT_FALSE(QFileInfo::exists(unwritable));

    ExpectModal(u"frmSaveActivity"_qs, [&](QWidget& dialog) {
        ExpectMessage(u"include your user made questions"_qs, u"Yes"_qs);
        ExpectFileDialog(unwritable);
        ExpectMessage(u"The saved activity \"Cells\" was updated, but no file was written."_qs);
        ClickNext(dialog, u"btnOverwriteNext"_qs);
    });
    SaveActivityDialog overwrite(Context(*result.Record), game_);
    const SaveActivityResult overwritten = overwrite.Run();
    EXPECT_EQ(overwritten.Record, result.Record);
    EXPECT_TRUE(overwritten.Incomplete);
}

// The dialog looks as the program's other windows do: their background and text colours, no page of its own colour.
TEST_F(SaveActivityDialogTest, LooksAsTheProgramsOtherWindowsDo) {
    SaveActivityDialog dialog(Context(), game_);
    const QPalette usual = QApplication::palette(&dialog);
    EXPECT_EQ(dialog.palette().color(QPalette::Window), usual.color(QPalette::Window));
    for (const QWidget* child : dialog.findChildren<QWidget*>()) {
        EXPECT_EQ(child->palette().color(QPalette::Window), usual.color(QPalette::Window))
            << child->objectName().toStdString();
        EXPECT_NE(child->palette().color(QPalette::WindowText), QColor(Qt::yellow))
            << child->objectName().toStdString();
        EXPECT_NE(child->palette().color(QPalette::ButtonText), QColor(Qt::yellow))
            << child->objectName().toStdString();
    }
}

// Its border is fixed: a window manager draws a dialog that may be resized with a handle along its bottom edge, a
// stub of a line beneath its buttons. Each page shows whole, its controls apart.
TEST_F(SaveActivityDialogTest, ShowsWholeInAFixedBorder) {
    game_.Options.Set(Opt::GameMode, OptionValue::Long(0));
    const ActivityTemplateId current = SaveActivityToDatabase(place_.Course(), game_, UserId(1), {.Name = u"Cells"_qs});
    ExpectModal(u"frmSaveActivity"_qs, [](QWidget& dialog) {
        EXPECT_EQ(dialog.minimumSize(), dialog.size());
        EXPECT_EQ(dialog.maximumSize(), dialog.size());
        const auto expectWhole = [&dialog] {
            EXPECT_THAT(CutTexts(dialog), testing::IsEmpty()) << Page(dialog).toStdString();
            EXPECT_THAT(OverlappingControls(dialog), testing::IsEmpty()) << Page(dialog).toStdString();
        };
        expectWhole();
        Click(dialog, u"optOver1"_qs);
        ClickNext(dialog, u"btnOverwriteNext"_qs);
        ASSERT_EQ(Page(dialog), u"vseDBOrFile");
        expectWhole();
        static_cast<QDialog&>(dialog).reject();
    });
    SaveActivityDialog dialog(Context(current), game_);
    EXPECT_FALSE(dialog.Run().Record);
}

// Greek letters cannot be stored in the tables: the name box says which as they are typed, and takes the name only
// once they are gone.
TEST_F(SaveActivityDialogTest, ANameThatCannotBeStoredIsRefusedAsItIsTyped) {
    Press(u"save-activity-unstorable"_qs, {u"chkFile"_qs, u"btnSaveNext"_qs});
    ExpectModal(u"frmInputBox"_qs, [](QWidget& box) {
        auto& field = Child<QLineEdit>(box, u"txtInput"_qs);
        field.setFocus();
        field.insert(u"Révision übung € αβγ"_qs);
        const auto& refusal = Child<QLabel>(box, u"lblRefusal"_qs);
        EXPECT_TRUE(refusal.isVisible());
        EXPECT_EQ(refusal.text(), u"These characters cannot be stored: αβγ"_qs);
        EXPECT_FALSE(Child<QPushButton>(box, u"btnOK"_qs).isEnabled());
        Screenshot(box, u"save-activity-name-refused"_qs);
        QTest::keyClick(&field, Qt::Key_Return);
        EXPECT_TRUE(box.isVisible()) << "Enter takes no name that cannot be stored";
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(&field, Qt::Key_Backspace);
        EXPECT_FALSE(refusal.isVisible());
        Click(box, u"btnOK"_qs);
    });
    ExpectInput(u"Enter a comment"_qs, {});
    ExpectMessage(u"Activity saved to database!"_qs);
    game_.Options.Set(Opt::GameMode, OptionValue::Long(1));
    SaveActivityDialog dialog(Context(), game_);
    const SaveActivityResult result = dialog.Run();
    ASSERT_TRUE(result.Record);
    EXPECT_EQ(place_.Course().TableOf<ActivityTemplateRow>().Find(*result.Record)->Name.trimmed(),
              u"Révision übung €"_qs);
}

TEST_F(SaveActivityDialogTest, OffersToOverwriteTheCurrentActivity) {
    game_.Options.Set(Opt::GameMode, OptionValue::Long(0));
    const ActivityTemplateId current = SaveActivityToDatabase(place_.Course(), game_, UserId(1), {.Name = u"Mine"_qs});
    game_.Options.Set(Opt::ChoosingSeconds, OptionValue::Integer(33));

    // "Save to file" is ticked, so the file is written as well.
    const QString file = place_.ScratchPath(u"Mine.qvla"_qs);
    ExpectModal(u"frmSaveActivity"_qs, [&file](QWidget& dialog) {
        Screenshot(dialog, u"save-activity-overwrite"_qs);
        EXPECT_EQ(Child<QLabel>(dialog, u"lblOver"_qs).text(),
                  u"Would you like to overwrite the current activity, \nMine ?");
        Click(dialog, u"optOver1"_qs);
        ClickNext(dialog, u"btnOverwriteNext"_qs);
        EXPECT_EQ(Page(dialog), u"vseDBOrFile");
        Click(dialog, u"btnSaveBack"_qs);
        EXPECT_EQ(Page(dialog), u"vseOverwrite") << "back to where it opened";
        Click(dialog, u"optOver0"_qs);
        ExpectFileDialog(file);
        ExpectMessage(u"Your activity has been updated!"_qs);
        ExpectMessage(u"Activity saved!"_qs);
        ClickNext(dialog, u"btnOverwriteNext"_qs);
        EXPECT_FALSE(dialog.isVisible()) << "the save is done, not asked again";
    });
    SaveActivityDialog dialog(Context(current), game_);
    const SaveActivityResult result = dialog.Run();
    EXPECT_EQ(result.Record, current);
    EXPECT_EQ(result.File, file);
    EXPECT_TRUE(*LoadActivityFile(file, place_.Home().Cipher()).Game == game_);
    EXPECT_EQ(LoadSavedActivity(place_.Course(), current)->Options.Get(Opt::ChoosingSeconds), 33);

    // With the file unticked, the overwrite alone is the save.
    game_.Options.Set(Opt::ChoosingSeconds, OptionValue::Integer(34));
    ExpectModal(u"frmSaveActivity"_qs, [](QWidget& dialog) {
        Click(dialog, u"optOver1"_qs);
        ClickNext(dialog, u"btnOverwriteNext"_qs);
        Click(dialog, u"chkFile"_qs);
        Click(dialog, u"btnSaveBack"_qs);
        Click(dialog, u"optOver0"_qs);
        ExpectMessage(u"Your activity has been updated!"_qs);
        std::ignore = dynamic_cast<PressTarget&>(dialog).TakePress({.Keypad = 0, .Key = ResponderKey::Right});
        QTRY_VERIFY(!dialog.isVisible());
    });
    SaveActivityDialog onlyRow(Context(current), game_);
    const SaveActivityResult overwritten = onlyRow.Run();
    EXPECT_EQ(overwritten.Record, current);
    EXPECT_TRUE(overwritten.File.isEmpty());
    EXPECT_EQ(LoadSavedActivity(place_.Course(), current)->Options.Get(Opt::ChoosingSeconds), 34);

    // Another teacher's shared activity is not offered.
    const ActivityTemplateId theirs =
        SaveActivityToDatabase(place_.Course(), game_, UserId(2), {.Name = u"Theirs"_qs, .Shared = true});
    ExpectModal(u"frmSaveActivity"_qs, [](QWidget& dialog) {
        EXPECT_EQ(Page(dialog), u"vseDBOrFile");
        auto& target = dynamic_cast<PressTarget&>(dialog);
        std::ignore = target.TakePress({.Keypad = 12, .Key = ResponderKey::Left});
        std::ignore = target.TakePress({.Keypad = 0, .Key = ResponderKey::Key5});
        EXPECT_TRUE(dialog.isVisible()) << "a student's remote and other keys do nothing";
        std::ignore = target.TakePress({.Keypad = 0, .Key = ResponderKey::Left});
    });
    SaveActivityDialog second(Context(theirs), game_);
    EXPECT_FALSE(second.Run().Record);
}

// The teacher's device lists only what the overwrite page takes: its chosen answer takes nothing when pressed again,
// so it is not offered, and the other one is, under its own digit.
TEST_F(SaveActivityDialogTest, TheDeviceIsNotOfferedTheOverwriteAnswerChosenAlready) {
    game_.Options.Set(Opt::GameMode, OptionValue::Long(0));
    const ActivityTemplateId current = SaveActivityToDatabase(place_.Course(), game_, UserId(1), {.Name = u"Mine"_qs});
    ExpectModal(u"frmSaveActivity"_qs, [](QWidget& dialog) {
        auto& target = dynamic_cast<PressTarget&>(dialog);
        const auto& device = dynamic_cast<const OffersDeviceChoices&>(dialog);
        const auto typed = [&device] {
            QStringList offered;
            for (const DeviceChoices::Choice& choice : device.ChoicesForDevice().Choices)
                offered << choice.Typed + u' ' + choice.Caption;
            return offered;
        };
        EXPECT_EQ(typed(), (QStringList{u"2 No (not ticked)"_qs, u"ent Next"_qs}));
        EXPECT_TRUE(target.TakePress({.Keypad = 0, .Key = ResponderKey::Key1}).IsRefused());
        EXPECT_TRUE(target.TakePress({.Keypad = 0, .Key = ResponderKey::Up}).IsActed());
        EXPECT_TRUE(target.TakePress({.Keypad = 0, .Key = ResponderKey::Enter}).IsRefused())
            << "the select key on the chosen answer changes nothing";

        EXPECT_TRUE(target.TakePress({.Keypad = 0, .Key = ResponderKey::Key2}).IsActed());
        EXPECT_EQ(typed(), (QStringList{u"1 Yes (not ticked)"_qs, u"ent Next"_qs}));
        std::ignore = target.TakePress({.Keypad = 0, .Key = ResponderKey::Clear});
    });
    SaveActivityDialog dialog(Context(current), game_);
    EXPECT_FALSE(dialog.Run().Record);
}

// The keyboard and the mouse are the teacher's whichever number his remote has: with remote 7 a key of the keyboard or
// a click puts the dialog away as remote 7's key does, where another remote's does nothing.
TEST_F(SaveActivityDialogTest, TheKeyboardIsTheTeachersWhicheverNumberHisRemoteHas) {
    SaveActivityContext context = Context();
    context.TeacherKeypad = 7;
    for (const AnswerPress& teachers : {AnswerPress{.Key = ResponderKey::Left, .Source = PressSource::Keyboard},
                                        AnswerPress{.Key = ResponderKey::Left, .Source = PressSource::Mouse},
                                        AnswerPress{.Keypad = 7, .Key = ResponderKey::Left}}) {
        SCOPED_TRACE(static_cast<int>(teachers.Source));
        ExpectModal(u"frmSaveActivity"_qs, [&teachers](QWidget& dialog) {
            auto& target = dynamic_cast<PressTarget&>(dialog);
            EXPECT_TRUE(target.TakePress({.Keypad = 3, .Key = ResponderKey::Left}).IsRefused());
            EXPECT_TRUE(dialog.isVisible()) << "another remote's key does nothing";
            EXPECT_TRUE(target.TakePress(teachers).IsActed());
        });
        SaveActivityDialog dialog(context, game_);
        EXPECT_FALSE(dialog.Run().Record);
    }
}

// From the teacher's remote alone, through the responders: 1 and 2 tick and clear the choices, Up and Down move
// between them and the select key takes the one in focus; Right goes on only while a place to save to is ticked, and
// Enter after a digit goes on too.
TEST_F(SaveActivityDialogTest, TheTeachersRemoteTicksTheChoices) {
    ResponderHub hub;
    WindowStack stack;
    const StackTopWindows stackOnTop(hub, stack);
    SaveActivityContext context = Context({}, &stack);
    // Delivers the presses once the dialog stands, then calls `then` when the dialog has taken them all.
    const auto press = [&hub](std::vector<ResponderKey> keys, std::function<void()> then) {
        ExpectModal(u"frmSaveActivity"_qs, [&hub, keys, then](QWidget&) {
            for (const ResponderKey key : keys)
                hub.Deliver({.Keypad = 0, .Key = key});
            auto* waiting = new QTimer;
            QObject::connect(waiting, &QTimer::timeout, [&hub, waiting, then] {
                if (hub.Waiting() > 0)
                    return;
                waiting->deleteLater();
                waiting->stop();
                then();
            });
            waiting->start(5);
        });
    };
    const auto dialogShown = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == u"frmSaveActivity" && window->isVisible())
                return window;
        return static_cast<QWidget*>(nullptr);
    };

    // Neither ticked: Right is refused, Left leaves.
    bool refused = false;
    press({ResponderKey::Key1, ResponderKey::Key2, ResponderKey::Right}, [&] {
        QWidget* dialog = dialogShown();
        refused = dialog && !Child<QCheckBox>(*dialog, u"chkFile"_qs).isChecked() &&
                  !Child<QCheckBox>(*dialog, u"chkDB"_qs).isChecked();
        hub.Deliver({.Keypad = 0, .Key = ResponderKey::Left});
    });
    SaveActivityDialog nowhere(context, game_);
    EXPECT_FALSE(nowhere.Run().Record);
    EXPECT_TRUE(refused) << "Right with nothing ticked left the dialog open";

    // To a file only: the database's box cleared by the arrows and the select key. A second Down moves nothing, and
    // is refused rather than said to act.
    QStringList refusals;
    QObject::connect(&hub, &ResponderHub::Accounted, &hub,
                     [&](const AnswerPress&, const QString&, PressOutcome outcome, const QString& reason) {
                         if (outcome == PressOutcome::Refused)
                             refusals << reason;
                     });
    const QString file = place_.ScratchPath(u"By remote.qvla"_qs);
    press({ResponderKey::Key1, ResponderKey::Key1, ResponderKey::Down, ResponderKey::Down, ResponderKey::Enter}, [&] {
        if (QWidget* dialog = dialogShown()) {
            Screenshot(*dialog, u"save-activity-remote"_qs);
            EXPECT_TRUE(Child<QCheckBox>(*dialog, u"chkFile"_qs).isChecked());
            EXPECT_FALSE(Child<QCheckBox>(*dialog, u"chkDB"_qs).isChecked());
        }
        hub.Deliver({.Keypad = 0, .Key = ResponderKey::Right});
    });
    ExpectFileDialog(file);
    ExpectMessage(u"Activity saved!"_qs);
    SaveActivityDialog toFile(context, game_);
    const SaveActivityResult result = toFile.Run();
    EXPECT_FALSE(result.Record);
    EXPECT_EQ(result.File, file);
    EXPECT_EQ(refusals, QStringList{u"the second choice has the focus already"_qs});

    // A digit leaves the select key on Next, the way on for a device without arrows; Clear puts the dialog away.
    const QString second = place_.ScratchPath(u"By device.qvla"_qs);
    press({ResponderKey::Key2, ResponderKey::Enter}, [] {});
    ExpectFileDialog(second);
    ExpectMessage(u"Activity saved!"_qs);
    SaveActivityDialog byDevice(context, game_);
    EXPECT_EQ(byDevice.Run().File, second);
    press({ResponderKey::Clear}, [] {});
    SaveActivityDialog putAway(context, game_);
    const SaveActivityResult nothing = putAway.Run();
    EXPECT_FALSE(nothing.Record);
    EXPECT_TRUE(nothing.File.isEmpty());
    EXPECT_EQ(hub.Waiting(), 0u);
}

// Saved to a file from the teacher's remote as the program runs its windows, the chooser once stood on the desktop
// beside the remote: the teacher's Enter there waited unseen, and was dropped when "Activity saved!" opened. Each
// window of the save takes the remote's keys in turn: the chooser's Enter saves, and the box's Enter answers it.
TEST_F(SaveActivityDialogTest, TheTeachersRemoteSavesToAFileAndAnswersTheBoxThatSaysSo) {
    ResponderHub hub;
    QWidget screen;
    screen.setObjectName(u"frmMain"_qs);
    screen.resize(800, 600);
    ShowWindow(screen);
    WindowStack stack;
    const StackTopWindows stackOnTop(hub, stack);
    ResponderProgram program(
        place_.Home(), hub, [&](QWidget& window) { stack.Run(window, WindowStack::Beneath::Disable); }, &screen);
    MessageWindow::SetPresenter([&program](MessageWindow& box) { program.RunMessageBox(box); });
    SetFileDialogRun([&program](QDialog& dialog) { program.RunFileDialog(dialog); });
    const auto runsGone = qScopeGuard([] {
        MessageWindow::SetPresenter({});
        SetFileDialogRun({});
    });
    QStringList outcomes;
    QObject::connect(
        &hub, &ResponderHub::Accounted,
        [&outcomes](const AnswerPress&, const QString& window, PressOutcome outcome, const QString& reason) {
            outcomes << window + u": "_qs + (outcome == PressOutcome::Acted ? u"acted"_qs : reason);
        });
    const auto teacher = [&hub](ResponderKey key) {
        hub.Deliver({.Keypad = 0, .Key = key, .Source = PressSource::Responder});
    };
    const QString file = place_.ScratchPath(u"Kept by remote.qvla"_qs);
    // The database's box cleared, on to the chooser.
    ExpectModal(u"frmSaveActivity"_qs, [&](QWidget&) {
        for (const ResponderKey key : {ResponderKey::Key2, ResponderKey::Right})
            teacher(key);
    });
    // The name typed at the keyboard, the teacher's Enter.
    ExpectModal(u"frmFileDialog"_qs, [&](QWidget& chooser) {
        Child<QLineEdit>(chooser, u"txtFileName"_qs).setText(file);
        teacher(ResponderKey::Enter);
    });
    bool told = false;
    ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
        told = box.findChild<QLabel*>() && std::ranges::any_of(box.findChildren<QLabel*>(), [](const QLabel* label) {
                   return label->text().contains(u"Activity saved!"_qs);
               });
        teacher(ResponderKey::Enter);
    });
    SaveActivityContext context = Context({}, &stack);
    SaveActivityDialog dialog(context, game_, &screen);
    const SaveActivityResult result = dialog.Run();
    EXPECT_EQ(result.File, file);
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(told);
    // Each press is told of as it is taken: the Right that opened the chooser before the chooser's Enter.
    EXPECT_EQ(outcomes, QStringList({u"frmSaveActivity: acted"_qs, u"frmSaveActivity: acted"_qs,
                                     u"frmFileDialog: acted"_qs, u"messageBoxPresses: acted"_qs}));
    EXPECT_EQ(hub.Waiting(), 0u);
}

// However the teacher goes on from the choice of where to save (the remote's Right, Enter or Space on Next at the
// keyboard, Next's Alt key, the mouse), the log tells it, once, before what the chooser it opens is given.
TEST_F(SaveActivityDialogTest, EachWayOnIsLoggedBeforeTheWindowsItOpens) {
    ResponderHub hub;
    const KeyboardPresses keyboard(hub);
    QWidget screen;
    screen.setObjectName(u"frmMain"_qs);
    screen.resize(800, 600);
    ShowWindow(screen);
    WindowStack stack;
    const StackTopWindows stackOnTop(hub, stack);
    ResponderProgram program(
        place_.Home(), hub, [&](QWidget& window) { stack.Run(window, WindowStack::Beneath::Disable); }, &screen);
    MessageWindow::SetPresenter([&program](MessageWindow& box) { program.RunMessageBox(box); });
    SetFileDialogRun([&program](QDialog& dialog) { program.RunFileDialog(dialog); });
    const auto runsGone = qScopeGuard([] {
        MessageWindow::SetPresenter({});
        SetFileDialogRun({});
    });
    const auto teacher = [&hub](ResponderKey key) {
        hub.Deliver({.Keypad = 0, .Key = key, .Source = PressSource::Responder});
    };
    struct WayOn {
        std::vector<std::string> Logged;
        std::function<void(QWidget& dialog, QPushButton& next)> Go;
    };
    const auto active = [](QWidget& dialog) {
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    };
    const WayOn ways[] = {
        {{"Acted Input: Wand = 0, Key = 383 (Right) by frmSaveActivity"},
         [&](QWidget&, QPushButton&) { teacher(ResponderKey::Right); }},
        {{"Acted Input: Wand = 0, Key = 0 (Enter) on btnSaveNext by frmSaveActivity"},
         [](QWidget&, QPushButton& next) { QTest::keyClick(&next, Qt::Key_Return); }},
        {{"Acted Input: Wand = 0, Key = 0 (Space) on btnSaveNext by frmSaveActivity"},
         [](QWidget&, QPushButton& next) { QTest::keyClick(&next, Qt::Key_Space); }},
        {{"Acted Input: Alt+N on btnSaveNext by frmSaveActivity"},
         [&](QWidget& dialog, QPushButton&) {
             active(dialog);
             QTest::keyClick(&dialog, Qt::Key_N, Qt::AltModifier);
         }},
        {{"Acted Input: a click on btnSaveNext by frmSaveActivity"},
         [](QWidget&, QPushButton& next) { QTest::mouseClick(&next, Qt::LeftButton); }},
        // A place to save to ticked by its Alt key takes the focus from Next; Enter there still goes on.
        {{"Acted Input: Alt+D on chkDB by frmSaveActivity",
          "Acted Input: Wand = 0, Key = 0 (Enter) on chkDB by frmSaveActivity"},
         [&](QWidget& dialog, QPushButton&) {
             auto& database = Child<QCheckBox>(dialog, u"chkDB"_qs);
             database.setChecked(true);
             active(dialog);
             QTest::keyClick(&dialog, Qt::Key_D, Qt::AltModifier);
             QTRY_VERIFY(!database.isChecked());
             QTest::keyClick(&database, Qt::Key_Return);
         }},
    };
    for (int n = 0; const WayOn& way : ways) {
        SCOPED_TRACE(way.Logged.front());
        const DebugLogFile log;
        const QString file = place_.ScratchPath(u"Kept %1.qvla"_qs.arg(++n));
        // To a file only, then on to the chooser; its Enter saves, and the box's answers that it did.
        ExpectModal(u"frmSaveActivity"_qs, [&](QWidget& dialog) {
            auto& next = Child<QPushButton>(dialog, u"btnSaveNext"_qs);
            Child<QCheckBox>(dialog, u"chkDB"_qs).setChecked(false);
            next.setFocus();
            way.Go(dialog, next);
        });
        ExpectModal(u"frmFileDialog"_qs, [&](QWidget& chooser) {
            Child<QLineEdit>(chooser, u"txtFileName"_qs).setText(file);
            teacher(ResponderKey::Enter);
        });
        ExpectModal(u"frmMsgBox"_qs, [&](QWidget&) { teacher(ResponderKey::Enter); });
        SaveActivityContext context = Context({}, &stack);
        SaveActivityDialog dialog(context, game_, &screen);
        EXPECT_EQ(dialog.Run().File, file);
        std::vector<std::string> expected = way.Logged;
        expected.push_back("Recieved Input: Wand = 0, Key = 382 to frmFileDialog");
        EXPECT_EQ(log.LinesWith({u"by frmSaveActivity"_qs, u"to frmFileDialog"_qs}), expected);
        EXPECT_EQ(hub.Waiting(), 0u);
    }
}

TEST_F(SaveActivityDialogTest, TeachersOwnQuestionsTravelInAPackageWhenWanted) {
    Question question;
    question.Text = u"Own question"_qs;
    game_.AsSequence()->Versions[0].Entries[0].Id = place_.Course().Bank().Add(question, kUserMadeIdRange).Id;
    const QString package = place_.ScratchPath(u"Travel.qvlp"_qs);
    ExpectMessage(u"include your user made questions"_qs, u"Yes"_qs);
    ExpectFileDialog(package);
    ExpectMessage(u"Activity saved!"_qs);
    SaveActivityDialog dialog(Context(), game_);
    EXPECT_EQ(dialog.Run(SaveActivityDialog::Destinations::FileOnly).File, package);
    EXPECT_TRUE(QFileInfo::exists(package));

    ExpectMessage(u"include your user made questions"_qs, u"Cancel"_qs);
    EXPECT_TRUE(dialog.Run(SaveActivityDialog::Destinations::FileOnly).File.isEmpty());
}

}  // namespace
