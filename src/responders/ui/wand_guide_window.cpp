#include "responders/ui/wand_guide_window.h"

#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <span>
#include <vector>

#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/screen_edge_dock.h"
#include "platform/widgets/theme.h"
#include "platform/widgets/window_stack.h"
#include "responders/button_maps.h"
#include "responders/ui/logged_clicks.h"
#include "responders/ui/remote_pictures.h"

namespace {

/// The drawn guide's size at the design size.
constexpr QSize kDrawnSize(640, 400);
/// What a window manager's frame and a panel of the desktop may take around the window.
constexpr QSize kRoomAround(40, 60);
/// How much smaller than its design the guide may be drawn to stand beside an on-screen remote.
constexpr double kLeastShrink = 0.75;

/// The label of the number keys from `first` to `last` on a remote of `kind`: "1 to 4", or the mini wand's "A to D";
/// at the keyboard its digits as the caps of keys, "[1] to [4]".
QString NumberKeysLabel(ResponderKind kind, bool atKeyboard, int first, int last) {
    const auto label = [kind, atKeyboard](int digit) {
        const std::optional<ResponderKey> key = DigitKey(digit);
        if (atKeyboard)
            return u"[%1]"_qs.arg(digit);
        return key ? KeyLabel(*key, kind) : QString::number(digit);
    };
    return first == last ? label(first) : u"%1 to %2"_qs.arg(label(first), label(last));
}

/// How the teacher's remote of `kind` shows `key`: the clicker names its keys by letter and number, the mini wand has
/// its own select and menu keys; the large wand's corner keys carry no caption and are named by where they stand.
QString KeySymbol(ResponderKind kind, ResponderKey key) {
    const bool mini = kind == ResponderKind::MiniWand;
    const bool clicker = kind == ResponderKind::Clicker;
    switch (key) {
        case ResponderKey::Enter: return clicker ? u"J/0"_qs : mini ? u"\u26A1"_qs : u"\u25CF"_qs;
        case ResponderKey::Left: return clicker ? u"<<"_qs : u"\u25C0"_qs;
        case ResponderKey::Right: return clicker ? u">>"_qs : u"\u25B6"_qs;
        case ResponderKey::Up: return clicker ? u"H/8"_qs : u"\u25B2"_qs;
        case ResponderKey::Down: return clicker ? u"I/9"_qs : u"\u25BC"_qs;
        case ResponderKey::Question: return clicker ? u"G/7"_qs : mini ? u"\u2605"_qs : u"?"_qs;
        case ResponderKey::Minus: return u"\u2212"_qs;
        case ResponderKey::Point: return u"."_qs;
        case ResponderKey::Slash: return u"/"_qs;
        case ResponderKey::UpperLeft: return u"[upper left]"_qs;
        case ResponderKey::UpperRight: return u"[upper right]"_qs;
        case ResponderKey::LowerRight: return u"[lower right]"_qs;
        default: return KeyLabel(key, kind);
    }
}

/// Whether the teacher's remote of `kind` has `key`: a line of the guide names only the keys he can press.
bool RemoteHasKey(ResponderKind kind, ResponderKey key) {
    if (kind == ResponderKind::Clicker) {
        for (int button = 0; button <= 11; ++button)
            if (ClickerButtonKey(button) == key)
                return true;
        return false;
    }
    const std::span<const WandButton> buttons =
        kind == ResponderKind::MiniWand ? MiniWandButtons() : LargeWandButtons();
    return std::ranges::any_of(buttons, [key](const WandButton& button) { return button.Key == key; });
}

/// The number keys that the teacher's remote of `kind` has, as digits from `First` to `Last`, 0 first: the mini wand
/// has four, A to D; the clicker six, its keys 7 to 10 being the teacher's arrows, select and menu keys.
GuideNumberKeys NumberKeysOf(ResponderKind kind) {
    switch (kind) {
        case ResponderKind::MiniWand: return {.First = 1, .Last = 4};
        case ResponderKind::Clicker: return {.First = 1, .Last = 6};
        default: return {.First = 0, .Last = 9};
    }
}

/// What the teacher's remote does while the guide stands over a game, a line to each key that his remote has. Every
/// key closes the guide; over a game that the guide passes the teacher's press on to, it then does what it does in
/// that game. Over one that takes none, as the race and the tug of war, a key does nothing more, and the page says so
/// first: what follows is what the keys do once the guide has gone, the menu key opening no menu now. A line that
/// names no key tells what the class may do beneath, as a player's answer that counts there and leaves the guide up.
/// The lines of the drawn guide, and how many of them, from its start and from its end, are notes around those of the
/// keys, drawn apart from them.
struct GuidePage {
    QStringList Lines;
    int NotesFirst = 0;
    int NotesLast = 0;
};

/// How the teacher presses `key`: as his remote of `kind` shows it, or at the keyboard by the keys that give it there,
/// each as the cap of a key; none where he has no key for it.
QStringList KeysFor(ResponderKind kind, const std::optional<TeachersKeyboard>& keyboard, ResponderKey key) {
    if (!keyboard)
        return RemoteHasKey(kind, key) ? QStringList{KeySymbol(kind, key)} : QStringList{};
    QStringList caps;
    for (const QString& name : KeysGiving(*keyboard, key))
        caps << u"[%1]"_qs.arg(name);
    return caps;
}

/// The teacher's number keys, as digits from `First` to `Last`: those of his remote, or the keyboard's digits that the
/// screen reads as his; `Last` stands below `First` where he has none.
GuideNumberKeys NumberKeysOf(ResponderKind kind, const std::optional<TeachersKeyboard>& keyboard) {
    if (!keyboard)
        return NumberKeysOf(kind);
    GuideNumberKeys has{.First = 10, .Last = -1};
    for (const KeyboardCap& typed : *keyboard)
        if (const int digit = KeyDigit(typed.Gives); digit >= 0) {
            has.First = std::min(has.First, digit);
            has.Last = std::max(has.Last, digit);
        }
    return has;
}

GuidePage TeachersKeys(ResponderKind kind, const std::optional<TeachersKeyboard>& keyboard, bool passesOn,
                       const std::vector<GuideNumberKeys>& numbers, const std::optional<GuideMoves>& moves) {
    if (!passesOn && !moves)
        return {{keyboard ? u"any key only closes this guide"_qs : u"any of its keys only closes this guide"_qs}, 1, 0};
    using enum ResponderKey;
    const GuideMoves does = moves.value_or(GuideMoves{{{Enter}, u"goes on, and chooses"_qs},
                                                      {{Left, Right}, u"move left and right"_qs},
                                                      {{Up, Down}, u"move up and down"_qs}});
    const auto line = [kind, &keyboard](const std::vector<ResponderKey>& keys, const QString& what,
                                        const QStringList& atKeyboard = {}) {
        QStringList shown;
        for (const ResponderKey key : keys)
            shown << KeysFor(kind, keyboard, key);
        if (keyboard)
            for (const QString& name : atKeyboard)
                shown << u"[%1]"_qs.arg(name);
        // At the keyboard one key may give two of the remote's, as Space the select key and Right.
        shown.removeDuplicates();
        return shown.isEmpty() ? QString() : shown.join(u"  "_qs) + u"  "_qs + what;
    };
    QStringList lines;
    if (!passesOn)
        lines << u"each key only closes this guide; once it has closed:"_qs;
    QStringList beneath;
    bool menuSaid = false;
    for (const GuideMove& move : does) {
        if (move.Keys.empty() && move.AtKeyboard.isEmpty()) {
            beneath << move.Does;
            continue;
        }
        if (const QString shown = line(move.Keys, move.Does, move.AtKeyboard); !shown.isEmpty())
            lines << shown;
        menuSaid = menuSaid || std::ranges::find(move.Keys, Question) != move.Keys.end();
    }
    if (const QString menu = line({Question}, u"opens the teacher's menu"_qs); !menuSaid && !menu.isEmpty())
        lines << menu;
    const GuideNumberKeys has = NumberKeysOf(kind, keyboard);
    for (const GuideNumberKeys& keys : numbers) {
        // A key of 0 stands after 9 on the remote; one without it starts at 1.
        const int first = keys.First == 0 && has.First > 0 ? 1 : std::max(keys.First, has.First);
        const int last = std::min(keys.Last, has.Last);
        if (first <= last)
            lines << u"%1  %2"_qs.arg(NumberKeysLabel(kind, keyboard.has_value(), first, last), keys.Does);
    }
    // Esc, which no remote has, only closes it.
    if (passesOn)
        beneath.prepend(keyboard ? u"each key also closes this guide, and Esc only closes it"_qs
                                 : u"each key also closes this guide"_qs);
    return {lines + beneath, passesOn ? 0 : 1, int(beneath.size())};
}

/// The remote beside what its keys do, or at one keyboard what its keys do alone, drawn `factor` times the design size.
QPixmap DrawnGuide(ResponderKind kind, bool atKeyboard, const GuidePage& page, double factor) {
    const QStringList& lines = page.Lines;
    QPixmap picture(kDrawnSize * factor);
    picture.fill(Theme::Surface);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(factor, factor);
    // The text stands beside the remote's picture, or across the page where the teacher has none.
    const int left = atKeyboard ? 40 : 220;
    if (!atKeyboard) {
        const QPixmap remote = kind == ResponderKind::Clicker
                                   ? RemotePictures::Clicker()
                                   : RemotePictures::Wand(kind == ResponderKind::MiniWand, true);
        // Drawn at the picture's own pixels, so that it stays sharp when grown.
        const QPixmap sharp = remote.scaledToHeight(static_cast<int>(368 * factor), Qt::SmoothTransformation);
        painter.drawPixmap(QRectF(24, 16, sharp.width() / factor, 368), sharp, sharp.rect());
    }
    QFont font = painter.font();
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Theme::Text);
    const int textWidth = kDrawnSize.width() - 20 - left;
    painter.drawText(QRect(left, 24, textWidth, 32),
                     atKeyboard ? u"The teacher's keys at the keyboard"_qs : u"The teacher's remote"_qs);
    font.setBold(false);
    // The lines share what the picture leaves below the title, each given as much room as one of two lines of text
    // where they have it; a line that runs onto a second takes the room that it needs, and where all do not fit so, the
    // text is smaller.
    constexpr int kRoom = kDrawnSize.height() - 96;
    const int share = lines.isEmpty() ? 44 : std::min(44, kRoom / int(lines.size()));
    std::vector<int> steps;
    for (int pixels = 16; pixels >= 11; --pixels) {
        font.setPixelSize(pixels);
        steps.clear();
        int total = 0;
        for (int i = 0; i < int(lines.size()); ++i) {
            font.setItalic(i < page.NotesFirst || i >= int(lines.size()) - page.NotesLast);
            const QFontMetrics metrics(font);
            const int tall =
                metrics.boundingRect(QRect(0, 0, textWidth, 1000), Qt::TextWordWrap, lines[i]).height() + 4;
            steps.push_back(std::max(share, tall));
            total += steps.back();
        }
        if (total <= kRoom)
            break;
    }
    int top = 80;
    for (int i = 0; i < int(lines.size()); ++i) {
        // The notes before and after the keys' lines say what goes with them, in italics.
        font.setItalic(i < page.NotesFirst || i >= int(lines.size()) - page.NotesLast);
        painter.setFont(font);
        painter.drawText(QRect(left, top, textWidth, steps[i] - 4), Qt::AlignVCenter | Qt::TextWordWrap, lines[i]);
        top += steps[i];
    }
    return picture;
}

}  // namespace

