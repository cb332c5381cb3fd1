/*
 * Carries backups of one course into another, or back into the course they came from, and checks
 * what the target then holds. A typical test sets up both courses, makes the backup, may change
 * something afterwards, and runs the import. The scripted teacher answers the questions on the way
 * and records what was asked, told, warned and previewed. Ids change on import, so tests look up a
 * question's new number in the preview, and compare exams by their printed text and pictures.
 * Small readers turn a record with what lies below it into strings, so that a before and an after
 * can be compared with one check. Settings and scripted answers stay in force between imports
 * within one test, so they must be set before the import they are meant for.
 */
#include "backup/archive/backup_file.h"
#include "backup/transfer/transfer_fixture.h"
#include "database/accounts.h"
#include "database/import_undo.h"
#include "database/quick_test_set.h"
#include "database/rows/classroom_rows.h"
#include "database/table_files.h"
#include "exams/exam_store.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "support/page_marks.h"
#include "trees/tree_nodes.h"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

// Question 101 has a number that the source course uses too, but with other text. An import
// therefore has to tell the two apart by content, not by number.
const QString kOtherCourse =
    u"slot: 4\n"
    "tree: 1 Other\n"
    "question: 101 Another bank's question\n* a\n- b\n"_qs;

class ImportTest : public TransferTest {
protected:
    // The same kind of teacher's work goes into the target under the same numbers, with "blue"
    // where the source has "red". Ids collide while the texts differ, so a mix-up shows in the
    // text.
    ImportTest() { AddTeachersWork(other_.Course(), u"blue"_qs); }

    // Writes to the target's installation only; the source's settings stay as they were.
    void Set(const QString& key, const QString& value) { other_.Home().SetSetting(u"Hennsvik"_qs, key, value); }

    // Looks the old number up in the preview's pairs of old and new id, so it is of use only after
    // an import has got as far as its preview. A question that was not in the preview gives a
    // blank id instead of a failure.
    QuestionId NewIdOf(int old) const {
        const auto& questions = teacher_.Preview.Questions;
        const auto found = std::ranges::find(questions, QuestionId(old), &std::pair<QuestionId, QuestionId>::first);
        return found == questions.end() ? QuestionId() : found->second;
    }

    TestPrint other_{kOtherCourse};
};

// Reads backward, so where an import has put a second exam of the same name beside the first, this
// gives the last row. The call to value() throws if there is no exam of that name.
ExamRow LastExamNamed(const CourseDatabase& course, const QString& name) {
    return course.Exams().RowsBackward(ExamRow::ByName, name).Next().value();
}

// Gives the text and the pictures in page order, for comparing an exam across courses where its
// ids differ. The answer key and the reference tables are switched on so that a wrong correct
// answer or a wrong table shows as well. It changes the request and settings of the place, and
// they stay changed.
std::pair<QString, std::vector<QImage>> Printed(TestPrint& place, const QString& exam) {
    place.Request.Entries = ExamStore(place.Course()).Read(LastExamNamed(place.Course(), exam).Id, 0).Entries;
    place.Settings.TeacherAnswerKey = true;
    place.Settings.ReferenceTables = true;
    const PrintResult result = place.LayOut();
    std::vector<QImage> pictures;
    for (const Page& page : result.Document.Pages) {
        for (const PictureMark& mark : MarksOf<PictureMark>(page))
            pictures.push_back(mark.Picture);
    }
    return {FlatText(result.Document), pictures};
}

TEST_F(ImportTest, IntoACourseThatUsesTheSameIds) {
    const OpenCourse& course = other_.Course();
    // Takes reference table 1 in the target, with another title and picture, so that the source's
    // table 1 cannot simply be matched by its number.
    course.ReferenceTables().Append({.Id = ReferenceTableId(1), .Picture = PictureId(20003), .Title = u"Blue"_qs});
    // The red exam gets a question that needs reference table 1. Without it, the print would not
    // show whether the table came along and whether the question still points to the right one.
    const QuestionId needsTable = home_.Course().QuestionHeads().Find(QuestionHeadRow::ByReferenceTable, 1)->Id;
    home_.Course().ExamQuestions().AppendWithNewId({.Exam = ExamId(20001), .Question = needsTable, .Number = 5});
    const QStringList before = DumpCourse(course.Folder());
    const auto blueExam = Printed(other_, u"blue exam"_qs);

    ASSERT_EQ(Import(other_, BackUp()), TransferOutcome::Done);

    // Missing is used in one direction here: what the course had must still be there, while added
    // rows are expected.
    EXPECT_THAT(Missing(before, DumpCourse(course.Folder())), IsEmpty());
    EXPECT_THAT(BrokenReferences(course), IsEmpty());
    EXPECT_EQ(Printed(other_, u"blue exam"_qs), blueExam);
    for (const QString& name : {u"red exam"_qs, u"Life Science Unit Test"_qs}) {
        const auto atSource = Printed(home_, name);
        // Makes sure that there are pictures to compare; two empty lists would be equal as well.
        EXPECT_GE(atSource.second.size(), 2u);
        EXPECT_EQ(Printed(other_, name), atSource);
    }
    EXPECT_EQ(course.Bank().Get(NewIdOf(20000)).CorrectIndex, 2);

    const ExamRow exam = LastExamNamed(course, u"red exam"_qs);
    EXPECT_EQ(course.PrintSchemes().Find(exam.PrintScheme)->Xml, u"red");
    // The backup has a default scheme too; the course must not end up with two.
    EXPECT_EQ(course.PrintSchemes().Rows(PrintSchemeRow::ByDefault, 1).Count(), 1);
    // The sign pictures carry the number of the print scheme in their file names, so they have to
    // be renamed with the scheme's new id.
    EXPECT_EQ(ListFiles(course.Folder(), {u"GoOn_"_qs + exam.PrintScheme.Key() + u".png"_qs}).size(), 1);
    EXPECT_EQ(course.Attributes().Get(u"exams"_qs, exam.Id.Number(), u"note"_qs), u"red note");
    EXPECT_EQ(course.Attributes().Get(u"exams"_qs, exam.Id.Number(), u"second"_qs), u"red");

    // The child is met first, so it takes the first free node.
    const StandardKey topic = course.Classifications().Find(ClassificationRow::ByQuestion, NewIdOf(20000))->Key;
    // In the source the topic is node 20002 under unit 20001. The blue work has taken both numbers
    // here, so the topic becomes 20003 and its unit 20004, and the topic's parent must be changed
    // to match.
    EXPECT_EQ(topic, (StandardKey{1, 20003}));
    EXPECT_EQ(course.Standards().Find(StandardRow::ByKey, topic)->Parent, 20004);
    const ActivityTemplateRow activity = course.TableOf<ActivityTemplateRow>().Find(ActivityTemplateId(2)).value();
    // The name of a session's running activity holds the session's number. As the red session
    // became session 2, the name had to follow; otherwise the session would no longer find its
    // activity.
    EXPECT_EQ(activity.Name, u"%0000002");
    // Numbers within the activity text are replaced in the form they were written in: 20003 stays
    // without leading zeros, 0020004 keeps them.
    EXPECT_EQ(activity.Activity,
              u"<question_id>%1</question_id>\r\n<question_id>%2</question_id>"
              "<node_id>20003</node_id><node_id>0020004</node_id>"_qs.arg(NewIdOf(20001).Key(), NewIdOf(101).Key()));
    EXPECT_EQ(GetSessionQuestionIds(course, SessionId(2)), std::vector{NewIdOf(20001)});
    EXPECT_EQ(course.TableOf<ClassRow>().Find(*ClassOfSession(course, SessionId(2)))->Section, u"red class");
    EXPECT_TRUE(teacher_.Preview.Students.contains(u"red, Ann"));
    EXPECT_EQ(teacher_.Preview.Sessions, QStringList{u"red session"_qs});
    // The only activity that came belongs to the session, and it is not listed to the teacher as
    // one of its own.
    EXPECT_THAT(teacher_.Preview.Activities, IsEmpty());
}

