#pragma once

#include <QObject>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSet>

#include <functional>

class QAbstractItemView;
class QMouseEvent;
class QPushButton;
class QTabBar;
class QWidget;

/// The mouse's clicks on a teacher's page or window that the hub's presses work too, logged by the window as the hub
/// logs each press it gives ("Acted Input: a click on cmdLibrary by frmMainMenu"), so that the log tells every way the
/// teacher worked it. A button's Alt key is told from a click ("Alt+L on cmdLibrary"). A click that the window makes
/// itself while it takes a press, as the remote's select key presses the button in focus, is the press's, which the
/// hub logs. A click that Enter or Space typed at a button makes, where the keyboard's reader gives the key its own
/// way, is named as the reader names the key ("Wand = 0, Key = 0 (Enter) on cmdOK"), and so logged once, here, with
/// what it did. It reads the window's name as each click is logged.
class LoggedClicks final : public QObject {
public:
    /// A child of `parent`, the window by default; it must not outlive the window.
    explicit LoggedClicks(QWidget& window, QObject* parent = nullptr);

    /// `call`, made by a click on the button named `name`, with the click logged before it runs, and so before any
    /// window that it opens. An empty call stays empty.
    [[nodiscard]] std::function<void()> Logging(const QString& name, std::function<void()> call);
    /// Tells `button`'s Alt key from a click on it. With `keysComeAsPresses`, the keys that the hub gives the window as
    /// presses (the arrows, Enter, Space and Esc) do not reach the button as well, which would move the focus on an
    /// arrow, be pressed by Space or close its dialog on Esc, so that each key acts once and is logged once.
    void Watch(QPushButton& button, bool keysComeAsPresses = true);
    /// Whether `button` is one whose clicks a LoggedClicks logs, keys' clicks too (Watch without keysComeAsPresses):
    /// Space typed at it clicks it as it comes up, and that click is logged as the key, with what it did.
    [[nodiscard]] static bool LogsKeyClicksOf(const QObject& button);
    /// Logs `button`'s Alt key as it clicks the button, and leaves the mouse's clicks on it unlogged: for a box whose
    /// answers are logged as what they answer. A key typed at it, Enter or Space, is the keyboard reader's to log.
    void LogShortcutOf(QPushButton& button);
    /// Logs what the mouse did on a control that is no button, a tile say: `what`, as "a click on picOpt2".
    void Log(const QString& what) const;
    /// Logs the mouse's clicks on the rows of every list and tree that stands in `within` now, once each, as the click
    /// comes, before the list handles it and so before anything that it opens: by the row's text and the list's name,
    /// or its nearest named holder's (`a click on "II. Physical Science" in ftgTrees`), a double or a right click as
    /// such, one on a branch's sign as that; a click beside every row is refused, as it changes nothing. So are the
    /// clicks on its tabs, by the tab they turn to.
    void WatchRows(QWidget& within);
    /// What made the click that the button named `name` gives now, as the log names it: its Alt key ("Alt+I on
    /// cmdOK"), Enter typed at it ("Wand = 0, Key = 0 (Enter) on cmdOK"), or the mouse ("a click on cmdOK"); for a
    /// window that logs the click with what became of it.
    [[nodiscard]] QString ClickOf(const QString& name);
    /// What makes the click that `control` gives now, as the log names it, for a window that logs its controls' clicks
    /// itself: its Alt key ("Alt+Q on btnClose"), a key typed at it that goes its own way, as Space or Enter
    /// ("Wand = 0, Key = 0 (Space) on btnClose"), which is then logged once, by the window, or else the mouse ("a click
    /// on btnClose").
    [[nodiscard]] static QString ClickOn(const QObject& control);
    /// Tells that the Alt key `key` has set off the click that `button` makes a moment later, for ClickOn: the
    /// keyboard's reader, which sees every button's Alt key, tells it.
    static void AltKeyClicks(const QObject& button, const QString& key);
    /// While the value lives, the window takes a press, and the clicks it makes are not logged.
    [[nodiscard]] QScopedValueRollback<bool> TakingPress() { return QScopedValueRollback<bool>(takingPress_, true); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    bool takingPress_ = false;
    QPointer<QPushButton> shortcutOn_;
    QString shortcut_;
    /// The button that Enter or Space is typed at, while that key is handled, and the key as the log names it.
    QPointer<QPushButton> keyOn_;
    QString key_;
    /// The buttons that leave the hub's keys to the window.
    QSet<const QObject*> keysComeAsPresses_;
    /// Logs the click `event` on the rows of `view`, whose viewport it came to.
    void LogRowClick(const QAbstractItemView& view, const QMouseEvent& event) const;
    /// The viewports of the lists whose rows' clicks are logged.
    QSet<const QObject*> rowViewports_;
    /// Logs the click `event` on `tabs`: the tab it turns to, or why it turned none.
    void LogTabClick(const QTabBar& tabs, const QMouseEvent& event) const;
    /// The tabs whose clicks are logged.
    QSet<const QObject*> tabBars_;
};
