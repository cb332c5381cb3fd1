#pragma once

#include <QByteArray>

#include <future>
#include <optional>
#include <vector>

#include "platform/pages/page_document.h"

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
    std::future<std::vector<QByteArray>> objects_;
};
