/*
 * Turns the text of the mapping report into printable pages or into rows of four fields. Both work
 * from the same string, with lines parted by line breaks and fields by "|", the form that
 * BuildMappingReport writes.
 */
#include "testmaker/standards/mapping_report.h"

#include <QLocale>

#include "platform/pages/page_canvas.h"

PageDocument LayOutMappingReport(const QString& report, QDate today) {
    PageCanvas canvas(kLetterPaper, u"Mapping Utility Report"_qs);
    canvas.SetMargins({720, 1440, 720, 1440});
    canvas.SetY(1440);
    canvas.Style.Font = {.Family = u"Times New Roman"_qs, .Size = 12};
    canvas.Decorations.Font = canvas.Style.Font;
    canvas.Decorations.Header.Center = u"Mapping Utility Report"_qs;
    canvas.Decorations.Footer.Left = QLocale().toString(today, QLocale::ShortFormat);
    canvas.Decorations.SideMargin = 720;
    // The page number differs from page to page, so this footer is set as each page ends.
    canvas.Events.PageEnding = [](PageCanvas& page) {
        page.Decorations.Footer.Right = u"Page %1"_qs.arg(page.PageNumber());
    };
    QString text = report;
    text.remove(u'\r');
    // The last line's own break would otherwise add an empty paragraph.
    if (text.endsWith(u'\n'))
        text.chop(1);
    for (const QString& line : text.split(u'\n'))
        canvas.Paragraph(line);
    return canvas.Finish();
}

std::vector<QStringList> MappingReportRows(const QString& report) {
    std::vector<QStringList> rows;
    for (const QString& line : report.split(u"\r\n"_qs)) {
        if (line.isEmpty())
            continue;
        QStringList fields = line.trimmed().split(u'|');
        while (fields.size() < 4)
            fields.push_back({});
        // Each row has exactly four fields: "12|Area" gives "12", "Area" and two empty ones, and a
        // fifth field is dropped.
        rows.push_back(fields.mid(0, 4));
    }
    return rows;
}
