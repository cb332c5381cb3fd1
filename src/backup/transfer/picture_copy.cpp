#include "backup/transfer/picture_copy.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "backup/transfer/id_rules.h"
#include "database/import_undo.h"
#include "platform/system/files.h"
#include "platform/system/scratch_files.h"

namespace {

constexpr int kLastPicture = 99999;
constexpr int kKeyLength = 7;

}  // namespace

QString RenumberInlinePictures(const QString& markup, const std::function<int(int)>& newNumber) {
    if (!markup.contains(u"<image"))
        return markup;
    static const QRegularExpression tag(u"<image(?:-[lcr])?>\\s*([0-9]{7})(?![0-9])"_qs);
    QString result = markup;
    for (const QRegularExpressionMatch& match : tag.globalMatch(markup))
        result.replace(match.capturedStart(1), kKeyLength, FormatRecordKey(newNumber(match.captured(1).toInt())));
    return result;
}

int PictureCopy::Take(int picture) {
    if (picture <= 0)
        return 0;
    if (const auto known = newNumbers_.find(picture); known != newNumbers_.end())
        return known->second;
    const bool logs = job_.Observer.KeepsLog();
    if (logs)
        job_.Observer.Log(u"Mapping image: %1"_qs.arg(picture));
    const int number = NewNumber(picture);
    if (number > kHighestRecordId)
        throw Failure(u"The new number of picture %1 would be too large.  Nothing was imported."_qs.arg(picture));
    if (logs)
        job_.Observer.Log(u"Mapped to: %1"_qs.arg(number));
    return newNumbers_[picture] = number;
}

int PictureCopy::NewNumber(int picture) {
    const RemapMode mode = job_.Settings.Remap;
    const bool staysPublished =
        picture < kUserMadeIdRange.First && !job_.Settings.OfficeMode && mode != RemapMode::Normal;
    if (job_.KeepsIds() || staysPublished)
        return picture;
    if (mode == RemapMode::Offset)
        return RangeSetting(job_.Home, u"RangeStart"_qs) + picture;
    if (mode == RemapMode::ByCourse)
        return ByCourseId(picture, job_.Course);
    return NextUnusedNumber();
}

int PictureCopy::NextUnusedNumber() {
    if (next_ == 0) {
        IdRange range{1, kLastPicture};
        if (job_.Settings.Remap == RemapMode::ToZorvane)
            range = kDefaultIdRange;
        else if (job_.Settings.Remap == RemapMode::ToRange)
            range = {RangeSetting(job_.Home, u"RangeStart"_qs), RangeSetting(job_.Home, u"RangeEnd"_qs)};
        else if (job_.Settings.Remap == RemapMode::Normal && !job_.Settings.OfficeMode)
            range.First = kUserMadeIdRange.First;
        next_ = job_.Destination.Tables.Bank().NextPictureId(range).Number();
    }
    // Pictures inside texts and those of reference tables are known only by their files.
    while (job_.Destination.Pictures.Contains(next_))
        ++next_;
    return next_++;
}

void PictureCopy::CopyFiles(const TransferPlan& plan, ImportUndo* undo) {
    job_.Observer.Log(u"Copying images"_qs);
    // The pictures that differ are written a few dozen at a time, each group kept at once, and those that take the
    // place of others all together at the end, so that the disk is waited for once for many files rather than for each.
    constexpr std::size_t kTogether = 64;
    FileBatch replacing;
    QStringList leaving;
    std::vector<Change> changes;
    for (const auto& [picture, number] : newNumbers_) {
        if (std::optional<Change> change = Compare(picture, number))
            changes.push_back(std::move(*change));
        if (changes.size() == kTogether) {
            Write(changes, replacing, leaving, undo);
            changes.clear();
        }
    }
    Write(changes, replacing, leaving, undo);
    replacing.Commit();
    // Only now that the new files stand, so that the picture is never without one.
    for (const QString& path : leaving) {
        if (!DeleteFile(path))
            throw Failure(u"The program was unable to delete the file: "_qs + path);
        namesChanged_ = true;
    }
    CopySchemeSigns(plan.Of(TableCode::PrintSchemes), undo);
    DeleteSchemeSigns(plan.SchemesLeftBehind, undo);
    if (!job_.IsBackup()) {
        SyncScratchFiles(newFiles_);
        // Replacing a file makes its name durable itself; only names that came or went wait for this.
        if (namesChanged_)
            SyncFolder(job_.Destination.Tables.Folder());
    }
}

