#include "responders/server/ui/server_responder_picture.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextLayout>
#include <QToolButton>
#include <QtMath>

#include <algorithm>

#include "common/debug_log.h"
#include "responders/button_maps.h"
#include "responders/key_codes.h"
#include "responders/server/activity_document.h"
#include "responders/server/http_message.h"
#include "responders/ui/remote_pictures.h"

namespace {

using K = ResponderKey;

const QColor kScreen{124, 145, 105};
constexpr int kLastScroll = 10;
const QString kSelections = u"tfabcde"_qs;
/// The margin that the display keeps around its text, in pixels at every size.
constexpr int kDisplayMargin = 2;
/// The least share of its own size that the display's text is drawn at so that a screen shows whole, as a page of the
/// teacher's menu must; a screen longer than that keeps the display's own size and is scrolled.
constexpr qreal kLeastTextShare = 0.8;
constexpr qreal kTextSizeStep = 0.25;

/// The height that `text` takes in a display `width` wide at `font`, broken into lines as the display breaks it.
qreal TextHeight(const QString& text, const QFont& font, qreal width) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    qreal height = 0;
    for (const QString& paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            height += line.height();
        }
        layout.endLayout();
    }
    return height;
}

QToolButton* SmallButton(QWidget* parent, const QString& name, const QString& caption, const QString& tip,
                         const QRect& area) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setGeometry(area);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QLabel* ScreenLabel(QWidget* parent, const QString& name, const QRect& area) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(area);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, kScreen);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setFont(QFont(u"Liberation Mono"_qs, 8));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace

ServerResponderPicture::ServerResponderPicture(std::function<void(const QString&, quint64)> send,
                                               std::function<int()> teacherKeypad,
                                               std::function<QString(const QString&)> loggedOutScreen, QWidget* parent)
    : QWidget(parent),
      send_(std::move(send)),
      teacherKeypad_(std::move(teacherKeypad)),
      loggedOutScreen_(std::move(loggedOutScreen)) {
    setObjectName(u"VirtualServerResponder"_qs);
    setFixedSize(kServerResponderWidth, kServerResponderHeight);
    // The device shown, on a small screen of its own between the buttons that choose it: the strip above the device is
    // see-through, and text drawn on it straight could not be read on a dark page behind it, nor on a light one.
    number_ = ScreenLabel(this, u"lblVirtualRemoteNum"_qs, {108, 2, 64, 25});
    number_->setText(u"T"_qs);
    number_->setAlignment(Qt::AlignCenter);
    QFont bold = number_->font();
    bold.setBold(true);
    bold.setPointSizeF(10);
    number_->setFont(bold);
    auto* previous = SmallButton(this, u"btnPrevVirtualRemote"_qs, u"<"_qs, tr("Previous device"), {2, 2, 30, 25});
    auto* teacher = SmallButton(this, u"btnVirtualTeacherWand"_qs, u"T"_qs, tr("Teacher's device"), {34, 2, 36, 25});
    auto* student = SmallButton(this, u"btnStudent"_qs, u"S"_qs, tr("A student's device"), {210, 2, 36, 25});
    auto* next = SmallButton(this, u"btnNextVirtualRemote"_qs, u">"_qs, tr("Next device"), {248, 2, 30, 25});
    auto* help = SmallButton(this, u"btnWandHelp"_qs, tr("Help"), tr("Help"), {228, 612, 48, 25});
    auto* resetView = SmallButton(this, u"btnResetView"_qs, tr("Reset View"), tr("Put every control back in place"),
                                  {2, 612, 76, 25});
    // The display holds a page of the teacher's menu whole: its prompt and five entries, and a line or two that wrap.
    title_ = ScreenLabel(this, u"txtTitle"_qs, {22, 44, 236, 17});
    display_ = new QPlainTextEdit(this);
    display_->setObjectName(u"txtDisplay"_qs);
    display_->setGeometry(22, 62, 236, 105);
    display_->document()->setDocumentMargin(kDisplayMargin);
    display_->setReadOnly(true);
    display_->setFrameShape(QFrame::NoFrame);
    display_->setFocusPolicy(Qt::NoFocus);
    // A device's screen has no scroll bars, which would stand over its last lines: its lines wrap to it, and its Up
    // and Down scroll it by lines.
    display_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    display_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    display_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    display_->setFont(QFont(u"Liberation Mono"_qs, 8));
    QPalette palette = display_->palette();
    palette.setColor(QPalette::Base, kScreen);
    palette.setColor(QPalette::Text, Qt::black);
    display_->setPalette(palette);
    display_->setAttribute(Qt::WA_TransparentForMouseEvents);
    response_ = ScreenLabel(this, u"txtResponse"_qs, {22, 170, 236, 19});
    connect(previous, &QToolButton::clicked, this, [this] {
        if (current_ != 0)
            ShowRemote(current_ - 1);
    });
    connect(next, &QToolButton::clicked, this, [this] {
        if (current_ != 49)
            ShowRemote(current_ + 1);
    });
    connect(teacher, &QToolButton::clicked, this, [this] { ShowRemote(teacherKeypad_()); });
    connect(student, &QToolButton::clicked, this, [this] {
        if (devices_.size() == 1)
            devices_.emplace_back();
        const int following = current_ + 1;
        ShowRemote(following < int(devices_.size()) ? following : 1);
    });
    connect(help, &QToolButton::clicked, this, &ServerResponderPicture::HelpAsked);
    connect(resetView, &QToolButton::clicked, this, &ServerResponderPicture::ResetView);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        places_.push_back({child, child->geometry(), child->font().pointSizeF()});
    Reset();
}

