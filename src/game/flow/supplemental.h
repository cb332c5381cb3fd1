#pragma once

#include <QUrl>

#include <optional>

#include "common/installer.h"

class Installation;
class OpenCourse;

/// A newer year of questions for the open course, as the maker publishes it: an upgrade program per course and year.
struct SupplementalOffer {
    /// "3005_2010"; the program is this with ".exe".
    QString Name;
    int InstalledYear = 0;
    int LatestYear = 0;
};

/// The upgrade that follows the course's installed content, or nothing when there is none or no update host is set.
[[nodiscard]] std::optional<SupplementalOffer> FindSupplementalOffer(const OpenCourse& course);

/// The upgrade's installer. It runs only when signed by the key of QUOVLET.INI [Supplemental] SigningKey.
[[nodiscard]] Installer SupplementalInstaller(const Installation& installation, const QString& name);

/// The maker's page for downloading subjects, for the area, on [Network] WebHost; the area's name percent-encoded.
/// Empty without a host.
[[nodiscard]] QUrl SubjectDownloadAddress(const Installation& installation, const QString& areaName);
