/*
 * Lays out a question with its answers by measuring text: the question is fitted first, and what
 * lies below starts where its text ends. A multiple-choice question is stored and laid out by
 * Render, which runs again on each resize; a free response is laid out once, when it is displayed,
 * with its typing boxes built anew from the cut-up expected answer. Both use the same answer
 * boxes, the first of them holding the "Correct Answer" line of a free response. Marking only
 * recolours text or the typing area, so it comes after the display call.
 */
#include "questions/display/panel/ui/compact_question_panel.h"

#include <QEvent>
#include <QTextCursor>

#include "questions/display/markup_document.h"
#include "questions/display/panel/typed_answer.h"

namespace {

/// The previews keep their text below this size, however large the panel.
constexpr int kLargest = 30;

// With the scroll bars off and a fixed wrap width, text wraps exactly at the width that the layout
// code sets, so that code must set the wrap width whenever it changes a box's width.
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

// Sets the markup at a given size without fitting it, for when the size has already been settled
// by measuring.
void Render(QTextEdit& box, const QString& markup, DisplayOptions options, int size) {
    options.Size = size;
    DisplayMarkup(*box.document(), markup, options);
}

// Merges only colour and weight into the whole text, so sizes and other formatting stay. Markup
// that was bold on its own loses that when `bold` is false.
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
        // Mouse presses in a text edit arrive at its viewport, not at the edit itself, so the
        // filter sits there and eventFilter compares against viewports.
        answers_[i]->viewport()->installEventFilter(this);
        answers_[i]->hide();
    }
    typeArea_ = new QFrame(this);
    typeArea_->setObjectName(u"typeAnswer"_qs);
    typeArea_->setAutoFillBackground(true);
    typeLabel_ = new QLabel(u"Your answer:"_qs, typeArea_);
    typeLabel_->setObjectName(u"lblTypeMath"_qs);
    QFont labelFont = typeLabel_->font();
    labelFont.setPointSize(14);
    labelFont.setBold(true);
    typeLabel_->setFont(labelFont);
    extraInfo_ = new QLabel(typeArea_);
    extraInfo_->setObjectName(u"lblExtraInfo"_qs);
    extraInfo_->setWordWrap(true);
    fractionLine_ = new QFrame(typeArea_);
    fractionLine_->setObjectName(u"lineFrac"_qs);
    fractionLine_->setFrameShape(QFrame::NoFrame);
    fractionLine_->setAutoFillBackground(true);
    typeArea_->hide();
}

void CompactQuestionPanel::DisplayMCQuestion(const QString& question, QStringList answers, int correct, Columns columns,
                                             bool showCorrect) {
    // A paragraph break inside an answer would push it out of its box.
    for (QString& answer : answers)
        answer.remove(u"<par>"_qs, Qt::CaseInsensitive);
    // Only four boxes exist, and Render and FillAnswers index them by the answer count, so a
    // longer list must be cut before it is counted.
    while (answers.size() > 4)
        answers.removeLast();
    freeResponse_ = false;
    typeArea_->hide();
    questionText_ = question;
    answerTexts_ = answers;
    answerCount_ = static_cast<int>(answers.size());
    correct_ = correct;
    showCorrect_ = showCorrect;
    // The wish is kept apart from `columns_`, which Render may switch to two; a later resize
    // starts from the wish again and can return to one column.
    asked_ = columns;
    shown_ = true;
    Render();
}

// Works in a fixed order: fit the question, choose the columns, fit the answers, bring both to one
// size, then place the answers by their real heights. Each step reads sizes left by the one
// before.
void CompactQuestionPanel::Render() {
    // Clears every mark. At the end only the one asked for by `showCorrect_` is put back, so a
    // choice marked by HighlightRightWrongMC does not outlast a new layout.
    UnhighlightRightWrong();
    columns_ = asked_;
    const bool hasAnswers = answerCount_ > 0;
    // The question is fitted into 60 percent of the height when answers follow: 120 of 200 pixels.
    // Its box then takes the height of its text, which leaves the answers whatever it did not use.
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
    // In a panel 200 high, a question of 120 leaves 80, more than 0.45 * 120 = 54, and one column
    // stays. A question of 140 leaves 60, less than 63, and the answers go into two.
    if (columns_ == Columns::One && room < 0.45 * questionHeight)
        columns_ = Columns::Two;
    answerSize_ = FillAnswers(kLargest);
    // Question and answers in one size, the smaller of the two.
    const int size = std::min(questionSize_, answerSize_);
    // Only the side with the larger size is set again. The leading "::" picks the free function,
    // which the method of the same name would otherwise hide. A question made smaller also gets a
    // lower box, and the answers move up with it.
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
    // Must follow the final rendering, since it reads the documents' heights and the question's
    // bottom edge.
    PlaceAnswers(true);
    if (showCorrect_)
        HighlightCorrectAnswer(correct_);
}

