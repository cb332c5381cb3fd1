#pragma once

#include <optional>
#include <span>
#include <vector>

#include "printing/layout/markup_line.h"
#include "printing/layout/markup_printer.h"

/// Fills lines with the pieces of one text and moves down the canvas: around pictures, through indents and numbered
/// passages, into further columns. Serves for one text.
class MarkupFlow {
public:
    MarkupFlow(PageCanvas& canvas, MarkupPrinter& printer);

    PrintedMarkup Run(std::span<const PrintPiece> pieces, MarkupEnd end);

private:
    using Pieces = std::span<const PrintPiece>;

    /// A picture that text runs beside.
    struct SidePicture {
        int Inset = 0;  ///< What it takes from the line, the gap included.
        int Bottom = 0;
    };

    struct Passage {
        int LinesCounted = 0;
        bool LineHasText = false;
        bool LineIsSubtitle = false;
    };

    // The room
    [[nodiscard]] int InsetBy(const SidePicture& picture) const;
    [[nodiscard]] int Left() const;
    [[nodiscard]] int Right() const;
    [[nodiscard]] double Position() const;
    [[nodiscard]] bool BesidePicture() const;
    void MoveBelowSidePictures();
    void MakeRoom(int height);
    void ForgetColumn();

    // Lines
    void PlaceWords(Pieces words, bool honourKeep);
    void PlaceUnit(Pieces unit, bool honourKeep);
    void CutToFit(Pieces word);
    void Append(PrintPiece piece);
    [[nodiscard]] bool Fits(double width) const;
    [[nodiscard]] double LineLeft() const;
    void FlushLine();
    void NextLine(int spacing);
    void Wrap();
    void EndLineIfBegun();

    // Instructions
    void Obey(const PrintPiece& instruction, Pieces following);
    void EndLine();
    void SetIndents(int left, int right);
    void BeginPassage(Pieces following);
    void CountPassageLine();
    [[nodiscard]] QSize ReserveRoomFor(const QImage& picture, int gapAbove);
    void PlaceInlinePicture(const PrintPiece& piece);
    void PlaceAlignedPicture(const PrintPiece& piece);
    void Finish(MarkupEnd end);

    PageCanvas& canvas_;
    MarkupPrinter& printer_;
    const FontFace& body_;
    const int spacing_;
    PrintLinePainter painter_;
    PrintedMarkup result_;
    const int startX_;

    std::vector<PrintPiece> line_;  ///< Placed, but not yet drawn.
    double lineWidth_ = 0;
    int lineDepth_ = 0;  ///< Of what is drawn at the current height; 0 for nothing.
    int lowest_ = 0;     ///< The bottom of all that is drawn in this column, side pictures apart.
    bool anyLineEnded_ = false;

    int leftIndent_ = 0;
    int rightIndent_ = 0;
    SidePicture leftPicture_;
    SidePicture rightPicture_;
    std::optional<int> alignedPictureBottom_;
    std::optional<Passage> passage_;
};
