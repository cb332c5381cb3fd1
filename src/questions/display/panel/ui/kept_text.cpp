#include "questions/display/panel/ui/kept_text.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

KeptTextEdit::KeptTextEdit(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
}

void KeptTextEdit::Watch() {
    QTextDocument* document = this->document();
    if (document == watched_)
        return;
    if (watched_)
        disconnect(watched_, nullptr, this, nullptr);
    watched_ = document;
    ++changes_;
    connect(document, &QTextDocument::contentsChange, this, [this] { ++changes_; });
    connect(document, &QTextDocument::documentLayoutChanged, this, &KeptTextEdit::WatchLayout);
    WatchLayout();
}

void KeptTextEdit::WatchLayout() {
    for (const QMetaObject::Connection& connection : layoutWatched_)
        disconnect(connection);
    const auto changed = [this] { ++changes_; };
    const QAbstractTextDocumentLayout* layout = watched_->documentLayout();
    layoutWatched_ = {connect(layout, &QAbstractTextDocumentLayout::update, this, changed),
                      connect(layout, &QAbstractTextDocumentLayout::updateBlock, this, changed),
                      connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, this, changed)};
    ++changes_;
}

void KeptTextEdit::paintEvent(QPaintEvent* event) {
    Watch();
    // The whole text laid out first, so that a layout that would go on while it is drawn cannot change it after.
    (void)document()->size();
    const int horizontal = horizontalScrollBar()->value();
    const Source source{document(),
                        changes_,
                        viewport()->size(),
                        viewport()->devicePixelRatioF(),
                        QPoint(isRightToLeft() ? horizontalScrollBar()->maximum() - horizontal : horizontal,
                               verticalScrollBar()->value()),
                        document()->textWidth(),
                        document()->defaultFont(),
                        palette(),
                        palette().currentColorGroup()};
    if (source.Size.isEmpty())
        return;
    if (!(source == drawn_) || picture_.isNull())
        Draw(source);
    QPainter painter(viewport());
    const QRect area = event->rect() & viewport()->rect();
    painter.drawImage(area, picture_,
                      QRectF(QRectF(area).topLeft() * source.Ratio, QSizeF(area.size()) * source.Ratio));
}

void KeptTextEdit::Draw(const Source& source) {
    drawn_ = source;
    picture_ = QImage(source.Size * source.Ratio, QImage::Format_ARGB32_Premultiplied);
    picture_.setDevicePixelRatio(source.Ratio);
    picture_.fill(Qt::transparent);
    // As the text control draws itself: its document, scrolled, in its palette, with no cursor or selection, since
    // the text is only read.
    QPainter painter(&picture_);
    painter.translate(-source.Offset);
    const QRect area(source.Offset, source.Size);
    painter.setClipRect(area);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = source.Palette;
    context.clip = area;
    document()->documentLayout()->draw(&painter, context);
}
