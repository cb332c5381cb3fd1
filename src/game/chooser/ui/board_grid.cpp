/*
 * Shows the chooser state as a board of up to five columns and turns mouse events into signals.
 * The widgets of all five columns are built once; Refresh then hides those beyond the state's
 * column count and styles the rest. A place is known outside by its index, column times ten plus
 * row, so 11 to 55. One event filter, set on the headings, panels, places and tool box, handles
 * right-clicks, presses beside the places and changes of size. The state is only read here, so a
 * change to a place shows after the next Refresh.
 */
#include "game/chooser/ui/board_grid.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

#include <algorithm>

#include "game/chooser/chooser_state.h"
#include "game/chooser/ui/chooser_pictures.h"
#include "game/look/ui/trash_can.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/theme.h"

namespace {

const QColor kFilled(0, 192, 0);
const QColor kEmptyText(192, 192, 192);
const QColor kColumnBack(0, 35, 102);

// The border is the background darkened by half as much again: the green of a filled place,
// 0,192,0, gets a border of 0,128,0. Rules appended to the result override these, as Refresh does
// for the current column.
QString ButtonStyle(const QColor& back, const QColor& text, bool italic) {
    return u"QPushButton { background: %1; color: %2; font-style: %3; font-weight: bold; border: 1px solid %4;"
           " border-radius: 4px; padding: 2px 6px; } QPushButton:hover { border: 2px solid #ffd21e; }"_qs.arg(
               back.name(), text.name(), italic ? u"italic"_qs : u"normal"_qs, back.darker(150).name());
}

/// A board place: a bonus place shows the star at its left end, where a press takes the mark away with it.
class PlaceButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    // Each Refresh calls this for each place it styles, so a repaint is asked for only when the
    // mark changes.
    void SetBonus(bool bonus) {
        if (bonus_ != bonus) {
            bonus_ = bonus;
            update();
        }
    }

protected:
    // The button paints itself first; drawn earlier, the star would be covered by its background.
    void paintEvent(QPaintEvent* event) override {
        QPushButton::paintEvent(event);
        if (!bonus_)
            return;
        QPainter painter(this);
        // At scale 1, a place 24 pixels high gets a star of 16, set 4 from the top; one only 15
        // high gets a star of 11, set 2 from the top.
        const int size = std::min(static_cast<int>(16 * PageScaleOf(*this)), height() - 4);
        painter.drawPixmap(QPoint(3, (height() - size) / 2), BonusPicture(size));
    }

private:
    bool bonus_ = false;
};

}  // namespace

// The state and the colours are kept as references and must outlive the board. The strip, the tool
// box and the tools are each created with the one before as parent, so their order of declaration
// in the class matters.
BoardGrid::BoardGrid(const ChooserState& state, const ColorScheme& colors, Scheduler& time,
                     const std::vector<QWidget*>& browseButtons, QWidget* parent)
    : QWidget(parent),
      state_(state),
      colors_(colors),
      grid_(new QGridLayout(this)),
      strip_(new QWidget(this)),
      tools_(new QWidget(strip_)),
      bonus_(new QToolButton(tools_)),
      trash_(new TrashCan(u"TrashCan1"_qs, time, tools_)) {
    setObjectName(u"vseCats"_qs);
    grid_->setContentsMargins(6, 6, 6, 6);
    grid_->setHorizontalSpacing(8);
    grid_->setVerticalSpacing(4);
    for (int column = 1; column <= 5; ++column) {
        const size_t c = size_t(column - 1);
        QPushButton* category =
            MakeButton(u"btnCat%1"_qs.arg(column), {}, {}, [this, column] { emit CategoryClicked(column); });
        SetScaledMinimumSize(*category, {0, 34});
        // The width hint is ignored, so a long title cannot widen its column; the equal stretches
        // share out the width instead.
        category->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // Its heading is cut short to the width that the column leaves it, as each resize tells.
        category->installEventFilter(this);
        categories_[c] = category;
        auto* panel = new QWidget(this);
        panel->setObjectName(u"vseCat%1"_qs.arg(column));
        panel->setAutoFillBackground(true);
        QPalette palette = panel->palette();
        palette.setColor(QPalette::Window, kColumnBack);
        panel->setPalette(palette);
        panel->installEventFilter(this);
        auto* rows = new QVBoxLayout(panel);
        rows->setContentsMargins(4, 4, 4, 4);
        rows->setSpacing(3);
        for (int row = 1; row <= 5; ++row) {
            // The third place of column 2 is 23. SlotButton takes the number apart again in the
            // same way.
            const int index = column * 10 + row;
            auto* slot = new PlaceButton(panel);
            slot->setObjectName(u"btnQuest%1"_qs.arg(index));
            SetScaledMinimumSize(*slot, {0, 24});
            slot->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            slot->installEventFilter(this);
            // This reports the left button; a right-click on a place is caught by the event
            // filter.
            connect(slot, &QPushButton::clicked, this, [this, index] { emit SlotClicked(index); });
            rows->addWidget(slot);
            slots_[c][size_t(row - 1)] = slot;
        }
        columns_[c] = panel;
        grid_->addWidget(category, 0, column - 1);
        grid_->addWidget(panel, 1, column - 1);
        grid_->setColumnStretch(column - 1, 1);
    }
    // Spare height goes to the row of panels, not to the headings or the tools.
    grid_->setRowStretch(1, 1);

    bonus_->setObjectName(u"btnBonus0"_qs);
    bonus_->setIcon(BonusPicture(28));
    SetScaledIconSize(*bonus_, {28, 28});
    bonus_->setAutoRaise(true);
    bonus_->setToolTip(u"Drag this icon onto a question to make it worth double points"_qs);
    bonus_->setAccessibleName(u"Bonus marker"_qs);
    SetScaledFixedSize(*trash_, {34, 32});
    trash_->SetSizable(true);
    trash_->setToolTip(u"Drag questions here to delete them"_qs);
    Row tools;
    tools.Spacing(2);
    for (QWidget* button : browseButtons)
        tools.Add(button);
    tools.Add(Space{12}).Add(bonus_).Add(trash_).AttachTo(tools_, 0);
    // No layout holds the tool box inside the strip, so its size, its position and the strip's
    // height are all set by hand, here and whenever they change.
    tools_->adjustSize();
    strip_->setObjectName(u"vseColumnTools"_qs);
    FitStripToTools();
    // Grown with the screen, the tools take more room, which the strip gives them.
    tools_->installEventFilter(this);
    grid_->addWidget(strip_, 2, 0, 1, 5);
    Refresh();
}