TEST_F(ImportTest, ItsOwnBackupAddsOnlyTheTeachersWorkAgain) {
    const OpenCourse& course = home_.Course();
    const int questions = course.Questions().Rows().Count();
    const QString file = BackUp();
    MoveOnSinceBackup(course);
    ASSERT_EQ(Import(home_, file), TransferOutcome::Done);

    // The three are the teacher's questions 20000 to 20002, which come back as copies. The others
    // are matched with what the course holds and add no row.
    EXPECT_EQ(course.Questions().Rows().Count(), questions + 3);
    // The teacher was shown what came in, not what the course held already.
    std::vector<int> shown;
    for (const auto& [id, newId] : teacher_.Preview.Questions) {
        if (!teacher_.Preview.Held.contains(id))
            shown.push_back(id.Number());
    }
    EXPECT_EQ(shown, (std::vector{20000, 20001, 20002}));
    EXPECT_EQ(GetExamQuestionIds(course, ExamId(20002)), GetExamQuestionIds(course, ExamId(20000)));
    // Shows both outcomes in one activity: 20001 was copied and is now 20004, while 101 was
    // matched and keeps its number.
    EXPECT_EQ(GetTemplateQuestionIds(course, ActivityTemplateId(2)), (std::vector{QuestionId(20004), QuestionId(101)}));
    EXPECT_EQ(course.PrintSchemes().Rows().Count(), 4) << "only the exam's private scheme is doubled";
    EXPECT_TRUE(teacher_.Asked.contains(
        u"This backup package contains an exam with the name \"red exam\", however an exam with this same name "
        "already exists in your database.\n\nWould you like to overwrite it?"));
}

TEST_F(ImportTest, WhatCameWithTheCourseIsNoConflictInAFreshInstallation) {
    const QString file = BackUp();
    TestPrint fresh;
    const OpenCourse& course = fresh.Course();
    const auto named = [&](const QString& exam) { return course.Exams().Rows(ExamRow::ByName, exam).Count(); };
    const int classes = course.TableOf<ClassRow>().Rows().Count();
    // A precondition: the exam must be there before the import, or finding one afterwards would
    // not show that it was matched.
    ASSERT_EQ(named(u"Life Science Unit Test"_qs), 1);
    ASSERT_EQ(Import(fresh, file), TransferOutcome::Done);

    // Only questions about the exam and class that come with a course are ruled out; others may be
    // asked.
    for (const QString& asked : teacher_.Asked) {
        EXPECT_FALSE(asked.contains(u"Life Science Unit Test") || asked.contains(u"Period 2")) << asked.toStdString();
    }
    EXPECT_EQ(named(u"Life Science Unit Test"_qs), 1);
    EXPECT_EQ(named(u"red exam"_qs), 1);
    EXPECT_EQ(course.TableOf<ClassRow>().Rows().Count(), classes + 1) << "only the teacher's class came";
    EXPECT_EQ(Printed(fresh, u"Life Science Unit Test"_qs), Printed(home_, u"Life Science Unit Test"_qs));
    EXPECT_THAT(BrokenReferences(course), IsEmpty());
}

TEST_F(ImportTest, MatchingAndOverwritingDoublesNothing) {
    const OpenCourse& course = home_.Course();
    const QString file = BackUp();
    const auto exam = Printed(home_, u"red exam"_qs);
    // Counts the stored ids of the transfer tables, and the session results by their rows.
    // Comparing the counts before and after shows whether anything was doubled in a table that the
    // import touches. Print schemes are left out.
    const auto counts = [&] {
        std::vector<size_t> rows{size_t(course.TableOf<SessionResultRow>().Rows().Count())};
        for (const TransferTable& table : TransferTables()) {
            if (table.Code != TableCode::PrintSchemes)
                rows.push_back(StoredIds(course, table.Code).size());
        }
        return rows;
    };
    const std::vector<size_t> before = counts();
    // The teacher agrees to a question that contains one of these texts. This one word fits both
    // the offer to match questions that are "already present" and the questions about records that
    // "already exist".
    teacher_.Agrees = {u"already"_qs};
    ASSERT_EQ(Import(home_, file), TransferOutcome::Done);
    EXPECT_EQ(counts(), before);
    EXPECT_EQ(Printed(home_, u"red exam"_qs), exam);

    // Two of the three questions are now made to differ from the backup, 20000 by its key and
    // 20002 by its picture, while their texts stay the same. Matching has to look further than the
    // text.
    Question rekeyed = course.Bank().Get(QuestionId(20000));
    rekeyed.CorrectIndex = 0;
    course.Bank().Update(rekeyed);
    CopyFileReplacing(course.Folder() + u"/0020002.png"_qs, course.Folder() + u"/0020003.png"_qs);
    ASSERT_EQ(Import(home_, file), TransferOutcome::Done);
    // Only a question that finds no match takes a new number. With 20000 to 20002 in use, 20000
    // gets 20003 and 20002 gets 20004, while the untouched 20001 keeps its own and uses up none.
    EXPECT_EQ(NewIdOf(20000), QuestionId(20003)) << "another key";
    EXPECT_EQ(NewIdOf(20001), QuestionId(20001));
    EXPECT_EQ(NewIdOf(20002), QuestionId(20004)) << "another picture";
    // The copy goes into the group of the question it differs from.
    EXPECT_EQ(course.Bank().GroupOf(QuestionId(20003)), rekeyed.Group);
}

/// A change that the teacher made since the backup below one of its records, whose own row stayed as it was.
struct ChangeBelow {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores, and
    // must differ from case to case.
    const char* Name;
    QString Record;  ///< As the restore's question names it.
    std::function<void(const OpenCourse&)> Make;
    /// What the teacher sees of the record.
    std::function<QString(const OpenCourse&)> Look;
};

// Includes the closing words up to "however", so the record's name has to match in full and not
// just at its start.
QString AskedAbout(const QString& record) {
    return u"This backup package contains %1, however"_qs.arg(record);
}

bool WasAskedAbout(const ScriptedTeacher& teacher, const QString& record) {
    return std::ranges::any_of(teacher.Asked, [&](const QString& asked) { return asked.contains(AskedAbout(record)); });
}

const ActivityTemplateId kActivity(3);

QString TemplateText(const OpenCourse& course, const QString& name) {
    // Names are compared trimmed, so padding in the stored field does not matter. If no template
    // has the name, the empty string makes a lost activity show up as a difference.
    for (const ActivityTemplateRow& row : course.TableOf<ActivityTemplateRow>().Rows()) {
        if (row.Name.trimmed() == name)
            return row.Activity;
    }
    return {};
}

// Puts the exam's questions in order, its print options and its note into one string. It takes the
// text of the print scheme, not its id, so an exam that got an equal scheme under another number
// still counts as unchanged. Exam 20001 must exist.
QString ExamAsHeld(const OpenCourse& course) {
    QStringList held;
    for (const QuestionId question : GetExamQuestionIds(course, ExamId(20001)))
        held << question.Key();
    const ExamRow exam = course.Exams().Find(ExamId(20001)).value();
    held << course.PrintSchemes().Find(exam.PrintScheme)->Xml;
    held << course.Attributes().Get(u"exams"_qs, 20001, u"note"_qs);
    return held.join(u' ');
}

// Lists the students with their ids, so a student who was replaced by an equal one under another
// number counts as a change.
QString ClassAsHeld(const OpenCourse& course) {
    QStringList held;
    for (const StudentRow& student : course.TableOf<StudentRow>().Rows(StudentRow::ByClass, ClassId(2)))
        held << student.Id.Key() + u' ' + student.FirstName + u' ' + student.LastName;
    return held.join(u", "_qs);
}

