/*
 * Prints the sheet that students write on. Constructing AnswerSheet opens the section with the
 * name line as its heading, and Print then walks the numbered items and gives each a grid, a note
 * or writing space by question type. Diagram questions are only noted in the columns and collected
 * in diagrams_; their pictures follow at full width after the last entry. Vertical steps derive
 * from the line height and the question spacing.
 */
#include "printing/reports/answer_sheet.h"

#include <algorithm>
#include <span>

#include "platform/system/numbers.h"
#include "printing/reports/answer_pages.h"
#include "printing/run/response_grid.h"

namespace {

constexpr int kChoiceBlanks = 17;
constexpr int kRuleDrop = 300;
constexpr int kDiagramGap = 360;
/// Larger type would push the name line out of its three cells.
constexpr double kLargestNameLineSize = 11;

// Serves as the page heading, so it runs for every page of the sheet. The fields stand side by
// side, each starting where the width of the one before ends.
void PrintNameLine(PageCanvas& canvas) {
    struct Field {
        QStringView Caption;
        int Underscores;
        int Width;
    };
    static constexpr Field kFields[] = {{u"Name ", 32, 5040}, {u"Class ", 26, 4320}, {u"Date ", 11, 2160}};

    // Only reduces the size: 14 becomes 11, while 9 stays 9.
    canvas.Style.Font.Size = std::min(canvas.Style.Font.Size, kLargestNameLineSize);
    canvas.MoveDown(canvas.LineHeight() / 2);
    int x = canvas.TextLeft();
    for (const Field& field : kFields) {
        canvas.TextBox(field.Caption.toString() + QString(field.Underscores, u'_'), {x, canvas.Y(), field.Width, 0});
        x += field.Width;
    }
    canvas.MoveDown(canvas.LineHeight());
}

class AnswerSheet {
public:
    explicit AnswerSheet(PrintJob& job)
        : job_(job),
          canvas_(job.Canvas),
          pages_(job, u"Student Answer Sheet"_qs, PrintNameLine),
          lineHeight_(canvas_.LineHeight()),
          pitch_(RoundHalfToEven(2 * lineHeight_ *
                                 (job.Settings.QuestionSpacing > 0 ? job.Settings.QuestionSpacing : 1))) {}

    void Print() {
        // The constructor has already started the section, so the page with the name line exists
        // even when no entries are wanted.
        if (!job_.Settings.AnswerLinesOnSheet)
            return;
        for (const PrintItem& item : job_.Items) {
            if (item.Number)
                PrintEntry(item);
        }
        if (!diagrams_.empty())
            PrintDiagramPages();
    }

private:
    using ItemRun = std::span<const PrintItem* const>;

    void PrintEntry(const PrintItem& item) {
        if (item.Source.Type == QuestionType::NumericResponse)
            PrintGrid(item);
        else if (item.Source.Type == QuestionType::Diagram)
            PrintDiagramNote(item);
        else
            PrintLines(item);
        // A printed number leaves the position behind it on the line, so the next entry must first
        // go back to the line's start.
        canvas_.ReturnToLineStart();
        canvas_.MoveDown(pitch_ + lineHeight_ / 2);
    }

    void PrintGrid(const PrintItem& item) {
        const QSize grid = NumResponseGridSize();
        // A grid too wide to stand beside the number goes below it, and the entry then needs one
        // more line of room.
        const bool besideNumber = canvas_.TextLeft() + pages_.NumberWidth() + grid.width() <= canvas_.TextRight();
        pages_.KeepTogether(grid.height() + (besideNumber ? 0 : lineHeight_));
        pages_.PrintNumber(item);
        if (!besideNumber)
            canvas_.Paragraph();
        PrintNumResponseGrid(canvas_);
    }

