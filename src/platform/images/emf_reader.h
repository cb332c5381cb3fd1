#pragma once

#include <QByteArray>
#include <QImage>

/// Whether the bytes begin as an enhanced metafile does.
bool LooksLikeEmf(const QByteArray& bytes);

/// Draws an enhanced metafile on white at its own size, no side longer than 3,000 pixels. Gives a null image when it is
/// damaged.
QImage ReadEmf(QByteArray bytes, int dotsPerInch);
