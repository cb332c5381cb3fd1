#include "testmaker/editor/ui/picture_hover.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>

#include "exams/picture_reference.h"
#include "platform/images/pictures.h"

PictureHover::PictureHover(QWidget* area, CoursePictures pictures)
    : PictureBox(u"c1ImagePreview"_qs), pictures_(std::move(pictures)) {
    setParent(area);
    hide();
    Clicked = [this] { hide(); };
}

void PictureHover::Watch(QTextEdit& editor) {
    editor.viewport()->setMouseTracking(true);
    editor.viewport()->installEventFilter(this);
    connect(editor.document(), &QTextDocument::contentsChanged, this, &QWidget::hide);
}

bool PictureHover::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove)
        Follow(*static_cast<QTextEdit*>(watched->parent()), static_cast<QMouseEvent*>(event)->pos());
    return false;
}

void PictureHover::Follow(const QTextEdit& editor, QPoint pointer) {
    const QPoint scrolled(editor.horizontalScrollBar()->value(), editor.verticalScrollBar()->value());
    const int position = editor.document()->documentLayout()->hitTest(pointer + scrolled, Qt::ExactHit);
    const QString reference = PictureReferenceAt(editor.toPlainText(), position);
    if (reference.isEmpty())
        return hide();
    if (isVisible())
        return;

    const std::optional<PictureFile> file = pictures_.FindImageFile(reference);
    SetPicture(file ? LoadPictureFile(file->Path) : QImage());
    if (Picture().isNull())
        return;

    // A little off the pointer, so that the digits can still be clicked.
    constexpr int kGap = 12;
    const QSize area = parentWidget()->size();
    resize((Picture().size() + QSize(kGap, kGap)).boundedTo(area / 2));
    const QPoint corner = editor.viewport()->mapTo(parentWidget(), pointer) + QPoint(0, kGap);
    move(std::min(corner.x(), area.width() - width() - kGap), std::min(corner.y(), area.height() - height()));
    show();
    raise();
}