namespace {

/// The share of a screen's height that the device takes where the screen is too short for all of it: the share a
/// clicker's picture takes on the smallest screen, so that the pages beside it keep the room they have beside a
/// clicker.
constexpr qreal kShareOfAShortScreen = 0.75;

qreal ScaleFor(QSize room) {
    if (room.isEmpty() || (room.width() >= kServerResponderWidth && room.height() >= kServerResponderHeight))
        return 1;
    return std::min(qreal(room.width()) / kServerResponderWidth,
                    room.height() * kShareOfAShortScreen / kServerResponderHeight);
}

QSize Scaled(QSize size, qreal scale) {
    return {qFloor(size.width() * scale), qFloor(size.height() * scale)};
}

}  // namespace

QSize ServerResponderPicture::SizeFor(QSize room) {
    return Scaled({kServerResponderWidth, kServerResponderHeight}, ScaleFor(room));
}

void ServerResponderPicture::FitTo(QSize room) {
    scale_ = ScaleFor(room);
    for (const Place& place : places_) {
        if (!place.Control)
            continue;
        QFont font = place.Control->font();
        font.setPointSizeF(place.PointSize * scale_);
        place.Control->setFont(font);
    }
    ResetView();
}

ServerResponderPicture::Device& ServerResponderPicture::Current() {
    return devices_[std::max(current_, 0)];
}

void ServerResponderPicture::Reset() {
    current_ = -1;
    ShowRemote(teacherKeypad_());
}

void ServerResponderPicture::ResetView() {
    for (const Place& place : places_) {
        if (!place.Control)
            continue;
        const QRect& area = place.Area;
        place.Control->setGeometry(
            QRect(QPoint(qRound(area.left() * scale_), qRound(area.top() * scale_)), Scaled(area.size(), scale_)));
    }
    setFixedSize(Scaled({kServerResponderWidth, kServerResponderHeight}, scale_));
    Redisplay();
}

void ServerResponderPicture::FitScreenText() {
    const auto own = std::ranges::find(places_, display_, [](const Place& place) { return place.Control.data(); });
    if (own == places_.end())
        return;
    const qreal largest = own->PointSize * scale_;
    const qreal width = display_->width() - 2 * kDisplayMargin;
    const qreal height = display_->height() - 2 * kDisplayMargin;
    const QString text = display_->toPlainText();
    QFont font = display_->font();
    qreal chosen = largest;
    for (qreal points = largest; points >= largest * kLeastTextShare; points -= kTextSizeStep * scale_) {
        font.setPointSizeF(points);
        if (TextHeight(text, font, width) <= height) {
            chosen = points;
            break;
        }
    }
    font.setPointSizeF(chosen);
    display_->setFont(font);
}

