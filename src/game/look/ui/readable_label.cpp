/*
 * Leaves the text to QLabel while its colour stands far enough from the ground, and otherwise
 * paints it on a plate or halo through an image kept between paints. OnPlate makes that choice for
 * painting and for the reported contrast alike. The setters never clear the image: paintEvent
 * compares everything it was drawn from and redraws it on a difference.
 */
#include "game/look/ui/readable_label.h"

#include <QPainter>

#include <algorithm>

#include "game/look/ui/drawing.h"
#include "platform/widgets/theme.h"

ReadableLabel::ReadableLabel(QWidget* parent) : QLabel(parent) {}

void ReadableLabel::SetColors(const QColor& text, const QColor& ground) {
    // Read before the palette and the ground change, as OnPlate works from both. A new ground
    // alone can move the text across the limit without any palette change to repaint it.
    const bool plated = OnPlate();
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, text);
    setPalette(colors);
    ground_ = ground;
    if (plated != OnPlate())
        update();
}

// True for a halo as well as a plate. A contrast exactly at the limit counts as readable.
bool ReadableLabel::OnPlate() const {
    return ContrastRatio(TextColor(), ground_) < leastContrast_;
}

double ReadableLabel::ShownContrast() const {
    if (backing_ == Backing::Halo && OnPlate())
        // The letters read on the ground between them, and their outline on the halo.
        return std::max(ContrastRatio(TextColor(), ground_),
                        ContrastRatio(TextColor(), HaloBehind(TextColor(), ground_)));
    // The leading colons reach the free function, which the member of the same name would
    // otherwise hide.
    return ::ShownContrast(TextColor(), ground_, leastContrast_);
}

void ReadableLabel::SetLeastContrast(double ratio) {
    leastContrast_ = ratio;
    update();
}

void ReadableLabel::SetBacking(Backing backing) {
    backing_ = backing;
    update();
}

void ReadableLabel::paintEvent(QPaintEvent* event) {
    if (!OnPlate() || text().isEmpty() || !pixmap().isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    // One line, as the label shows it; a text too long for it is cut at the label's edges, as a label cuts it.
    const Outline outline{
        text(),      font(),  size(),         contentsRect(),      static_cast<int>(alignment() & ~Qt::TextWordWrap),
        TextColor(), ground_, leastContrast_, devicePixelRatioF(), backing_};
    if (outline != outline_ || outlineImage_.isNull()) {
        outline_ = outline;
        // Sized in device pixels, so 200 x 40 at a ratio of 1.5 takes 300 x 60. The ratio is set
        // before the painter opens, which lets the drawing below use the label's own coordinates.
        outlineImage_ = QImage(outline.Size * outline.Ratio, QImage::Format_ARGB32_Premultiplied);
        outlineImage_.setDevicePixelRatio(outline.Ratio);
        outlineImage_.fill(Qt::transparent);
        QPainter drawing(&outlineImage_);
        drawing.setFont(outline.Font);
        if (outline.Behind == Backing::Halo)
            DrawHaloedText(drawing, outline.Box, outline.Alignment, outline.Text, outline.Color, outline.Ground);
        else
            DrawReadableText(drawing, outline.Box, outline.Alignment, outline.Text, outline.Color, outline.Ground,
                             outline.LeastContrast);
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), outlineImage_);
}
