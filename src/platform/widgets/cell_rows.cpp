/*
 * Lays out equally wide cells in as few rows as the present width allows, without a QLayout.
 * Arrange does the placing and runs again when a cell is added, shown, hidden or restyled, or when
 * this widget is resized. The size hints use the same measurements, so the height that a parent
 * layout grants matches the rows that Arrange makes.
 */
#include "platform/widgets/cell_rows.h"

#include <QEvent>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "platform/widgets/page_scale.h"

CellRows::CellRows(int spacing, QWidget* parent) : QWidget(parent), spacing_(spacing) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// Cells are kept as plain pointers and never taken out again, so a cell must live as long as this
// widget.
void CellRows::Add(QWidget* cell) {
    cell->setParent(this);
    cell->installEventFilter(this);
    cells_.push_back(cell);
    Arrange();
}

std::vector<QWidget*> CellRows::Shown() const {
    std::vector<QWidget*> shown;
    // Asks isHidden rather than isVisible, so that cells count before the window itself is shown.
    std::ranges::copy_if(cells_, std::back_inserter(shown), [](const QWidget* cell) { return !cell->isHidden(); });
    return shown;
}

QSize CellRows::CellSize() const {
    QSize size;
    for (const QWidget* cell : Shown())
        size = size.expandedTo(cell->sizeHint().expandedTo(cell->minimumSize()));
    return size;
}

int CellRows::Spacing() const {
    return int(std::lround(spacing_ * PageScaleOf(*this)));
}

QSize CellRows::sizeHint() const {
    const int count = std::max<int>(1, int(Shown().size()));
    const QSize cell = CellSize();
    return {count * cell.width() + (count - 1) * Spacing(), cell.height()};
}

// Adds a row at a time and divides the cells anew, rounding up. Seven cells of 100 with spacing 10
// in a width of 400: 7 need 760, 4 need 430, 3 need 320, so the rows hold 3, 3 and 1. One column
// is accepted even if it is too wide.
int CellRows::ColumnsFor(int count, QSize cell, int spacing) const {
    int rows = 1;
    int columns = std::max(1, count);
    while (columns > 1 && columns * cell.width() + (columns - 1) * spacing > width()) {
        ++rows;
        columns = (count + rows - 1) / rows;
    }
    return columns;
}

QSize CellRows::minimumSizeHint() const {
    const int count = int(Shown().size());
    const QSize cell = CellSize();
    const int spacing = Spacing();
    const int columns = ColumnsFor(count, cell, spacing);
    const int rows = std::max(1, (count + columns - 1) / columns);
    // The height depends on the present width, so it has to be asked for again when the rows
    // change.
    return {cell.width(), rows * cell.height() + (rows - 1) * spacing};
}

void CellRows::Arrange() {
    const std::vector<QWidget*> shown = Shown();
    const QSize cell = CellSize();
    const int spacing = Spacing();
    const int columns = ColumnsFor(int(shown.size()), cell, spacing);
    const double across = double(width() - (columns - 1) * spacing) / columns;
    for (int n = 0; n < int(shown.size()); ++n) {
        const int column = n % columns;
        const int row = n / columns;
        // Both edges are rounded from the exact position, so no error adds up and a full row ends
        // at the right edge. Three columns in 400 with spacing 10 span 0 to 127, 137 to 263 and
        // 273 to 400.
        const int left = int(std::lround(column * (across + spacing)));
        const int right = int(std::lround(column * (across + spacing) + across));
        shown[n]->setGeometry(left, row * (cell.height() + spacing), right - left, cell.height());
    }
    const int rows = std::max(1, (int(shown.size()) + columns - 1) / columns);
    // Only a change is passed on: the parent layout may answer with a resize, which comes back
    // here.
    if (std::exchange(rows_, rows) != rows || std::exchange(cell_, cell) != cell)
        updateGeometry();
}

bool CellRows::event(QEvent* event) {
    // A cell's text or picture changed, and so perhaps what fits; while hidden, no cell tells of its changes.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
        Arrange();
    return QWidget::event(event);
}

void CellRows::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Arrange();
}

bool CellRows::eventFilter(QObject* watched, QEvent* event) {
    // A cell shown, hidden, given another font or style, or whose parts ask for another size, may change what fits.
    const QEvent::Type type = event->type();
    if (watched != this && (type == QEvent::ShowToParent || type == QEvent::HideToParent ||
                            type == QEvent::FontChange || type == QEvent::StyleChange || type == QEvent::LayoutRequest))
        Arrange();
    return QWidget::eventFilter(watched, event);
}
