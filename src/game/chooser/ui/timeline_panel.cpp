/*
 * Shows a timeline as rows of buttons kept in step with the chooser state, and turns clicks into
 * signals without changing that state itself. Refresh is called after the state changes: it adds
 * or deletes buttons at the end of the list, relabels the rest and has PlaceButtons lay them out,
 * which finishes with PlaceArrows. A resize repeats the placing alone. Question positions count
 * from 1, with 0 for none, and a button keeps its position for life. Left clicks arrive through
 * the buttons' own signals, right clicks through the event filter.
 */
#include "game/chooser/ui/timeline_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <cmath>

#include "game/chooser/chooser_state.h"
#include "game/chooser/selection_rules.h"
#include "game/chooser/ui/chooser_pictures.h"
#include "game/look/ui/trash_can.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"

namespace {

// Lengths at the design size, to be passed through Scaled before use; kPerRow is a plain count.
// The gap across has to hold an arrow and its spacing: 22 wide and 2 away from the button, that
// takes 24 of the 27 pixels.
constexpr int kPerRow = 5;
constexpr int kLeft = 32;
constexpr int kTop = 10;
constexpr int kGapAcross = 27;
constexpr int kGapDown = 13;

// Each names its font style: a sheet without one leaves a button that was "Add Question" in italics. A sheet draws
// no focus frame of its own, so each says how its button looks with the keyboard: a teacher who Tabs to it sees it.
const QString kQuestionStyle =
    u"QPushButton { background: #3b4a8c; color: white; font-style: normal; border: 1px solid #24306a;"
    " border-radius: 5px; padding: 2px; }"
    " QPushButton:hover { background: #4f60a8; } QPushButton:pressed { background: #2a3670; }"
    " QPushButton:focus { border: 3px solid #0b1130; background: #6b7cbc; }"_qs;
const QString kChosenStyle =
    u"QPushButton { background: #4f60a8; color: white; font-style: normal; border: 2px solid #ffd21e;"
    " border-radius: 5px; padding: 2px; } QPushButton:focus { border: 3px solid #0b1130; }"_qs;
const QString kAddStyle =
    u"QPushButton { background: #5a6aa8; color: white; font-style: italic; border: 1px dashed #ffffff;"
    " border-radius: 5px; padding: 2px; } QPushButton:hover { background: #6b7cbc; }"
    " QPushButton:focus { border: 3px solid #0b1130; background: #6b7cbc; }"_qs;

}  // namespace

