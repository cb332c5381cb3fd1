/*
 * Checks how the external backup program is called, how the import window reports its outcome, and
 * what becomes of key presses and of the open course around a run. The first test inspects the
 * composed call without starting anything. The others start small shell scripts in the program's
 * place, which record what they were given, wait for a signal file or delete the course's tables.
 * After a run the course is opened again if its tables are still there, and otherwise it stays
 * closed with a reason.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include "database/accounts.h"
#include "game/flow/ui/question_import_window.h"
#include "platform/system/files.h"
#include "platform/widgets/window_stack.h"
#include "responders/ui/stack_top_windows.h"
#include "support/game_fixture.h"
#include "support/modal_script.h"
#include "support/press_recorder.h"
#include "support/windows.h"

namespace {

using testing::Contains;
using testing::Not;

// The blanks around the name and the mixed case of the password make the trimming and the
// upper-casing visible in the expected call.
UserRow Teacher() {
    return {.Id = UserId(7), .Name = u" Ms Hale "_qs, .Password = u"MixedCase"_qs};
}

TEST(HennsvikCallTest, HandsOverKeysAsArgumentsAndThePasswordOnInput) {
    GameFixture fixture;
    Installation& home = fixture.Workspace().Home;
    const CourseRecord course{.AreaId = 3, .CourseId = 5};
    // The blank in the path shows that the folder travels as one quoted argument and is not split
    // in two.
    const QString folder = u"/tmp/work folder/qyltemp"_qs;

    const ProgramCall interactive = HennsvikCall(home, u"hennsvik"_qs, course, Teacher(), std::nullopt);
    // ElementsAre fixes the order and the number of the arguments as well as their text. The user
    // name comes last and is trimmed.
    EXPECT_THAT(
        interactive.Arguments,
        testing::ElementsAre(u"Mode:UserContent"_qs, u"Import:True"_qs, u"Interactive:True"_qs,
                             u"AppPath:\""_qs + home.ProgramFolder() + u'"', u"Brand:\""_qs + home.Brand() + u'"',
                             u"AreaID:3"_qs, u"CourseID:5"_qs, u"UserName:\"Ms Hale\""_qs));
    // The password is upper-cased and ended with a line feed, so that it goes in as one line.
    EXPECT_EQ(interactive.Input, "MIXEDCASE\n");

    struct Case {
        QuestionMapping mapping;
        QString word;
    };
    for (const Case& c : {Case{QuestionMapping::UserMadeOnly, u"StandardImport:MAPUSERMADEONLY"_qs},
                          Case{QuestionMapping::AllToUserRange, u"StandardImport:MAPALLTOUSERRANGE"_qs}}) {
        const ProgramCall import =
            HennsvikCall(home, u"hennsvik"_qs, course, Teacher(), PackageImport{folder, c.mapping});
        EXPECT_THAT(import.Arguments, Contains(c.word));
        EXPECT_THAT(import.Arguments, Contains(u"Interactive:False"_qs));
        EXPECT_THAT(import.Arguments, Contains(u"Operation:QUOVLETIMPORT"_qs));
        EXPECT_THAT(import.Arguments, Contains(u"BackupPath:\"/tmp/work folder/qyltemp\""_qs)) << "one argument";
        // A running program's arguments can be seen in the system's process list, so the password
        // must appear in none of them. The search uses the upper-case form, which is the one
        // handed over on input.
        EXPECT_THAT(import.Arguments.join(u' ').toStdString(), Not(testing::HasSubstr("MIXED")));
    }

    home.SetOfficeEdition(true);
    const ProgramCall office = HennsvikCall(home, u"hennsvik"_qs, course, Teacher(), std::nullopt);
    // The extra word has to stand directly before the user name. If it were missing, indexOf would
    // give -1 and the sum would be 0, which could match only if the user name came first.
    EXPECT_EQ(office.Arguments.indexOf(u"IncludeZorvaneContent:True"_qs) + 1,
              office.Arguments.indexOf(u"UserName:\"Ms Hale\""_qs));
}

class QuestionImportTest : public testing::Test {
protected:
    QuestionImportTest() {
        GameWorkspace& workspace = fixture_.Workspace();
        // Find is dereferenced without a check, so the fixture's database must contain user 1.
        workspace.SignOn(SignedOnAs(*Accounts(workspace.Home).Find(UserId(1))));
        workspace.OpenCourseOf(fixture_.Installation().Course().Record());
    }

    /// A stand-in for Hennsvik that notes its arguments and input, and ends with `exitCode`.
    QString FakeHennsvik(int exitCode) {
        // Not in the tests' own temporary folder, which may forbid running programs.
        const QString script = programs_.filePath(u"hennsvik"_qs);
        // The shell's printf repeats its format for each argument, giving one argument to a line.
        // Both records are written beside the script under its own path, where the test reads them
        // once the window has closed.
        WriteFileBytes(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.arguments\"\ncat > \"$0.input\"\nexit " +
                                   QByteArray::number(exitCode) + "\n");
        // A newly written file cannot be executed; without the owner's execute permission the
        // program would fail to start and look like a missing one.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return script;
    }

    GameFixture fixture_;
    // Qt replaces the X's with a unique ending and removes the folder with the fixture.
    QTemporaryDir programs_{u"/tmp/quovlet-tests-XXXXXX"_qs};
};

TEST_F(QuestionImportTest, ImportsThroughHennsvikAndReopensTheCourseWhateverHappens) {
    // The window answers 1 for a finished import and 2 otherwise. An exit code of 3 and a program
    // that cannot be started come out alike.
    struct Case {
        const char* name;
        std::optional<int> exitCode;  // none: the program is missing
        int result;
    };
    for (const Case& c :
         {Case{"imported", 0, 1}, Case{"Hennsvik failed", 3, 2}, Case{"no Hennsvik", std::nullopt, 2}}) {
        SCOPED_TRACE(c.name);
        const QString program = c.exitCode ? FakeHennsvik(*c.exitCode) : u"/nonexistent/hennsvik"_qs;
        QuestionImportWindow window(nullptr, fixture_.Workspace(), program, u"/tmp/package"_qs, true);
        // The expected click is set up ahead of Run, which does not return until the window is
        // done.
        ExpectButton(u"frmQuestImport"_qs, u"btnOK"_qs);
        if (c.result != 1)
            ExpectMessage(u"could not be imported"_qs);
        WindowStack windows;
        EXPECT_EQ(window.Run(windows), c.result);
        EXPECT_TRUE(fixture_.Workspace().Course()) << "the course is open again";
        // With the program missing no script ran, so there are no records to read.
        if (c.exitCode) {
            EXPECT_THAT(TryReadFileBytes(program + u".arguments"_qs).value_or("").toStdString(),
                        testing::HasSubstr("StandardImport:MAPUSERMADEONLY"));
            // The signed-on user's password arrives upper-cased and followed by a line feed. A
            // missing record reads as empty text and so fails the comparison.
            EXPECT_EQ(TryReadFileBytes(program + u".input"_qs).value_or(""),
                      fixture_.Workspace().Home.DefaultAccountPassword().toUpper().toUtf8() + '\n');
        }
    }

    QuestionImportWindow cancelled(nullptr, fixture_.Workspace(), FakeHennsvik(0), u"/tmp/package"_qs, false);
    ExpectButton(u"frmQuestImport"_qs, u"btnCancel"_qs);
    WindowStack windows;
    // Cancelling gives the same result as a failed import.
    EXPECT_EQ(cancelled.Run(windows), 2);
}

// On the window stack, where the on-screen remote stays usable, the teacher's remote works the window: the select key
// imports, Clear cancels; a student's key does neither.
TEST_F(QuestionImportTest, OnTheWindowStackTheTeachersRemoteImportsOrCancels) {
    ResponderHub& hub = fixture_.Workspace().Responders;
    hub.SetTeacherKeypad(4);
    // Puts the teacher's keypad back to 0 however the test ends.
    const auto keypadBack = qScopeGuard([&hub] { hub.SetTeacherKeypad(0); });
    for (const auto& [key, result] : {std::pair{ResponderKey::Enter, 1}, std::pair{ResponderKey::Clear, 2}}) {
        WindowStack windows;
        const StackTopWindows onTop(hub, windows);
        QuestionImportWindow window(nullptr, fixture_.Workspace(), FakeHennsvik(0), u"/tmp/package"_qs, true);
        // The init-capture gives the lambda an ordinary copy of the structured binding key.
        ExpectModal(u"frmQuestImport"_qs, [&hub, key = key](QWidget&) {
            // The window must not be modal to Qt, since a modal one would block the on-screen
            // remote.
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            // Keypad 0 is a student's here because the teacher holds 4. If this Enter were obeyed,
            // the round with Clear would end with 1 instead of 2.
            hub.Deliver({.Keypad = 0, .Key = ResponderKey::Enter});
            hub.Deliver({.Keypad = 4, .Key = key});
        });
        EXPECT_EQ(window.Run(windows), result);
    }
}

// While Hennsvik runs, the teacher works its window: what he presses meanwhile on his remote or the keyboard was meant
// for it, and is dropped as the program takes input again, not given to the window that Hennsvik stood in place of. A
// student's answer pressed meanwhile is kept, and so is the teacher's press once the window is back.
TEST_F(QuestionImportTest, TheTeachersPressesMadeWhileHennsvikRanAreDroppedAndTheStudentsAnswerKept) {
    ResponderHub& hub = fixture_.Workspace().Responders;
    // The recorder's object name is later passed to RunBackupProgram as the window being replaced,
    // so it must match the name expected in the refusal text.
    PressRecorder settings(hub, u"frmSettings"_qs);
    std::vector<std::pair<ResponderKey, QString>> dropped;
    QObject::connect(&hub, &ResponderHub::Accounted, &settings,
                     [&dropped](const AnswerPress& press, const QString&, PressOutcome outcome, const QString& why) {
                         // Other outcomes are reported through the same signal; this list keeps
                         // the refusals alone, in the order they arrive.
                         if (outcome == PressOutcome::Refused)
                             dropped.emplace_back(press.Key, why);
                     });
    // A stand-in for Hennsvik that runs until the test has pressed its keys.
    const QString go = programs_.filePath(u"go"_qs);
    const QString script = programs_.filePath(u"hennsvik"_qs);
    // The loop keeps the program running until the file named by go exists. Input is read to its
    // end first.
    WriteFileBytes(script, "#!/bin/sh\ncat > /dev/null\nwhile [ ! -e '" + go.toUtf8() + "' ]; do sleep 0.02; done\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    bool asideMeanwhile = false;
    // The timer fires when events are next processed, which happens inside RunBackupProgram while
    // the script waits. Without event processing there, the signal file would never be written and
    // the run would not end.
    QTimer::singleShot(0, [&] {
        asideMeanwhile = hub.StandsAside();
        hub.Deliver({.Port = 1, .Keypad = 0, .Key = ResponderKey::Clear, .Source = PressSource::Responder});
        hub.Deliver({.Port = 1, .Keypad = 3, .Key = ResponderKey::Key2, .Source = PressSource::Responder});
        hub.Deliver({.Keypad = 0, .Key = ResponderKey::Enter, .Source = PressSource::Keyboard});
        // Has to come after the presses: once the file exists the script ends, and later presses
        // would no longer fall within the run.
        WriteFileBytes(go, {});
    });
    EXPECT_TRUE(RunBackupProgram(fixture_.Workspace(), {.Program = script}, settings.objectName(), true).Succeeded());
    hub.Deliver({.Port = 1, .Keypad = 0, .Key = ResponderKey::Down, .Source = PressSource::Responder});
    ASSERT_TRUE(HandedOn(hub));
    EXPECT_TRUE(asideMeanwhile) << "Hennsvik stood in place of the window while it ran";
    // The entries are indexed next, so a wrong count has to stop the test here.
    ASSERT_EQ(settings.Taken.size(), 2u);
    EXPECT_EQ(settings.Taken[0].Keypad, 3) << "the student's answer";
    EXPECT_EQ(settings.Taken[1].Key, ResponderKey::Down) << "the teacher's press once the window was back";
    const QString stood = u"it was pressed while the backup program stood in place of frmSettings"_qs;
    // Both teacher's presses are refused, the one from the remote and the one from the keyboard,
    // with a reason that names the window.
    EXPECT_EQ(dropped, (std::vector<std::pair<ResponderKey, QString>>{{ResponderKey::Clear, stood},
                                                                      {ResponderKey::Enter, stood}}));
    EXPECT_TRUE(fixture_.Workspace().Course()) << "the course is open again";
}

TEST_F(QuestionImportTest, ACourseThatHennsvikDeletedStaysClosedAndSaysWhy) {
    GameWorkspace& workspace = fixture_.Workspace();
    // Copied by value, since the workspace no longer has an open course at the end.
    const CourseRecord course = workspace.Course()->Record();
    // A stand-in for the backup before a reinstallation, which deletes the course's tables.
    const QString script = programs_.filePath(u"hennsvik"_qs);
    // The folder is quoted against blanks, while the pattern stays outside the quotes so that the
    // shell expands it.
    WriteFileBytes(script, "#!/bin/sh\ncat > /dev/null\nrm -f '" + course.Folder.toUtf8() + "'/*.dbf\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QString problem;
    const ProgramOutcome outcome = RunBackupProgram(workspace, {.Program = script}, u"frmSettings"_qs, true, &problem);
    // The script itself ended well; that the course could not be opened again is reported
    // separately, through problem.
    EXPECT_TRUE(outcome.Succeeded());
    EXPECT_FALSE(workspace.Course());
    EXPECT_THAT(problem.toStdString(), testing::HasSubstr("has no questions"));
}

}  // namespace
