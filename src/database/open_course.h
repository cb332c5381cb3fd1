#pragma once

#include <memory>

#include "common/areas.h"
#include "common/course_settings.h"
#include "database/course_database.h"
#include "platform/images/picture_file_cache.h"

/// The installed course that the teacher is working in. It stands for that one course: choosing another makes a new
/// OpenCourse.
class OpenCourse : public CourseDatabase {
public:
    /// Puts back what an import that was cut off left changed, and opens the question and tree tables at once, so that
    /// damage comes to light here. Throws DatabaseError, also while another program is importing into the course, and
    /// when the course has no question table (it was deleted for a reinstallation): nothing is created then.
    /// The installation must outlive the course.
    OpenCourse(const Installation& installation, const CourseRecord& course);

    const Installation& Home() const { return installation_; }
    const CourseRecord& Record() const { return record_; }
    const QString& Name() const { return record_.Name; }
    const QString& AreaName() const { return areaName_; }
    /// The course's strings, flags, taxonomy names and file search.
    const CourseSettings& Settings() const { return courseSettings_; }

    /// Where teachers' own questions lie. QuestionIdRange is the same, except in the office edition, which writes into
    /// the published bank.
    IdRange UserMadeRange() const;

    /// The course's pictures as decoded so far, shared by every command until the course is closed.
    const std::shared_ptr<PictureFileCache>& DecodedPictures() const { return pictures_; }

private:
    const Installation& installation_;
    CourseRecord record_;
    QString areaName_;
    CourseSettings courseSettings_;
    std::shared_ptr<PictureFileCache> pictures_ = std::make_shared<PictureFileCache>();
};

/// The one number by which sessions and activities name a course.
constexpr int CourseKey(int areaId, int courseId) {
    return areaId * 1000 + courseId;
}