// Gives null for an index that names no place, such as 0, 20 or 61, so callers must test for it.
QPushButton* BoardGrid::SlotButton(int index) const {
    const int column = index / 10;
    const int row = index % 10;
    if (column < 1 || column > 5 || row < 1 || row > 5)
        return nullptr;
    return slots_[size_t(column - 1)][size_t(row - 1)];
}

// The reverse of SlotButton. A widget that is no place gives 0, which cannot be mistaken for an
// index, as the lowest is 11.
int BoardGrid::SlotIndexOf(const QWidget* widget) const {
    for (int column = 1; column <= 5; ++column) {
        for (int row = 1; row <= 5; ++row) {
            if (slots_[size_t(column - 1)][size_t(row - 1)] == widget)
                return column * 10 + row;
        }
    }
    return 0;
}

void BoardGrid::Refresh() {
    const int count = state_.ColumnCount();
    for (int column = 1; column <= 5; ++column) {
        const size_t c = size_t(column - 1);
        const bool shown = column <= count;
        categories_[c]->setVisible(shown);
        columns_[c]->setVisible(shown);
        // The stretch goes with the visibility, so that the width is shared among the columns on
        // show.
        grid_->setColumnStretch(column - 1, shown ? 1 : 0);
        // A hidden column keeps its old look, and its title and places are not read from the
        // state.
        if (!shown)
            continue;
        ShowHeading(c);
        const bool current = column == state_.CurrentColumn();
        const ColorScheme::Colors& scheme = colors_[ColorScheme::CategoryButtons];
        // The gold border comes last in the sheet, so it wins over the plain border that
        // ButtonStyle wrote.
        categories_[c]->setStyleSheet(
            ButtonStyle(current ? scheme.Back.lighter(125) : scheme.Back, scheme.Text, false) +
            (current ? u" QPushButton { border: 2px solid #ffd21e; }"_qs : QString()));
        for (int row = 1; row <= 5; ++row)
            StyleSlot(column, row);
    }
    PlaceTools();
}