// Runs twice for each layout. Unmeasured, it gives the boxes equal shares of the room, so that
// there is something to fit text into; measured, it stacks them by the height their text needs.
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
                // The right column starts at one and a half times the widest left text, between a
                // quarter and half of the panel. At a width of 400, a left text of 80 puts it at
                // 120, one of 20 at 100 and one of 160 at 200. The left boxes come first in the
                // loop, so their width is known here. The right boxes never get narrower than in
                // the first pass, so the heights measured there still suffice.
                const int left = measured ? std::clamp(qRound(leftWidth * 1.5), half / 2, half) : half;
                box.setGeometry(left, rightY, width() - left, height);
                rightY += height;
            }
        }
        box.setLineWrapColumnOrWidth(box.width());
    }
}

// The boxes need their provisional places first, because fitting reads their width and height. If
// the answers fit at 18, 14 and 22, all are set again at 14.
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
    // A number outside the answers, such as 0 for none, marks nothing.
    if (answer >= 1 && answer <= answerCount_)
        Colour(AnswerBox(answer), color, true);
}

void CompactQuestionPanel::HighlightCorrectAnswer(int correct) {
    // Goes over all four boxes, used or not, so no earlier mark can remain beside the new one.
    for (int i = 1; i <= 4; ++i)
        Colour(AnswerBox(i), Qt::black, false);
    Mark(correct, QColor(0, 147, 14));
}

void CompactQuestionPanel::HighlightRightWrongMC(int chosen) {
    if (!shown_ || answerCount_ == 0)
        return;
    UnhighlightRightWrong();
    // With 3 correct, choosing 3 turns it green; choosing 2 turns 2 red and 3 green. A choice
    // outside the answers leaves everything unmarked, the correct answer included.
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
    // Before the first question there is nothing to lay out. A free response is left alone, since
    // building its area again would delete the boxes and what was typed in them.
    if (shown_ && !freeResponse_)
        Render();
}

void CompactQuestionPanel::DisplayFRQuestion(const QString& question, const QString& expected, const QString& responses,
                                             FreeResponse mode, int answerBottom) {
    UnhighlightRightWrong();
    freeResponse_ = true;
    shown_ = true;
    questionText_ = question;
    correct_ = 0;
    // An empty expected answer counts as no answer, which makes HighlightRightWrongFR do nothing.
    answerCount_ = expected.isEmpty() ? 0 : 1;
    answerTexts_ = QStringList{expected};
    // The question may take the full height here; the correct-answer line gets what remains below
    // its text, at least one pixel to fit into.
    question_->setGeometry(0, 0, width(), height());
    questionSize_ = FitInto(*question_, questionText_, options_, kLargest);
    question_->resize(width(), std::min(qRound(question_->document()->size().height()), height()));
    for (QTextEdit* box : answers_) {
        box->clear();
        box->hide();
    }
    QTextEdit& correctLine = *answers_[0];
    const int top = question_->height();
    correctLine.setGeometry(0, top, width(), std::max(height() - top, 1));
    // Fills and measures the line even when it stays hidden, so that HighlightRightWrongFR has
    // only to show it after a wrong response.
    const auto showCorrectAnswer = [&](bool visible) {
        answerSize_ = FitInto(correctLine, u"\t"_qs + u"Correct Answer: "_qs + expected, options_, kLargest);
        correctLine.resize(width(), std::min(qRound(correctLine.document()->size().height()), height() - top));
        correctLine.setVisible(visible);
    };
    typeArea_->hide();
    switch (mode) {
        case FreeResponse::QuestionOnly: break;
        case FreeResponse::CorrectAnswer: showCorrectAnswer(true); break;
        case FreeResponse::Typing:
        case FreeResponse::TypingOnly:
            BuildTypingArea(expected, responses, answerBottom < 0 ? height() : answerBottom);
            if (mode == FreeResponse::Typing)
                showCorrectAnswer(false);
            break;
    }
}

