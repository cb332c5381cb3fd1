/*
 * Packs a game and the questions it asks into one zip that another computer can take in, and
 * unpacks such a zip again. Building works in a private folder: question rows go into a small
 * database there, their pictures into an inner archive, the game into an activity text, and the
 * outer zip gathers all three. Unpacking judges the member list before it writes a member, and
 * reads the activity text before it reports success. Both emptying and listing the work folder
 * matter, because what lies in it decides what is packed or found.
 */
#include "game/storage/activity_package.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <set>

#include "game/storage/activity_text.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/zip_archive.h"
#include "questions/media/image_archive.h"
#include "questions/media/media_options.h"

namespace {

// Copies the row found under the key, and does nothing when the source has none. A row the target
// already holds is updated under its own Place, since the source's Place belongs to another table.
template <class Row, class Key>
void CopyRow(const CourseDatabase& source, const CourseDatabase& target, TagOf<Row> tag, const Key& key) {
    const std::optional<Row> row = source.TableOf<Row>().Find(tag, key);
    if (!row)
        return;
    const Table<Row> into = target.TableOf<Row>();
    if (std::optional<Row> held = into.Find(tag, key)) {
        Row copy = *row;
        copy.Place = held->Place;
        into.Update(copy);
    } else {
        into.Append(*row);
    }
}

// Walks from a node up through Parent. A node the target holds is left as it is, but the walk goes
// on past it, since its parents may still be lacking.
void CopyNodeChain(const CourseDatabase& source, const CourseDatabase& target, StandardKey node, bool customCourse) {
    std::set<int> seen;
    // A node met a second time ends the walk, so a chain of parents that leads back into itself
    // cannot run forever.
    while (seen.insert(node.Node).second) {
        const std::optional<StandardRow> row = source.Standards().Find(StandardRow::ByKey, node);
        if (!row)
            return;
        if (!target.Standards().Contains(StandardRow::ByKey, node)) {
            target.Standards().Append(*row);
            CopyRow(source, target, FullStandardRow::ByKey, node);
        }
        // The test comes after the copy, so the node a question is filed under travels even when
        // its parent lies below the range. With A under B, both in the range, and B under a lower
        // number, A and B are copied and the walk ends there.
        if (!customCourse && row->Parent < kUserMadeIdRange.First)
            return;
        node.Node = row->Parent;
    }
}

void AddInlinePictures(const QString& markup, std::set<int>& pictures) {
    // Takes exactly seven digits after the tag: 0001234 gives picture 1234, while eight digits in
    // a row give nothing.
    static const QRegularExpression tag(u"<image(?:-[lcr])?>\\s*([0-9]{7})(?![0-9])"_qs);
    for (const QRegularExpressionMatch& match : tag.globalMatch(markup))
        pictures.insert(match.captured(1).toInt());
}

// Collects the numbers named in the markup of the question, its description and its answers, and
// those set as pictures of their own. The set keeps a picture used twice from being packed twice.
std::set<int> PicturesOf(const CourseDatabase& course, QuestionId id) {
    std::set<int> pictures;
    if (const std::optional<Question> question = course.Bank().Find(id)) {
        AddInlinePictures(question->Text, pictures);
        AddInlinePictures(question->Description.Text, pictures);
        for (const QuestionAnswer& answer : question->Answers) {
            AddInlinePictures(answer.Text, pictures);
            if (!answer.Picture.IsBlank())
                pictures.insert(answer.Picture.Number());
        }
        if (!question->Description.Picture.IsBlank())
            pictures.insert(question->Description.Picture.Number());
    }
    return pictures;
}

/// The package's image archive members: each picture's files in the course folder, with the launch files that lie
/// there too, so that an option file's "&" form finds them after import; or else the picture wherever the course keeps
/// it, its own archive included.
std::vector<ZipEntry> MediaEntries(const CoursePictures& pictures, const QString& courseFolder,
                                   const std::set<int>& ids) {
    std::vector<ZipEntry> entries;
    std::set<QString> names;
    const auto add = [&](const QString& path) {
        const QString name = QFileInfo(path).fileName();
        // Members carry bare names without folders, so two files whose names differ only in case
        // would clash. The first one added stays.
        if (names.insert(name.toLower()).second)
            entries.push_back({.Name = name, .SourcePath = path});
    };
    for (const int id : ids) {
        const QString key = FormatRecordKey(id);
        QStringList files = QuestionMediaFiles(courseFolder, key);
        // Files lying outside the course folder are dropped here. If that leaves none, the search
        // through the course's picture places below takes over.
        files.removeIf([&](const QString& file) { return !IsSamePath(QFileInfo(file).absolutePath(), courseFolder); });
        for (const QString& file : files)
            add(file);
        if (files.isEmpty()) {
            if (const std::optional<PictureFile> found = pictures.FindImageFile(key))
                add(found->Path);
        }
    }
    return entries;
}

/// The five question tables with their companion files, the image archive and the activity, with room to spare.
constexpr qsizetype kMostPackageMembers = 64;

// Deletes everything in the folder, so it must never be given one that holds a user's files.
void EmptyFolder(const QString& folder) {
    DeleteFolderTree(folder);
    QDir().mkpath(folder);
}

}  // namespace

