#include "questions/display/panel/ui/kept_text.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextFrame>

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

std::optional<KeptTextEdit::Content> KeptTextEdit::ContentShown() const {
    const QTextDocument& document = *this->document();
    // A table or a frame draws borders of its own, a list its bullets, and a picture is known only by its name.
    if (!document.rootFrame()->childFrames().isEmpty())
        return std::nullopt;
    Content content;
    const QAbstractTextDocumentLayout& layout = *document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.textList() || block.text().contains(QChar::ObjectReplacementCharacter))
            return std::nullopt;
        content.Paragraphs.push_back(
            {block.text(), block.textFormats(), block.blockFormat(), layout.blockBoundingRect(block)});
        if (const QTextLayout* lines = block.layout())
            for (int i = 0; i < lines->lineCount(); ++i)
                content.TallestLine = std::max(content.TallestLine, lines->lineAt(i).height());
    }
    return content;
}

std::optional<QRectF> KeptTextEdit::Changed(const Source& source, const std::optional<Content>& now) const {
    Source same = source;
    same.Document = drawn_.Document;
    same.Changes = drawn_.Changes;
    if (picture_.isNull() || !(same == drawn_) || !now || !content_)
        return std::nullopt;
    const std::vector<Paragraph>& before = content_->Paragraphs;
    const std::vector<Paragraph>& after = now->Paragraphs;
    QRectF changed;
    for (size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
        const bool had = i < before.size(), has = i < after.size();
        if (had && has && before[i] == after[i])
            continue;
        if (had)
            changed |= before[i].Area;
        if (has)
            changed |= after[i].Area;
    }
    return changed;
}

void KeptTextEdit::Draw(const Source& source) {
    std::optional<Content> now = ContentShown();
    const std::optional<QRectF> changed = Changed(source, now);
    const qreal reach = std::max(now ? now->TallestLine : 0, content_ ? content_->TallestLine : 0);
    drawn_ = source;
    content_ = std::move(now);
    lastDrawn_ = {};
    if (changed && changed->isEmpty())
        return;
    const QRect whole(source.Offset, source.Size);
    // The rows that changed, across the whole width, and no more: letters of the paragraphs beside them that stand
    // into those rows are drawn again there, just as they were, and the rest of the picture stays as it was.
    const QRect area =
        changed
            ? QRectF(whole.left(), changed->top(), whole.width(), changed->height()).toAlignedRect().intersected(whole)
            : whole;
    if (!changed) {
        picture_ = QImage(source.Size * source.Ratio, QImage::Format_ARGB32_Premultiplied);
        picture_.setDevicePixelRatio(source.Ratio);
    }
    // As the text control draws itself: its document, scrolled, in its palette, with no cursor or selection, since
    // the text is only read.
    QPainter painter(&picture_);
    painter.translate(-source.Offset);
    painter.setClipRect(area);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(area, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    lastDrawn_ = area.translated(-source.Offset);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = source.Palette;
    context.clip = changed ? QRectF(area).adjusted(0, -reach, 0, reach) : QRectF(area);
    document()->documentLayout()->draw(&painter, context);
}
