#pragma once

#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <vector>

#include "responders/answer_press.h"
#include "responders/ui/key_picture_mouse.h"

class QLabel;
class QPlainTextEdit;
class QToolButton;

/// A practice responder of the wireless server, for the teacher ("T") and students 1 to 49, each with its own screen.
/// Its keys edit the device's typed response; Enter sends it into the program's link as the server would, and the
/// screen that comes back is shown.
class ServerResponderPicture : public QWidget {
    Q_OBJECT

public:
    /// `send` takes the request text, with the window system's stamp of the click on Enter that sent it
    /// (QInputEvent::timestamp(), 0 where none stamped it); `teacherKeypad` is read when the teacher's device is shown.
    /// `firstScreen` gives the screen that a device which has been sent none yet shows as it is turned on, as the
    /// server gives a real device its log-in prompt; empty while there is none.
    ServerResponderPicture(std::function<void(const QString&, quint64 madeAt)> send, std::function<int()> teacherKeypad,
                           std::function<QString(const QString& deviceAddress)> firstScreen = {},
                           QWidget* parent = nullptr);

    /// The picture's size on a screen whose free area is `room`: its own where it fits; on a shorter screen smaller, to
    /// the same shape, standing as tall as three quarters of the room, so that the device and the page beside it both
    /// show whole.
    [[nodiscard]] static QSize SizeFor(QSize room);
    /// Draws the picture, its keys, screen and buttons at the size `SizeFor` gives for `room`.
    void FitTo(QSize room);
    [[nodiscard]] qreal Scale() const { return scale_; }

    void Reset();
    void OwnerChanged();
    /// Puts every control back at its own place and size, and the picture at the size it was fitted to.
    void ResetView();
    [[nodiscard]] int CurrentRemote() const { return current_; }
    void ShowRemote(int remote);

    /// A key of the picture applied to the device shown, clicked at the window system's stamp `madeAt`.
    void ApplyKey(ResponderKey key, quint64 madeAt = 0);
    /// A screen sent to a device.
    void TakeScreen(const QString& xml, const QString& deviceAddress, const QString& requestId);

    [[nodiscard]] QString Response() const;
    [[nodiscard]] QString ScreenText() const;
    [[nodiscard]] QString Title() const;
    [[nodiscard]] int Scroll() const { return scroll_; }

signals:
    void Dragged(QPoint delta);
    void HelpAsked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Device {
        QString DeviceAddress, Title, ScreenText, Response, RequestId, ApplicationId;
        bool Screened = false;  ///< A screen has come for it.
    };

    Device& Current();
    /// Shows the activity document `xml` on `device`, as its screen from now on.
    void Apply(Device& device, const QString& xml);
    void SendResponse(quint64 madeAt);
    void Redisplay();
    /// Draws the display's text as large as its own size, or smaller where that shows the whole screen without
    /// scrolling.
    void FitScreenText();
    void Follow(const KeyPictureMouse::Step& step);
    [[nodiscard]] ResponderKey KeyAt(QPointF point) const;

    std::function<void(const QString&, quint64)> send_;
    /// The stamp of the last press of the mouse's button on the picture.
    quint64 pressedAt_ = 0;
    std::function<int()> teacherKeypad_;
    std::function<QString(const QString&)> firstScreen_;
    std::vector<Device> devices_{1};
    int current_ = -1;
    int scroll_ = 0;
    KeyPictureMouse mouse_;
    QLabel* number_;
    QLabel* title_;
    QPlainTextEdit* display_;
    QLabel* response_;
    /// Each control with its place and font size in the picture's own pixels.
    struct Place {
        QPointer<QWidget> Control;
        QRect Area;
        qreal PointSize = 0;
    };
    std::vector<Place> places_;
    qreal scale_ = 1;
};