// Members are built in the order the class declares them, and content_ has to come before the
// arrows and the insert marker: they are its children, so that they scroll along with the question
// buttons. It is made without a parent because the scroll area takes ownership of it in setWidget.
TimelinePanel::TimelinePanel(const ChooserState& state, Scheduler& time, bool versions, int labelStyle, QWidget* parent)
    : QWidget(parent),
      state_(state),
      versions_(versions),
      labelStyle_(labelStyle),
      designPoints_(font().pointSizeF()),
      scroll_(new QScrollArea(this)),
      content_(new QWidget),
      versionRow_(new QWidget(this)),
      options_(MakeButton(u"btnLinearOptions"_qs, u"&Options"_qs, {}, [this] { emit OptionsClicked(); })),
      left_(new QToolButton(content_)),
      right_(new QToolButton(content_)),
      insert_(new QLabel(content_)),
      bonus_(new QToolButton(this)),
      trash_(new TrashCan(u"TrashCan0"_qs, time, this)) {
    setObjectName(u"vsvTimeLine"_qs);
    scroll_->setObjectName(u"vsvTimeLineView"_qs);
    scroll_->setWidget(content_);
    scroll_->setWidgetResizable(false);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The keyboard goes to the buttons themselves, and the frame scrolls to the one that has it: the frame has no key
    // of its own to take.
    scroll_->setFocusPolicy(Qt::NoFocus);
    content_->setObjectName(u"vsvTimeLineContent"_qs);
    // The content is filtered too, so that a press in the gaps between the buttons also emits
    // Pressed.
    content_->installEventFilter(this);
    for (auto [arrow, name, tip, type, direction] :
         {std::tuple{left_, u"btnQLeft"_qs, u"Previous question"_qs, Qt::LeftArrow, -1},
          std::tuple{right_, u"btnQRight"_qs, u"Next question"_qs, Qt::RightArrow, 1}}) {
        arrow->setObjectName(name);
        arrow->setArrowType(type);
        arrow->setToolTip(tip);
        arrow->setAccessibleName(tip);
        SetScaledFixedSize(*arrow, {22, 27});
        connect(arrow, &QToolButton::clicked, this, [this, direction] { emit ArrowClicked(direction); });
    }
    insert_->setObjectName(u"imgInsert"_qs);
    insert_->setPixmap(InsertMarkerPicture());
    SetScaledFixedSize(*insert_, {14, 40});
    insert_->hide();
    bonus_->setObjectName(u"btnBonus1"_qs);
    bonus_->setIcon(BonusPicture(24));
    bonus_->setToolTip(u"Drag this icon onto a question to make it the start of the bonus round!"_qs);
    bonus_->setAccessibleName(u"Bonus round marker"_qs);
    bonus_->hide();
    SetScaledFixedSize(*trash_, {44, 40});
    trash_->SetSizable(true);
    trash_->setToolTip(u"Drag questions here to delete them"_qs);
    versionRow_->setObjectName(u"vseVersions"_qs);
    // Constructed with the row as its parent, the layout installs itself there, which is why it is
    // reached through layout() from here on.
    new QHBoxLayout(versionRow_);
    versionRow_->layout()->setContentsMargins(0, 0, 0, 0);
    versionRow_->layout()->setSpacing(8);
    // Without versions the row stays hidden and empty, since Refresh then skips
    // BuildVersionButtons.
    versionRow_->setVisible(versions_);
    Column{Row{versionRow_, Stretch{}, options_, bonus_, trash_}, Grow(scroll_)}.Spacing(4).AttachTo(this, 6);
    // OnButtonMade cannot be set yet, so the buttons made by this first Refresh are not reported
    // through it. Whoever sets it has to go through those already there with Button().
    Refresh();
}

// Rounds to the nearest pixel: at a scale of 1.5, a length of 27 gives 40.5 and becomes 41.
int TimelinePanel::Scaled(int pixels) const {
    return static_cast<int>(std::lround(pixels * PageScaleOf(*this)));
}

// Works for a position that has no button yet, but relies on buttonWidth_ being up to date and on
// a position of at least 1. At scale 1 and full width, position 7 gives k = 6, so column 1 of row
// 1: x = 32 + 140 = 172 and y = 10 + 46 = 56.
QRect TimelinePanel::ButtonRect(int position) const {
    const int k = position - 1;
    const int height = Scaled(kButtonHeight);
    return {Scaled(kLeft) + (k % kPerRow) * (buttonWidth_ + Scaled(kGapAcross)),
            Scaled(kTop) + (k / kPerRow) * (height + Scaled(kGapDown)), buttonWidth_, height};
}

QPushButton* TimelinePanel::Button(int position) const {
    return position >= 1 && position <= int(buttons_.size()) ? buttons_[size_t(position - 1)] : nullptr;
}

// Answers 0 for a widget that is no question button, which eventFilter reads as "not found".
int TimelinePanel::PositionOf(const QWidget* widget) const {
    const auto at = std::ranges::find(buttons_, widget);
    return at == buttons_.end() ? 0 : int(at - buttons_.begin()) + 1;
}

