#pragma once

#include <QString>

#include <vector>

#include "common/areas.h"
#include "database/database_settings.h"

/// The area in which some courses lay before they were shared out among the others.
inline constexpr int kDissolvedAreaId = 5;

struct CourseAddress {
    int AreaId = -1;
    int CourseId = -1;

    bool operator==(const CourseAddress&) const = default;
};

/// Where a course of the dissolved area belongs now; nowhere (-1, -1) when it has no new place.
CourseAddress NewAddressOf(int dissolvedCourseId);

/// An installation from before there were areas: one subject, with its courses in numbered folders under `dbf`.
class OldEdition {
public:
    /// Never fails: without any trace of an old edition it is Science, and has no course folders.
    OldEdition(const Installation& installation, const DatabaseSettings& settings);

    const QString& Folder() const { return folder_; }
    /// Every folder below Folder whose name ends in seven digits.
    QStringList CourseFolders() const;

    /// The area that the edition becomes; -1 for none.
    int AreaId() const;
    /// The course slot that an old course number becomes; -1 for a number that no edition used.
    int SlotOf(int courseNumber) const;
    int SlotOfFolder(const QString& courseFolder) const;

    /// The installed course that takes over an old course folder; null when there is none.
    const CourseRecord* Successor(const QString& courseFolder, const std::vector<AreaRecord>& areas) const;

    /// That database cannot be converted.
    bool HasCombinedChemistry() const { return combinedChemistry_; }

private:
    QString folder_;
    int number_ = 0;
    bool combinedChemistry_ = false;
};
