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

namespace {

using namespace status_bar_design;

constexpr int kCellWidth = 32;
constexpr int kCellHeight = 24;
constexpr int kBoardColumns = 25;
constexpr int kTeamColumns = 12;
/// The whole bar at the design size.
constexpr QSize kDesignSize(805, 243);
/// The answer share's face and the players' lines, at the design size.
constexpr int kSharesHeight = 49;
constexpr QSize kCheckSize(33, 49);
constexpr int kPlayerLineHeight = 26;
/// A flash moves on by this much a tick and fades in its second half.
constexpr double kFlashStep = 0.03;
/// Short enough to look smooth, long enough that a flash lasts about half a second as a class sees it.
constexpr int kTickMilliseconds = 15;
/// A cell whose responder may not answer yet: there, but dim.
const QColor kWaitingFill(48, 48, 48);
const QColor kWaitingNumber(150, 150, 150);
/// The gap between the last column of cells and the answer share beside them, where the cells are laid out anew.
constexpr int kShareGap = 8;
/// The most rows that the cells are laid out in where they grow with their room.
constexpr int kMostRows = 7;
/// Ticks for which the omit box shows its number.
constexpr int kOmitTicks = 150;
/// Game option: the tug of war is played at one keyboard, by turns.
/// Game option: each answer is shown on the question as it comes in.
/// How long a chosen answer stays lit on the question.
constexpr int kHighlightMilliseconds = 1000;
/// The turn arrows change twice a second.
constexpr int kBlinkMilliseconds = 500;
/// Cells drawn ahead at each tick, a small part of a frame; and how many looks are kept, a few for every cell.
constexpr int kLooksPerTick = 4;
constexpr size_t kKeptLooks = 16 * 49;

const QColor kCorrecting(0, 255, 255);

bool IsTug(const Game& game) {
    return game.Kind() == ActivityKind::Tug;
}

bool IsTimeline(const Game& game) {
    return game.Kind() == ActivityKind::Timeline || game.Kind() == ActivityKind::QuickTest;
}

bool ValidSlot(int slot) {
    return slot >= 1 && slot <= kSlots;
}

}  // namespace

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

int StatusBar::Grown(int pixels) const {
    return static_cast<int>(std::lround(pixels * faceScale_));
}

