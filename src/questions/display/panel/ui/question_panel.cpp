#include "questions/display/panel/ui/question_panel.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ranges>
#include <tuple>

#include "platform/richtext/text_document.h"
#include "platform/widgets/theme.h"
#include "questions/display/markup_document.h"
#include "questions/display/panel/ui/fitted_question.h"
#include "questions/display/panel/ui/kept_text.h"
#include "questions/media/course_pictures.h"

namespace {

/// The size of the question's number at the design size, in points: the panel's own design gives it 9.75, which the
/// teacher reads from the desk at a projector's least size.
constexpr double kQuestionIdPoints = 9.75;

double Pixels(double twips) {
    return twips / kTwipsPerPixel;
}

QRect PixelRect(const QRectF& twips) {
    return QRectF(Pixels(twips.left()), Pixels(twips.top()), Pixels(twips.width()), Pixels(twips.height()))
        .toAlignedRect();
}

/// Pixels of a rectangle whose edges are rounded each to the nearest pixel, so that pictures and labels that abut in
/// twips abut on the screen too, rather than overlapping by the pixel that covering every part of a twip would add.
QRect AbuttingPixelRect(const QRect& twips) {
    const int left = qRound(Pixels(twips.left()));
    const int top = qRound(Pixels(twips.top()));
    const int right = qRound(Pixels(twips.left() + twips.width()));
    const int bottom = qRound(Pixels(twips.top() + twips.height()));
    return {left, top, std::max(right - left, twips.width() > 0 ? 1 : 0),
            std::max(bottom - top, twips.height() > 0 ? 1 : 0)};
}

QTextEdit* ReadOnlyText(QWidget* parent) {
    auto* text = new KeptTextEdit(parent);
    text->setFrameShape(QFrame::NoFrame);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    text->viewport()->setCursor(Qt::ArrowCursor);
    return text;
}

void SetBackground(QWidget& widget, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Base, color);
    widget.setPalette(palette);
    widget.setAutoFillBackground(color.alpha() > 0);
}

/// The largest bold font, up to `largest` points, in which the text fits the box.
QFont LabelFont(const QString& text, QSize box, int largest) {
    QFont font(u"Arial"_qs);
    font.setBold(true);
    for (int size = largest; size > 6; --size) {
        font.setPointSize(size);
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(text) <= box.width() && metrics.height() <= box.height())
            break;
    }
    return font;
}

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

/// The teacher's lines over the question text; it lets every press through to the text.
class QuestionPanel::Ink : public QWidget {
public:
    explicit Ink(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    std::vector<QPolygon> Strokes;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const QPolygon& stroke : Strokes)
            painter.drawPolyline(stroke);
    }
};