// Goes from the session to its questions, from each of those to the answers given, and ends with
// the running activity, which is found by the session's name for it. A change at any of these
// levels changes the string.
QString SessionAsHeld(const OpenCourse& course) {
    QStringList held;
    const Table<SessionResultRow> results = course.TableOf<SessionResultRow>();
    auto places = course.TableOf<SessionQuestionRow>().Rows(SessionQuestionRow::BySession, SessionId(1));
    for (const SessionQuestionRow& place : places) {
        held << place.Question.Key() + u' ' + place.AnswerOrder;
        for (const SessionResultRow& result : results.Rows(SessionResultRow::BySessionQuestion, place.Id))
            held << result.Student.Key() + u'=' + QString::number(result.Answer);
    }
    held << TemplateText(course, SessionTemplateName(SessionId(1)));
    return held.join(u' ');
}

QString ActivityAsHeld(const OpenCourse& course) {
    return course.TableOf<ActivityTemplateRow>().Find(kActivity)->Activity;
}

/// The classification tree as the teacher's lists show it: each category by the names down to it, with its full text
/// and the questions filed under it.
QStringList TreeAsSeen(const CourseDatabase& course) {
    QStringList seen;
    for (const int node : GetDescendantNodes(course, {kClassificationTree, kRootNode})) {
        const StandardKey key{kClassificationTree, node};
        QStringList line;
        // A line begins with the names from the top down, so two categories of the same name under
        // different parents stay apart. Full text and questions follow only if there are any.
        for (const int step : GetNodePath(course, key))
            line << FindNode(course, {kClassificationTree, step})->Text;
        if (const std::optional<FullStandardRow> full = course.FullStandards().Find(FullStandardRow::ByKey, key))
            line << full->Text;
        for (const ClassificationRow& filed : course.Classifications().Rows(ClassificationRow::ByKey, key))
            line << filed.Question.Key();
        seen << line.join(u" / ");
    }
    return seen;
}

// Base for restoring a backup into its own course with the questions matched. If they were copied
// instead, the exam, the session and the activity would have to name the copies, and records that
// nobody had changed would differ from the backup.
class SameRecordsTest : public TransferTest {
protected:
    SameRecordsTest() {
        // The restore then copies none of the questions, and changes nothing below a record that it writes over.
        teacher_.Agrees = {u"already present"_qs};
        home_.Course().TableOf<ActivityTemplateRow>().Append({.Id = kActivity,
                                                              .Name = u"red activity"_qs,
                                                              .Owner = UserId(1),
                                                              .Activity = u"<question_id>0020001</question_id>"_qs});
    }
};

class RestoreOverChangesTest : public SameRecordsTest, public testing::WithParamInterface<ChangeBelow> {};

// What the teacher left as it was in the backup is written over itself without a question, also the second time. The
// classification tree comes along: its categories stay once each, and the session's running activity names them still.
TEST_F(SameRecordsTest, WhatIsStoredAlikeWithAllBelowItIsNoConflict) {
    const OpenCourse& course = home_.Course();
    const QString file = BackUp();
    // The number of print schemes is part of the comparison, because ExamAsHeld would not notice a
    // second scheme with the same content.
    const auto held = [&] {
        return QStringList{ExamAsHeld(course), ClassAsHeld(course), SessionAsHeld(course), ActivityAsHeld(course),
                           QString::number(course.PrintSchemes().Rows().Count())} +
               TreeAsSeen(course);
    };
    const QStringList before = held();
    // Ensures that the tree really holds the teacher's category with its full text and three
    // questions before it is used for comparison.
    ASSERT_THAT(before, testing::Contains(u"General Science / red unit / red topic / red topic in full / 0020000 / "
                                          "0020001 / 0020002"_qs));
    // The second run shows that the first left nothing behind that would count as a difference
    // from the backup.
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(Import(home_, file), TransferOutcome::Done);
        // Questions about matching may still be asked; only those about a conflict with a stored
        // record are ruled out.
        for (const QString& asked : teacher_.Asked)
            EXPECT_FALSE(asked.contains(u"This backup package contains"_qs)) << run << asked.toStdString();
        EXPECT_EQ(held(), before) << run;
    }
}

// The teacher declines, so whatever was changed since the backup must be there as it was left.
TEST_P(RestoreOverChangesTest, AsksBeforeItUndoesWhatChangedBelowARecord) {
    const ChangeBelow& change = GetParam();
    const OpenCourse& course = home_.Course();
    const QString file = BackUp();
    // The change has to come after the backup, and Look before the import, so that the string
    // holds the state that must survive.
    change.Make(course);
    const QString changed = change.Look(course);
    // The teacher agrees only to texts with "already present". The question about overwriting says
    // "already exists", so it is declined.
    ASSERT_EQ(Import(home_, file), TransferOutcome::Done);

    EXPECT_TRUE(WasAskedAbout(teacher_, change.Record)) << teacher_.Asked.join(u'\n').toStdString();
    // Look reads the record under its old id, so a copy that the import put beside it does not
    // disturb the comparison.
    EXPECT_EQ(change.Look(course), changed);
    EXPECT_THAT(BrokenReferences(course), IsEmpty());
}

// These must agree word for word with the import's question, article and quotes included, as they
// are searched for in its text.
const QString kExam = u"an exam with the name \"red exam\""_qs;
const QString kClass = u"a class with the name \"red class\""_qs;
const QString kSession = u"a session with the name \"red session\""_qs;

INSTANTIATE_TEST_SUITE_P(
    EachKind, RestoreOverChangesTest,
    testing::Values(
        ChangeBelow{"QuestionLeftOutOfTheExam", kExam,
                    [](const OpenCourse& course) {
                        // Takes the last of the exam's questions; back() needs the exam to have at
                        // least one. The row of the exam itself is not touched.
                        course.ExamQuestions().Delete(
                            course.ExamQuestions().Rows(ExamQuestionRow::ByExam, ExamId(20001)).ToVector().back());
                    },
                    ExamAsHeld},
        ChangeBelow{"ExamPrintedOtherwise", kExam,
                    [](const OpenCourse& course) {
                        // Scheme 2 is the private scheme of the red exam. The exam's row goes on
                        // naming it, so the difference is found only by following the reference.
                        PrintSchemeRow scheme = course.PrintSchemes().Find(PrintSchemeId(2)).value();
                        scheme.Xml = u"two columns"_qs;
                        course.PrintSchemes().Update(scheme);
                    },
                    ExamAsHeld},
        ChangeBelow{"ExamNoteRewritten", kExam,
                    [](const OpenCourse& course) {
                        course.Attributes().Set(u"exams"_qs, 20001, u"note"_qs, u"Bring a ruler"_qs);
                    },
                    ExamAsHeld},
        ChangeBelow{"StudentRenamed", kClass,
                    [](const OpenCourse& course) {
                        StudentRow student = course.TableOf<StudentRow>().Find(StudentId(100)).value();
                        student.FirstName = u"Anna"_qs;
                        course.TableOf<StudentRow>().Update(student);
                    },
                    ClassAsHeld},
        ChangeBelow{"StudentAdded", kClass,
                    [](const OpenCourse& course) {
                        // Adds a row that the backup does not have at all, so looking only at the
                        // students in the backup would miss it.
                        course.TableOf<StudentRow>().Append(
                            {.Id = StudentId(101), .Class = ClassId(2), .LastName = u"Bell"_qs});
                    },
                    ClassAsHeld},
        ChangeBelow{"QuestionPlayedInAnotherOrder", kSession,
                    [](const OpenCourse& course) {
                        SessionQuestionRow place =
                            course.TableOf<SessionQuestionRow>().Find(SessionQuestionId(1)).value();
                        place.AnswerOrder = u"31245"_qs;
                        course.TableOf<SessionQuestionRow>().Update(place);
                    },
                    SessionAsHeld},
        ChangeBelow{"AnswerChanged", kSession,
                    [](const OpenCourse& course) {
                        const Table<SessionResultRow> results = course.TableOf<SessionResultRow>();
                        SessionResultRow result = results.Rows().Next().value();
                        result.Answer = 1;
                        results.Update(result);
                    },
                    SessionAsHeld},
        ChangeBelow{"SessionPlayedOn", kSession,
                    [](const OpenCourse& course) {
                        const Table<ActivityTemplateRow> templates = course.TableOf<ActivityTemplateRow>();
                        // Template 1 is the running activity of the session. It is tied to the
                        // session by its name and not by an id in the session's row.
                        ActivityTemplateRow running = templates.Find(ActivityTemplateId(1)).value();
                        running.Activity += u"<played>2</played>"_qs;
                        templates.Update(running);
                    },
                    SessionAsHeld},
        ChangeBelow{"ActivityEdited", u"a template with the name \"red activity\""_qs,
                    [](const OpenCourse& course) {
                        const Table<ActivityTemplateRow> templates = course.TableOf<ActivityTemplateRow>();
                        ActivityTemplateRow activity = templates.Find(kActivity).value();
                        activity.Activity = u"<question_id>0020002</question_id>"_qs;
                        templates.Update(activity);
                    },
                    ActivityAsHeld}),
    [](const testing::TestParamInfo<ChangeBelow>& info) { return std::string(info.param.Name); });

