#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

/// Four bytes that may stand in front of a picture file. Every reader here skips them.
inline const QByteArray kPictureMarker = QByteArrayLiteral("\xF6\x2A\xEB\x00");

/// Decodes a whole picture file (GIF, PNG, JPEG, BMP, TIFF, PCX, WMF, EMF), whatever it was called. A metafile is drawn
/// at 300 dots an inch. `extension`, such as "tga", names a format that the bytes cannot tell: TGA. Gives a null
/// image for anything damaged or unknown.
QImage PictureFromBytes(QByteArray bytes, const QString& extension = {});

/// `PictureFromBytes` of a file, by its extension too; a null image also when the file cannot be read.
QImage LoadPictureFile(const QString& path);

/// The bytes of a file in the format "gif", "png", "jpg" or "bmp" (any case); empty when that cannot be written.
QByteArray PictureToBytes(const QImage& picture, const QString& format);

/// Replaces the file by the picture, in the format that its extension names. Throws a Failure, and then
/// the old file is untouched.
void SavePictureFile(const QImage& picture, const QString& path);

/// Puts `kPictureMarker` in front of the file unless it is there. Throws a Failure, and then the file is untouched.
void MarkImageFile(const QString& path);

/// The picture on white, with at most 256 colours of its own.
QImage ReducedTo256Colours(const QImage& picture);

/// What is shown and printed in place of a picture that is missing or damaged.
QImage NotFoundPicture();