void StatusBar::ScaleFaces(double scale) {
    faceScale_ = scale;
    shares_->resize(Grown(kSurfaceSize.width()), Grown(kSharesHeight));
    for (int n = 0; n < 6; ++n) {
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
    if (message_->isVisible())
        ShowCorrectAnswerMessage();
    if (popup_->isVisible())
        ShowCorrectAnswerPopup(0, popup_->text());
}

void StatusBar::PlacePlayers() {
    if (players_[0]->isHidden() && !students_->isHidden()) {
        // One player has the whole width for its line.
        playerStatus_[0]->setGeometry(0, Grown(4), students_->width(), Grown(kPlayerLineHeight));
        return;
    }
    for (int n = 0; n < 2; ++n) {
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
        tugScale_ = TugScaleFitting(rect.size(), tugScale_);
        ScaleFaces(tugScale_);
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

std::optional<StatusBar::TeamRows> StatusBar::FitTeams(QSize drawn) const {
    const auto& teams = game_->State().Teams;
    int most = 1;
    for (int t = 0; t < 2 && t < static_cast<int>(teams.size()); ++t)
        most = std::max(most, static_cast<int>(teams[t].Keypads.size()));
    // At one keyboard the players' lines stand above the cells; otherwise the rows stand in the strip's middle.
    const int above = teamTurns_ ? 44 : 4;
    if (drawn.height() < above + kCellHeight)
        return std::nullopt;
    const int rowsRoom = (drawn.height() - above) / kCellHeight;
    // Each team keeps clear of the answer share's box in the right corner, and the left keeps as far from its edge.
    const int half = drawn.width() / 2 - kOmitWidth - 8;
    // As few rows as fit, the teams well apart where there is room for that.
    for (const int gap : {224, 64}) {
        for (int rows = 1; rows <= rowsRoom; ++rows) {
            const int columns = (most + rows - 1) / rows;
            if (columns * kCellWidth + gap / 2 > half)
                continue;
            const int top = teamTurns_ ? above : std::max(above, (drawn.height() - rows * kCellHeight) / 2);
            return TeamRows{.Columns = columns, .Top = top, .Gap = gap};
        }
    }
    return std::nullopt;
}

double StatusBar::TugScaleFitting(QSize size, double wanted) const {
    double scale = std::max(1.0, wanted);
    // Drawn smaller, down to half the design, rather than leave players off the strip.
    while (scale > 0.5 && !FitTeams((QSizeF(size) / scale).toSize().expandedTo(QSize(1, 1))))
        scale *= 0.95;
    return scale;
}

void StatusBar::PlaceTeams(QSize drawn) {
    // Each team in rows beside the middle, team 1's last row pushed against it.
    place_.fill(QPoint(-1, -1));
    const TeamRows rows = FitTeams(drawn).value_or(TeamRows{.Columns = kTeamColumns, .Top = 44, .Gap = 224});
    const int middle = drawn.width() / 2;
    const auto& teams = game_->State().Teams;
    for (int t = 0; t < 2 && t < static_cast<int>(teams.size()); ++t) {
        const auto& keypads = teams[t].Keypads;
        const int n = static_cast<int>(keypads.size());
        for (int k = 1; k <= n; ++k) {
            const int keypad = keypads[k - 1];
            if (keypad < 1 || keypad > kSlots + 1)
                continue;
            const int row = (k - 1) / rows.Columns;
            int left = middle + rows.Gap / 2;
            if (t == 0) {
                const bool lastRowPartial = n % rows.Columns != 0 && row == (n - 1) / rows.Columns;
                const int shift = lastRowPartial ? rows.Columns - n % rows.Columns : 0;
                left = middle - rows.Gap / 2 - rows.Columns * kCellWidth + kCellWidth * shift;
            }
            place_[keypad] = {((k - 1) % rows.Columns) * kCellWidth + left, rows.Top + row * kCellHeight};
        }
    }
}

void StatusBar::ShowTurns(const TeamTurns* turns, QLabel* left, QLabel* right) {
    turns_ = turns;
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
        if (!wasOn) {
            leftArrow_->setPixmap(ArrowPicture(false));
            rightArrow_->setPixmap(ArrowPicture(false));
            return;
        }
        if (turns_ && (turns_->Team == 1 || turns_->Team == 2)) {
            show(turns_->Team == 1, turns_->Team == 2);
            return;
        }
        if (game_ && game_->Options().Device() != PressSource::Keyboard) {
            leftArrow_->hide();
            rightArrow_->hide();
            return;
        }
    }
    show(false, false);
}

void StatusBar::SetCellsSize(const QSize& size, double tugScale) {
    // The tug of war's cells fill its strip whatever its size, so the teams and the omit box follow it. They are drawn
    // at the design size on a surface that much smaller, and shown grown, as the other games' cells are.
    tugScale_ = std::max(1.0, tugScale);
    if (initialised_ && game_ && IsTug(*game_) && !size.isEmpty()) {
        tugScale_ = TugScaleFitting(size, tugScale_);
        const double scale = tugScale_;
        const QSize drawn = (QSizeF(size) / scale).toSize().expandedTo(QSize(1, 1));
        if (qFuzzyCompare(scale, faceScale_) && drawn == surface_.size() && cells_->size() == size)
            return;
        ScaleFaces(scale);
        surface_ = QImage(drawn, QImage::Format_RGB32);
        surface_.fill(Qt::black);
        cells_->setGeometry(QRect(QPoint(), size));
        PlaceTeams(drawn);
        return DrawBoard();
    }
    FlowCells(size);
    cells_->resize(TooNarrow(size.width(), surface_.size()) ? size : size.expandedTo(surface_.size()));
    // What stands over the cells grows as the design's two rows of 25 would, however the cells are laid out.
    const QSize drawn = kSurfaceSize;
    const double scale = std::max(1.0, std::min(static_cast<double>(cells_->width()) / drawn.width(),
                                                static_cast<double>(cells_->height()) / drawn.height()));
    if (!qFuzzyCompare(scale, faceScale_))
        ScaleFaces(scale);
}

void StatusBar::PlaceCells(int columns, int top, int left, int pitch) {
    columns_ = columns;
    cellsTop_ = top;
    cellsLeft_ = left;
    if (pitch <= 0)
        pitch = kCellWidth;
    cellsPitch_ = pitch;
    place_.fill({});
    for (int slot = 1; slot <= kSlots + 1; ++slot)
        place_[slot] = {left + ((slot - 1) % columns) * pitch, top + ((slot - 1) / columns) * kCellHeight};
}

void StatusBar::FlowCells(const QSize& room) {
    if (!initialised_ || !game_ || IsTug(*game_))
        return;
    int last = 0;
    for (int slot = 1; slot <= kSlots; ++slot)
        if (InUse(slot))
            last = slot;
    const auto scaleIn = [&room](QSize drawn) {
        return std::min(static_cast<double>(room.width()) / drawn.width(),
                        static_cast<double>(room.height()) / drawn.height());
    };
    // Two rows of 25 with the answer share under the end of the second, unless the room is larger than that and the
    // cells in use show clearly larger in fewer columns: a few students' cells then fill the strip, where in the
    // design's rows they would stand small in a corner of it. They never grow taller than two rows fill.
    QSize surface = kSurfaceSize;
    int columns = kBoardColumns;
    int rows = 0;
    double best = scaleIn(kSurfaceSize);
    if (last > 0 && (room.width() > kSurfaceSize.width() || room.height() > kSurfaceSize.height())) {
        for (int r = 1; r <= kMostRows && r <= last; ++r) {
            const int c = (last + r - 1) / r;
            if (c > kBoardColumns)
                continue;
            const QSize drawn(c * kCellWidth + kShareGap + kOmitWidth + 1, std::max(r, 2) * kCellHeight + 2);
            if (const double scale = scaleIn(drawn); scale > best * 1.1) {
                best = scale;
                surface = drawn;
                columns = c;
                rows = r;
            }
        }
    }
    const int top = rows == 0 ? 0 : (surface.height() - rows * kCellHeight) / 2;
    int left = 0;
    int pitch = kCellWidth;
    std::optional<QPoint> share;
    if (rows != 0) {
        // Where the strip's height sets how large the cells grow, the rows spread along its width, the gaps between
        // the cells up to three cells wide, so that a small class's cells stand across the strip rather than in its
        // left part; what is left over stands evenly either side.
        const int beside = kShareGap + kOmitWidth + 1;
        const int wide = static_cast<int>(room.width() / best);
        if (wide > surface.width()) {
            if (columns > 1)
                pitch = std::clamp((wide - kCellWidth - beside) / (columns - 1), kCellWidth, 4 * kCellWidth);
            left = std::max(0, (wide - ((columns - 1) * pitch + kCellWidth + beside)) / 2);
            surface.setWidth(wide);
        }
        // Laid out anew, the share stands beside the last row of cells.
        share = QPoint(left + (columns - 1) * pitch + kCellWidth + kShareGap, top + (rows - 1) * kCellHeight);
    }
    if (surface == surface_.size() && share == flowedShare_ && columns == columns_ && top == cellsTop_ &&
        left == cellsLeft_ && pitch == cellsPitch_)
        return;
    surface_ = QImage(surface, QImage::Format_RGB32);
    surface_.fill(Qt::black);
    flowedShare_ = share;
    PlaceCells(columns, top, left, pitch);
    hit_.fill({});
    DrawBoard();
}

bool StatusBar::InUse(int slot) const {
    return game_ && ValidSlot(slot) && !game_->State().Slots[slot - 1].Student.IsBlank();
}

int StatusBar::AnswerOf(int slot) const {
    const PlayQuestion* question = game_ ? game_->Current() : nullptr;
    return question ? question->ResponseOf(slot).Answer : 0;
}

int StatusBar::FlashStatus(int slot) const {
    return ValidSlot(slot) ? status_[slot] : 0;
}

void StatusBar::SetFlashStatus(int slot, int status) {
    if (!ValidSlot(slot))
        return;
    status_[slot] = status;
    if (status != Idle && status != Settled && stayLit_)
        remembered_[slot] = GetFlashStatusColor(status);
}

QColor StatusBar::GetFlashStatusColor(int status) const {
    if (status == Settled || status < 0 || status >= static_cast<int>(palette_.size()))
        return palette_[Idle];
    return palette_[status];
}

QColor StatusBar::StatusColourOf(int slot, int status) const {
    return status == Settled ? remembered_[slot] : GetFlashStatusColor(status);
}

QRect StatusBar::CellRect(int slot) const {
    return ValidSlot(slot) ? hit_[slot] : QRect();
}

QRect StatusBar::AnswerShareRect() const {
    const QPoint at =
        flowedShare_.value_or(QPoint(surface_.width() - kOmitWidth - 1, surface_.height() - kCellHeight - 1));
    return {at, QSize(kOmitWidth, kCellHeight)};
}

QRect StatusBar::ShownCells() const {
    return {cells_->pos(), (QSizeF(surface_.size()) * cells_->Scale()).toSize()};
}

QSize StatusBar::CellsDesignSize() {
    return kSurfaceSize;
}

void StatusBar::DrawCell(int slot) {
    if (!ValidSlot(slot))
        return;
    if (!InUse(slot))
        hit_[slot] = {};
    if (!game_ || place_[slot].x() < 0 || !InUse(slot))
        return;
    const QPoint at = place_[slot];
    if (hideCells_) {
        // Before its responders may answer, the class sees who is in the game, dimmed; the cells take no click yet.
        QPainter painter(&surface_);
        painter.drawImage(at,
                          CellPicture({.Fill = kWaitingFill.rgb(), .Number = NumberOf(slot), .Waiting = true}, true));
        cells_->update();
        return;
    }
    const int status = status_[slot];
    QColor fill = StatusColourOf(slot, status);
    if (stayLit_ && status != Idle && status != Settled)
        fill = BlendColors(fill, Qt::black, 0.3);
    if (correcting_ && clicked_ == slot)
        fill = kCorrecting;
    const bool fading = bottom_ != ByAnswer && phase_[slot] > 0.5;
    if (bottom_ == ByAnswer) {
        const int answer = AnswerOf(slot);
        fill = answer >= 0 && answer < static_cast<int>(kBarColours.size()) ? kBarColours[answer] : Qt::black;
    } else if (fading) {
        const double t = (phase_[slot] - 0.5) * 2;
        fill = BlendColors(fill, StatusColourOf(slot, Settled), t);
    }
    // A question looked back on lights the cell of each student who answered it, as stay-lit leaves it, so that the
    // class sees who answered.
    if (answeredShown_ && !stayLit_ && bottom_ != ByAnswer && !fading && status != Picked &&
        !(correcting_ && clicked_ == slot))
        fill = AnswerOf(slot) > 0 ? palette_[Answered] : StatusColourOf(slot, status);
    hit_[slot] = QRect(at, QSize(kCellWidth, kCellHeight));
    // The shades of a fading flash pass; every other look comes back.
    const QImage& picture = CellPicture({.Fill = fill.rgb(), .Number = NumberOf(slot)}, !fading);
    QPainter painter(&surface_);
    painter.drawImage(at, picture);
    cells_->update();
}

int StatusBar::NumberOf(int slot) const {
    const auto& teams = game_->State().Teams;
    if (game_->Options().Device() == PressSource::Keyboard && !teams.empty() &&
        slot > static_cast<int>(teams[0].Keypads.size()))
        return slot - static_cast<int>(teams[0].Keypads.size());
    return slot;
}

const QImage& StatusBar::CellPicture(const Look& look, bool keep) {
    if (const auto kept = looks_.find(look.Key()); kept != looks_.end())
        return kept->second;
    QImage picture(kCellWidth, kCellHeight, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const QColor fill = QColor::fromRgb(look.Fill);
    QPainter painter(&picture);
    DrawRoundedRect(painter, QPoint(), QPoint(kCellWidth - 1, kCellHeight - 1), 2, Qt::black, fill);
    // The number takes black or white on the fill as drawn, so that it reads through a fading flash too.
    painter.setFont(ArialBold(20));
    painter.setPen(look.Waiting ? kWaitingNumber : ReadableTextOn(fill));
    painter.drawText(picture.rect(), Qt::AlignCenter, QString::number(look.Number));
    painter.end();
    if (!keep) {
        passingLook_ = std::move(picture);
        return passingLook_;
    }
    if (looks_.size() >= kKeptLooks)
        looks_.clear();
    return looks_.emplace(look.Key(), std::move(picture)).first->second;
}

void StatusBar::QueueLooks() {
    lookQueue_.clear();
    if (!game_)
        return;
    for (int slot = kSlots; slot >= 1; --slot) {
        if (!InUse(slot) || place_[slot].x() < 0)
            continue;
        const int number = NumberOf(slot);
        lookQueue_.push_back({.Fill = kWaitingFill.rgb(), .Number = number, .Waiting = true});
        lookQueue_.push_back({.Fill = QColor(Qt::black).rgb(), .Number = number});
        lookQueue_.push_back({.Fill = palette_[Answered].rgb(), .Number = number});
    }
}

void StatusBar::DrawQueuedLooks() {
    for (int drawn = 0; drawn < kLooksPerTick && !lookQueue_.empty();) {
        const Look look = lookQueue_.back();
        lookQueue_.pop_back();
        if (looks_.contains(look.Key()))
            continue;
        (void)CellPicture(look, true);
        ++drawn;
    }
}

void StatusBar::DrawBoard() {
    if (teamTurns_) {
        // The board of turns starts afresh each time, and the arrows blink.
        surface_.fill(Qt::black);
        if (!blink_.IsActive())
            blink_ = scheduler_.Every(kBlinkMilliseconds, [this] { BlinkTick(); });
        DrawOmitStatus();
    }
    for (int slot = 1; slot <= kSlots; ++slot)
        DrawCell(slot);
    DrawOmitStatus();
}

void StatusBar::DrawOmitStatus() {
    if (!game_)
        return;
    QPainter painter(&surface_);
    PaintOmitBox(painter, AnswerShareRect().topLeft(), omitState_ > 0 && !Sliding());
    cells_->update();
}

void StatusBar::PaintOmitBox(QPainter& painter, QPoint at, bool number) const {
    int total = 0;
    for (const int count : tally_)
        total += count;
    const double answered = total == 0 ? 0.0 : static_cast<double>(total - tally_[0]) / total;
    if (hideCells_) {
        // Nobody may answer yet: the share waits, dim, with the cells.
        DrawRoundedRect(painter, at, at + QPoint(kOmitWidth - 1, kCellHeight - 1), 2, Qt::black,
                        Sliding() ? QColor(Qt::black) : kWaitingFill);
        return;
    }
    DrawRoundedRect(painter, at, at + QPoint(kOmitWidth - 1, kCellHeight - 1), 2, Qt::black,
                    Sliding() ? QColor(Qt::black) : QColor(255, 0, 0));
    if (answered > 0.1)
        DrawRoundedRect(
            painter, at,
            QPoint(at.x() + static_cast<int>(std::nearbyint(answered * (kOmitWidth - 1))), at.y() + kCellHeight - 1), 2,
            Qt::black, QColor(0, 255, 0));
    if (number) {
        painter.setFont(ArialBold(20));
        painter.setPen(Qt::black);
        painter.drawText(QRect(at, QSize(kOmitWidth, kCellHeight)), Qt::AlignCenter, QString::number(tally_[0]));
    }
}

bool StatusBar::OmitNumberPainted() const {
    if (!cells_->isVisible())
        return false;
    const QRect box = AnswerShareRect();
    const QImage shown = surface_.copy(box);
    // The box as it would be without the count, over what lies beneath its rounded corners.
    QImage without = shown;
    QPainter painter(&without);
    PaintOmitBox(painter, QPoint(), false);
    painter.end();
    return shown != without;
}

void StatusBar::SetTimerEnabled(bool enabled) {
    flashing_ = enabled;
    if (!enabled || putAway_)
        update_.Stop();
    else if (!update_.IsActive())
        update_ = scheduler_.Every(kTickMilliseconds, [this] { Tick(); });
}

void StatusBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    putAway_ = false;
    SetTimerEnabled(flashing_);
}

void StatusBar::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A bar that was on show and is no longer, as on a replaced page, reads nothing of its game until shown again.
    putAway_ = true;
    update_.Stop();
}

void StatusBar::Tick() {
    DrawQueuedLooks();
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (!InUse(slot))
            continue;
        double& phase = phase_[slot];
        if (phase > 0 && phase < 1) {
            phase += kFlashStep;
            DrawCell(slot);
        } else if (phase >= 1) {
            status_[slot] = status_[slot] == Picked ? Idle : Settled;
            phase = 0;
            DrawCell(slot);
        }
    }
    if (omitState_ > 0) {
        if (--omitCountdown_ <= 0)
            omitState_ = 0;
        DrawOmitStatus();
    }
    // The tick at which the count would have gone but for a marking again: what shows then tells whether it stayed.
    // During a slide the box shows no number either way, so the look waits for the slide to end. Faces that have slid
    // since the marking may have taken the count out of sight, or outlasted it: then a count not shown tells nothing
    // of the marking.
    if (omitKeptTicks_ > 0 && --omitKeptTicks_ <= 0) {
        if (omitState_ > 0 && Sliding())
            omitKeptTicks_ = 1;
        else if (const bool shown = omitState_ > 0 && OmitNumberPainted(); shown || slidesBegun_ == omitKeptSlides_)
            omitKept_ = shown;
    }
}

