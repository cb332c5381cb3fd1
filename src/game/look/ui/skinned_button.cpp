/*
 * Draws a button as one of three pictures, chosen by its state, with the caption on top, and turns
 * mouse events into state changes and signals. Moves light it, a press lowers it, and a release
 * raises it again and may report a click. Entering only records where the pointer was, which the
 * next move is compared with.
 */
#include "game/look/ui/skinned_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "game/look/ui/embedded_pictures.h"

namespace {

/// From the top, where a wrapped caption begins: 90 twips.
constexpr int kWrappedTop = 6;

}  // namespace

SkinnedButton::SkinnedButton(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    // Without tracking, Qt reports moves only while a mouse button is held, and the pointer alone
    // would never light the button.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    QFont face(u"Liberation Sans"_qs, 12);
    face.setBold(true);
    setFont(face);
    textColor_ = palette().color(QPalette::ButtonText);
    setAccessibleName(caption_);
}

void SkinnedButton::SetCaption(const QString& caption) {
    caption_ = caption;
    setAccessibleName(caption);
    update();
}

void SkinnedButton::SetTextSize(int points) {
    if (points < 8)
        return;
    QFont face = font();
    face.setPointSize(points);
    setFont(face);
    update();
}

void SkinnedButton::SetTextColor(const QColor& color) {
    textColor_ = color;
    update();
}

void SkinnedButton::SetTextBold(bool bold) {
    QFont face = font();
    face.setBold(bold);
    setFont(face);
}

void SkinnedButton::SetTextItalic(bool italic) {
    QFont face = font();
    face.setItalic(italic);
    setFont(face);
}

// An id of 0 keeps the picture that state already has. A number EmbeddedPicture does not know
// stores a null image, and that state then shows the caption alone.
void SkinnedButton::AddImages(int normal, int down, int over) {
    for (auto [slot, id] : {std::pair{State::Up, normal}, {State::Down, down}, {State::Over, over}})
        if (id != 0)
            pictures_[static_cast<int>(slot)] = EmbeddedPicture(id);
    update();
}

// The array is taken in the order of State's values; null images leave their slots as they were.
void SkinnedButton::SetPictures(const std::array<QImage, 3>& pictures) {
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (!pictures[i].isNull())
            pictures_[i] = pictures[i];
    update();
}

// Measures the caption as one line in the font paintEvent uses. At 150 pixels in a button 137 wide
// it wraps; at exactly 137 it does not.
bool SkinnedButton::IsWrapped() const {
    return fontMetrics().horizontalAdvance(caption_) > width();
}

void SkinnedButton::SetState(State state) {
    if (state_ == state)
        return;
    state_ = state;
    update();
}

void SkinnedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage& picture = pictures_[static_cast<int>(state_)];
    // The picture is stretched to the whole widget, whatever its own proportions.
    if (!picture.isNull())
        painter.drawImage(rect(), picture);
    painter.setPen(textColor_);
    painter.setFont(font());
    if (IsWrapped())
        painter.drawText(rect().adjusted(0, kWrappedTop, 0, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                         caption_);
    else
        painter.drawText(rect(), Qt::AlignCenter, caption_);
}

// The signal goes out for drags too, and before the state changes. While a mouse button is held
// the state stays, so a pressed button keeps its look when the pointer slides off it.
void SkinnedButton::Moved(Qt::MouseButtons buttons, QPoint point) {
    emit MouseMove(buttons, point);
    if (buttons != Qt::NoButton)
        return;
    SetState(rect().contains(point) ? State::Over : State::Up);
}

void SkinnedButton::mouseMoveEvent(QMouseEvent* event) {
    // A move reported where the pointer came to stand is no move: the button appeared under a pointer at rest.
    if (event->buttons() == Qt::NoButton && enteredAt_ && event->globalPosition().toPoint() == *enteredAt_)
        return;
    // From here each move counts until the pointer enters again: entered at (500, 300), a move to
    // (501, 300) lights the button, and so does one back to (500, 300).
    enteredAt_.reset();
    Moved(event->buttons(), event->position().toPoint());
}

void SkinnedButton::enterEvent(QEnterEvent* event) {
    // Only a pointer that moves over the button lights it: one at rest where the button appears, as under a menu
    // opened by the keys, would light a second button beside the one the keys are on.
    enteredAt_ = event->globalPosition().toPoint();
}

void SkinnedButton::leaveEvent(QEvent*) {
    enteredAt_.reset();
    // The event carries no mouse buttons, so they are asked of the application. A held one leaves
    // the state Down, which the release needs to find.
    if (QGuiApplication::mouseButtons() == Qt::NoButton)
        SetState(State::Up);
}

void SkinnedButton::mousePressEvent(QMouseEvent* event) {
    // A second mouse button pressed meanwhile is ignored and sends no further MouseDown.
    if (state_ == State::Down)
        return;
    SetState(State::Down);
    emit MouseDown(event->button(), event->position().toPoint());
}

void SkinnedButton::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseUp(event->button(), event->position().toPoint());
    if (state_ != State::Down)
        return;
    // Raised before the click is reported, since a handler may hide the window, as QuestionMenu
    // does. Any mouse button lowers the picture, but only the left one clicks.
    SetState(State::Up);
    if (event->button() == Qt::LeftButton)
        emit ButtonClicked();
}
