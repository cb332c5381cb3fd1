#pragma once

#include <QImage>
#include <QSize>

/// Memory for a picture that is drawn anew at whatever size it is needed, such as a control's drawing of a text or a
/// picture scaled to its place: each picture handed out stands in the same memory, which grows only when a picture
/// needs more and is touched whole as it grows, so that drawing the next one finds no page of it new. The first touch
/// of a new picture's pages cost milliseconds of the frame that drew it.
class PictureMemory {
public:
    /// A picture of `pixels`, ARGB32 premultiplied, at `ratio`, standing in the kept memory. Its pixels are whatever
    /// the memory last held. It stays valid only until the next call of Picture or Reserve, or this object's end: the
    /// caller holds no other copy of it then.
    [[nodiscard]] QImage Picture(QSize pixels, qreal ratio);
    /// Makes room for pictures of up to `pixels` now, ahead of their need; true when it had to, which ends the
    /// pictures handed out before.
    bool Reserve(QSize pixels);

private:
    QImage memory_;
};
