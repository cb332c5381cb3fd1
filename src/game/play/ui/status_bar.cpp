#include "game/play/ui/status_bar.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "game/look/ui/drawing.h"
#include "game/model/game.h"
#include "platform/system/random_source.h"
#include "platform/widgets/theme.h"

namespace {

constexpr int kSlots = 49;
constexpr int kCellWidth = 32;
constexpr int kCellHeight = 24;
constexpr int kBoardColumns = 25;
constexpr int kTeamColumns = 12;
constexpr int kOmitWidth = 64;
/// The surface of the cells, and the whole bar, at the design size.
constexpr QSize kSurfaceSize(803, 50);
constexpr QSize kDesignSize(805, 243);
/// A flash moves on by this much a tick and fades in its second half.
constexpr double kFlashStep = 0.03;
/// Short enough to look smooth, long enough that a flash lasts about half a second as a class sees it.
constexpr int kTickMilliseconds = 15;
/// Ticks for which the omit box shows its number.
constexpr int kOmitTicks = 150;
/// Game option: the tug of war is played at one keyboard, by turns.
constexpr int kInputDeviceOption = 16;

const QColor kCorrecting(0, 255, 255);

bool IsTug(const Game& game) {
    return game.Kind() == ActivityKind::Tug;
}

bool IsTimeline(const Game& game) {
    return game.Kind() == ActivityKind::Timeline || game.Kind() == ActivityKind::QuickTest;
}

QColor TextColourFor(const QColor& fill) {
    const double mean = std::nearbyint((fill.red() + fill.green() + fill.blue()) / 3.0);
    return mean < 150 ? Qt::white : Qt::black;
}

bool ValidSlot(int slot) {
    return slot >= 1 && slot <= kSlots;
}

}  // namespace

StatusBar::StatusBar(Scheduler& scheduler, RandomSource& random, QWidget* parent)
    : QWidget(parent), scheduler_(scheduler), random_(random), surface_(kSurfaceSize, QImage::Format_RGB32) {
    setObjectName(u"StatusBar"_qs);
    surface_.fill(Qt::black);
    remembered_.fill(Qt::black);
    resize(kDesignSize);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    setPalette(colours);
}

StatusBar::~StatusBar() = default;

void StatusBar::InitStatusBar(StatusBarHost& host, Game& game, const QRect& rect) {
    game_ = &game;
    host_ = &host;
    palette_ = {QColor(Qt::black),   QColor(230, 230, 0), IsTimeline(game) ? QColor(0, 255, 0) : QColor(Qt::white),
                QColor(200, 200, 0), QColor(255, 0, 0),   QColor(0, 0, 255),
                QColor(255, 0, 255)};
    setGeometry(rect);
    if (IsTug(game))
        surface_ = QImage(rect.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    surface_.fill(Qt::black);
    initialised_ = true;
    CountAnswers();

    place_.fill({});
    for (int slot = 1; slot <= kSlots + 1; ++slot)
        place_[slot] = {((slot - 1) % kBoardColumns) * kCellWidth, ((slot - 1) / kBoardColumns) * kCellHeight};
    if (!IsTug(game))
        return;
    // Each team in rows of 12 beside the middle, team 1's last row pushed against it.
    place_.fill(QPoint(-1, -1));
    const int width = rect.width();
    const auto& teams = game.State().Teams;
    for (int t = 0; t < 2 && t < static_cast<int>(teams.size()); ++t) {
        const auto& keypads = teams[t].Keypads;
        const int n = static_cast<int>(keypads.size());
        for (int k = 1; k <= n; ++k) {
            const int keypad = keypads[k - 1];
            if (keypad < 1 || keypad > kSlots + 1)
                continue;
            const int row = (k - 1) / kTeamColumns;
            double offset = width / 2.0 + 104;
            if (t == 0) {
                const bool lastRowPartial = n % kTeamColumns != 0 && row == (n - 1) / kTeamColumns;
                const int shift = lastRowPartial ? kTeamColumns - n % kTeamColumns : 0;
                offset = 16 + (width - 1040) / 2.0 + kCellWidth * shift;
            }
            place_[keypad] = {((k - 1) % kTeamColumns) * kCellWidth + static_cast<int>(std::nearbyint(offset)),
                              row * kCellHeight + 44};
        }
    }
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

void StatusBar::PollingDrawCell(int slot) {
    if (!ValidSlot(slot))
        return;
    if (!InUse(slot))
        hit_[slot] = {};
    if (hideCells_ || !game_ || place_[slot].x() < 0 || !InUse(slot))
        return;
    const QPoint at = place_[slot];
    const int status = status_[slot];
    QColor fill = StatusColourOf(slot, status);
    if (stayLit_ && status != Idle && status != Settled)
        fill = BlendColors(fill, Qt::black, 0.3);
    if (correcting_ && clicked_ == slot)
        fill = kCorrecting;
    QColor text = TextColourFor(fill);
    if (phase_[slot] > 0.5) {
        const double t = (phase_[slot] - 0.5) * 2;
        const QColor settled = StatusColourOf(slot, Settled);
        fill = BlendColors(fill, settled, t);
        text = BlendColors(text, TextColourFor(settled), t);
    }

    QPainter painter(&surface_);
    DrawRoundedRect(painter, at, at + QPoint(kCellWidth - 1, kCellHeight - 1), 2, Qt::black, fill);
    hit_[slot] = QRect(at, QSize(kCellWidth, kCellHeight));
    int number = slot;
    const auto& teams = game_->State().Teams;
    if (game_->Option(kInputDeviceOption) == 1 && !teams.empty() && slot > static_cast<int>(teams[0].Keypads.size()))
        number -= static_cast<int>(teams[0].Keypads.size());
    QFont font(u"Arial"_qs);
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(text);
    painter.drawText(hit_[slot], Qt::AlignCenter, QString::number(number));
    update();
}

void StatusBar::PollingDrawBoard() {
    for (int slot = 1; slot <= kSlots; ++slot)
        PollingDrawCell(slot);
    PollingDrawOmitStatus();
}

void StatusBar::PollingDrawOmitStatus() {
    if (!game_)
        return;
    int total = 0;
    for (const int count : tally_)
        total += count;
    const double answered = total == 0 ? 0.0 : static_cast<double>(total - tally_[0]) / total;
    const QPoint at(surface_.width() - kOmitWidth - 1, surface_.height() - kCellHeight - 1);
    const QRect box(at, QSize(kOmitWidth, kCellHeight));
    QPainter painter(&surface_);
    DrawRoundedRect(painter, at, at + QPoint(kOmitWidth - 1, kCellHeight - 1), 2, Qt::black, QColor(255, 0, 0));
    if (answered > 0.1)
        DrawRoundedRect(
            painter, at,
            QPoint(at.x() + static_cast<int>(std::nearbyint(answered * (kOmitWidth - 1))), at.y() + kCellHeight - 1), 2,
            Qt::black, QColor(0, 255, 0));
    if (omitState_ > 0) {
        QFont font(u"Arial"_qs);
        font.setPixelSize(20);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter, QString::number(tally_[0]));
    }
    update();
}

void StatusBar::SetTimerEnabled(bool enabled) {
    if (!enabled)
        update_.Stop();
    else if (!update_.IsActive())
        update_ = scheduler_.Every(kTickMilliseconds, [this] { Tick(); });
}

void StatusBar::Tick() {
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (!InUse(slot))
            continue;
        double& phase = phase_[slot];
        if (phase > 0 && phase < 1) {
            phase += kFlashStep;
            PollingDrawCell(slot);
        } else if (phase >= 1) {
            status_[slot] = status_[slot] == Picked ? Idle : Settled;
            phase = 0;
            PollingDrawCell(slot);
        }
    }
    if (omitState_ > 0) {
        if (--omitCountdown_ <= 0)
            omitState_ = 0;
        PollingDrawOmitStatus();
    }
}

