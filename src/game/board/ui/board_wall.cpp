#include "game/board/ui/board_wall.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "game/board/board_look.h"
#include "game/board/board_play.h"
#include "game/board/ui/key_hint.h"
#include "game/play/ui/countdown_view.h"
#include "platform/widgets/theme.h"

namespace {

constexpr double kColumnLeft = 120;
constexpr double kColumnStep = 2400;
constexpr double kButtonWidth = 2175;
constexpr double kButtonHeight = 615;
/// The box behind the whose-turn line.
const QColor kTurnBox(0x60, 0x00, 0x00);
/// The box behind the two-row standings' whose-turn line.
const QColor kTurnBox10(0x00, 0x60, 0x00);
template <typename Label = QLabel>
Label* MakeLabel(const QString& name, QWidget* parent, Qt::Alignment align = Qt::AlignCenter) {
    auto* label = new Label(parent);
    label->setObjectName(name);
    label->setAlignment(align);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(colors);
    return label;
}

/// A clock drawn in code, beside the question-selection time.
QImage ClockPicture() {
    QImage picture(64, 64, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor(0xFF, 0xC0, 0x00), 5));
    painter.drawEllipse(QRectF(4, 4, 56, 56));
    painter.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(32, 32), QPointF(32, 14));
    painter.drawLine(QPointF(32, 32), QPointF(45, 38));
    return picture;
}

}  // namespace

BoardWall::BoardWall(CountdownClock& wallClock, QWidget* parent)
    : TwipPanel(u"vseQuestWall"_qs, {12000, 9000}, parent) {
    setMouseTracking(true);
    setAutoFillBackground(true);
    for (int c = 1; c <= 5; ++c) {
        auto* heading = new BoardButton(u"btnCat%1"_qs.arg(c), this);
        categories_.at(c - 1) = heading;
        for (int r = 1; r <= 5; ++r) {
            auto* slot = new BoardButton(u"btnQuest%1"_qs.arg(c * 10 + r), this);
            slot->setProperty("row", r);
            slots_.at((c - 1) * 5 + r - 1) = slot;
        }
    }
    PlaceColumns(0);
    clockMark_ = MakeLabel(u"imgQuestWallClock"_qs, this);
    clockMark_->setPixmap(QPixmap::fromImage(ClockPicture()));
    clockMark_->setScaledContents(true);
    Place(clockMark_, {240, 120, 480, 480});
    KeepShape(clockMark_);
    clock_ = new CountdownView(wallClock, this);
    clock_->setObjectName(u"questWallTime"_qs);
    Place(clock_, {840, 120, 1800, 480}, 18);
    ShowWallClock(false);

    adjust_ = new QPushButton(u"Adjust Scores"_qs, this);
    adjust_->setObjectName(u"btnAdjust"_qs);
    adjust_->setFocusPolicy(Qt::NoFocus);
    Place(adjust_, {6720, 120, 2520, 360}, 10);
    adjustHint_ = new KeyHint(u"lblAdjustKey"_qs, *adjust_, this);
    // Its key's name is read from the back of the class at 800 by 600 too: the button leaves the line the room.
    Place(adjustHint_, {6720, 480, 2520, 240}, 9);

    standings_ = new TwipPanel(u"vseStandings"_qs, {12000, 3495}, this);
    Place(standings_, {0, 5520, 12000, 3495});
    standings10_ = new TwipPanel(u"vseStandings10"_qs, {12000, 3495}, this);
    Place(standings10_, {0, 5520, 12000, 3495});
    MakeEntries(*standings_, 1, 5, false);
    MakeEntries(*standings10_, 11, 10, true);
    standings10_->hide();

    turnBox_ = new QWidget(standings_);
    turnBox_->setObjectName(u"picWhoseTurn"_qs);
    turnBox_->setAutoFillBackground(true);
    standings_->Place(turnBox_, {120, 2640, 11760, 780});
    turnLine_ = MakeLabel<ReadableLabel>(u"lblWhoseTurn"_qs, standings_);
    turnLine_->setWordWrap(true);
    standings_->Place(turnLine_, {180, 2660, 11640, 740}, 20);
    turnBox10_ = new QWidget(standings10_);
    turnBox10_->setObjectName(u"picWhoseTurn10"_qs);
    turnBox10_->setAutoFillBackground(true);
    standings10_->Place(turnBox10_, {120, 2760, 11760, 660});
    turnLine10_ = MakeLabel<ReadableLabel>(u"lblWhoseTurn10"_qs, standings10_);
    standings10_->Place(turnLine10_, {180, 2770, 11640, 640}, 18);
    SetTurnLine(u"Get ready..."_qs, Qt::white);
    turnLine_->clear();

    editor_ = new QLineEdit(this);
    editor_->setObjectName(u"txtAdjust"_qs);
    editor_->setFrame(false);
    editor_->setAlignment(Qt::AlignCenter);
    editor_->setMaxLength(kScoreEntryLength);
    // What is pasted, or typed past the board's key filter, holds only what a score is written with.
    editor_->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9.-]*"_qs), editor_));
    editor_->hide();
}

