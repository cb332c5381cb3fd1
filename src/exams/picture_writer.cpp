/*
 * Brings picture files into the course folder in steps that can be undone until the question's
 * rows are committed. The order is Prepare, PutInPlace, the commit, then Finish. The path lists
 * are the undo record: each step notes what it is about to do, and TakeBack and the destructor
 * work from those notes.
 */
#include "exams/picture_writer.h"

#include "database/course_database.h"
#include "exams/picture_reference.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace {

const QString kWaitingSuffix = u".new"_qs;
const QString kAsideSuffix = u".old"_qs;

}  // namespace

// After Finish the lists used here are empty and nothing happens. Before it, old files are put
// back first, then the new files and those still waiting are deleted.
DraftPictureWriter::~DraftPictureWriter() {
    try {
        TakeBack();
    } catch (const Failure&) {
        // The failure that stopped the save is the one to report.
    }
    for (const QString& path : written_)
        DeleteFile(path);
}

void DraftPictureWriter::Prepare(QuestionDraft& draft) {
    Prepare(draft.NewDescriptionPicture, draft.Content.Description.Picture);
    for (size_t index = 0; index < draft.NewAnswerPictures.size(); ++index)
        Prepare(draft.NewAnswerPictures[index], draft.Content.Answers[index].Picture);
    discarded_ = std::exchange(draft.DiscardedPictures, {});
}

void DraftPictureWriter::PutInPlace() {
    try {
        // Each is noted before it moves, since a move can fail after the rename, while it waits for the disk.
        for (const QString& path : replaced_) {
            if (PathExists(path)) {
                aside_ << path;
                MoveFileReplacing(path, path + kAsideSuffix);
            }
            placed_ << path;
            MoveFileReplacing(path + kWaitingSuffix, path);
        }
    } catch (const Failure&) {
        TakeBack();
        throw;
    }
}

void DraftPictureWriter::TakeBack() {
    // Emptying the list while walking it lets the destructor call this again after PutInPlace has
    // failed, without undoing anything twice.
    for (const QString& path : std::exchange(placed_, {})) {
        // A file with old bytes aside is not deleted, since the loop below moves those bytes over
        // it.
        if (!aside_.contains(path))
            DeleteFile(path);
    }
    for (const QString& path : std::exchange(aside_, {})) {
        // A path is noted before its move, so the aside copy may not exist. Then the original
        // never left its place.
        if (PathExists(path + kAsideSuffix))
            MoveFileReplacing(path + kAsideSuffix, path);
    }
}

void DraftPictureWriter::Finish() {
    // Cleared before anything else, so the destructor can no longer delete files that the
    // committed rows show.
    written_.clear();
    placed_.clear();
    for (const QString& path : std::exchange(aside_, {}))
        DeleteFile(path + kAsideSuffix);
    try {
        for (const PictureId id : discarded_) {
            // Looks at the stored rows, so it gives the right answer only after the commit.
            if (!id.IsBlank() && !IsPictureInUse(course_, id))
                outdated_ += FilesOf(id);
        }
    } catch (const Failure&) {
        // A picture that could not be checked stays: the question is saved all the same.
    }
    for (const QString& path : outdated_)
        DeleteFile(path);
}

void DraftPictureWriter::Prepare(std::optional<PendingPicture>& pending, PictureId& id) {
    if (!pending)
        return;
    // Must be read before the id is filled in, because it decides whether the bytes go to a
    // waiting file or straight to the final name.
    const bool replaces = !id.IsBlank();
    if (!replaces)
        id = UnusedNumber();

    QStringList old = FilesOf(id);
    for (const auto& [ending, bytes] : pending->Files) {
        const QString name = id.Key() + ending;
        const QString path = QDir(course_.Folder()).filePath(name);
        const QString target = replaces ? path + kWaitingSuffix : path;
        // Noted first: a write that fails after creating the file leaves it for the clean-up.
        written_ << target;
        WriteFileBytes(target, bytes);
        if (replaces)
            replaced_ << path;
        // What is left in the list has no successor: if a picture had .jpg and now comes as .png,
        // the .jpg is deleted in Finish. Case is ignored because file names on disk may differ in
        // it.
        old.removeIf([&](const QString& file) { return file.endsWith(name, Qt::CaseInsensitive); });
    }
    outdated_ += old;
    pending.reset();
}

/// Pictures inside a text have files but no row, so the folder has a say too.
PictureId DraftPictureWriter::UnusedNumber() const {
    const IdRange range = course_.QuestionIdRange();
    // Starts at the number the bank proposes and goes up past every number that already has files.
    for (int number = course_.Bank().NextPictureId(range).Number(); range.Contains(number); ++number) {
        if (FilesOf(PictureId(number)).isEmpty())
            return PictureId(number);
    }
    throw Failure(u"There is no room for another picture: the numbers up to %1 are used up."_qs.arg(range.Last));
}

QStringList DraftPictureWriter::FilesOf(PictureId id) const {
    return ListFiles(course_.Folder(), {id.Key() + u".*"_qs, id.Key() + u"L.*"_qs});
}

bool IsPictureInUse(const CourseDatabase& course, PictureId picture, QuestionId butQuestion,
                    DescriptionId butDescription) {
    for (const QuestionRow& question : course.Questions().Rows()) {
        const auto shows = [&](const QuestionAnswer& answer) {
            // The exception covers only the picture fields of that question. A reference inside
            // its text still counts.
            return (question.Id != butQuestion && answer.Picture == picture) || RefersToPicture(answer.Text, picture);
        };
        if (RefersToPicture(question.Text, picture) || std::ranges::any_of(question.Answers, shows))
            return true;
    }
    for (const DescriptionRow& description : course.Descriptions().Rows()) {
        if ((description.Id != butDescription && description.Picture == picture) ||
            RefersToPicture(description.Text, picture))
            return true;
    }
    for (const ReferenceTableRow& table : course.ReferenceTables().Rows()) {
        if (table.Picture == picture)
            return true;
    }
    return false;
}
