/*
 * Shows the same panels in one of two sets of columns and changes sets as the width changes. The
 * constructor adopts the panels and lays out the wide set; a resize calls Arrange only when the
 * other set is due. Arrange rebuilds the layouts around the panels, which live on.
 */
#include "platform/widgets/flowing_columns.h"

#include <QBoxLayout>

#include <algorithm>

#include "platform/widgets/layout.h"

FlowingColumns::FlowingColumns(Columns wide, Columns narrow, int margin, Spread spread)
    : wide_(std::move(wide)),
      narrowColumns_(std::move(narrow)),
      margin_(margin),
      spread_(spread),
      row_(new QHBoxLayout(this)) {
    row_->setContentsMargins(margin, margin, margin, margin);
    row_->setSpacing(kControlSpacing);
    for (const std::vector<Panel>& column : wide_)
        for (const Panel& panel : column)
            panel.Widget->setParent(this);
    // Kept to the right, the columns still take the whole width offered, so that they know when the wide ones fit.
    if (spread_ == Spread::KeepRight)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Arrange(false);
}

// With margins of 10, spacing of 8 and columns needing 200 and 150, this is 20 + 8 + 350 = 378.
// isHidden, unlike isVisible, also works before the page is shown.
int FlowingColumns::LeastWidth(const Columns& columns) const {
    int width = 2 * margin_ + kControlSpacing * std::max(0, static_cast<int>(columns.size()) - 1);
    for (const std::vector<Panel>& column : columns) {
        int widest = 0;
        for (const Panel& panel : column)
            if (!panel.Widget->isHidden())
                widest = std::max(widest, panel.Widget->minimumSizeHint().width());
        width += widest;
    }
    return width;
}

QSize FlowingColumns::minimumSizeHint() const {
    return {LeastWidth(narrowColumns_), row_->minimumSize().height()};
}

void FlowingColumns::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (const bool narrow = width() < LeastWidth(wide_); narrow != narrow_)
        Arrange(narrow);
}

void FlowingColumns::Arrange(bool narrow) {
    narrow_ = narrow;
    // Taking the columns apart leaves the panels where they are, children of this page.
    while (QLayoutItem* item = row_->takeAt(0)) {
        // A nested column is its own layout item, so deleting the item below deletes it; a stretch
        // has no layout.
        if (QLayout* column = item->layout()) {
            while (QLayoutItem* inner = column->takeAt(0))
                delete inner;
        }
        delete item;
    }
    const bool fills = spread_ == Spread::Fill;
    if (!fills)
        row_->addStretch(1);
    for (const std::vector<Panel>& panels : narrow ? narrowColumns_ : wide_) {
        auto* column = new QVBoxLayout;
        column->setSpacing(kControlSpacing);
        for (const Panel& panel : panels)
            column->addWidget(panel.Widget, panel.Growth);
        if (!fills)
            column->addStretch(1);
        row_->addLayout(column, fills ? 1 : 0);
    }
    // The least height depends on the arrangement, so the parent layout must ask again.
    updateGeometry();
}
