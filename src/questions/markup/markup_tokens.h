#pragma once

#include <QString>

#include <vector>

enum class MarkupTag {
    Text,
    Arrow,
    LineBreak,
    Paragraph,
    Plain,
    Answer,
    Font,
    FontEnd,
    Bold,
    Italic,
    Underline,
    Superscript,
    Subscript,
    Indent,
    Center,
    Fraction,
    Keep,
    Square,
    Invisible,  ///< Has no look on screen.
};

struct MarkupToken {
    MarkupTag Tag;
    QStringView Source;
    /// 1 for an opening tag and 0 for a closing one; but the number of an answer or font slot, the twips of an indent.
    int Value = 0;
};

inline constexpr int kShortIndent = 405;
inline constexpr int kLongIndent = 810;
inline constexpr int kNumberedIndent = 1620;

/// Characters 171 to 175.
constexpr bool IsArrowCharacter(QChar character) {
    return character.unicode() >= 171 && character.unicode() <= 175;
}

/// The tokens that an editor acts on or passes through: tags in exact case. They view `markup`, and cover all of it.
std::vector<MarkupToken> EditorTokens(QStringView markup);

/// The tokens of the display, to which <f3>, <f4> and <indentnum> are text.
std::vector<MarkupToken> DisplayTokens(QStringView markup, Qt::CaseSensitivity tagCase = Qt::CaseInsensitive);
