/*
 * Draws remote controls, whole or one key at a time, as pixmaps with transparent surroundings. The
 * three whole remotes are built in one order: PaintBody lays down the shaded case, then PaintKey
 * draws the keys over it, so the body must come first. Wand and server keys take their places from
 * button tables defined elsewhere and their captions from KeyCaption, while the clicker has its
 * own table here, caption included. Nothing is kept between calls except that clicker table, so a
 * change of the lit key means a new picture.
 */
#include "responders/ui/remote_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "platform/widgets/theme.h"

namespace RemotePictures {

namespace {

using K = ResponderKey;

constexpr QColor kStudentBody{0x24, 0x3b, 0x7a};
constexpr QColor kTeacherBody{0x7a, 0x2a, 0x24};
constexpr QColor kKey{0xf4, 0xf5, 0xf9};
constexpr QColor kLit{0xff, 0xd2, 0x3f};
constexpr QColor kKeyText{0x1e, 0x24, 0x33};

// Shades the case from a lighter left edge to a darker right one. The pen and brush it sets stay
// on the painter, so whatever is drawn next must set its own.
void PaintBody(QPainter& painter, const QRectF& area, const QColor& colour, qreal radius) {
    QLinearGradient shade(area.topLeft(), area.topRight());
    shade.setColorAt(0, colour.lighter(135));
    shade.setColorAt(0.5, colour);
    shade.setColorAt(1, colour.darker(140));
    painter.setPen(QPen(colour.darker(170), 2));
    painter.setBrush(shade);
    // The outline is 2 wide and centred on the path, so drawing 1 pixel inside the area keeps its
    // outer half from being cut off at the pixmap's edge.
    painter.drawRoundedRect(area.adjusted(1, 1, -1, -1), radius, radius);
}

// A lit key takes the lit colour in place of `face`, whatever face was asked for.
void PaintKey(QPainter& painter, const QRect& area, const QString& caption, bool lit, const QColor& face = kKey) {
    // All four offsets are equal, so this shifts the key by half a pixel without resizing it, and
    // the outline, 1 wide, covers whole pixels instead of blurring over two.
    const QRectF key = QRectF(area).adjusted(0.5, 0.5, 0.5, 0.5);
    painter.setPen(QPen(QColor(0, 0, 0, 90), 1));
    painter.setBrush(lit ? kLit : face);
    const qreal radius = std::min(key.width(), key.height()) / 3.5;
    painter.drawRoundedRect(key, radius, radius);
    if (caption.isEmpty())
        return;
    QFont font = painter.font();
    font.setBold(true);
    // Half the shorter side, held between 7 and 16 pixels: a key of 25 x 17 gives 8.5, cut to 8,
    // and one of 40 x 40 gives 20, held to 16.
    font.setPixelSize(std::clamp(int(std::min(key.height(), key.width()) * 0.5), 7, 16));
    painter.setFont(font);
    painter.setPen(kKeyText);
    painter.drawText(key, Qt::AlignCenter, caption);
}

}  // namespace

QString KeyCaption(ResponderKey key, bool mini) {
    switch (key) {
        case K::Minus: return u"\u2212"_qs;
        case K::Point: return u"."_qs;
        case K::Slash: return u"/"_qs;
        case K::Up: return u"\u25B2"_qs;
        case K::Down: return u"\u25BC"_qs;
        case K::Left: return u"\u25C0"_qs;
        case K::Right: return u"\u25B6"_qs;
        case K::Enter: return mini ? u"\u26A1"_qs : u"\u25CF"_qs;
        case K::Question: return mini ? u"\u2605"_qs : u"?"_qs;
        case K::True: return u"T"_qs;
        case K::False: return u"F"_qs;
        case K::A:
        case K::B:
        case K::C:
        case K::D:
        // Counts on A to E standing in sequence in ResponderKey: C is two past A, which gives "C".
        case K::E: return QString(QChar(u'A' + (static_cast<int>(key) - static_cast<int>(K::A))));
        default: return KeyLabel(key, mini ? ResponderKind::MiniWand : ResponderKind::LargeWand);
    }
}

// With `lit` empty no key is lit, since an empty optional equals no key.
QPixmap Wand(bool mini, bool teacher, std::optional<ResponderKey> lit) {
    const QSize size = mini ? QSize(kMiniWandWidth, kMiniWandHeight) : QSize(kLargeWandWidth, kLargeWandHeight);
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintBody(painter, QRectF(QPointF(0, 0), size), teacher ? kTeacherBody : kStudentBody, mini ? 40 : 28);
    // The window of the number, which the control's number box sits in.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xe8, 0xf0, 0xd8));
    painter.drawRoundedRect(mini ? QRectF(40, 14, 46, 28) : QRectF(50, 28, 50, 28), 5, 5);
    for (const WandButton& button : mini ? MiniWandButtons() : LargeWandButtons()) {
        if (button.Key == K::Unknown)
            continue;
        // QRect made from two points includes both corners, so a button from 10 to 29 is 20 pixels
        // wide, not 19.
        QRect area(QPoint(button.Left, button.Top), QPoint(button.Right, button.Bottom));
        // The mini wand's arrow keys overlap in its table; drawn smaller, each stays clear of the others.
        if (mini)
            area = area.adjusted(4, 4, -4, -4);
        PaintKey(painter, area, KeyCaption(button.Key, mini), lit == button.Key);
    }
    return picture;
}

QPixmap ServerResponder(std::optional<ResponderKey> lit) {
    QPixmap picture(kServerResponderWidth, kServerResponderHeight);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The body starts 30 pixels down, and the strip above it stays transparent unless a key
    // reaches into it.
    PaintBody(painter, QRectF(0, 30, kServerResponderWidth, kServerResponderHeight - 30), QColor(0x2d, 0x2f, 0x36), 36);
    // The display and the response line, where the control shows its texts.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(124, 145, 105).darker(115));
    painter.drawRoundedRect(QRectF(16, 40, 248, 156), 6, 6);
    for (const WandButton& button : ServerResponderButtons()) {
        const QRect area(QPoint(button.Left, button.Top), QPoint(button.Right, button.Bottom));
        QColor face = kKey;
        if (button.Key == K::True)
            face = QColor(0x5c, 0xb8, 0x5c);
        else if (button.Key == K::False)
            face = QColor(0xd9, 0x53, 0x4f);
        // True and False keep their green and red only while unlit.
        PaintKey(painter, area, KeyCaption(button.Key, false), lit == button.Key, face);
    }
    return picture;
}

// Built on the first call and kept for the life of the program, so the reference stays valid. The
// order of the rows matters, because Clicker finds its lit key by position.
const std::array<ClickerKey, 12>& ClickerKeys() {
    // Laid out in twips on the control: 375 x 255 each, 15 twips a pixel.
    static const std::array<ClickerKey, 12> keys = [] {
        // Left, top, caption and button number. The number is not the row's index: "A/1" is row 0
        // with number 1, and ">>" is row 11 with number 0.
        const std::array<std::tuple<int, int, const char*, int>, 12> table{{{840, 1800, "A/1", 1},
                                                                            {840, 2280, "B/2", 2},
                                                                            {840, 2640, "C/3", 3},
                                                                            {840, 3120, "D/4", 4},
                                                                            {840, 3600, "E/5", 5},
                                                                            {1440, 1800, "F/6", 6},
                                                                            {1440, 2280, "G/7", 7},
                                                                            {1440, 2640, "H/8", 8},
                                                                            {1440, 3120, "I/9", 9},
                                                                            {1440, 3600, "J/0", 10},
                                                                            {840, 4320, "<<", 11},
                                                                            {1440, 4320, ">>", 0}}};
        std::array<ClickerKey, 12> made;
        for (std::size_t i = 0; i < table.size(); ++i) {
            const auto& [left, top, caption, button] = table[i];
            // The divisions are exact for these values: 840 and 1800 give a key at 56, 120, and
            // 375 x 255 gives 25 x 17 pixels.
            made[i] = {QRect(left / 15, top / 15, 375 / 15, 255 / 15), QString::fromLatin1(caption), button};
        }
        return made;
    }();
    return keys;
}

QPixmap KeyPicture(ResponderKey key, ResponderKind kind, bool highlighted) {
    QString caption = KeyCaption(key, kind == ResponderKind::MiniWand);
    if (kind == ResponderKind::Clicker) {
        const int digit = KeyDigit(key);
        // Digits are captioned as in the clicker's own table: 3 gives "C/3", and 0, which follows
        // 9 there, gives "J/0". A key with no digit from 0 to 9 keeps KeyCaption's text.
        caption = digit >= 1 && digit <= 9 ? QString(QChar(u'A' + digit - 1)) + u'/' + QString::number(digit)
                  : digit == 0             ? u"J/0"_qs
                                           : caption;
    }
    QPixmap picture(kKeyPictureSize, kKeyPictureSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // With PaintKey's half-pixel shift and its outline, starting at 1 and taking 3 off the size
    // leaves one clear pixel on all four sides.
    PaintKey(painter, QRect(1, 1, kKeyPictureSize - 3, kKeyPictureSize - 3), caption, highlighted);
    return picture;
}

// `litIndex` is a position in ClickerKeys, not a button number: 0 lights "A/1" and 11 lights ">>".
// An empty value, or one outside 0 to 11, lights nothing.
QPixmap Clicker(std::optional<int> litIndex) {
    QPixmap picture(kClickerWidth, kClickerHeight);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintBody(painter, QRectF(0, 32, 176, 394), QColor(0x1d, 0x5e, 0x5a), 30);
    for (std::size_t i = 0; i < ClickerKeys().size(); ++i) {
        const ClickerKey& key = ClickerKeys()[i];
        PaintKey(painter, key.Area, key.Caption, litIndex == int(i));
    }
    return picture;
}

}  // namespace RemotePictures
