/*
 * Edits tags as visible characters of the document and derives paragraph margins from them.
 * Insert, Wrap and Toggle reach the text through Replace, which works with a cursor of its own, so
 * the methods that move the caret set cursor_ afterwards. Offsets found in the plain text serve as
 * document positions. ApplyIndentMarkers is a separate pass for after a change of text.
 */
#include "questions/editing/tag_editing.h"

#include <QTextBlock>

#include "questions/markup/editor_markup.h"

void TagEditing::Insert(const QString& tag) {
    const int start = cursor_.selectionStart();
    Replace(start, cursor_.selectionEnd() - start, tag);
    cursor_.setPosition(start + static_cast<int>(tag.size()));
}

void TagEditing::Prepend(const QString& tag) {
    QTextCursor start(cursor_.document());
    InsertRichText(start, RichText(tag), base_);
}

void TagEditing::Wrap(const QString& opening, const QString& closing) {
    const int start = cursor_.selectionStart();
    const int end = cursor_.selectionEnd();
    cursor_.beginEditBlock();
    // The closing tag goes in first, as the opening tag would shift `end`. With 3 to 7 selected
    // and <box>, the tags go in at 7 and then at 3, and the caret ends at 7 + 5 = 12, just before
    // </box>.
    Replace(end, 0, closing);
    Replace(start, 0, opening);
    cursor_.endEditBlock();
    cursor_.setPosition(end + static_cast<int>(opening.size()));
}

void TagEditing::WrapSelection(const QString& opening, const QString& closing) {
    if (!cursor_.hasSelection())
        return;
    Wrap(opening, closing);
    cursor_.setPosition(cursor_.position() + static_cast<int>(closing.size()));
}

void TagEditing::Toggle(const QString& opening, const QStringList& family, const QString& closing) {
    const std::optional<Region> region = EnclosingRegion(family, closing);
    if (!region)
        return Wrap(opening, closing);
    const bool removes = region->Opening == opening;
    cursor_.beginEditBlock();
    // From back to front, so that region->Start still holds. When one family tag replaces another,
    // the closing tag they share stays.
    if (removes && region->ClosingStart)
        Replace(*region->ClosingStart, closing.size(), {});
    Replace(region->Start, region->Opening.size(), removes ? QString() : opening);
    cursor_.endEditBlock();
}

std::optional<TagEditing::Region> TagEditing::EnclosingRegion(const QStringList& family, const QString& closing) const {
    const QString text = cursor_.document()->toPlainText();
    const int caret = cursor_.selectionStart();
    std::optional<Region> region;
    for (const QString& opening : family) {
        const auto start = static_cast<int>(text.lastIndexOf(opening, caret));
        if (start >= 0 && (!region || start > region->Start))
            region = Region{opening, start, {}};
    }
    const auto end = region ? static_cast<int>(text.indexOf(closing, region->Start)) : -1;
    // Without a closing tag the region runs to the end of the text and is returned with no
    // ClosingStart.
    if (end < 0)
        return region;
    region->ClosingStart = end;
    // A caret within the closing tag still counts as inside: in <center>ab</center> the closing
    // tag starts at 10, so 18 is inside and 19 is not.
    return caret < end + closing.size() ? region : std::nullopt;
}

/// A tag takes the emphasis around it, so that it splits no run, but is always legible and on the baseline.
void TagEditing::Replace(int start, qsizetype length, const QString& tag) {
    QTextCursor place(cursor_.document());
    place.setPosition(start);
    const TextStyle around = StyleOf(place.charFormat());
    place.setPosition(start + static_cast<int>(length), QTextCursor::KeepAnchor);
    InsertRichText(place, RichText(tag, {.Bold = around.Bold, .Italic = around.Italic, .Underline = around.Underline}),
                   base_);
}

void ApplyIndentMarkers(QTextDocument& document) {
    QTextBlock block = document.begin();
    for (const ParagraphStyle& layout : IndentsFromMarkers(RichTextOf(document).Text())) {
        const QTextBlockFormat format = BlockFormatOf(layout);
        // Unchanged paragraphs are left alone, so a pass that finds nothing new adds nothing to
        // the undo history.
        if (block.blockFormat().leftMargin() != format.leftMargin()) {
            QTextCursor cursor(block);
            cursor.joinPreviousEditBlock();
            cursor.setBlockFormat(format);
            cursor.endEditBlock();
        }
        block = block.next();
    }
}

bool IsCentred(const QTextCursor& cursor) {
    const QString before = cursor.document()->toPlainText().left(cursor.selectionStart());
    // With neither tag before the selection both searches give -1, which is not centred.
    return before.lastIndexOf(u"<center>") > before.lastIndexOf(u"</center>");
}
