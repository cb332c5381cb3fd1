/*
 * Follows a course from its text source to an installed folder. Parsing must reject a faulty
 * source with the line at fault, and building must refuse a bad activity or an occupied folder.
 * The installed sample course is then compared with its source and read by separate programs. The
 * last tests cover the first start, which creates a whole program folder when none exists, keeps
 * it closed to other users and cleans up after a failure. Temporary folders and test installations
 * keep the tests apart.
 */
#include "database/source/course_source.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <QDirIterator>
#include <QScopeGuard>

#include "database/accounts.h"
#include "database/source/course_builder.h"
#include "database/source/first_start.h"
#include "platform/dbf/table.h"
#include "platform/images/pictures.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/zip_archive.h"
#include "support/program_output.h"
#include "support/test_installation.h"

namespace {

TEST(CourseSource, AFaultyLineIsNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {"course: A\ncolour: red", "Line 2: \"colour\" is not a known key."},
        {"* orphan", "Line 1: This line belongs under a question."},
        {"tree: 1 A\n## 2 Too deep", "Line 2: This heading has no tree or heading above it."},
        {"question: 1 A\nquestion: 1 B", "Line 2: There is a question 1 already."},
        {"question: 1 A\n* x\n* y", "Line 3: A question has only one correct answer."},
        {"question: 1 A\n- a\n- b\n- c\n- d\n- e\n- f", "Line 7: A question has at most five choices."},
        {"question: 1 A\nstandards: 401/2", "Line 2: There is no node 401/2 above this line."},
        {"question: 1 Is\n  π rational?", "Line 1: These characters cannot be stored: π"},
        {"math: 1 Sums", "Line 1: A math activity must be filed under a heading."},
        {"tree: 1 A\nmath: 1 Sums\nmath: 1 More", "Line 3: There is a math activity 1 already."},
        {"activity: 1", "Line 1: A saved activity needs a name after its number."},
        {"class: 1 A\nstudent: Vandenberghe-Oyelaran, Ada",
         "Line 2: The surname \"Vandenberghe-Oyelaran\" is longer than the 16 characters that it may have."},
        {"activity: 19000 Review", "Line 1: \"19000\" is not a number from 1 to 18999."},
        {"activity: 1 Review\nactivity: 1 Race", "Line 2: There is a saved activity 1 already."},
        {"activity: 1 Review\nactivity: 2 Review", "Line 2: There is a saved activity named \"Review\" already."},
    };
    for (const auto& [text, message] : cases) {
        // The lambda gets its own copy of the text through an init capture, because not every
        // compiler lets a lambda capture a structured binding directly.
        EXPECT_THAT([text = text] { ParseCourseSource(QString::fromUtf8(text)); },
                    testing::ThrowsMessage<Failure>(testing::StrEq(message)));
    }
}

TEST(SampleCourse, EveryQuestionIsInstalledWithItsAnswerAndPictures) {
    const TestInstallation installation;
    const OpenCourse& course = installation.Course();
    ZipReader archive(course.Folder() + u"/imarc.eia"_qs, installation.Home().ArchivePassword());
    // A picture may lie in the archive or loose in the course folder, and the archive's copy is
    // preferred. A blank id passes, since it asks for no picture; any other must decode to a real
    // image, so a file that merely exists is not enough.
    const auto hasPicture = [&](PictureId id) {
        const QString name = id.Key() + u".png"_qs;
        const QByteArray loose = TryReadFileBytes(course.Folder() + u'/' + name).value_or(QByteArray());
        return id.IsBlank() || !PictureFromBytes(archive.Read(name).value_or(loose)).isNull();
    };

    for (const SourceQuestion& source : SampleCourseSource().Questions) {
        SCOPED_TRACE(source.Content.Id.Number());
        const Question stored = course.Bank().Find(source.Content.Id).value();
        EXPECT_EQ(stored.Text, source.Content.Text);
        EXPECT_EQ(stored.Answers, source.Content.Answers);
        EXPECT_EQ(stored.Description, source.Content.Description);
        // The index counts from 0, so with four answers 3 is the last valid one. A question stored
        // without a correct answer fails here as well, because value() throws.
        EXPECT_LT(stored.CorrectIndex.value(), stored.AnswerCount());
        EXPECT_TRUE(hasPicture(stored.Description.Picture));
        EXPECT_TRUE(hasPicture(stored.Answers[0].Picture));
        // As in a published bank: a scrambled version must not print "False" before "True".
        if (stored.Type == QuestionType::TrueFalse) {
            EXPECT_EQ(stored.Shuffling, AnswerShuffling::Never);
        }
    }
}

