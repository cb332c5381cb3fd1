/*
 * Supplies token pictures and plays short token animations on a panel that grows over its parent.
 * Play stores the picture and name, has the player load a scene built from them, and starts the
 * named animation; the scene redraws itself from the time elapsed and sends "doStop" when its time
 * is up. The player's completion callback then leads to Finish, which hides the panel and tells
 * the caller. Growth and placement run beside this on their own timer, with PlaceCard working out
 * the rectangle from plain sizes.
 */
#include "game/board/ui/token_scene.h"

#include <QEvent>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "game/play/token_art.h"
#include "game/play/token_sets.h"

QImage TokenPicture(const TokenSets* tokens, int token, int pixels) {
    if (tokens && tokens->Current() > 0) {
        const QString path = tokens->IconPath(token);
        if (QFileInfo::exists(path)) {
            QImage icon(path);
            if (!icon.isNull())
                return icon.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
    }
    // Reached when no set is chosen, and also when the icon file is missing or cannot be read as
    // an image.
    return DrawTokenPicture(token, pixels);
}

QImage LockedTokenPicture(const TokenSets* tokens, int pixels) {
    if (tokens && tokens->Current() > 0) {
        // Entry 0 of a set holds the cross, not a token.
        if (const QString path = tokens->IconPath(0); QFileInfo::exists(path)) {
            if (QImage icon(path); !icon.isNull())
                return icon.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
    }
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before the badge is drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF badge =
        QRectF(0, 0, pixels, pixels).adjusted(pixels * 0.06, pixels * 0.06, -pixels * 0.06, -pixels * 0.06);
    // Sizes scale with the picture, with a least pen width to keep tiny ones legible. At 96 pixels
    // the badge is inset by 5.76 and each arm of the cross reaches 19.2 from the centre.
    painter.setPen(QPen(Qt::white, std::max(1.0, pixels * 0.05)));
    painter.setBrush(QColor(0xC0, 0x10, 0x10));
    painter.drawEllipse(badge);
    const double arm = pixels * 0.2;
    const QPointF centre = badge.center();
    painter.setPen(QPen(Qt::white, std::max(2.0, pixels * 0.12), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
    painter.drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
    return image;
}

TokenScene::TokenScene(Scheduler& time, QImage picture, QString name)
    : time_(time), picture_(std::move(picture)), name_(std::move(name)) {
    started_ = time_.Milliseconds();
}

// Reacts to "select" with a string as first argument and ignores other calls. The clock restarts,
// so Paint begins the new animation at zero.
void TokenScene::Take(const SceneCall& call) {
    if (call.Name != u"select"_qs || call.Arguments.empty())
        return;
    const QString* name = std::get_if<QString>(&call.Arguments.front());
    if (!name)
        return;
    animation_ = *name;
    started_ = time_.Milliseconds();
    frames_ = time_.Every(40, [this] { Step(); });
    // Cancels the ending of an earlier animation; without this, a switch to "idle" would still be
    // followed by that one's "doStop".
    end_.Stop();
    if (animation_ != u"idle"_qs)
        end_ = time_.After(kPlayMilliseconds, [this] {
            frames_.Stop();
            if (Send)
                Send({u"doStop"_qs, {}});
        });
}

void TokenScene::Step() {
    if (Repaint)
        Repaint();
}

// The pose depends on elapsed time alone, so late or dropped frames do not change the speed. In an
// area of 400 by 300 the picture is 165 wide, and a win hops up to 19.8 above its resting place.
void TokenScene::Paint(QPainter& painter, QRectF area) const {
    const double t = static_cast<double>(time_.Milliseconds() - started_) / 1000.0;
    const double side = std::min(area.width(), area.height()) * 0.55;
    double hop = 0;
    double turn = 0;
    double grow = 1;
    if (animation_ == u"win"_qs || animation_ == u"Final"_qs) {
        hop = std::abs(std::sin(t * 7)) * side * 0.12;
        grow = 1 + 0.1 * std::sin(t * 5);
    } else if (animation_ == u"lose"_qs) {
        turn = std::sin(t * 9) * 12;
        // Shrinks over the first second and then holds: 0.9 at half a second, 0.8 from one second
        // on.
        grow = 1 - std::min(t, 1.0) * 0.2;
    } else {
        turn = std::sin(t * 2) * 4;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The origin moves to the picture's centre, so that turning and scaling happen about it.
    // Outside "idle" the picture sits a little higher, towards the name's side of the area being
    // kept free.
    painter.translate(area.center().x(), area.center().y() - hop + (animation_ == u"idle"_qs ? 0 : -side * 0.08));
    painter.rotate(turn);
    painter.scale(grow, grow);
    painter.drawImage(QRectF(-side / 2, -side / 2, side, side), picture_);
    // Undoes the turn and scale before the name is drawn, which therefore stays upright and still.
    painter.restore();
    if (animation_ != u"idle"_qs && !name_.isEmpty()) {
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(std::max(10, static_cast<int>(area.height() * 0.08)));
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(area.left(), area.bottom() - area.height() * 0.2, area.width(), area.height() * 0.18),
                         Qt::AlignCenter, name_);
    }
}

TokenStage::TokenStage(Scheduler& time, QWidget* parent) : QWidget(parent), time_(time) {
    setObjectName(u"vseFlash"_qs);
    hide();
    // The factory reads picture_ and name_ when it runs, so both must be set before a scene is
    // asked for.
    player_ = std::make_unique<ScenePlayer>(time_, [this](const QString&) -> std::unique_ptr<Scene> {
        return std::make_unique<TokenScene>(time_, picture_, name_);
    });
    connect(player_.get(), &ScenePlayer::RepaintWanted, this, qOverload<>(&QWidget::update));
    // The parent must not be null: its resize events are what keep the panel in place.
    parent->installEventFilter(this);
}

bool TokenStage::eventFilter(QObject* watched, QEvent* event) {
    // The panel keeps its share of the area when the window changes size.
    if (watched == parentWidget() && event->type() == QEvent::Resize && playing_)
        Grow();
    return QWidget::eventFilter(watched, event);
}

TokenStage::~TokenStage() = default;

void TokenStage::Play(const QString& animation, QImage picture, QString name, bool fullSize, std::function<void()> done,
                      std::function<QRect()> keepClear) {
    // A full-size panel covers the whole area, so there is nothing to keep clear.
    keepClear_ = fullSize ? std::function<QRect()>() : std::move(keepClear);
    picture_ = std::move(picture);
    name_ = std::move(name);
    animation_ = animation;
    fullSize_ = fullSize;
    done_ = std::move(done);
    playing_ = true;
    started_ = time_.Milliseconds();
    player_->SetMoviePath(u"token"_qs);
    if (Scene* scene = player_->CurrentScene())
        scene->Repaint = [this] { update(); };
    // Sets the small starting geometry before the panel is first shown.
    Grow();
    show();
    raise();
    growth_ = time_.Every(20, [this] { Grow(); });
    // Started last, so that even an animation that ends at once finds the panel set up and leaves
    // it hidden.
    player_->PlayAnimation(animation, [this](const std::optional<SceneArguments>&) { Finish(); });
}

// Also runs on a resize after growth has ended, where t is 1 and the panel takes its full place.
// Half-sized in an area of 800 by 600, the place is 400 by 300 at (200, 150); after 100 ms the
// panel is 200 by 150 at (300, 225).
void TokenStage::Grow() {
    QWidget* area = parentWidget();
    if (!area)
        return;
    const double t = std::min(1.0, static_cast<double>(time_.Milliseconds() - started_) / 200.0);
    if (t >= 1)
        growth_.Stop();
    const double share = fullSize_ ? 1.0 : 0.5;
    const QSize full(static_cast<int>(area->width() * share), static_cast<int>(area->height() * share));
    // keepClear_ is asked afresh each time, since what it reports may move with the layout.
    const QRect place = PlaceCard(area->size(), full, keepClear_ ? keepClear_() : QRect());
    // It grows about the middle of where it comes to stand.
    const double grown = std::max(0.05, t);
    const QSize size(static_cast<int>(place.width() * grown), static_cast<int>(place.height() * grown));
    setGeometry(QRect(
        place.topLeft() + QPoint((place.width() - size.width()) / 2, (place.height() - size.height()) / 2), size));
}

QRect PlaceCard(QSize area, QSize card, const QRect& keepClear) {
    const QRect whole(QPoint(), area);
    const QRect middle(QPoint((area.width() - card.width()) / 2, (area.height() - card.height()) / 2), card);
    const QRect clear = keepClear & whole;
    // Leaving on an empty card also keeps the divisions below from dividing by zero.
    if (clear.isEmpty() || !middle.intersects(clear) || card.isEmpty())
        return middle;
    // QRect's corner points are inclusive, hence the steps of one. A band with no room, as beside
    // a strip of full width, comes out empty and is skipped.
    const QRect bands[] = {QRect(QPoint(0, 0), QPoint(area.width() - 1, clear.top() - 1)),
                           QRect(QPoint(0, clear.bottom() + 1), QPoint(area.width() - 1, area.height() - 1)),
                           QRect(QPoint(0, 0), QPoint(clear.left() - 1, area.height() - 1)),
                           QRect(QPoint(clear.right() + 1, 0), QPoint(area.width() - 1, area.height() - 1))};
    QRect best;
    double bestScale = 0;
    for (const QRect& band : bands) {
        if (band.isEmpty())
            continue;
        const double scale = std::min({1.0, static_cast<double>(band.width()) / card.width(),
                                       static_cast<double>(band.height()) / card.height()});
        // The band that shrinks the card least wins, and on a tie the earlier one. With area 800
        // by 600, card 400 by 300 and rows 200 to 299 kept clear, above gives a scale of 0.67 and
        // below 1, so the card stands at (200, 300) unshrunk.
        if (scale > bestScale) {
            bestScale = scale;
            const QSize size(static_cast<int>(card.width() * scale), static_cast<int>(card.height() * scale));
            best = QRect(
                band.topLeft() + QPoint((band.width() - size.width()) / 2, (band.height() - size.height()) / 2), size);
        }
    }
    // Falls back to the middle when no band has room, as when the whole area is to be kept clear.
    return bestScale > 0 ? best : middle;
}

void TokenStage::Finish() {
    if (!playing_)
        return;
    // Cleared first, so that a further call, even one made while the player closes, does nothing.
    playing_ = false;
    growth_.Stop();
    hide();
    player_->Close();
    // Moved out before the call, with the panel already closed, so that the callback can start
    // another Play without its new done_ being lost.
    if (std::function<void()> done = std::move(done_))
        done();
}

void TokenStage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor back(0x10, 0x10, 0x30);
    if (animation_ == u"win"_qs)
        back = QColor(0x00, 0x90, 0x20);
    else if (animation_ == u"lose"_qs)
        back = QColor(0xB0, 0x10, 0x10);
    painter.setBrush(back);
    painter.setPen(QPen(Qt::white, 3));
    // The inset leaves room for the outer half of the 3-pixel border, which the widget's edge
    // would otherwise cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 16, 16);
    if (Scene* scene = player_->CurrentScene())
        scene->Paint(painter, QRectF(rect()));
}
