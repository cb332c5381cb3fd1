/*
 * Prepares course databases for shipping in three separate jobs: writing installer scripts,
 * copying and stripping course tables, and repairing standards tables. The installer job loads the
 * areas and hands each named course to the script writer, which fills the template's placeholders
 * and saves the result beside the template. The distribution job walks the work tree, copies
 * tables into the twin folder of the image tree and then deletes rows from the copies, so it must
 * keep off the work tree itself.
 */
#include "backup/inhouse/inhouse_modes.h"

#include <QDir>
#include <QFileInfo>

#include "common/areas.h"
#include "common/installation.h"
#include "database/course_database.h"
#include "database/repair/table_repair.h"
#include "database/rows/question_rows.h"
#include "database/rows/tree_rows.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace {

// The first number out of bounds for a shipped question: 19999 passes in RunDistribution, 20000 is
// reported.
constexpr int kFirstUserMadeQuestion = 20000;

// Makes two paths comparable as prefixes, whatever their case: "c:\work" becomes "C:/WORK/". The
// closing slash keeps "C:/WORK2/" from counting as a folder inside "C:/WORK/".
QString Normal(const QString& path) {
    QString normal = QDir::cleanPath(QString(path).replace(u'\\', u'/')).toUpper();
    return normal.endsWith(u'/') ? normal : normal + u'/';
}

// The folder itself comes first, so RunDistribution also considers the top of the work tree.
QStringList AllFoldersBelow(const QString& folder) {
    QStringList folders{folder};
    for (const QString& subfolder : ListFolders(folder))
        folders += AllFoldersBelow(subfolder);
    return folders;
}

/// The twin below `image` of a folder below `work`.
QString TwinFolder(const QString& folder, const QString& work, const QString& image) {
    // For "/work/Math/Algebra" below "/work" this is "Math/Algebra". The work folder itself gives
    // ".", which must map to the image folder.
    const QString below = QDir(work).relativeFilePath(folder);
    return below == u"."_qs ? image : QDir(image).filePath(below);
}

// Files of the same name in `to` are overwritten; others already there stay.
void CopyMatching(const QString& from, const QString& to, const QStringList& patterns) {
    for (const QString& file : ListFiles(from, patterns))
        CopyFileReplacing(file, QDir(to).filePath(QFileInfo(file).fileName()));
}

}  // namespace

bool CourseShipsWithExams(const QString& folderName) {
    // Each entry is sought anywhere in the lower-cased folder name, so "Physics 2" matches
    // "physics". An entry must be in lower case, or it never matches.
    static const QStringList courses{u"hs english"_qs,        u"math a"_qs,        u"math b"_qs,        u"biology"_qs,
                                     u"chemistry"_qs,         u"earth science"_qs, u"spanish 3"_qs,     u"italian 3"_qs,
                                     u"german 3"_qs,          u"french 3"_qs,      u"matematicas a"_qs, u"physics"_qs,
                                     u"hs global history"_qs, u"hs us history"_qs};
    const QString name = folderName.toLower();
    return std::ranges::any_of(courses, [&](const QString& course) { return name.contains(course); });
}

QString WriteInstallerScript(const AreaRecord& area, const CourseRecord* course, const QString& templatePath,
                             const QString& upgradesFolder, const QString& year, const QString& title) {
    QString text = ReadTextFile(templatePath);
    // The last folder names form the path: a course in "/data/Zorvane/Math/Algebra" gives
    // "\Math\Algebra\", an area in "/data/Zorvane/Math" gives "\Math\".
    const QStringList parts = QDir::cleanPath(course ? course->Folder : area.Folder).split(u'/', Qt::SkipEmptyParts);
    const QString relative = course ? u"\\%1\\%2\\"_qs.arg(parts.value(parts.size() - 2), parts.value(parts.size() - 1))
                                    : u"\\%1\\"_qs.arg(parts.value(parts.size() - 1));
    const QString name = course ? course->Name : area.Name;
    text.replace(u"<coursename>"_qs, course ? course->Name : QString());
    text.replace(u"<areaname>"_qs, area.Name);
    text.replace(u"<acpath>"_qs, relative);
    if (!year.isEmpty())
        text.replace(u"<year>"_qs, year);
    if (!title.isEmpty())
        text.replace(u"<title>"_qs, title);
    // The template's own name supplies the rest: "template_courseonly.wse" for the course
    // "Algebra" becomes "Algebra_courseonly.wse".
    QString scriptName = QFileInfo(templatePath).fileName().replace(u"template"_qs, name);
    // Area 3 with course 12 gives 3012. The numbers stay distinct as long as course ids are below
    // 1000.
    const QString number =
        course ? QString::number(area.AreaId * 1000 + course->CourseId) : QString::number(area.AreaId);
    QString destination = (course ? u"\\CourseUpgrades\\"_qs : u"\\AreaUpgrades\\"_qs) + number;
    destination = year.isEmpty() ? u"\\FullUprades"_qs + destination
                                 : u"\\SupplementalUpgrades"_qs + destination + u"_"_qs + year;
    // The name comes from the area or course record, and a folder separator in it would send the
    // script elsewhere, so this is checked before anything is written.
    if (!IsBareFileName(scriptName))
        throw Failure(u"The installer script for %1 cannot be named \"%2\"."_qs.arg(name, scriptName));
    CreateFolderPath(QDir(upgradesFolder).filePath(QString(destination).replace(u'\\', u'/').section(u'/', 0, -2)));
    // With the year "2024" the script becomes "Algebra_courseonly_2024.wse", so it does not
    // overwrite the one made without a year.
    if (!year.isEmpty()) {
        text.replace(u"<destpath>"_qs, destination);
        scriptName.replace(u".wse"_qs, u"_"_qs + year + u".wse"_qs);
    }
    const QString path = QFileInfo(templatePath).dir().filePath(scriptName);
    WriteTextFile(path, text);
    return path;
}

