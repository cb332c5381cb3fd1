#pragma once

#include <QPointer>
#include <QRect>
#include <QString>

class DrawingBoard;
class QWidget;

// The picture of what the class is looking at, as a JPEG.

/// Where a question's picture is taken from and put.
struct CaptureSetting {
    /// The drawing board, when one is open; while it shows, its drawing is the picture.
    QPointer<DrawingBoard> Board;
    /// The databases folder's SAVES, where the drawing is written.
    QString SavesFolder;
    /// The program's private temporary folder, where captures go.
    QString TempFolder;
    /// The top of the screen down to the activity bar, in pixels.
    QRect Area;
};

/// The drawing, or else the screen above the bar, for a question named `base`. Returns the file's path, or "" when
/// nothing could be saved. Slashes in the name become "_", so the file stays in its folder.
[[nodiscard]] QString CaptureQuestionImage(QWidget* parent, const CaptureSetting& setting, const QString& base);

/// The whole screen in `area` (from its top-left corner), written to the first free name of `base`, `base`1,
/// `base`2 and so on, with ".jpg", at quality 75. An empty base is "image" in `defaultFolder`. Returns the name
/// written, or "" after a message.
[[nodiscard]] QString CaptureScreenToFile(QWidget* parent, QString base, QRect area, const QString& defaultFolder);

/// The first of base.jpg, base1.jpg, base2.jpg… that names nothing.
[[nodiscard]] QString FreeCaptureName(const QString& base);
