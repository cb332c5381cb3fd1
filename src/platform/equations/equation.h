#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

/// An equation as it is typed and stored. The notation is described in docs/equations.md.
struct Equation {
    static constexpr int kMinPoints = 8;
    static constexpr int kMaxPoints = 36;

    QString Source{};
    int Points = 10;

    bool operator==(const Equation&) const = default;
};

struct EquationPicture {
    /// Black on white at 300 dots an inch, with a narrow margin. Null when there is nothing to show.
    QImage Image{};
    /// What the writer still has to mend, as a sentence; empty for a finished equation. Image then shows as much as
    /// could be made out, with a box wherever something is missing.
    QString Problem{};
};

/// Never throws, whatever the source holds.
[[nodiscard]] EquationPicture TypesetEquation(const Equation& equation);

[[nodiscard]] QByteArray EquationToBytes(const Equation& equation);
/// Nothing for bytes that EquationToBytes did not write.
[[nodiscard]] std::optional<Equation> EquationFromBytes(const QByteArray& bytes);