// Places the pieces from left to right, or stacked for a fraction, then works out the area around
// them and sets it in the panel. The constant additions of 1 are there because QRect's right() and
// bottom() give the last pixel inside the rectangle.
void CompactQuestionPanel::BuildTypingArea(const QString& expected, const QString& responses, int answerBottom) {
    constexpr int kGap = 12;
    const TypedAnswer answer = CutTypedAnswer(expected);
    qDeleteAll(typeBoxes_);
    typeBoxes_.clear();
    qDeleteAll(typeLiterals_);
    typeLiterals_.clear();
    // Puts back the neutral colours after an earlier verdict. The lists must be emptied before
    // this, since SetTypingColors walks the literals, and those have just been deleted.
    SetTypingColors(QColor(0, 0, 0x40), Qt::white);
    fractionLine_->hide();

    typeLabel_->move(kGap, kGap);
    typeLabel_->adjustSize();
    const QRect label = typeLabel_->geometry();
    // A fraction's boxes start beside the label, other boxes in a row below it.
    int x = answer.Fraction ? label.right() + 5 : kGap;
    int y = answer.Fraction ? kGap : label.bottom() + 1 + kGap;
    int widest = 0;
    int boxNumber = 0;
    const int boxCount = answer.BoxCount();
    QFont boxFont = font();
    boxFont.setPointSize(std::clamp(questionSize_, 10, kLargest));
    for (const TypedAnswer::Piece& piece : answer.Pieces) {
        if (!piece.Box) {
            auto* literal = new QLabel(piece.Text, typeArea_);
            literal->setObjectName(u"lblPlayer1InputDecor%1"_qs.arg(typeLiterals_.size() + 1));
            QFont literalFont = literal->font();
            literalFont.setPointSize(16);
            literal->setFont(literalFont);
            const QFontMetrics metrics(literalFont);
            literal->resize(metrics.horizontalAdvance(piece.Text) + 8, metrics.height() + 4);
            // Literals stand on the same bottom edge as the boxes. Before the first box exists,
            // that edge is worked out with the same height formula that the boxes use below, so
            // the two must change together.
            const int boxBottom = typeBoxes_.empty() ? y + QFontMetrics(boxFont).height() + 12
                                                     : typeBoxes_.front()->geometry().bottom() + 1;
            literal->move(x, boxBottom - literal->height());
            literal->setPalette(typeLabel_->palette());
            literal->show();
            typeLiterals_.push_back(literal);
            x += literal->width() + 8;
            continue;
        }
        ++boxNumber;
        auto* box = new QLineEdit(typeArea_);
        box->setObjectName(u"txtTypeMath%1"_qs.arg(boxNumber));
        box->setFont(boxFont);
        box->setAlignment(Qt::AlignCenter);
        const int width = std::max(QFontMetrics(boxFont).horizontalAdvance(piece.Text) + 16, 100);
        box->resize(width, QFontMetrics(boxFont).height() + 12);
        box->move(x, y);
        box->show();
        widest = std::max(widest, width);
        typeBoxes_.push_back(box);
        // With two boxes both are stacked. With three, the first is the whole number and moves x
        // on, and the other two are stacked to its right.
        if (answer.Fraction && (boxCount == 2 || boxNumber >= 2))
            y += box->height() + 24;
        else
            x += width + 8;
    }
    x = std::max(x, label.right() + 1 + kGap);

    QSize area;
    // A lone box without text around it moves up beside the label, which saves a row.
    if (typeBoxes_.size() == 1 && typeLiterals_.empty()) {
        QLineEdit& box = *typeBoxes_.front();
        box.move(label.right() + 1 + kGap, label.top());
        area = {box.geometry().right() + 1 + kGap, std::max(box.geometry().bottom(), label.bottom()) + 1 + kGap};
    } else if (answer.Fraction && typeBoxes_.size() >= 2) {
        const size_t upper = typeBoxes_.size() == 3 ? 1 : 0;
        QLineEdit& over = *typeBoxes_[upper];
        QLineEdit& under = *typeBoxes_[upper + 1];
        const int left = typeBoxes_.size() == 3 ? typeBoxes_[0]->geometry().right() + 1 + 8 : x;
        // Both stacked boxes take the widest box's width, so that the line spans them evenly. With
        // boxes 36 high and the upper one at 12, the lower one is at 12 + 36 + 24 = 72 and the
        // line at 60, in the middle of the gap.
        over.setGeometry(left, over.y(), widest, over.height());
        under.setGeometry(left, under.y(), widest, under.height());
        fractionLine_->setGeometry(left - kGap / 2, under.y() - 12, widest + kGap, 2);
        fractionLine_->show();
        // Centres the whole number on the line: with the same numbers its top is 12 + 18 + 12 =
        // 42, and 42 + 18 = 60.
        if (typeBoxes_.size() == 3)
            typeBoxes_[0]->move(typeBoxes_[0]->x(), over.y() + over.height() / 2 + 12);
        area = {left + widest + kGap, under.geometry().bottom() + 1 + kGap};
    } else {
        area = {x, y + (typeBoxes_.empty() ? 0 : typeBoxes_.front()->height()) + kGap};
    }
    extraInfo_->setText(answer.Instruction);
    extraInfo_->setVisible(!answer.Instruction.isEmpty());
    if (!answer.Instruction.isEmpty()) {
        // Beside the stacked boxes of a fraction, under the label; otherwise below the row of boxes.
        if (answer.Fraction && !typeBoxes_.empty()) {
            const int right = typeBoxes_.back()->x() - kGap;
            extraInfo_->setGeometry(label.left(), label.bottom() + 1 + kGap / 2, std::max(right - label.left(), 80),
                                    std::max(area.height() - label.bottom() - kGap, 20));
        } else {
            // The text wraps within the row's width, and the area then grows to take in the height
            // that this needs.
            const int width = std::max(area.width() - 2 * kGap, label.width());
            extraInfo_->setGeometry(label.left(), area.height() - kGap / 2, width, extraInfo_->heightForWidth(width));
            area = area.expandedTo(
                {extraInfo_->geometry().right() + 1 + kGap, extraInfo_->geometry().bottom() + 1 + kGap});
        }
    }
    // The area is cut to the panel's size and its top kept at 0 or below. With a bottom at 200 and
    // a height of 80 it starts at 120.
    area = area.boundedTo(size());
    typeArea_->setGeometry(2 * kGap, std::max(0, answerBottom - area.height()), area.width(), area.height());
    typeArea_->show();
    // The area can overlap the question and the correct-answer line, so it has to be on top to be
    // seen and typed in.
    typeArea_->raise();
    SetText(responses);
}