void StatusBar::ResetColors() {
    omitKeptTicks_ = 0;
    omitKept_.reset();
    for (int slot = 1; slot <= kSlots; ++slot) {
        status_[slot] = Idle;
        phase_[slot] = 0;
        DrawCell(slot);
    }
}

void StatusBar::ShowAnswered(bool shown) {
    answeredShown_ = shown;
    if (!shown) {
        // The cells go back to what the stay-lit setting leaves after a flash.
        if (!stayLit_)
            remembered_.fill(Qt::black);
        return;
    }
    // A face on its way back to the cells lights them once it has them.
    if (bottom_ == Cells && !resetting_ && !Sliding()) {
        LightAnswered();
        for (int slot = 1; slot <= kSlots; ++slot)
            DrawCell(slot);
        DrawOmitStatus();
    }
}

void StatusBar::LightAnswered() {
    // Without stay-lit every cell has faded after its flash, and stays dark when a question is looked back on too.
    if (!stayLit_)
        return;
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (!InUse(slot))
            continue;
        // A cell whose flash still runs settles on the colour it is given here.
        const bool flashing = phase_[slot] > 0;
        if (AnswerOf(slot) > 0) {
            remembered_[slot] = palette_[Answered];
            if (!flashing)
                status_[slot] = Settled;
        } else if (!flashing && status_[slot] != Cleared) {
            status_[slot] = Idle;
        }
    }
}

