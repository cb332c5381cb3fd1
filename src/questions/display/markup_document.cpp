#include "questions/display/markup_document.h"

#include <QHash>

#include "platform/richtext/text_document.h"

namespace {

/// Pixels kept free around the text, on each side.
constexpr int kMargin = 4;

/// Reads each picture once, however many sizes are tried.
PictureLoader Remembering(const PictureLoader& loader) {
    if (!loader)
        return {};
    return [loader, loaded = QHash<int, QImage>()](int number) mutable {
        if (!loaded.contains(number))
            loaded.insert(number, loader(number));
        return loaded.value(number);
    };
}

}  // namespace

void DisplayMarkup(QTextDocument& document, const QString& markup, const DisplayOptions& options) {
    SetRichText(document, DisplayTextFromMarkup(markup, options),
                {.Name = options.Fonts.Name(FontSlots::kPrimary), .Size = options.Size});
}

int FitFontSize(QTextDocument& document, const QString& markup, DisplayOptions options, QSizeF area, int minSize,
                int maxSize) {
    options.Pictures = Remembering(options.Pictures);
    document.setDocumentMargin(kMargin);
    document.setTextWidth(area.width());
    const auto fitsAt = [&](int size) {
        options.Size = size;
        DisplayMarkup(document, markup, options);
        return document.size().height() <= area.height();
    };

    int low = minSize;
    int high = std::max(minSize, maxSize);
    while (low < high) {
        const int middle = high - (high - low) / 2;
        if (fitsAt(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return fitsAt(low) ? low : 0;
}

int ShrinkMarkupToFit(QTextDocument& document, const QString& markup, const DisplayOptions& options, QSizeF area,
                      int maxSize) {
    return std::max(options.Size, FitFontSize(document, markup, options, area, options.Size, maxSize));
}