void CompactQuestionPanel::SetTypingColors(const QColor& background, const QColor& text) {
    QPalette palette = typeArea_->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    typeArea_->setPalette(palette);
    for (QLabel* label : typeLiterals_)
        label->setPalette(palette);
    typeLabel_->setPalette(palette);
    extraInfo_->setPalette(palette);
    QPalette line = fractionLine_->palette();
    // The line is a frameless frame filled with its background, so the text colour goes into its
    // Window role.
    line.setColor(QPalette::Window, text);
    fractionLine_->setPalette(line);
}

void CompactQuestionPanel::SetText(const QString& responses) {
    const QStringList parts = responses.split(u',');
    // Boxes without a part are emptied: "3,1" in three boxes leaves the third blank.
    for (size_t i = 0; i < typeBoxes_.size(); ++i)
        typeBoxes_[i]->setText(i < static_cast<size_t>(parts.size()) ? parts[static_cast<qsizetype>(i)] : QString());
}

QStringList CompactQuestionPanel::TypedResponses() const {
    QStringList typed;
    // Empty boxes give empty strings, so places match those of the expected values.
    for (const QLineEdit* box : typeBoxes_)
        typed << box->text();
    return typed;
}

void CompactQuestionPanel::HighlightRightWrongFR(bool correct) {
    if (!shown_ || answerCount_ == 0)
        return;
    const QColor green(0, 128, 0);
    SetTypingColors(correct ? green : QColor(128, 0, 0), Qt::white);
    QTextEdit& correctLine = AnswerBox(1);
    if (!correct)
        correctLine.show();
    Colour(correctLine, green, true);
}

bool CompactQuestionPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // Only boxes that hold an answer report a click, numbered from 1. Such a press is
        // consumed; all other events go on to the base class.
        for (int i = 1; i <= answerCount_; ++i) {
            if (watched == AnswerBox(i).viewport()) {
                emit AnswerClicked(i);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