// Keeps one button more than there are questions, the last being "Add Question". Buttons come and
// go only at the end, so the position each one captured stays right: when three questions become
// two, button 4 is deleted and button 3 turns into "Add Question".
void TimelinePanel::Refresh() {
    const int count = state_.TimelineCount();
    while (int(buttons_.size()) < count + 1) {
        auto* button = new QPushButton(content_);
        const int position = int(buttons_.size()) + 1;
        button->setObjectName(u"btnQuestLinear%1"_qs.arg(position));
        // A button under a style sheet takes no font from the panel once that has grown, so it is given its own.
        SetScaledFont(*button, designPoints_);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, position] { emit QuestionClicked(position); });
        buttons_.push_back(button);
        if (OnButtonMade)
            OnButtonMade(button, position);
    }
    while (int(buttons_.size()) > count + 1) {
        delete buttons_.back();
        buttons_.pop_back();
    }
    // Every button is relabelled, not just the new ones, since one kept from before may now stand
    // for another question, be the chosen one or have become the adding one.
    for (int position = 1; position <= count + 1; ++position) {
        QPushButton* button = buttons_[size_t(position - 1)];
        const bool add = position == count + 1;
        button->setText(add ? u"Add Question"_qs : state_.Timeline()[size_t(position - 1)].Id.Key());
        button->setStyleSheet(add ? kAddStyle : position == state_.CurrentSlot() ? kChosenStyle : kQuestionStyle);
        button->setToolTip(add ? u"Left-click here to add the current question to the end of the timeline, "
                                 "Right-click here to enter a Catalog # manually"_qs
                               : u"Left-click here to display this question, Right-click here to enter a Catalog # "
                                 "manually"_qs);
        button->setAccessibleName(add ? button->text()
                                      : u"Question %1, catalog # %2"_qs.arg(position).arg(button->text()));
        // A child added to a parent that is already visible stays hidden until it is shown.
        button->show();
    }
    PlaceButtons();
    if (versions_)
        BuildVersionButtons();
}

// Follows the same scheme as Refresh, but counts its buttons from 0. Three versions give four
// buttons, with index 3 adding versions; one version gives a single button, which adds them.
void TimelinePanel::BuildVersionButtons() {
    const int count = state_.VersionCount();
    // One button per version, then the one that adds versions; a single version shows only that one.
    const int wanted = count > 1 ? count + 1 : 1;
    while (int(versionButtons_.size()) < wanted) {
        const int index = int(versionButtons_.size());
        auto* button = new QPushButton(versionRow_);
        button->setObjectName(u"btnTestVer%1"_qs.arg(index));
        SetScaledFont(*button, designPoints_);
        SetScaledMinimumSize(*button, {kButtonWidth, 0});
        button->installEventFilter(this);
        // The count is read at the time of the click because a button's role changes while its
        // index does not. Index 0 reports version 1 when there are three versions, but 0 when
        // there is only one; index 3 reports 0 while there are three.
        connect(button, &QPushButton::clicked, this, [this, index] {
            const int version = index + 1;
            emit VersionClicked(version <= state_.VersionCount() && state_.VersionCount() > 1 ? version : 0);
        });
        versionRow_->layout()->addWidget(button);
        versionButtons_.push_back(button);
    }
    while (int(versionButtons_.size()) > wanted) {
        delete versionButtons_.back();
        versionButtons_.pop_back();
    }
    for (int index = 0; index < wanted; ++index) {
        QPushButton* button = versionButtons_[size_t(index)];
        const bool adds = index == wanted - 1;
        button->setText(adds ? (count > 1 ? u"Add Version"_qs : u"Add Versions"_qs)
                             : VersionCaption(index + 1, labelStyle_));
        const bool current = !adds && index + 1 == state_.CurrentVersion();
        button->setStyleSheet(current ? u"QPushButton { background: #ffff00; color: black; font-weight: bold; }"_qs
                                      : u"QPushButton { color: black; }"_qs);
        // With one version the only button is the adding one, which the loop never treats as
        // current, so it gets its yellow here.
        if (count == 1)
            button->setStyleSheet(u"QPushButton { background: #ffff00; color: black; }"_qs);
    }
}

