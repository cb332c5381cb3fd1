#include "common/ui/box_growth.h"

#include <QLayout>
#include <QScreen>
#include <QWidget>

#include "platform/widgets/page_scale.h"

namespace {

bool boxesGrow = false;

int Grown(int pixels, double factor) {
    return qRound(pixels * factor);
}

}  // namespace

void SetBoxesGrowWithScreen(bool grow) {
    boxesGrow = grow;
}

double BoxGrowth(const QScreen* screen) {
    return boxesGrow && screen ? PageScaleFor(screen->geometry().size()) : 1.0;
}

void GrowBox(QWidget& box, double factor) {
    if (factor <= 1)
        return;
    QFont font = box.font();
    font.setPointSizeF(font.pointSizeF() * factor);
    box.setFont(font);
    // A style sheet over the box, as a game's screen sets for its own buttons, keeps a font set on the box from
    // reaching the controls in it by itself: each control that takes its font from the one it stands in is given it,
    // the outer ones first.
    for (QWidget* control : box.findChildren<QWidget*>()) {
        if (!control->isWindow() && !control->testAttribute(Qt::WA_SetFont))
            control->setFont(control->parentWidget()->font());
    }
    for (QLayout* layout : box.findChildren<QLayout*>()) {
        const QMargins margins = layout->contentsMargins();
        layout->setContentsMargins(Grown(margins.left(), factor), Grown(margins.top(), factor),
                                   Grown(margins.right(), factor), Grown(margins.bottom(), factor));
        if (layout->spacing() > 0)
            layout->setSpacing(Grown(layout->spacing(), factor));
    }
}