void ServerResponderPicture::OwnerChanged() {
    if (current_ <= 0)
        ShowRemote(teacherKeypad_());
}

void ServerResponderPicture::ShowRemote(int remote) {
    ShowDevice(remote, true);
}

void ServerResponderPicture::ShowDevice(int remote, bool askLoggedOut) {
    remote = std::clamp(remote, 0, 49);
    number_->setText(remote == 0 ? u"T"_qs : QString::number(remote));
    while (int(devices_.size()) <= remote)
        devices_.emplace_back();
    Device& device = devices_[remote];
    if (device.RequestId.isEmpty() && device.DeviceAddress.isEmpty()) {
        device.RequestId = u"210"_qs;
        device.DeviceAddress = QString::number(remote);
    }
    current_ = remote;
    // A device that was sent nothing yet would stand blank, and one logged out by another game would still say that
    // the last has ended, with nothing to say that the teacher types his PIN on it or a student his number: it shows
    // the log-in prompt that the server would give it as it is turned on.
    if (askLoggedOut && loggedOutScreen_)
        if (const QString xml = loggedOutScreen_(device.DeviceAddress); !xml.isEmpty())
            Apply(device, xml);
    Redisplay();
}

void ServerResponderPicture::Redisplay() {
    const Device& device = Current();
    title_->setText(device.Title);
    display_->setPlainText(device.ScreenText);
    FitScreenText();
    // The display scrolls by lines.
    display_->verticalScrollBar()->setValue(scroll_);
    const bool selection = device.Response.size() == 1 && kSelections.contains(device.Response);
    if (selection)
        response_->setText(u"[ %1 ]"_qs.arg(device.Response.toUpper()));
    else if (device.Response.isEmpty() && device.ScreenText.isEmpty())
        response_->setText(u"Response Goes Here"_qs);
    else
        response_->setText(device.Response);
}

QString ServerResponderPicture::Response() const {
    return devices_[std::max(current_, 0)].Response;
}

QString ServerResponderPicture::ScreenText() const {
    return devices_[std::max(current_, 0)].ScreenText;
}

QString ServerResponderPicture::Title() const {
    return devices_[std::max(current_, 0)].Title;
}

void ServerResponderPicture::ApplyKey(ResponderKey key, quint64 madeAt) {
    Device& device = Current();
    QString& response = device.Response;
    const bool selection = response.size() == 1 && kSelections.contains(response);
    if (const int digit = KeyDigit(key); digit >= 0) {
        if (selection)
            response.clear();
        response += QString::number(digit);
    } else if (key == K::Minus) {
        if (!response.isEmpty())
            response = response.startsWith(u'-') ? QString(response).remove(u'-') : u"-"_qs + response;
    } else if (key == K::Point) {
        if (!response.contains(u'.'))
            response += u'.';
    } else if (key == K::Up) {
        scroll_ = std::max(0, scroll_ - 1);
    } else if (key == K::Down) {
        scroll_ = std::min(kLastScroll, scroll_ + 1);
    } else if (key == K::True || key == K::False || (key >= K::A && key <= K::E)) {
        const int index = key == K::True ? 0 : key == K::False ? 1 : 2 + (int(key) - int(K::A));
        response = kSelections.mid(index, 1);
    } else if (key == K::Enter) {
        scroll_ = 0;
        SendResponse(madeAt);
        Current().Response.clear();
    } else if (key == K::Clear) {
        response.clear();
    }
    ShowRemote(current_);
}

void ServerResponderPicture::SendResponse(quint64 madeAt) {
    const Device device = Current();
    const QString body = ActivityDocument::Response(device.ApplicationId, device.Response);
    HttpMessage request = HttpMessage::Post(u"/servicehandler/64/GetLiveActivity"_qs, body, u"127.0.0.1"_qs);
    request.Add(u"Device-Address"_qs, device.DeviceAddress);
    request.Add(u"Request-ID"_qs, QString::number(device.RequestId.toLongLong() + 1));
    request.Add(u"User-Agent"_qs, u"Virtual Renaissance Responder/1.79"_qs);
    request.Add(u"Content-Length"_qs, QString::number(body.size()));
    send_(request.ToString(), madeAt);
}

