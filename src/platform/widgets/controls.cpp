/*
 * Builds the suite's controls with their names, texts and look, and sizes and places its windows.
 * The factories build on each other: Named creates the control, MakeLabel underlies the text
 * labels, and MakeButton the push buttons. Clicks go through RunOnClick to RunCommand, so an
 * exception in a command becomes a report. KeepShownSize acts only when the window shows, through
 * an event filter, whereas CenterWindow acts at once.
 */
#include "platform/widgets/controls.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>

#include <algorithm>

#include "platform/widgets/screen_edge_dock.h"
#include "platform/widgets/theme.h"

namespace {

const QString kNotBuilt = u"Not available in this version."_qs;

template <typename Control>
Control* Named(const QString& name) {
    auto* control = new Control;
    control->setObjectName(name);
    return control;
}

// Scales the point size of the label's initial font: 10 points at 1.6 give 16. The fixed vertical
// policy keeps a title from taking up spare height on a page.
QLabel* MakeBoldLabel(const QString& text, const QString& name, double scale) {
    QLabel* label = MakeLabel(text, name);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(true);
    label->setFont(font);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

}  // namespace

// The connection has no context object and lasts as long as the button, so whatever the command
// captures must live that long too. A second call adds a command and does not replace the first.
void RunOnClick(QAbstractButton* button, Command command) {
    if (command)
        QObject::connect(button, &QAbstractButton::clicked, [command = std::move(command)] { RunCommand(command); });
}

QPushButton* MakeButton(const QString& name, const QString& caption, const QString& icon, Command onClick) {
    auto* button = Named<QPushButton>(name);
    button->setText(caption);
    button->setIcon(ThemeIcon(icon));
    // Enter presses the focused button on a page too, not only in a dialog.
    button->setAutoDefault(true);
    RunOnClick(button, std::move(onClick));
    return button;
}

QPushButton* MakePrimaryButton(const QString& name, const QString& caption, const QString& icon, Command onClick) {
    QPushButton* button = MakeButton(name, caption, icon, std::move(onClick));
    button->setDefault(true);
    SetButtonColor(button, ButtonColor::Blue);
    return button;
}

QPushButton* MakeCancelButton(QDialog* dialog) {
    // The dialog must outlive the button, as it does once its own layout has taken the button.
    return MakeButton(u"btnCancel"_qs, u"Cancel"_qs, {}, [dialog] { dialog->reject(); });
}

QToolButton* MakeIconButton(const QString& name, const QString& description, const QString& icon, Command onClick) {
    auto* button = Named<QToolButton>(name);
    button->setIcon(ThemeIcon(icon));
    button->setIconSize({22, 22});
    button->setToolTip(description);
    button->setAccessibleName(description);
    button->setAutoRaise(true);
    RunOnClick(button, std::move(onClick));
    return button;
}

QToolButton* MakeActionButton(QAction* action) {
    auto* button = Named<QToolButton>(action->objectName() + u"Button"_qs);
    // The button copies text, icon, tooltip and enabled state from the action and follows their
    // changes. A click triggers the action, so no command is connected here. An action named
    // "save" gives "saveButton".
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

void DisableBecause(QWidget* control, const QString& reason) {
    control->setEnabled(false);
    control->setToolTip(reason);
}

// Acts on the action itself, so its menu entries and the buttons from MakeActionButton are
// disabled with it.
void DisableBecause(QAction* command, const QString& reason) {
    command->setEnabled(false);
    command->setToolTip(reason);
}

void DisableAsNotBuilt(QWidget* control) {
    DisableBecause(control, kNotBuilt);
}

void DisableAsNotBuilt(QAction* command) {
    DisableBecause(command, kNotBuilt);
}

QLabel* MakeLabel(const QString& text, const QString& name) {
    auto* label = Named<QLabel>(name);
    // Set before the text, which is then never examined for markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLabel* MakeHeading(const QString& text, const QString& name) {
    return MakeBoldLabel(text, name, 1.6);
}

QLabel* MakeSubheading(const QString& text, const QString& name) {
    return MakeBoldLabel(text, name, 1.05);
}

QLabel* MakeParagraph(const QString& text, const QString& name) {
    QLabel* label = MakeLabel(text, name);
    label->setWordWrap(true);
    return label;
}

QLabel* MakeHint(const QString& text, const QString& name) {
    QLabel* label = MakeParagraph(text, name);
    SetTextColor(label, Theme::MutedText);
    return label;
}

QLabel* MakeIconLabel(const QString& icon, int size) {
    auto* label = new QLabel;
    label->setPixmap(ThemeIcon(icon).pixmap(size));
    // An icon may yield a smaller pixmap than asked for; the fixed size keeps its place the same.
    label->setFixedSize(size, size);
    return label;
}

void SetTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    // The disabled group keeps its own colours, so a disabled control still looks disabled.
    // WindowText serves labels, and Text serves entry fields.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, color);
        palette.setColor(group, QPalette::Text, color);
    }
    widget->setPalette(palette);
}

