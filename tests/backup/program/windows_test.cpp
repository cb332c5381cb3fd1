/*
 * Plays whole tasks of the backup program through its windows and then checks the files and
 * courses they leave behind. A test first queues the windows it expects, each with a button to
 * press or a function to run on it, and then calls RunWindows or Run to start the program. A
 * window that opens while such a function runs has to be queued there, before the click that
 * brings it up. Exports are checked by unpacking them into the work folder and opening that as a
 * course, imports by reading the course that received them.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "backup/archive/auto_backup.h"
#include "backup/archive/backup_file.h"
#include "backup/program/hennsvik_fixture.h"
#include "backup/run/own_temp_folder.h"
#include "database/rows/classroom_rows.h"
#include "platform/system/files.h"
#include "questions/generated/generated_questions.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const QString kLockMessage = u"You can not deselect questions"_qs;

// The number the panel shows as chosen. toInt answers 0 for a text that is no number, so an
// unreadable label looks the same as an empty choice.
int CountOf(QWidget& panel) {
    return Child<QLabel>(panel, u"lblSelectedValue"_qs).text().toInt();
}

// Counts the rows on offer, chosen or not. Compare it with CountOf to tell whether a whole list is
// chosen.
int RowsOf(QWidget& panel) {
    return Child<QListView>(panel, u"lstBackup"_qs).model()->rowCount();
}

// Types the number and confirms it with Return, in the way a teacher chooses a question without
// looking for it in the list.
void EnterId(QWidget& panel, int id) {
    TypeInto(panel, u"txtEnterID"_qs, QString::number(id));
    QTest::keyClick(&Child(panel, u"txtEnterID"_qs), Qt::Key_Return);
}

class HennsvikWindows : public HennsvikTest {
protected:
    // The name needs its suffix here, while ExpectExportName takes it without: exporting as "all"
    // gives BackupFile("all.zip").
    QString BackupFile(const QString& name) const { return home_.Home().BackupFolder() + u'/' + name; }

    /// Answers the folder that holds the file's members.
    QString Unpacked(const QString& name) const {
        // Each call unpacks into the same work folder, so a path from an earlier call shows the
        // newest file's contents afterwards.
        UnpackBackupFile(home_.Home(), BackupFile(name));
        return home_.Home().WorkFolder();
    }

    // Leaves all.zip in the backup folder. The ASSERT ends this helper alone, so after a failed
    // export the calling test still goes on to its own checks.
    void ExportEverything() {
        ExpectButton(u"frmMain"_qs, u"cmdBackup"_qs);
        ExpectButton(u"frmBackupType"_qs, u"cmdComplete"_qs);
        ExpectExportName(u"all"_qs);
        ExpectMessage(u"Zorvane Backup File created at"_qs);
        ASSERT_EQ(RunWindows(), EXIT_SUCCESS);
    }

    // Queues the way into a custom backup but runs nothing: the caller queues the selection pages
    // next and then starts the program. The argument names a checkbox to clear; without one the
    // boxes stay as the window sets them.
    static void ExpectCustomBackup(const QString& untick = {}) {
        ExpectButton(u"frmMain"_qs, u"cmdBackup"_qs);
        ExpectButton(u"frmBackupType"_qs, u"cmdCustom"_qs);
        // The function runs after this helper has returned, so it holds a copy of the checkbox
        // name; a reference would point at a string that is gone.
        ExpectModal(u"frmSelectSelect"_qs, [=](QWidget& window) {
            Screenshot(window, u"frmSelectSelect"_qs);
            if (!untick.isEmpty())
                Child<QCheckBox>(window, untick).setChecked(false);
            Click(window, u"cmdContinue"_qs);
        });
    }
};

}  // namespace

TEST_F(HennsvikWindows, ARunLeavesTheWorkFolderOfAnotherAlone) {
    // Stays alive to the end of the test, so that the export below overlaps with it.
    const OwnTempFolder otherRun(home_.Home().TempFolder());
    // The file bears the name of a table that an export writes, so a run that used this folder as
    // its own would replace the bytes "theirs".
    const QString unpacked = CreateFolderPath(home_.Home().WorkFolder()) + u"/quests.dbf"_qs;
    WriteFileBytes(unpacked, "theirs");
    ExportEverything();
    EXPECT_EQ(ReadFileBytes(unpacked), "theirs");
    // Has to come after the check above, because Unpacked itself writes into the folder that holds
    // "theirs".
    EXPECT_EQ(QuestionsIn(Unpacked(u"all.zip"_qs)), QuestionsIn(home_.Course().Folder()));
}

TEST_F(HennsvikWindows, AnExportIsImportedIntoAnotherCourseUnlessCancelled) {
    ExportEverything();
    // Queues one import up to the results window. An empty button stands for pressing Enter on
    // whatever has the focus, which takes the default; otherwise the named button is clicked.
    // Nothing happens until RunWindows is called, so a further message can be queued behind it.
    const auto import = [&](const QString& button) {
        ExpectButton(u"frmMain"_qs, u"cmdRestore"_qs);
        ExpectMessage(u"import the classification tree"_qs, u"Yes"_qs);
        ExpectImportFile(u"all.zip"_qs);
        ExpectMessage(u"for another database"_qs, u"Yes"_qs);
        ExpectMessage(u"already present"_qs, u"No"_qs);
        ExpectModal(u"frmResults"_qs, [=](QWidget& results) {
            Screenshot(results, u"frmResults"_qs);
            // Nothing is imported yet, and Enter does not import: Cancel is the default.
            EXPECT_EQ(results.windowTitle(), u"Results"_qs);
            EXPECT_EQ(results.focusWidget(), &Child(results, u"cmdCancel"_qs));
            // The results window has the progress window as its parent, which is how that one gets
            // its picture taken too.
            Screenshot(*results.parentWidget(), u"frmProgress2"_qs);
            // The empty flags mean an exact match in Qt, so this asks for one student of precisely
            // this name, not for names that contain it.
            EXPECT_EQ(Child<QListWidget>(results, u"lstStudents"_qs).findItems(u"Quill, Ada"_qs, {}).size(), 1);
            if (button.isEmpty())
                QTest::keyClick(results.focusWidget(), Qt::Key_Return);
            else
                Click(results, button);
        });
    };
    // Taken before the cancelled run, to show afterwards that the same ids are there and not
    // merely as many.
    const std::vector<int> before = QuestionsIn(EmptyCourse().Folder);
    import({});
    ExpectMessage(u"Nothing was imported."_qs);
    EXPECT_EQ(RunWindows({u"CourseID:1"_qs}), EXIT_SUCCESS);
    EXPECT_EQ(QuestionsIn(EmptyCourse().Folder), before);

    import(u"cmdContinue"_qs);
    // Handled as a window rather than with ExpectMessage, since two separate parts of the one text
    // are checked.
    ExpectModal(u"frmMsgBox"_qs, [](QWidget& box) {
        Screenshot(box, u"import-done"_qs);
        const std::string told = Child<QLabel>(box, u"lblMessage"_qs).text().toStdString();
        EXPECT_THAT(told, testing::HasSubstr("restored from"));
        // The other course has none of this one's categories.
        EXPECT_THAT(told, testing::HasSubstr("which this course does not have: 156 questions (0020000, "));
        box.close();
    });
    EXPECT_EQ(RunWindows({u"CourseID:1"_qs}), EXIT_SUCCESS);
    // Compares how many questions there are and not their ids, which leaves the import free to
    // number them differently.
    EXPECT_EQ(QuestionsIn(EmptyCourse().Folder).size(), QuestionsIn(home_.Course().Folder()).size());
}

// One file serves both halves. Its text "precious" shows whether an export wrote over it, and
// since that text is no archive, the import has to turn the same file down.
TEST_F(HennsvikWindows, TheFilePageKeepsAnOldBackupAndRefusesAForeignFile) {
    WriteTextFile(CreateFolderPath(home_.Home().BackupFolder()) + u"/mybackup.zip"_qs, u"precious"_qs);
    ExpectButton(u"frmMain"_qs, u"cmdBackup"_qs);
    ExpectButton(u"frmBackupType"_qs, u"cmdComplete"_qs);
    ExpectModal(u"frmFolder"_qs, [&](QWidget& page) {
        // The page opens at the backup folder that it names, and shows that folder's path and backups.
        EXPECT_EQ(Child<QLineEdit>(page, u"txtPath"_qs).text(), QDir(home_.Home().BackupFolder()).absolutePath());
        EXPECT_EQ(Child<QListWidget>(page, u"fileList"_qs).count(), 1);
        // No name has been typed yet, so there is nothing to continue with.
        EXPECT_FALSE(Child(page, u"cmdContinue"_qs).isEnabled());
        // The slash and the star are dropped from what is typed, which gives "mybackup", and the
        // suffix is added. The result is the name of the file that is already there, which leads
        // to the question about replacing it.
        QTest::keyClicks(&Child(page, u"txtName"_qs), u"my/back*up"_qs);
        EXPECT_EQ(Child<QLabel>(page, u"lblPath"_qs).text(), BackupFile(u"mybackup.zip"_qs));
        // No button is named, so the question is left without a yes. The page has to stay open for
        // another try, and the file has to keep its text.
        ExpectMessage(u"already exists"_qs, {});
        Click(page, u"cmdContinue"_qs);
        Screenshot(page, u"frmFolder-export"_qs);
        ExpectButton(u"frmBackupType"_qs, u"cmdBack"_qs);
        // Back from the first page of a task leads to the main window, not out of the program.
        ExpectButton(u"frmMain"_qs, u"cmdClose"_qs);
        Click(page, u"cmdBack"_qs);
    });
    EXPECT_EQ(RunWindows(), EXIT_SUCCESS);
    EXPECT_EQ(ReadTextFile(BackupFile(u"mybackup.zip"_qs)), u"precious"_qs);

    ExpectButton(u"frmMain"_qs, u"cmdRestore"_qs);
    ExpectMessage(u"import the classification tree"_qs, u"No"_qs);
    ExpectModal(u"frmFolder"_qs, [&](QWidget& page) {
        // A file put into the folder on show is listed as it comes, and goes as it goes.
        const auto& files = Child<QListWidget>(page, u"fileList"_qs);
        // Asked again and again by qWaitFor, which lets Qt handle events in between. Without that
        // the page could not take notice of the change in the folder. The 20'000 is a limit in
        // milliseconds, not a fixed delay.
        const auto listed = [&] { return !files.findItems(u"later.zip"_qs, Qt::MatchExactly).isEmpty(); };
        WriteTextFile(BackupFile(u"later.zip"_qs), u"new"_qs);
        EXPECT_TRUE(QTest::qWaitFor(listed, 20'000));
        Screenshot(page, u"frmFolder-import-later"_qs);
        ASSERT_TRUE(QFile::remove(BackupFile(u"later.zip"_qs)));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !listed(); }, 20'000));
        // The page must survive a refusal: the first round continues with what the page has chosen
        // by itself, the second after a click on row 0, and both are told that the file is not
        // valid.
        for (int attempt = 0; attempt < 2; ++attempt) {
            ExpectMessage(u"is not a valid"_qs);
            Click(page, u"cmdContinue"_qs);
            ClickRow(page, u"fileList"_qs, 0);
        }
        // Esc on the question goes back as well.
        ExpectButton(u"frmMain"_qs, u"cmdRestore"_qs);
        ExpectMessage(u"import the classification tree"_qs, {});
        ExpectButton(u"frmMain"_qs, u"cmdClose"_qs);
        Click(page, u"cmdBack"_qs);
    });
    EXPECT_EQ(RunWindows(), EXIT_SUCCESS);
}

// Follows one class through the pages of the selection, with a step back by Escape and another
// from the file page, and checks that the choice outlives both.
TEST_F(HennsvikWindows, AClassBringsItsStudentsSessionsAndTheirQuestions) {
    ExpectCustomBackup();
    ExpectModal(u"frmSelect"_qs, [&](QWidget& page) {
        QWidget& classes = Child(page, u"pnlClasses"_qs);
        ClickRow(classes, u"lstBackup"_qs, RowsOf(classes) - 1);
        // The students panel already counts the class's student while the classes page is still
        // showing.
        EXPECT_EQ(CountOf(Child(page, u"pnlStudents"_qs)), 1);
        Screenshot(page, u"frmSelect-classes"_qs);
        Click(page, u"cmdContinue"_qs);
        // Escape goes back one page instead of closing the window, so the classes are visible
        // again.
        QTest::keyClick(&page, Qt::Key_Escape);
        EXPECT_TRUE(classes.isVisible());
        Click(page, u"cmdContinue"_qs);
        Screenshot(page, u"frmSelect-sessions"_qs);
        Click(page, u"cmdContinue"_qs);
        EnterId(Child(page, u"pnlQuestions"_qs), 20003);
        Screenshot(page, u"frmSelect-questions"_qs);
        Click(page, u"cmdContinue"_qs);
    });
    // Going back from the file page opens the selection anew. Continue is pressed there without
    // choosing again, so the backup below is right only if the earlier choice was kept.
    ExpectButton(u"frmFolder"_qs, u"cmdBack"_qs);
    ExpectButton(u"frmSelect"_qs, u"cmdContinue"_qs);
    ExpectExportName(u"class"_qs);
    ExpectMessage(u"created at"_qs);
    ASSERT_EQ(RunWindows(), EXIT_SUCCESS);

    const CourseDatabase backup(Unpacked(u"class.zip"_qs), DatabaseSettings(home_.Home()).ReadOnly());
    // 20003 was typed in by its id, and 20002 came along with the class.
    EXPECT_THAT(QuestionsIn(backup.Folder()), ElementsAre(20002, 20003));
    EXPECT_EQ(backup.TableOf<SessionResultRow>().Rows().Count(), 1);
    EXPECT_EQ(backup.Exams().Rows().Count(), 0);
}

TEST_F(HennsvikWindows, QuestionsStayWhileAChosenExamUsesThem) {
    ExpectCustomBackup(u"chkExportQyl"_qs);
    ExpectModal(u"frmSelect"_qs, [&](QWidget& page) {
        QWidget& exams = Child(page, u"pnlExams"_qs);
        QWidget& questions = Child(page, u"pnlQuestions"_qs);
        // The two exams are the last rows of the list: with n rows they are n - 2 and n - 1.
        const int pondLife = RowsOf(exams) - 2, newts = pondLife + 1;
        // Only the teacher's own questions are offered, and so chosen with an exam: the bank's question 101 of the
        // first exam goes along in any case, but is none of the teacher's.
        ASSERT_EQ(RowsOf(questions), 4);
        const QAbstractItemModel& rows = *Child<QListView>(questions, u"lstBackup"_qs).model();
        EXPECT_TRUE(rows.index(0, 0).data().toString().startsWith(u"0020000: "_qs))
            << rows.index(0, 0).data().toString().toStdString();
        ClickRow(exams, u"lstBackup"_qs, pondLife);
        // With Control the second exam joins the first, and the two together use 2 of the offered
        // questions. The plain click further down replaces both by one exam, and the count falls
        // to 1.
        ClickRow(exams, u"lstBackup"_qs, newts, Qt::ControlModifier);
        EXPECT_EQ(CountOf(questions), 2);
        ClickRow(exams, u"lstBackup"_qs, newts);
        EXPECT_EQ(CountOf(questions), 1);
        // Only questions are chosen by id.
        for (const QString& name : {u"txtEnterID"_qs, u"lblEnterID"_qs}) {
            EXPECT_FALSE(Child(exams, name).isVisible());
            EXPECT_TRUE(Child(questions, name).isVisible());
        }

        ExpectMessage(kLockMessage);
        EnterId(questions, 20001);
        // Of 4 questions 1 is chosen and in use. Inverting adds the other 3 but may not drop that
        // one, so the whole list ends up chosen.
        Click(questions, u"cmdInvert"_qs);
        EXPECT_EQ(CountOf(questions), RowsOf(questions));
        ExpectMessage(kLockMessage);
        Click(questions, u"cmdDeselectAll"_qs);
        // The count falls from 4 to 3 and not to 0, since a question in use stands in the way.
        EXPECT_EQ(CountOf(questions), 3);
        ExpectMessage(kLockMessage);
        // A plain click would leave row 0 as the sole choice, but the exam's question stays beside
        // it: 2.
        ClickRow(questions, u"lstBackup"_qs, 0);
        EXPECT_EQ(CountOf(questions), 2);

        // What was left out of the custom backup is part of a complete one again.
        ExpectButton(u"frmBackupType"_qs, u"cmdComplete"_qs);
        ExpectExportName(u"all"_qs);
        ExpectMessage(u"created at"_qs);
        Click(page, u"cmdBack"_qs);
    });
    ASSERT_EQ(RunWindows(), EXIT_SUCCESS);
    const CourseDatabase backup(Unpacked(u"all.zip"_qs), DatabaseSettings(home_.Home()).ReadOnly());
    // The student was left out through the box cleared at the start, so finding the row shows that
    // the complete backup ignores that box.
    EXPECT_TRUE(backup.TableOf<StudentRow>().Contains(StudentId(700)));
}

// Makes two automatic backups with a question purged in between, so the question's presence after
// the recovery tells which of the two was used.
TEST_F(HennsvikWindows, RecoveryOffersTheNewestBackupAndNeedsAYes) {
    ASSERT_EQ(Run({u"Mode:DirectCopy"_qs}), EXIT_SUCCESS);
    home_.Course().Bank().Purge(QuestionId(20003));
    clock_.AdvanceDays(5);
    ASSERT_EQ(Run({u"Mode:DirectCopy"_qs}), EXIT_SUCCESS);
    // Makes the table unreadable, so the last check can pass only if recovery replaced the file.
    WriteTextFile(home_.Course().Folder() + u"/quests.dbf"_qs, u"ruined"_qs);

    ExpectModal(u"frmRecover"_qs, [&](QWidget& window) {
        ClickRow(window, u"lstCourses"_qs, 1);
        // The second course has no backup to offer, so the button stays off until the first is
        // picked.
        EXPECT_FALSE(Child(window, u"cmdRecover"_qs).isEnabled());
        ClickRow(window, u"lstCourses"_qs, 0);
        Screenshot(window, u"frmRecover"_qs);
        // The newest backup is offered without a choice in the list. Answering No must leave the
        // window open, for the older one is picked next.
        ExpectMessage(
            u"Auto-Backup 2, which represents the state of your database as of Tuesday, March 19, 2024 at "
            "9:30:00 AM."_qs,
            u"No"_qs);
        Click(window, u"cmdRecover"_qs);
        ClickRow(window, u"lstBackups"_qs, 0);
        ExpectMessage(u"Auto-Backup 1,"_qs, u"Yes"_qs);
        ExpectMessage(u"Recovery of Auto-Backup complete."_qs);
        Click(window, u"cmdRecover"_qs);
    });
    EXPECT_EQ(Run({u"Mode:Recover"_qs}), EXIT_SUCCESS);
    // The question was purged before Auto-Backup 2 was made, so it can only have come from
    // Auto-Backup 1.
    EXPECT_TRUE(home_.Course().Bank().Contains(QuestionId(20003)));
}

// Sets a special mode in the office window, after which the same Complete button leads to the
// migration window instead of the file page.
TEST_F(HennsvikWindows, OfficeToolsTurnAnExportIntoAMigration) {
    ExpectModal(u"frmOffice"_qs, [](QWidget& window) {
        Click(window, u"optMode6"_qs);
        TypeInto(window, u"txtStart"_qs, u"500"_qs);
        TypeInto(window, u"txtEnd"_qs, u"900"_qs);
        Screenshot(window, u"frmOffice"_qs);
        Click(window, u"cmdOK"_qs);
    });
    ExpectButton(u"frmMain"_qs, u"cmdRepair"_qs);
    ExpectButton(u"frmRepairCorruption"_qs, u"btnClose"_qs);
    // Closing the repair window leads through the office window once more; it is confirmed
    // unchanged, so the mode has to hold.
    ExpectButton(u"frmOffice"_qs, u"cmdOK"_qs);
    ExpectButton(u"frmMain"_qs, u"cmdBackup"_qs);
    ExpectButton(u"frmBackupType"_qs, u"cmdComplete"_qs);

    // Created before the program runs and destroyed after it, as the function below refers to its
    // folders.
    const TestInstallation other;
    ExpectModal(u"frmMigrate"_qs, [&](QWidget& window) {
        ExpectModal(u"frmFolderChooser"_qs, [&](QWidget& prompt) {
            TypeInto(prompt, u"txtFolderPath"_qs, other.Home().ProgramFolder());
            Screenshot(prompt, u"frmFolderChooser"_qs);
            Click(prompt, u"cmdOK"_qs);
        });
        // The double click opens the folder chooser, so the chooser had to be queued before it.
        QTest::mouseDClick(&Child(window, u"txtTovrelPath"_qs), Qt::LeftButton);
        ClickRow(window, u"lstCourses"_qs, 1);
        Screenshot(window, u"frmMigrate"_qs);
        ExpectButton(u"frmResults"_qs, u"cmdContinue"_qs);
        ExpectInput(u"name"_qs, u"Pat"_qs);
        Click(window, u"cmdOK"_qs);
    });
    EXPECT_EQ(RunWindows({u"Office:True"_qs}), EXIT_SUCCESS);
    EXPECT_EQ(home_.Home().Setting(u"Hennsvik"_qs, u"SpecialMode"_qs), u"RemapByCourse"_qs);
    // The course of the same place in the own installation stays empty, which shows that the
    // questions went to the other one.
    EXPECT_THAT(QuestionsIn(EmptyCourse().Folder), IsEmpty());
    EXPECT_EQ(QuestionsIn(other.Home().FindCourse(0, 1)->Folder).size(), QuestionsIn(home_.Course().Folder()).size());
}

namespace {

/// A problem of the sample course's first math activity, as a game makes one up and keeps it.
QuestionId StoreProblem(const CourseDatabase& course, const QString& text) {
    // The right answer to 3 + 9 is the first of the three, so CorrectAnswer counts from 1.
    const GeneratedProblem problem{.Question = text, .Answers = {u"12"_qs, u"7"_qs, u"9"_qs}, .CorrectAnswer = 1};
    return CreateGeneratedQuestion(course, MathActivityId(1), problem, 63, kGeneratedIdRange);
}

}  // namespace

TEST_F(HennsvikWindows, ASessionTakesTheProblemsItAskedIntoAnotherInstallation) {
    const OpenCourse& course = home_.Course();
    const QuestionId problem = StoreProblem(course, u"3 + 9 = ?"_qs);
    course.TableOf<SessionRow>().Append({SessionId(2), u"Math race"_qs});
    // Gives the session two entries, the made-up problem as 2 and the teacher's question as 3,
    // each with a result of student 700.
    for (const auto& [entry, question] : {std::pair{2, problem}, std::pair{3, QuestionId(20003)}}) {
        course.TableOf<SessionQuestionRow>().Append({SessionQuestionId(entry), SessionId(2), question});
        course.TableOf<SessionResultRow>().Append({SessionQuestionId(entry), StudentId(700), 1});
    }

    ExpectCustomBackup();
    ExpectModal(u"frmSelect"_qs, [&](QWidget& page) {
        Click(page, u"cmdContinue"_qs);
        QWidget& sessions = Child(page, u"pnlSessions"_qs);
        ClickRow(sessions, u"lstBackup"_qs, RowsOf(sessions) - 1);
        Click(page, u"cmdContinue"_qs);
        // The count is 1 although the session asked two questions: the made-up problem is not
        // offered for choice, yet the export below has to contain it.
        EXPECT_EQ(CountOf(Child(page, u"pnlQuestions"_qs)), 1);
        Click(page, u"cmdContinue"_qs);
    });
    ExpectExportName(u"session"_qs);
    ExpectMessage(u"created at"_qs);
    ASSERT_EQ(RunWindows(), EXIT_SUCCESS);
    EXPECT_THAT(QuestionsIn(Unpacked(u"session.zip"_qs)), ElementsAre(20003, problem.Number()));

    // The other installation has made up problems of its own, under the same numbers.
    const TestInstallation other;
    const QuestionId theirs = StoreProblem(other.Course(), u"5 + 5 = ?"_qs);
    // The test means nothing unless both installations gave their problem the same id, so this is
    // asserted before the import.
    ASSERT_EQ(theirs, problem);
    CopyFileReplacing(BackupFile(u"session.zip"_qs),
                      CreateFolderPath(other.Home().BackupFolder()) + u"/session.zip"_qs);
    ExpectButton(u"frmMain"_qs, u"cmdRestore"_qs);
    ExpectMessage(u"import the classification tree"_qs, u"No"_qs);
    ExpectImportFile(u"session.zip"_qs);
    ExpectMessage(u"already present"_qs, u"No"_qs);
    ExpectButton(u"frmResults"_qs, u"cmdContinue"_qs);
    ExpectMessage(u"restored from"_qs);
    ASSERT_EQ(RunWindows({}, &other), EXIT_SUCCESS) << errors_.toStdString();

    const CourseDatabase& there = other.Course();
    std::vector<QString> asked;
    std::vector<QuestionId> ids;
    for (const SessionRow& session : there.TableOf<SessionRow>().Rows()) {
        // Looks for the session by name, because its id may differ after the import, and trims the
        // blanks that may follow the stored name.
        if (session.Name.trimmed() != u"Math race")
            continue;
        for (const auto& entry : there.TableOf<SessionQuestionRow>().Rows(SessionQuestionRow::BySession, session.Id)) {
            // A question that did not arrive yields an empty text, so the comparison below fails
            // with a readable list instead of the program stopping here.
            asked.push_back(there.Bank().Find(entry.Question).value_or(Question()).Text);
            ids.push_back(entry.Question);
        }
    }
    EXPECT_THAT(asked, ElementsAre(course.Bank().Get(problem).Text, course.Bank().Get(QuestionId(20003)).Text));
    ASSERT_EQ(ids.size(), 2);
    EXPECT_EQ(ActivityOfQuestion(there, ids[0]), MathActivityId(1));
    // The problem that held the number before the import keeps it and its text; the arriving one
    // had to give way.
    EXPECT_EQ(there.Bank().Get(theirs).Text, u"5 + 5 = ?");
}
