#pragma once

#include <QAbstractScrollArea>

#include "platform/pages/page_document.h"

/// Shows one page of a document at a time, as it will print. A double click zooms in, a right double click out, and
/// so does the wheel with Ctrl; dragging moves the page; Page Up and Page Down scroll, and turn the page at its end.
class PageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int kSmallestZoom = 10;
    static constexpr int kLargestZoom = 500;

    explicit PageView(QWidget* parent = nullptr);

    /// Shows the top of its first page.
    void SetDocument(PageDocument document);
    [[nodiscard]] const PageDocument& Document() const { return document_; }

    /// Pages count from 1; a number outside the document gives its first or last page.
    void ShowPage(int number);
    [[nodiscard]] int PageNumber() const { return pageNumber_; }

    /// Percent of the paper's real size.
    void SetZoom(int percent);
    [[nodiscard]] int Zoom() const { return zoom_; }

    /// For a preview pane: shows only the printed part of the page, on plain white, and until the next SetZoom() keeps
    /// it as wide as the view allows, from `smallestZoom` (beyond which the page scrolls) up to `largestZoom`. A view
    /// too low for the page's first row shows none of it.
    void FitToContent(int largestZoom = 125, int smallestZoom = kSmallestZoom);

signals:
    void PageChanged(int number);
    void ZoomChanged(int percent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] const Page* ShownPage() const;
    [[nodiscard]] double PixelsPerTwip() const;
    [[nodiscard]] QRect SheetInViewport() const;
    void Arrange();

    PageDocument document_;
    QRectF shownArea_;           ///< Twips.
    double firstRowHeight_ = 0;  ///< Twips, of the printed part alone.
    int pageNumber_ = 1;
    int zoom_ = 100;
    int largestFittedZoom_ = 0;  ///< 0 while the zoom is fixed.
    int smallestFittedZoom_ = kSmallestZoom;
    bool contentOnly_ = false;
    QPoint dragPoint_;
};
