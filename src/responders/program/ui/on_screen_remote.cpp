#include "responders/program/ui/on_screen_remote.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QBitmap>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMoveEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "common/debug_log.h"
#include "platform/widgets/screen_fit.h"
#include "platform/widgets/window_on_screen.h"
#include "platform/widgets/window_stack.h"
#include "platform/widgets/x11_link.h"
#include "responders/responder_hub.h"
#include "responders/responder_settings.h"
#include "responders/serial/clicker_reader.h"
#include "responders/serial/responder_reader.h"
#include "responders/server/server_link.h"
#include "responders/server/ui/server_responder_picture.h"
#include "responders/ui/clicker_picture.h"
#include "responders/ui/remote_pictures.h"
#include "responders/ui/wand_picture.h"

namespace {

/// What an on-screen wand gives as the port of its presses.
constexpr int kOnScreenPort = 4;

}  // namespace

OnScreenRemote::OnScreenRemote(ResponderHub& hub, const ResponderSettings& settings,
                               std::function<ResponderReader*()> clickerReader, ServerLink* link, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      hub_(hub),
      settings_(settings),
      clickerReader_(std::move(clickerReader)) {
    setObjectName(u"frmVirtualWand"_qs);
    setWindowTitle(tr("Virtual Wand"));
    // The teacher answers every window with it, the boxes that hold off the others too.
    WindowStack::SetCompanion(*this);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    const auto teacher = [&settings] { return settings.TeacherKeypad(); };
    wand_ = new WandPicture(teacher, this);
    clicker_ = new ClickerPicture(this);
    server_ = new ServerResponderPicture(
        [this, link](const QString& request, quint64 madeAt) {
            // The teacher's device is his remote: what he sent on it while another program's window stood in place of
            // the program's, which the toolkit gives only now, was meant for that window. A student's is his answer.
            if (server_ && server_->CurrentRemote() == settings_.TeacherKeypad()) {
                if (const QString heldBack = hub_.HeldBackByTheToolkit(madeAt); !heldBack.isEmpty())
                    return WriteDebugLog(
                        u"Dropped Input: the teacher's device sent on %1, %2"_qs.arg(objectName(), heldBack));
            }
            if (link)
                link->Feed(request);
        },
        teacher,
        [link](const QString& deviceAddress) {
            if (!link || !link->Screens())
                return QString();
            // Only a device that is not logged in is shown its screen so: the screen of one logged in goes with the
            // moment of the game, which it is sent as that changes.
            for (const auto* device : link->Responders().All()) {
                if (device->DeviceAddress == deviceAddress && device->Assigned)
                    return QString();
            }
            return link->Screens()->ActivityXml(deviceAddress);
        },
        this);
    for (QWidget* picture : std::initializer_list<QWidget*>{wand_, clicker_, server_})
        picture->hide();

    connect(wand_, &WandPicture::Pressed, this, [this](int keypad, ResponderKey key, quint64 madeAt) {
        if (keypad >= 50)
            return;
        // Stamped as the keyboard's and the receivers' presses are, so that a press made while the screen changed is
        // judged by the moment it was pressed in, not the one it reaches.
        hub_.Deliver({.Port = kOnScreenPort,
                      .Keypad = keypad,
                      .Key = key,
                      .Time = hub_.PressTime(),
                      .Source = PressSource::OnScreenRemote,
                      .MadeAt = madeAt});
    });
    connect(wand_, &WandPicture::HelpAsked, this, [this](int teacherKeypad, quint64 madeAt) {
        hub_.Deliver({.Port = kOnScreenPort,
                      .Keypad = teacherKeypad,
                      .Key = ResponderKey::Question,
                      .Time = hub_.PressTime(),
                      .Source = PressSource::OnScreenRemote,
                      .MadeAt = madeAt});
    });
    connect(clicker_, &ClickerPicture::Pressed, this, [this](int remote, int button, quint64 madeAt) {
        ResponderReader* reader = clickerReader_();
        if (auto* clicker = dynamic_cast<ClickerReader*>(reader)) {
            // While this remote shows, a remote number that no student holds is its own keypad.
            clicker->OnScreenRemoteShown = [this] { return isVisible() && kind_ == ResponderKind::Clicker; };
        }
        if (reader)
            reader->PhysicalKeyPressed(remote, button, madeAt);
    });
    connect(server_, &ServerResponderPicture::HelpAsked, this, [this] {
        if (ShowServerHelp)
            ShowServerHelp();
    });
    if (link) {
        connect(link, &ServerLink::ScreenSent, this,
                [this](const QString& xml, const QString& device, const QString& requestId) {
                    if (isVisible())
                        server_->TakeScreen(xml, device, requestId);
                });
    }
    connect(&hub_, &ResponderHub::TopChanged, this, [this] {
        if (!isVisible())
            return;
        FixPosition();
        OwnerChanged();
    });
    connect(wand_, &WandPicture::Dragged, this, &OnScreenRemote::Move);
    connect(clicker_, &ClickerPicture::Dragged, this, &OnScreenRemote::Move);
    connect(server_, &ServerResponderPicture::Dragged, this, &OnScreenRemote::Move);
}

void OnScreenRemote::Move(QPoint delta) {
    PutAt(place_.value_or(pos()) + delta);
}

void OnScreenRemote::PutAt(QPoint topLeft) {
    // Kept before the move: a move to where the window seems to be already, as one asked for before a window manager
    // has placed it, says nothing.
    place_ = topLeft;
    putBack_ = 0;
    move(topLeft);
}

namespace {

/// How often in a row a window manager may move the window away before it is left where the manager wants it.
constexpr int kMostPutBacks = 3;

}  // namespace

void OnScreenRemote::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!event->spontaneous()) {
        // Moved by the program: that is where the remote stands.
        if (testAttribute(Qt::WA_Moved) && pos() != place_) {
            place_ = pos();
            putBack_ = 0;
        }
        return;
    }
    // A window manager places a window that it maps as it likes, and a move asked for before it got round to that is
    // lost; a remote shown again after giving way is placed afresh too. It goes back to where it was put, unless the
    // manager keeps moving it away, and then it stays where the manager wants it.
    if (!place_ || pos() == *place_ || !isVisible())
        return;
    if (putBack_ < kMostPutBacks) {
        ++putBack_;
        move(*place_);
    } else {
        place_ = pos();
    }
}

