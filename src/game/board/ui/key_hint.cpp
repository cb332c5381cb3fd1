/*
 * Keeps a caption in step with another widget by filtering that widget's events. The line is up
 * only while the button is shown and there is a text, so SetKey and the event filter both test the
 * two conditions.
 */
#include "game/board/ui/key_hint.h"

#include <QEvent>

KeyHint::KeyHint(const QString& name, QWidget& button, QWidget* parent) : QLabel(parent), button_(button) {
    setObjectName(name);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
    setPalette(colors);
    setVisible(button.isVisibleTo(parent));
    button.installEventFilter(this);
}

void KeyHint::SetKey(bool keyboard, const QString& key) {
    setText(key.isEmpty() ? QString() : (keyboard ? u"Keyboard: "_qs : u"Remote: "_qs) + key);
    // isHidden tells of the button alone, where isVisible would also be false under a hidden
    // parent and keep the line away when the board opens.
    setVisible(!button_.isHidden() && !text().isEmpty());
}

bool KeyHint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &button_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        setVisible(event->type() == QEvent::Show && !text().isEmpty());
    // A button brought above the board brings its line along.
    if (watched == &button_ && event->type() == QEvent::ZOrderChange && parentWidget() == button_.parentWidget())
        stackUnder(&button_);
    return QLabel::eventFilter(watched, event);
}
