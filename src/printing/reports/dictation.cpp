/*
 * Gathers the passages marked to be spoken from the items of a job and prints them as a numbered
 * section, each followed by its question without those passages. Collection comes first, so that a
 * job with nothing to speak starts no section. Each passage is then laid out twice by the same
 * function, once on a measuring canvas to learn its height and once on the real one.
 */
#include "printing/reports/dictation.h"

#include <QRegularExpression>

#include "printing/print_job.h"
#include "printing/run/question_number.h"
#include "questions/markup/markup_text.h"

namespace {

constexpr int kTextIndent = 576;

struct DictationItem {
    const PrintItem* Question;
    QString Spoken;
};

/// Whether the markup has a part to speak. Most texts have none, and looking at each tag is far quicker than the
/// expression, or a search that ignores case.
bool HasSpokenPart(QStringView markup) {
    for (qsizetype tag = markup.indexOf(u'<'); tag >= 0; tag = markup.indexOf(u'<', tag + 1)) {
        if (markup.sliced(tag).startsWith(u"<speak>", Qt::CaseInsensitive))
            return true;
    }
    return false;
}

/// One line for each. A part that is not closed runs to the end.
QString SpokenParts(const QString& markup) {
    if (!HasSpokenPart(markup))
        return {};
    static const QRegularExpression spoken(
        uR"(<speak>(.*?)(?:</speak>|\z))"_qs,
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    // The match is lazy and stops at the first closing tag, so two marked parts with plain text
    // between them become two lines, and the plain text is dropped.
    QStringList parts;
    for (const QRegularExpressionMatch& match : spoken.globalMatch(markup))
        parts << match.captured(1).trimmed();
    return parts.join(u"\r\n"_qs);
}

// An item with spoken parts in both its description and its text gives two entries, the
// description first, so passage numbers can run ahead of question numbers. The entries point into
// the items, which must stay unchanged while the result is in use.
std::vector<DictationItem> CollectDictation(const PrintItems& items) {
    std::vector<DictationItem> dictation;
    for (const PrintItem& item : items) {
        if (item.Source.IsInstruction())
            continue;
        for (const QString& spoken : {SpokenParts(item.Description), SpokenParts(item.Text)}) {
            if (!spoken.isEmpty())
                dictation.push_back({&item, spoken});
        }
    }
    return dictation;
}

void PrintItemOn(PageCanvas& canvas, PrintJob& job, const DictationItem& item, int number) {
    const CanvasScope scope(canvas);
    canvas.Text(job.Settings.NumberText(number));
    canvas.SetIndents(kTextIndent, 0);
    canvas.SetX(std::max(canvas.X(), canvas.TextLeft()));
    // Set on every call, so that the measuring pass and the real one start from the same blank
    // number.
    job.Markup.Counters.NextBlank = ShownNumber(job.Settings, *item.Question);
    job.Markup.Print(canvas, item.Spoken);
    canvas.Paragraph();
    job.Markup.Print(canvas, u"Question: "_qs + RemoveSpeakRegions(item.Question->Text).trimmed());
}

}  // namespace

void PrintDictation(PrintJob& job) {
    const std::vector<DictationItem> dictation = CollectDictation(job.Items);
    if (dictation.empty())
        return;

    const QString title = u"Teacher Dictation"_qs;
    PageCanvas& canvas = job.Canvas;
    job.StartSection(title);
    canvas.Decorations.Header.Center = title;
    canvas.Decorations.BoldHeader = true;
    canvas.Decorations.Footer = job.SectionFooter();
    for (int number = 0; const DictationItem& item : dictation) {
        canvas.Paragraph();
        PageCanvas measurer = canvas.Measurer();
        PrintItemOn(measurer, job, item, ++number);
        // Asks for the measured height, but for no more than half a page: a passage of a third of
        // a page stays whole, while a longer one may run on to the next page.
        canvas.MakeRoom(std::min(measurer.Y() - canvas.Y(), canvas.PageHeight() / 2));
        PrintItemOn(canvas, job, item, number);
        canvas.Paragraph();
    }
}
