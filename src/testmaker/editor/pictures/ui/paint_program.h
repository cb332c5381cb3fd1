#pragma once

#include <QImage>

#include <vector>

class Installation;
class QWidget;

// The teacher's own paint program, named by [Graphic] Location in the settings. It gets a copy of the picture in the
// temporary folder. These tell the teacher when there is no picture, and throw a Failure when the program cannot run.

/// Lets the teacher pick the program.
void ChoosePaintProgram(QWidget* parent, const Installation& installation);

/// Returns at once. The teacher brings the result back through the clipboard.
void OpenInPaintProgram(QWidget* parent, const Installation& installation, const QImage& picture);

/// Waits for the program to end, and returns the picture as it left it; null when there was none to edit.
[[nodiscard]] QImage EditInPaintProgram(QWidget* parent, const Installation& installation, const QImage& picture);

/// Asks which answer's picture to edit, puts it on the clipboard and starts the program without a document.
void OfferAnswerToPaintProgram(QWidget* parent, const Installation& installation, const std::vector<QImage>& answers);