QuestionPanel::QuestionPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(u"questionPanel"_qs);
    options_.Size = 19;
    container_ = new QWidget(this);
    container_->setObjectName(u"questionArea"_qs);
    // The bars come first, so that the text lies over them.
    for (size_t i = 0; i < bars_.size(); ++i) {
        bars_[i] = new QWidget(container_);
        bars_[i]->setObjectName(u"answerBar%1"_qs.arg(i + 1));
        bars_[i]->hide();
    }
    text_ = ReadOnlyText(container_);
    text_->setObjectName(u"questionText"_qs);
    text_->setLineWrapMode(QTextEdit::FixedPixelWidth);
    SetBackground(*text_, Qt::transparent);
    SetBackground(*text_->viewport(), Qt::transparent);
    text_->viewport()->installEventFilter(this);
    text_->installEventFilter(this);
    for (size_t i = 0; i < 4; ++i) {
        answerPictures_[i] = new QLabel(container_);
        answerPictures_[i]->setObjectName(u"answerPicture%1"_qs.arg(i + 1));
        answerPictures_[i]->setScaledContents(true);
        answerPictures_[i]->installEventFilter(this);
        answerPictures_[i]->hide();
        answerLabels_[i] = new QLabel(container_);
        answerLabels_[i]->setObjectName(u"answerLabel%1"_qs.arg(i + 1));
        answerLabels_[i]->setAlignment(Qt::AlignCenter);
        answerLabels_[i]->installEventFilter(this);
        answerLabels_[i]->hide();
    }
    highlight_ = ReadOnlyText(container_);
    highlight_->setObjectName(u"highlightedAnswer"_qs);
    highlight_->viewport()->installEventFilter(this);
    highlight_->hide();
    wrong_ = ReadOnlyText(container_);
    wrong_->setObjectName(u"wrongAnswer"_qs);
    wrong_->hide();
    ink_ = new Ink(text_);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setRange(0, 100);
    scrollBar_->hide();
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
        if (scrollBar_->isVisible() || !scrollBar_->isHidden())
            container_->move(0, qRound(Pixels(ContainerTop(value, scroll_))));
    });
    questionId_ = new QLabel(this);
    questionId_->setObjectName(u"questionId"_qs);
    QPalette idPalette = questionId_->palette();
    idPalette.setColor(QPalette::WindowText, QColor(0x60, 0x60, 0x60));
    questionId_->setPalette(idPalette);
    SizeQuestionId();
    noQuestions_ = new QLabel(this);
    noQuestions_->setAlignment(Qt::AlignCenter);
    noQuestions_->setWordWrap(true);
    QFont noFont(u"Arial"_qs, 14);
    noFont.setBold(true);
    noQuestions_->setFont(noFont);
    noQuestions_->installEventFilter(this);
    noQuestions_->hide();
    SetMedia(std::make_unique<PictureMedia>());
    SetColors({});
    container_->hide();
}

QuestionPanel::~QuestionPanel() {
    // The media's widget belongs to the media control, not to the container.
    if (media_)
        media_->Widget().setParent(nullptr);
}

void QuestionPanel::SetColors(const PanelColors& colors) {
    colors_ = colors;
    SetBackground(*this, colors.Background);
    for (size_t i = 0; i < bars_.size(); ++i)
        SetBackground(*bars_[i], colors.Bars[i]);
}

void QuestionPanel::SetOptions(const DisplayOptions& options) {
    options_ = options;
}

void QuestionPanel::SetMedia(std::unique_ptr<PanelMedia> media) {
    if (media_)
        media_->Widget().setParent(nullptr);
    media_ = std::move(media);
    media_->Widget().setParent(container_);
    media_->Widget().installEventFilter(this);
    media_->Widget().hide();
    mediaShown_ = false;
}

const std::vector<QPolygon>& QuestionPanel::Drawing() const {
    return ink_->Strokes;
}

void QuestionPanel::Arrange(const PanelArrangement& arrangement) {
    const QRect text = PixelRect(arrangement.Text);
    text_->setGeometry(text);
    ink_->Strokes.clear();
    ink_->setGeometry(text_->rect());
    ink_->raise();
    text_->setLineWrapColumnOrWidth(text.width());
    text_->setVisible(arrangement.TextShown);
    fontSize_ = arrangement.FontSize;
    QWidget& media = media_->Widget();
    media.setGeometry(PixelRect(arrangement.Media));
    media.setVisible(arrangement.MediaShown && !arrangement.Media.isEmpty());
    mediaShown_ = media.isVisible();
    media_->RefreshSize();
    if (mediaShown_)
        media.raise();
    for (size_t i = 0; i < 4; ++i) {
        const AnswerPictureSlot& slot = arrangement.AnswerPictures[i];
        QLabel& picture = *answerPictures_[i];
        QLabel& label = *answerLabels_[i];
        picture.setGeometry(AbuttingPixelRect(slot.Picture));
        label.setGeometry(AbuttingPixelRect(slot.Label));
        // Styling a label is slow, and most questions show none: a label is dressed when it is shown, and only again
        // when something of it changes.
        if (slot.Shown) {
            const QString caption = AnswerLabel(static_cast<int>(i) + 1, DisplayLabelStyle::Number).trimmed();
            if (label.text() != caption || label.property("fittedTo").toSize() != label.size()) {
                label.setText(caption);
                // 22 points at the label's design height of 700 twips, and in proportion as it grows.
                const int largest = std::max(22, qRound(22.0 * slot.Label.height() / 700));
                label.setFont(LabelFont(caption, label.size(), largest));
                label.setProperty("fittedTo", label.size());
            }
            // The right answer's caption is marked by its green box; its number stays black, so it can be read.
            const QColor labelBackground = slot.MarkedCorrect ? colors_.CorrectLabel : Qt::white;
            const QString style = u"background: %1; color: black"_qs.arg(labelBackground.name());
            if (label.styleSheet() != style)
                label.setStyleSheet(style);
        }
        picture.setVisible(slot.Shown);
        label.setVisible(slot.Shown);
        if (slot.Shown) {
            label.raise();
            picture.raise();
        }
    }
}