std::optional<PictureCopy::Change> PictureCopy::Compare(int picture, int number) {
    if (job_.PicturesInPlace) {
        const QMap<QString, QString> loose = job_.Source.Pictures.LooseFiles(picture);
        for (const auto& [suffix, path] : loose.asKeyValueRange()) {
            job_.PicturesInPlace->push_back({FormatRecordKey(number) + suffix, path});
            job_.Observer.Log(u"Packed image from %1"_qs.arg(path));
        }
        if (!loose.isEmpty())
            return std::nullopt;
    }
    // A picture left packed in a backup file is unpacked only when it differs from the course's. Its size and CRC-32
    // stand for its bytes: a change that kept both would be a chance of one in four billion.
    std::optional<PictureFileSet> present;
    if (const std::optional<PictureFileSums> sums = job_.Source.Pictures.PackedSums(picture)) {
        present = job_.Destination.Pictures.Read(number);
        if (SumsOf(*present) == *sums)
            return std::nullopt;
    }
    PictureFileSet files = job_.Source.Pictures.Read(picture);
    if (job_.Source.Pictures.IsDamaged(picture, files))
        damaged_.push_back(picture);
    if (files.isEmpty()) {
        job_.Observer.Log(u"Image %1 was not found"_qs.arg(picture));
        return std::nullopt;
    }
    if (!present)
        present = job_.Destination.Pictures.Read(number);
    if (files == *present)
        return std::nullopt;
    return Change{picture, number, std::move(files), present->keys()};
}

void PictureCopy::Write(const std::vector<Change>& changes, FileBatch& replacing, QStringList& leaving,
                        ImportUndo* undo) {
    const QString folder = job_.Destination.Tables.Folder();
    const auto target = [&](const Change& change) { return folder + u'/' + FormatRecordKey(change.Number); };
    // Left there, a file of the overwritten picture in another format would be shown in its place.
    const auto left = [](const Change& change) {
        QStringList suffixes = change.Present;
        suffixes.removeIf(
            [&](const QString& suffix) { return change.Files.keys().contains(suffix, Qt::CaseInsensitive); });
        return suffixes;
    };
    if (undo) {
        QStringList kept;
        for (const Change& change : changes) {
            const QString to = target(change);
            for (const QString& suffix : change.Files.keys()) {
                // The course had no file of that number when the import began, in any letter case, so there is
                // nothing to keep. Looking for a twin in another case would read through the whole folder for each
                // file; only one that appeared since, under this very name, is kept.
                if (change.Present.isEmpty() && !QFileInfo::exists(to + suffix))
                    undo->Created(to + suffix);
                else
                    kept << to + suffix;
            }
            for (const QString& suffix : left(change))
                kept << to + suffix;
        }
        undo->Keep(kept);
    }
    for (const Change& change : changes) {
        const QString from = job_.Source.Pictures.Folder() + u'/' + FormatRecordKey(change.Picture);
        const QString to = target(change);
        for (const auto& [suffix, bytes] : change.Files.asKeyValueRange()) {
            // A number that no row showed before needs no safe replacing: it is synced before the import ends.
            if (change.Present.isEmpty()) {
                WriteScratchFile(to + suffix, bytes);
                newFiles_ << to + suffix;
                namesChanged_ = true;
            } else {
                replacing.Write(to + suffix, bytes);
            }
            job_.Observer.Log(u"Copied image from %1%3 to %2%3"_qs.arg(from, to, suffix));
        }
        for (const QString& suffix : left(change))
            leaving << to + suffix;
    }
}

void PictureCopy::CopySchemeSigns(const TablePlan& schemes, ImportUndo* undo) const {
    const QString goOn = u"GoOn_"_qs;
    const QString stop = u"Stop_"_qs;
    // One listing for both signs: a backup's folder holds thousands of pictures.
    for (const QString& path : ListFiles(job_.Source.Pictures.Folder(), {goOn + u'*', stop + u'*'})) {
        const QString name = QFileInfo(path).fileName();
        const QString& sign = name.startsWith(goOn, Qt::CaseInsensitive) ? goOn : stop;
        const QString rest = name.mid(sign.size());
        const int scheme = ParseRecordKey(rest.left(kKeyLength));
        if (std::ranges::find(schemes.Copied, scheme) == schemes.Copied.end())
            continue;
        const QString newName = sign + FormatRecordKey(schemes.NewIds.at(scheme)) + rest.mid(kKeyLength);
        if (undo)
            undo->Keep(job_.Destination.Tables.Folder() + u'/' + newName);
        CopyFileReplacing(path, job_.Destination.Tables.Folder() + u'/' + newName);
    }
}

/// Left there, a sign would be shown by whatever scheme is given the number next.
void PictureCopy::DeleteSchemeSigns(const std::vector<int>& schemes, ImportUndo* undo) {
    const QString folder = job_.Destination.Tables.Folder();
    for (const int scheme : schemes) {
        for (const QString& sign : {u"GoOn_"_qs, u"Stop_"_qs}) {
            const QString name = sign + FormatRecordKey(scheme);
            for (const QString& path : ListFiles(folder, {name, name + u".*"_qs, name + u"L.*"_qs})) {
                if (undo)
                    undo->Keep(path);
                if (!DeleteFile(path))
                    throw Failure(u"The program was unable to delete the file: "_qs + path);
                namesChanged_ = true;
            }
        }
    }
}
