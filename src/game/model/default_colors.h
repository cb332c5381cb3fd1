#pragma once

#include <QColor>
#include <QString>

#include <array>

/// One element of the game's colour scheme with its built-in colours.
struct ColorElement {
    QString Name;  ///< Also its key in the scheme of the program's INI.
    QColor Back;
    QColor Text;
};

/// The ten elements in order, as a reset restores them.
[[nodiscard]] const std::array<ColorElement, 10>& DefaultColorElements();
