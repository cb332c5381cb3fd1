#pragma once

#include <QMargins>
#include <QStringView>

#include <functional>
#include <limits>
#include <optional>

#include "platform/pages/page_document.h"

class PageCanvas;

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

/// The three cells of a running header or footer.
struct RunningText {
    QString Left = {};
    QString Center = {};
    QString Right = {};

    bool operator==(const RunningText&) const = default;
};

/// What stands around the text of a page. It is drawn when the page ends, as it is set at that moment: the header
/// above the top margin, the footer below the bottom margin, and a rule between each of them and the text.
struct PageDecorations {
    RunningText Header;
    RunningText Footer;
    PageFont Font;
    bool HeaderRule = false;
    bool FooterRule = false;
    bool ColumnRules = false;  ///< Between newspaper columns.
    int SideMargin = 360;      ///< Their own, because the text's margins move about within a page.
    RunningText UpperHeader;   ///< A further line, above the header.
    bool BoldHeader = false;   ///< Whatever the font, which the footer keeps.
};

/// Handlers may print, and may move the position, the margins and the columns. Nothing they print breaks the page.
/// They start without indents; the text style and the indents are put back after them.
struct PageEvents {
    std::function<void(PageCanvas&)> PageStarted;    ///< Each page but the first; the position is its top left.
    std::function<void(PageCanvas&)> ColumnStarted;  ///< Each newspaper column but the first of a page.
    std::function<void(PageCanvas&)> PageEnding;     ///< Each page, before its decorations are drawn.
};

struct PageTextStyle {
    PageFont Font;
    QColor Color = Qt::black;
    TextAlignment Alignment = TextAlignment::Left;
    int LineSpacing = 100;  ///< Percent. The extra room goes below a line.

    bool operator==(const PageTextStyle&) const = default;
};

/// What a canvas drew while it was recorded, and all that the drawing depended on, so that the same can be drawn again
/// higher or lower without working it out anew. Recordings that went to another column or page cannot be repeated.
struct CanvasRecording {
    /// Where printing starts, but for the height: the style, the margins, the columns and the position on the line.
    struct Start {
        PageTextStyle Style;
        QSize Paper;
        QMargins Margins;
        int LeftIndent = 0;
        int RightIndent = 0;
        std::optional<double> X;
        int Columns = 1;
        int Column = 0;
        int ColumnSpacing = 0;

        bool operator==(const Start&) const = default;
    };

    Start From;
    int Top = 0;  ///< The height of the position at the start.
    int Page = 0;
    std::vector<PageMark> Marks;
    // Below Top, the lowest room asked for that was there, and the highest that was not.
    int LowestFitting = std::numeric_limits<int>::min();
    int HighestFailing = std::numeric_limits<int>::max();
    bool Moved = false;  ///< To another column or page.
    // Where the position was left.
    std::optional<double> EndX;
    int EndY = 0;
};

/// Lays a document out, much as a typewriter would: text flows from the current position, wraps between the text
/// edges and runs on into the next column or page. All lengths are twips. The position is the top of the current line.
class PageCanvas {
public:
    /// Starts on page 1, with margins of half an inch.
    explicit PageCanvas(QSize paper = kLetterPaper, QString title = {});

    /// A canvas in the same state that records nothing, raises no events and has no bottom: print on it to learn how
    /// far the position moves. Only NewPage() takes it to another page. Cheap.
    [[nodiscard]] PageCanvas Measurer() const;
    [[nodiscard]] bool IsMeasurer() const { return measuring_; }

    /// Ends the last page and hands over the pages. Nothing may be printed afterwards.
    [[nodiscard]] PageDocument Finish();

    // Pages and newspaper columns

    void NewPage();
    /// Goes to the top of the next column, or after the last one to a new page.
    void NewColumn();
    /// Whether that much room is left above the bottom margin; touching the margin does not fit.
    [[nodiscard]] bool Fits(int height) const;
    /// Goes to the next column or page unless the height fits or nothing would be gained. True when it moved.
    bool MakeRoom(int height);
    [[nodiscard]] int PageNumber() const { return pageNumber_; }  ///< From 1.
    [[nodiscard]] bool PageIsBlank() const { return pageIsBlank_; }

    /// Divides the room between the margins and goes to the first column, at the same height. Further columns of this
    /// page start at that height too.
    void SetColumns(int count, int spacing = 360);
    [[nodiscard]] int Columns() const { return columns_; }
    [[nodiscard]] int Column() const { return column_; }  ///< From 0.

    PageDecorations Decorations;
    PageEvents Events;

    // Geometry. At the start of a line the position follows the left text edge when that moves.

    [[nodiscard]] int PageWidth() const { return paper_.width(); }
    [[nodiscard]] int PageHeight() const { return paper_.height(); }
    /// Each is counted from its own edge of the paper.
    [[nodiscard]] const QMargins& Margins() const { return margins_; }
    void SetMargins(const QMargins& margins) {
        margins_ = margins;
        MeasureColumns();
    }
    void SetLeftMargin(int margin) {
        margins_.setLeft(margin);
        MeasureColumns();
    }
    void SetTopMargin(int margin) { margins_.setTop(margin); }
    void SetRightMargin(int margin) {
        margins_.setRight(margin);
        MeasureColumns();
    }
    void SetBottomMargin(int margin) { margins_.setBottom(margin); }
    /// Sets the side margins so that text runs between two x positions, and goes to the left one.
    void SetTextEdges(int left, int right);
    /// Counted inwards from the edges of the current column.
    void SetIndents(int left, int right);
    [[nodiscard]] int LeftIndent() const { return leftIndent_; }
    [[nodiscard]] int RightIndent() const { return rightIndent_; }