void TimelinePanel::PlaceButtons() {
    // Five to a row at the width the panel has, no wider than designed, all grown with the screen.
    const int room = scroll_->viewport()->width() - 2 * Scaled(kLeft) - (kPerRow - 1) * Scaled(kGapAcross);
    // The width has to be settled before any ButtonRect call below, which reads it. At scale 1 a
    // viewport of 700 leaves 700 - 64 - 108 = 528, so 105 for each button; one of 800 would give
    // 125 and is held to 113, and one of 600 would give 85 and is raised to 92.
    buttonWidth_ = std::clamp(room / kPerRow, Scaled(92), Scaled(kButtonWidth));
    for (int position = 1; position <= int(buttons_.size()); ++position)
        buttons_[size_t(position - 1)]->setGeometry(ButtonRect(position));
    // The last button is in the lowest row, so its bottom edge decides the height.
    const QRect last = ButtonRect(int(buttons_.size()));
    // The scroll area does not resize its widget, so the size set here decides how far it can
    // scroll. It is at least as wide as the viewport.
    content_->resize(
        std::max(scroll_->viewport()->width(), Scaled(kLeft) * 2 + kPerRow * (buttonWidth_ + Scaled(kGapAcross))),
        last.bottom() + Scaled(kGapDown) + 4);
    PlaceArrows();
}

// Needs the buttons in place, as it reads the chosen one's geometry. Where the current slot
// matches no button, both arrows are hidden.
void TimelinePanel::PlaceArrows() {
    const int chosen = state_.CurrentSlot();
    QPushButton* button = Button(chosen);
    left_->setVisible(button != nullptr);
    right_->setVisible(button != nullptr);
    if (!button)
        return;
    const QRect at = button->geometry();
    // Beside the button, halfway down it.
    const int top = at.top() + (at.height() - left_->height()) / 2;
    left_->move(at.left() - left_->width() - 2, top);
    // QRect's right() is the last pixel inside the rectangle, so adding 3 leaves the same two free
    // pixels as on the left side.
    right_->move(at.right() + 3, top);
    // Buttons made after the arrows are stacked above them, so the arrows are brought to the front
    // each time.
    left_->raise();
    right_->raise();
}

// Takes its place from ButtonRect and not from a button, so count + 1 puts the marker before "Add
// Question". There is no upper bound check.
void TimelinePanel::ShowInsertMarker(int position) {
    if (position <= 0) {
        insert_->hide();
        return;
    }
    const QRect at = ButtonRect(position);
    insert_->move(at.left() - insert_->width() - 4, at.top() - Scaled(4));
    insert_->show();
    insert_->raise();
}

// The margin of one row gap keeps the button off the viewport's edge; a position without a button
// scrolls nothing.
void TimelinePanel::EnsureVisible(int position) {
    if (QPushButton* button = Button(position))
        scroll_->ensureWidgetVisible(button, 0, Scaled(kGapDown));
}

// Sees the events of the content, the question buttons and the version buttons before they do.
// Presses are reported and passed on, so ordinary left clicks still work; a right release that was
// reported is consumed.
bool TimelinePanel::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Under a window that stands over the chooser, the timeline takes no clicks.
    if (!widget || !widget->isEnabled())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress)
        emit Pressed();
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        // A widget keeps receiving the mouse until release, even with the pointer outside it, so
        // the position is checked: dragging off a button before letting go cancels the right
        // click.
        if (release->button() == Qt::RightButton && widget->rect().contains(release->position().toPoint())) {
            // "Add Question" counts here as well and is reported as count + 1.
            if (const int position = PositionOf(widget)) {
                emit QuestionRightClicked(position);
                return true;
            }
            const auto version = std::ranges::find(versionButtons_, widget);
            // The last version button adds versions and stands for none, so a right click on it is
            // not reported.
            if (version != versionButtons_.end() && version + 1 != versionButtons_.end()) {
                emit VersionRightClicked(int(version - versionButtons_.begin()) + 1);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The button width depends on the viewport's, so every resize places the buttons again; their
// texts and styles stay as they are.
void TimelinePanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceButtons();
}
