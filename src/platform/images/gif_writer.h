#pragma once

#include <QByteArray>
#include <QImage>

/// The GIF file of a `Format_Indexed8` picture; empty on failure or when a side exceeds 65,535 pixels.
QByteArray WriteGif(const QImage& indexed);
