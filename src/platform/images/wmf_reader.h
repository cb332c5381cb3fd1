#pragma once

#include <QByteArray>
#include <QImage>

bool LooksLikeWmf(const QByteArray& bytes);

/// Draws a Windows metafile on white, no side longer than 3,000 pixels. Gives a null image when it is damaged.
QImage ReadWmf(QByteArray bytes, int dotsPerInch);
