#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ranges>
#include <tuple>

#include "platform/widgets/theme.h"
#include "questions/display/markup_document.h"
#include "questions/display/panel/ui/panel_parts.h"
#include "questions/display/panel/ui/question_panel.h"

// What a game draws over the question's answers: the bars of the class's shares beneath them, an answer highlighted,
// and the marks of the right and the wrong answer.

namespace {

/// Calls `visit` with each fragment of the document's run from `at` to `end`, and the stretch of it, `from` to `to`,
/// that lies in the run.
template <typename Visit>
void ForEachFragmentOf(const QTextDocument& document, int at, int end, Visit visit) {
    for (QTextBlock block = document.findBlock(at); block.isValid() && block.position() < end; block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(at, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from < to)
                visit(fragment, from, to);
        }
}

/// The letter spacing, in percent, at which the document's run from `at` to `end` in bold takes no more width than it
/// does now; 0 where bold letters are no wider.
double SpacingToKeepWidthInBold(const QTextDocument& document, int at, int end) {
    double now = 0, bold = 0;
    ForEachFragmentOf(document, at, end, [&](const QTextFragment& fragment, int from, int to) {
        const QString letters = fragment.text().mid(from - fragment.position(), to - from);
        QFont font = fragment.charFormat().font().resolve(document.defaultFont());
        now += QFontMetricsF(font).horizontalAdvance(letters);
        font.setWeight(QFont::Bold);
        bold += QFontMetricsF(font).horizontalAdvance(letters);
    });
    return bold > now && now > 0 ? std::floor(1000.0 * now / bold) / 10 : 0;
}

}  // namespace

void QuestionPanel::EnableAnswerBars(int mostAnswers) {
    if (question_ && question_->HasAnswerPictures()) {
        for (size_t i = 0; i < 4; ++i)
            answerLabels_[i]->setStyleSheet(
                u"background: %1; color: %2"_qs.arg(colors_.Bars[i].name(), ReadableTextOn(colors_.Bars[i]).name()));
        return;
    }
    // A game that sets no limit (0) shows a bar for every answer.
    barCount_ = std::min({answerCount_, mostAnswers > 0 ? mostAnswers : 5, 5});
    for (int i = 0; i < static_cast<int>(bars_.size()); ++i)
        bars_[i]->setVisible(i < barCount_);
    highlight_->hide();
    highlighted_ = 0;
    wrong_->hide();
    ShadeAnswersOnBars();
    PlaceBars();
}

void QuestionPanel::PlaceBars() {
    // Laid out from the text as it stands, the marked answer's bold letters too.
    const QRect text = text_->geometry();
    const std::vector<QRectF> bars = AnswerBars(*text_->document(), barCount_, text.width() + 2 * text.left());
    for (size_t i = 0; i < bars_.size(); ++i) {
        if (i >= bars.size()) {
            bars_[i]->hide();
            continue;
        }
        const QRectF bar = bars[i].translated(0, text.top() - text_->verticalScrollBar()->value());
        bars_[i]->setGeometry(bar.toAlignedRect());
        bars_[i]->show();
        bars_[i]->raise();
    }
    text_->raise();
    KeepBarsClearOfQuestionId();
}

void QuestionPanel::DisableAnswerBars() {
    UnshadeAnswers();
    const bool shown = AnswerBarsEnabled();
    for (QWidget* bar : bars_)
        bar->hide();
    if (shown)
        ShowMarks();
}

