#include "platform/widgets/stray_mnemonics.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

class StrayMnemonics : public QObject {
public:
    using QObject::QObject;

    // A mnemonic that something answers is taken as a shortcut before any key press is sent.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const Qt::KeyboardModifiers held = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        return held == Qt::AltModifier && !key->text().isEmpty() && key->text().front().isPrint() &&
               static_cast<QWidget*>(watched)->testAttribute(Qt::WA_InputMethodEnabled);
    }
};

}  // namespace

void DropStrayMnemonics() {
    qApp->installEventFilter(new StrayMnemonics(qApp));
}
