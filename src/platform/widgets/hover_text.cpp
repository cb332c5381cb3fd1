/*
 * Swaps a label's text as the pointer enters and leaves a control, through an event filter that
 * the control owns and that remembers both texts.
 */
#include "platform/widgets/hover_text.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>

namespace {

class HoverText : public QObject {
public:
    HoverText(QWidget* control, QLabel* label, QString text)
        : QObject(control), label_(label), hoverText_(std::move(text)), restingText_(label->text()) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (label_ && (event->type() == QEvent::Enter || event->type() == QEvent::Leave))
            label_->setText(event->type() == QEvent::Enter ? hoverText_ : restingText_);
        // The control still receives the event.
        return false;
    }

private:
    // Turns null if the label is destroyed before the control.
    QPointer<QLabel> label_;
    QString hoverText_;
    QString restingText_;
};

}  // namespace

void ShowTextOnHover(QWidget* control, QLabel* label, const QString& text) {
    control->installEventFilter(new HoverText(control, label, text));
}
