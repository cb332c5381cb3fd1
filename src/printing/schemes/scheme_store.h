#pragma once

#include <optional>

#include "database/rows/exam_rows.h"
#include "printing/print_settings.h"

class CourseDatabase;

/// The print schemes of a course with their Go On and Stop pictures. A cheap handle; failures throw.
class PrintSchemeStore {
public:
    static constexpr int kMaxNameLength = 64;

    explicit PrintSchemeStore(const CourseDatabase& course) : course_(course) {}

    /// `settings` with what the scheme stores. One that is gone or damaged gives the defaults.
    [[nodiscard]] PrintSettings Load(PrintSchemeId id, const PrintSettings& settings) const;

    /// Whether a user's scheme cannot have this name: the lists and the special schemes need it.
    [[nodiscard]] static bool IsReservedName(const QString& name);
    [[nodiscard]] std::optional<PrintSchemeRow> FindOwn(UserId user, const QString& name) const;

    /// Adds a scheme, or replaces the user's own of that name. Without `makeDefault` the default stays what it was.
    PrintSchemeId SaveOwn(UserId user, const QString& name, const PrintSettings& settings, bool makeDefault) const;
    /// Replaces the scheme that all users share, or makes it anew.
    PrintSchemeId SaveShared(const PrintSettings& settings) const;
    /// Keeps copies of the settings' two pictures for a scheme, in place of those it had.
    void StorePictures(PrintSchemeId id, const PrintSettings& settings) const;

    /// Leaves the shared scheme alone.
    void Delete(PrintSchemeId id) const;

private:
    PrintSchemeId Write(PrintSchemeRow row, const PrintSettings& settings) const;

    const CourseDatabase& course_;
};
