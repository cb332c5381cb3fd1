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
        Start(source);
    const QRect area = event->rect() & bounds_;
    if (area.isEmpty())
        return;
    const QRegion missing = QRegion(area) - drawnArea_;
    if (!missing.isEmpty())
        Draw(missing.boundingRect());
    QPainter painter(viewport());
    painter.drawImage(
        area, picture_,
        QRectF(QPointF(area.topLeft() - bounds_.topLeft()) * source.Ratio, QSizeF(area.size()) * source.Ratio));
}

void KeptTextEdit::Start(const Source& source) {
    drawn_ = source;
    // Only where the text is: a question shows on a panel far larger than its letters, and a picture of it all would
    // be filled and copied whole for nothing. Letters that lean or hang over the text's edges keep a margin.
    constexpr int kOverhang = 8;
    const QRect text = QRectF(QPointF(-source.Offset), document()->size()).toAlignedRect();
    bounds_ = text.adjusted(-kOverhang, -kOverhang, kOverhang, kOverhang) & QRect(QPoint(0, 0), source.Size);
    picture_ = QImage(bounds_.size() * source.Ratio, QImage::Format_ARGB32_Premultiplied);
    picture_.setDevicePixelRatio(source.Ratio);
    picture_.fill(Qt::transparent);
    drawnArea_ = {};
}

void KeptTextEdit::Draw(const QRect& missing) {
    // In bands of whole tiles, so that a panel sliding in is drawn in a few pieces, not in one for each frame.
    constexpr int kTile = 64;
    const auto down = [](int value) { return value - ((value % kTile) + kTile) % kTile; };
    QRect area(QPoint(down(missing.left()), down(missing.top())),
               QPoint(down(missing.right()) + kTile - 1, down(missing.bottom()) + kTile - 1));
    area &= bounds_;
    drawnArea_ += area;
    // As the text control draws itself: its document, scrolled, in its palette, with no cursor or selection, since
    // the text is only read.
    QPainter painter(&picture_);
    painter.translate(-drawn_.Offset - bounds_.topLeft());
    const QRect clip = area.translated(drawn_.Offset);
    // A band may take in letters drawn already, whose soft edges would darken if drawn over again.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(clip, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = drawn_.Palette;
    context.clip = clip;
    document()->documentLayout()->draw(&painter, context);
}
