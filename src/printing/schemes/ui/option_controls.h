#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "printing/schemes/print_options.h"

/// One value within the print settings: a member, or whatever two functions make of them.
template <class Value>
struct PrintOption {
    using Getter = std::function<Value(const PrintSettings&)>;
    using Setter = std::function<void(PrintSettings&, Value)>;

    PrintOption(Getter get, Setter set) : Get(std::move(get)), Set(std::move(set)) {}

    PrintOption(Value PrintSettings::*member)
        : Get([member](const PrintSettings& settings) { return settings.*member; }),
          Set([member](PrintSettings& settings, Value value) { settings.*member = value; }) {}

    template <class Part>
    PrintOption(Part PrintSettings::*part, Value Part::*member)
        : Get([part, member](const PrintSettings& settings) { return settings.*part.*member; }),
          Set([part, member](PrintSettings& settings, Value value) { settings.*part.*member = value; }) {}

    Getter Get;
    Setter Set;
};

using RadioButtons = std::vector<QRadioButton*>;

/// Makes controls that show one print option each and change it. They know nothing of each other: all follow the
/// options. A cheap handle.
class OptionControls {
public:
    using Condition = std::function<bool(const PrintSettings&)>;

    explicit OptionControls(PrintOptions& options) : Options(options) {}

    PrintOptions& Options;

    /// Calls `show` now and after every change, for as long as `control` lives.
    void Follow(QWidget* control, std::function<void(const PrintSettings&)> show) const;
    void EnableWhen(QWidget* control, Condition condition) const;

    /// PrintOptions::Edit for a slot: it reports its failures.
    template <class Value>
    void Set(const PrintOption<Value>& option, const Value& value) const {
        RunCommand([&] { Options.Edit([&](PrintSettings& settings) { option.Set(settings, value); }); });
    }

    QCheckBox* Check(const QString& name, const QString& caption, const PrintOption<bool>& option) const;
    QLineEdit* Text(const QString& name, const PrintOption<QString>& option) const;
    QSpinBox* Number(const QString& name, int minimum, int maximum, const PrintOption<int>& option) const;
    /// A list whose option is the place of the chosen item.
    QComboBox* List(const QString& name, const QStringList& items, const PrintOption<int>& place) const;
    /// A list of the numbers from 1 to `maximum`.
    QComboBox* Count(const QString& name, int maximum, int PrintSettings::*count) const;
    /// A list that also takes typed text, when the teacher leaves it or presses Enter.
    QComboBox* EditableList(const QString& name, const QStringList& items, const PrintOption<QString>& option) const;

    /// The buttons are called `name` followed by their place, from 0.
    template <class Value>
    RadioButtons Radios(const QString& name, const PrintOption<Value>& option,
                        const std::vector<std::pair<Value, QString>>& choices) const {
        QStringList captions;
        QList<Value> values;
        for (const auto& [value, caption] : choices) {
            values << value;
            captions << caption;
        }
        return RadiosByPlace(name, captions,
                             {[=](const PrintSettings& s) { return static_cast<int>(values.indexOf(option.Get(s))); },
                              [=](PrintSettings& s, int place) { option.Set(s, values[place]); }});
    }

    /// For an enumeration whose values count from 0.
    template <class Enum>
    RadioButtons Radios(const QString& name, Enum PrintSettings::*member, const QStringList& captions) const {
        return RadiosByPlace(name, captions,
                             {[member](const PrintSettings& s) { return static_cast<int>(s.*member); },
                              [member](PrintSettings& s, int place) { s.*member = static_cast<Enum>(place); }});
    }

private:
    RadioButtons RadiosByPlace(const QString& name, const QStringList& captions, const PrintOption<int>& place) const;
};

/// The buttons one below the other, or side by side.
[[nodiscard]] QWidget* Stacked(const RadioButtons& buttons);
[[nodiscard]] QWidget* SideBySide(const RadioButtons& buttons);

/// Hides the control unless it is offered.
QWidget* OnlyIf(bool offered, QWidget* control);
