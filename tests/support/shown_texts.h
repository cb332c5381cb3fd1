#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <vector>

#include "game/board/ui/board_button.h"
#include "game/look/ui/readable_label.h"
#include "platform/widgets/theme.h"

/// A text that a game screen shows, with the colour it is drawn in and the contrast that it shows with what it stands
/// on.
struct ShownText {
    QString Name;
    QString Text;
    QColor Color;
    QColor Ground;
    double Contrast = 0;
};

/// The ground of a text as the screen draws it: the average of the pixels under the widget that are not of the text's
/// own colour or its blend into the ground.
inline QColor GroundUnder(const QImage& shown, const QRect& area, const QColor& text) {
    double r = 0, g = 0, b = 0;
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!shown.rect().contains(x, y))
                continue;
            const QColor pixel = shown.pixelColor(x, y);
            if (ContrastRatio(pixel, text) < 1.5)
                continue;
            r += pixel.redF();
            g += pixel.greenF();
            b += pixel.blueF();
            ++count;
        }
    }
    if (count == 0)
        return text;
    return QColor::fromRgbF(static_cast<float>(r / count), static_cast<float>(g / count),
                            static_cast<float>(b / count));
}

/// Every text that shows in the window, but for those of controls that cannot be used: labels, buttons and the board's
/// buttons, each with the contrast it shows. A label that chooses a plate for itself gives the contrast it shows on it;
/// for the rest the ground is read from the window's picture, so that a style sheet's or a parent's colour counts as it
/// is seen.
inline std::vector<ShownText> ShownTexts(QWidget& window) {
    const QImage shown = window.grab().toImage();
    std::vector<ShownText> texts;
    const auto add = [&](QWidget& widget, const QString& text, const QColor& color, std::optional<double> contrast) {
        // A control that cannot be used is dimmed on purpose, to say so.
        if (!widget.isVisibleTo(&window) || !widget.isEnabled() || text.trimmed().isEmpty() || widget.width() <= 0)
            return;
        const QRect area(widget.mapTo(&window, QPoint(0, 0)), widget.size());
        const QColor ground = GroundUnder(shown, area, color);
        texts.push_back({widget.objectName(), text, color, ground, contrast.value_or(ContrastRatio(color, ground))});
    };
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        widget->ensurePolished();
        if (auto* readable = dynamic_cast<ReadableLabel*>(widget); readable && readable->pixmap().isNull())
            add(*readable, readable->text(), readable->TextColor(), readable->ShownContrast());
        else if (auto* label = qobject_cast<QLabel*>(widget); label && label->pixmap().isNull())
            add(*label, label->text(), label->palette().color(label->foregroundRole()), std::nullopt);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(*button, button->text(), button->palette().color(QPalette::ButtonText), std::nullopt);
        else if (auto* board = qobject_cast<BoardButton*>(widget); board && !board->HasPicture())
            add(*board, board->Caption(), board->TextColor(), board->ShownContrast());
    }
    return texts;
}

/// Whether every text that the window shows stands at least `least` apart from its ground; the failure names each
/// that does not, with its colours.
[[nodiscard]] inline testing::AssertionResult EveryTextReads(QWidget& window, double least = kReadableContrast) {
    QStringList faults;
    for (const ShownText& text : ShownTexts(window)) {
        if (text.Contrast < least)
            faults << u"%1 \"%2\": %3 on %4, %5 to 1"_qs.arg(text.Name, text.Text.left(40), text.Color.name(),
                                                             text.Ground.name(),
                                                             QString::number(text.Contrast, 'f', 2));
    }
    if (faults.isEmpty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << faults.join(u"\n"_qs).toStdString();
}
