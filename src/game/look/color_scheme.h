#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <optional>

/// The colours of the game's screens: ten named elements, each with a background and a text colour. Stored in
/// QUOVLET.INI [ColorScheme] under the element's name followed by "BG" or "FG", as "&H", the colour with red in the
/// low byte in upper-case hexadecimal, and "&".
class ColorScheme {
public:
    static constexpr int kElementCount = 10;

    enum Element {
        WindowBackground = 0,
        WindowTitles = 1,
        EntryFields = 2,
        CommandButtons = 3,
        CategoryButtons = 4,
        /// 100 to 500 points follow one by one.
        PointButtons = 5,
    };

    struct Colors {
        QColor Back;
        QColor Text;
        friend bool operator==(const Colors&, const Colors&) = default;
    };

    ColorScheme() { Reset(); }

    [[nodiscard]] static QString ElementName(int element);

    /// The built-in scheme.
    void Reset();
    /// Resets, then reads every key that the file has; a missing or unreadable key keeps its default.
    void Load(const QString& iniFile);
    /// Writes all twenty keys, keeping the rest of the file. Throws a Failure.
    void Save(const QString& iniFile) const;

    [[nodiscard]] const Colors& operator[](int element) const { return elements_.at(element); }
    [[nodiscard]] Colors& operator[](int element) { return elements_.at(element); }
    [[nodiscard]] QColor Back(int element) const { return elements_.at(element).Back; }
    [[nodiscard]] QColor Text(int element) const { return elements_.at(element).Text; }

    friend bool operator==(const ColorScheme&, const ColorScheme&) = default;

    /// "&H" and the stored number; and back. Nothing for a text of another form.
    [[nodiscard]] static QString StoredText(const QColor& color);
    [[nodiscard]] static std::optional<QColor> FromStoredText(const QString& text);

private:
    std::array<Colors, kElementCount> elements_;
};

/// Half-way between two colours as the game blends them: a component of 255 counts as 256 on the way in, a result of
/// 256 is written as 255, and a half goes to the even neighbour.
[[nodiscard]] QColor HalfWay(const QColor& from, const QColor& to);
