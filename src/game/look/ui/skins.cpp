/*
 * Changes only the look of widgets handed in, through their pictures, text colour and palette, and
 * keeps no state.
 */
#include "game/look/ui/skins.h"

#include <QLinearGradient>

#include "game/look/ui/embedded_pictures.h"
#include "game/look/ui/skinned_button.h"

void ApplyRaceButtonSkin(SkinnedButton& button, int colour) {
    if (colour >= 0 && colour <= 2)
        button.SetPictures(RaceButtonFaces(colour, button.size().isEmpty() ? button.sizeHint() : button.size()));
    button.SetTextColor(Qt::white);
}

void ApplyDialogGradient(QWidget& container) {
    QLinearGradient gradient(0, 0, 0, 1);
    // Object mode measures the end points as fractions of the painted area, so 0 to 1 spans its
    // full height at any size.
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, QColor(70, 40, 110));
    gradient.setColorAt(1, QColor(20, 20, 60));
    QPalette palette = container.palette();
    palette.setBrush(QPalette::Window, gradient);
    palette.setColor(QPalette::WindowText, Qt::white);
    container.setPalette(palette);
    container.setAutoFillBackground(true);
}
