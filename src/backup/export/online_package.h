#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "common/areas.h"

class Installation;

/// What goes into the package from one course: ids as the tables store them.
struct OnlineCourseChoice {
    CourseRecord Course;
    QStringList Exams;
    QStringList Classes;
    QStringList Sessions;
    bool AllQuestions = false;  ///< Every question of the course, for the office.
    bool Standards = false;     ///< Its standards and all their classifications, for the office.
};

struct OnlinePackageRequest {
    std::vector<OnlineCourseChoice> Courses;
    bool OfficeMode = false;
    bool OmitQuestionContent = false;
};

/// The folder in which a package is put together; its "csv" subfolder is what the zip file holds.
[[nodiscard]] QString OnlinePackageFolder(const Installation& installation);

/// Writes the CSV files of the request into an emptied work folder and zips them into `zipPath`, replacing it. An
/// empty result means success; otherwise it says what failed, and the old zip file is left as it was.
[[nodiscard]] QString WriteOnlinePackage(const Installation& installation, const OnlinePackageRequest& request,
                                         const QString& zipPath, QStringList* missingPictures = nullptr);
