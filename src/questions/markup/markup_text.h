#pragma once

#include <QString>

#include <optional>

// Markup worked on as text. The language is described in docs/question-markup.md.

struct TagRegion {
    QString Inner;
    qsizetype Start;  ///< Of the opening tag.
    qsizetype End;    ///< Just behind the closing tag.
};

/// The first <tag>…</tag> at or after `from`, in exact case. Nothing without both tags in that order.
std::optional<TagRegion> FindTagRegion(const QString& text, const QString& tag, qsizetype from = 0);

/// How a list's text writes raised and lowered letters: on the line, or as Unicode's raised and lowered characters
/// where it has one for every character of the run ("x²", "H₂O", "¹/₂"), for a text that a class reads.
enum class ListScripts { OnTheLine, Raised };

/// Plain text on one line: no display tags, fractions with a slash, arrows spelt "<->", "<-" and "->". Signs come
/// as Unicode, so the text is for showing and not for storing.
QString MarkupToListText(QStringView markup, ListScripts scripts = ListScripts::OnTheLine);

/// At most `limit` characters and then "...", when the text is longer than that.
QString ShortenedListText(const QString& text, int limit = 60);

/// Every display tag, line break, arrow, brace and backslash replaced by one blank.
QString StripQuestionMarkup(QStringView markup);

/// The text without its display tags.
QString RemoveMarkupTags(QStringView markup);

/// The text without what the teacher dictates. An unclosed <speak> takes the rest with it.
QString RemoveSpeakRegions(QString markup);

/// Markup that stays bold throughout, whatever tags it holds.
QString BoldThroughout(QString markup);

/// Rewrites both kinds of stacked fraction with a slash: a raised numerator before a lowered denominator, and an
/// underlined numerator at the end of a line above its denominator.
QString SlashStackedFractions(QString markup);

/// Puts a slash between numerator and denominator inside <frac> only.
QString SlashFractionTags(QStringView markup);
