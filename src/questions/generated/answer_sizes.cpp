/*
 * Measures the font size at every position of a document, decides whether enough of them lie below
 * the largest, and if so enlarges all the text by the same amount. Differences in size therefore
 * remain.
 */
#include "questions/generated/answer_sizes.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kGrowth = 5;

/// The size of the character at each position, the end included, which has the size of the character before it.
std::vector<double> PositionSizes(QTextDocument& document) {
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    const int end = cursor.position();
    std::vector<double> sizes;
    for (int position = 0; position <= end; ++position) {
        // A cursor reports the format of the character before it, hence the step of one. Three
        // characters are read with the cursor at 1, 2, 3 and 3, giving four sizes, and even an
        // empty document gives one.
        cursor.setPosition(std::min(position + 1, end));
        const double points = cursor.charFormat().fontPointSize();
        // Text without a size of its own reports 0 and is drawn in the default font's size.
        sizes.push_back(points > 0 ? points : document.defaultFont().pointSizeF());
    }
    return sizes;
}

}  // namespace

bool EnlargeSmallText(QTextDocument& document, bool force, bool testOnly) {
    const std::vector<double> sizes = PositionSizes(document);
    // Rounding makes 11.6 and 12 count as equal.
    const double largest = std::round(*std::ranges::max_element(sizes));
    const auto small = std::ranges::count_if(sizes, [&](double size) { return std::round(size) < largest; });
    // Of ten characters, four small ones at the front give 4 / 11, about 36 in a hundred, which is
    // too few; five give about 45 and pass.
    const bool applies = force || 100.0 * double(small) / double(sizes.size()) >= 40;
    if (!applies || testOnly)
        return applies;
    struct Piece {
        int Position;
        int Length;
        QTextCharFormat Format;
    };
    // Collected before anything is changed, because new formats can split or join the fragments
    // being iterated over.
    std::vector<Piece> pieces;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            pieces.push_back(
                {fragment.fragment().position(), fragment.fragment().length(), fragment.fragment().charFormat()});
    }
    QTextCursor cursor(&document);
    // Makes all the changes one undo step.
    cursor.beginEditBlock();
    for (Piece& piece : pieces) {
        const double points =
            piece.Format.fontPointSize() > 0 ? piece.Format.fontPointSize() : document.defaultFont().pointSizeF();
        piece.Format.setFontPointSize(points + kGrowth);
        cursor.setPosition(piece.Position);
        cursor.setPosition(piece.Position + piece.Length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(piece.Format);
    }
    cursor.endEditBlock();
    return true;
}
