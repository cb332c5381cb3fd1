#pragma once

/// The fixed x positions, in twips, of a strip in which items are printed.
struct PageColumn {
    int Left = 0;      ///< Of passages for a group, instructions and rules.
    int TextLeft = 0;  ///< Of a question's text and choices; its number stands before it.
    int Right = 0;
};

inline constexpr int kPageSideMargin = 360;

inline constexpr PageColumn kLeftColumn{432, 936, 5688};
inline constexpr PageColumn kRightColumn{5832, 6336, 11088};

/// Its right margin mirrors the indent of the text.
[[nodiscard]] constexpr PageColumn FullWidthColumn(int pageWidth) {
    return {kLeftColumn.Left, kLeftColumn.TextLeft, pageWidth - kLeftColumn.TextLeft};
}
