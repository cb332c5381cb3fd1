#pragma once

#include <QString>

/// The picture number that the character at `position` belongs to: digits, and nothing else, between a ">" and the
/// next "<" of a text that has a picture tag. Empty anywhere else.
[[nodiscard]] QString PictureReferenceAt(const QString& text, int position);
