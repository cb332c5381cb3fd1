#include "questions/display/panel/ui/kept_text.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextFrame>

namespace {

/// Whether Qt draws text in this format as its letters alone, in one colour, on their line: no ground, line, outline
/// or pattern, and not raised or lowered (by the alignment or by an offset of the baseline, as a question's markup
/// raises them), which moves the letters only as they are drawn.
bool LettersAlone(const QTextCharFormat& format, const QFont& base) {
    const QBrush foreground = format.foreground();
    const QFont font = format.font().resolve(base);
    return (foreground.style() == Qt::NoBrush || foreground.style() == Qt::SolidPattern) &&
           format.background().style() == Qt::NoBrush && format.textOutline().style() == Qt::NoPen &&
           format.underlineStyle() == QTextCharFormat::NoUnderline && !font.underline() && !font.overline() &&
           !font.strikeOut() && format.verticalAlignment() == QTextCharFormat::AlignNormal &&
           format.baselineOffset() == 0 && font.capitalization() != QFont::SmallCaps &&
           !(font.styleStrategy() & QFont::NoAntialias);
}

}  // namespace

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
    // Only the colours that show, in every group: the window becoming active or no longer active, as it does each
    // time the teacher's bar takes the keys, draws nothing again unless the text's colours differ between the two.
    const QPalette::ColorGroup shown = ShownColorGroup();
    QPalette colours;
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        if (const auto each = static_cast<QPalette::ColorRole>(role); each != QPalette::NoRole)
            colours.setBrush(each, palette().brush(shown, each));
    return {document(),
            changes_,
            viewport()->size(),
            viewport()->devicePixelRatioF(),
            QPoint(isRightToLeft() ? horizontalScrollBar()->maximum() - horizontal : horizontal,
                   verticalScrollBar()->value()),
            document()->textWidth(),
            document()->defaultFont(),
            colours};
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
    const Source source = Current();
    if (source.Size.isEmpty())
        return;
    lastDrawn_ = {};
    if (!(source == drawn_) || picture_.isNull())
        Update(source);
    const QRect area = event->rect() & bounds_;
    if (area.isEmpty())
        return;
    if (const QRegion missing = QRegion(area) - drawnArea_; !missing.isEmpty()) {
        // In bands of whole tiles, so that a panel sliding in is drawn in a few pieces, not in one for each frame.
        constexpr int kTile = 64;
        const auto down = [](int value) { return value - ((value % kTile) + kTile) % kTile; };
        const QRect band = missing.boundingRect();
        const QRect tiles = QRect(QPoint(down(band.left()), down(band.top())),
                                  QPoint(down(band.right()) + kTile - 1, down(band.bottom()) + kTile - 1)) &
                            bounds_;
        // The tiles reach only into what is not drawn yet: the rows of an answer revealed are drawn as they are, and
        // the letters of the line above them drawn again only where they reach into those rows.
        Draw((QRegion(tiles) - drawnArea_).boundingRect());
    }
    // Each rectangle of the region apart, clipped to it: through a clip of several rectangles, such as what a panel
    // sliding out uncovers, the painter lays a picture down on helper threads and waits for them, which on a busy
    // machine held up a frame far longer than the copy takes.
    QPainter painter(viewport());
    for (const QRect& part : event->region() & area) {
        painter.setClipRect(part);
        painter.drawImage(part, picture_,
                          QRectF(QPointF(part.topLeft()) * source.Ratio, QSizeF(part.size()) * source.Ratio));
    }
}

void KeptTextEdit::ReserveDrawing(QSize size) {
    // The picture in use stands in the memory, and is set out anew on the next paint.
    if (memory_.Reserve(size * devicePixelRatioF()))
        picture_ = {};
}

bool KeptTextEdit::DrawAhead(int rows) {
    if (testAttribute(Qt::WA_PendingResizeEvent) || viewport()->testAttribute(Qt::WA_PendingResizeEvent))
        return false;
    lastDrawn_ = {};
    const Source source = Current();
    if (source.Size.isEmpty())
        return true;
    if (!(source == drawn_) || picture_.isNull())
        Update(source);
    const QRegion missing = QRegion(bounds_) - drawnArea_;
    if (missing.isEmpty())
        return true;
    // The topmost piece not yet drawn, and of it no more than `rows` rows, nor more letters than a tick may fill.
    QRect band = *missing.begin();
    band.setHeight(std::min(band.height(), std::max(rows, 1)));
    band.setRight(band.left() + WidthAhead(band) - 1);
    Draw(band);
    return (QRegion(bounds_) - drawnArea_).isEmpty();
}

int KeptTextEdit::WidthAhead(const QRect& band) const {
    // Qt lays out the letters of a text that is not letters alone itself, a whole line at a time whatever the area.
    if (!content_ || !content_->LettersAlone)
        return band.width();
    // A band through a line fills all the letters of the line that stand in it, and loads the outlines of those
    // drawn for the first time: across a projector's width that is most of a frame. The band is drawn a few columns
    // at a time, as many as hold about kLettersAhead letters, counted as if spread evenly along each line.
    constexpr qreal kLettersAhead = 24;
    constexpr int kColumns = 64;
    const QRectF rows = QRectF(band).translated(drawn_.Offset);
    const auto letters = [&](qreal left, qreal right) {
        qreal count = 0;
        for (const Line& line : content_->Lines) {
            if (line.Area.bottom() <= rows.top() || line.Area.top() >= rows.bottom() || line.Letters.width() <= 0)
                continue;
            const qreal across = std::min(right, line.Letters.right()) - std::max(left, line.Letters.left());
            if (across > 0)
                count += line.Text.size() * across / line.Letters.width();
        }
        return count;
    };
    int width = std::min(kColumns, band.width());
    while (width < band.width()) {
        const int wider = std::min(width + kColumns, band.width());
        if (letters(rows.left(), rows.left() + wider) > kLettersAhead)
            break;
        width = wider;
    }
    return width;
}

