#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <span>
#include <vector>

#include "printing/layout/markup_options.h"
#include "printing/layout/markup_tokens.h"

/// One measured thing to be placed on a line, or an instruction to whoever places them. Lengths are twips.
struct PrintPiece {
    enum class Kind {
        Word,  ///< Or the part of one that is in one style. Lines break only at blanks.
        Blank,
        FractionBar,
        Square,
        BoxStart,
        BoxEnd,
        Instruction,  ///< A line end, an indent, a picture and the like.
    };

    Kind Is = Kind::Word;
    PrintCode Code = PrintCode::Text;  ///< Which instruction, or which box.
    QString Text = {};
    const FontFace* Face = nullptr;
    double Shift = 0;  ///< The position moves by this before the piece; backwards to stack one script under another.
    double Width = 0;
    int Baseline = 0;  ///< Below the top of the line.
    int Depth = 0;     ///< How high the piece needs its line to be, if it has a wish.
    bool Underlined = false;
    bool Centered = false;
    bool Kept = false;  ///< A blank at which the line breaks only if there is no other way.

    [[nodiscard]] double Advance() const { return Shift + Width; }
};

/// Gives every text its font, size and height, and builds scripts and fractions. Numbers blanks and documents from the
/// counters. With `allBold`, no tag turns bold off.
[[nodiscard]] std::vector<PrintPiece> BuildPrintPieces(const std::vector<PrintToken>& tokens,
                                                       const MarkupOptions& options, MarkupCounters& counters,
                                                       bool allBold);

[[nodiscard]] double TotalAdvance(std::span<const PrintPiece> pieces);

/// The font of plain text.
[[nodiscard]] const FontFace& BodyFace(const MarkupOptions& options);

/// The pieces of the texts built so far, so that measuring a text and then printing it, and every version of a test,
/// build each text once. Pieces that drew on the counters serve again only for the same counters. It keeps every text
/// it was given, so keep one for the jobs of one command. Not for two threads at once.
class PrintPieceCache {
public:
    using Pieces = std::shared_ptr<const std::vector<PrintPiece>>;

    /// What BuildPrintPieces gives for the markup, with the counters moved on as it moves them.
    [[nodiscard]] Pieces Build(QStringView markup, const MarkupOptions& options, MarkupCounters& counters,
                               bool allBold);

private:
    struct Built {
        int Options = 0;  ///< Its place in options_.
        bool AllBold = false;
        bool UsesCounters = false;
        MarkupCounters Before;  ///< Only if it uses them.
        MarkupCounters After;
        Pieces Result;
    };

    std::vector<MarkupOptions> options_;
    QHash<QString, std::vector<Built>> built_;
};
