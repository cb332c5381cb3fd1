/*
 * Stacks the pictures of the chosen tables down the pages, each centred across the paper, and
 * sizes each against the room of one page.
 */
#include "printing/run/reference_tables.h"

#include "database/open_course.h"
#include "printing/layout/markup_printer.h"
#include "questions/media/course_pictures.h"

namespace {

constexpr int kGap = 240;

}  // namespace

PageDocument LayOutReferenceTables(const OpenCourse& course, const std::vector<ReferenceTableId>& tables, QSize paper) {
    const QString title = u"Reference Tables"_qs;
    const CoursePictures pictures(course);
    PageCanvas canvas(paper, title);
    canvas.Decorations.Header.Center = title;
    canvas.Decorations.Font = {u"Times New Roman"_qs, 12, true};
    // Two gaps are held back: a picture as tall as this room, together with the gap requested in
    // the loop, still leaves one gap over.
    const QSize room(canvas.TextRight() - canvas.TextLeft(), canvas.Bottom() - canvas.Y() - 2 * kGap);

    for (const ReferenceTableId id : tables) {
        const std::optional<ReferenceTableRow> table = course.ReferenceTables().Find(id);
        if (!table || table->Picture.IsBlank())
            continue;
        const QImage picture = pictures.Load(table->Picture);
        const QSize size = PrintedPictureSize(picture, room);
        // Asks for gap and picture in one go, before either is placed, so that both land on the
        // same page.
        canvas.MakeRoom(kGap + size.height());
        canvas.MoveDown(kGap);
        canvas.DrawPicture({QPoint((paper.width() - size.width()) / 2, canvas.Y()), size}, picture);
        canvas.MoveDown(size.height());
    }
    return canvas.Finish();
}