void QuestionPanel::ShadeAnswersOnBars() {
    UnshadeAnswers();
    QTextDocument& document = *text_->document();
    // The right and the wrong answer marked take their colours in the text, the right one's before any other.
    for (const auto& [answer, colour] :
         {std::pair(markedWrong_, colors_.Wrong), std::pair(markedRight_, colors_.Right)}) {
        const auto [at, end] = answer >= 1 ? AnswerRun(document, answer) : std::pair(-1, -1);
        if (at < 0)
            continue;
        ForEachFragmentOf(document, at, end, [this](const QTextFragment& fragment, int from, int to) {
            shadedOnBars_.push_back({.At = from, .Length = to - from, .Before = fragment.charFormat()});
        });
        QTextCursor cursor(&document);
        cursor.setPosition(at);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        QTextCharFormat marked;
        marked.setForeground(colour);
        marked.setFontWeight(QFont::Bold);
        const QTextBlock block = document.findBlock(at);
        const int lines = block.layout() ? block.layout()->lineCount() : 0;
        const double spacing = SpacingToKeepWidthInBold(document, at, end);
        cursor.mergeCharFormat(marked);
        // Beside another answer on its line the wider letters would push its neighbour along, or onto the next line
        // away from its bar; an answer alone could take a line more, below the panel's foot. Their letters close up
        // to the width the answer had.
        std::ignore = document.documentLayout()->blockBoundingRect(block);
        if (spacing > 0 &&
            (SharesParagraph(document, answer) || (block.layout() && block.layout()->lineCount() > lines))) {
            QTextCharFormat closer;
            closer.setFontLetterSpacingType(QFont::PercentageSpacing);
            closer.setFontLetterSpacing(spacing);
            cursor.mergeCharFormat(closer);
        }
    }
    for (size_t i = 0; i < bars_.size(); ++i) {
        if (bars_[i]->isHidden())
            continue;
        const QColor ground = colors_.Bars[i];
        const auto [at, end] = AnswerRun(document, static_cast<int>(i) + 1);
        if (at < 0)
            continue;
        // Each run of the answer keeps its colour where it reads on the bar, else takes the nearest shade of its own
        // hue that does: the correct answer's green stays a vivid green on every bar, darker on the green one. Read
        // across the room a colour that carries meaning needs more, as the correct answer's green on the blue bar,
        // where its hue has a shade that gives it.
        ForEachFragmentOf(document, at, end, [&](const QTextFragment& fragment, int from, int to) {
            const QTextCharFormat format = fragment.charFormat();
            const bool plain = format.foreground().style() == Qt::NoBrush;
            const QColor colour = plain ? text_->palette().color(QPalette::Text) : format.foreground().color();
            const QColor shade =
                plain ? VividShade(colour, ground)
                      : HueShadeReading(colour, ground, kProjectedContrast).value_or(VividShade(colour, ground));
            if (shade == colour)
                return;
            shadedOnBars_.push_back({.At = from, .Length = to - from, .Before = format});
            QTextCursor cursor(&document);
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            QTextCharFormat shaded;
            shaded.setForeground(shade);
            cursor.mergeCharFormat(shaded);
        });
    }
}

void QuestionPanel::UnshadeAnswers() {
    QTextDocument& document = *text_->document();
    // Last first, so that each run ends as it was before the first change to it.
    for (const ShadedRun& run : std::views::reverse(shadedOnBars_)) {
        if (run.At + run.Length >= document.characterCount())
            continue;
        // Each run was one fragment, of one format, which it takes back whole.
        QTextCursor cursor(&document);
        cursor.setPosition(run.At);
        cursor.setPosition(run.At + run.Length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.Before);
    }
    shadedOnBars_.clear();
}

bool QuestionPanel::AnswerBarsEnabled() const {
    return !bars_[0]->isHidden();
}

