#pragma once

#include "platform/widgets/picture_box.h"
#include "questions/media/course_pictures.h"

class QTextEdit;

/// Shows the picture whose number is under the pointer in an editor. A click hides it.
class PictureHover : public PictureBox {
public:
    /// Belongs to `area`, and stays within it.
    PictureHover(QWidget* area, CoursePictures pictures);

    /// The editor lies within the area.
    void Watch(QTextEdit& editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow(const QTextEdit& editor, QPoint pointer);

    CoursePictures pictures_;
};
