/*
 * Draws one page of a document in a scrollable viewport and turns keys, wheel turns and drags into
 * scrolling, page changes and zoom. The setters first change the page, the zoom or the fitting
 * limits; Arrange() then derives the shown area, a fitted zoom and the scroll bar ranges from them
 * and asks for a repaint. Painting reads those results and changes nothing. Page measures are in
 * twips and become pixels through PixelsPerTwip().
 */
#include "platform/pages/ui/page_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/pages/page_output.h"
#include "platform/widgets/theme.h"

namespace {

constexpr int kDeskMargin = 18;       // Pixels around the sheet.
constexpr int kContentPadding = 140;  // Twips around the printed part.
constexpr int kZoomStep = 25;
constexpr int kScrollStep = 30;

// Normalizing matters for a line drawn upwards: FirstRowBottom() sorts by top() and compares
// bottom(), which would otherwise be swapped.
struct MarkBounds {
    QRectF operator()(const TextMark& text) const { return text.Bounds(); }
    QRectF operator()(const LineMark& line) const { return QRectF(line.Line.p1(), line.Line.p2()).normalized(); }
    QRectF operator()(const BoxMark& box) const { return box.Box; }
    QRectF operator()(const PictureMark& picture) const { return picture.Box; }
};

QRectF PrintedArea(const Page& page) {
    QRectF area;
    for (const PageMark& mark : page.Marks)
        area |= std::visit(MarkBounds{}, mark);
    return area.adjusted(-kContentPadding, -kContentPadding, kContentPadding, kContentPadding);
}

/// Where the page's first row ends: the marks that stand beside the topmost one, or reach into those that do.
double FirstRowBottom(const Page& page) {
    std::vector<QRectF> bounds;
    for (const PageMark& mark : page.Marks)
        bounds.push_back(std::visit(MarkBounds{}, mark));
    // Sorted by top edge, one pass is enough. Marks at 0 to 200, 150 to 300 and 300 to 400 give
    // 300: the second reaches into the first, the third merely touches the row and ends it.
    std::ranges::sort(bounds, {}, &QRectF::top);
    double bottom = bounds.empty() ? 0 : bounds.front().bottom();
    for (const QRectF& box : bounds) {
        if (box.top() >= bottom)
            break;
        bottom = std::max(bottom, box.bottom());
    }
    return bottom;
}

void PaintShadow(QPainter& painter, const QRect& sheet) {
    for (int spread = 4; spread > 0; --spread)
        painter.fillRect(sheet.adjusted(-spread, -spread + 2, spread, spread + 2), QColor(0, 0, 0, 12));
}

}  // namespace

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent) {
    setAccessibleName(u"Page preview"_qs);
    setFocusPolicy(Qt::StrongFocus);
    horizontalScrollBar()->setSingleStep(kScrollStep);
    verticalScrollBar()->setSingleStep(kScrollStep);
}

void PageView::SetDocument(PageDocument document) {
    document_ = std::move(document);
    ShowPage(1);
}

void PageView::ShowPage(int number) {
    // An empty document still gives page 1, as std::clamp needs an upper bound that is not below
    // the lower one.
    pageNumber_ = std::clamp(number, 1, std::max(document_.PageCount(), 1));
    Arrange();
    verticalScrollBar()->setValue(0);
    emit PageChanged(pageNumber_);
}

void PageView::SetZoom(int percent) {
    // The middle of the view as a share of the whole content, whose length is the bar's maximum
    // plus its page step. With a step of 400, a maximum of 600 and a value of 300 it is 0.5; if
    // the maximum becomes 1600, keepMiddle sets 800.
    const auto middle = [](const QScrollBar* bar) {
        return (bar->value() + bar->pageStep() / 2.0) / std::max(bar->maximum() + bar->pageStep(), 1);
    };
    const auto keepMiddle = [](QScrollBar* bar, double share) {
        bar->setValue(qRound(share * (bar->maximum() + bar->pageStep()) - bar->pageStep() / 2.0));
    };
    const double across = middle(horizontalScrollBar());
    const double down = middle(verticalScrollBar());
    const bool atTop = verticalScrollBar()->value() == 0;

    // Zero ends the fitting; otherwise Arrange() would replace the zoom set below.
    largestFittedZoom_ = 0;
    zoom_ = std::clamp(percent, kSmallestZoom, kLargestZoom);
    Arrange();
    if (isVisible())
        keepMiddle(horizontalScrollBar(), across);
    if (!atTop)
        keepMiddle(verticalScrollBar(), down);
    emit ZoomChanged(zoom_);
}

void PageView::FitToContent(int largestZoom, int smallestZoom) {
    contentOnly_ = true;
    // The lower limit comes first because it bounds the upper one: a largest zoom of 5 with a
    // smallest of 20 becomes 20.
    smallestFittedZoom_ = std::clamp(smallestZoom, kSmallestZoom, kLargestZoom);
    largestFittedZoom_ = std::clamp(largestZoom, smallestFittedZoom_, kLargestZoom);
    Arrange();
}

