#pragma once

#include <QString>

class QWidget;

/// Lets the user choose a picture file, with a preview. Returns its path, or an empty text when cancelled. The file
/// need not be readable as a picture.
[[nodiscard]] QString ShowImageImport(QWidget* parent);