std::optional<KeptTextEdit::Content> KeptTextEdit::ContentShown() const {
    const QTextDocument& document = *this->document();
    // A table or a frame draws borders of its own, a list its bullets, a shaded paragraph its margins too, and a
    // picture is known only by its name.
    if (!document.rootFrame()->childFrames().isEmpty())
        return std::nullopt;
    Content content;
    content.LettersAlone = document.rootFrame()->frameFormat().background().style() == Qt::NoBrush;
    const QFont base = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.textList() || block.blockFormat().hasProperty(QTextFormat::BackgroundBrush) ||
            block.text().contains(QChar::ObjectReplacementCharacter))
            return std::nullopt;
        if (block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) || !block.isVisible())
            content.LettersAlone = false;
        const QTextLayout* lines = block.layout();
        if (!lines)
            continue;
        const QString text = block.text();
        const QList<QTextLayout::FormatRange> formats = block.textFormats();
        for (const QTextLayout::FormatRange& range : formats)
            content.LettersAlone = content.LettersAlone && LettersAlone(range.format, base);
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

QRect KeptTextEdit::BoundsOf(const Source& source) const {
    // Only where the text is: a question shows on a panel far larger than its letters, which would be cleared,
    // drawn and copied whole for nothing. Letters that lean or hang over the text's edges keep a margin.
    constexpr int kOverhang = 8;
    const QRect text = QRectF(QPointF(-source.Offset), document()->size()).toAlignedRect();
    return text.adjusted(-kOverhang, -kOverhang, kOverhang, kOverhang) & QRect(QPoint(0, 0), source.Size);
}

void KeptTextEdit::Update(const Source& source) {
    std::optional<Content> now = ContentShown();
    const std::optional<QRectF> changed = Changed(source, now);
    const QRect bounds = BoundsOf(source);
    drawn_ = source;
    content_ = std::move(now);
    // The picture is as large as the control, and stands in memory kept from one text to the next, as the control's
    // size changes with each question's layout. Nothing is read from it that Draw has not cleared and drawn.
    const QSize pixels = source.Size * source.Ratio;
    if (picture_.size() != pixels || picture_.devicePixelRatio() != source.Ratio) {
        picture_ = memory_.Picture(pixels, source.Ratio);
        drawnArea_ = {};
    }
    if (!changed) {
        bounds_ = bounds;
        drawnArea_ = {};
        return;
    }
    // The text grew or shrank (an answer revealed or taken away): what the new bounds cover beyond the old is drawn
    // as it comes into view.
    drawnArea_ &= bounds;
    bounds_ = bounds;
    if (changed->isEmpty())
        return;
    // The rows that changed, across the whole width, and no more, are drawn again as they come into view: letters of
    // the paragraphs beside them that stand into those rows are drawn again there, just as they were, and the rest of
    // the picture stays as it was. A new question on a panel still covered, as the board slides off it, draws nothing
    // until it shows, rather than all its letters in the first frame of the slide.
    const QRect rows =
        QRectF(bounds_.left(), changed->top() - source.Offset.y(), bounds_.width(), changed->height()).toAlignedRect() &
        bounds_;
    drawnArea_ -= rows;
}

void KeptTextEdit::Draw(const QRect& area) {
    if (area.isEmpty())
        return;
    drawnArea_ += area;
    lastDrawn_ |= area;
    // As the text control draws itself: its document, scrolled, in its palette, with no cursor or selection, since
    // the text is only read.
    QPainter painter(&picture_);
    painter.translate(-drawn_.Offset);
    const QRect clip = area.translated(drawn_.Offset);
    // The area may take in letters drawn already, whose soft edges would darken if drawn over again.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(clip, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setClipRect(clip);
    // The lines of paragraphs above and below the area whose letters stand into it are drawn too, clipped to it.
    const qreal reach = content_ ? content_->TallestLine : 64;
    const QRectF reached = QRectF(clip).adjusted(0, -reach, 0, reach);
    if (content_ && content_->LettersAlone)
        return DrawLetters(painter, QRectF(clip), reached);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = drawn_.Palette;
    context.clip = reached;
    document()->documentLayout()->draw(&painter, context);
}

void KeptTextEdit::DrawLetters(QPainter& painter, const QRectF& area, const QRectF& clip) {
    // As the document's layout draws its lines, run by run.
    const QPen text(drawn_.Palette.color(QPalette::Text));
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        if (!lines)
            continue;
        const QPointF origin = lines->position();
        const QList<QTextLayout::FormatRange> formats = block.textFormats();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const QRectF box = line.rect().translated(origin);
            if (box.bottom() < clip.top() || box.top() > clip.bottom())
                continue;
            const int lineEnd = line.textStart() + line.textLength();
            for (const QTextLayout::FormatRange& range : formats) {
                const int from = std::max(range.start, line.textStart());
                const int to = std::min(range.start + range.length, lineEnd);
                if (from >= to)
                    continue;
                const QBrush foreground = range.format.foreground();
                painter.setPen(foreground.style() == Qt::NoBrush ? text : QPen(foreground, 0));
                for (const QGlyphRun& run : line.glyphRuns(from, to - from))
                    letters_.Draw(painter, run, origin, area);
            }
        }
    }
}
