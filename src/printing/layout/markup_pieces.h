#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <span>
#include <unordered_map>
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

/// The pieces of the texts built so far, so that measuring a text and then printing it, every version of a test, and
/// the next printing of the same texts build each text once. Pieces that drew on the counters serve again only for the
/// same counters. Not for two threads at once.
class PrintPieceCache {
public:
    using Pieces = std::shared_ptr<const std::vector<PrintPiece>>;

    /// The cache that the printing commands of the process share, for the window thread only: a teacher's next
    /// printing mostly prints the texts of the last. Once the last handle of a command is gone, the texts that it did
    /// not build are forgotten where they outnumber those that it did, so a large test does not weigh on the next.
    [[nodiscard]] static std::shared_ptr<PrintPieceCache> ForCommand();

    /// What BuildPrintPieces gives for the markup, with the counters moved on as it moves them.
    [[nodiscard]] Pieces Build(QStringView markup, const MarkupOptions& options, MarkupCounters& counters,
                               bool allBold);
    /// How many built texts are kept, each once for every options, boldness and counters that it was built for.
    [[nodiscard]] std::size_t KeptTexts() const;

private:
    struct Built {
        int Options = 0;  ///< Its place in options_.
        bool AllBold = false;
        bool UsesCounters = false;
        MarkupCounters Before;  ///< Only if it uses them.
        MarkupCounters After;
        Pieces Result;
        quint64 LastUsedIn = 0;  ///< The latest command that asked for it.
    };
    /// Looks a text up by a view of it, without copying it into a string first.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(QStringView text) const { return qHash(text); }
    };

    void ForgetTextsUnusedSince(quint64 first);

    std::vector<MarkupOptions> options_;
    std::unordered_map<QString, std::vector<Built>, TextHash, std::equal_to<>> built_;
    quint64 commands_ = 0;
};
