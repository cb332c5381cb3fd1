#pragma once

#include <QString>

class QWidget;

/// Lets the user choose a picture file, with a preview. Returns its path, or an empty text when cancelled. The file
/// need not be readable as a picture. Starts in `folder` and leaves there the one it showed last, so that its owner
/// can have the next visit start where this one ends.
[[nodiscard]] QString ShowImageImport(QWidget* parent, QString& folder);
