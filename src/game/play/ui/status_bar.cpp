/*
 * Builds the faces of the bar (cells, answer shares, players' lines and messages), fits them to a
 * game and drives its flashing and turn arrows. The constructor creates each child widget once, at
 * scale 1; InitStatusBar then ties the bar to a host and a game, and sizes the surface before it
 * places the cells. ScaleFaces is the common route for growing what stands over the cells. The
 * flash timer depends on two flags together: whether flashing is wanted and whether the bar is put
 * away.
 */
#include "game/play/ui/status_bar.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "game/look/ui/drawing.h"
#include "game/model/game.h"
#include "game/play/ui/status_bar_cell_view.h"
#include "game/play/ui/status_bar_design.h"
#include "platform/widgets/theme.h"
#include "questions/display/panel/panel_layout.h"
#include "questions/display/panel/ui/question_panel.h"

using namespace status_bar_design;

// Members are initialised in the order the class declares them, so shares_ must stay declared
// ahead of check_, which takes it as its parent.
StatusBar::StatusBar(Scheduler& scheduler, QWidget* parent)
    : QWidget(parent),
      scheduler_(scheduler),
      surface_(kSurfaceSize, QImage::Format_RGB32),
      cells_(new CellView(*this)),
      shares_(new QWidget(this)),
      students_(new QWidget(this)),
      message_(new QLabel(u"Press a number 1-5 to select correct answer, or 0 for no correct answer"_qs, this)),
      popup_(new QLabel(u"No Correct Answer Given"_qs, this)),
      check_(new QLabel(u"\u2714"_qs, shares_)) {
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    message_->setStyleSheet(u"color: rgb(255, 255, 0); background: black; border: 1px solid rgb(255, 255, 0);"_qs);
    message_->hide();
    popup_->setAlignment(Qt::AlignCenter);
    popup_->setStyleSheet(u"color: white; background: black;"_qs);
    popup_->resize(320, 30);
    popup_->hide();
    check_->setAlignment(Qt::AlignCenter);
    check_->setStyleSheet(u"color: white; background: transparent;"_qs);
    check_->hide();
    for (int n = 0; n < 2; ++n) {
        players_[n] = new QLabel(u"Player %1:"_qs.arg(n + 1), students_);
        players_[n]->setStyleSheet(u"color: white;"_qs);
        playerStatus_[n] = new QLabel(u"Welcome to the QylRace Challenge!"_qs, students_);
        playerStatus_[n]->setStyleSheet(u"color: rgb(0, 255, 0);"_qs);
    }
    // A child widget fills no background of its own unless told to; without this the black set
    // below would not be painted and the faces behind would show through the players' lines.
    students_->setAutoFillBackground(true);
    QPalette black = students_->palette();
    black.setColor(QPalette::Window, Qt::black);
    students_->setPalette(black);
    students_->hide();
    cells_->setGeometry(QRect(QPoint(), kSurfaceSize));
    shares_->move(0, kSurfaceSize.height());
    shares_->hide();
    for (int n = 0; n < 6; ++n) {
        bars_[n] = new QWidget(shares_);
        bars_[n]->setAutoFillBackground(true);
        QPalette colours = bars_[n]->palette();
        colours.setColor(QPalette::Window, kBarColours[n]);
        bars_[n]->setPalette(colours);
        barLabels_[n] = new QLabel(shares_);
        barLabels_[n]->setStyleSheet(
            u"color: %1; background: transparent;"_qs.arg(ReadableTextOn(kBarColours[n]).name()));
        barLabels_[n]->setAlignment(Qt::AlignCenter);
        barLabels_[n]->hide();
    }
    setObjectName(u"StatusBar"_qs);
    // Has to follow the creation of all labels and bars, since it sets fonts and sizes on them
    // through their pointers.
    ScaleFaces(1);
    surface_.fill(Qt::black);
    remembered_.fill(Qt::black);
    resize(kDesignSize);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    setPalette(colours);
}

StatusBar::~StatusBar() = default;

// Rounds to the nearest pixel, halves upward for positive sizes: 15 at a scale of 1.5 is 22.5 and
// gives 23.
int StatusBar::Grown(int pixels) const {
    return static_cast<int>(std::lround(pixels * faceScale_));
}