void OnScreenRemote::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    putBack_ = 0;
    FitShapeToPicture();
}

void OnScreenRemote::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A window system takes a shown window's new size some time after it was asked for, as the device drawn again at
    // another size: the shape follows what it takes, or the picture is cut to the size it had.
    if (isVisible())
        FitShapeToPicture();
}

QRegion OnScreenRemote::PictureOutline() {
    QImage drawn(size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    // The pictures alone, on nothing: where none draws stays clear. The shape the window has is no bound to what its
    // picture covers now, as once the picture is drawn larger: it would keep the outline of the smaller one.
    const QRegion shape = mask();
    clearMask();
    render(&drawn, {}, {}, QWidget::DrawChildren);
    if (!shape.isEmpty())
        setMask(shape);
    return QRegion(QBitmap::fromImage(drawn.createAlphaMask(Qt::ThresholdAlphaDither)));
}

void OnScreenRemote::FitShapeToPicture() {
    if (WindowsAreComposited())
        clearMask();
    else
        setMask(PictureOutline());
}

void OnScreenRemote::ShowKind() {
    const ResponderKind kind = settings_.Kind();
    QWidget* shown = nullptr;
    QSize size;
    switch (kind) {
        case ResponderKind::LargeWand:
        case ResponderKind::MiniWand:
            wand_->Reset(kind == ResponderKind::MiniWand);
            shown = wand_;
            size = wand_->sizeHint();
            break;
        case ResponderKind::ServerResponder:
            shown = server_;
            // The device is drawn smaller on a screen too short for it, so that all of it stays in sight.
            server_->FitTo(screen() ? screen()->availableGeometry().size() : QSize());
            size = server_->size();
            break;
        case ResponderKind::Clicker:
            shown = clicker_;
            size = QSize(RemotePictures::kClickerWidth, RemotePictures::kClickerHeight);
            break;
        default:
            // No kind is stored: the picture stays as it was.
            return;
    }
    kind_ = kind;
    for (QWidget* picture : std::initializer_list<QWidget*>{wand_, clicker_, server_})
        picture->setVisible(picture == shown);
    shown->move(0, 0);
    setFixedSize(size);
    if (isVisible())
        FitShapeToPicture();
}

bool OnScreenRemote::HasPicture() const {
    switch (settings_.Kind()) {
        case ResponderKind::LargeWand:
        case ResponderKind::MiniWand:
        case ResponderKind::ServerResponder:
        case ResponderKind::Clicker: return true;
        case ResponderKind::Unknown:
        case ResponderKind::None: return false;
    }
    return false;
}

void OnScreenRemote::ToggleShown() {
    if (isVisible())
        hide();
    else if (HasPicture())
        ShowRemote();
}

void OnScreenRemote::ShowRemote() {
    Reset();
    show();
    raise();
}

void OnScreenRemote::Reset() {
    ShowKind();
    wand_->Reset(settings_.Kind() == ResponderKind::MiniWand);
    server_->Reset();
    FixPosition();
}

namespace {

bool IsStandardControl(const QWidget& widget) {
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget) ||
           qobject_cast<const QAbstractSlider*>(&widget) || qobject_cast<const QAbstractItemView*>(&widget);
}

/// Whether a click on `widget` does something: a button, a field, a list, or anything else that takes the focus by a
/// click, unless it holds such controls of its own, as a page does that takes the keys for the controls on it.
bool IsControl(const QWidget& widget) {
    if (IsStandardControl(widget))
        return true;
    if (!(widget.focusPolicy() & Qt::ClickFocus))
        return false;
    const QList<QWidget*> inside = widget.findChildren<QWidget*>();
    return std::ranges::none_of(inside, [](const QWidget* child) { return IsStandardControl(*child); });
}

/// Whether `place`, in screen coordinates, covers any control that shows on `window`.
bool CoversControl(const QWidget& window, const QRect& place) {
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        if (child->isVisible() && IsControl(*child) &&
            QRect(child->mapToGlobal(QPoint(0, 0)), child->size()).intersects(place))
            return true;
    }
    return false;
}

}  // namespace

