#pragma once

#include <QByteArray>
#include <QImage>

/// Reads a device-independent bitmap, which is a BMP file without its file header. Null when it is damaged.
QImage ReadDib(const QByteArray& bytes);
