#pragma once

#include <QColor>
#include <QString>

#include <vector>

class QTextDocument;

/// The character format of one region. A locked region is one piece: nothing is typed inside it, and removing any of
/// its characters removes all of it.
struct RegionFormat {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int Size = 0;  ///< Points; 0 leaves the document's size.
    QColor Color{Qt::black};
    int Baseline = 0;  ///< Above 0 raised, below 0 lowered.
    QString FontName{};
    bool Locked = false;

    /// All but the lock.
    [[nodiscard]] bool SameLook(const RegionFormat& other) const;
};

/// Characters [Start, End) of the text, all of one format.
struct FormattingRegion {
    int Start = -1;
    int End = -1;
    RegionFormat Format{};

    [[nodiscard]] bool IsNull() const { return Start < 0; }
    [[nodiscard]] int Length() const { return End - Start; }
    bool operator==(const FormattingRegion& other) const {
        return Start == other.Start && End == other.End && Format.SameLook(other.Format) &&
               Format.Locked == other.Format.Locked;
    }
};

/// Keeps beside a document the list of regions that tile its text, and makes every edit of that text itself, so that
/// the list stays true: typed and pasted text joins the region before it, deletions shrink the regions they cut, and
/// locked regions go whole or not at all. Positions are the document's. The list is in the order the regions were
/// made; where two match a position the earlier one counts.
class RegionsHandler {
public:
    /// Every edit goes to `document`, which must outlive the handler. Gives the document the default format.
    void Attach(QTextDocument& document);
    [[nodiscard]] bool IsAttached() const { return document_ != nullptr; }

    [[nodiscard]] int Count() const { return static_cast<int>(regions_.size()); }
    [[nodiscard]] const std::vector<FormattingRegion>& Regions() const { return regions_; }
    /// Replaces the list and repaints each region in the document.
    void SetRegions(std::vector<FormattingRegion> regions);
    [[nodiscard]] const RegionFormat& DefaultFormat() const { return default_; }
    void SetDefaultFormat(const RegionFormat& format) { default_ = format; }

    /// Empties the document and the list.
    void Clear();
    /// Text that joins the region before `position`, or after a locked one.
    void InsertTextIntoRegion(int position, const QString& text);
    /// Text that becomes a region of its own. Nothing goes inside a locked region.
    void InsertFormattedText(int position, const QString& text, const RegionFormat& format);
    /// The format that all of [start, end) shares: bold, italic or underlined only when all of it is, and otherwise
    /// the last region's. An empty range gives the region before it.
    [[nodiscard]] RegionFormat FormatOfRange(int start, int end) const;
    /// Gives [start, end) one format, unless a locked region reaches into it.
    void SetFormatOfRange(int start, int end, const RegionFormat& format);
    /// Makes [start, end) one region in the format of its last, unless it crosses a locked region.
    void MergeRegionsInRange(int start, int end);
    /// Joins neighbours of the same look that are not locked.
    void MergeIdenticalRegions();

    /// A typed character (a paragraph break for Enter), typed at the caret. False when the editor should take it
    /// itself; true when it was handled or refused.
    bool TypeCharacter(int caret, int selectionLength, QChar character);
    /// Backspace or Delete at the caret. False when the editor should take it itself.
    bool DeleteKey(int caret, int selectionLength, bool forward);

private:
    enum class Side { Before, At };

    [[nodiscard]] int FindIndex(int position, Side side) const;
    [[nodiscard]] FormattingRegion RegionAt(int position, Side side) const;
    [[nodiscard]] int NextIndex(const FormattingRegion& region) const;
    [[nodiscard]] bool RangeHasLockedRegion(int start, int end) const;
    [[nodiscard]] int TextLength() const;
    void Shift(int position, int delta);
    void SplitAt(int position);
    /// Cuts [start, end) out of the text and out of every region, dropping the regions that it empties.
    void CutRange(int start, int end);
    void WriteText(int position, const QString& text, const RegionFormat& format);
    void Paint(int start, int end, const RegionFormat& format);
    void RequireAttached() const;

    QTextDocument* document_ = nullptr;
    std::vector<FormattingRegion> regions_;
    RegionFormat default_{.Size = 8, .FontName = u"Arial"_qs};
};
