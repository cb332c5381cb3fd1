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

KeptTextEdit::Source KeptTextEdit::Current() {
    Watch();
    // The whole text laid out first, so that a layout that would go on while it is drawn cannot change it after.
    (void)document()->size();
    const int horizontal = horizontalScrollBar()->value();
    QPalette colours = palette();
    colours.setCurrentColorGroup(ShownColorGroup());
    return {document(),
            changes_,
            viewport()->size(),
            viewport()->devicePixelRatioF(),
            QPoint(isRightToLeft() ? horizontalScrollBar()->maximum() - horizontal : horizontal,
                   verticalScrollBar()->value()),
            document()->textWidth(),
            document()->defaultFont(),
            colours,
            colours.currentColorGroup()};
}

QPalette::ColorGroup KeptTextEdit::ShownColorGroup() const {
    // A hidden control's palette is always the active one; drawn ahead, it is drawn as its window will show it.
    if (isVisible())
        return palette().currentColorGroup();
    if (!isEnabled())
        return QPalette::Disabled;
    return window()->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
}

void KeptTextEdit::paintEvent(QPaintEvent* event) {
    lastDrawn_ = {};
    const Source source = Current();
    if (source.Size.isEmpty())
        return;
    if (!(source == drawn_) || picture_.isNull())
        Take(source);
    if (!missing_.isEmpty())
        Fill(missing_.height());
    QPainter painter(viewport());
    const QRect area = event->rect() & viewport()->rect();
    painter.drawImage(area, picture_,
                      QRectF(QRectF(area).topLeft() * source.Ratio, QSizeF(area.size()) * source.Ratio));
}

bool KeptTextEdit::DrawAhead(int rows) {
    if (testAttribute(Qt::WA_PendingResizeEvent) || viewport()->testAttribute(Qt::WA_PendingResizeEvent))
        return false;
    lastDrawn_ = {};
    const Source source = Current();
    if (source.Size.isEmpty())
        return true;
    if (!(source == drawn_) || picture_.isNull())
        Take(source);
    if (!missing_.isEmpty())
        Fill(std::max(rows, 1));
    return missing_.isEmpty();
}

std::optional<KeptTextEdit::Content> KeptTextEdit::ContentShown() const {
    const QTextDocument& document = *this->document();
    // A table or a frame draws borders of its own, a list its bullets, a shaded paragraph its margins too, and a
    // picture is known only by its name.
    if (!document.rootFrame()->childFrames().isEmpty())
        return std::nullopt;
    Content content;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.textList() || block.blockFormat().hasProperty(QTextFormat::BackgroundBrush) ||
            block.text().contains(QChar::ObjectReplacementCharacter))
            return std::nullopt;
        const QTextLayout* lines = block.layout();
        if (!lines)
            continue;
        const QString text = block.text();
        const QList<QTextLayout::FormatRange> formats = block.textFormats();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const int from = line.textStart();
            int to = from + line.textLength();
            // A break within the paragraph ends its line and draws nothing.
            if (to > from && text[to - 1] == QChar::LineSeparator)
                --to;
            Line drawn{text.mid(from, to - from),
                       {},
                       block.blockFormat(),
                       line.rect().translated(lines->position()),
                       line.naturalTextRect().translated(lines->position())};
            for (const QTextLayout::FormatRange& range : formats) {
                const int start = std::max(range.start, from);
                const int end = std::min(range.start + range.length, to);
                if (start < end)
                    drawn.Formats.push_back({start - from, end - start, range.format});
            }
            content.TallestLine = std::max(content.TallestLine, line.height());
            content.Lines.push_back(std::move(drawn));
        }
    }
    return content;
}

std::optional<QRectF> KeptTextEdit::Changed(const Source& source, const std::optional<Content>& now) const {
    Source same = source;
    same.Document = drawn_.Document;
    same.Changes = drawn_.Changes;
    if (picture_.isNull() || !(same == drawn_) || !now || !content_)
        return std::nullopt;
    const std::vector<Line>& before = content_->Lines;
    const std::vector<Line>& after = now->Lines;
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

void KeptTextEdit::Take(const Source& source) {
    std::optional<Content> now = ContentShown();
    const std::optional<QRectF> changed = Changed(source, now);
    const QRect whole(source.Offset, source.Size);
    if (!changed) {
        picture_ = QImage(source.Size * source.Ratio, QImage::Format_ARGB32_Premultiplied);
        picture_.setDevicePixelRatio(source.Ratio);
        missing_ = whole;
        reach_ = now ? now->TallestLine : -1;
    } else if (!changed->isEmpty()) {
        // The rows that changed, across the whole width, and no more.
        const QRect rows =
            QRectF(whole.left(), changed->top(), whole.width(), changed->height()).toAlignedRect().intersected(whole);
        missing_ = missing_.isEmpty() ? rows : missing_.united(rows);
        reach_ = std::max({reach_, now->TallestLine, content_->TallestLine});
    }
    drawn_ = source;
    content_ = std::move(now);
}

void KeptTextEdit::Fill(int rows) {
    QRect band = missing_;
    if (reach_ >= 0 && rows < band.height())
        band.setHeight(rows);
    // As the text control draws itself: its document, scrolled, in its palette, with no cursor or selection, since
    // the text is only read. The letters of lines beside the band that stand into it are drawn there again, just as
    // they were, so that drawing the picture band by band gives the picture drawn whole.
    QPainter painter(&picture_);
    painter.translate(-drawn_.Offset);
    painter.setClipRect(band);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(band, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = drawn_.Palette;
    const qreal reach = std::max<qreal>(reach_, 0);
    context.clip = QRectF(band).adjusted(0, -reach, 0, reach) & QRectF(QRect(drawn_.Offset, drawn_.Size));
    document()->documentLayout()->draw(&painter, context);
    lastDrawn_ |= band.translated(-drawn_.Offset);
    missing_.setTop(band.bottom() + 1);
    if (missing_.height() <= 0)
        missing_ = {};
}
