/*
 * Turns a quick test's key into a printable sheet in two steps: MakeAnswerSheet makes plain text
 * rows, and AnswerSheetDocument lays them out on Letter pages, taking its columns from the sheet's
 * header.
 */
#include "game/library/answer_sheet.h"

#include "platform/pages/page_canvas.h"
#include "platform/pages/page_table.h"

AnswerSheet MakeAnswerSheet(const std::vector<std::vector<KeyEntry>>& versions, int labelStyle) {
    AnswerSheet sheet;
    // Decides the Version cell for the header and the rows alike, which keeps their cell counts
    // equal.
    const bool several = versions.size() > 1;
    if (several)
        sheet.Header << u"Version"_qs;
    sheet.Header << u"Question #"_qs << u"Answer"_qs;
    for (size_t v = 0; v < versions.size(); ++v) {
        for (size_t q = 0; q < versions[v].size(); ++q) {
            const KeyEntry& entry = versions[v][q];
            const QStringList labels = KeyAnswerLabels(entry.Kind, labelStyle);
            QStringList& row = sheet.Rows.emplace_back();
            if (several)
                row << QString::number(v + 1);
            // Numbers start again at Q1 in each version. An answer outside the labels of its kind,
            // such as -1, leaves the cell empty but keeps the row.
            row << u"Q%1"_qs.arg(q + 1)
                << (entry.Answer >= 0 && entry.Answer < labels.size() ? labels[entry.Answer] : QString());
        }
    }
    return sheet;
}

PageDocument AnswerSheetDocument(const AnswerSheet& sheet, const QString& courseName, const QString& userName) {
    PageCanvas canvas(kLetterPaper, u"Quovlet! Report"_qs);
    const PageFont font{u"Arial"_qs, 12};
    canvas.SetMargins({kTwipsPerInch, kTwipsPerInch, kTwipsPerInch, kTwipsPerInch});
    canvas.Style.Font = font;
    canvas.Decorations.Font = font;
    canvas.Decorations.Header = {u"Course: "_qs + courseName.trimmed(), {}, u"User: "_qs + userName.trimmed()};
    canvas.SetY(kTwipsPerInch);
    // The title stands over the middle of the table, which is centred on the page.
    canvas.Style.Alignment = TextAlignment::Center;
    canvas.Style.Font.Bold = true;
    canvas.Paragraph(u"Answer Sheet");
    canvas.Style.Font.Bold = false;
    canvas.Paragraph();
    PageTable table;
    // Two inches a column make 4 inches for one version and 6 for several, within the 6.5 that
    // Letter leaves between one-inch margins.
    for (qsizetype c = 0; c < sheet.Header.size(); ++c)
        table.Columns.push_back({.Width = 2 * kTwipsPerInch, .Alignment = TextAlignment::Center, .Bold = c == 0});
    table.Header = sheet.Header;
    table.Rows = sheet.Rows;
    PrintTable(canvas, table);
    return canvas.Finish();
}
