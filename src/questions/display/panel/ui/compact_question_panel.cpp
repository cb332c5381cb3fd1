#include "questions/display/panel/ui/compact_question_panel.h"

#include <QEvent>
#include <QTextCursor>

#include "questions/display/markup_document.h"

namespace {

/// The previews keep their text below this size, however large the panel.
constexpr int kLargest = 30;

QTextEdit* Box(QWidget* parent) {
    auto* box = new QTextEdit(parent);
    box->setReadOnly(true);
    box->setFrameShape(QFrame::NoFrame);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setTextInteractionFlags(Qt::NoTextInteraction);
    box->setLineWrapMode(QTextEdit::FixedPixelWidth);
    return box;
}

/// Fits the markup to the box at its present size, between the display size and `largest`.
int FitInto(QTextEdit& box, const QString& markup, const DisplayOptions& options, int largest) {
    box.setLineWrapColumnOrWidth(box.width());
    return ShrinkMarkupToFit(*box.document(), markup, options, QSizeF(box.width(), std::max(box.height(), 1)),
                             std::max(largest, options.Size));
}

void Render(QTextEdit& box, const QString& markup, DisplayOptions options, int size) {
    options.Size = size;
    DisplayMarkup(*box.document(), markup, options);
}

void Colour(QTextEdit& box, const QColor& color, bool bold) {
    QTextCursor cursor(box.document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setForeground(color);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    cursor.mergeCharFormat(format);
}

}  // namespace

CompactQuestionPanel::CompactQuestionPanel(DisplayOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(u"questionPreview"_qs);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    question_ = Box(this);
    question_->setObjectName(u"atxQuestion"_qs);
    for (size_t i = 0; i < answers_.size(); ++i) {
        answers_[i] = Box(this);
        answers_[i]->setObjectName(u"atxAnswer%1"_qs.arg(i + 1));
        answers_[i]->viewport()->installEventFilter(this);
        answers_[i]->hide();
    }
}

void CompactQuestionPanel::DisplayMCQuestion(const QString& question, QStringList answers, int correct, Columns columns,
                                             bool showCorrect) {
    // A paragraph break inside an answer would push it out of its box.
    for (QString& answer : answers)
        answer.remove(u"<par>"_qs, Qt::CaseInsensitive);
    while (answers.size() > 4)
        answers.removeLast();
    questionText_ = question;
    answerTexts_ = answers;
    answerCount_ = static_cast<int>(answers.size());
    correct_ = correct;
    showCorrect_ = showCorrect;
    asked_ = columns;
    shown_ = true;
    Render();
}

void CompactQuestionPanel::Render() {
    UnhighlightRightWrong();
    columns_ = asked_;
    const bool hasAnswers = answerCount_ > 0;
    question_->setGeometry(0, 0, width(), hasAnswers ? qRound(height() * 0.6) : height());
    questionSize_ = FitInto(*question_, questionText_, options_, kLargest);
    const int questionHeight = std::min(qRound(question_->document()->size().height()), height());
    question_->resize(width(), questionHeight);
    for (size_t i = 0; i < answers_.size(); ++i) {
        answers_[i]->setVisible(hasAnswers);
        if (i >= static_cast<size_t>(answerCount_))
            answers_[i]->clear();
    }
    if (!hasAnswers)
        return;
    // Answers that leave the question less than half its height go into two columns.
    const int room = height() - questionHeight;
    if (columns_ == Columns::One && room < 0.45 * questionHeight)
        columns_ = Columns::Two;
    answerSize_ = FillAnswers(kLargest);
    // Question and answers in one size, the smaller of the two.
    const int size = std::min(questionSize_, answerSize_);
    if (questionSize_ != size) {
        ::Render(*question_, questionText_, options_, size);
        questionSize_ = size;
        question_->resize(width(), qRound(question_->document()->size().height()));
    }
    if (answerSize_ != size) {
        for (int i = 0; i < answerCount_; ++i)
            ::Render(*answers_[static_cast<size_t>(i)], answerTexts_[i], options_, size);
        answerSize_ = size;
    }
    PlaceAnswers(true);
    if (showCorrect_)
        HighlightCorrectAnswer(correct_);
}

void CompactQuestionPanel::PlaceAnswers(bool measured) {
    const int top = question_->height();
    const int room = std::max(height() - top, 1);
    const int half = width() / 2;
    int y = top;
    int rightY = top;
    int leftWidth = 0;
    for (size_t i = 0; i < answers_.size(); ++i) {
        QTextEdit& box = *answers_[i];
        const double needed = box.document()->size().height();
        if (columns_ == Columns::One) {
            const int height = measured ? qRound(needed) : room / 4;
            box.setGeometry(0, y, width(), height);
            y += height;
        } else {
            const int height = measured ? qRound(needed) : room / 2;
            if (i < 2) {
                box.setGeometry(0, y, half, height);
                y += height;
                leftWidth = std::max(leftWidth, qRound(box.document()->idealWidth()));
            } else {
                const int left = measured ? std::clamp(qRound(leftWidth * 1.5), half / 2, half) : half;
                box.setGeometry(left, rightY, width() - left, height);
                rightY += height;
            }
        }
        box.setLineWrapColumnOrWidth(box.width());
    }
}

int CompactQuestionPanel::FillAnswers(int largest) {
    PlaceAnswers(false);
    // Answers stand in their own boxes, without a label in front.
    int smallest = largest;
    for (int i = 0; i < answerCount_; ++i)
        smallest = std::min(smallest, FitInto(*answers_[static_cast<size_t>(i)], answerTexts_[i], options_, largest));
    // One size for every answer: the smallest that one of them needed.
    for (int i = 0; i < answerCount_; ++i)
        ::Render(*answers_[static_cast<size_t>(i)], answerTexts_[i], options_, smallest);
    return smallest;
}

void CompactQuestionPanel::Mark(int answer, const QColor& color) {
    if (answer >= 1 && answer <= answerCount_)
        Colour(AnswerBox(answer), color, true);
}

void CompactQuestionPanel::HighlightCorrectAnswer(int correct) {
    for (int i = 1; i <= 4; ++i)
        Colour(AnswerBox(i), Qt::black, false);
    Mark(correct, QColor(0, 147, 14));
}

void CompactQuestionPanel::HighlightRightWrongMC(int chosen) {
    if (!shown_ || answerCount_ == 0)
        return;
    UnhighlightRightWrong();
    if (chosen == correct_) {
        Mark(chosen, QColor(0, 255, 0));
        return;
    }
    if (chosen < 1 || chosen > answerCount_)
        return;
    Mark(chosen, QColor(255, 0, 0));
    Mark(correct_, QColor(0, 255, 0));
}

void CompactQuestionPanel::UnhighlightRightWrong() {
    for (int i = 1; i <= 4; ++i)
        Colour(AnswerBox(i), Qt::black, false);
}

void CompactQuestionPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (shown_)
        Render();
}

bool CompactQuestionPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 1; i <= answerCount_; ++i) {
            if (watched == AnswerBox(i).viewport()) {
                emit AnswerClicked(i);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
