#include "responders/ui/logged_clicks.h"

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTreeView>

#include "responders/responder_hub.h"
#include "responders/virtual_keys.h"

LoggedClicks::LoggedClicks(QWidget& window, QObject* parent) : QObject(parent ? parent : &window), window_(window) {}

std::function<void()> LoggedClicks::Logging(const QString& name, std::function<void()> call) {
    if (!call)
        return {};
    return [this, name, call = std::move(call)] {
        if (!takingPress_)
            Log(ClickOf(name));
        call();
    };
}

namespace {

constexpr const char* kLogsKeyClicks = "loggedClicksOfKeys";

}  // namespace

void LoggedClicks::Watch(QPushButton& button, bool keysComeAsPresses) {
    button.installEventFilter(this);
    if (keysComeAsPresses)
        keysComeAsPresses_.insert(&button);
    // Its clicks are logged through Logging, which names the key that made one.
    else
        button.setProperty(kLogsKeyClicks, true);
}

bool LoggedClicks::LogsKeyClicksOf(const QObject& button) {
    return button.property(kLogsKeyClicks).toBool();
}

namespace {

/// The click that a button's Alt key has set off: the toolkit makes it a tenth of a second after the key.
struct AltKeyClick {
    QPointer<const QObject> Button;
    QString Key;
    QElapsedTimer Since;
};

AltKeyClick& AltKeyClickComing() {
    static AltKeyClick click;
    return click;
}

/// How long after its Alt key a click is still the key's.
constexpr int kAltKeyClickMilliseconds = 1000;

}  // namespace

void LoggedClicks::AltKeyClicks(const QObject& button, const QString& key) {
    AltKeyClick& click = AltKeyClickComing();
    click.Button = &button;
    click.Key = key;
    click.Since.start();
}

QString LoggedClicks::ClickOn(const QObject& control) {
    const QString name = control.objectName();
    AltKeyClick& click = AltKeyClickComing();
    if (click.Button == &control && click.Since.isValid() && click.Since.elapsed() < kAltKeyClickMilliseconds) {
        click.Button = nullptr;
        return u"%1 on %2"_qs.arg(click.Key, name);
    }
    if (const QString key = ResponderHub::KeyInHandOn(name); !key.isEmpty())
        return key;
    return u"a click on "_qs + name;
}

void LoggedClicks::LogShortcutOf(QPushButton& button) {
    // Only its Alt key is logged here: a key typed at it is the keyboard reader's to log.
    button.installEventFilter(this);
    connect(&button, &QAbstractButton::clicked, this, [this, &button] {
        // The keys that its window reads itself, Enter among them, it logs itself.
        const bool byAltKey = shortcutOn_ == &button && !shortcut_.isEmpty();
        if (const QString click = ClickOf(button.objectName()); !takingPress_ && byAltKey)
            Log(click);
    });
}

void LoggedClicks::Log(const QString& what) const {
    ResponderHub::LogOutcome(what, window_.objectName(), PressResult::Acted());
}

void LoggedClicks::WatchRows(QWidget& within) {
    for (QAbstractItemView* view : within.findChildren<QAbstractItemView*>()) {
        // A combo box's list is a popup of its own, whose keys and clicks are the box's; a list's heading only names
        // its columns.
        if (view->window() != within.window() || qobject_cast<const QHeaderView*>(view) ||
            rowViewports_.contains(view->viewport()))
            continue;
        rowViewports_.insert(view->viewport());
        view->viewport()->installEventFilter(this);
    }
    for (QTabBar* tabs : within.findChildren<QTabBar*>()) {
        if (tabs->window() != within.window() || tabBars_.contains(tabs))
            continue;
        tabBars_.insert(tabs);
        tabs->installEventFilter(this);
    }
}

namespace {

/// The name by which the log knows `view`: its own, or else that of the nearest holder that has one, as a tree inside
/// a group of trees.
QString ListName(const QWidget& view) {
    for (const QWidget* named = &view; named && !named->isWindow(); named = named->parentWidget())
        // The toolkit names some of its own parts, as a set of tabs' bar, which the teacher knows by their holder.
        if (!named->objectName().isEmpty() && !named->objectName().startsWith(u"qt_"))
            return named->objectName();
    return QString::fromLatin1(view.metaObject()->className());
}

}  // namespace

