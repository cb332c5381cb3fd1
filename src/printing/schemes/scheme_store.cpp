/*
 * Stores each print scheme as a row with its settings as XML, and its two pictures as files in the
 * course folder, named after the scheme's id. Both ways of saving look for an existing row, pass
 * it to Write within a batch and commit at the end. Write gives a new row its id before it stores
 * the pictures, as their names need it.
 */
#include "printing/schemes/scheme_store.h"

#include <QFileInfo>

#include "database/course_database.h"
#include "exams/current_exam.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "printing/schemes/scheme_text.h"

namespace {

const QString kGoOnPrefix = u"GoOn_"_qs;
const QString kStopPrefix = u"Stop_"_qs;

QStringList PictureFiles(const QString& folder, const QString& baseName) {
    // The dot keeps schemes apart whose ids begin alike: GoOn_1.* does not take in GoOn_12.png.
    return ListFiles(folder, {baseName, baseName + u".*"_qs, baseName + u"L.*"_qs});
}

void StorePicture(const QString& folder, const QString& baseName, const QString& source) {
    QString copy;
    // Without a source that exists, copy stays empty and the loop below deletes the pictures that
    // were there.
    if (!source.isEmpty() && PathExists(source)) {
        const QString extension = QFileInfo(source).suffix();
        copy = ResolvePath(folder, extension.isEmpty() ? baseName : baseName + u'.' + extension);
        // The copy must be made before old files go, since the source may be one of them. If Load
        // gave out GoOn_5L.png, it is first copied to GoOn_5.png and then deleted.
        CopyFileReplacing(source, copy);
    }
    for (const QString& file : PictureFiles(folder, baseName)) {
        if (copy.isEmpty() || !IsSamePath(file, copy))
            DeleteFile(file);
    }
}

bool IsSameName(QStringView first, QStringView second) {
    return first.compare(second, Qt::CaseInsensitive) == 0;
}

bool IsShared(const PrintSchemeRow& row) {
    return row.Owner == kSharedOwnerId && row.Name == ExamPrintScheme::kDefaultName;
}

}  // namespace

PrintSettings PrintSchemeStore::Load(PrintSchemeId id, const PrintSettings& settings) const {
    const std::optional<PrintSchemeRow> row = course_.PrintSchemes().Find(id);
    PrintSettings loaded = ParsePrintScheme(row ? row->Xml : QString(), settings);
    // Without a file this is an empty path, so a picture from the settings passed in does not
    // carry over to the scheme.
    loaded.GoOnImagePath = PictureFiles(course_.Folder(), kGoOnPrefix + id.Key()).value(0);
    loaded.StopImagePath = PictureFiles(course_.Folder(), kStopPrefix + id.Key()).value(0);
    return loaded;
}

bool PrintSchemeStore::IsReservedName(const QString& name) {
    // Fixed captions begin with a parenthesis. A user's scheme with the shared caption as its name
    // would be taken for the shared one by the list.
    return name.isEmpty() || name.startsWith(u'(') || IsSameName(name, ExamPrintScheme::kDefaultName) ||
           IsSameName(name, ExamPrintScheme::kPrivateName) || name == ExamPrintScheme::kCurrentOptionsName;
}

std::optional<PrintSchemeRow> PrintSchemeStore::FindOwn(UserId user, const QString& name) const {
    for (const PrintSchemeRow& row : course_.PrintSchemes().Rows(PrintSchemeRow::ByOwner, user)) {
        if (IsSameName(row.Name, name))
            return row;
    }
    return std::nullopt;
}

PrintSchemeId PrintSchemeStore::SaveOwn(UserId user, const QString& name, const PrintSettings& settings,
                                        bool makeDefault) const {
    const Table<PrintSchemeRow> schemes = course_.PrintSchemes();
    TableBatch batch = schemes.BeginBatch();
    if (makeDefault) {
        for (PrintSchemeRow& other : schemes.Rows(PrintSchemeRow::ByOwner, user).ToVector()) {
            // Clears the old default within the same batch, so that no two defaults are stored if
            // the save succeeds.
            if (std::exchange(other.IsDefault, false))
                schemes.Update(other);
        }
    }
    PrintSchemeRow row = FindOwn(user, name).value_or(PrintSchemeRow{.Owner = user});
    // FindOwn ignores case, so saving "quiz" replaces "Quiz" and also takes over the new spelling.
    row.Name = name;
    row.IsDefault |= makeDefault;
    const PrintSchemeId id = Write(row, settings);
    batch.Commit();
    return id;
}

PrintSchemeId PrintSchemeStore::SaveShared(const PrintSettings& settings) const {
    TableBatch batch = course_.PrintSchemes().BeginBatch();
    const PrintSchemeRow blank{.Owner = kSharedOwnerId, .Name = ExamPrintScheme::kDefaultName.toString()};
    const PrintSchemeId id = Write(FindOwn(blank.Owner, blank.Name).value_or(blank), settings);
    batch.Commit();
    return id;
}

void PrintSchemeStore::StorePictures(PrintSchemeId id, const PrintSettings& settings) const {
    StorePicture(course_.Folder(), kGoOnPrefix + id.Key(), settings.GoOnImagePath);
    StorePicture(course_.Folder(), kStopPrefix + id.Key(), settings.StopImagePath);
}

void PrintSchemeStore::Delete(PrintSchemeId id) const {
    const std::optional<PrintSchemeRow> row = course_.PrintSchemes().Find(id);
    // The row is needed to recognize the shared scheme, which takes both its owner and its name.
    // An unknown id ends here as well, and pictures are not touched.
    if (!row || IsShared(*row))
        return;
    course_.PrintSchemes().Delete(*row);
    StorePictures(id, {});
}

PrintSchemeId PrintSchemeStore::Write(PrintSchemeRow row, const PrintSettings& settings) const {
    const Table<PrintSchemeRow> schemes = course_.PrintSchemes();
    row.Xml = FormatPrintScheme(settings);
    if (row.Id.IsBlank()) {
        // Exams take the first id for the shared scheme's, also in a course that has lost it.
        row.Id = std::max(schemes.NextId(), PrintSchemeId(kDefaultPrintSchemeId.Number() + 1));
        schemes.Append(row);
    } else {
        schemes.Update(row);
    }
    StorePictures(row.Id, settings);
    return row.Id;
}
