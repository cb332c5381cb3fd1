#pragma once

#include <QByteArray>
#include <QImage>

#include <future>
#include <optional>
#include <vector>

#include "platform/pages/page_document.h"

/// A picture packed without loss for a PDF. A picture that is not wholly opaque has a grey soft mask besides.
struct PackedPicture {
    QByteArray Entries;  ///< Of the image dictionary, one a line, all but its length and its mask.
    QByteArray Stream;
    QByteArray MaskEntries;
    QByteArray Mask;  ///< Empty for an opaque picture.
};

/// Packs the pictures on other threads, several at once, while the caller goes on. What the process has packed before
/// is not packed again.
[[nodiscard]] std::future<std::vector<PackedPicture>> PackPictures(std::vector<QImage> pictures);

/// Puts the pictures of a document into its PDF. Qt's writer would pack each in full colour while everything else
/// waits, which takes longer than all the text. So it is given tiny stand-ins, the pictures are packed on another
/// thread meanwhile, grey ones as grey, and they replace the stand-ins in an update appended to the finished file.
class PdfPictures {
public:
    /// Leaves stand-ins in the document. Pictures with transparency or one bit a pixel stay.
    explicit PdfPictures(PageDocument& document);

    /// The PDF made from that document, with its pictures. Nothing if a stand-in cannot be found in it. Call it once.
    [[nodiscard]] std::optional<QByteArray> PutInto(QByteArray pdf);

private:
    std::future<std::vector<PackedPicture>> packed_;
};