    void PrintDiagramNote(const PrintItem& item) {
        constexpr QStringView kNote = u"Diagram on Separate Sheet";
        const CanvasScope scope(canvas_);
        pages_.KeepTogether(canvas_.TextHeight(kNote, canvas_.TextRight() - canvas_.TextLeft() - pages_.NumberWidth()));
        pages_.PrintNumber(item);
        canvas_.SetIndents(pages_.NumberWidth(), 0);
        canvas_.Paragraph(kNote);
        // Keeps a pointer into the job's items, which must stay in place until the diagram pages
        // are done.
        diagrams_.push_back(&item);
    }

    void PrintLines(const PrintItem& item) {
        const bool hasChoices = !item.Choices.isEmpty();
        // A slots question with choices and no space of its own gets a single line, whatever its
        // general space says.
        const bool withoutWork = hasChoices && item.Source.Type == QuestionType::Slots && !item.HasOwnSpace;
        const int lines = withoutWork ? 1 : std::max(item.Space.Lines, 1);
        const int drop = std::max(kRuleDrop, lineHeight_);

        // The last line needs only its drop, not a full pitch: three lines with a pitch of 460 and
        // a drop of 300 take 1220.
        pages_.KeepTogether((lines - 1) * pitch_ + drop);
        pages_.PrintNumber(item);
        if (hasChoices)
            pages_.PrintBlank(kChoiceBlanks);
        for (int line = 0; line < lines; ++line) {
            // Entries taller than a column were not kept whole, so each further line asks for its
            // own room. The rule's position is read afterwards because the column may have
            // changed.
            if (line > 0)
                canvas_.MakeRoom(drop);
            if (!hasChoices && item.Space.Ruled) {
                const int y = canvas_.Y() + drop;
                canvas_.DrawLine(canvas_.TextLeft() + pages_.NumberWidth(), y, canvas_.TextRight(), y);
            }
            canvas_.MoveDown(pitch_);
        }
    }

    void PrintDiagramPages() {
        pages_.ContinueAtFullWidth();
        // Measured after the change to one column, so that pictures can use the full width. The
        // height is one less because KeepTogether accepts only what is smaller than the column.
        const QSize room(canvas_.TextRight() - canvas_.TextLeft() - pages_.NumberWidth(),
                         canvas_.Bottom() - canvas_.Y() - 1);
        for (auto first = diagrams_.cbegin(); first != diagrams_.cend();) {
            // A run ends where the group changes. Items in the order A, A, B make two runs; A, B,
            // A make three.
            const auto end = std::find_if(first + 1, diagrams_.cend(), [&](const PrintItem* item) {
                return item->Source.Group != (*first)->Source.Group;
            });
            PrintDiagram({first, end}, room);
            first = end;
        }
    }

    /// The items share the picture, and their numbers stand one below the other beside it.
    void PrintDiagram(ItemRun items, QSize room) {
        const PictureId id = items.front()->Source.Description.Picture;
        // Without a picture the size is zero, and the numbers alone decide the height.
        const QImage picture = id.IsBlank() ? QImage() : job_.Markup.Picture(id.Key());
        const QSize size = picture.isNull() ? QSize(0, 0) : PrintedPictureSize(picture, room);
        // Five numbers at a line height of 230 need 1150, more than a picture 900 high, so the
        // next diagram starts below the numbers.
        const int height = std::max(size.height(), static_cast<int>(items.size()) * lineHeight_);

        pages_.KeepTogether(height);
        // Read only now, since KeepTogether may have moved on to a new page.
        const int top = canvas_.Y();
        canvas_.DrawPicture({QPoint(canvas_.TextLeft() + pages_.NumberWidth(), top), size}, picture);
        for (const PrintItem* item : items) {
            pages_.PrintNumber(*item);
            canvas_.Paragraph();
        }
        canvas_.SetY(top + height + kDiagramGap);
    }

    PrintJob& job_;
    PageCanvas& canvas_;
    AnswerPages pages_;
    int lineHeight_;
    // Built from lineHeight_, which must therefore stay declared before it.
    int pitch_;  ///< From one line to write on to the next.
    std::vector<const PrintItem*> diagrams_;
};

}  // namespace

void PrintAnswerSheet(PrintJob& job) {
    AnswerSheet(job).Print();
}
