/*
 * Turns the captions of the window in front by one character per tick of scroll_, and runs a small
 * cycle on shake_: draw a wait, count it down, then either shake or show a message. wait_ and
 * shaking_ hold the place in that cycle between ticks. Both steps ask front_ anew, so the joke
 * follows the window in front.
 */
#include "responders/ui/joke_mode.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

#include "common/ui/message_box.h"

namespace {

constexpr int kScrollMilliseconds = 100;
/// The shake advances in steps of a frame; a wait is counted in them.
constexpr int kShakeMilliseconds = 16;
constexpr int kShakeSteps = 30;

const std::array kNonsense{u"Your wand is feeling a little wobbly today."_qs,
                           u"Please do not feed the responders after midnight."_qs,
                           u"The long cat is long. The long cat is very long."_qs};

}  // namespace

JokeMode::JokeMode(std::function<QWidget*()> front, RandomSource& random, QObject* parent)
    : QObject(parent), front_(std::move(front)), random_(random) {
    scroll_.setInterval(kScrollMilliseconds);
    shake_.setInterval(kShakeMilliseconds);
    connect(&scroll_, &QTimer::timeout, this, &JokeMode::ScrollCaptions);
    connect(&shake_, &QTimer::timeout, this, &JokeMode::Shake);
}

void JokeMode::Start() {
    scroll_.start();
    shake_.start();
}

void JokeMode::ScrollCaptions() {
    QWidget* window = front_();
    if (!window)
        return;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        const QString text = label->text();
        // setText would drop a label's picture, and front() needs a text that is not empty.
        // "Clear" becomes "learC".
        if (text.size() > 1 && label->pixmap().isNull())
            label->setText(text.mid(1) + text.front());
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        const QString text = button->text();
        if (text.size() < 2)
            continue;
        // Option buttons run to the left like labels; the others to the right.
        if (qobject_cast<QRadioButton*>(button))
            button->setText(text.mid(1) + text.front());
        else
            button->setText(text.back() + text.chopped(1));
    }
}

void JokeMode::Shake() {
    QWidget* window = front_();
    // The count runs down even while no window is in front.
    if (shaking_ > 0) {
        --shaking_;
        if (window)
            window->move(window->pos() + QPoint(random_.Integer(-1, 1), random_.Integer(-1, 1)));
        return;
    }
    if (wait_ == 0) {
        // Tenths of a second turned into ticks: a draw of 3 gives 300 / 16 = 18 ticks, one of 15
        // gives 93.
        wait_ = random_.Integer(3, 15) * 100 / kShakeMilliseconds;
        return;
    }
    if (--wait_ > 0)
        return;
    if (random_.Integer(1, 5) == 1) {
        // No shake step runs until MessageBox returns; scroll_ is left running.
        shake_.stop();
        MessageBox(window, kNonsense[random_.Integer(0, int(kNonsense.size()) - 1)], Icon::Exclamation);
        shake_.start();
    } else {
        shaking_ = kShakeSteps;
    }
}
