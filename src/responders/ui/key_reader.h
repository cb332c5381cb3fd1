#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <unordered_map>
#include <vector>

class QKeyEvent;
class ResponderHub;

/// Lets players answer from the keyboard as if each held a responder: keys are bound to (player, command) and each
/// release of a bound key is reported once, at the next poll, whichever control has the focus. Only keys typed into
/// the screen's own window count, not those typed into a dialog above it. Polls wait while the hub holds presses.
class KeyReader : public QObject {
    Q_OBJECT

public:
    /// An empty command stands for the key's own character; "-" binds the key silently.
    using Report = std::function<void(int player, const QString& command)>;

    KeyReader(QWidget& screen, const ResponderHub& hub, Report report);
    ~KeyReader() override;

    /// Drops every binding.
    void Init();
    /// The same key may be bound more than once; each binding reports, in binding order.
    void Bind(int virtualKey, int player, const QString& command = {});

    /// Forgets presses made so far, so that they are not reported as new.
    void ClearKeys();
    /// The key of `event`, now down, was taken by a control of the screen (a number typed and entered): neither it
    /// nor its release is reported.
    void ForgetKey(const QKeyEvent& event);
    /// ClearKeys, then switches reporting.
    void SetEnabled(bool enabled);
    [[nodiscard]] bool Enabled() const { return enabled_; }
    void SetEnabledOnly(bool enabled) { enabled_ = enabled; }

    QString Name;
    /// The numeric pad's keys are its digits also with Num Lock off, when its arrows and the like would be the
    /// navigation keys: for players who answer on the pad.
    bool NumberPadDigits = false;

    void StartPolling();
    void StopPolling();
    /// One poll; the timer calls it every 100 ms, and a screen may from its own loop.
    void Poll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Binding {
        int Key = 0;
        int Player = 0;
        QString Command;
        bool WasDown = false;
    };
    struct KeyState {
        bool Down = false;
        bool PressedSinceQuery = false;
    };

    QPointer<QWidget> screen_;
    const ResponderHub& hub_;
    Report report_;
    std::vector<Binding> bindings_;
    std::unordered_map<int, KeyState> keys_;
    bool enabled_ = false;
    QTimer poll_;
};
