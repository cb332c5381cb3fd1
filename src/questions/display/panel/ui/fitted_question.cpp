/*
 * Builds the markup for a question with its answers, in running text or as a grid of two columns,
 * and fits markup into a text control. ShowQuestionAndAnswers joins the two: it sets the tab stop
 * on which the grid relies, then fits the grid's markup.
 */
#include "questions/display/panel/ui/fitted_question.h"

#include <QScrollBar>

#include "questions/display/markup_document.h"
#include "questions/display/panel/ui/question_panel.h"

int FitQuestionFontSize(QTextEdit& control, int largest, const QString& markup, const DisplayOptions& options) {
    // Fitting rewrites the document, which can move the scroll bars, so their positions are put
    // back afterwards.
    const int horizontal = control.horizontalScrollBar()->value();
    const int vertical = control.verticalScrollBar()->value();
    // A control that was resized while hidden moves its viewport only when it is first shown.
    const QSize area =
        control.testAttribute(Qt::WA_PendingResizeEvent) ? control.contentsRect().size() : control.viewport()->size();
    const int size = ShrinkMarkupToFit(*control.document(), markup, options, area, largest);
    control.horizontalScrollBar()->setValue(horizontal);
    control.verticalScrollBar()->setValue(vertical);
    return size;
}

QString DisplayQuestionMarkup(const QString& text, const QStringList& answers, int correct, bool showCorrect) {
    QString markup = text + u"<par>"_qs;
    // A single answer is left out unless the correct one is to show, so a free response does not
    // give itself away.
    if (answers.size() <= 1 && !showCorrect)
        return markup;
    for (int i = 1; i <= answers.size(); ++i) {
        markup += showCorrect && i == correct ? u"<plain><b>"_qs : u"<plain>"_qs;
        markup += u"<answer%1>"_qs.arg(i) + answers[i - 1];
        // Odd answers are followed by a space and even ones by a break, which puts 1 and 2 on one
        // line and 3 on the next.
        markup += i % 2 == 1 ? u" "_qs : u"<par>"_qs;
    }
    return markup;
}

QString AnswerGridMarkup(const QString& text, const QStringList& answers, int highlighted) {
    QString markup = text + u"<par><par>"_qs;
    if (answers.size() > 1 || highlighted > 0) {
        for (int i = 1; i <= answers.size(); ++i) {
            markup += i == highlighted ? u"<plain><b>"_qs : u"<plain>"_qs;
            markup += u"<answer%1>"_qs.arg(i) + answers[i - 1];
            markup += i % 2 == 1 ? u"\t"_qs : u"<par>"_qs;
        }
    } else {
        markup += u"<answer1> <par> <par>"_qs;
    }
    return markup;
}

void ShowQuestionAndAnswers(QTextEdit& control, PanelSession& session, const QString& text, const QStringList& answers,
                            int highlighted, const DisplayOptions& options) {
    // The tab after an odd answer jumps to the middle of the control, where the even one starts.
    control.setTabStopDistance(std::max(1, control.viewport()->width() / 2));
    // The same condition, reversed, decides in AnswerGridMarkup whether answers are listed, so
    // both must change together. The flag is only set here, never cleared.
    if (answers.size() <= 1 && highlighted <= 0)
        session.FreeResponseDisplay = true;
    FitQuestionFontSize(control, kLargestGridSize, AnswerGridMarkup(text, answers, highlighted), options);
}
