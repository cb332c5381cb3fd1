#pragma once

#include <QHash>
#include <QImage>

#include <functional>
#include <optional>
#include <unordered_map>

#include "platform/pages/page_canvas.h"
#include "printing/layout/markup_options.h"
#include "printing/layout/markup_pieces.h"

/// Gives the picture that stands between picture tags under that name, or a null image.
using PrintPictureSource = std::function<QImage(const QString& name)>;

/// The size in twips at which a picture prints: 300 of its pixels to the inch.
[[nodiscard]] QSize PrintedPictureSize(const QImage& picture);
/// The same, but scaled down if the room cannot hold it.
[[nodiscard]] QSize PrintedPictureSize(const QImage& picture, QSize room);

enum class MarkupEnd { StayOnLine, EndParagraph };

struct PrintedMarkup {
    bool HasPicture = false;
    int Width = 0;         ///< From where the text began to the right end of its widest line or picture.
    bool Wrapped = false;  ///< Some line was too long for the room.
};

/// How texts were laid out, so that measuring a text and then printing it, the same text in every version of a test,
/// and in the next printing, is laid out once where the room allows. Not for two threads at once.
class PrintFlowCache {
public:
    struct Flow {
        CanvasRecording Recording;
        PrintedMarkup Result;
    };

    struct Found {
        const Flow* Match = nullptr;
        int Shift = 0;  ///< To the right, to repeat it from where the canvas is.
    };

    /// The flows that the printing commands of the process share, for the window thread only, as they share the pieces
    /// that the flows were laid out from. Once the last handle of a command is gone, the texts that it did not lay out
    /// are forgotten where they outnumber those that it did.
    [[nodiscard]] static std::shared_ptr<PrintFlowCache> ForCommand();

    /// A flow of those pieces that the canvas can repeat from where it is, such as the same text in the next column;
    /// nothing if there is none.
    [[nodiscard]] std::optional<Found> Find(const PrintPieceCache::Pieces& pieces, MarkupEnd end,
                                            const PageCanvas& canvas) const;
    void Keep(const PrintPieceCache::Pieces& pieces, MarkupEnd end, Flow flow);
    /// How often Find has found one.
    [[nodiscard]] int Repeats() const { return repeats_; }
    /// How many texts have flows kept.
    [[nodiscard]] std::size_t KeptTexts() const { return kept_.size(); }

private:
    struct Kept {
        PrintPieceCache::Pieces Pieces;  ///< Keeps the key alive.
        MarkupEnd End = MarkupEnd::EndParagraph;
        std::vector<Flow> Flows;
    };
    struct Text {
        std::vector<Kept> Ends;
        mutable quint64 LastUsedIn = 0;  ///< The latest command that laid it out or found it.
    };

    void ForgetTextsUnusedSince(quint64 first);

    std::unordered_map<const void*, Text> kept_;
    std::size_t count_ = 0;
    mutable int repeats_ = 0;
    quint64 commands_ = 0;
};

/// Prints question markup: styles, fonts, scripts, fractions, blanks, boxes, indents, numbered passages and pictures.
/// A tag that it does not know prints as text. Keep one for a whole job, for it remembers the pictures it has loaded.
class MarkupPrinter {
public:
    /// Printers that share a piece cache build each text once between them; without one, a printer keeps its own. So
    /// it is with the flows, which must come with the pieces that they were laid out from.
    MarkupPrinter(MarkupOptions options, PrintPictureSource pictures, std::shared_ptr<PrintPieceCache> pieces = nullptr,
                  std::shared_ptr<PrintFlowCache> flows = nullptr);

    /// Prints from the canvas's position between its text edges, in its colour and alignment, and all in bold if its
    /// font is bold. The canvas's style, margins and indents are left as they were.
    ///
    /// What does not fit goes on in the next column or page, and <page> starts a new page, both through the canvas and
    /// its events; the text follows the margins that a handler sets. A picture too large for the room is scaled down.
    ///
    /// With EndParagraph the position ends at the start of the line below everything printed; an empty text does not
    /// move it, and "<halfcr>" alone moves it half a line. Printing on a Measurer() does not advance the counters.
    PrintedMarkup Print(PageCanvas& canvas, QStringView markup, MarkupEnd end = MarkupEnd::EndParagraph);

    /// The picture that the name prints as; for one that cannot be found, a small notice saying so.
    [[nodiscard]] QImage Picture(const QString& name);

    [[nodiscard]] const MarkupOptions& Options() const { return options_; }
    /// One single-spaced line of the body font.
    [[nodiscard]] int LineHeight() const;

    MarkupCounters Counters;

private:
    MarkupOptions options_;
    PrintPictureSource source_;
    std::shared_ptr<PrintPieceCache> pieces_;
    std::shared_ptr<PrintFlowCache> flows_;
    QHash<QString, QImage> pictures_;
};