void StatusBar::ResetColors() {
    for (int slot = 1; slot <= kSlots; ++slot) {
        status_[slot] = Idle;
        phase_[slot] = 0;
        PollingDrawCell(slot);
    }
}

void StatusBar::SetFlashStatusStay(bool stayLit, bool record) {
    if (record && host_)
        host_->StoreRespondersStayLit(stayLit);
    stayLit_ = stayLit;
    if (!stayLit)
        remembered_.fill(Qt::black);
}

void StatusBar::StartFlash(int slot) {
    if (bottom_ == Cells)
        phase_[slot] = kFlashStep;
}

int StatusBar::FlashRandomRemote() {
    std::vector<int> inUse;
    for (int slot = 1; slot <= kSlots; ++slot)
        if (InUse(slot))
            inUse.push_back(slot);
    if (inUse.empty())
        return 0;
    const int slot = inUse[random_.Integer(1, static_cast<int>(inUse.size())) - 1];
    status_[slot] = Picked;
    StartFlash(slot);
    PollingDrawCell(slot);
    return slot;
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

void StatusBar::HandleStudentInput(int slot, int answer, int count, int time) {
    if (!InUse(slot))
        return;
    if (answer >= 0 && answer <= count) {
        const ResponseChange change = game_->SetResponse(slot, answer, time);
        CountAnswers();
        if (bottom_ == Cells)
            SetFlashStatus(slot, static_cast<int>(change));
        else if (bottom_ == ByAnswer)
            SetFlashStatus(slot, AnswerOf(slot));
    } else if (bottom_ == Cells) {
        SetFlashStatus(slot, Invalid);
    }
    StartFlash(slot);
    PollingDrawCell(slot);
    PollingDrawOmitStatus();
}

void StatusBar::ShowOmitStatus() {
    if (omitState_ < 0)
        return;
    MarkOmitted(omitState_ == 0 ? 1 : 2);
}

void StatusBar::MarkOmitted(int value) {
    CountAnswers();
    omitState_ = value;
    omitCountdown_ = kOmitTicks;
    PollingDrawOmitStatus();
    for (int slot = 1; slot <= kSlots; ++slot)
        if (InUse(slot) && AnswerOf(slot) == 0) {
            SetFlashStatus(slot, Cleared);
            PollingDrawCell(slot);
        }
}

void StatusBar::SetCurrentBottom(int bottom) {
    if (bottom >= Cells && bottom <= ByAnswer)
        bottom_ = bottom;
}

void StatusBar::ResetBottom(bool showRemotes) {
    bottom_ = Cells;
    hideCells_ = !showRemotes;
    surface_.fill(Qt::black);
    hit_.fill({});
    for (int slot = 1; slot <= kSlots; ++slot)
        status_[slot] = Idle;
    CountAnswers();
    PollingDrawBoard();
}

void StatusBar::SetCorrectingAnswer(bool correcting) {
    correcting_ = correcting;
    PollingDrawBoard();
}

void StatusBar::SendStatusClick(QPoint pixel) {
    clicked_ = 0;
    for (int slot = 1; slot <= kSlots; ++slot) {
        const QRect& r = hit_[slot];
        if (!r.isEmpty() && r.left() < pixel.x() && pixel.x() < r.left() + r.width() && r.top() < pixel.y() &&
            pixel.y() < r.top() + r.height())
            clicked_ = slot;
    }
    PollingDrawBoard();
}

void StatusBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(QPoint(0, 0), surface_);
}

void StatusBar::mousePressEvent(QMouseEvent* event) {
    SendStatusClick(event->position().toPoint());
}