void StatusBar::ScaleFaces(double scale) {
    faceScale_ = scale;
    shares_->resize(Grown(kSurfaceSize.width()), Grown(kSharesHeight));
    for (int n = 0; n < 6; ++n) {
        // Only the height follows the scale here; the width is kept as it is, and a share on show
        // is drawn again further down.
        bars_[n]->resize(bars_[n]->width(), shares_->height());
        barLabels_[n]->setFont(ArialBold(Grown(15)));
    }
    message_->setFont(ArialBold(Grown(20)));
    message_->resize(Grown(kMessageSize.width()), Grown(kMessageSize.height()));
    popup_->setFont(ArialBold(Grown(20)));
    check_->setFont(ArialBold(Grown(36)));
    check_->resize(Grown(kCheckSize.width()), Grown(kCheckSize.height()));
    for (int n = 0; n < 2; ++n) {
        players_[n]->setFont(ArialBold(Grown(19)));
        playerStatus_[n]->setFont(ArialBold(Grown(13)));
    }
    PlacePlayers();
    // What shows is laid out again at the new size.
    if (bottom_ == Shares && shares_->isVisible())
        DrawAnswerBars();
    KeepFaceInside();
    if (message_->isVisible())
        ShowCorrectAnswerMessage();
    if (popup_->isVisible())
        ShowCorrectAnswerPopup(0, popup_->text());
}

// With students_ hidden, as the constructor leaves it, the places for two players apply, even
// though a single player may be chosen later.
void StatusBar::PlacePlayers() {
    if (players_[0]->isHidden() && !students_->isHidden()) {
        // One player has the whole width for its line.
        playerStatus_[0]->setGeometry(0, Grown(4), students_->width(), Grown(kPlayerLineHeight));
        return;
    }
    for (int n = 0; n < 2; ++n) {
        // At scale 1 the second player's label starts at 408 and its status at 528, running 249
        // pixels; at scale 1.5 the label starts at 612.
        players_[n]->setGeometry(Grown(8 + n * 400), Grown(4), Grown(120), Grown(kPlayerLineHeight));
        playerStatus_[n]->setGeometry(Grown(128 + n * 400), Grown(4), Grown(249), Grown(kPlayerLineHeight));
    }
}