void ServerResponderPicture::TakeScreen(const QString& xml, const QString& deviceAddress, const QString& requestId) {
    if (deviceAddress.isEmpty())
        return;
    int found = -1;
    for (int i = 0; i < int(devices_.size()); ++i) {
        if (devices_[i].DeviceAddress == deviceAddress)
            found = i;
    }
    // Screens of real devices have no practice device here.
    if (found < 0)
        return;
    Device& device = devices_[found];
    device.RequestId = requestId;
    Apply(device, xml);
    ShowDevice(found, false);
}

void ServerResponderPicture::Apply(Device& device, const QString& xml) {
    const std::optional<XmlElement> root = XmlElement::Parse(xml);
    const XmlElement* activity = root ? root->Child(u"activity"_qs) : nullptr;
    if (!activity)
        return;
    if (device.ApplicationId.isEmpty())
        if (const XmlElement* application = activity->Child(u"application"_qs))
            device.ApplicationId = application->Attribute(u"id"_qs);
    if (const XmlElement* title = activity->Child(u"title"_qs))
        device.Title = title->Text;
    if (const XmlElement* actions = activity->Child(u"actions"_qs)) {
        const XmlElement* respond = actions->Child(u"respond"_qs);
        if (respond) {
            const XmlElement* prompt = respond->Child(u"prompt"_qs);
            QString text = prompt ? prompt->Text : QString();
            const XmlElement* question = respond->Child(u"question"_qs);
            // The type names the letters the question's choices take, "a" to "abcde", or "free" for a typed answer.
            const QString type = question ? question->Attribute(u"type"_qs) : QString();
            if (!type.isEmpty() && u"abcde"_qs.startsWith(type)) {
                if (const XmlElement* distractors = question->Child(u"distractors"_qs)) {
                    for (std::size_t i = 0; i < distractors->Children.size(); ++i)
                        text += u"\n%1.) %2"_qs.arg(QChar(u'A' + int(i))).arg(distractors->Children[i].Text);
                }
            }
            device.ScreenText = text;
        } else {
            QString text;
            for (const XmlElement& child : actions->Children) {
                text += child.Text;
                for (const XmlElement& grandchild : child.Children)
                    text += grandchild.Text;
            }
            device.ScreenText = text;
        }
        device.ScreenText.replace(u"\r\n"_qs, u"\n"_qs);
    }
}

void ServerResponderPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale_, scale_);
    painter.drawPixmap(0, 0, RemotePictures::ServerResponder(mouse_.Lit()));
}

void ServerResponderPicture::Follow(const KeyPictureMouse::Step& step) {
    if (step.Repaint)
        update();
    if (step.Drag)
        emit Dragged(*step.Drag);
    if (step.Released != K::NoButton)
        ApplyKey(step.Released, pressedAt_);
}

ResponderKey ServerResponderPicture::KeyAt(QPointF point) const {
    // The keys are kept in the picture's own pixels.
    const QPoint own = (point / scale_).toPoint();
    return HitTest(ServerResponderButtons(), own.x(), own.y()).Key;
}

void ServerResponderPicture::mousePressEvent(QMouseEvent* event) {
    pressedAt_ = event->timestamp();
    const QPoint point = event->position().toPoint();
    const ResponderKey key = KeyAt(event->position());
    // Where a key was clicked is not logged: the keys spell out the teacher's PIN.
    if (key == K::NoButton)
        WriteDebugLog(u"X: %1 Y: %2"_qs.arg(point.x()).arg(point.y()));
    Follow(mouse_.Press(event->globalPosition().toPoint(), key));
}

void ServerResponderPicture::mouseMoveEvent(QMouseEvent* event) {
    Follow(mouse_.Move(event->globalPosition().toPoint(), KeyAt(event->position())));
}

void ServerResponderPicture::mouseReleaseEvent(QMouseEvent* event) {
    Follow(mouse_.Release(KeyAt(event->position())));
}
