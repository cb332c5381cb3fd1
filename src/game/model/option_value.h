#pragma once

#include <QString>

/// One game option as the activity, the set-up rows and the teacher's defaults hold it: a typed value that readers
/// compare by value, whatever the type. The text "2" equals the number 2, "True" counts as -1, and a value never set
/// is the Integer 0.
class OptionValue {
public:
    enum class Type { Integer, Long, Double, Boolean, String };

    OptionValue() = default;
    static OptionValue Integer(int value);
    static OptionValue Long(int value);
    static OptionValue Double(double value);
    static OptionValue Boolean(bool value);
    static OptionValue String(QString value);

    /// The stored form of the defaults: the type name, "!#!" and the value, as "Integer!#!15" or "Boolean!#!True".
    [[nodiscard]] QString Stored() const;
    /// Undoes `Stored`. Integer and Long take the leading number, halves rounded to even; any other type name gives
    /// the value text as a String. A plain text without "!#!" (older defaults) is a Double when numeric, else a String.
    [[nodiscard]] static OptionValue FromStored(const QString& text);

    /// The exact inverse of `Stored`, for activity files: Booleans and Doubles keep their type too.
    [[nodiscard]] static OptionValue FromExactlyStored(const QString& text);

    /// The value as an activity file writes it: "15", "True", "Classic".
    [[nodiscard]] QString Text() const;

    [[nodiscard]] Type Kind() const { return type_; }
    /// The number it stands for: a flag is -1 or 0, a text its leading number ("True" -1, "False" 0), else 0.
    [[nodiscard]] double Number() const;
    [[nodiscard]] int ToInt() const;
    /// Whether it is non-zero, as a flag is read.
    [[nodiscard]] bool IsSet() const { return Number() != 0; }
    /// Whether it holds text that is no number (such as a token set's name).
    [[nodiscard]] bool IsWord() const;

    /// By value: numbers with numbers, words with words.
    friend bool operator==(const OptionValue& a, const OptionValue& b);
    friend bool operator==(const OptionValue& a, int number) { return !a.IsWord() && a.Number() == number; }
    friend bool operator==(const OptionValue& a, bool flag) { return !a.IsWord() && a.Number() == (flag ? -1 : 0); }

    /// The same type and text, for round trips.
    [[nodiscard]] bool IsIdentical(const OptionValue& other) const;

private:
    OptionValue(Type type, QString text) : type_(type), text_(std::move(text)) {}

    Type type_ = Type::Integer;
    QString text_ = u"0"_qs;
};
