#include "database/open_course.h"

#include "common/installation.h"
#include "database/database_error.h"
#include "database/import_undo.h"
#include "database/schema/structure_check.h"
#include "database/table_binding.h"
#include "database/table_files.h"

namespace {

IdRange PublishedIdRange(const QString& areaName) {
    // A bilingual bank keeps each translation 10000 above its original.
    return areaName.contains(u"spanish", Qt::CaseInsensitive) ? IdRange{1, 9999} : kDefaultIdRange;
}

template <class... Rows>
void OpenTablesOf(const DatabaseFolder& folder) {
    (folder.TableOf<Rows>().Exists(), ...);
}

/// A missing tag would only come to light in the first window that reads in its order, long after the course opened.
/// An index that lacks one was made by an older program, as a table that lacks a field was.
void RequireTagsOf(const DatabaseFolder& folder, const QString& supportContact,
                   std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const dbf::Table* table = folder.OpenTableIfPresent(QString::fromLatin1(name));
        const TableDefinition* definition = FindTableDefinition(QString::fromLatin1(name));
        if (!table || !definition)
            continue;
        for (const dbf::TagDefinition& tag : EngineTags(*definition, table->Fields())) {
            if (!table->HasTag(tag.Name)) {
                throw OutdatedTableError(supportContact, QString::fromLatin1(name), u"tag",
                                         QString::fromStdString(tag.Name), FromEnginePath(table->Path()));
            }
        }
    }
}

}  // namespace

OpenCourse::OpenCourse(const Installation& installation, const CourseRecord& course)
    : CourseDatabase(course.Folder, installation),
      installation_(installation),
      record_(course),
      courseSettings_(installation, course.Folder) {
    // An import that was cut off is put back before anything reads the course.
    try {
        ImportUndo::SettleInterrupted(course.Folder);
    } catch (const DatabaseError&) {
        throw;
    } catch (const Failure& failure) {
        throw DatabaseError(DatabaseError::Kind::Failed, MessageOf(failure));
    }
    if (const AreaRecord* area = installation.FindArea(course.AreaId))
        areaName_ = area->Name;
    // Opening would make the missing tables anew, empty, and an empty course could then replace its only backup. The
    // same holds when they are taken away while the course is open.
    TieTo(QString::fromLatin1(QuestionRow::TableName),
          u"The course %1 has no questions: its tables were deleted or moved away, as a backup does before the "
          "program is installed again. Restore the course from its backup, or choose another course.\n\nThe "
          "course's folder is %2."_qs.arg(course.Name, course.Folder));
    RequireTiedTable();
    if (installation.OfficeEdition())
        SetQuestionIdRange(PublishedIdRange(areaName_));
    OpenTablesOf<QuestionRow, QuestionTypeRow, DescriptionRow, StandardRow, ClassificationRow>(*this);
    RequireTagsOf(*this, installation.SupportContact(),
                  {QuestionRow::TableName, QuestionTypeRow::TableName, DescriptionRow::TableName,
                   StandardRow::TableName, ClassificationRow::TableName});
}

IdRange OpenCourse::UserMadeRange() const {
    return installation_.OfficeEdition() ? IdRange{kUserMadeIdRange.First, kHighestRecordId} : kUserMadeIdRange;
}