void StatusBar::SetFlashStatusStay(bool stayLit, bool record) {
    if (record && host_)
        host_->StoreRespondersStayLit(stayLit);
    const bool changed = std::exchange(stayLit_, stayLit) != stayLit;
    if (!stayLit)
        remembered_.fill(Qt::black);
    if (changed)
        QueueLooks();
}

void StatusBar::StartFlash(int slot) {
    if (bottom_ == Cells)
        phase_[slot] = kFlashStep;
}

void StatusBar::ShowPicked(int slot) {
    if (!InUse(slot))
        return;
    status_[slot] = Picked;
    StartFlash(slot);
    DrawCell(slot);
}

void StatusBar::CountAnswers() {
    if (!initialised_ || !game_ || game_->CurrentIndex() == 0)
        return;
    tally_.fill(0);
    for (int slot = 1; slot <= kSlots; ++slot) {
        const int answer = AnswerOf(slot);
        if (InUse(slot) && answer >= 0 && answer < static_cast<int>(tally_.size()))
            ++tally_[answer];
    }
}

void StatusBar::ShowStudentAnswer(int slot, int answer, const AnswerTaken& taken) {
    if (!InUse(slot))
        return;
    if (taken.Taken()) {
        CountAnswers();
        if (bottom_ == Cells)
            SetFlashStatus(slot, static_cast<int>(taken.Change));
        else if (bottom_ == Shares)
            DrawAnswerBars();
        else if (bottom_ == ByAnswer)
            SetFlashStatus(slot, AnswerOf(slot));
    } else if (bottom_ == Cells) {
        SetFlashStatus(slot, Invalid);
    }
    StartFlash(slot);
    DrawCell(slot);
    DrawOmitStatus();
    // Players at one keyboard can be shown what they chose: the answer lights up on the question for a moment.
    if (IsTug(*game_) && game_->Options().Device() == PressSource::Keyboard && game_->Option(Opt::ShowResponses) == 1 &&
        taken.Taken()) {
        if (QuestionPanel* panel = host_ ? host_->HostQuestionPanel() : nullptr) {
            panel->HighlightAnswer(answer, QColor(255, 255, 0));
            unhighlight_ = scheduler_.After(kHighlightMilliseconds, [this] {
                if (QuestionPanel* shown = host_ ? host_->HostQuestionPanel() : nullptr)
                    shown->UnHighlight();
            });
        }
    }
}

