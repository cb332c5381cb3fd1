/*
 * Measures the panel's parts as they are laid out now and changes none of them. Both methods bring
 * text and widgets into the panel's coordinates with mapTo, so the question's scrolling is already
 * counted. AnswerArea leaves its result there, uncut even where it lies beyond the panel's edge,
 * while ReadingAreas cuts each piece to the panel and then maps it on to the caller's widget.
 */
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "questions/display/markup_document.h"
#include "questions/display/panel/ui/question_panel.h"

// Where the answers and the lines that the class reads stand on the panel, for the screens that point at them or keep
// them in sight.

QRect QuestionPanel::AnswerArea(int answer) const {
    if (!question_ || answer < 1)
        return {};
    if (question_->HasAnswerPictures()) {
        if (answer > static_cast<int>(answerPictures_.size()))
            return {};
        const QLabel& picture = *answerPictures_[static_cast<size_t>(answer - 1)];
        const QLabel& label = *answerLabels_[static_cast<size_t>(answer - 1)];
        QRect area;
        // isHidden asks only about the label's own flag, so a picture answer has its area even
        // while the panel is not on show. With both parts hidden the area stays empty.
        for (const QLabel* part : {&picture, &label})
            if (!part->isHidden())
                area |= QRect(part->mapTo(this, QPoint()), part->size());
        return area;
    }
    const QRectF area = AnswerRect(*text_->document(), answer);
    if (area.isEmpty())
        return {};
    // The text's document stands in its viewport, which moves with the container as the question scrolls.
    return area.translated(text_->viewport()->mapTo(this, QPoint())).toAlignedRect();
}

std::vector<QRect> QuestionPanel::ReadingAreas(const QWidget& in) const {
    std::vector<QRect> areas;
    if (!isVisible() || container_->isHidden())
        return areas;
    const QRect shown = rect();
    // On a panel 600 high, a line from 580 to 620 is kept as its upper 20 pixels, and one starting
    // at 610 is dropped.
    const auto add = [&](const QRect& inPanel) {
        if (const QRect seen = inPanel & shown; !seen.isEmpty())
            areas.emplace_back(mapTo(&in, seen.topLeft()), seen.size());
    };
    if (!text_->isHidden()) {
        const QTextDocument& document = *text_->document();
        const QPoint origin = text_->viewport()->mapTo(this, QPoint()) -
                              QPoint(text_->horizontalScrollBar()->value(), text_->verticalScrollBar()->value());
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            if (!layout || block.text().trimmed().isEmpty())
                continue;
            // Asked for before the lines are counted, because answering makes Qt lay the text out
            // as far as this block.
            const QPointF blockAt = document.documentLayout()->blockBoundingRect(block).topLeft();
            for (int n = 0; n < layout->lineCount(); ++n) {
                const QTextLine line = layout->lineAt(n);
                add(QRectF(blockAt + QPointF(line.x(), line.y()), QSizeF(line.naturalTextWidth(), line.height()))
                        .toAlignedRect()
                        .translated(origin));
            }
        }
    }
    const QWidget& media = media_->Widget();
    if (!media.isHidden())
        add(QRect(media.mapTo(this, QPoint()), media.size()));
    // Picture and caption go in as separate areas, where AnswerArea joins them into one.
    for (size_t i = 0; i < answerPictures_.size(); ++i)
        for (const QLabel* part : {answerPictures_[i], answerLabels_[i]})
            if (!part->isHidden())
                add(QRect(part->mapTo(this, QPoint()), part->size()));
    return areas;
}
