#pragma once

#include <QString>

#include "database/ids.h"

/// The picture number that the character at `position` belongs to: digits, and nothing else, between a ">" and the
/// next "<" of a text that has a picture tag. Empty anywhere else.
[[nodiscard]] QString PictureReferenceAt(const QString& text, int position);

/// Whether the text has the picture's number in such a place.
[[nodiscard]] bool RefersToPicture(const QString& text, PictureId picture);
