/*
 * Keeps a list of formatting regions, character ranges that each have one format and may be
 * locked, in step with the text of a QTextDocument. Typing and deleting look up the region at the
 * caret, then change the region bounds and the document by the same amount, or formats would sit
 * on the wrong characters. The list is not in text order, so a neighbour is found by matching one
 * region's end with another's start. Splitting and merging move entries, so indexes must be looked
 * up again afterwards.
 */
#include "platform/richtext/formatting_regions.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "platform/system/failure.h"

namespace {

/// Whether the region holds the character before `position`, or the one at it. A region that starts the text also
/// holds position 0.
bool Holds(const FormattingRegion& region, int position, bool before) {
    if (region.Start == 0 && position == 0) {
        return true;
    }
    // A region from 3 to 6 holds positions 4, 5 and 6 on the Before side and 3, 4 and 5 otherwise,
    // so a caret between two regions belongs to the left one or the right one accordingly. An
    // empty region holds nothing here.
    return before ? region.Start < position && position <= region.End
                  : region.Start <= position && position < region.End;
}

QTextCharFormat CharFormatOf(const RegionFormat& format) {
    QTextCharFormat character;
    character.setFontWeight(format.Bold ? QFont::Bold : QFont::Normal);
    character.setFontItalic(format.Italic);
    character.setFontUnderline(format.Underline);
    if (format.Size > 0) {
        character.setFontPointSize(format.Size);
    }
    character.setForeground(format.Color);
    character.setVerticalAlignment(format.Baseline > 0   ? QTextCharFormat::AlignSuperScript
                                   : format.Baseline < 0 ? QTextCharFormat::AlignSubScript
                                                         : QTextCharFormat::AlignNormal);
    if (!format.FontName.isEmpty()) {
        character.setFontFamilies({format.FontName});
    }
    return character;
}

/// What a range of several regions shares: emphasis only where both have it, the rest from the later one.
RegionFormat Combine(const RegionFormat& later, const RegionFormat& accumulated) {
    RegionFormat combined = later;
    combined.Bold = later.Bold && accumulated.Bold;
    combined.Italic = later.Italic && accumulated.Italic;
    combined.Underline = later.Underline && accumulated.Underline;
    combined.Locked = false;
    return combined;
}

}  // namespace

bool RegionFormat::SameLook(const RegionFormat& other) const {
    return FontName == other.FontName && Baseline == other.Baseline && Color == other.Color && Size == other.Size &&
           Underline == other.Underline && Italic == other.Italic && Bold == other.Bold;
}

void RegionsHandler::Attach(QTextDocument& document) {
    document_ = &document;
    QTextCursor cursor(document_);
    cursor.select(QTextCursor::Document);
    cursor.setCharFormat(CharFormatOf(default_));
}

void RegionsHandler::RequireAttached() const {
    if (!document_) {
        throw Failure(u"The formatting regions are not attached to a text."_qs);
    }
}

int RegionsHandler::TextLength() const {
    // The document counts its closing paragraph separator too, so an empty text has a count of 1
    // and a length of 0.
    return document_ ? static_cast<int>(document_->characterCount()) - 1 : 0;
}

