#pragma once

#include <array>
#include <optional>

#include "game/model/option_value.h"
#include "questions/markup/display_markup.h"

/// Option 16: how students answer.
enum class InputDevice { MouseAndKeyboard = 1, Responders = 3, OnScreenRemote = 4, ServerResponders = 5 };

/// Option 17: where the activity stands.
enum class GameMode { Preparing = 0, InPlay = 1, Recording = 2, LateSignIn = 3 };

/// The forty numbered options of an activity, 0 to 39. A value never set reads as the Integer 0. Numbers outside the
/// range read as unset and are not stored.
class GameOptions {
public:
    static constexpr int kCount = 40;

    [[nodiscard]] OptionValue Get(int n) const;
    /// Replaces option n; false when it held an identical value already.
    bool Set(int n, OptionValue value);

    [[nodiscard]] InputDevice Device() const { return static_cast<InputDevice>(Get(16).ToInt()); }
    [[nodiscard]] GameMode Mode() const { return static_cast<GameMode>(Get(17).ToInt()); }
    /// How the answers are labelled wherever the class and the teacher read them (option 22, Answer Prefix): 1
    /// numbers, 2 letters, 3 ")" alone, 4 nothing; numbers for anything else.
    [[nodiscard]] DisplayLabelStyle AnswerLabels() const {
        const int style = Get(22).ToInt();
        return style >= 1 && style <= 4 ? static_cast<DisplayLabelStyle>(style) : DisplayLabelStyle::Number;
    }

    /// Equal when every option is identical in type and text.
    friend bool operator==(const GameOptions& a, const GameOptions& b);

private:
    std::array<OptionValue, kCount> values_{};
};

/// The older activity files' element name of option n ("token_set"), empty for none.
[[nodiscard]] QString OptionTagName(int n);
/// The older key of option n in the program's defaults ("DefaultQuestWallTime"), empty for none.
[[nodiscard]] QString OldOptionKeyName(int n);
/// The built-in default of option n, or nothing for an option that keeps its value when defaults are loaded.
[[nodiscard]] std::optional<OptionValue> DefaultOptionValue(int n);
