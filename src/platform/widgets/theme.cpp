/*
 * Sets the look of the whole application and works out the colours that text and buttons take on a
 * given ground. The style, palette, font and icon theme are set on the application itself, while
 * button colours go into the palette of a single button. The shade functions share one scheme:
 * they measure contrast by luminance, choose black or white as the direction to move in, and step
 * that way until the contrast is enough. Alpha plays no part in blending or measuring, so colours
 * are treated as opaque.
 */
#include "platform/widgets/theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

#include "platform/widgets/flat_style.h"

namespace {

// Also serves placeholder text and the selection bar of disabled views.
constexpr QColor kDisabledText{0x9a, 0xa1, 0xb1};
/// What a coloured button's face fades towards while it is disabled.
constexpr QColor kDisabledFace{0x8a, 0x8f, 0x9c};

QPalette ThemePalette() {
    QPalette palette(Theme::Surface, Theme::Window);
    // Setting a role without a group writes it for all groups, so the disabled colour has to come
    // second or it would be overwritten.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, Theme::Text);
        palette.setColor(QPalette::Disabled, role, kDisabledText);
    }
    for (const auto role : {QPalette::Base, QPalette::Button}) {
        palette.setColor(role, Theme::Surface);
        palette.setColor(QPalette::Disabled, role, Theme::Window);
    }
    palette.setColor(QPalette::AlternateBase, QColor(0xf8, 0xf9, 0xfc));
    palette.setColor(QPalette::Highlight, Theme::Accent);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, kDisabledText);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, Theme::Accent);
    palette.setColor(QPalette::PlaceholderText, kDisabledText);
    palette.setColor(QPalette::Mid, Theme::Border);
    palette.setColor(QPalette::ToolTipBase, Theme::Banner);
    palette.setColor(QPalette::ToolTipText, Qt::white);
    return palette;
}

QColor FaceColor(ButtonColor color) {
    switch (color) {
        case ButtonColor::Red: return Theme::Danger;
        case ButtonColor::Green: return Theme::Success;
        case ButtonColor::Yellow: return {0xf7, 0xc9, 0x3e};
        case ButtonColor::Purple: return {0x74, 0x43, 0xc4};
        case ButtonColor::Black: return {0x22, 0x25, 0x2c};
        // Blue, like a value outside the enum, ends at the accent colour below.
        case ButtonColor::Blue: break;
    }
    return Theme::Accent;
}

}  // namespace

void ApplyTheme() {
    QApplication::setStyle(new FlatStyle);
    QApplication::setPalette(ThemePalette());
    // Tooltips keep a palette of their own, which the application's does not replace.
    QToolTip::setPalette(ThemePalette());
    QApplication::setFont(QFont(u"Liberation Sans"_qs, 10));
    // Without a desktop Qt knows no icon folders.
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << u"/usr/share/icons"_qs);
    QIcon::setThemeName(u"breeze"_qs);
}

QIcon ThemeIcon(const QString& name) {
    if (name.isEmpty())
        return {};
    // A leading colon marks a resource path; other names are looked up in the icon theme.
    return name.startsWith(u':') ? QIcon(name) : QIcon::fromTheme(name);
}

QIcon TintedIcon(const QIcon& icon, const QColor& color) {
    QIcon tinted;
    // A null icon yields only null pixmaps, so the result is null too.
    for (const int size : {16, 22, 32, 44}) {
        QPixmap pixmap = icon.pixmap(size);
        if (pixmap.isNull())
            continue;
        QPainter painter(&pixmap);
        // SourceIn keeps the alpha of what is already drawn and replaces its colour, which leaves
        // the shape with its soft edges.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), color);
        painter.end();
        tinted.addPixmap(pixmap);
    }
    return tinted;
}

void SetButtonColor(QAbstractButton* button, ButtonColor color) {
    QPalette palette = button->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Button, FaceColor(color));
        // White on this yellow has a contrast of only about 1.6, black about 13.
        palette.setColor(group, QPalette::ButtonText, color == ButtonColor::Yellow ? Qt::black : Qt::white);
    }
    // Disabled, the face keeps a trace of its colour and dims: the light grey of a plain button would make it the
    // brightest thing on a dark game page.
    const QColor face = BlendColors(FaceColor(color), kDisabledFace, 0.7);
    // Red (198, 50, 50) becomes the face (156, 115, 124), and its text, 45% of the way to white,
    // (201, 178, 183).
    palette.setColor(QPalette::Disabled, QPalette::Button, face);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, BlendColors(face, Qt::white, 0.45));
    button->setPalette(palette);
}

QColor BlendColors(const QColor& from, const QColor& to, double fraction) {
    // Full intensity counts as 256, so that half of it is 128.
    const auto blend = [share = std::clamp(fraction, 0.0, 1.0)](int a, int b) {
        const auto widen = [](int component) { return component == 255 ? 256 : component; };
        // A full channel comes out as 256 and is brought back to 255.
        return std::min(255, qRound(widen(a) + (widen(b) - widen(a)) * share));
    };
    return {blend(from.red(), to.red()), blend(from.green(), to.green()), blend(from.blue(), to.blue())};
}

double ContrastRatio(const QColor& a, const QColor& b) {
    // Each channel is taken back to linear light before it is weighed by how bright the eye finds it.
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of arguments does not matter. The 0.05 keeps
    // black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableTextOn(const QColor& ground) {
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // The better of the two always reaches about 4.58, the square root of 21, so kReadableContrast
    // can be met on any ground, but kProjectedContrast cannot.
    return ContrastRatio(black, ground) >= ContrastRatio(white, ground) ? black : white;
}

QColor VividShade(const QColor& colour, const QColor& ground) {
    return HueShadeReading(colour, ground, kReadableContrast).value_or(ReadableShade(colour, ground));
}

std::optional<QColor> HueShadeReading(const QColor& colour, const QColor& ground, double least) {
    if (ContrastRatio(colour, ground) >= least)
        return colour;
    const bool lighter = ReadableTextOn(ground) == QColor(Qt::white);
    const QColor hsl = colour.toHsl();
    const double from = hsl.lightnessF();
    for (int step = 1; step <= 40; ++step) {
        // Each step covers a fortieth of the way to white or black: from lightness 0.4 upwards,
        // step 10 gives 0.55. The clamp keeps rounding from leaving the range that fromHslF
        // accepts.
        const double lightness = std::clamp(from + (lighter ? 1.0 - from : -from) * step / 40.0, 0.0, 1.0);
        const QColor shade = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness).toRgb();
        if (ContrastRatio(shade, ground) >= least)
            return shade;
    }
    // Even the far end, plain white or black, falls short of `least`.
    return std::nullopt;
}

QColor ReadableShade(const QColor& colour, const QColor& ground) {
    const QColor towards = ReadableTextOn(ground);
    // Step 0 is the colour itself, so one that already reads comes back unchanged.
    for (int step = 0; step <= 20; ++step) {
        const QColor shade = BlendColors(colour, towards, step / 20.0);
        if (ContrastRatio(shade, ground) >= kReadableContrast)
            return shade;
    }
    return towards;
}
