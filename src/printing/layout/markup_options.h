#pragma once

#include <array>

#include "platform/pages/page_font.h"

/// How question markup is printed.
struct MarkupOptions {
    /// The fonts of <f0> to <f4>; only family and size count. Slot 0 is the body font. <f2> is always "Symbol", and
    /// slots 2 to 4 keep the size of the text around them.
    std::array<PageFont, 5> Fonts = {PageFont{u"Times New Roman"_qs, 10}, PageFont{u"Zorvane"_qs, 10},
                                     PageFont{u"Symbol"_qs, 10}, PageFont{u"Comic Sans MS"_qs, 10},
                                     PageFont{u"Courier New"_qs, 10}};
    int LineSpacing = 100;           ///< Percent; a line that the text itself ends is always single spaced.
    int SymbolFontOffset = 0;        ///< Twips by which <f1> text is raised.
    bool DiagonalFractions = false;  ///< Otherwise they are stacked.
    bool ShowDictation = false;      ///< Print <speak> parts, with their tags, as on a teacher's copy.
    bool ConvertArrows = true;       ///< Characters 171 to 175 are the arrows of "Symbol".
    bool LetterDocuments = true;     ///< <dbqdocnum> prints a letter; off in listings.

    bool operator==(const MarkupOptions&) const = default;
};

/// The numbers that run on from one text to the next.
struct MarkupCounters {
    int NextBlank = 1;     ///< Printed by the next <num>. Set it to the question's number before each text.
    int NextDocument = 1;  ///< Printed by the next <dbqdocnum>: 1 is A.

    bool operator==(const MarkupCounters&) const = default;
};