// The activity differs only in its memo, which another program wrote after the backup, leaving the table's own file
// as it was, and the backup brings back all of the table under its own ids: Yes brings back the backup's.
TEST_F(SameRecordsTest, AnActivityThatDiffersInItsMemoAloneIsWrittenOver) {
    const OpenCourse& course = home_.Course();
    course.TableOf<ActivityTemplateRow>().Delete(
        course.TableOf<ActivityTemplateRow>().Find(ActivityTemplateId(1)).value());
    const QString file = BackUp();
    // The course's activities as the backup holds them, as after a restore of it.
    UnpackBackupFile(home_.Home(), file);
    const QString unpacked = TableFilePath(home_.Home().WorkFolder(), u"templates"_qs);
    const QString table = TableFilePath(course.Folder(), u"templates"_qs);
    // Cuts ".dbf" off the table's path to reach its memo file, which has the same name with
    // another ending.
    const QString memos = ResolvePath(table.chopped(4) + u".fpt"_qs);
    // The table's files are about to be replaced beneath it, so none of them may be open.
    course.CloseTables();
    // The three files belong together: the table's records point to blocks in the memo file, and
    // the index points to the records. Replacing only some of them would mix two states.
    for (const QString& kind : {u".dbf"_qs, u".fpt"_qs, u".cdx"_qs})
        WriteFileBytes(ResolvePath(table.chopped(4) + kind), ReadFileBytes(ResolvePath(unpacked.chopped(4) + kind)));
    // Kept for the check further down that the table's own file did not change when the memo did.
    const QByteArray before = ReadFileBytes(table);
    QByteArray bytes = ReadFileBytes(memos);
    ASSERT_TRUE(bytes.contains("<question_id>0020001</question_id>"));
    // Old and new text have the same length, so the memo keeps its size and the blocks after it
    // stay where they are.
    WriteFileBytes(memos, bytes.replace("<question_id>0020001</question_id>", "<question_id>0020002</question_id>"));
    ASSERT_EQ(ActivityAsHeld(course), u"<question_id>0020002</question_id>"_qs);
    ASSERT_EQ(ReadFileBytes(table), before);

    const QString asked = u"a template with the name \"red activity\""_qs;
    // Added to the consent that is already there, since the questions must still be matched.
    teacher_.Agrees << asked;
    ASSERT_EQ(Import(home_, file), TransferOutcome::Done);
    EXPECT_TRUE(WasAskedAbout(teacher_, asked)) << teacher_.Asked.join(u'\n').toStdString();
    EXPECT_EQ(ActivityAsHeld(course), u"<question_id>0020001</question_id>"_qs);
    EXPECT_THAT(BrokenReferences(course), IsEmpty());
}

// The parameter says whether a second exam prints with the scheme that the overwritten exam gives
// up.
class OverwrittenExamTest : public SameRecordsTest, public testing::WithParamInterface<bool> {};

