#pragma once

#include <QRegion>
#include <QWidget>

#include <functional>
#include <optional>

#include "responders/key_codes.h"

class ClickerPicture;
class ResponderHub;
class ResponderReader;
class ResponderSettings;
class ServerLink;
class ServerResponderPicture;
class WandPicture;

/// The remote on the screen, above every window, for a class without responders or a teacher without one: a large or
/// mini wand, the server's responder, or a clicker, by the responder kind. It is not modal and takes no focus, so it
/// stays usable while a screen runs its own loop; its presses go to the hub, which gives them to the screen on top.
class OnScreenRemote : public QWidget {
    Q_OBJECT

public:
    /// `clickerReader` gives the registered clicker reader, or null. `link` may be null when the server is not used.
    OnScreenRemote(ResponderHub& hub, const ResponderSettings& settings,
                   std::function<ResponderReader*()> clickerReader, ServerLink* link, QWidget* parent = nullptr);

    /// Shows the picture of the kind, reset, on top.
    void ShowRemote();
    /// Hides the remote when it shows, else shows it as `ShowRemote` does when it has a picture: the teacher's key that
    /// turns it on and off.
    void ToggleShown();
    /// Shows the teacher's remote afresh, and brings the window back on screen.
    void Reset();
    /// Keeps the window on top and within the free part of its screen: one wholly outside it goes to its bottom right
    /// corner, one partly outside, as past the screen's edge or under a bar docked there, comes in by as little as it
    /// must. A shown remote does so whenever another window comes to the top.
    void FixPosition();
    /// Moves the window's top left corner to `topLeft`, and keeps it there: a window manager that places the window
    /// elsewhere as it shows it has it put back. The teacher's drags and the other placings below go through here.
    void PutAt(QPoint topLeft);
    /// Moves the window to `corner` of the screen's free area.
    void StandAt(Qt::Corner corner);
    /// Stands the window on `bar`, in screen coordinates, at its right end. Where the room above the bar is shorter
    /// than the server's responder, the device is drawn smaller to fit it, as on a short screen, so that none of it,
    /// nor the buttons above it that choose the device shown, is lost past the screen's top.
    void StandOn(const QRect& bar);
    /// Moves the window to the `preferred` corner of the screen's free area, or to another corner where it covers none
    /// of `window`'s controls when the preferred one would; to the preferred one when every corner covers some.
    void StandClearOf(const QWidget& window, Qt::Corner preferred);
    /// Moves a shown window that covers one of `window`'s controls, as `StandClearOf` from the corner it stands
    /// nearest; one that covers none stays where it is.
    void KeepClearOf(const QWidget& window);
    /// Whether a shown `window` must move for a shown remote: it stands beneath it, or partly off the free part of the
    /// screen, as where the window manager put it back after a placing. Measured as the display has them at this
    /// moment.
    [[nodiscard]] bool StandsInTheWayOf(const QWidget& window) const;
    /// Moves `window`, such as a dialog just shown, into the room beside a shown remote that stands in its way: to the
    /// middle of the side with more room, narrowed to that room when wider, as far as its layout lets it, and within
    /// the screen. False when the window stays beneath the remote, as one that cannot be so narrow does.
    [[nodiscard]] bool MoveBeside(QWidget& window) const;
    /// The part of `area`, in screen coordinates, that a shown remote standing over it leaves beside it: the side with
    /// more room, as high as `area`. All of `area` while the remote is hidden or stands clear of it.
    [[nodiscard]] QRect RoomBesideIn(const QRect& area) const;
    /// Hides a shown remote for as long as a window that has no room beside it stands, such as one that cannot narrow
    /// enough; whoever had it up still has it. `ComeBack` shows it again where it stood, if it gave way.
    void GiveWay();
    void ComeBack();
    [[nodiscard]] bool IsGivingWay() const { return givingWay_; }
    /// The screen whose loop runs now: the pictures keep a student number across it.
    void OwnerChanged();

    /// The part of the window that its picture covers, as the picture is drawn now: the window's own shape where no
    /// compositing manager would show its see-through corners as see-through.
    [[nodiscard]] QRegion PictureOutline();

    /// Whether the responder kind has a picture to show; none has when no wand was chosen as the program started, and
    /// the remote would then show as an empty window.
    [[nodiscard]] bool HasPicture() const;
    [[nodiscard]] ResponderKind ShownKind() const { return kind_; }
    [[nodiscard]] WandPicture& Wand() const { return *wand_; }
    [[nodiscard]] ClickerPicture& Clicker() const { return *clicker_; }
    [[nodiscard]] ServerResponderPicture& ServerResponder() const { return *server_; }

    /// The help of the server's responder; given by the program.
    std::function<void()> ShowServerHelp;

protected:
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowKind();
    /// Gives the window the picture's outline where no compositing manager draws the windows, as on a bare X server,
    /// which shows the clear corners around the picture black.
    void FitShapeToPicture();
    void Move(QPoint delta);

    ResponderHub& hub_;
    const ResponderSettings& settings_;
    std::function<ResponderReader*()> clickerReader_;
    ResponderKind kind_ = ResponderKind::Unknown;
    WandPicture* wand_;
    ClickerPicture* clicker_;
    ServerResponderPicture* server_;
    bool givingWay_ = false;
    /// Where the program or the teacher last put the window; unset until either has.
    std::optional<QPoint> place_;
    /// How often the window has been put back there since it was last shown or put there.
    int putBack_ = 0;
};

/// What becomes of the remote where the screen leaves no room beside it for a window.
enum class WithoutRoom {
    RemoteGivesWay,  ///< it hides while the window stands, and comes back where it stood when the window goes
    RemoteStays,     ///< it stays over the window, as over a guide to its own keys
};

/// Moves `window`, once it shows, beside an on-screen remote that the teacher keeps up, where the screen leaves the
/// room, and again wherever the window manager or the teacher puts either over the other; on a screen too small for
/// that, as `withoutRoom` says. Nothing without one, or while it is hidden. A window asked for again, as a dialog run
/// more than once, is watched once.
void OpenBesideRemote(QWidget& window, OnScreenRemote* remote, WithoutRoom withoutRoom = WithoutRoom::RemoteGivesWay);
