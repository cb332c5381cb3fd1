#pragma once

#include <QPainterPath>
#include <QString>

#include <vector>

/// Shapes to be filled, and the room that they take. Lengths are in ems of the equation's size; the origin is the left
/// end of the baseline, and y grows downwards.
struct EquationBox {
    std::vector<QPainterPath> Shapes{};
    double Width = 0;
    double Ascent = 0;
    double Descent = 0;
    /// How much of Width is only the slant of the last letter, under which a subscript can go.
    double Overhang = 0;

    [[nodiscard]] double Height() const { return Ascent + Descent; }

    /// Adds `box` with its origin at (x, y), and grows to hold it.
    void Place(const EquationBox& box, double x, double y);
    /// Adds `box` at the right end, `y` below the baseline.
    void Append(const EquationBox& box, double y = 0) { Place(box, Width, y); }
};

/// The thickness of fraction bars and the like, for a size of 1.
inline constexpr double kEquationRule = 0.048;

[[nodiscard]] EquationBox GlyphBox(const QString& text, double size, bool italic = false);
/// A horizontal line that stands on the baseline.
[[nodiscard]] EquationBox RuleBox(double width, double size);
/// The same with an arrowhead at its right end.
[[nodiscard]] EquationBox ArrowBox(double width, double size);
[[nodiscard]] EquationBox HoleBox(double size);

// These grow to any height without getting bolder. They stand on the baseline.

/// One of ( ) [ ] { } |; any other character gives an empty box.
[[nodiscard]] EquationBox BracketBox(QChar bracket, double height, double size);
/// The sign with its bar, which is `covered` long and ends at the box's right edge.
[[nodiscard]] EquationBox RadicalBox(double height, double covered, double size);
[[nodiscard]] EquationBox IntegralBox(double height);
