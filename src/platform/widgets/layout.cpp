/*
 * Turns nested initializer lists into Qt layouts, and makes the cards, splitters and scroll areas
 * that hold them. Each builder creates its QLayout in the base constructor, then feeds its items
 * through its own add method. A LayoutItem made from a builder carries only the layout's pointer,
 * so builders may be temporaries. Where a widget is needed, AsWidget wraps other content in a
 * column.
 */
#include "platform/widgets/layout.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSplitter>

#include "platform/widgets/controls.h"
#include "platform/widgets/theme.h"

namespace {

constexpr int kCardMargin = 12;
constexpr double kCardRadius = 8;

class CardPanel : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Theme::Border);
        painter.setBrush(Theme::Surface);
        // Half a pixel in on each side, the one-pixel outline falls on whole pixels instead of
        // straddling two: a panel 100 wide is drawn from 0.5 to 99.5.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
    }
};

// A bare widget comes back as it is, even null, without its Growth and Alignment; other content
// keeps both inside the column.
QWidget* AsWidget(const LayoutItem& item) {
    if (auto* widget = std::get_if<QWidget*>(&item.Content))
        return *widget;
    return Column{item}.ToWidget();
}

void AddToBox(QLayout* layout, const LayoutItem& item) {
    auto* box = static_cast<QBoxLayout*>(layout);
    if (auto* widget = std::get_if<QWidget*>(&item.Content)) {
        if (*widget)
            box->addWidget(*widget, item.Growth, item.Alignment);
    } else if (auto* inner = std::get_if<QLayout*>(&item.Content)) {
        box->addLayout(*inner, item.Growth);
        // setAlignment finds only a layout already in the box, so it follows addLayout.
        box->setAlignment(*inner, item.Alignment);
    } else if (auto* stretch = std::get_if<Stretch>(&item.Content)) {
        box->addStretch(stretch->Factor);
    } else {
        box->addSpacing(std::get<Space>(item.Content).Pixels);
    }
}

// Goes depth first in item order. Spacers are passed over, and the children of a widget that takes
// no focus are not searched.
QWidget* FirstFocusable(QLayout* layout) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        QWidget* widget = item->layout() ? FirstFocusable(item->layout()) : item->widget();
        if (widget && widget->focusPolicy() != Qt::NoFocus)
            return widget;
    }
    return nullptr;
}

}  // namespace

LayoutItem::LayoutItem(const LayoutBuilder& builder) : Content(builder.Layout()) {}

LayoutItem::LayoutItem(const QString& text) : Content(MakeLabel(text)) {}

LayoutItem Grow(LayoutItem item, int factor) {
    item.Growth = factor;
    return item;
}

LayoutItem Aligned(LayoutItem item, Qt::Alignment alignment) {
    item.Alignment = alignment;
    return item;
}

LayoutBuilder::LayoutBuilder(QLayout* layout) : layout_(layout) {
    layout_->setContentsMargins({});
    layout_->setSpacing(kControlSpacing);
}

LayoutBuilder& LayoutBuilder::Spacing(int pixels) {
    layout_->setSpacing(pixels);
    return *this;
}

// `widget` must not have a layout yet, as Qt refuses a second. It becomes the parent of the
// widgets in this one.
void LayoutBuilder::AttachTo(QWidget* widget, int margin) const {
    layout_->setContentsMargins(margin, margin, margin, margin);
    widget->setLayout(layout_);
}

QWidget* LayoutBuilder::ToWidget(int margin) const {
    auto* widget = new QWidget;
    AttachTo(widget, margin);
    return widget;
}

Row::Row(std::initializer_list<LayoutItem> items) : LayoutBuilder(new QHBoxLayout) {
    for (const LayoutItem& item : items)
        Add(item);
}

Row& Row::Add(const LayoutItem& item) {
    AddToBox(Layout(), item);
    return *this;
}

Column::Column(std::initializer_list<LayoutItem> items) : LayoutBuilder(new QVBoxLayout) {
    for (const LayoutItem& item : items)
        Add(item);
}

Column& Column::Add(const LayoutItem& item) {
    AddToBox(Layout(), item);
    return *this;
}

