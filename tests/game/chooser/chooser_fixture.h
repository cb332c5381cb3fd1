#pragma once

#include <optional>

#include "game/chooser/chooser_state.h"
#include "game/look/color_scheme.h"
#include "game/model/game.h"
#include "support/test_installation.h"
#include "trees/node_questions.h"
#include "trees/tree_preferences.h"

/// An activity of the sample course in the chooser's state, with helpers to find its categories.
class ChooserFixture {
public:
    explicit ChooserFixture(ActivityKind kind = ActivityKind::Poll) : game_(kind), state_(game_) {}

    /// A category of the classification tree with `low` to `high` questions of its own that `usable` accepts.
    [[nodiscard]] std::optional<StandardKey> CategoryWith(int low, int high, const QuestionTest& usable = {}) const;
    /// The questions filed at the category itself, in stored order.
    [[nodiscard]] std::vector<QuestionId> OwnQuestions(StandardKey node, const QuestionTest& usable = {}) const;

protected:
    TestInstallation place_;
    TreePreferences trees_;
    ColorScheme colors_;
    Game game_;
    ChooserState state_;
};
