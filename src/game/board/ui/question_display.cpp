#include "game/board/ui/question_display.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "game/play/ui/countdown_view.h"
#include "platform/widgets/page_scale.h"
#include "questions/display/panel/ui/media_control.h"
#include "questions/display/panel/ui/question_panel.h"

namespace {

/// The teacher's buttons stand on the game area's close button's line and are as high as it: the display stands 15
/// twips down the area, the close button 120.
constexpr double kCommandTop = 105;
constexpr double kCommandHeight = 375;
/// Between the foot of the question panel as it is sized for play (7800) and the top of the bottom strips (8250, the
/// display standing 15 twips down the area).
constexpr double kPauseBandTop = 7815;
constexpr double kPauseBandHeight = 420;
constexpr double kPauseBandPoints = 16;

QImage StatePicture(bool lock) {
    QImage picture(48, 48, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    if (lock) {
        painter.setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 5));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(13, 5, 22, 26), 0, 180 * 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xE0, 0xB0, 0x20));
        painter.drawRoundedRect(QRectF(8, 20, 32, 24), 4, 4);
    } else {
        painter.setBrush(Qt::white);
        painter.setPen(QPen(QColor(0xFF, 0xC0, 0x00), 4));
        painter.drawEllipse(QRectF(4, 4, 40, 40));
        painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(24, 24), QPointF(24, 11));
        painter.drawLine(QPointF(24, 24), QPointF(33, 28));
    }
    return picture;
}

}  // namespace

QuestionDisplay::QuestionDisplay(CountdownClock& questionClock, QWidget* parent)
    : TwipPanel(u"vseDispQuest"_qs, {12000, 9000}, parent) {
    setAutoFillBackground(true);
    panel_ = new QuestionPanel(this);
    panel_->setObjectName(u"questPanel"_qs);
    panel_->SetMedia(std::make_unique<MediaControl>());
    Place(panel_, {120, 720, 11775, 8055});

    state_ = new QLabel(this);
    state_->setObjectName(u"imgLinearQuestStatus0"_qs);
    state_->setScaledContents(true);
    Place(state_, {120, 120, 480, 480});
    KeepShape(state_);
    state_->hide();
    clock_ = new CountdownView(questionClock, this);
    clock_->setObjectName(u"questTimer"_qs);
    Place(clock_, {660, 120, 1260, 480}, 16);
    clock_->hide();

    category_ = new BoardButton(u"btnDispCat0"_qs, this);
    Place(category_, {1980, 60, 2175, 600}, 13);
    value_ = new BoardButton(u"btnDispQuest0"_qs, this);
    Place(value_, {4215, 60, 1300, 600}, 20);
    category_->hide();
    value_->hide();

    status_ = new QLabel(this);
    status_->setObjectName(u"lblStatus"_qs);
    status_->setAlignment(Qt::AlignCenter);
    QPalette white = status_->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    status_->setPalette(white);
    Place(status_, {5575, 120, 1400, 480}, 12);

    pause_ = new QPushButton(u"Pause"_qs, this);
    pause_->setObjectName(u"btnPause0"_qs);
    pause_->setFocusPolicy(Qt::NoFocus);
    Place(pause_, {7035, kCommandTop, 900, kCommandHeight}, 10);
    pause_->hide();

    continue_ = new QPushButton(this);
    continue_->setObjectName(u"btnContinue"_qs);
    continue_->setFocusPolicy(Qt::NoFocus);
    Place(continue_, {7995, kCommandTop, 1980, kCommandHeight}, 10);
    continue_->hide();

    freeResponse_ = new QLabel(u"Free Response"_qs, this);
    freeResponse_->setObjectName(u"vseFreeResponse"_qs);
    freeResponse_->setAlignment(Qt::AlignCenter);
    freeResponse_->setPalette(white);
    // Small enough that the words fit the place beside the point value at every size.
    Place(freeResponse_, {5575, 120, 1400, 480}, 9);
    freeResponse_->hide();

    // In the room that the question panel leaves above the bottom strip, in the colours of the strip's own pause line.
    pauseBand_ = new QLabel(this);
    pauseBand_->setObjectName(u"lblPausedAboveStrip"_qs);
    pauseBand_->setAlignment(Qt::AlignCenter);
    pauseBand_->setAutoFillBackground(true);
    QPalette pausedColors = pauseBand_->palette();
    pausedColors.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    pausedColors.setColor(QPalette::WindowText, QColor(0xFF, 0xFF, 0x00));
    pauseBand_->setPalette(pausedColors);
    QFont bold = pauseBand_->font();
    bold.setBold(true);
    pauseBand_->setFont(bold);
    Place(pauseBand_, {3000, kPauseBandTop, 6000, kPauseBandHeight}, kPauseBandPoints);
    pauseBand_->hide();
}

void QuestionDisplay::ShowPauseBand(const QString& caption) {
    pauseBand_->setText(caption);
    pauseBand_->setVisible(!caption.isEmpty());
    if (caption.isEmpty())
        return;
    // A long caption, as the team's buzz-in line beside a pause, takes a smaller font rather than lose its ends.
    for (double points = kPauseBandPoints; points > kPauseBandPoints / 2; points -= 1) {
        SetFontPoints(pauseBand_, points);
        if (QFontMetrics(pauseBand_->font()).horizontalAdvance(caption) <= pauseBand_->width() - 8)
            break;
    }
    pauseBand_->raise();
}

QWidget& QuestionDisplay::Clock() const {
    return *clock_;
}

void QuestionDisplay::ShowClockState(bool shown, bool running) {
    state_->setPixmap(QPixmap::fromImage(StatePicture(running)));
    state_->setVisible(shown);
    if (shown)
        state_->raise();
}

void QuestionDisplay::SizeQuestionPanel() {
    const QRectF place = PlaceOf(panel_);
    const double width = DesignSize().width() - 2 * place.left();
    const double height = DesignSize().height() - 2 * place.top() - 32 * 15;
    Place(panel_, {place.left(), place.top(), width, height});
}

void QuestionDisplay::resizeEvent(QResizeEvent* event) {
    // The question grows with a screen larger than the design size, as the board around it does, to be read from the
    // back of the room.
    panel_->SetTextGrowth(PageScaleFor(size()));
    TwipPanel::resizeEvent(event);
}

void QuestionDisplay::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit Pressed();
    TwipPanel::mousePressEvent(event);
}

void QuestionDisplay::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton)
        emit RightClicked();
    TwipPanel::mouseReleaseEvent(event);
}