QString GuideFolder(const QString& programFolder, ResponderKind kind) {
    const QString help = QDir(programFolder).filePath(u"bitmaps/Wand Help"_qs);
    if (kind == ResponderKind::MiniWand)
        return help + u"/Small"_qs;
    if (kind == ResponderKind::Clicker)
        return help + u"/VIZE"_qs;
    return help;
}

WandGuideWindow::WandGuideWindow(Guide guide, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint), guide_(std::move(guide)) {
    NameWindow(this, u"frmWandGuide"_qs, tr("Wand Guide"));
    if (guide_.Beneath)
        WindowStack::SetStandsOver(*this, guide_.Beneath);
    // Read from across the room, it grows with the class's screen as the pages do.
    QSize screen = guide_.Screen;
    if (screen.isEmpty()) {
        const QScreen* shownOn = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
        screen = shownOn ? AreaFreeOfDockedBars(*shownOn).size() : kPageDesignScreen;
    }
    ScaleForScreen(*this, screen);
    auto* picture = new QLabel;
    picture->setObjectName(u"imgGuide"_qs);
    picture->setAlignment(Qt::AlignCenter);
    // The stored picture shows the remote, which a teacher at one keyboard has not.
    const QPixmap stored(guide_.Keyboard ? QString() : guide_.PicturePath);
    const QSize design = stored.isNull() ? kDrawnSize : stored.size();
    // Grown as the pages are, keeping its shape, within what the screen leaves beside the buttons above it.
    QSize grown = design * PageScaleOf(*this);
    QSize room = screen - kRoomAround - QSize(0, 3 * fontMetrics().height());
    // Beside an on-screen remote it may be drawn a little smaller than its design, so that none of its lines stands
    // beneath the remote; in less room than that the remote stands over its side.
    const bool besideRemote = !guide_.Room.isEmpty();
    if (besideRemote)
        room = room.boundedTo(guide_.Room - kRoomAround);
    if (grown.width() > room.width() || grown.height() > room.height())
        grown = grown.scaled(room, Qt::KeepAspectRatio);
    const QSize least = besideRemote ? design * kLeastShrink : design;
    grown = grown.expandedTo(least);
    if (stored.isNull()) {
        const GuidePage keys =
            TeachersKeys(guide_.Kind, guide_.Keyboard, static_cast<bool>(guide_.PassOn), guide_.Numbers, guide_.Moves);
        picture->setPixmap(
            DrawnGuide(guide_.Kind, guide_.Keyboard.has_value(), keys, double(grown.width()) / design.width()));
        // What it pictures, for one who cannot see the picture.
        picture->setAccessibleDescription(keys.Lines.join(u'\n'));
    } else {
        picture->setPixmap(stored.scaled(grown, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    // The mouse's clicks and the Alt key are logged as the teacher's keys are.
    auto* clicks = new LoggedClicks(*this);
    QPushButton* video =
        MakeButton(u"btnFlash"_qs, tr("Watch the &Video"), u"media-playback-start"_qs,
                   clicks->Logging(u"btnFlash"_qs, [this] { QDesktopServices::openUrl(QUrl(guide_.VideoAddress)); }));
    clicks->Watch(*video);
    video->setVisible(!guide_.VideoAddress.isEmpty());
    QToolButton* close = MakeIconButton(u"btnClose"_qs, tr("Close"), u"window-close"_qs,
                                        clicks->Logging(u"btnClose"_qs, [this] { this->close(); }));
    SetScaledIconSize(*close, close->iconSize());
    SetScaledIconSize(*video, video->iconSize());
    Column{Row{video, Stretch{}, close}, picture}.AttachTo(this, kControlSpacing);
    // It opens in the middle of the screen, at its own size.
    CenterWindow(this);
}

PressResult WandGuideWindow::TakePress(const AnswerPress& press) {
    // A game beneath that takes its class's answers has had them from the hub before the guide.
    if (!IsTeachersPress(press, guide_.TeacherKeypad))
        return PressResult::Refused(u"a student's key on the guide"_qs);
    QTimer::singleShot(0, this, &QWidget::close);
    // Esc, which no remote has, only closes the guide.
    if (IsKeyboardEscape(press))
        return PressResult::Acted();
    // The press closes the guide either way; what else it did is the screen's to say, by its own reading of the
    // keyboard: a game's screen takes it as keypad 0's.
    return guide_.PassOn ? guide_.PassOn(press) : PressResult::Acted();
}

int WandGuideWindow::KeyboardPresses() const {
    // Any key of the keyboard that the teacher's remote has closes the guide, as a key of that remote does; so does
    // Esc. One passed on keeps its code, for the screen to read as the keyboard's.
    const int keys = KeyboardDigits | KeyboardArrows | KeyboardNumberEntry | KeyboardEscapeClears;
    return guide_.PassOn ? keys | KeyboardKeyCodes : keys;
}

bool WandGuideWindow::LeavesKeyboardKey(int virtualKey) const {
    // A guide that passes its key on gives the screen the digit as the screen reads it, a team's buzzer key too. One
    // that passes nothing on would lose it: it is the player's beneath, where the game takes it as his; else the
    // teacher's, and closes the guide.
    return !guide_.PassOn && virtualKey >= '0' && virtualKey <= '9';
}

DeviceChoices WandGuideWindow::ChoicesForDevice() const {
    // Shown there only while it passes nothing on: a guide that passes the key on leaves the device the game's menu.
    return {.Text = tr("The Wand Guide is open on the screen: any key closes it, and does nothing more."),
            .Choices = {{TypedForKey(ResponderKey::Clear), tr("Close the Wand Guide")}}};
}