void LoadFontsOf(QWidget& window) {
    QList<QWidget*> controls = window.findChildren<QWidget*>();
    // findChildren does not include the window itself.
    controls.prepend(&window);
    for (QWidget* control : controls) {
        // A style sheet may still set the control's font.
        control->ensurePolished();
        (void)control->fontMetrics().lineSpacing();
    }
}

QLineEdit* MakeLineEdit(const QString& name, const QString& text) {
    auto* edit = Named<QLineEdit>(name);
    edit->setText(text);
    return edit;
}

QSpinBox* MakeSpinBox(const QString& name, int minimum, int maximum, int value) {
    auto* box = Named<QSpinBox>(name);
    // The range comes first: a new spin box allows 0 to 99 and would cut a value of 150 down to
    // 99.
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

QComboBox* MakeComboBox(const QString& name, const QStringList& items) {
    auto* box = Named<QComboBox>(name);
    box->addItems(items);
    return box;
}

QCheckBox* MakeCheckBox(const QString& name, const QString& caption, bool checked) {
    auto* box = Named<QCheckBox>(name);
    box->setText(caption);
    box->setChecked(checked);
    return box;
}

// Radio buttons exclude each other among those of one parent, so the group is settled by the
// layout that takes them.
QRadioButton* MakeRadioButton(const QString& name, const QString& caption, bool checked) {
    auto* button = Named<QRadioButton>(name);
    button->setText(caption);
    button->setChecked(checked);
    return button;
}

void StyleAsList(QTableView* table) {
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->setShowGrid(false);
    // Tab then leaves the table for the next control instead of moving from cell to cell.
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    // The row height is taken from the font at the time of the call, so set the table's font
    // first. A font 16 high gives rows of 28.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 12);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setStretchLastSection(true);
}

void NameWindow(QWidget* window, const QString& name, const QString& title) {
    window->setObjectName(name);
    window->setWindowTitle(title);
}

namespace {

// A window sized to its content is held to two thirds of the screen; one grown for a projector may need more, and is
// given what its layout needs, within the free part of the screen less a frame.
QSize RoomForLayout(const QWidget& window) {
    QSize size = window.size();
    if (const QLayout* layout = window.layout())
        size = size.expandedTo(layout->totalMinimumSize());
    if (const QScreen* screen = window.screen()) {
        const QSize frame = window.frameGeometry().size() - window.size();
        // The screen has the last word over the layout. A window of 600 by 400 whose layout needs
        // 700 by 900, on a free area of 1280 by 800 with a frame adding 2 by 30, becomes 700 by
        // 770.
        size = size.boundedTo(screen->availableGeometry().size() - frame);
    }
    return size;
}

// Grown after it was placed, it is moved in by as little as it must so that its foot stays on the screen.
void KeepWholeOnScreen(QWidget& window, QSize size) {
    // Taken before setFixedSize, which resizes the window and would leave no difference to see.
    // The size is fixed in any case; only a window that grew is moved.
    const QSize grown = size - window.size();
    window.setFixedSize(size);
    const QScreen* screen = window.screen();
    if (!screen || (grown.width() <= 0 && grown.height() <= 0))
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = window.frameGeometry();
    frame.moveRight(std::min(frame.right(), area.right()));
    frame.moveBottom(std::min(frame.bottom(), area.bottom()));
    // Left and top are applied last and win over right and bottom, so the title bar of a window
    // larger than the area stays in reach.
    window.move(std::max(frame.left(), area.left()), std::max(frame.top(), area.top()));
}

}  // namespace

void KeepShownSize(QWidget& window) {
    class Keeper final : public QObject {
    public:
        using QObject::QObject;

    protected:
        // Runs before the window handles its Show event, and at each showing, so a layout that has
        // come to need more room is measured again. A widget embedded in another is left alone.
        // Returning false lets the event go on to the window.
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Show)
                if (auto* shown = qobject_cast<QWidget*>(watched); shown && shown->isWindow())
                    KeepWholeOnScreen(*shown, RoomForLayout(*shown));
            return false;
        }
    };
    // The window is the keeper's parent and deletes it.
    window.installEventFilter(new Keeper(&window));
}

void CenterWindow(QWidget* window) {
    // Comes first, since a maximised window's size is not the one to centre.
    window->setWindowState(Qt::WindowNoState);
    // A window that was never given a size has to take that of its content before its centre means
    // anything.
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    // Clear of a docked bar, such as the poll's, also where no window manager keeps its strip free.
    const QRect area = AreaFreeOfDockedBars(*window->screen());
    // In an area of 1920 by 1040 starting at 0, 0, a window of 800 by 600 goes to 959 - 399 = 560
    // and 519 - 299 = 220. One larger than the area would get a corner outside it and is held to
    // the area's top left.
    const QPoint corner = area.center() - window->rect().center();
    window->move(std::max(corner.x(), area.left()), std::max(corner.y(), area.top()));
}