// Safe to repeat for questions that share a description or a node: rows are looked up in the
// target before they are added.
void CopyQuestionToDatabase(const CourseDatabase& source, const CourseDatabase& target, QuestionId question,
                            bool customCourse) {
    const std::optional<QuestionRow> row = source.Questions().Find(question);
    if (!row)
        return;
    CopyRow(source, target, QuestionRow::ById, question);
    CopyRow(source, target, QuestionTypeRow::ById, question);
    if (!row->Group.IsBlank()) {
        if (source.Descriptions().Contains(row->Group))
            CopyRow(source, target, DescriptionRow::ById, row->Group);
        else if (!target.Descriptions().Contains(row->Group))
            target.Descriptions().Append({.Id = row->Group});
    }
    for (const ClassificationRow& filed : source.Classifications().Rows(ClassificationRow::ByQuestion, question)) {
        // Looked up by node and question together, as one question may be filed under several
        // nodes. Only these two values are carried over.
        if (!target.Classifications().Contains(ClassificationRow::ByKeyAndQuestion, filed.Key, question))
            target.Classifications().Append({.Key = filed.Key, .Question = question});
        CopyNodeChain(source, target, filed.Key, customCourse);
    }
}

QString BuildActivityPackage(const CourseDatabase& course, const GameState& game, const QString& packagePath,
                             const PackageOptions& options) {
    const QString failed =
        u"The activity package %1 could not be written."_qs.arg(QDir::toNativeSeparators(packagePath));
    const QString tables = QDir(options.WorkFolder).filePath(u"tables"_qs);
    try {
        EmptyFolder(options.WorkFolder);
        QDir().mkpath(tables);
        std::set<int> pictures;
        {
            const CourseDatabase work(tables, course.Options().Deferred());
            for (const PlayQuestion* question : game.AllQuestions()) {
                // A game can hold the same question at several places, for instance in each
                // version of a test; its rows are needed once.
                if (question->IsBlank() || work.Questions().Contains(question->Id))
                    continue;
                // A question left out here takes its pictures with it, but the activity text still
                // names it, since that is written from the whole game.
                if (options.OnlyUserMade && question->Id.Number() < kUserMadeIdRange.First)
                    continue;
                CopyQuestionToDatabase(course, work, question->Id, options.CustomCourse);
                pictures.merge(PicturesOf(course, question->Id));
            }
            // Only the question tables travel.
            for (const char* name : {"descript", "quests", "questype", "standard", "stanques"})
                work.OpenTable(QString::fromLatin1(name));
            // The zip is made from the files on disk, so the rows have to be written out before
            // they are listed below.
            work.Sync();
        }
        std::vector<ZipEntry> entries;
        const QDir tableFolder(tables);
        for (const QString& file : tableFolder.entryList(QDir::Files)) {
            // Compared without extension or case, so that a table's companion files of the same
            // name go along with it.
            const QString stem = QFileInfo(file).completeBaseName().toLower();
            if (stem == u"descript" || stem == u"quests" || stem == u"questype" || stem == u"standard" ||
                stem == u"stanques")
                entries.push_back({.Name = file, .SourcePath = tableFolder.filePath(file)});
        }
        // The scratch folder is a subfolder of the work folder, so nothing put there is among the
        // files listed for the outer zip.
        const CoursePictures coursePictures =
            options.Pictures.Places().CourseFolder.isEmpty()
                ? CoursePictures(PicturePlaces{.CourseFolder = course.Folder(),
                                               .ScratchFolder = QDir(options.WorkFolder).filePath(u"pictures"_qs)})
                : options.Pictures;
        if (const std::vector<ZipEntry> media = MediaEntries(coursePictures, course.Folder(), pictures);
            !media.empty()) {
            const QString archive = QDir(options.WorkFolder).filePath(kImageArchiveName);
            if (const ZipResult packed = WriteZip(archive, media, coursePictures.Places().ArchivePassword); !packed)
                return failed + u"\n\n"_qs + packed.Error;
        }
        // A package called unit.2.qvlp holds unit.2.qvla, as only the last extension is taken off.
        const QString activity = QFileInfo(packagePath).completeBaseName() + u".qvla"_qs;
        // The new guid goes into a copy, and the caller's game stays unchanged.
        GameState packed = game;
        if (packed.Session.Guid.isEmpty())
            packed.Session.Guid = QUuid::createUuid().toString();
        WriteTextFile(QDir(options.WorkFolder).filePath(activity), WriteActivityText(packed));
        // Lists only the top of the work folder, which holds the image archive, if there is one,
        // and the activity. The tables lie one level down and were added above.
        for (const QString& file : QDir(options.WorkFolder).entryList(QDir::Files))
            entries.push_back({.Name = file, .SourcePath = QDir(options.WorkFolder).filePath(file)});

        const ZipResult zipped = WriteZip(packagePath, entries);
        if (!zipped) {
            EmptyFolder(options.WorkFolder);
            return failed + u"\n\n"_qs + zipped.Error;
        }
    } catch (const std::exception& error) {
        DeleteFolderTree(options.WorkFolder);
        return failed + u"\n\n"_qs + QString::fromStdString(error.what());
    }
    EmptyFolder(options.WorkFolder);
    return {};
}