void BoardWall::PlaceColumns(double shift) {
    for (int c = 1; c <= 5; ++c) {
        const double left = kColumnLeft + kColumnStep * (c - 1) + shift;
        BoardButton* heading = categories_.at(c - 1);
        // A heading keeps the size that its title was fitted at.
        const double headingPoints = FontPoints(heading);
        Place(heading, {left, 720, kButtonWidth, kButtonHeight}, headingPoints > 0 ? headingPoints : 13);
        for (int r = 1; r <= 5; ++r)
            Place(slots_.at((c - 1) * 5 + r - 1), {left, 1440 + 840.0 * (r - 1), kButtonWidth, kButtonHeight}, 22);
    }
}

void BoardWall::SetColumnCount(int columns) {
    // A board of fewer columns stands in the middle, where the whole room reads it, not at the left of an empty screen.
    PlaceColumns(columns >= 1 && columns < 5 ? kColumnStep * (5 - columns) / 2 : 0);
}

void BoardWall::MakeEntries(TwipPanel& standings, int first, int count, bool twoRows) {
    for (int k = 0; k < count; ++k) {
        const int e = first + k;
        StandingsEntry entry;
        entry.Rank = MakeLabel<ReadableLabel>(u"lblStandingsRank%1"_qs.arg(e), &standings);
        // The ranks are read across the room in their teams' colours; one that only just reads on the ground is
        // haloed, since a plate behind one rank of the row would look like the mark of whose turn it is.
        entry.Rank->SetLeastContrast(kProjectedContrast);
        entry.Rank->SetBacking(ReadableLabel::Backing::Halo);
        entry.Token = MakeLabel(u"imgStandingsToken%1"_qs.arg(e), &standings);
        entry.Token->setScaledContents(true);
        entry.Score = MakeLabel(u"lblStandingsScore%1"_qs.arg(e), &standings);
        PlaceEntry(entry, k, twoRows, 0);
        standings.KeepShape(entry.Token);
        for (QLabel* part : {static_cast<QLabel*>(entry.Rank), entry.Token, entry.Score}) {
            part->setProperty("team", k + 1);
            part->setCursor(Qt::PointingHandCursor);
            part->installEventFilter(this);
        }
        (twoRows ? entries10_.at(k) : entries_.at(k)) = entry;
    }
    standings.setMouseTracking(true);
    standings.installEventFilter(this);
}

void BoardWall::PlaceEntry(StandingsEntry& entry, int k, bool twoRows, double shift) {
    TwipPanel& standings = twoRows ? *standings10_ : *standings_;
    const double left = kColumnStep * (k % 5) + shift;
    const double top = twoRows ? (k < 5 ? 120 : 1560) : 600;
    entry.RestingTop = top;
    if (twoRows) {
        standings.Place(entry.Rank, {left + 120, top + 150, 540, 600}, 22);
        entry.TokenPlace = {left + 660, top, 840, 840};
        standings.Place(entry.Score, {left + 1500, top + 150, 840, 600}, 18);
    } else {
        // The rank stands clear of the token below it at the top of the token's hop, which is the hop's height above
        // its resting top.
        standings.Place(entry.Rank, {left + 120, 0, 2160, 480}, 22);
        entry.TokenPlace = {left + 600, top, 1200, 1200};
        standings.Place(entry.Score, {left + 120, 1860, 2160, 660}, 26);
    }
    standings.Place(entry.Token, entry.TokenPlace);
}