// A restore takes a record that is stored alike on both sides to be the same one, and asks nothing about it.
TEST(SampleCourse, ItsExamIsStoredAlikeWhateverTheDayOfInstallation) {
    // An exam dated by the clock at installation would differ between two installations made on
    // different days, so the stored date must be valid but not today's.
    const TestInstallation installation;
    const std::optional<ExamRow> exam = installation.Course().Exams().Find(ExamId(20000));
    ASSERT_TRUE(exam);
    EXPECT_TRUE(exam->Date.isValid());
    EXPECT_NE(exam->Date, QDate::currentDate());
}

TEST(SampleCourse, OutsideReadersReadEveryTable) {
    const TestInstallation installation;
    const OpenCourse& course = installation.Course();
    // Latin-1 gives every byte a character, so accented text cannot stop the script with a
    // decoding error.
    const QString countRows = u"import dbfread, sys; print(len(list(dbfread.DBF(sys.argv[1], encoding='latin-1'))))"_qs;
    for (const QString& file : ListFiles(course.Folder(), {u"*.dbf"_qs})) {
        SCOPED_TRACE(file.toStdString());
        const int rows = course.OpenTable(QFileInfo(file).baseName()).RecordCount();
        EXPECT_EQ(OutputOf(u"/usr/bin/python3"_qs, {u"-c"_qs, countRows, file}).toInt(), rows);
        // A separator of its own marks the end of each row, so line breaks inside a long text are
        // not counted as rows.
        EXPECT_EQ(OutputOf(u"dbf_dump"_qs, {u"--rs=<end of row>"_qs, file}).count(u"<end of row>"), rows);
    }
}

// Every teacher of the course finds them, and a restore from another installation finds them as its own.
TEST(SampleCourse, ItsSavedActivitiesAreSharedAndStoredAlikeOnEveryInstallation) {
    const TestInstallation installation(TestInstallation::WithSampleActivities{});
    const OpenCourse& course = installation.Course();
    const std::vector<SourceSavedActivity> shipped = SampleCourseSource().SavedActivities;
    // Without this check an empty list would skip the loop and the test would pass without
    // comparing anything.
    ASSERT_EQ(shipped.size(), 2);
    for (const SourceSavedActivity& activity : shipped) {
        SCOPED_TRACE(activity.Row.Name.toStdString());
        const std::optional<ActivityTemplateRow> row = course.TableOf<ActivityTemplateRow>().Find(activity.Row.Id);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->Name, activity.Row.Name);
        // Sharing takes two things: a fixed owner, which is the same on every installation, and a
        // separate attribute filed under the table's name and the row's number.
        EXPECT_EQ(row->Owner, kDefaultUserId);
        EXPECT_EQ(row->Activity, activity.Row.Activity);
        EXPECT_TRUE(row->Activity.startsWith(u"<activity>\r\n"_qs));
        EXPECT_EQ(course.Attributes().Get(u"templates"_qs, row->Id.Number(), u"shared"_qs), u"True"_qs);
    }
}

/// A course folder of one question, 101, and one saved activity whose text is `activity`.
QString WriteCourseWithActivity(const QTemporaryDir& root, const QByteArray& activity) {
    // The returned path lies inside root, so the caller has to keep root alive for as long as the
    // course is used.
    const QDir folder(root.filePath(u"course"_qs));
    EXPECT_TRUE(folder.mkpath(u"activities"_qs));
    WriteFileBytes(folder.filePath(u"course.txt"_qs),
                   "course: Chemistry\nquestion: 101 Which?\n* this\n- that\n"
                   "activity: 7 Review\n");
    // A null array means that no file is written at all, which is how the first case below gets
    // its missing activity. An empty but non-null array would still write an empty file.
    if (!activity.isNull())
        WriteFileBytes(folder.filePath(u"activities/7.qvla"_qs), activity);
    return folder.path();
}