// Refuses step by step, from the cheapest test to the dearest: the zip opens, its members are few
// and plainly named, their unpacking is allowed, exactly one activity is among them, and that
// activity reads. On success the folder stays filled for the import.
UnpackedPackage UnpackActivityPackage(const QString& packagePath, const QString& workFolder) {
    const QString notAPackage =
        u"%1 is not a portable activity, or it is damaged."_qs.arg(QDir::toNativeSeparators(packagePath));
    try {
        EmptyFolder(workFolder);
    } catch (const std::exception& error) {
        return {.Failure = notAPackage + u"\n\n"_qs + QString::fromStdString(error.what())};
    }
    ZipReader reader(packagePath);
    if (!reader.IsOpen())
        return {.Failure = notAPackage + u"\n\n"_qs + reader.Error()};
    const QStringList members = reader.Members();
    if (members.size() > kMostPackageMembers)
        return {.Failure = notAPackage + u"\n\n"_qs +
                           u"It holds %1 files, more than an activity can hold."_qs.arg(members.size())};
    // The members are written side by side into a folder that was emptied, so that nothing has to be looked up in
    // it for each one.
    if (!std::ranges::all_of(members, IsBareFileName))
        return {.Failure = notAPackage};
    if (const QString refusal = reader.CheckUnpacking(members, {}); !refusal.isEmpty())
        return {.Failure = notAPackage + u"\n\n"_qs + refusal};
    try {
        if (!reader.ExtractScratchFiles(members, workFolder))
            return {.Failure = notAPackage + u"\n\n"_qs + reader.Error()};
    } catch (const Failure& failure) {
        return {.Failure = notAPackage + u"\n\n"_qs + MessageOf(failure)};
    }
    const QStringList activities = QDir(workFolder).entryList({u"*.qvla"_qs}, QDir::Files);
    // With two activities nothing would say which one the package is about, so that is refused
    // just as none is.
    if (activities.size() != 1)
        return {.Failure = notAPackage};
    const QString file = QDir(workFolder).filePath(activities.front());
    try {
        // Read in full to prove that it can be read and to fetch its guid; the game itself is then
        // let go, as the import works on the file.
        const ActivityTextResult read = ReadActivityText(ReadTextFile(file));
        if (!read.Game)
            return {.Failure = notAPackage};
        return {.Folder = workFolder, .ActivityFile = file, .Guid = read.Game->Session.Guid};
    } catch (const Failure& failure) {
        return {.Failure = notAPackage + u"\n\n"_qs + MessageOf(failure)};
    }
}
