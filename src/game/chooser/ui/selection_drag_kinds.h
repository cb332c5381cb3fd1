#pragma once

#include <QString>

// What the question selection window's drags carry, by the name of the thing dragged.

inline const QString kSlotKind = u"slot"_qs;               ///< A board place's question; Index is the place.
inline const QString kBonusSlotKind = u"bonus-slot"_qs;    ///< A board place's bonus mark; Index is the place.
inline const QString kBonusKind = u"bonus"_qs;             ///< The board's bonus marker.
inline const QString kBonusRoundKind = u"bonus-round"_qs;  ///< The timeline's bonus-round marker.
inline const QString kPreviewKind = u"preview"_qs;         ///< The shown question, from the preview.
inline const QString kTimelineKind = u"timeline"_qs;       ///< A timeline question; Index is its position.