int RegionsHandler::FindIndex(int position, Side side) const {
    for (size_t i = 0; i < regions_.size(); ++i) {
        if (Holds(regions_[i], position, side == Side::Before)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

FormattingRegion RegionsHandler::RegionAt(int position, Side side) const {
    const int index = FindIndex(position, side);
    return index < 0 ? FormattingRegion() : regions_[static_cast<size_t>(index)];
}

int RegionsHandler::NextIndex(const FormattingRegion& region) const {
    for (size_t i = 0; i < regions_.size(); ++i) {
        if (regions_[i].Start == region.End && !(regions_[i] == region)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool RegionsHandler::RangeHasLockedRegion(int start, int end) const {
    if (start == end) {
        return RegionAt(start, Side::Before).Format.Locked;
    }
    for (int q = start; q >= start && q <= end;) {
        const FormattingRegion region = RegionAt(q, Side::Before);
        if (region.IsNull()) {
            ++q;  // No region covers it: move on rather than stand still.
            continue;
        }
        // A locked region that ends at the start lies outside the range, and one that ends with
        // the range does not count either. With a lock on 4 to 8, the range 2 to 6 is blocked,
        // while 2 to 8 and 8 to 10 are not.
        if (region.Format.Locked && region.End != start && region.End != end) {
            return true;
        }
        q = std::max(region.End, q) + 1;
    }
    return false;
}

// Makes room for `delta` characters at `position`, or closes up when it is negative. Regions from
// there on move; an unlocked region that holds the character before it grows. With regions 0 to 3
// and 3 to 6, Shift(3, 2) gives 0 to 5 and 5 to 8; were the first locked, it would stay and leave
// 3 to 5 free.
void RegionsHandler::Shift(int position, int delta) {
    for (FormattingRegion& region : regions_) {
        if (position <= region.Start) {
            region.Start = std::max(region.Start + delta, 0);
            region.End += delta;
        } else if (Holds(region, position, true) && !region.Format.Locked) {
            region.End += delta;
        }
    }
}

void RegionsHandler::SplitAt(int position) {
    const int index = FindIndex(position, Side::Before);
    if (index < 0) {
        return;
    }
    // A copy, because the entry is erased before both halves are built from it.
    const FormattingRegion region = regions_[static_cast<size_t>(index)];
    if (position == region.End || position == region.Start || region.Format.Locked) {
        return;
    }
    regions_.erase(regions_.begin() + index);
    regions_.push_back({region.Start, position, region.Format});
    regions_.push_back({position, region.End, region.Format});
}

void RegionsHandler::CutRange(int start, int end) {
    const int removed = end - start;
    // Positions inside the cut fall to its start. Cutting 2 to 5 turns a region 0 to 3 into 0 to
    // 2, 4 to 8 into 2 to 5, and 3 to 4 into an empty one at 2.
    const auto moved = [&](int position) {
        return position <= start ? position : position >= end ? position - removed : start;
    };
    for (FormattingRegion& region : regions_) {
        region.Start = moved(region.Start);
        region.End = moved(region.End);
    }
    if (regions_.size() > 1) {
        std::erase_if(regions_, [](const FormattingRegion& region) { return region.Length() == 0; });
    }
    QTextCursor cursor(document_);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void RegionsHandler::WriteText(int position, const QString& text, const RegionFormat& format) {
    QTextCursor cursor(document_);
    cursor.setPosition(std::clamp(position, 0, TextLength()));
    cursor.insertText(text, CharFormatOf(format));
}

void RegionsHandler::Paint(int start, int end, const RegionFormat& format) {
    QTextCursor cursor(document_);
    cursor.setPosition(std::clamp(start, 0, TextLength()));
    cursor.setPosition(std::clamp(end, 0, TextLength()), QTextCursor::KeepAnchor);
    cursor.setCharFormat(CharFormatOf(format));
}

void RegionsHandler::SetRegions(std::vector<FormattingRegion> regions) {
    regions_ = std::move(regions);
    if (!document_) {
        regions_.clear();
        return;
    }
    // Painted in the given order, so the later of two overlapping regions wins. The text must
    // already be there, as Paint() clamps to its length.
    for (const FormattingRegion& region : regions_) {
        Paint(region.Start, region.End, region.Format);
    }
}

void RegionsHandler::Clear() {
    if (document_) {
        document_->clear();
    }
    regions_.clear();
}

void RegionsHandler::InsertFormattedText(int position, const QString& text, const RegionFormat& format) {
    RequireAttached();
    const int length = static_cast<int>(text.size());
    const FormattingRegion added{position, position + length, format};
    const int before = FindIndex(position, Side::Before);
    if (position == 0) {
        Shift(0, length);
    } else if (before >= 0 && position == regions_[static_cast<size_t>(before)].End) {
        // The region before must not grow over the new text.
        FormattingRegion& region = regions_[static_cast<size_t>(before)];
        // The lock is borrowed to stop Shift() from growing the region, so its real value is saved
        // and put back.
        const bool locked = region.Format.Locked;
        region.Format.Locked = true;
        Shift(position, length);
        regions_[static_cast<size_t>(before)].Format.Locked = locked;
    } else if (before < 0 || regions_[static_cast<size_t>(before)].Format.Locked) {
        return;
    } else {
        // Inserting 3 characters at 4 into a region 0 to 10 splits it into 0 to 4 and 4 to 10. The
        // first half is looked up anew and locked for the shift, the second moves to 7 to 13, and
        // the new region takes 4 to 7.
        SplitAt(position);
        const int first = FindIndex(position, Side::Before);
        regions_[static_cast<size_t>(first)].Format.Locked = true;
        Shift(position, length);
        regions_[static_cast<size_t>(first)].Format.Locked = false;
    }
    // Added after the shift, which would otherwise move it too.
    regions_.push_back(added);
    WriteText(position, text, format);
}

void RegionsHandler::InsertTextIntoRegion(int position, const QString& text) {
    RequireAttached();
    const int index = FindIndex(position, Side::Before);
    if (index < 0) {
        return;
    }
    const int length = static_cast<int>(text.size());
    const FormattingRegion region = regions_[static_cast<size_t>(index)];
    if (position == 0) {
        Shift(0, length);
        WriteText(0, text, region.Format);
        // Shift() at 0 moved the regions right, so the leftmost is stretched back over the new
        // text.
        const auto first = std::ranges::min_element(regions_, {}, &FormattingRegion::Start);
        first->Start = 0;
    } else if (region.Format.Locked) {
        if (position != region.End) {
            return;
        }
        const int next = NextIndex(region);
        if (next < 0 || regions_[static_cast<size_t>(next)].Format.Locked) {
            return;
        }
        // The text goes to the unlocked neighbour on the right: with a lock on 0 to 3 and a
        // neighbour 3 to 6, two characters at 3 move the neighbour to 5 to 8, and setting its
        // start back gives 3 to 8.
        Shift(position, length);
        WriteText(position, text, regions_[static_cast<size_t>(next)].Format);
        regions_[static_cast<size_t>(next)].Start = position;
    } else {
        Shift(position, length);
        WriteText(position, text, region.Format);
    }
}

RegionFormat RegionsHandler::FormatOfRange(int start, int end) const {
    RequireAttached();
    if (start == end) {
        return RegionAt(start, Side::Before).Format;
    }
    FormattingRegion region = RegionAt(start, Side::At);
    if (region.IsNull() || Holds(region, end, true)) {
        return region.Format;
    }
    RegionFormat result = region.Format;
    // Each region is folded in once; an empty region can be its own successor.
    for (size_t walked = 0; !region.IsNull() && region.Start < end && walked <= regions_.size(); ++walked) {
        result = Combine(region.Format, result);
        const int next = NextIndex(region);
        region = next < 0 ? FormattingRegion() : regions_[static_cast<size_t>(next)];
    }
    return result;
}

// Replaces the regions between `start` and `end` with one that has the format of the last region
// reached. The document is not repainted; that is left to the caller. A locked region met before
// the last one stops the merge before anything has changed.
void RegionsHandler::MergeRegionsInRange(int start, int end) {
    RequireAttached();
    if (start >= end) {
        return;
    }
    FormattingRegion region = RegionAt(start, Side::At);
    if (region.IsNull()) {
        return;
    }
    for (size_t walked = 0; !region.IsNull() && region.End < end; ++walked) {
        if (region.Format.Locked || walked > regions_.size()) {
            return;
        }
        const int next = NextIndex(region);
        if (next < 0) {
            break;
        }
        region = regions_[static_cast<size_t>(next)];
    }
    // Splitting at both ends keeps what lies outside: merging 3 to 8 over regions 0 to 5 and 5 to
    // 10 leaves 0 to 3 and 8 to 10 beside the merged one.
    SplitAt(start);
    SplitAt(end);
    FormattingRegion merged{start, end, region.Format};
    merged.Format.Locked = false;
    std::erase_if(regions_, [&](const FormattingRegion& r) {
        return (r.End > merged.Start && r.End <= merged.End) || (merged.End > r.Start && merged.End <= r.End) ||
               (r.Start >= merged.Start && r.End <= merged.End);
    });
    regions_.push_back(merged);
}

void RegionsHandler::SetFormatOfRange(int start, int end, const RegionFormat& format) {
    RequireAttached();
    if (RangeHasLockedRegion(start, end)) {
        return;
    }
    // For a bare caret nothing is merged, and the whole region that holds the character before it
    // takes the format. After a merge the new region ends at `end`, which is why the lookup uses
    // that position.
    MergeRegionsInRange(start, end);
    const int index = FindIndex(end, Side::Before);
    if (index < 0) {
        return;
    }
    FormattingRegion& region = regions_[static_cast<size_t>(index)];
    region.Format = format;
    Paint(region.Start, region.End, format);
}

void RegionsHandler::MergeIdenticalRegions() {
    RequireAttached();
    if (regions_.empty()) {
        return;
    }
    FormattingRegion current = *std::ranges::min_element(regions_, {}, &FormattingRegion::Start);
    for (size_t walked = 0; !current.IsNull() && walked <= 2 * regions_.size(); ++walked) {
        const int next = NextIndex(current);
        const FormattingRegion following = next < 0 ? FormattingRegion() : regions_[static_cast<size_t>(next)];
        if (following.IsNull() || current.Format.Locked || following.Format.Locked ||
            !following.Format.SameLook(current.Format)) {
            current = following;
            continue;
        }
        MergeRegionsInRange(current.Start, following.End);
        // Continues from the joined region, so that a run of equal neighbours ends as one: 0 to 2,
        // 2 to 4 and 4 to 6 become 0 to 4, then 0 to 6.
        current = RegionAt(current.Start, Side::At);
    }
}

// True means the key is dealt with, even if a lock kept the character out. A selection is checked
// for locks here but not removed.
bool RegionsHandler::TypeCharacter(int caret, int selectionLength, QChar character) {
    RequireAttached();
    const QString text(character);
    if (selectionLength > 0 && RangeHasLockedRegion(caret, caret + selectionLength)) {
        return true;
    }
    const int index = FindIndex(caret, Side::Before);
    if (index < 0) {
        if (!regions_.empty()) {
            return false;
        }
        InsertFormattedText(caret, text, default_);
        return true;
    }
    const FormattingRegion region = regions_[static_cast<size_t>(index)];
    if (!region.Format.Locked) {
        // At either end of the text a region whose look differs from the default does not grow;
        // the character starts a region in the default format.
        if ((caret == 0 || caret == TextLength()) && !default_.SameLook(region.Format)) {
            InsertFormattedText(caret, text, default_);
        } else {
            InsertTextIntoRegion(caret, text);
        }
        return true;
    }
    if (caret == 0) {
        // In front of a locked region the character takes the format of the first unlocked region
        // that follows without a gap, or else the default.
        RegionFormat format = default_;
        FormattingRegion walk = region;
        for (size_t walked = 0; walked <= regions_.size(); ++walked) {
            const int next = NextIndex(walk);
            if (next < 0) {
                break;
            }
            walk = regions_[static_cast<size_t>(next)];
            if (!walk.Format.Locked) {
                format = walk.Format;
                break;
            }
        }
        InsertFormattedText(0, text, format);
    } else if (caret == region.End) {
        // After a locked region the character joins an unlocked neighbour, or else starts a region
        // of its own.
        const int next = NextIndex(region);
        if (next < 0 || regions_[static_cast<size_t>(next)].Format.Locked) {
            InsertFormattedText(caret, text, default_);
        } else {
            InsertTextIntoRegion(caret, text);
        }
    }
    return true;
}

bool RegionsHandler::DeleteKey(int caret, int selectionLength, bool forward) {
    RequireAttached();
    if (selectionLength > 0) {
        if (!RangeHasLockedRegion(caret, caret + selectionLength)) {
            CutRange(caret, caret + selectionLength);
        }
        return true;
    }
    if ((!forward && caret <= 0) || (forward && caret >= TextLength())) {
        return false;
    }
    // Both keys come down to the character that ends at `end`: Backspace at 5 and Delete at 4 both
    // remove 4 to 5.
    const int end = forward ? caret + 1 : caret;
    const int index = FindIndex(end, Side::Before);
    if (index < 0) {
        return false;
    }
    const FormattingRegion region = regions_[static_cast<size_t>(index)];
    if (region.Format.Locked) {
        // A locked region goes as a whole. With a lock on 3 to 8, Backspace at 8 removes five
        // characters, and a region 8 to 10 moves to 3 to 5.
        regions_.erase(regions_.begin() + index);
        QTextCursor cursor(document_);
        cursor.setPosition(region.Start);
        cursor.setPosition(region.End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        Shift(end, -region.Length());
        return true;
    }
    // A paragraph break is one character of the document, so one character always goes.
    CutRange(end - 1, end);
    return true;
}
