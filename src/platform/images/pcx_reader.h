#pragma once

#include <QByteArray>
#include <QImage>

bool LooksLikePcx(const QByteArray& bytes);

/// Reads a PCX file of 2 to 256 palette colours or of true colour. Gives a null image when it is damaged.
QImage ReadPcx(const QByteArray& bytes);
