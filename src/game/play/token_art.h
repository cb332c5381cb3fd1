#pragma once

#include <QImage>
#include <QString>

// Pictures of our own for the teams' tokens, drawn in code, so that a game shows each team even where a token set
// brings no pictures of its own.

/// Token `token` (1 to 10): a badge in the token's colour with its own emblem; 0 gives the empty dashed badge.
[[nodiscard]] QImage DrawTokenPicture(int token, int size);

/// The tug of war's team `team` (from 1): a rope puller in the team's colour, leaning on the rope.
[[nodiscard]] QImage DrawTugTeamPicture(int team, int size);

/// The colour that team or token `n` (from 1) is drawn in.
[[nodiscard]] QColor TokenColor(int n);