void QuestionPanel::DisplayQuestion(PanelSession& session, const QString& text, const QStringList& answers, int correct,
                                    bool showCorrect, DisplayLabelStyle labels) {
    noQuestions_->hide();
    container_->show();
    question_.reset();
    // The text is no question of the bank: the number of the one loaded before must not stand under it.
    questionId_->hide();
    answerOrder_.clear();
    answerCount_ = static_cast<int>(answers.size());
    layout_ = PanelLayout::TextOnly;
    DisableAnswerBars();
    UnHighlight();
    ResetScroll(false);
    for (size_t i = 0; i < 4; ++i) {
        answerPictures_[i]->hide();
        answerLabels_[i]->hide();
    }
    media_->Widget().hide();
    mediaShown_ = false;
    text_->setGeometry(container_->rect());
    text_->setLineWrapColumnOrWidth(text_->width());
    ink_->Strokes.clear();
    ink_->setGeometry(text_->rect());
    text_->setTabStopDistance(std::max(1, text_->width() / 2));
    if (answers.size() <= 1 && !showCorrect)
        session.FreeResponseDisplay = true;
    DisplayOptions options = options_;
    options.Labels = labels;
    fontSize_ = FitQuestionFontSize(*text_, static_cast<int>(std::lround(kLargestQuestionSize * textGrowth_)),
                                    DisplayQuestionMarkup(text, answers, correct, showCorrect), options);
    if (showCorrect)
        ColorCorrectAnswer(correct);
    text_->show();
    text_->lower();
    for (QWidget* bar : bars_)
        bar->lower();
    AddScrollBar();
    relayout_ = [this, &session, text, answers, correct, showCorrect, labels] {
        DisplayQuestion(session, text, answers, correct, showCorrect, labels);
    };
}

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

