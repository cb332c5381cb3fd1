#pragma once

#include <QString>

class QWidget;

/// The folder under the program folder that holds the guide pictures of a responder kind: 1 the large wand, 2 the
/// mini wand, 4 the clicker. Empty for another kind.
[[nodiscard]] QString WandGuideFolder(int responderKind);

/// Shows the guide picture `page` (without ".bmp") of the responder kind, modally; when the picture is missing says
/// so, naming the file.
void ShowWandGuide(QWidget* parent, const QString& programFolder, int responderKind, const QString& page);