void StatusBar::InitStatusBar(StatusBarHost& host, Game& game, const QRect& rect) {
    game_ = &game;
    host_ = &host;
    palette_ = {QColor(Qt::black),   QColor(230, 230, 0), IsTimeline(game) ? QColor(0, 255, 0) : QColor(Qt::white),
                QColor(200, 200, 0), QColor(255, 0, 0),   QColor(0, 0, 255),
                QColor(255, 0, 255)};
    setGeometry(rect);
    given_ = rect;
    teamTurns_ = IsTug(game) && game.Options().Device() == PressSource::Keyboard;
    if (IsTug(game)) {
        // The scale in force is the one asked for, and what fits is kept in its place. It must be
        // settled before the faces and the surface are sized from it.
        tugScale_ = TugScaleFitting(rect.size(), tugScale_);
        ScaleFaces(tugScale_);
        // The tug's surface is kept in design pixels while the view takes the full rectangle: 1500
        // by 150 at a scale of 1.5 gives a surface of 1000 by 100. At least one pixel each way is
        // kept, because an image without size is null and cannot be painted on.
        surface_ = QImage((QSizeF(rect.size()) / tugScale_).toSize().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        cells_->setGeometry(QRect(QPoint(), rect.size()));
    } else {
        surface_ = QImage(kSurfaceSize, QImage::Format_RGB32);
    }
    surface_.fill(Qt::black);
    initialised_ = true;
    CountAnswers();

    PlaceCells(kBoardColumns, 0);
    flowedShare_.reset();
    // The looks kept follow the game's colours and its numbering.
    looks_.clear();
    if (IsTug(game))
        PlaceTeams(surface_.size());
    else
        FlowCells(cells_->size());
    QueueLooks();
}

// Either arrow may be null here, but BlinkTick changes nothing unless both are set. The arrows
// start unlit until a tick lights them.
void StatusBar::ShowTurns(const TeamTurns* turns, QLabel* left, QLabel* right, std::function<bool(int)> mayTake) {
    turns_ = turns;
    mayTakeTurn_ = std::move(mayTake);
    leftArrow_ = left;
    rightArrow_ = right;
    for (QLabel* arrow : {left, right}) {
        if (arrow) {
            arrow->setPixmap(ArrowPicture(false));
            arrow->show();
        }
    }
}

void StatusBar::SetArrowBlinkDisabled(bool disabled) {
    blinkDisabled_ = disabled;
}

void StatusBar::ForgetClickedSlot() {
    clicked_ = 0;
}

QPixmap StatusBar::ArrowPicture(bool on) {
    // Drawn in three times the detail, so that it stays sharp where a screen shows it larger.
    constexpr int kDetail = 3;
    QPixmap picture(QSize(32, 32) * kDetail);
    // With this ratio set before the painter opens, the drawing below works in 32 by 32 units
    // although the picture holds 96 by 96 pixels.
    picture.setDevicePixelRatio(kDetail);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(on ? QColor(0, 255, 0) : QColor(70, 70, 70));
    // An arrow pointing down at the team's cells.
    painter.drawPolygon(QPolygon({{10, 2}, {22, 2}, {22, 16}, {30, 16}, {16, 30}, {2, 16}, {10, 16}}));
    return picture;
}

void StatusBar::BlinkTick() {
    // The phase flips even while there are no arrows. The value from before the flip decides what
    // shows, so the first tick is an unlit one and the second may light an arrow.
    const bool wasOn = std::exchange(blinkOn_, !blinkOn_);
    if (!leftArrow_ || !rightArrow_)
        return;
    const auto show = [this](bool leftOn, bool rightOn) {
        leftArrow_->setPixmap(ArrowPicture(leftOn));
        rightArrow_->setPixmap(ArrowPicture(rightOn));
        leftArrow_->show();
        rightArrow_->show();
    };
    if (!blinkDisabled_) {
        // The unlit half only swaps the pictures and does not call show, so arrows hidden in a lit
        // half stay hidden through it.
        if (!wasOn) {
            leftArrow_->setPixmap(ArrowPicture(false));
            rightArrow_->setPixmap(ArrowPicture(false));
            return;
        }
        if (turns_ && (turns_->Team == 1 || turns_->Team == 2)) {
            show(turns_->Team == 1, turns_->Team == 2);
            return;
        }
        // Nobody has the turn, and a side's key would take it, as where the teacher gives the turns and has not yet:
        // the class sees each side that may answer.
        if (turns_ && mayTakeTurn_ && (mayTakeTurn_(1) || mayTakeTurn_(2))) {
            // Both arrows may light at once, when either side's key would take the turn.
            show(mayTakeTurn_(1), mayTakeTurn_(2));
            return;
        }
        // With responders and no turn to show, the arrows go away; at a keyboard they stay in
        // sight, unlit, through the last line, which also serves when blinking is disabled.
        if (game_ && game_->Options().Device() != PressSource::Keyboard) {
            leftArrow_->hide();
            rightArrow_->hide();
            return;
        }
    }
    show(false, false);
}

// The wish is remembered even while the bar is put away, so that showEvent can take it up again. A
// timer already running is left alone and keeps its rhythm.
void StatusBar::SetTimerEnabled(bool enabled) {
    flashing_ = enabled;
    if (!enabled || putAway_)
        update_.Stop();
    else if (!update_.IsActive())
        update_ = scheduler_.Every(kTickMilliseconds, [this] { Tick(); });
}

void StatusBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Cleared before the call below, which would otherwise stop the timer instead of starting it.
    putAway_ = false;
    SetTimerEnabled(flashing_);
}

void StatusBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    KeepFaceInside();
}

void StatusBar::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A bar that was on show and is no longer, as on a replaced page, reads nothing of its game until shown again.
    putAway_ = true;
    // Stopped directly and not through SetTimerEnabled(false), which would also clear flashing_
    // and leave showEvent nothing to resume.
    update_.Stop();
}
