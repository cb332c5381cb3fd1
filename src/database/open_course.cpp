#include "database/open_course.h"

#include "common/installation.h"

namespace {

IdRange PublishedIdRange(const QString& areaName) {
    // A bilingual bank keeps each translation 10000 above its original.
    return areaName.contains(u"spanish", Qt::CaseInsensitive) ? IdRange{1, 9999} : kDefaultIdRange;
}

template <class... Rows>
void OpenTablesOf(const DatabaseFolder& folder) {
    (folder.TableOf<Rows>().Exists(), ...);
}

}  // namespace

OpenCourse::OpenCourse(const Installation& installation, const CourseRecord& course)
    : CourseDatabase(course.Folder, installation),
      installation_(installation),
      record_(course),
      courseSettings_(installation, course.Folder) {
    if (const AreaRecord* area = installation.FindArea(course.AreaId))
        areaName_ = area->Name;
    if (installation.OfficeEdition())
        SetQuestionIdRange(PublishedIdRange(areaName_));
    OpenTablesOf<QuestionRow, QuestionTypeRow, DescriptionRow, StandardRow, ClassificationRow>(*this);
}

IdRange OpenCourse::UserMadeRange() const {
    return installation_.OfficeEdition() ? IdRange{kUserMadeIdRange.First, kHighestRecordId} : kUserMadeIdRange;
}