void BoardWall::SetTeamCount(int teams) {
    if (teams < 1 || teams > 10)
        return;
    twoRows_ = teams > 5;
    standings10_->setVisible(twoRows_);
    standings_->setVisible(!twoRows_);
    const int shown = twoRows_ ? 10 : 5;
    // A row of fewer teams than it has room for stands in the middle, each token on the step of the board's columns.
    const int lastRow = twoRows_ ? teams - 5 : teams;
    const double lastRowShift = kColumnStep * (5 - lastRow) / 2;
    for (int t = 1; t <= shown; ++t) {
        StandingsEntry& entry = Entry(t);
        const bool inLastRow = !twoRows_ || t > 5;
        PlaceEntry(entry, t - 1, twoRows_, inLastRow ? lastRowShift : 0);
        for (QLabel* part : {static_cast<QLabel*>(entry.Rank), entry.Token, entry.Score})
            part->setVisible(t <= teams);
    }
}

StandingsEntry& BoardWall::Entry(int team) {
    return twoRows_ ? entries10_.at(static_cast<size_t>(std::clamp(team, 1, 10) - 1))
                    : entries_.at(static_cast<size_t>(std::clamp(team, 1, 5) - 1));
}

void BoardWall::HopToken(int team, double hop) {
    StandingsEntry& entry = Entry(team);
    QRectF place = entry.TokenPlace;
    place.moveTop(entry.RestingTop - hop);
    (twoRows_ ? standings10_ : standings_)->Move(entry.Token, place);
}

void BoardWall::SetTurnLine(const QString& text, const QColor& color) {
    // The two-row standings cover the turn line, so theirs says the same, in the same colour, on its own green.
    // A team's colour that does not read on a box, as red on the dark red, becomes the box instead, under black or
    // white letters, as on the question's status strip: the class still sees whose turn it is by its colour.
    for (auto [line, box, ground] :
         {std::tuple{turnLine_, turnBox_, kTurnBox}, {turnLine10_, turnBox10_, kTurnBox10}}) {
        const bool reads = ContrastRatio(color, ground) >= kReadableContrast;
        const QColor back = reads ? ground : color;
        QPalette colors = box->palette();
        colors.setColor(QPalette::Window, back);
        box->setPalette(colors);
        line->setText(text);
        line->SetColors(reads ? color : ReadableTextOn(color), back);
    }
    FitTurnLines();
}

void BoardWall::FitTurnLines() {
    // A long line, such as a congratulation of several teams, takes a smaller font rather than a second line.
    for (auto [line, owner, points] : {std::tuple{turnLine_, standings_, 20.0}, {turnLine10_, standings10_, 18.0}}) {
        for (double size = points; size >= 10; size -= 1) {
            owner->SetFontPoints(line, size);
            if (QFontMetrics(line->font()).horizontalAdvance(line->text()) <= line->width() - 8)
                break;
        }
    }
}

void BoardWall::resizeEvent(QResizeEvent* event) {
    TwipPanel::resizeEvent(event);
    FitTurnLines();
}

QWidget& BoardWall::WallClock() const {
    return *clock_;
}

void BoardWall::ShowWallClock(bool shown) {
    clockMark_->setVisible(shown);
    clock_->setVisible(shown);
}

void BoardWall::PlaceEditor(int team) {
    StandingsEntry& entry = Entry(team);
    TwipPanel* standings = twoRows_ ? standings10_ : standings_;
    QRectF place = standings->PlaceOf(entry.Score);
    place.translate(0, PlaceOf(standings).top());
    Place(editor_, place, standings->FontPoints(entry.Score));
    editor_->raise();
}

bool BoardWall::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const QVariant team = watched->property("team");
        if (team.isValid()) {
            emit EntryClicked(team.toInt());
            return true;
        }
    }
    if (event->type() == QEvent::MouseMove)
        emit Hovered();
    return TwipPanel::eventFilter(watched, event);
}

void BoardWall::mouseMoveEvent(QMouseEvent* event) {
    emit Hovered();
    TwipPanel::mouseMoveEvent(event);
}