namespace {

/// Where a window of `size` stands at `corner` of `area`.
QRect PlaceAt(const QRect& area, QSize size, Qt::Corner corner) {
    const bool left = corner == Qt::TopLeftCorner || corner == Qt::BottomLeftCorner;
    const bool top = corner == Qt::TopLeftCorner || corner == Qt::TopRightCorner;
    return QRect(QPoint(left ? area.left() : area.right() + 1 - size.width(),
                        top ? area.top() : area.bottom() + 1 - size.height()),
                 size);
}

}  // namespace

void OnScreenRemote::StandAt(Qt::Corner corner) {
    if (const QScreen* display = screen()) {
        PutAt(PlaceAt(display->availableGeometry(), frameGeometry().size(), corner).topLeft());
        raise();
    }
}

void OnScreenRemote::StandOn(const QRect& bar) {
    const QScreen* display = screen();
    const QRect area = display ? display->availableGeometry() : QRect();
    // The desktop may count the bar's room as taken already, or not yet.
    const QRect room =
        area.isValid() ? QRect(area.topLeft(), QPoint(area.right(), std::min(area.bottom(), bar.top() - 1))) : QRect();
    const QSize frame = frameGeometry().size() - size();
    if (kind_ == ResponderKind::ServerResponder && room.isValid() && height() + frame.height() > room.height()) {
        server_->FitTo(room.size() - frame);
        setFixedSize(server_->size());
        if (isVisible())
            FitShapeToPicture();
    }
    const QSize shown = size() + frame;
    PutAt({bar.right() + 1 - shown.width(),
           std::max(room.isValid() ? room.top() : bar.top(), bar.top() - shown.height())});
    raise();
}

void OnScreenRemote::StandClearOf(const QWidget& window, Qt::Corner preferred) {
    const QScreen* display = screen();
    if (!display)
        return;
    const QRect area = display->availableGeometry();
    const QSize size = frameGeometry().size();
    const auto placeAt = [&](Qt::Corner corner) { return PlaceAt(area, size, corner); };
    QRect chosen = placeAt(preferred);
    for (const Qt::Corner corner :
         {preferred, Qt::BottomRightCorner, Qt::TopRightCorner, Qt::BottomLeftCorner, Qt::TopLeftCorner}) {
        if (!CoversControl(window, placeAt(corner))) {
            chosen = placeAt(corner);
            break;
        }
    }
    PutAt(chosen.topLeft());
    raise();
}