const Page* PageView::ShownPage() const {
    return document_.Pages.empty() ? nullptr : &document_.Pages[pageNumber_ - 1];
}

double PageView::PixelsPerTwip() const {
    return logicalDpiX() * zoom_ / 100.0 / kTwipsPerInch;
}

void PageView::Arrange() {
    const Page* page = ShownPage();
    shownArea_ = !page ? QRectF() : contentOnly_ ? PrintedArea(*page) : QRectF(QPointF(), page->Paper);
    firstRowHeight_ = page && contentOnly_ ? FirstRowBottom(*page) - shownArea_.top() : 0;
    if (page && largestFittedZoom_ > 0) {
        // Room for the scroll bar is always left, or its coming and going would change the zoom without end.
        const int room = maximumViewportSize().width() - verticalScrollBar()->sizeHint().width() - 1;
        const double fullSize = shownArea_.width() * logicalDpiX() / kTwipsPerInch;
        // At 96 dpi an area 8640 twips wide takes 576 pixels at full size, so a room of 432 gives
        // 75 percent. The cast rounds down, which keeps the area within the room unless the lower
        // limit applies. The ranges below already depend on this zoom.
        zoom_ = std::clamp(static_cast<int>(100 * room / fullSize), smallestFittedZoom_, largestFittedZoom_);
    }

    const QSize desk = contentOnly_ ? QSize(0, 0) : QSize(2 * kDeskMargin, 2 * kDeskMargin);
    const QSize excess = (shownArea_.size() * PixelsPerTwip()).toSize() + desk - viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(excess.width(), 0));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(excess.height(), 0));
    verticalScrollBar()->setPageStep(viewport()->height());
    viewport()->update();
}

QRect PageView::SheetInViewport() const {
    const QSize size = (shownArea_.size() * PixelsPerTwip()).toSize();
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    if (contentOnly_)
        return {-scrolled, size};
    // Centred while there is room, else one margin from the left: a 600 pixel sheet in an 800
    // pixel view starts at 100, a 900 pixel one at 18, less what is scrolled.
    return {QPoint(std::max((viewport()->width() - size.width()) / 2, kDeskMargin), kDeskMargin) - scrolled, size};
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), contentOnly_ ? Theme::Surface : Theme::Desk);
    const Page* page = ShownPage();
    if (!page)
        return;

    const QRect sheet = SheetInViewport();
    // A pane squeezed below the first row shows nothing of it, rather than a cut sliver of its top.
    if (sheet.top() == 0 && firstRowHeight_ * PixelsPerTwip() > viewport()->height())
        return;
    if (!contentOnly_)
        PaintShadow(painter, sheet);
    painter.fillRect(sheet, Qt::white);
    painter.setClipRect(sheet);
    // Read from the last step back: the shown area's corner moves to the origin, twips become
    // pixels, and the result moves to the sheet. The clip was set before, in viewport pixels.
    painter.translate(sheet.topLeft());
    painter.scale(PixelsPerTwip(), PixelsPerTwip());
    painter.translate(-shownArea_.topLeft());
    PaintPage(painter, *page, 1 / (PixelsPerTwip() * devicePixelRatioF()));
}

void PageView::resizeEvent(QResizeEvent*) {
    Arrange();
}

void PageView::keyPressEvent(QKeyEvent* event) {
    QScrollBar* bar = verticalScrollBar();
    if (event->key() == Qt::Key_PageDown && bar->value() == bar->maximum() && pageNumber_ < document_.PageCount()) {
        ShowPage(pageNumber_ + 1);
    } else if (event->key() == Qt::Key_PageUp && bar->value() == 0 && pageNumber_ > 1) {
        ShowPage(pageNumber_ - 1);
        // ShowPage() went to the top. Going backwards continues at the bottom, which is known only
        // after the new page is arranged.
        bar->setValue(bar->maximum());
    } else {
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void PageView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier))
        QAbstractScrollArea::wheelEvent(event);
    else if (const int turn = event->angleDelta().y(); turn != 0)
        SetZoom(zoom_ + (turn > 0 ? kZoomStep : -kZoomStep));
}

void PageView::mousePressEvent(QMouseEvent* event) {
    dragPoint_ = event->pos();
}

void PageView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint distance = event->pos() - std::exchange(dragPoint_, event->pos());
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - distance.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() - distance.y());
}

void PageView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends this event in place of the second press, so a drag that follows needs its starting
    // point from here.
    dragPoint_ = event->pos();
    SetZoom(zoom_ + (event->button() == Qt::RightButton ? -kZoomStep : kZoomStep));
}