Form::Form(std::initializer_list<Line> lines) : LayoutBuilder(new QFormLayout) {
    auto* form = static_cast<QFormLayout*>(Layout());
    // Follows the base constructor's setSpacing, which sets both directions; rows stay 8 pixels
    // apart.
    form->setHorizontalSpacing(12);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (const Line& line : lines)
        Add(line.Caption, line.Field);
}

Form& Form::Add(const QString& caption, const LayoutItem& field) {
    auto* form = static_cast<QFormLayout*>(Layout());
    QLabel* label = MakeLabel(caption);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    if (auto* inner = std::get_if<QLayout*>(&field.Content)) {
        // A layout cannot be a buddy, so the mnemonic leads to its first focusable widget, or
        // nowhere if it has none.
        label->setBuddy(FirstFocusable(*inner));
        form->addRow(label, *inner);
    } else {
        QWidget* widget = AsWidget(field);
        label->setBuddy(widget);
        form->addRow(label, widget);
    }
    return *this;
}

Grid::Grid(std::initializer_list<std::initializer_list<LayoutItem>> rows) : LayoutBuilder(new QGridLayout) {
    for (const auto& cells : rows)
        AddRow(cells);
}

// Each cell uses up a column, whatever it holds: {a, Space{0}, b} puts b in column 2. Stretch
// belongs to the whole column, so a later row that sets it replaces the factor of an earlier one.
Grid& Grid::AddRow(std::initializer_list<LayoutItem> cells) {
    auto* grid = static_cast<QGridLayout*>(Layout());
    int column = 0;
    for (const LayoutItem& cell : cells) {
        if (auto* widget = std::get_if<QWidget*>(&cell.Content); widget && *widget)
            grid->addWidget(*widget, rows_, column, cell.Alignment);
        else if (auto* inner = std::get_if<QLayout*>(&cell.Content))
            grid->addLayout(*inner, rows_, column, cell.Alignment);
        else if (auto* stretch = std::get_if<Stretch>(&cell.Content))
            grid->setColumnStretch(column, stretch->Factor);
        if (cell.Growth > 0)
            grid->setColumnStretch(column, cell.Growth);
        ++column;
    }
    ++rows_;
    return *this;
}

QWidget* Card(const QString& title, const LayoutItem& content) {
    auto* card = new CardPanel;
    // An empty title gives a null widget, which AddToBox skips. Grow replaces the content's own
    // factor with 1.
    Column column{title.isEmpty() ? nullptr : MakeSubheading(title), Grow(content)};
    // Takes the height that the content cannot, without making the card ask for more.
    column.Layout()->addItem(new QSpacerItem(0, 0));
    column.AttachTo(card, kCardMargin);
    return card;
}

QWidget* Card(const LayoutItem& content) {
    return Card({}, content);
}

LayoutItem ButtonRow(std::initializer_list<LayoutItem> buttons, std::initializer_list<LayoutItem> aside) {
    Row row(aside);
    row.Add(Stretch{});
    for (const LayoutItem& button : buttons)
        row.Add(button);
    // Adds to the spacing around it: in a Column with the default 8 pixels, the buttons stand 16
    // below the item above.
    row.Layout()->setContentsMargins(0, kControlSpacing, 0, 0);
    return row;
}

QWidget* Split(Qt::Orientation orientation, std::initializer_list<LayoutItem> panes) {
    // Sizes far beyond any screen are scaled down in proportion, whatever the panes' own hints are.
    constexpr int kShare = 10000;
    auto* splitter = new QSplitter(orientation);
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(kControlSpacing);
    QList<int> sizes;
    for (const LayoutItem& pane : panes) {
        splitter->addWidget(AsWidget(pane));
        // A pane without Grow counts as 1. Grow(a, 2) beside b gives 20000 and 10000, so a starts
        // with two thirds.
        sizes << std::max(pane.Growth, 1) * kShare;
    }
    splitter->setSizes(sizes);
    return splitter;
}

QWidget* Scrolling(const LayoutItem& content) {
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(AsWidget(content));
    // setWidget switches this on for the widget it is given, so switching it off has to wait until
    // then.
    area->widget()->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    return area;
}

QWidget* Divider() {
    auto* line = new QWidget;
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Theme::Border);
    line->setPalette(palette);
    return line;
}