void OnScreenRemote::KeepClearOf(const QWidget& window) {
    const QScreen* display = screen();
    if (!isVisible() || !display || !CoversControl(window, frameGeometry()))
        return;
    // It goes on from the corner it stands nearest, so that a remote the teacher has not moved stays where it was.
    const QPoint middle = frameGeometry().center() - display->availableGeometry().center();
    const Qt::Corner nearest = middle.y() < 0 ? (middle.x() < 0 ? Qt::TopLeftCorner : Qt::TopRightCorner)
                                              : (middle.x() < 0 ? Qt::BottomLeftCorner : Qt::BottomRightCorner);
    StandClearOf(window, nearest);
}

bool OnScreenRemote::StandsInTheWayOf(const QWidget& window) const {
    const QScreen* display = screen();
    if (!isVisible() || !window.isVisible() || !display)
        return false;
    const QRect frame = WhereWindowStands(window).Outer();
    return frame.intersects(WhereWindowStands(*this).Outer()) || !display->availableGeometry().contains(frame);
}

bool OnScreenRemote::MoveBeside(QWidget& window) const {
    if (!StandsInTheWayOf(window))
        return true;
    // Measured as the display has them: Qt's account of a window that a window manager is still placing may be behind.
    const WindowOnScreen where = WhereWindowStands(window);
    const QRect over = WhereWindowStands(*this).Outer();
    const QRect frame = where.Outer();
    const QRect area = screen()->availableGeometry();
    const int before = over.intersects(area) ? over.left() - area.left() : area.width();
    const int after = over.intersects(area) ? area.right() - over.right() : 0;
    // A window wider than the room narrows to it, as far as its layout lets it, and grows taller where its text then
    // needs more lines, within the screen.
    const int borders = where.Frame.left() + where.Frame.right();
    const int titleAndBorders = where.Frame.top() + where.Frame.bottom();
    const int width = std::min(frame.width(), std::max(before, after));
    if (width - borders < LeastSizeOf(window).width())
        return false;
    CatchUpWith(window, where);
    const int tallest = area.height() - titleAndBorders;
    if (width < frame.width() || where.Inner.height() > tallest) {
        const int inner = width - borders;
        const int needs = window.hasHeightForWidth() ? std::min(window.heightForWidth(inner), tallest) : 0;
        // Never taller than the screen leaves: a window manager may frame it more thickly later, as with a handle along
        // its foot once it may be sized, and the next placing then takes that back.
        ResizeWindow(window, {inner, std::min(tallest, std::max(needs, where.Inner.height()))});
    }
    const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - titleAndBorders - window.height()));
    const int left = before >= after ? area.left() + (before - width) / 2 : over.right() + 1 + (after - width) / 2;
    window.setGeometry(QRect(QPoint(left + where.Frame.left(), top + where.Frame.top()), window.size()));
    return true;
}

QRect OnScreenRemote::RoomBesideIn(const QRect& area) const {
    const QRect over = frameGeometry();
    if (!isVisible() || !over.intersects(area))
        return area;
    const QRect before(area.left(), area.top(), over.left() - area.left(), area.height());
    const QRect after(over.right() + 1, area.top(), area.right() - over.right(), area.height());
    return before.width() >= after.width() ? before : after;
}

void OnScreenRemote::GiveWay() {
    if (!isVisible())
        return;
    givingWay_ = true;
    hide();
}

void OnScreenRemote::ComeBack() {
    if (!std::exchange(givingWay_, false))
        return;
    show();
    raise();
}

void OnScreenRemote::OwnerChanged() {
    wand_->OwnerChanged();
    server_->OwnerChanged();
}

void OnScreenRemote::FixPosition() {
    raise();
    const QScreen* display = screen();
    if (!display)
        return;
    // Measured against the free part of the screen: a remote under a bar along the edge, or past the screen's edge,
    // has keys the teacher cannot reach.
    const QRect area = display->availableGeometry();
    const QRect frame = frameGeometry();
    if (area.contains(frame))
        return;
    if (!frame.intersects(area)) {
        PutAt(PlaceAt(area, frame.size(), Qt::BottomRightCorner).topLeft());
        return;
    }
    // Partly off, it comes in by as little as it must, so that it stays where the teacher had it as far as it can.
    const auto within = [](int at, int low, int length, int high) {
        return std::max(low, std::min(at, high + 1 - length));
    };
    PutAt({within(frame.left(), area.left(), frame.width(), area.right()),
           within(frame.top(), area.top(), frame.height(), area.bottom())});
}

