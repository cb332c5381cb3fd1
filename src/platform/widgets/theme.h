#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

#include <optional>

class QAbstractButton;

/// The colours of every window.
struct Theme {
    static constexpr QColor Window{0xf3, 0xf4, 0xf8};
    static constexpr QColor Surface{0xff, 0xff, 0xff};
    static constexpr QColor Border{0xd5, 0xd9, 0xe2};
    static constexpr QColor Text{0x1e, 0x24, 0x33};
    static constexpr QColor MutedText{0x62, 0x6b, 0x7f};
    static constexpr QColor Accent{0x33, 0x5c, 0xd6};
    static constexpr QColor AccentTint{0xe3, 0xea, 0xfd};
    /// The dark ground of banners and navigation bars.
    static constexpr QColor Banner{0x1b, 0x25, 0x4b};
    /// The desk that a page preview lies on.
    static constexpr QColor Desk{0xdd, 0xe0, 0xe8};
    static constexpr QColor Success{0x1c, 0x80, 0x4a};
    static constexpr QColor Warning{0xa8, 0x62, 0x00};
    static constexpr QColor Danger{0xc6, 0x32, 0x32};
};

/// Gives the application its style, palette, font and icons. Call once, before the first window.
void ApplyTheme();

/// A Breeze icon by name ("document-save"), or a resource by path (":/art/logo.svg").
[[nodiscard]] QIcon ThemeIcon(const QString& name);

/// The icon as a silhouette in one colour, for dark grounds.
[[nodiscard]] QIcon TintedIcon(const QIcon& icon, const QColor& color);

enum class ButtonColor { Red = 0, Green = 1, Blue = 2, Yellow = 3, Purple = 4, Black = 5 };

/// A coloured face, lighter under the pointer and darker while pressed. Blue is the accent colour.
void SetButtonColor(QAbstractButton* button, ButtonColor color);

/// `from` at 0, `to` at 1; the fraction is kept within that range.
[[nodiscard]] QColor BlendColors(const QColor& from, const QColor& to, double fraction);

/// How far apart two colours stand for the eye, from their relative luminance: 1 for the same lightness, up to 21 for
/// black on white.
[[nodiscard]] double ContrastRatio(const QColor& a, const QColor& b);

/// The least contrast of text with its ground that reads from the back of a classroom on a projector.
inline constexpr double kReadableContrast = 4.5;

/// The contrast at which a colour that carries meaning stands by itself in large text read across a classroom, where
/// a projector washes out the colours that only just read on a screen.
inline constexpr double kProjectedContrast = 7.0;

/// Black or white, whichever stands further from `ground`.
[[nodiscard]] QColor ReadableTextOn(const QColor& ground);

/// `colour` where it reads on `ground`, else the nearest shade of it, towards white or black, that does: a team's
/// colour written on a dark or light ground.
[[nodiscard]] QColor ReadableShade(const QColor& colour, const QColor& ground);

/// `colour` where it reads on `ground`, else the nearest lighter or darker shade of its own hue and saturation that
/// does, so that a green stays a vivid green on a saturated ground rather than pale towards white; `ReadableShade`
/// where no such shade reads.
[[nodiscard]] QColor VividShade(const QColor& colour, const QColor& ground);

/// `colour` where it reads on `ground` at `least`, else the nearest lighter or darker shade of its own hue and
/// saturation that does; none where no shade of its hue does.
[[nodiscard]] std::optional<QColor> HueShadeReading(const QColor& colour, const QColor& ground, double least);
