#pragma once

#include <optional>

#include "common/areas.h"

class QWidget;

struct MigrationTarget {
    int CourseId = -1;
    QString Folder;
};

/// Asks for an installation, at first `programFolder`, and for the course of `area` that is to be filled there.
/// Nothing when no course was chosen.
[[nodiscard]] std::optional<MigrationTarget> AskMigrationTarget(QWidget* parent, const QString& programFolder,
                                                                const AreaRecord& area);