QStringList MakeInstallerScripts(const QString& imageFolder, const QString& scriptFolder,
                                 const QString& upgradesFolder) {
    const QString templatePath = ResolvePath(QDir(scriptFolder).filePath(u"template_courseonly.wse"_qs));
    if (!QFileInfo::exists(templatePath))
        throw Failure(u"There is no installer template in %1."_qs.arg(scriptFolder));
    QStringList written;
    for (const AreaRecord& area : LoadAreas(imageFolder)) {
        for (const CourseRecord& course : area.Courses) {
            // A course without a name would yield a script called just "_courseonly.wse".
            if (!course.Name.isEmpty())
                written.push_back(WriteInstallerScript(area, &course, templatePath, upgradesFolder));
        }
    }
    return written;
}

QStringList RunDistribution(const Installation& installation, const QString& workFolder, const QString& imageFolder) {
    QStringList invalid;
    if (workFolder.isEmpty() || imageFolder.isEmpty())
        throw Failure(u"The work and image folders of the distribution are not set."_qs);
    for (const QString& folder : AllFoldersBelow(workFolder)) {
        const QString image = TwinFolder(folder, workFolder, imageFolder);
        // An image folder inside the work folder is skipped, since the deletions below would then
        // strike the work tree. A folder whose twin has no quests.dbf is not a course to refresh;
        // no new course folder is made in the image.
        if (Normal(image).startsWith(Normal(workFolder)) || !QFileInfo::exists(ResolvePath(image, u"quests.dbf"_qs)))
            continue;
        const QString name = QFileInfo(folder).fileName();
        // The open extensions bring along the files that lie beside a table under its name.
        QStringList tables{u"descript.*"_qs, u"imarc.eia"_qs,  u"printopt.*"_qs, u"quests.*"_qs,
                           u"questype.*"_qs, u"standard.*"_qs, u"stanques.*"_qs};
        if (CourseShipsWithExams(name))
            tables += {u"exams.*"_qs, u"examques.*"_qs};
        CopyMatching(folder, image, tables);
        CopyMatching(folder, image, {u"classification.*"_qs, u"course.*"_qs});

        // Opened on the image folder after the copying, so the deletions leave the work tables as
        // they are.
        const CourseDatabase copy(image, installation);
        for (const auto& table : {copy.Standards()}) {
            // The rows are gathered in a vector first, so that the loop does not walk the table
            // while deleting from it.
            for (const StandardRow& row : table.Rows().ToVector()) {
                if (row.Key.Tree != kClassificationTree)
                    table.Delete(row);
            }
            table.Pack();
        }
        for (const ClassificationRow& row : copy.Classifications().Rows().ToVector()) {
            if (row.Key.Tree != kClassificationTree)
                copy.Classifications().Delete(row);
        }
        copy.Classifications().Pack();
        // One bad number is enough: the course is reported once and its remaining questions are
        // not looked at.
        for (const QuestionHeadRow& question : copy.QuestionHeads().Rows()) {
            if (question.Id.Number() <= 0 || question.Id.Number() >= kFirstUserMadeQuestion) {
                invalid.push_back(u"Invalid question in "_qs + image);
                break;
            }
        }
        copy.CloseTables();
    }
    return invalid;
}

QStringList RepairStandardTables(const Installation& installation) {
    QStringList repaired;
    for (const QString& file : ListFiles(installation.ProgramFolder(), {u"*.dbf"_qs})) {
        if (!file.toLower().contains(u"standard"_qs))
            continue;
        const QString name = QFileInfo(file).completeBaseName();
        // The failure of one table must not keep the others from being repaired.
        try {
            RepairTable(installation.ProgramFolder(), name, installation);
            repaired.push_back(name);
        } catch (const std::exception&) {
            // Those that cannot be opened are left out of the list.
        }
    }
    return repaired;
}