void QuestionPanel::KeepBarsClearOfQuestionId() {
    // The id stands in the panel's lower right corner; a bar that reaches down to it leaves the corner to it, with a
    // little white around, rather than run beneath it.
    const QRect around = questionId_->geometry().adjusted(-4, -2, 0, 0);
    for (QWidget* bar : bars_) {
        const QRect clash = questionId_->isHidden() ? QRect() : bar->geometry().intersected(around);
        if (clash.isEmpty())
            bar->clearMask();
        else
            bar->setMask(QRegion(bar->rect()).subtracted(clash.translated(-bar->pos())));
    }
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
        // hue that does: the correct answer's green stays a vivid green on every bar, darker on the green one.
        ForEachFragmentOf(document, at, end, [&](const QTextFragment& fragment, int from, int to) {
            const QTextCharFormat format = fragment.charFormat();
            const QColor colour = format.foreground().style() == Qt::NoBrush ? text_->palette().color(QPalette::Text)
                                                                             : format.foreground().color();
            const QColor shade = VividShade(colour, ground);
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
    const auto [at, end] = AnswerRun(document, answer);
    const QRectF area = AnswerRect(document, answer);
    if (at < 0 || area.isEmpty()) {
        box.hide();
        return;
    }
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

void QuestionPanel::HighlightAnswer(int answer, const QColor& color) {
    UnHighlight();
    ShowAnswerBox(*highlight_, answer, Qt::black, color, false);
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

QRect QuestionPanel::AnswerArea(int answer) const {
    if (!question_ || answer < 1)
        return {};
    if (question_->HasAnswerPictures()) {
        if (answer > static_cast<int>(answerPictures_.size()))
            return {};
        const QLabel& picture = *answerPictures_[static_cast<size_t>(answer - 1)];
        const QLabel& label = *answerLabels_[static_cast<size_t>(answer - 1)];
        QRect area;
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
    for (size_t i = 0; i < answerPictures_.size(); ++i)
        for (const QLabel* part : {answerPictures_[i], answerLabels_[i]})
            if (!part->isHidden())
                add(QRect(part->mapTo(this, QPoint()), part->size()));
    return areas;
}

void QuestionPanel::UnHighlight() {
    highlight_->hide();
    wrong_->hide();
    markedRight_ = 0;
    markedWrong_ = 0;
}

void QuestionPanel::ResetScroll(bool remember) {
    rememberedScroll_ = remember ? scrollBar_->value() : 0;
    scrollBar_->hide();
    scroll_ = {};
    container_->setGeometry(0, 0, width(), height());
}

void QuestionPanel::AddScrollBar() {
    const double docHeight = (text_->y() + text_->document()->size().height()) * kTwipsPerPixel;
    // Scrolled to its foot the text ends above the question's number, which grows with it.
    scroll_ = ScrollFor(docHeight, height() * kTwipsPerPixel, (questionId_->height() + 2) * kTwipsPerPixel);
    if (scroll_.Distance == 0)
        return;
    scrollBar_->setSingleStep(scroll_.Step);
    scrollBar_->setPageStep(scroll_.Step);
    PlaceScrollBar();
    scrollBar_->show();
    const int extra = qRound(Pixels(scroll_.Distance));
    text_->resize(text_->width(), text_->height() + extra);
    container_->resize(width(), height() + extra);
    scrollBar_->setValue(-1);
    scrollBar_->setValue(rememberedScroll_);
    container_->move(0, qRound(Pixels(ContainerTop(scrollBar_->value(), scroll_))));
}

void QuestionPanel::PlaceScrollBar() {
    const int barWidth = scrollBar_->sizeHint().width();
    scrollBar_->setGeometry(width() - barWidth, 0, barWidth, height());
    scrollBar_->raise();
}

bool QuestionPanel::Scrolls() const {
    return !scrollBar_->isHidden();
}

bool QuestionPanel::ScrollUp() {
    const int before = scrollBar_->value();
    scrollBar_->setValue(std::max(0, before - scrollBar_->singleStep()));
    return Scrolls() && scrollBar_->value() != before;
}

bool QuestionPanel::ScrollDown() {
    const int before = scrollBar_->value();
    scrollBar_->setValue(std::min(100, before + scrollBar_->singleStep()));
    return Scrolls() && scrollBar_->value() != before;
}

bool QuestionPanel::ScrollToBottom() {
    const int before = scrollBar_->value();
    scrollBar_->setValue(0);
    scrollBar_->setValue(100);
    return Scrolls() && scrollBar_->value() != before;
}

void QuestionPanel::RestoreScroll() {
    scrollBar_->setValue(rememberedScroll_);
}

void QuestionPanel::SetQuestionId(const QString& id) {
    questionId_->setText(u"ID: "_qs + id);
    questionId_->adjustSize();
    questionId_->show();
    PlaceQuestionId();
}

void QuestionPanel::SizeQuestionId() {
    QFont font = questionId_->font();
    font.setBold(true);
    font.setPointSizeF(kQuestionIdPoints * textGrowth_);
    questionId_->setFont(font);
    questionId_->adjustSize();
}

void QuestionPanel::PlaceQuestionId() {
    int right = width();
    if (!scrollBar_->isHidden())
        right -= scrollBar_->width();
    questionId_->move(right - questionId_->width() - 2, height() - questionId_->height());
    questionId_->raise();
    KeepBarsClearOfQuestionId();
    KeepPlayerClearOfQuestionId();
}

void QuestionPanel::KeepPlayerClearOfQuestionId() {
    // A sound's player spans the panel's foot, where the number stands in the corner: the strip narrows about its
    // middle until it ends short of the number, so that neither stands on the other.
    QWidget& player = media_->Widget();
    // Asked of the widgets themselves, not of the screen: a panel may lay its next question out while hidden.
    if (layout_ != PanelLayout::TextAbovePlayer || player.isHidden() || questionId_->isHidden())
        return;
    const QRect strip(player.mapTo(this, QPoint()), player.size());
    const QRect around = questionId_->geometry().adjusted(-4, -2, 0, 0);
    if (!strip.intersects(around))
        return;
    const int over = strip.right() + 1 - around.left();
    if (over <= 0 || player.width() <= 2 * over)
        return;
    player.setGeometry(player.x() + over, player.y(), player.width() - 2 * over, player.height());
    media_->RefreshSize();
}

bool QuestionPanel::DrawAhead(int rows) {
    return text_->isHidden() || static_cast<KeptTextEdit*>(text_)->DrawAhead(rows);
}

void QuestionPanel::ReserveDrawing() {
    static_cast<KeptTextEdit*>(text_)->ReserveDrawing(window()->size());
    Media().ReserveDrawing(window()->size());
}

namespace {

void TellPendingSize(QWidget& widget) {
    if (widget.testAttribute(Qt::WA_PendingMoveEvent)) {
        QMoveEvent moved(widget.pos(), widget.pos());
        QCoreApplication::sendEvent(&widget, &moved);
        widget.setAttribute(Qt::WA_PendingMoveEvent, false);
    }
    if (widget.testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent resized(widget.size(), QSize());
        QCoreApplication::sendEvent(&widget, &resized);
        widget.setAttribute(Qt::WA_PendingResizeEvent, false);
    }
    // Told its size, a widget may lay its own parts out anew, so they are told theirs after it. A part hidden on its
    // own is told when it shows.
    const QObjectList children = widget.children();
    for (QObject* child : children)
        if (auto* part = qobject_cast<QWidget*>(child); part && !part->isWindow() && !part->isHidden())
            TellPendingSize(*part);
}

}  // namespace

void QuestionPanel::TakeSizeWhileHidden() {
    if (isVisible())
        return;
    ensurePolished();
    TellPendingSize(*this);
}

void QuestionPanel::ShowForBlankQuestion(int nodeType) {
    relayout_ = {};
    container_->hide();
    // No question is shown, so none is named: the last one's number would linger under the offer.
    questionId_->hide();
    noQuestions_->setText(nodeType == 4
                              ? u"Click here to create questions from this topic."_qs
                              : u"Sorry, there are no questions classified in this category yet; however, if you wish "
                                "to classify questions here yourself, you can do so in the Editing Suite."_qs);
    PlaceNoQuestions();
    noQuestions_->show();
    noQuestions_->raise();
}

void QuestionPanel::PlaceNoQuestions() {
    // Every line of the message in the middle of the panel, at the height that its wrapped lines take at its width.
    const int labelWidth = std::max(std::min(width() - 20, 610), 100);
    noQuestions_->setFixedSize(labelWidth, noQuestions_->heightForWidth(labelWidth));
    noQuestions_->move((width() - labelWidth) / 2, std::max(0, (height() - noQuestions_->height()) / 2));
}

void QuestionPanel::SetTextGrowth(double factor) {
    if (qFuzzyCompare(factor, textGrowth_))
        return;
    textGrowth_ = factor;
    // The question's number grows with its text, to be read from as far away.
    SizeQuestionId();
    PlaceQuestionId();
    if (relayout_ && !container_->isHidden())
        LayOutAgain();
}

void QuestionPanel::LayOutAgain() {
    // The question on show, laid out afresh, keeps what was drawn over it: a game's bars under the answers stand for
    // the class's shares and the marks for the answer given, neither of which a new size changes. So do the captions
    // of picture answers, whose colours stand for the same: the shares' colours, or the answer a team chose.
    const bool bars = AnswerBarsEnabled();
    const int barCount = barCount_;
    const int right = markedRight_;
    const int wrong = markedWrong_;
    std::array<QString, 4> captions;
    for (size_t i = 0; i < captions.size(); ++i)
        captions[i] = answerLabels_[i]->styleSheet();
    // A copy, since laying out again replaces the member.
    const std::function<void()> relayout = relayout_;
    relayout();
    if (question_ && question_->HasAnswerPictures())
        for (size_t i = 0; i < captions.size(); ++i)
            if (answerLabels_[i]->styleSheet() != captions[i])
                answerLabels_[i]->setStyleSheet(captions[i]);
    if (bars)
        EnableAnswerBars(barCount);
    if (right >= 1 || wrong >= 1)
        HighlightRightWrong(right, wrong);
}

void QuestionPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (relayout_ && !container_->isHidden())
        LayOutAgain();
    if (!scrollBar_->isHidden())
        PlaceScrollBar();
    else
        container_->resize(size());
    PlaceQuestionId();
    if (!noQuestions_->isHidden())
        PlaceNoQuestions();
}

void QuestionPanel::keyPressEvent(QKeyEvent* event) {
    if (!disabled_)
        emit KeyDown(event->key(), event->modifiers());
    QWidget::keyPressEvent(event);
}

bool QuestionPanel::eventFilter(QObject* watched, QEvent* event) {
    const bool fromText = watched == text_ || watched == text_->viewport();
    const bool fromMedia = media_ && watched == &media_->Widget();
    if (event->type() == QEvent::KeyPress && (fromText || fromMedia)) {
        // Passed on, and not taken by the child itself, so that one press is one event; Tab still moves the focus.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!disabled_)
            emit KeyDown(key->key(), key->modifiers());
        return key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab;
    }
    if (event->type() == QEvent::MouseButtonDblClick && fromText) {
        if (!disabled_)
            emit TextDoubleClicked();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && watched == highlight_->viewport()) {
        if (!disabled_)
            emit TextClicked();
        return true;
    }
    if (watched == text_->viewport() && drawing_) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            ink_->Strokes.emplace_back();
        } else if (event->type() == QEvent::MouseMove && mouse->buttons() == Qt::LeftButton && !ink_->Strokes.empty()) {
            ink_->Strokes.back() << mouse->position().toPoint();
            ink_->setGeometry(text_->rect());
            ink_->update();
            return true;
        }
    }
    if (event->type() != QEvent::MouseButtonPress)
        return QWidget::eventFilter(watched, event);
    if (watched == noQuestions_) {
        emit NoQuestionsClicked();
        return true;
    }
    if (watched == text_->viewport()) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const int answer = AnswerAt(*text_->document(), press->position());
        if (answer >= 1)
            emit AnswerClicked(answer);
        else
            emit TextClicked();
        return true;
    }
    if (disabled_)
        return true;
    for (size_t i = 0; i < 4; ++i) {
        if (watched == answerPictures_[i] || watched == answerLabels_[i]) {
            emit AnswerClicked(static_cast<int>(i) + 1);
            return true;
        }
    }
    if (media_ && watched == &media_->Widget())
        emit TextClicked();
    return QWidget::eventFilter(watched, event);
}
