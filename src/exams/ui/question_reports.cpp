/*
 * Fills the sentence with each id and joins the lines into one message box, capped so that a long
 * list still fits.
 */
#include "exams/ui/question_reports.h"

void ReportQuestions(QWidget* parent, const std::vector<QuestionId>& ids, const QString& sentence, Icon icon) {
    constexpr size_t kMostLines = 12;
    QStringList lines;
    for (size_t index = 0; index < std::min(ids.size(), kMostLines); ++index)
        lines << sentence.arg(ids[index].Number());
    // Fifteen ids give twelve lines and a last one that speaks of 3 more.
    if (ids.size() > kMostLines)
        lines << u"The same goes for %1 more."_qs.arg(ids.size() - kMostLines);
    if (!lines.isEmpty())
        MessageBox(parent, lines.join(u'\n'), icon);
}
