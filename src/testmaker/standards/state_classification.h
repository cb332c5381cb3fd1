#pragma once

#include <QString>

#include <functional>

#include "testmaker/standards/state_numbers.h"

class CourseDatabase;

/// Told the percentage done, from 0 to 100, between rows.
using GenerationProgress = std::function<void(int percent)>;

struct GenerationResult {
    bool NothingMapped = false;  ///< No mapped master node has questions or activities: nothing changed.
    bool NothingToDistribute = false;
    QString StateFolder;            ///< Where the per-state tables went; empty when no state's were written.
    QStringList RefusedStateNames;  ///< Names in the state list that cannot be folder names.
};

/// Files every question and activity of a mapped master node under each state standard mapped to it, in place of all
/// earlier state classifications of questions, and then writes each state's classifications into
/// "State StanQues/<state name>" of the course folder, made afresh. Throws a DatabaseError or a Failure.
[[nodiscard]] GenerationResult GenerateStateClassifications(const CourseDatabase& course, const StateNumbers& states,
                                                            const GenerationProgress& progress);

/// Whether a state's name can be a folder of its own: no path separator, no "..", not blank.
[[nodiscard]] bool IsPlainFolderName(const QString& name);
