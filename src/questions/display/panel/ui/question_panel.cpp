#include "questions/display/panel/ui/question_panel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/richtext/text_document.h"
#include "questions/display/markup_document.h"
#include "questions/display/panel/ui/fitted_question.h"
#include "questions/display/panel/ui/kept_text.h"
#include "questions/display/panel/ui/panel_parts.h"
#include "questions/media/course_pictures.h"

namespace {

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
        if (scrollBar_->isVisible() || !scrollBar_->isHidden()) {
            container_->move(0, qRound(Pixels(ContainerTop(value, scroll_))));
            KeepBarsClearOfQuestionId();
        }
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
    media_->SetTextGrowth(textGrowth_);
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
    media_->SetTextGrowth(factor);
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

bool QuestionPanel::TellsAgain(const QKeyEvent& key) const {
    return passedOn_.Event == &key && passedOn_.Time == key.timestamp();
}

void QuestionPanel::keyPressEvent(QKeyEvent* event) {
    const bool told = TellsAgain(*event);
    passedOn_ = {};
    if (!disabled_ && !told)
        emit KeyDown(event->key(), event->modifiers());
    QWidget::keyPressEvent(event);
}

bool QuestionPanel::eventFilter(QObject* watched, QEvent* event) {
    const bool fromText = watched == text_ || watched == text_->viewport();
    const bool fromMedia = media_ && watched == &media_->Widget();
    if (event->type() == QEvent::KeyPress && (fromText || fromMedia)) {
        // Passed on, and not taken by the child itself, so that one press is one event; Tab still moves the focus.
        // Nor taken by the panel: the key goes on up to the screen unaccepted, as one typed on the panel does, so that
        // a key nothing has a use for is told as such.
        auto* key = static_cast<QKeyEvent*>(event);
        if (!disabled_ && !TellsAgain(*key))
            emit KeyDown(key->key(), key->modifiers());
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        passedOn_ = {.Event = key, .Time = key->timestamp()};
        key->ignore();
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && fromText) {
        if (!disabled_)
            emit TextDoubleClicked();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && watched == highlight_->viewport()) {
        if (!disabled_)
            emit TextClicked();
        event->accept();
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
    // A press taken here goes no further up: the screen around the panel would take it again, as a click of its own.
    event->accept();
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
    // Taken here, as a click on the text is: the screen around the panel hears of it once, as the panel's.
    if (media_ && watched == &media_->Widget()) {
        emit TextClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