void LoggedClicks::LogRowClick(const QAbstractItemView& view, const QMouseEvent& event) const {
    const QString list = ListName(view);
    const QString click = event.type() == QEvent::MouseButtonDblClick ? u"a double click"_qs
                          : event.button() == Qt::RightButton         ? u"a right click"_qs
                                                                      : u"a click"_qs;
    // A list greyed beneath a panel of the window's takes no clicks, though its filters see them.
    if (!view.isEnabled()) {
        ResponderHub::LogOutcome(u"%1 on %2"_qs.arg(click, list), window_.objectName(),
                                 PressResult::Refused(u"%1 takes no clicks now"_qs.arg(list)));
        return;
    }
    const QPoint at = event.position().toPoint();
    const QModelIndex row = view.indexAt(at);
    if (!row.isValid()) {
        ResponderHub::LogOutcome(u"%1 on %2"_qs.arg(click, list), window_.objectName(),
                                 PressResult::Refused(u"there is no row where it came"_qs));
        return;
    }
    const QString text = row.siblingAtColumn(0).data(Qt::DisplayRole).toString();
    // Left of its text, under the tree's indentation, stands the sign that opens or closes a branch.
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    const bool onBranch =
        tree && row.model()->hasChildren(row.siblingAtColumn(0)) && at.x() < view.visualRect(row).left();
    ResponderHub::LogOutcome(
        u"%1 on %2\"%3\" in %4"_qs.arg(click, onBranch ? u"the branch of "_qs : QString(), text, list),
        window_.objectName(), PressResult::Acted());
}

void LoggedClicks::LogTabClick(const QTabBar& tabs, const QMouseEvent& event) const {
    const QString name = ListName(tabs);
    const int tab = tabs.tabAt(event.position().toPoint());
    if (!tabs.isEnabled()) {
        ResponderHub::LogOutcome(u"a click on "_qs + name, window_.objectName(),
                                 PressResult::Refused(u"%1 takes no clicks now"_qs.arg(name)));
        return;
    }
    if (tab < 0 || event.button() != Qt::LeftButton || !tabs.isTabEnabled(tab)) {
        ResponderHub::LogOutcome(u"a click on "_qs + name, window_.objectName(),
                                 PressResult::Refused(u"there is no tab to turn to where it came"_qs));
        return;
    }
    const QString what = u"a click on the tab \"%1\" of %2"_qs.arg(tabs.tabText(tab).remove(u'&'), name);
    ResponderHub::LogOutcome(
        what, window_.objectName(),
        tab == tabs.currentIndex() ? PressResult::Refused(u"that tab shows already"_qs) : PressResult::Acted());
}

QString LoggedClicks::ClickOf(const QString& name) {
    const QString shortcut = std::exchange(shortcut_, {});
    const QPointer<QPushButton> button = std::exchange(shortcutOn_, nullptr);
    if (button && button->objectName() == name && !shortcut.isEmpty())
        return u"%1 on %2"_qs.arg(shortcut, name);
    if (keyOn_ && keyOn_->objectName() == name && !key_.isEmpty())
        return u"%1 on %2"_qs.arg(key_, name);
    // A key that another control had, as Enter on a bar that the window takes for its default button.
    if (const QString key = ResponderHub::InHand::KeyAt(window_.objectName()); !key.isEmpty())
        return key;
    return u"a click on "_qs + name;
}

bool LoggedClicks::eventFilter(QObject* watched, QEvent* event) {
    if (tabBars_.contains(watched)) {
        if (event->type() == QEvent::MouseButtonPress)
            LogTabClick(*static_cast<const QTabBar*>(watched), *static_cast<QMouseEvent*>(event));
        return false;
    }
    if (rowViewports_.contains(watched)) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            if (const auto* view = qobject_cast<const QAbstractItemView*>(watched->parent()))
                LogRowClick(*view, *static_cast<QMouseEvent*>(event));
        return false;
    }
    switch (event->type()) {
        // The Alt key reaches the button as a shortcut a moment before the click that it makes.
        case QEvent::Shortcut:
            shortcutOn_ = qobject_cast<QPushButton*>(watched);
            shortcut_ = static_cast<QShortcutEvent*>(event)->key().toString();
            return false;
        case QEvent::MouseButtonPress: shortcutOn_ = nullptr; return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: break;
        default: return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!keysComeAsPresses_.contains(watched)) {
        // Enter clicks the button as it goes down, and Space as it comes up, inside the key's handling: the click is
        // the key's.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const auto* button = qobject_cast<const QPushButton*>(watched);
        const bool clicks =
            event->type() == QEvent::KeyPress ? enter : key->key() == Qt::Key_Space && button && button->isDown();
        if (clicks && !key->isAutoRepeat() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyOn_ = qobject_cast<QPushButton*>(watched);
            key_ = ResponderHub::Named(
                {.Key = ResponderKey::Unknown, .Source = PressSource::Keyboard, .VirtualKey = VirtualKeyOf(*key)});
            // Handled by the time the queued call runs; a click after it is not the key's.
            QMetaObject::invokeMethod(
                this, [this] { keyOn_ = nullptr; }, Qt::QueuedConnection);
        }
        return false;
    }
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Escape: return true;
        default: return false;
    }
}
