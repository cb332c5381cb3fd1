#pragma once

#include <QStringList>

#include <vector>

#include "common/areas.h"

class Installation;
class OldEdition;

/// `ZorvaneInst` in the databases folder: newly delivered areas and courses, laid out like the brand folder. When there
/// is none, every operation does nothing. Failures throw a Failure.
class InstallFolder {
public:
    /// Where a course also has a folder named by its number, that one takes over its resources and its place.
    explicit InstallFolder(Installation& installation);

    bool Exists() const;
    const QString& Path() const { return path_; }

    /// Gives each course that is wanted a folder in the brand, and its pictures and settings; its tables follow later.
    void CreateCourseFolders(bool createNewFolders, const OldEdition& edition);

    /// Unpacks each course's `data.zip`, and hands the resources to the installed course. A package that cannot be
    /// unpacked is named in the result, and its course is ignored from then on.
    [[nodiscard]] QStringList UnpackCourseData();

    /// The folder with the delivered tables of an installed course; empty when there is none.
    QString FolderOf(const CourseRecord& installed) const;

private:
    void Align(const QString& numberedAreaFolder);
    bool IsWanted(const CourseRecord& course, bool createNewFolders, const OldEdition& edition) const;
    QString TargetOf(const CourseRecord& course) const;

    Installation& installation_;
    QString path_;
    std::vector<CourseRecord> courses_;
};
