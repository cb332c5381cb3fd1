/*
 * Builds the folder of a course from a CourseSource: tables, pictures and settings files.
 * BuildCourse runs these steps on a draft folder and afterwards adds the generator pictures to the
 * table that all courses share. The order within WriteTables matters, because exams look their
 * questions up in the bank. Problems with the source, such as an unreadable picture, are thrown as
 * a Failure and end the build.
 */
#include "database/source/course_builder.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>

#include <algorithm>
#include <set>

#include "common/installation.h"
#include "database/blank_database.h"
#include "database/course_database.h"
#include "database/generator_images.h"
#include "database/rows/math_rows.h"
#include "platform/images/pictures.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/ini_file.h"
#include "platform/system/numbers.h"
#include "platform/system/zip_archive.h"

namespace {

// Root nodes of trees from this number on get a section of their own in course.ini.
constexpr int kFirstStandardsTree = 400;

/// The date of every exam that comes with a course. It is the same on every installation, whatever the day it was
/// made, so that a restore from another installation finds the exam as its own and asks nothing about it.
const QDate kShippedExamDate(2024, 9, 2);

// The standards table takes the abridged text, and a node whose text was changed by that keeps the
// whole of it in FullStandards under the same key.
void WriteTrees(const CourseDatabase& course, const CourseSource& source) {
    for (const StandardRow& node : source.Nodes) {
        StandardRow row = node;
        row.Text = AbridgedNodeText(node.Text);
        if (row.Text != node.Text)
            course.FullStandards().Append({node.Key, node.Text});
        course.Standards().Append(row);
    }
    // A course with a master tree is one that staff map state standards onto, and their map starts empty.
    if (std::ranges::any_of(source.Nodes, [](const StandardRow& node) { return node.Key.Tree == kMasterTree; }))
        std::ignore = course.OpenTable(u"standardmap"_qs);
}

void WriteQuestions(const CourseDatabase& course, const CourseSource& source) {
    // The batches are opened before the first row and committed after the last, so a throw in
    // between leaves them uncommitted. PValues and ReferenceTables are not among them.
    TableBatch batches[] = {course.Questions().BeginBatch(), course.QuestionTypes().BeginBatch(),
                            course.Descriptions().BeginBatch(), course.Classifications().BeginBatch()};
    for (const auto& [content, nodes, pValue] : source.Questions) {
        Question question = content;
        // A type given by the source is kept; otherwise it is worked out from the answers.
        if (question.Type == QuestionType::NotClassified)
            question.Type = TypeFromAnswers(question);
        course.Bank().Add(question);
        for (const StandardKey node : nodes)
            course.Classifications().Append({node, question.Id});
        // A row is written only for a question that has a value, so a missing row means unknown
        // and not zero.
        if (pValue)
            course.PValues().Append({.Question = question.Id, .PValue = *pValue, .Weight = 1});
    }
    for (TableBatch& batch : batches)
        batch.Commit();
    for (const ReferenceTableRow& table : source.ReferenceTables)
        course.ReferenceTables().Append(table);
}

void WriteExams(const CourseDatabase& course, const CourseSource& source) {
    // Taken by value, so that setting the date leaves the source as it was.
    for (auto [exam, questions] : source.Exams) {
        exam.Date = kShippedExamDate;
        course.Exams().Append(exam);
        // Starts again for each exam and is raised before use, so the questions count 1, 2, 3 in
        // the order of the source.
        int number = 0;
        for (const QuestionId id : questions) {
            // The order comes from the stored question, and value() throws if the bank does not
            // hold it. WriteQuestions must therefore run first.
            const QString order = course.Bank().Find(id).value().DefaultAnswerOrder();
            course.ExamQuestions().AppendWithNewId(
                {.Exam = exam.Id, .Question = id, .Number = ++number, .AnswerOrder = order});
        }
    }
}

void WriteActivities(const CourseDatabase& course, const CourseSource& source) {
    for (const auto& [activity, node] : source.Activities) {
        course.TableOf<MathActivityRow>().Append(activity);
        course.TableOf<ActivityClassificationRow>().Append({activity.Id, node});
    }
}

/// Refuses an activity that is not one, or that asks a question which the course does not hold: the teacher would
/// find it in the list and have it fail in front of the class.
void CheckSavedActivity(const SourceSavedActivity& activity, const std::set<QuestionId>& questions) {
    // Blanks and line breaks may come first, but anything else before the activity element is
    // refused, an XML declaration included.
    static const QRegularExpression root(uR"(^\s*<activity>)"_qs);
    if (!root.match(activity.Row.Activity).hasMatch())
        throw Failure(u"%1 is not an activity file: it should begin with <activity>."_qs.arg(activity.File));
    static const QRegularExpression question(uR"(<question_id>\s*([0-9]+)\s*</question_id>)"_qs);
    for (const QRegularExpressionMatch& match : question.globalMatch(activity.Row.Activity)) {
        const QuestionId id(match.captured(1).toInt());
        // A blank id stands for no question and is let through.
        if (!id.IsBlank() && !questions.contains(id))
            throw Failure(u"%1 asks question %2, which is not in the course."_qs.arg(activity.File).arg(id.Number()));
    }
}

/// Shared, so that every teacher of the course finds them, and only their owner may rename or delete them.
void WriteSavedActivities(const CourseDatabase& course, const CourseSource& source) {
    std::set<QuestionId> questions;
    // Collected once, so that checking an activity does not need to search the tables.
    for (const SourceQuestion& question : source.Questions)
        questions.insert(question.Content.Id);
    for (const SourceSavedActivity& activity : source.SavedActivities) {
        CheckSavedActivity(activity, questions);
        course.TableOf<ActivityTemplateRow>().Append(activity.Row);
        // Sharing is recorded as an attribute, tied to the activity by table name and id, and not
        // in the row itself.
        course.Attributes().SetAll(QString::fromLatin1(ActivityTemplateRow::TableName), activity.Row.Id.Number(),
                                   {{u"shared"_qs, u"True"_qs}, {u"templateguid"_qs, QString()}});
    }
}

void WriteClasses(const CourseDatabase& course, const CourseSource& source) {
    for (ClassRow row : source.Classes) {
        // Set from the same slot that WriteSettings stores as CourseID, so the two agree whatever
        // the source row said.
        row.Course = FormatRecordKey(source.Slot);
        course.TableOf<ClassRow>().Append(row);
    }
    for (const StudentRow& student : source.Students)
        course.TableOf<StudentRow>().Append(student);
}

void WriteTables(const Installation& installation, const CourseSource& source, const QString& folder) {
    const CourseDatabase course(folder, DatabaseSettings(installation).Deferred());
    // Must come before the writers below, which append to these tables.
    CreateMissingTables(folder, TableLocation::CourseFolder, course.Options());
    WriteTrees(course, source);
    WriteQuestions(course, source);
    WriteExams(course, source);
    WriteClasses(course, source);
    WriteActivities(course, source);
    WriteSavedActivities(course, source);
    // Belongs after the last write, since the database was opened with deferred settings.
    course.Sync();
}

/// Answers the path of the stored picture. Drawings become PNG files at their own pixel size.
QString WritePicture(const QFileInfo& file, PictureId id, const QDir& folder) {
    const QString extension = file.suffix().toLower();
    if (extension != u"svg") {
        const QString target = folder.filePath(id.Key() + u'.' + extension);
        CopyFileReplacing(file.filePath(), target);
        return target;
    }
    const QImage drawing(file.filePath());
    if (drawing.isNull())
        throw Failure(u"The picture %1 could not be read."_qs.arg(file.filePath()));
    // The stored name ends in png even though the source was a drawing, so callers must use the
    // path answered here.
    const QString target = folder.filePath(id.Key() + u".png"_qs);
    SavePictureFile(ReducedTo256Colours(drawing), target);
    return target;
}

void WritePictures(const Installation& installation, const CourseSource& source, const QDir& folder) {
    QStringList archived;
    // Only names that begin with a digit count as pictures of the course.
    for (const QString& path : ListFiles(source.PictureFolder, {u"[0-9]*"_qs})) {
        const QFileInfo file(path);
        // The id is the number before the first hyphen: "12-map.svg" gives 12.
        const PictureId id(LeadingInteger(file.baseName().section(u'-', 0, 0)));
        const QString stored = WritePicture(file, id, folder);
        if (std::ranges::count(source.ArchivedPictures, id) > 0)
            archived += stored;
    }
    // A course without archived pictures gets no archive at all.
    if (archived.isEmpty())
        return;
    const QString archive = folder.filePath(u"imarc.eia"_qs);
    if (const ZipResult result = WriteZip(archive, BareZipEntries(archived), installation.ArchivePassword()); !result)
        throw Failure(result.Error);
    // The loose copies go only after the archive was written without error, because from then on
    // it holds the only copy in the folder.
    std::ranges::for_each(archived, DeleteFile);
}

// With 96 pixels to the inch in a drawing, a width of 192 becomes 192 * 300 / 96 = 600 pixels,
// which is still two inches.
constexpr int kGeneratorImageDotsPerInch = 300;

/// The pictures of generated questions are shared by every course, so a name that is there already is kept.
void WriteGeneratorImages(const Installation& installation, const CourseSource& source) {
    // The folder is optional, and a missing one is no error.
    if (source.GeneratorImageFolder.isEmpty() || !QFileInfo(source.GeneratorImageFolder).isDir())
        return;
    const GeneratorImageTable images(installation.DatabasesFolder(), installation);
    for (const QString& path : ListFiles(source.GeneratorImageFolder)) {
        const QFileInfo file(path);
        if (images.FindByName(file.completeBaseName()))
            continue;
        // Drawings are made at the resolution of print, and say so, so that they show and print at their own size.
        QImageReader reader(file.filePath());
        // Set before reading, so that the drawing is rendered at the larger size and not enlarged
        // afterwards.
        if (file.suffix().compare(u"svg"_qs, Qt::CaseInsensitive) == 0)
            reader.setScaledSize(reader.size() * kGeneratorImageDotsPerInch / 96);
        QImage picture = reader.read();
        if (picture.isNull())
            throw Failure(u"The picture %1 could not be read."_qs.arg(file.filePath()));
        if (file.suffix().compare(u"svg"_qs, Qt::CaseInsensitive) == 0) {
            // Images store their resolution per metre: 300 / 0.0254 rounds to 11811.
            const int dotsPerMeter = qRound(kGeneratorImageDotsPerInch / 0.0254);
            picture.setDotsPerMeterX(dotsPerMeter);
            picture.setDotsPerMeterY(dotsPerMeter);
        }
        // Stored as PNG whatever the format of the file, under the file name without its last
        // extension.
        images.Add(file.completeBaseName(), PictureToBytes(picture, u"png"_qs));
    }
}

void WriteSettings(const CourseSource& source, const QDir& folder) {
    IniFile course;
    course.SetInteger(u"General"_qs, u"CourseID"_qs, source.Slot);
    course.SetString(u"General"_qs, u"Name"_qs, source.Name);
    for (const StandardRow& node : source.Nodes) {
        // A tree is named after its root, the node without a parent: the root of tree 400 gives
        // the section STATE400 its name, in unabridged text.
        if (node.Parent == 0 && node.Key.Tree >= kFirstStandardsTree)
            course.SetString(u"STATE%1"_qs.arg(node.Key.Tree), u"Name"_qs, node.Text);
    }
    course.Save(folder.filePath(u"course.ini"_qs));

    // Without skills, no classification.ini is written.
    if (source.ThinkingSkills.isEmpty())
        return;
    IniFile classification;
    classification.SetString(u"Taxonomy"_qs, u"TitleA"_qs, u"Thinking_Skills"_qs);
    // Raised before use, so the keys run from Taxonomy1A upwards.
    for (int number = 0; const QString& skill : source.ThinkingSkills)
        classification.SetString(u"Taxonomy"_qs, u"Taxonomy%1A"_qs.arg(++number), skill);
    classification.Save(folder.filePath(u"classification.ini"_qs));
}

}  // namespace

void BuildCourse(const Installation& installation, const CourseSource& source, const QString& folder) {
    // The steps must write to the draft they are given, not to the final folder.
    CreateWholeFolder(folder, [&](const QString& draft) {
        WriteTables(installation, source, draft);
        WritePictures(installation, source, draft);
        WriteSettings(source, draft);
    });
    // These go to the shared folder, outside the draft, so they come last: a failure while the
    // course is built leaves the shared pictures untouched.
    WriteGeneratorImages(installation, source);
}