namespace {

/// How often a window stands beside the remote again while it is up: enough for the frame, a placing of the window
/// manager's and a growth to the screen, with room to spare.
constexpr int kMostPlacings = 12;
/// A window manager may frame or place a window some time after it has shown, with no word to the window: it is looked
/// at again after these many milliseconds, then after twice as long each time, as many times.
constexpr int kFirstLookMilliseconds = 100;
constexpr int kLooks = 7;

}  // namespace

void OpenBesideRemote(QWidget& window, OnScreenRemote* remote, WithoutRoom withoutRoom) {
    // A dialog run again, as one kept by its window, keeps the one watch it has.
    static const QString kWatch = u"standsBesideRemote"_qs;
    if (!remote || window.findChild<QObject*>(kWatch, Qt::FindDirectChildrenOnly))
        return;
    // A box may come before the window shows, as a list tells of the rows it cannot read: the move waits for the show.
    class OnShow final : public QObject {
    public:
        OnShow(QWidget& window, OnScreenRemote& remote, WithoutRoom withoutRoom)
            : QObject(&window), window_(window), remote_(&remote), withoutRoom_(withoutRoom) {
            setObjectName(kWatch);
            look_.setSingleShot(true);
            connect(&look_, &QTimer::timeout, this, [this] { StandBeside(); });
            window.installEventFilter(this);
            // The remote may come over the window later, as the teacher drags it, or come in late.
            remote.installEventFilter(this);
        }
        ~OnShow() override { ComeBack(); }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (watched == remote_.data()) {
                const QEvent::Type type = event->type();
                if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) && onScreen_ &&
                    window_.isVisible()) {
                    // A new place of the remote's is a new reason to move, not the window manager's tug of war.
                    placings_ = 0;
                    StandBesideSoon();
                }
                return false;
            }
            if (watched != &window_)
                return false;
            switch (event->type()) {
                case QEvent::Show:
                    // Placed before the window manager maps it, so that it maps the window where it is to stand. Until
                    // the window shows on the screen, the manager is still taking it in, and a placing meanwhile may be
                    // lost or undone.
                    placings_ = 0;
                    looks_ = 0;
                    onScreen_ = false;
                    StandBeside();
                    break;
                case QEvent::Hide:
                    look_.stop();
                    ComeBack();
                    break;
                case QEvent::Paint:
                    if (!std::exchange(onScreen_, true))
                        StandBesideSoon();
                    break;
                // The window manager frames and places the window after it shows, and may put it back under.
                case QEvent::Move:
                case QEvent::Resize:
                case QEvent::WindowActivate:
                    if (onScreen_)
                        StandBesideSoon();
                    break;
                default: break;
            }
            return false;
        }

    private:
        void StandBesideSoon() {
            if (!std::exchange(placing_, true))
                QTimer::singleShot(0, this, [this] {
                    placing_ = false;
                    StandBeside();
                });
        }
        void StandBeside() {
            if (!window_.isVisible() || gaveWay_ || remote_.isNull())
                return;
            if (remote_->StandsInTheWayOf(window_) && placings_ < kMostPlacings) {
                ++placings_;
                looks_ = 0;
                if (!remote_->MoveBeside(window_)) {
                    if (withoutRoom_ == WithoutRoom::RemoteGivesWay) {
                        remote_->GiveWay();
                        gaveWay_ = remote_->IsGivingWay();
                    }
                    return;
                }
            }
            if (onScreen_ && looks_ < kLooks)
                look_.start(kFirstLookMilliseconds << looks_++);
        }
        void ComeBack() {
            if (std::exchange(gaveWay_, false) && !remote_.isNull())
                remote_->ComeBack();
        }

        QWidget& window_;
        QPointer<OnScreenRemote> remote_;
        WithoutRoom withoutRoom_;
        QTimer look_;
        bool gaveWay_ = false;
        bool placing_ = false;
        bool onScreen_ = false;
        int placings_ = 0;
        int looks_ = 0;
    };
    new OnShow(window, *remote, withoutRoom);
}