void StatusBar::RecountAnswers() {
    CountAnswers();
    if (bottom_ == Shares)
        DrawAnswerBars();
    DrawOmitStatus();
}

void StatusBar::ShowOmitStatus() {
    if (omitState_ < 0)
        return;
    MarkOmitted(omitState_ == 0 ? 1 : 2);
}

QString StatusBar::OmitStatusUnchangedBecause() const {
    // While the cells wait dimmed nobody may answer yet, and the strip shows no count of who has not.
    if (hideCells_)
        return u"the class may not answer yet"_qs;
    // The count and the marked cells stand on the cells, which the answers' shares replace; the cells come back
    // unmarked. On the way back to the cells, through the shares, the count shows once they are in.
    if (bottom_ == Shares && !resetting_)
        return u"the status bar shows the answers' shares, not who has not answered"_qs;
    if (omitState_ <= 0)
        return {};
    if (omitCountdown_ >= kOmitTicks)
        return u"who has not answered was shown in this very moment"_qs;
    for (int slot = 1; slot <= kSlots; ++slot)
        if (InUse(slot) && AnswerOf(slot) == 0)
            return {};
    return u"every student has answered"_qs;
}

void StatusBar::MarkOmitted(int value) {
    CountAnswers();
    // Marked again while it shows, the count stays past the tick at which it would have gone.
    const int left = omitState_ > 0 ? omitCountdown_ : 0;
    omitKeptTicks_ = left < kOmitTicks ? left : 0;
    omitKeptSlides_ = slidesBegun_;
    omitMarkedInSlide_ = Sliding() ? slidesBegun_ : -1;
    ++omitMarkings_;
    omitKept_.reset();
    omitState_ = value;
    omitCountdown_ = kOmitTicks;
    DrawOmitStatus();
    for (int slot = 1; slot <= kSlots; ++slot)
        if (InUse(slot) && AnswerOf(slot) == 0) {
            SetFlashStatus(slot, Cleared);
            DrawCell(slot);
        }
}

void StatusBar::SetCorrectingAnswer(bool correcting) {
    correcting_ = correcting;
    DrawBoard();
}

void StatusBar::SendStatusClick(QPoint pixel) {
    clicked_ = 0;
    for (int slot = 1; slot <= kSlots; ++slot) {
        const QRect& r = hit_[slot];
        if (!r.isEmpty() && r.left() < pixel.x() && pixel.x() < r.left() + r.width() && r.top() < pixel.y() &&
            pixel.y() < r.top() + r.height())
            clicked_ = slot;
    }
    DrawBoard();
}