void BoardGrid::StyleSlot(int column, int row) {
    QPushButton* slot = slots_[size_t(column - 1)][size_t(row - 1)];
    const BoardSlot& place = state_.Slot({column, row});
    const bool filled = !place.Question.IsBlank();
    // The colours of the five rows must follow one another in the scheme, from PointButtons for
    // row 1 on.
    const ColorScheme::Colors& points = colors_[ColorScheme::PointButtons + row - 1];
    // The catalog number as the course writes it, with its leading zeros, however the question came to the place.
    slot->setText(filled ? place.Question.Id.Key() : QString::number(row * 100));
    // An empty place's points are grey, in the nearest shade that still reads on the row's colour.
    slot->setStyleSheet(filled ? ButtonStyle(kFilled, Qt::black, false)
                               : ButtonStyle(points.Back, ReadableShade(kEmptyText, points.Back), true));
    // The cast holds because the constructor puts nothing but PlaceButton objects into slots_.
    static_cast<PlaceButton*>(slot)->SetBonus(place.Bonus == 1);
    QString tip;
    // The column is checked first: outside the current one, the tip tells how to get there,
    // whether the place is filled or not.
    if (column != state_.CurrentColumn()) {
        tip =
            u"To assign a question to this button, first choose the category button at the top of the column and "
            "then browse through the questions in that category"_qs;
    } else if (!filled) {
        tip =
            u"Left-click here to assign the current question to this slot, Right-click here to enter a Catalog # "
            "manually"_qs;
    } else {
        tip =
            u"Left-click here to view the question assigned to this slot, Right-click here to enter a new Catalog # "
            "manually"_qs;
    }
    slot->setToolTip(tip);
    // An empty place in row 3 reads "300 points, empty"; a filled one gives its catalog number
    // instead.
    slot->setAccessibleName(u"%1 points, %2"_qs.arg(row * 100).arg(filled ? slot->text() : u"empty"_qs));
}

// The height is compared first, so a layout request that changes nothing leaves the strip alone.
void BoardGrid::FitStripToTools() {
    if (const int height = tools_->sizeHint().height(); strip_->minimumHeight() != height)
        strip_->setFixedHeight(height);
}

void BoardGrid::PlaceTools() {
    // Under the current column, as far as the strip lets them.
    const int column = std::clamp(state_.CurrentColumn(), 1, std::max(1, state_.ColumnCount()));
    const QWidget* heading = categories_[size_t(column - 1)];
    // Heading and strip are both children of the board, so the difference is the heading's left
    // edge as seen from the strip.
    const int left = heading->geometry().left() - strip_->geometry().left();
    tools_->resize(tools_->sizeHint());
    // In a strip 500 wide, tools 200 wide stop at 300 even when the heading starts at 400. The
    // inner maximum keeps the upper bound from falling below 0 where the tools are wider than the
    // strip, as std::clamp needs its bounds in order.
    tools_->move(std::clamp(left, 0, std::max(0, strip_->width() - tools_->width())), 0);
}

void BoardGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The tools stand in no layout of the strip, so each resize must bring them back under their
    // heading.
    PlaceTools();
}

// The column counts from 0 here and from 1 in the state. The text is cut from the state's full
// title each time, not from what the button shows, so a button that grows gets its words back.
void BoardGrid::ShowHeading(size_t column) {
    QPushButton& button = *categories_[column];
    const QString title = state_.Column(int(column) + 1).Title.trimmed();
    // Within the room that the button's style sheet leaves inside its border and padding.
    QStyleOptionButton option;
    option.initFrom(&button);
    const QRect room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    button.setText(button.fontMetrics().elidedText(title, Qt::ElideRight, room.width()));
    button.setToolTip(title);
}

bool BoardGrid::eventFilter(QObject* watched, QEvent* event) {
    // Headings return here, before the press handling below: a press on one does not emit Pressed
    // but arrives as an ordinary click.
    if (const auto heading = std::ranges::find(categories_, watched); heading != categories_.end()) {
        if (event->type() == QEvent::Resize)
            ShowHeading(size_t(heading - categories_.begin()));
        return QWidget::eventFilter(watched, event);
    }
    if (watched == tools_) {
        if (event->type() == QEvent::LayoutRequest) {
            // The strip gets its height first, then the tools are resized and moved within it.
            FitStripToTools();
            PlaceTools();
        }
        return QWidget::eventFilter(watched, event);
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // Under a window that stands over the chooser, the board takes no clicks.
    if (!widget || !widget->isEnabled())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        // Sent for a press on a place as well as on a panel. The event is not consumed, so the
        // place still gets its press.
        emit Pressed();
        // A press on a column's panel, outside its places, chooses that column.
        // A press that a place did not take reaches its column too; only one beside the places counts.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        for (int column = 1; column <= 5; ++column) {
            if (widget == columns_[size_t(column - 1)] && !widget->childAt(at) && column != state_.CurrentColumn())
                emit CategoryClicked(column);
        }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        // The release must fall inside the place, so a right press can be called off by moving
        // away before letting go. A panel has index 0 and is passed over.
        if (const int index = SlotIndexOf(widget); index != 0 && release->button() == Qt::RightButton &&
                                                   widget->rect().contains(release->position().toPoint())) {
            emit SlotRightClicked(index);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Takes presses in the gaps between the columns, which the filter does not see.
void BoardGrid::mousePressEvent(QMouseEvent* event) {
    emit Pressed();
    QWidget::mousePressEvent(event);
}
