/*
 * Prints one section for each different reference table among the items: a header, a title and the
 * picture of the table, scaled to the room that is left. The set of tables printed so far keeps
 * questions that share a table from repeating it.
 */
#include "printing/reports/reference_pages.h"

#include <QSet>

#include "database/open_course.h"
#include "printing/run/page_frame.h"

namespace {

void PrintReferencePage(PrintJob& job, ReferenceTableId id) {
    const QString title = u"Reference Tables"_qs;
    PageCanvas& canvas = job.Canvas;
    job.StartSection(title);
    PrintSectionPageHeader(job, true);
    canvas.Decorations.Footer = job.SectionFooter();

    canvas.Style.Font.Bold = true;
    canvas.Style.Alignment = TextAlignment::Center;
    canvas.Paragraph();
    canvas.Paragraph(title);
    canvas.Paragraph();

    const std::optional<ReferenceTableRow> table = job.Course.ReferenceTables().Find(id);
    // The page has begun by now, so a table that is not found or has a blank picture leaves one
    // with just its headings.
    if (!table || table->Picture.IsBlank())
        return;
    const QImage picture = job.Markup.Picture(table->Picture.Key());
    const QSize size =
        PrintedPictureSize(picture, {canvas.TextRight() - canvas.TextLeft(), canvas.Bottom() - canvas.Y()});
    // Centred on the whole page and not between the margins: a picture 6000 wide on a page of
    // 12000 starts at 3000.
    canvas.DrawPicture({QPoint((canvas.PageWidth() - size.width()) / 2, canvas.Y()), size}, picture);
}

}  // namespace

void PrintReferencePages(PrintJob& job) {
    QSet<ReferenceTableId> printed;
    for (const PrintItem& item : job.Items) {
        const ReferenceTableId table = item.Source.ReferenceTable;
        if (table.Number() > 0 && !printed.contains(table)) {
            printed.insert(table);
            PrintReferencePage(job, table);
        }
    }
}