// The exam written over takes its print options from the backup. The private scheme that it was given since goes, with
// its signs, unless another exam prints with it too.
TEST_P(OverwrittenExamTest, LeavesNoSchemeThatNoExamUses) {
    const bool isShared = GetParam();
    const OpenCourse& course = home_.Course();
    const QString file = BackUp();
    // The change makes the exam differ from the backup, so the import asks about it, and gives
    // scheme 2 a content that must not be taken for the backup's.
    PrintSchemeRow scheme = course.PrintSchemes().Find(PrintSchemeId(2)).value();
    scheme.Xml = u"two columns"_qs;
    course.PrintSchemes().Update(scheme);
    if (isShared) {
        course.Exams().Append({.Id = ExamId(20005),
                               .Owner = UserId(1),
                               .Name = u"red exam again"_qs,
                               .Date = {2024, 3, 2},
                               .PrintScheme = PrintSchemeId(2)});
    }
    teacher_.Agrees << kExam;
    ASSERT_EQ(Import(home_, file), TransferOutcome::Done);
    ASSERT_TRUE(WasAskedAbout(teacher_, kExam));

    const ExamRow exam = course.Exams().Find(ExamId(20001)).value();
    EXPECT_EQ(course.PrintSchemes().Find(exam.PrintScheme)->Xml, u"red");
    EXPECT_EQ(ListFiles(course.Folder(), {u"GoOn_"_qs + exam.PrintScheme.Key() + u".png"_qs}).size(), 1u);
    EXPECT_EQ(course.PrintSchemes().Contains(PrintSchemeId(2)), isShared);
    EXPECT_EQ(ListFiles(course.Folder(), {u"GoOn_0000002.*"_qs}).size(), isShared ? 1u : 0u);
    // The course starts with three schemes, and the backup's comes in under a new number. If
    // scheme 2 goes, three are left; if the other exam still needs it, there are four.
    EXPECT_EQ(course.PrintSchemes().Rows().Count(), isShared ? 4 : 3);
    EXPECT_THAT(BrokenReferences(course), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(OwnOrShared, OverwrittenExamTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Shared" : "OwnOnly"; });

struct RenamedCategory {
    const char* Name;
    // A node of tree 1, the classification tree.
    int Node;
    // The name that the teacher gives the node after the backup was made.
    QString Text;
    /// The teacher's categories after the restore, with `%1` for the copies of the questions.
    QStringList Seen;
};

// Builds on ImportTest, whose teacher agrees to nothing unless told to, so the questions come back
// as copies and can be told apart from the originals in the tree.
class ChangedCategoryTest : public ImportTest, public testing::WithParamInterface<RenamedCategory> {};

// A category that the teacher changed since the backup is not written over: the backup's comes back beside it, with the
// copies of the questions, while those above it that stayed as they were are not doubled.
TEST_P(ChangedCategoryTest, ItsOwnBackupBringsItBackBeside) {
    const RenamedCategory& change = GetParam();
    const OpenCourse& course = home_.Course();
    const QString file = BackUp();
    StandardRow node = course.Standards().Find(StandardRow::ByKey, StandardKey{1, change.Node}).value();
    node.Text = change.Text;
    course.Standards().Update(node);
    ASSERT_EQ(Import(home_, file), TransferOutcome::Done);

    // If the questions had been matched, the expected lines with the copies would describe
    // something else.
    ASSERT_NE(NewIdOf(20000), QuestionId(20000)) << "the questions are copied";
    const QString copies =
        QStringList{NewIdOf(20000).Key(), NewIdOf(20001).Key(), NewIdOf(20002).Key()}.join(u" / "_qs);
    QStringList seen;
    for (const QString& line : change.Seen)
        seen << (line.contains(u"%1") ? line.arg(copies) : line);
    // Leaves out the categories that came with the course and keeps the teacher's, the renamed
    // ones included: both new names start with "red" too.
    EXPECT_EQ(TreeAsSeen(course).filter(QRegularExpression(u"^General Science / red"_qs)), seen);
    EXPECT_THAT(BrokenReferences(course), IsEmpty());
}

// A board whose category the teacher changed since the backup would be made to name the category that comes back
// beside it: the teacher is asked, and No keeps the board as it is, beside a copy that names the one come back.
TEST_F(ImportTest, ItsOwnBackupAsksBeforeABoardIsMadeToNameACategoryThatCameBack) {
    const OpenCourse& course = home_.Course();
    const QString board = u"<category><title>T</title><tree_id>1</tree_id><node_id>0020002</node_id></category>"_qs;
    course.TableOf<ActivityTemplateRow>().Append(
        {.Id = ActivityTemplateId(9), .Name = u"Board"_qs, .Owner = UserId(1), .Activity = board});
    const QString file = BackUp();
    StandardRow node = course.Standards().Find(StandardRow::ByKey, StandardKey{1, 20002}).value();
    node.Text = u"red cells"_qs;
    course.Standards().Update(node);
    ASSERT_EQ(Import(home_, file), TransferOutcome::Done);

    EXPECT_TRUE(WasAskedAbout(teacher_, u"a template with the name \"Board\""_qs));
    EXPECT_EQ(course.TableOf<ActivityTemplateRow>().Find(ActivityTemplateId(9))->Activity, board);
    QStringList copies;
    for (const ActivityTemplateRow& row : course.TableOf<ActivityTemplateRow>().Rows()) {
        if (row.Name.trimmed() == u"Board" && row.Id != ActivityTemplateId(9))
            copies << row.Activity;
    }
    // There must be one copy, and it may no longer name node 20002, which is now the renamed
    // category. The category from the backup has a number of its own.
    ASSERT_EQ(copies.size(), 1);
    EXPECT_FALSE(copies[0].contains(u"<node_id>0020002</node_id>"_qs)) << copies[0].toStdString();
}

// The originals stay filed under the category that the teacher renamed; the copies go under the
// one that comes back.
const QString kTeachersQuestions = u"0020000 / 0020001 / 0020002"_qs;

// Lines are in the order of TreeAsSeen, units before topics. A renamed topic leaves its unit as it
// was, so the unit appears once with two topics. A renamed unit brings back a second unit and a
// second topic below it, although the topic itself had not changed, because it now stands under
// another parent.
INSTANTIATE_TEST_SUITE_P(
    EachLevel, ChangedCategoryTest,
    testing::Values(
        RenamedCategory{"Topic",
                        20002,
                        u"red cells"_qs,
                        {u"General Science / red unit"_qs,
                         u"General Science / red unit / red cells / red topic in full / "_qs + kTeachersQuestions,
                         u"General Science / red unit / red topic / red topic in full / %1"_qs}},
        RenamedCategory{"Unit",
                        20001,
                        u"red science"_qs,
                        {u"General Science / red science"_qs, u"General Science / red unit"_qs,
                         u"General Science / red science / red topic / red topic in full / "_qs + kTeachersQuestions,
                         u"General Science / red unit / red topic / red topic in full / %1"_qs}}),
    [](const testing::TestParamInfo<RenamedCategory>& info) { return std::string(info.param.Name); });

TEST_F(ImportTest, KeptIdsOverwriteOnlyWithConsent) {
    const OpenCourse& course = other_.Course();
    const auto blueEntries = GetExamQuestionIds(course, ExamId(20001));
    const Question blue = course.Bank().Get(QuestionId(20002));
    const QString file = BackUp();
    // Incoming records keep their numbers in this mode, so one that meets a record with the same
    // number can only replace it or be left out.
    settings_.Remap = RemapMode::Nothing;
    using enum OverwriteAnswer;
    // The answers are used in the order of the questions. The first No keeps question 101, the Yes
    // after it takes 20000 from the backup, and the No in fourth place keeps 20002. The red exam,
    // which has the number of the blue one, is refused as well.
    teacher_.OverwriteAnswers = {No, Yes, Yes, No, No};
    ASSERT_EQ(Import(other_, file), TransferOutcome::Done);

    EXPECT_EQ(teacher_.Asked[1],
              u"This package file contains a question with ID# 0000101. A question with this same ID already exists "
              "in your database. Would you like to overwrite it?");
    EXPECT_EQ(course.Bank().Get(QuestionId(101)).Text, u"Another bank's question");
    EXPECT_EQ(course.Bank().Get(QuestionId(20000)).Text, u"Is it red?");
    EXPECT_EQ(course.Bank().Get(QuestionId(20002)), blue);
    EXPECT_EQ(GetExamQuestionIds(course, ExamId(20001)), blueEntries) << "though another exam's rows had their ids";
    // The private scheme belongs to the exam, so refusing the exam must keep its scheme too.
    EXPECT_EQ(course.PrintSchemes().Find(PrintSchemeId(2))->Xml, u"blue");
    EXPECT_EQ(GetExamQuestionIds(course, ExamId(20000)), GetExamQuestionIds(home_.Course(), ExamId(20000)));

    // Changes a picture file of the course between the imports. The equal prints below then show
    // that pictures are written over as well as rows.
    CopyFileReplacing(course.Folder() + u"/0020003.png"_qs, course.Folder() + u"/0020001.gif"_qs);
    teacher_.OverwriteAnswers = {YesToAll};
    ASSERT_EQ(Import(other_, file), TransferOutcome::Done);
    EXPECT_EQ(Printed(other_, u"red exam"_qs), Printed(home_, u"red exam"_qs));
}

TEST_F(ImportTest, OfficeModesNumberFromTheSettings) {
    const QString file = BackUp();
    settings_.OfficeMode = true;
    // The number that question 101 should get. The target already has a 101, so the first mode
    // gives 102. ToRange and FromId begin at RangeStart, 500000. Offset adds RangeStart to the old
    // number, 500000 + 101, and ByCourse adds 1500000 to it.
    const std::vector<std::pair<RemapMode, int>> cases{{RemapMode::ToZorvane, 102},
                                                       {RemapMode::ToRange, 500000},
                                                       {RemapMode::Offset, 500101},
                                                       {RemapMode::ByCourse, 1500101},
                                                       {RemapMode::FromId, 500000}};
    for (const auto& [mode, expected] : cases) {
        // A new target for each mode, so the numbers that one import uses up do not shift those of
        // the next.
        TestPrint course(kOtherCourse);
        course.Home().SetSetting(u"Hennsvik"_qs, u"RangeStart"_qs, u"500000"_qs);
        course.Home().SetSetting(u"Hennsvik"_qs, u"RangeEnd"_qs, u"600000"_qs);
        settings_.Remap = mode;
        ASSERT_EQ(Import(course, file), TransferOutcome::Done);
        EXPECT_EQ(NewIdOf(101), QuestionId(expected));
        EXPECT_THAT(BrokenReferences(course.Course()), IsEmpty());
        EXPECT_EQ(Printed(course, u"red exam"_qs), Printed(home_, u"red exam"_qs));
        // The log is written to the target's folder and gives the old number beside the new one,
        // table by table.
        EXPECT_THAT(ReadTextFile(course.Course().Folder() + u"/importlog.txt"_qs).toStdString(),
                    HasSubstr("-\r\nDate:2024-03-14 09:30:00\r\nImported by: Pat\r\nQUESTS\r\n 101           " +
                              std::to_string(expected) + " \r\n"));
    }
}

TEST_F(ImportTest, NothingIsWrittenWhenItStops) {
    CreateQuickTestSet(home_.Course(), {21000, 21000});
    const QString file = BackUp();
    const QStringList before = DumpCourse(other_.Course().Folder());
    // The matcher needs something that it can call itself; the outcome is dropped because these
    // runs are expected to throw.
    const auto import = [&] { std::ignore = Import(other_, file); };

    // Saying no at the preview ends the import with Declined, not with an exception.
    teacher_.AtPreview = [] { return false; };
    EXPECT_EQ(Import(other_, file), TransferOutcome::Declined);
    teacher_.AtPreview = [] { return true; };

    settings_.Remap = RemapMode::ToRange;
    EXPECT_THAT(import, ThrowsMessage<Failure>(HasSubstr("RangeStart")));
    // With the settings in place, the import gets further and stops at a number that the target
    // already uses.
    Set(u"RangeStart"_qs, u"90"_qs);
    Set(u"RangeEnd"_qs, u"95"_qs);
    EXPECT_THAT(import, ThrowsMessage<Failure>(HasSubstr("0000101 in the table QUESTS is already in use")));

    settings_.Remap = RemapMode::FromId;
    // In this mode taken numbers are shown to the teacher, not reported as a failure. The scripted
    // teacher does not agree, so the run counts as declined.
    EXPECT_EQ(Import(other_, file), TransferOutcome::Declined);
    EXPECT_THAT(teacher_.Asked.last().toStdString(), HasSubstr("question ids: \n\n0000101 \n\nAre you sure"));
    // One comparison after all the stops above, so a row left by any of them would show.
    EXPECT_EQ(DumpCourse(other_.Course().Folder()), before);

    // A colleague saves a question while the teacher reads the preview.
    settings_.Remap = RemapMode::Normal;
    // Returns true, as the added question has an id, so the import goes on. Its numbers were
    // planned before the preview, and the added question has taken one of them, so the import must
    // check them again before it writes.
    teacher_.AtPreview = [&] { return !other_.Course().Bank().Add({}).Id.IsBlank(); };
    EXPECT_THAT(import, ThrowsMessage<Failure>(HasSubstr("already in use")));
    EXPECT_THAT(teacher_.Told, IsEmpty());
}

TEST_F(ImportTest, ABackupThatBringsNothingNewRestoresNothingAndSaysSo) {
    TestPrint bare{kOtherCourse};
    const QString file = bare.ScratchPath(u"bare.zip"_qs);
    Transfer backup = TransferOf(bare);
    backup.Selection().SelectAllRecords();
    backup.BackUpToFile(file);
    // Making the backup also tells the teacher something, which must not be mistaken for a message
    // from the import.
    teacher_.Told.clear();
    const QStringList before = DumpCourse(bare.Course().Folder());
    ASSERT_EQ(Import(bare, file), TransferOutcome::Done);
    // The arguments are the other way round than in a check for lost rows: here nothing may have
    // been added.
    EXPECT_THAT(Missing(DumpCourse(bare.Course().Folder()), before), IsEmpty());
    EXPECT_THAT(teacher_.Told, IsEmpty());
    ASSERT_EQ(teacher_.Warned.size(), 1);
    EXPECT_THAT(teacher_.Warned[0].toStdString(), HasSubstr("Nothing was restored from"));
}

TEST_F(ImportTest, ACourseIsNotOpenedWhileAnImportIntoItRuns) {
    const CourseRecord& record = other_.Course().Record();
    // Stands in for another program in the middle of an import, which holds the course folder from
    // the moment it is made.
    std::optional<ImportUndo> running(std::in_place, record.Folder);
    EXPECT_THAT([&] { OpenCourse(other_.Home(), record); },
                ThrowsMessage<DatabaseError>(HasSubstr("Another program is importing into the course")));
    // Undo alone has to release the course: the object still exists when the course is opened
    // again.
    running->Undo();
    EXPECT_NO_THROW(OpenCourse(other_.Home(), record));
}

TEST_F(ImportTest, PlaceholdersLandOnTheCoursesOwnSet) {
    CreateQuickTestSet(home_.Course(), {21000, 21000});
    const QString file = BackUp();
    const OpenCourse& course = other_.Course();
    // The first run has to make the set in the target, at 20003 as the first number after the blue
    // questions. The second must find that set and use it again, not make another.
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(Import(other_, file), TransferOutcome::Done);
        EXPECT_EQ(FindQuickTestSet(course), 20003);
        // Placeholders are matched by their place in the set: 21000 goes to 20003, 21001 to 20004,
        // and so on.
        for (int position = 0; position < kQuickTestQuestions; ++position)
            EXPECT_EQ(NewIdOf(21000 + position), QuestionId(20003 + position));
        EXPECT_EQ(course.Bank().Get(NewIdOf(101)).Text, home_.Course().Bank().Get(QuestionId(101)).Text);
    }
    // Takes the third placeholder, 20003 + 2, out of the set. The next import must leave a full
    // set again, with as many questions filed under node 998 as before and no doubles.
    course.Bank().Purge(QuestionId(20005));
    ASSERT_EQ(Import(other_, file), TransferOutcome::Done);
    EXPECT_EQ(course.Classifications().Rows(ClassificationRow::ByNodeNumber, 998).Count(), kQuickTestQuestions);
    EXPECT_EQ(course.Bank().Get(NewIdOf(21006)).Answers[1].Text, u"False");
    EXPECT_THAT(BrokenReferences(course), IsEmpty());
}

TEST_F(ImportTest, ContentAlwaysGetsAnOwnerWhoExists) {
    const auto addUser = [](const TestInstallation& place, const QString& name) {
        UserRow user{.Name = name, .Password = u"pw"_qs};
        // Save gives back something only when it fails. On success it has filled in the id of the
        // user, which is returned.
        EXPECT_FALSE(Accounts(place.Home()).Save(user));
        return user.Id;
    };
    const auto addClass = [&](int id, UserId teacher) {
        home_.Course().TableOf<ClassRow>().Append({.Id = ClassId(id), .Teacher = teacher, .Section = u"x"_qs});
    };
    // Three kinds of owner: one whose name both installations know, one who has an account only in
    // the source, and a number that belongs to no account.
    addClass(3, addUser(home_, u"KNOWN"_qs));
    addClass(4, addUser(home_, u"STRANGER"_qs));
    addClass(5, UserId(77));
    const QString file = BackUp();
    const UserId me = addUser(other_, u"ME"_qs);
    const UserId known = addUser(other_, u"KNOWN"_qs);
    // The imported classes are the last three rows, in the order in which they were added to the
    // source. Indexing back from the end needs at least three.
    const auto newestTeachers = [&] {
        const std::vector<ClassRow> classes = other_.Course().TableOf<ClassRow>().Rows().ToVector();
        return std::vector{classes.end()[-3].Teacher, classes.end()[-2].Teacher, classes.end()[-1].Teacher};
    };

    settings_.User = {.Id = me};
    ASSERT_EQ(Import(other_, file), TransferOutcome::Done);
    // KNOWN is recognised by name and becomes the target's own account of that name. The other two
    // classes go to whoever runs the import, and an ordinary user's import makes no account.
    EXPECT_EQ(newestTeachers(), (std::vector{known, me, me}));
    EXPECT_FALSE(Accounts(other_.Home()).FindByName(u"STRANGER"_qs));

    // For an administrator the account of STRANGER is brought along, and signing on with the old
    // password shows that the password came too. Number 77 has no account to bring, so its class
    // still goes to the administrator.
    settings_.User.IsAdministrator = true;
    ASSERT_EQ(Import(other_, file), TransferOutcome::Done);
    const UserId stranger = Accounts(other_.Home()).SignOn(u"STRANGER"_qs, u"pw"_qs).value().Id;
    EXPECT_EQ(newestTeachers(), (std::vector{known, stranger, me}));
}

// The course's own categories below the teachers' range are another course's too, but hold other things. A question
// filed only under ones that the other course lacks keeps them, and the teacher is told that it stands in none there.
TEST_F(ImportTest, QuestionsFiledOnlyUnderCategoriesThatTheCourseLacksAreNamed) {
    const OpenCourse& course = home_.Course();
    course.Standards().Append({.Key = {1, 500}, .Parent = 1, .Order = 9, .Text = u"Only here"_qs});
    // Makes a second question with the same content as 20002. Question 20002 is also filed under
    // the red topic, which travels with it; 20003 stands under node 500 alone. That is why the
    // warning speaks of one question, not two.
    Question question = course.Bank().Get(QuestionId(20002));
    question.Id = QuestionId(20003);
    course.Bank().Add(question);
    for (const int id : {20002, 20003})
        course.Classifications().Append({.Key = {1, 500}, .Question = QuestionId(id)});

    const QString file = home_.ScratchPath(u"two.zip"_qs);
    Transfer backup = TransferOf(home_);
    for (const int id : {20002, 20003})
        backup.Selection().SelectRecordId(TableCode::Questions, id);
    // Adds the categories of the selected questions to the backup.
    backup.Selection().SelectQuestionNodes();
    backup.BackUpToFile(file);
    teacher_.Told.clear();

    ASSERT_EQ(Import(other_, file), TransferOutcome::Done);
    const QuestionId moved = NewIdOf(20003);
    ASSERT_TRUE(moved.Number() > 0);
    const QString warned = teacher_.Warned.join(u' ');
    EXPECT_THAT(warned.toStdString(),
                HasSubstr("which this course does not have: 1 question (" + moved.Key().toStdString() + ")"));
    EXPECT_THAT(teacher_.Told, IsEmpty());
    std::vector<StandardKey> filed;
    for (const ClassificationRow& row : other_.Course().Classifications().Rows(ClassificationRow::ByQuestion, moved))
        filed.push_back(row.Key);
    // The filing is kept although the target has no node 500, and it is not moved to some other
    // category.
    EXPECT_EQ(filed, (std::vector<StandardKey>{{1, 500}}));

    // Into its own course, every category is there.
    teacher_.Warned.clear();
    ASSERT_EQ(Import(home_, BackUp()), TransferOutcome::Done);
    EXPECT_THAT(teacher_.Warned, IsEmpty());
}

TEST_F(ImportTest, QuestionsThatItPassesOverAreNamed) {
    // The number lies above 69999, the end of the range that generated questions use below, so the
    // import leaves the question out. It must say so as a warning that names the number, not as a
    // success.
    home_.Course().Questions().Append({.Id = QuestionId(70005), .Text = u"Beyond the range"_qs});
    ASSERT_EQ(Import(other_, BackUp()), TransferOutcome::Done);
    EXPECT_THAT(teacher_.Told, IsEmpty());
    EXPECT_THAT(teacher_.Warned.join(u' ').toStdString(), HasSubstr("(0070005)"));
}

// Games keep the math problems they made up in play above the teachers' range; the sessions that asked them point
// there, so such a question travels with its number, or with the next free one where that number is taken.
TEST_F(ImportTest, GeneratedQuestionsTravelWithTheSessionsThatAskedThem) {
    Question generated;
    generated.Type = QuestionType::GeneratedMath;
    generated.Answers = {{{u"4"_qs}, {u"5"_qs}, {u"6"_qs}}};
    generated.CorrectIndex = 1;
    const IdRange inPlay{30001, 69999};
    const auto addGenerated = [&](const OpenCourse& course, const QString& text) {
        generated.Text = text;
        // Takes the first free number of the range, so the first problem in either course becomes
        // 30001 and the two collide.
        return course.Bank().Add(generated, inPlay).Id;
    };
    const QuestionId theirs = addGenerated(other_.Course(), u"What is 9 - 4?"_qs);
    const QuestionId taken = addGenerated(home_.Course(), u"What is 2 + 2?"_qs);
    const QuestionId free = addGenerated(home_.Course(), u"What is 3 + 2?"_qs);
    ASSERT_EQ(std::vector({theirs, taken, free}),
              std::vector({QuestionId(30001), QuestionId(30001), QuestionId(30002)}));
    home_.Course().TableOf<SessionQuestionRow>().Append(
        {.Id = SessionQuestionId(2), .Session = SessionId(1), .Question = taken});
    home_.Course().TableOf<SessionQuestionRow>().Append(
        {.Id = SessionQuestionId(3), .Session = SessionId(1), .Question = free});
    const QString file = BackUp();

    ASSERT_EQ(Import(other_, file), TransferOutcome::Done);
    // Only that the course's own questions are filed under categories which the other course lacks.
    EXPECT_THAT(teacher_.Warned.join(u' ').toStdString(), testing::Not(HasSubstr("Not all")));
    const OpenCourse& course = other_.Course();
    const std::vector<QuestionId> asked = GetSessionQuestionIds(course, SessionId(2));
    ASSERT_EQ(asked.size(), 3u);
    // 30001 is taken in the target, and 30002 is free there but used by the other problem in the
    // backup. Giving it away would make two problems share a number, so the next one is 30003.
    EXPECT_EQ(asked[1], QuestionId(30003)) << "above every generated number of either course";
    EXPECT_EQ(asked[2], free);
    EXPECT_EQ(course.Bank().Get(asked[1]).Text, u"What is 2 + 2?");
    EXPECT_EQ(course.Bank().Get(asked[2]).Text, u"What is 3 + 2?");
    EXPECT_EQ(course.Bank().TypeOf(asked[2]), QuestionType::GeneratedMath);
    EXPECT_EQ(course.Bank().Get(theirs).Text, u"What is 9 - 4?");
    EXPECT_THAT(BrokenReferences(course), IsEmpty());

    // Its own course holds these very problems, and keeps each once.
    ASSERT_EQ(Import(home_, file), TransferOutcome::Done);
    // With the same numbers and content on both sides, a copy would have become 30003.
    EXPECT_FALSE(home_.Course().Bank().Contains(QuestionId(30003)));

    // A whole course brought back keeps every number as it was.
    const TestInstallation elsewhere(u"tree: 1 Empty"_qs);
    // The target has no questions of its own, so keeping the numbers meets no conflict and the
    // session needs no change.
    settings_.Remap = RemapMode::Nothing;
    ASSERT_EQ(Import(elsewhere, file), TransferOutcome::Done);
    EXPECT_EQ(GetSessionQuestionIds(elsewhere.Course(), SessionId(1)), (std::vector{QuestionId(20001), taken, free}));
    EXPECT_EQ(elsewhere.Course().Bank().Get(taken).Text, u"What is 2 + 2?");
}

TEST_F(ImportTest, AGamePackageHasItsActivityFilesRenumbered) {
    const QString package = home_.ScratchPath(u"package"_qs);
    Transfer backup = TransferOf(home_, TransferSettings());
    // Only the exam is selected; the questions it names come along with it.
    backup.Selection().SelectRecordId(TableCode::Exams, 20001);
    backup.DoBackup(package);
    // Frees 20002 in the target, so that the new numbers overlap the old ones: 20000 to 20002
    // become 20002 to 20004.
    other_.Course().Bank().Purge(QuestionId(20002));
    WriteTextFile(package + u"/Quiz.qvla"_qs,
                  u"<question_id>0020000</question_id>\n<question_id>0020002</question_id>"_qs);

    ASSERT_EQ(TransferOf(other_, TransferSettings{.IsGameImport = true}).DoRestore(package), TransferOutcome::Done);
    // A number may be replaced only once. If 20000 became 20002 and the text were then searched
    // for 20002, both places would end up as 20004. The line break between the entries is dropped
    // and one is put at the end.
    EXPECT_EQ(ReadTextFile(package + u"/Quiz.qvla"_qs),
              u"<question_id>0020002</question_id><question_id>0020004</question_id>\r\n");
    EXPECT_THAT(teacher_.Asked, IsEmpty());
}

// Its own backup brings the teacher's questions back as copies. An exam, a session and an activity that name them,
// though stored alike on both sides, would then be made to name the copies: the teacher is asked, and No keeps each as
// it is, beside a second one that names the copies.
TEST_F(ImportTest, ItsOwnBackupAsksBeforeWhatNamesTheTeachersQuestionsIsWrittenOver) {
    const OpenCourse& course = home_.Course();
    // Names one question that will be copied and one that is matched, so the copy of this activity
    // must change the first number and keep the second.
    const QString review = u"<question_id>0020000</question_id><question_id>0000101</question_id>"_qs;
    course.TableOf<ActivityTemplateRow>().Append(
        {.Id = ActivityTemplateId(9), .Name = u"Review"_qs, .Owner = UserId(1), .Activity = review});
    const QString exam = ExamAsHeld(course);
    const QString session = SessionAsHeld(course);
    const QString file = BackUp();
    // Leaves the categories out, so the questions asked come from the copied questions alone.
    settings_.ImportClassificationTree = false;
    ASSERT_EQ(Import(home_, file), TransferOutcome::Done);

    EXPECT_TRUE(WasAskedAbout(teacher_, u"an exam with the name \"red exam\""_qs));
    EXPECT_TRUE(WasAskedAbout(teacher_, u"a session with the name \"red session\""_qs));
    EXPECT_TRUE(WasAskedAbout(teacher_, u"a template with the name \"Review\""_qs));
    EXPECT_EQ(ExamAsHeld(course), exam);
    EXPECT_EQ(SessionAsHeld(course), session);
    EXPECT_EQ(course.TableOf<ActivityTemplateRow>().Find(ActivityTemplateId(9))->Activity, review);

    EXPECT_EQ(course.Exams().Rows(ExamRow::ByName, u"red exam"_qs).Count(), 2);
    EXPECT_EQ(course.TableOf<SessionRow>().Rows().Count(), 2);
    QStringList copies;
    for (const ActivityTemplateRow& row : course.TableOf<ActivityTemplateRow>().Rows()) {
        if (row.Name.trimmed() == u"Review" && row.Id != ActivityTemplateId(9))
            copies << row.Activity;
    }
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(copies[0],
              u"<question_id>%1</question_id><question_id>0000101</question_id>"_qs.arg(NewIdOf(20000).Key()));
    EXPECT_NE(NewIdOf(20000), QuestionId(20000));
    EXPECT_THAT(BrokenReferences(course), IsEmpty());
}

// Each tree numbers its categories on its own, so a board's category is renumbered as a node of the tree it names. A
// node named without its tree follows only a number that every tree renumbers alike.
TEST_F(ImportTest, ABoardsCategoriesAreRenumberedInTheirOwnTrees) {
    const OpenCourse& course = home_.Course();
    // Uses number 20001 in tree 2 as well. The target has it free there but taken in tree 1, so
    // the same number must be renumbered differently in the two trees.
    course.Standards().Append({.Key = {2, 20001}, .Parent = 1, .Order = 1, .Text = u"red strand"_qs});
    course.Classifications().Append({.Key = {2, 20001}, .Question = QuestionId(20000)});
    const auto category = [](int tree, const QString& node) {
        return u"     <category>\r\n          <title>T</title>\r\n          <tree_id>%1</tree_id>\r\n          "
               "<node_id>%2</node_id>\r\n     </category>\r\n"_qs.arg(tree)
                   .arg(node);
    };
    // Covers the same number in two trees, a number without leading zeros, and two nodes outside
    // any category that name no tree.
    const QString board = category(2, u"0020001"_qs) + category(1, u"0020001"_qs) + category(1, u"20002"_qs) +
                          u"<node_id>0020001</node_id><node_id>0020002</node_id>"_qs;
    course.TableOf<ActivityTemplateRow>().Append(
        {.Id = ActivityTemplateId(3), .Name = u"Board"_qs, .Owner = UserId(1), .Activity = board});

    ASSERT_EQ(Import(other_, BackUp()), TransferOutcome::Done);
    const OpenCourse& into = other_.Course();
    ASSERT_TRUE(into.Standards().Contains(StandardRow::ByKey, StandardKey{2, 20001}));
    ASSERT_EQ(into.Standards().Find(StandardRow::ByKey, StandardKey{1, 20004})->Text, u"red unit");
    std::optional<ActivityTemplateRow> copied;
    for (const ActivityTemplateRow& row : into.TableOf<ActivityTemplateRow>().Rows()) {
        if (row.Name == u"Board")
            copied = row;
    }
    ASSERT_TRUE(copied);
    // In tree 2 node 20001 keeps its number, while in tree 1 it becomes 20004 and 20002 becomes
    // 20003. Of the nodes without a tree, 20001 stays as it is because the trees disagree on it,
    // and 20002 becomes 20003 because only tree 1 has it.
    EXPECT_EQ(copied->Activity, category(2, u"0020001"_qs) + category(1, u"0020004"_qs) + category(1, u"20003"_qs) +
                                    u"<node_id>0020001</node_id><node_id>0020003</node_id>"_qs);
}

TEST_F(ImportTest, AMigrationNumbersByCourse) {
    Transfer transfer = TransferOf(home_);
    transfer.Selection().SelectRecordId(TableCode::Exams, 20001);
    // A target folder that does not exist is refused, and the same transfer can be used again
    // afterwards.
    EXPECT_THROW(std::ignore = transfer.MigrateCourseContent(home_.ScratchPath(u"nowhere"_qs), false), Failure);
    ASSERT_EQ(transfer.MigrateCourseContent(other_.Course().Folder(), false), TransferOutcome::Done);
    // The new number is the old one plus 1100000, so 20001 becomes 1120001.
    EXPECT_EQ(NewIdOf(20001), QuestionId(1120001));
    EXPECT_EQ(Printed(other_, u"red exam"_qs), Printed(home_, u"red exam"_qs));
    // The second argument was false, so the question arrives without being filed under a category.
    EXPECT_FALSE(other_.Course().Classifications().Contains(ClassificationRow::ByQuestion, QuestionId(1120001)));

    // Into its own course the exam's questions arrive as copies under the same high numbers, this
    // time filed.
    ASSERT_EQ(transfer.MigrateCourseContent(home_.Course().Folder(), true), TransferOutcome::Done);
    EXPECT_TRUE(home_.Course().Classifications().Contains(ClassificationRow::ByQuestion, QuestionId(1120001)));
}

struct MigrationTarget {
    const char* Name;
    /// The word of the teacher's work that the target holds under the same numbers.
    QString Word;
    // Empty leaves the topic as it is.
    QString RenamedTopic;
    // Whether the migrated question is expected to be filed in the target.
    bool IsFiled;
};

class MigrationTest : public ImportTest, public testing::WithParamInterface<MigrationTarget> {};

// A migration brings no categories. A question filed under a teacher's category stays filed under that number only
// where the target holds the very category, as it is in the course; under any other it would land in a category that
// merely has the same number.
TEST_P(MigrationTest, FilesQuestionsOnlyUnderTheSameCategories) {
    const MigrationTarget& target = GetParam();
    const TestPrint into(kOtherCourse);
    AddTeachersWork(into.Course(), target.Word);
    if (!target.RenamedTopic.isEmpty()) {
        StandardRow topic = into.Course().Standards().Find(StandardRow::ByKey, StandardKey{1, 20002}).value();
        topic.Text = target.RenamedTopic;
        into.Course().Standards().Update(topic);
    }
    const int categories = into.Course().Standards().Rows().Count();
    Transfer transfer = TransferOf(home_);
    transfer.Selection().SelectRecordId(TableCode::Exams, 20001);
    ASSERT_EQ(transfer.MigrateCourseContent(into.Course().Folder(), true), TransferOutcome::Done);

    const std::optional<ClassificationRow> filed =
        into.Course().Classifications().Find(ClassificationRow::ByQuestion, QuestionId(1120001));
    EXPECT_EQ(filed.has_value(), target.IsFiled);
    // Guards the access below, since in two of the cases there is rightly no row.
    if (filed) {
        EXPECT_EQ(filed->Key, (StandardKey{1, 20002}));
    }
    // Not even a category that is lacking or differs may be added.
    EXPECT_EQ(into.Course().Standards().Rows().Count(), categories);
}

// The number of the topic is 20002 in the three cases. It counts as the same category only in the
// first, where its text agrees as well; other work under the same numbers, or a new name for the
// topic, leaves the question unfiled.
INSTANTIATE_TEST_SUITE_P(EachTarget, MigrationTest,
                         testing::Values(MigrationTarget{"ItsOwnCategories", u"red"_qs, {}, true},
                                         MigrationTarget{"OtherCategoriesOfTheSameNumbers", u"blue"_qs, {}, false},
                                         MigrationTarget{"TopicRenamed", u"red"_qs, u"red cells"_qs, false}),
                         [](const testing::TestParamInfo<MigrationTarget>& info) {
                             return std::string(info.param.Name);
                         });

}  // namespace
