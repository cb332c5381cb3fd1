/*
 * Watches the application's key events without taking them, keeps the state of each key in keys_,
 * and on a timer compares it with the bindings, reporting a binding once its key has gone from
 * down to up. The filter only records; the reports come from Poll, while the reader is enabled and
 * the hub is at rest.
 */
#include "responders/ui/key_reader.h"

#include <QApplication>
#include <QKeyEvent>

#include "responders/responder_hub.h"
#include "responders/virtual_keys.h"

namespace {

constexpr int kPollMilliseconds = 100;

}  // namespace

KeyReader::KeyReader(QWidget& screen, const ResponderHub& hub, Report report)
    : screen_(&screen), hub_(hub), report_(std::move(report)) {
    qApp->installEventFilter(this);
    poll_.setInterval(kPollMilliseconds);
    connect(&poll_, &QTimer::timeout, this, &KeyReader::Poll);
}

KeyReader::~KeyReader() {
    qApp->removeEventFilter(this);
}

void KeyReader::Init() {
    bindings_.clear();
}

void KeyReader::Bind(int virtualKey, int player, const QString& command) {
    bindings_.push_back({virtualKey, player, command, false});
}

void KeyReader::ClearKeys() {
    // Down is left alone, so a key still held goes on counting as down.
    for (auto& [key, state] : keys_)
        state.PressedSinceQuery = false;
}

void KeyReader::ForgetKey(const QKeyEvent& event) {
    const int code = VirtualKeyOf(event);
    if (code == 0)
        return;
    keys_[code] = {};
    // Without this the next poll would see the key go from down to up and report it.
    for (Binding& binding : bindings_)
        if (binding.Key == code)
            binding.WasDown = false;
}

void KeyReader::SetEnabled(bool enabled) {
    ClearKeys();
    enabled_ = enabled;
}

void KeyReader::StartPolling() {
    poll_.start();
}

void KeyReader::StopPolling() {
    poll_.stop();
}

bool KeyReader::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !screen_ || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Each event reaches the filter once for every widget it is passed to; the first is enough.
    auto* widget = static_cast<QWidget*>(watched);
    const QWidget* focus = QApplication::focusWidget();
    // With a focus widget the key counts there, without one at the window itself. Repeats are left
    // out, as a held key is one press.
    if (key->isAutoRepeat() || widget->window() != screen_->window() || (focus ? focus != widget : !widget->isWindow()))
        return false;
    int code = VirtualKeyOf(*key);
    if (NumberPadDigits && key->modifiers().testFlag(Qt::KeypadModifier))
        if (const int digit = NumberPadDigitOf(key->key()); digit != 0)
            code = digit;
    if (code == 0)
        return false;
    KeyState& state = keys_[code];
    state.Down = type == QEvent::KeyPress;
    if (state.Down)
        state.PressedSinceQuery = true;
    return false;
}

void KeyReader::Poll() {
    if (!enabled_ || !hub_.AtRest())
        return;
    // Every binding of a key sees the same state, and a tap between two polls counts as down once.
    std::unordered_map<int, bool> down;
    // A tap that began and ended since the last poll has Down false but PressedSinceQuery true:
    // this poll sees it down, the next sees it up and reports it.
    for (auto& [key, state] : keys_) {
        const bool pressed = std::exchange(state.PressedSinceQuery, false);
        down[key] = state.Down || pressed;
    }
    const QPointer<KeyReader> alive(this);
    // Goes by index and reads the size anew, since report_ may call Init or Bind and so change
    // bindings_; the reference is not used after the call.
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        Binding& binding = bindings_[i];
        const bool isDown = binding.Key != 0 && down[binding.Key];
        const bool fire = binding.WasDown && !isDown;
        // Noted before the checks below, so that a binding passed over or cut short does not fire
        // again for the same release.
        binding.WasDown = isDown;
        if (!fire)
            continue;
        // A binding without a command reports its key's code as a character: 65 gives "A".
        const QString text = binding.Command.isEmpty() ? QString(QChar(binding.Key)) : binding.Command;
        if (text == u"-")
            continue;
        if (!enabled_)
            return;
        report_(binding.Player, text);
        // The report may have destroyed this reader, after which no member may be touched.
        if (!alive)
            return;
    }
}