TEST(CourseSource, ASavedActivityThatCannotBePlayedIsRefusedAndNothingIsWritten) {
    // %1 stands for the path of the activity file, known only once the temporary folder exists. In
    // the last case question 101 is in the course and 102 is not, so one unknown question is
    // enough for a refusal.
    const std::pair<QByteArray, const char*> cases[] = {
        {{}, "The saved activity 7 should be in %1."},
        {"<board></board>", "%1 is not an activity file: it should begin with <activity>."},
        {"<activity>\r\n     <board><category><slot><question_id>0000101</question_id></slot>"
         "<slot><question_id>0000102</question_id></slot></category></board>\r\n</activity>",
         "%1 asks question 102, which is not in the course."},
    };
    // All cases can share one installation because none of them may leave a course folder behind.
    const TestInstallation installation;
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(message);
        const QTemporaryDir root;
        const QString source = WriteCourseWithActivity(root, text);
        const QString file = source + u"/activities/7.qvla"_qs;
        const QString folder = installation.Home().Areas().front().Folder + u"/Chemistry"_qs;
        // Loading and building both run inside the lambda, so the test holds whichever of the two
        // finds the fault.
        EXPECT_THAT(
            [&] { BuildCourse(installation.Home(), LoadCourseSource(source), folder); },
            testing::ThrowsMessage<Failure>(testing::StrEq(QString::fromUtf8(message).arg(file).toStdString())));
        EXPECT_FALSE(QFileInfo::exists(folder));
    }
}

TEST(FirstStart, CreatesAMissingFolderAndLeavesAnExistingOneAlone) {
    const QTemporaryDir root;
    // The parent folder share does not exist yet either, so the first start has to create the
    // whole path.
    const QString home = root.filePath(u"share/zorvane"_qs);
    CreateProgramFolderIfMissing(home, root.filePath(u"state"_qs));
    const Installation installation(home, root.filePath(u"state"_qs));
    ASSERT_EQ(installation.Areas().size(), 1);
    EXPECT_EQ(installation.Areas().front().Courses.size(), 2);
    // The standards tools refuse to start without their search history.
    EXPECT_TRUE(QFileInfo::exists(installation.ProgramFile(u"SHistory.dat"_qs)));

    const QString sample = installation.FindCourse(0, 0)->Folder;
    // Building into an existing folder must fail rather than overwrite the course in it.
    EXPECT_THROW(BuildCourse(installation, EmptyCourseSource(), sample), Failure);
    // A course that the user deleted must not come back at the next start: the program folder
    // still exists, so the second call has nothing to do.
    ASSERT_TRUE(DeleteFolderTree(sample));
    CreateProgramFolderIfMissing(home, root.filePath(u"state"_qs));
    EXPECT_FALSE(QFileInfo::exists(sample));
}

// The settings hold the cipher's key word and passwords, the accounts table the enciphered passwords: nothing that
// the first start makes may be open to other users, whatever mask the desktop gives the program.
TEST(FirstStart, WhatItMakesIsTheUsersAlone) {
    const QTemporaryDir root;
    // With this mask a file created with the usual mode 0666 ends up as 0644, readable by
    // everyone, so the test passes only if the program narrows the permissions itself. The mask
    // belongs to the whole process, hence the guard that restores it on every way out.
    const mode_t mask = ::umask(022);
    const auto restore = qScopeGuard([&] { ::umask(mask); });
    const QString home = root.filePath(u"share/zorvane"_qs);
    CreateProgramFolderIfMissing(home, root.filePath(u"state"_qs));
    QStringList open;
    // Hidden entries are included, since a dot file could be open to others just as well.
    QDirIterator walk(home, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    for (int seen = 0; walk.hasNext(); ++seen) {
        const QFileInfo entry = walk.nextFileInfo();
        if (entry.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther))
            open.append(entry.filePath());
    }
    EXPECT_THAT(open, testing::IsEmpty());
    // The walk yields what lies inside the folder but not the folder itself, so that is checked
    // here. Without the group's execute bit, the group cannot enter it.
    EXPECT_FALSE(QFileInfo(home).permissions() & (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther));
    EXPECT_FALSE(QFileInfo(home + u"/TOVREL.INI"_qs).permissions() & QFile::ReadOther);
}

TEST(FirstStart, AFailedBuildLeavesNothingBehind) {
    const QTemporaryDir root;
    CourseSource broken = EmptyCourseSource();
    // Listing the same node twice makes the source invalid, so the build has to fail. Appending a
    // vector's own element is allowed even when the vector must grow.
    broken.Nodes.push_back(broken.Nodes.front());
    EXPECT_ANY_THROW(CreateProgramFolder(root.filePath(u"share/home"_qs), root.filePath(u"state"_qs), {broken}));
    // The check is on the parent folder, so a half-built home or a temporary folder beside it
    // would be noticed too.
    EXPECT_TRUE(IsMissingOrEmptyFolder(root.filePath(u"share"_qs)));
}

}  // namespace
