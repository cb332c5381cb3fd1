/*
 * Declares a proxy style that takes over the painting and measuring of chosen controls and leaves
 * the rest to its base. Qt calls the public overrides; the drawing ones pass the larger controls
 * on to the private methods. All of them are const and the class has no fields, so one instance
 * can serve many widgets.
 */
#pragma once

#include <QProxyStyle>

/// Fusion with flat, rounded, roomier controls. It is painted rather than given as a style sheet, so that a widget's
/// palette still decides its colours.
class FlatStyle : public QProxyStyle {
public:
    FlatStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
    // Starts from the base style's size and adds room for the larger faces.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override;

private:
    // Reached only through drawControl, which has already cast the option.
    void DrawButtonLabel(const QStyleOptionButton& option, QPainter* painter, const QWidget* widget) const;
    // These three receive the general option and look up the parts' places through subControlRect.
    void DrawComboBox(const QStyleOptionComplex& option, QPainter* painter, const QWidget* widget) const;
    void DrawSpinBox(const QStyleOptionComplex& option, QPainter* painter, const QWidget* widget) const;
    void DrawScrollBar(const QStyleOptionComplex& option, QPainter* painter, const QWidget* widget) const;
};