    /// The positions between which text runs: margins, column and indents taken together.
    [[nodiscard]] int TextLeft() const { return ColumnLeft(column_) + leftIndent_; }
    [[nodiscard]] int TextRight() const { return ColumnLeft(column_) + columnWidth_ - rightIndent_; }
    [[nodiscard]] int Bottom() const { return paper_.height() - margins_.bottom(); }

    [[nodiscard]] int X() const;
    [[nodiscard]] int Y() const { return y_; }
    void SetX(double x) { x_ = x; }
    void SetY(int y) { y_ = y; }
    void MoveTo(int x, int y);
    void MoveDown(int distance) { y_ += distance; }
    /// Back to the left text edge, at the same height.
    void ReturnToLineStart() { x_.reset(); }

    // Flowing text

    PageTextStyle Style;

    /// Prints from the position (never left of the text edge) and stays on the last line. CR, LF and CR LF end a line.
    /// Lines break at blanks, and inside a word only when it is wider than a whole line. Centred and right-aligned
    /// text is placed between the text edges wherever the position is, so three calls can share a line.
    void Text(QStringView text);
    /// Text(), then ends the line. An empty line never starts a page.
    void Paragraph(QStringView text = {});

    /// One line of the current font at single spacing.
    [[nodiscard]] int LineHeight() const { return FontFace::Of(Style.Font).Height(); }
    /// The size of a text in the current font, without wrapping.
    [[nodiscard]] int TextWidth(QStringView text) const;
    [[nodiscard]] int TextHeight(QStringView text) const;
    /// Its height when wrapped to a width, at the current line spacing.
    [[nodiscard]] int TextHeight(QStringView text, int width) const;

    // Drawing. None of these moves the position or breaks the page.

    /// Wraps the text to the box's width, in the current style. What is too long runs on below the box.
    void TextBox(QStringView text, const QRect& box);
    void DrawLine(int x1, int y1, int x2, int y2, const PagePen& pen = {});
    void DrawBox(const QRect& box, const PagePen& pen = {});
    void FillBox(const QRect& box, const QColor& color);
    /// Stretches the picture to the box. Pass copies of one QImage and a PDF holds it once.
    void DrawPicture(const QRect& box, const QImage& picture);
    void Draw(PageMark mark);

    // Recording. One recording at a time; a Measurer() is not recorded with the canvas that made it.

    void StartRecording(CanvasRecording& recording);
    void StopRecording();
    [[nodiscard]] bool IsRecording() const { return recording_ != nullptr; }
    /// How many twips to the right of where it was recorded the recording, repeated from here, draws what printing it
    /// afresh would: 0 where the canvas stands as it stood, but for the height; nothing where it cannot be repeated.
    [[nodiscard]] std::optional<int> RepeatShift(const CanvasRecording& recording) const;
    /// Draws what was recorded, moved to the position's height and `shift` twips to the right, and leaves the position
    /// where the recording did, moved alike.
    void Repeat(const CanvasRecording& recording, int shift = 0);

private:
    struct Measuring {};
    PageCanvas(const PageCanvas& model, Measuring);

    [[nodiscard]] int ColumnLeft(int column) const {
        return margins_.left() + column * (columnWidth_ + columnSpacing_);
    }
    [[nodiscard]] int ColumnWidth() const { return columnWidth_; }
    /// The layout asks for the width of a column at every word, so it is worked out only when it changes.
    void MeasureColumns() {
        columnWidth_ =
            (paper_.width() - margins_.left() - margins_.right() - (columns_ - 1) * columnSpacing_) / columns_;
    }
    [[nodiscard]] int LinePitch() const;
    void FlowLine(QStringView line);
    void EndLine();
    void EndPage();
    void Raise(const std::function<void(PageCanvas&)>& handler);
    void DrawDecorations();

    PageDocument document_;
    QSize paper_;
    QMargins margins_{720, 720, 720, 720};
    int leftIndent_ = 0;
    int rightIndent_ = 0;
    std::optional<double> x_;  ///< Nothing at the start of a line.
    int y_ = 720;
    int pageNumber_ = 1;
    int columns_ = 1;
    int column_ = 0;
    int columnSpacing_ = 360;
    int columnWidth_ = 0;
    int columnTop_ = 720;
    int pageTop_ = 720;  ///< Where the text of this page began, below whatever the event printed.
    bool pageIsBlank_ = true;
    bool measuring_ = false;
    bool inEvent_ = false;
    CanvasRecording* recording_ = nullptr;
};

/// Puts a canvas's text style, side margins and indents back at the end of a scope. The position stays.
class CanvasScope {
public:
    explicit CanvasScope(PageCanvas& canvas);
    ~CanvasScope();
    CanvasScope(const CanvasScope&) = delete;
    CanvasScope& operator=(const CanvasScope&) = delete;

private:
    PageCanvas& canvas_;
    PageTextStyle style_;
    QMargins margins_;
    int leftIndent_;
    int rightIndent_;
};