void QuestionPanel::ShowAnswerBox(QTextEdit& box, int answer, const QColor& text, const QColor& background, bool bold) {
    QTextDocument& document = *text_->document();
    if (!CanHighlight(answer)) {
        box.hide();
        return;
    }
    const auto [at, end] = AnswerRun(document, answer);
    const QRectF area = AnswerRect(document, answer);
    const QTextBlock block = document.findBlock(at);
    // An answer that has its paragraph to itself keeps the paragraph's hanging indent; one of two on a line is shown
    // from its label, where it stands.
    const bool wholeParagraph = !SharesParagraph(document, answer);
    QTextCursor cursor(&document);
    if (wholeParagraph) {
        cursor = QTextCursor(block);
        cursor.select(QTextCursor::BlockUnderCursor);
    } else {
        cursor.setPosition(at);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
    }
    box.document()->setDefaultFont(document.defaultFont());
    box.document()->setDocumentMargin(document.documentMargin());
    box.clear();
    QTextCursor into(box.document());
    into.insertFragment(cursor.selection());
    QTextBlockFormat blockFormat = block.blockFormat();
    if (!wholeParagraph) {
        blockFormat.setLeftMargin(0);
        blockFormat.setTextIndent(0);
    }
    into.select(QTextCursor::Document);
    into.mergeBlockFormat(blockFormat);
    QTextCharFormat format;
    format.setForeground(text);
    if (bold)
        format.setFontWeight(QFont::Bold);
    into.mergeCharFormat(format);
    if (box.document()->firstBlock().text().isEmpty() && box.document()->blockCount() > 1) {
        QTextCursor first(box.document()->firstBlock());
        first.deleteChar();
    }
    const QRect geometry = area.translated(text_->pos()).toAlignedRect();
    const int left = wholeParagraph ? text_->x() : geometry.left() - qRound(document.documentMargin());
    int width = wholeParagraph ? text_->width() : geometry.width() + qRound(document.documentMargin());
    if (!wholeParagraph) {
        // One of two answers on a line keeps to its line: bold letters are wider, so its box grows to hold them into
        // the gap before the next answer on the line, and where even that is too narrow, its letters close up.
        int room = text_->x() + text_->width() - left;
        if (answer < answerCount_) {
            const QPointF here = AnswerPoint(document, answer), next = AnswerPoint(document, answer + 1);
            if (qFuzzyCompare(here.y() + 1, next.y() + 1) && next.x() > here.x())
                room = text_->x() + static_cast<int>(next.x()) - 4 - left;
        }
        box.document()->setTextWidth(-1);
        const double needed = box.document()->idealWidth() + document.documentMargin();
        width = std::max(width, std::min(static_cast<int>(std::ceil(needed)), room));
        if (needed > width) {
            QTextCharFormat closer;
            closer.setFontLetterSpacingType(QFont::PercentageSpacing);
            closer.setFontLetterSpacing(std::floor(100.0 * width / needed));
            into.select(QTextCursor::Document);
            into.mergeCharFormat(closer);
        }
    } else if (bold && block.layout()) {
        // Alone on its lines the answer keeps its lines in bold, where its last would fall below the box.
        // Measured on a copy, which leaves the box's own layout to the box.
        const std::unique_ptr<QTextDocument> probe(box.document()->clone());
        probe->setTextWidth(width);
        std::ignore = probe->documentLayout()->blockBoundingRect(probe->firstBlock());
        const QTextLayout* boxed = probe->firstBlock().layout();
        if (const double spacing = SpacingToKeepWidthInBold(document, at, end);
            spacing > 0 && boxed && boxed->lineCount() > block.layout()->lineCount()) {
            QTextCharFormat closer;
            closer.setFontLetterSpacingType(QFont::PercentageSpacing);
            closer.setFontLetterSpacing(spacing);
            into.select(QTextCursor::Document);
            into.mergeCharFormat(closer);
        }
    }
    box.setGeometry(left, geometry.top(), width, geometry.height());
    box.setLineWrapMode(wholeParagraph ? QTextEdit::FixedPixelWidth : QTextEdit::NoWrap);
    box.setLineWrapColumnOrWidth(width);
    SetBackground(box, background);
    SetBackground(*box.viewport(), background);
    box.show();
    box.raise();
}

void QuestionPanel::ColorCorrectAnswer(int position) {
    QTextDocument& document = *text_->document();
    const auto [at, end] = AnswerRun(document, position);
    if (at < 0)
        return;
    QTextCursor cursor(&document);
    cursor.setPosition(at);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setForeground(colors_.Right);
    cursor.mergeCharFormat(format);
    if (AnswerBarsEnabled()) {
        ShadeAnswersOnBars();
        PlaceBars();
    }
}

bool QuestionPanel::CanHighlight(int answer) const {
    const QTextDocument& document = *text_->document();
    return AnswerRun(document, answer).first >= 0 && !AnswerRect(document, answer).isEmpty();
}

void QuestionPanel::HighlightAnswer(int answer, const QColor& color) {
    UnHighlight();
    ShowAnswerBox(*highlight_, answer, Qt::black, color, false);
    if (!highlight_->isHidden())
        highlighted_ = answer;
}

void QuestionPanel::HighlightRightWrong(int correct, int chosen) {
    UnHighlight();
    markedRight_ = std::max(correct, 0);
    markedWrong_ = chosen >= 1 && chosen <= answerCount_ && chosen != correct ? chosen : 0;
    // Over the answer bars the marks are the letters' colours, as a box would hide the bar.
    if (AnswerBarsEnabled()) {
        ShadeAnswersOnBars();
        PlaceBars();
    } else {
        ShowMarks();
    }
}

void QuestionPanel::ShowMarks() {
    if (markedRight_ >= 1)
        ShowAnswerBox(*highlight_, markedRight_, colors_.Right, Qt::white, true);
    if (markedWrong_ >= 1)
        ShowAnswerBox(*wrong_, markedWrong_, colors_.Wrong, Qt::white, true);
}

void QuestionPanel::ColorPictureAnswerCaption(int answer, const QColor& background, const QColor& text) {
    if (answer < 1 || answer > static_cast<int>(answerLabels_.size()))
        return;
    answerLabels_[answer - 1]->setStyleSheet(u"background: %1; color: %2"_qs.arg(background.name(), text.name()));
}

void QuestionPanel::UnHighlight() {
    highlight_->hide();
    wrong_->hide();
    markedRight_ = 0;
    markedWrong_ = 0;
    highlighted_ = 0;
}
