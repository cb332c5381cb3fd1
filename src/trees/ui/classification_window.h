#pragma once

#include <optional>

#include "platform/widgets/window_stack.h"
#include "trees/classifications.h"
#include "trees/tree_preferences.h"

class OpenCourse;
class QWidget;

struct ClassificationRequest {
    /// OK writes the choice to this question at once. When blank, saving is left to the caller.
    QuestionId SaveTo{};
    /// Without this, OK leaves the question with no reference table.
    bool OfferReferenceTables = false;
    bool AtTopOfScreen = false;
    /// Shows the master tree in place of the classification tree.
    bool WithMasterTree = false;
    /// How the window runs; unset, modally.
    DialogRun Run{};
};

/// Lets the teacher tick a question's categories and standards and choose its difficulty and reference table, starting
/// from `pending`. True after OK, which alone changes `pending`. Changes to the trees themselves hold either way.
[[nodiscard]] bool ShowFamilyTreeForm(QWidget* parent, const OpenCourse& course, TreePreferences& preferences,
                                      PendingClassification& pending, const ClassificationRequest& request = {});

/// The same window for choosing one standard: the last one ticked in a state tree.
[[nodiscard]] std::optional<StandardKey> PickStateStandard(QWidget* parent, const OpenCourse& course,
                                                           TreePreferences& preferences);
