#include <QPainter>

#include <algorithm>
#include <cmath>

#include "game/look/ui/drawing.h"
#include "game/model/game.h"
#include "game/play/ui/status_bar.h"
#include "game/play/ui/status_bar_cell_view.h"
#include "game/play/ui/status_bar_design.h"
#include "platform/system/random_source.h"
#include "platform/widgets/theme.h"
#include "questions/display/panel/panel_layout.h"
#include "questions/display/panel/ui/question_panel.h"

// The status bar's faces below the cells (the cells, the answers' shares, the players' lines), the slide from one to
// the next, and the messages that stand over the cells.

namespace {

using namespace status_bar_design;

constexpr QSize kLeastPopupSize(241, 25);
constexpr int kSlideMilliseconds = 1000;
constexpr int kFrameMilliseconds = 15;
/// Game option: the most answers a question offers.

}  // namespace

QWidget* StatusBar::PanelOf(int bottom) const {
    switch (bottom) {
        case Cells:
        case ByAnswer: return cells_;
        case Shares: return shares_;
        default: return nullptr;
    }
}

void StatusBar::SetCurrentBottom(int bottom, bool takePanel) {
    bottom_ = bottom;
    if (!takePanel)
        return;
    if (bottom == Cells) {
        cells_->show();
    } else if (bottom == Shares) {
        // The share at once stands for the step down from the cells, and takes the question's bars as that does.
        if (game_)
            if (QuestionPanel* panel = host_ ? host_->HostQuestionPanel() : nullptr)
                panel->EnableAnswerBars(game_->Options().MaxAnswerChoices());
        cells_->hide();
        CountAnswers();
        DrawAnswerBars();
        shares_->move(0, 0);
        shares_->show();
        RaiseFace(*shares_);
    }
}

void StatusBar::TransBottomUp() {
    HideCorrectAnswerPopup();
    if (bottom_ == Shares) {
        status_.fill(Idle);
        if (QuestionPanel* panel = host_ ? host_->HostQuestionPanel() : nullptr)
            panel->DisableAnswerBars();
        SlideBottomPanel(Cells);
    } else if (bottom_ == ByAnswer) {
        status_.fill(Idle);
        SlideBottomPanel(Shares);
    }
}

void StatusBar::TransBottomDown(bool answerBars) {
    HideCorrectAnswerPopup();
    if (answerBars && game_)
        if (QuestionPanel* panel = host_ ? host_->HostQuestionPanel() : nullptr)
            panel->EnableAnswerBars(game_->Options().MaxAnswerChoices());
    if (bottom_ == Cells) {
        SlideBottomPanel(Shares);
    } else if (bottom_ == Shares) {
        for (int slot = 1; slot <= kSlots; ++slot)
            status_[slot] = AnswerOf(slot);
        SlideBottomPanel(ByAnswer);
    }
}

void StatusBar::ResetBottom(bool showRemotes) {
    hideCells_ = !showRemotes;
    // From the cells by answer this takes two slides, one after the other.
    resetting_ = bottom_ > Cells && bottom_ <= ByAnswer;
    if (resetting_) {
        TransBottomUp();
        return;
    }
    surface_.fill(Qt::black);
    hit_.fill({});
    CountAnswers();
    if (answeredShown_)
        LightAnswered();
    DrawBoard();
}

void StatusBar::SlideBottomPanel(int bottom) {
    QWidget* old = PanelOf(bottom_);
    QWidget* next = PanelOf(bottom);
    if (bottom == Shares) {
        CountAnswers();
        DrawAnswerBars();
    }
    const bool poll = game_ && game_->Kind() == ActivityKind::Poll;
    const int h = Grown(kSurfaceSize.height());
    // The faces slide to the bar's bottom as it is now: a host may have grown it since it was set up.
    const int b = given_.top() + height();
    const auto path = [&](QWidget* panel, bool leaving) -> std::pair<QPoint, QPoint> {
        if (!panel)
            return {};
        if (poll)
            return leaving ? std::pair{QPoint(0, 0), QPoint(0, 2 * h)} : std::pair{QPoint(0, 2 * h), QPoint(0, 0)};
        const int own = panel->height();
        return leaving ? std::pair{QPoint(0, b - own), QPoint(0, b + own)}
                       : std::pair{QPoint(0, b + own), QPoint(0, b - own)};
    };
    const auto oldPath = path(old, true);
    const auto newPath = old == next ? std::pair{QPoint(), QPoint()} : path(next, false);
    const bool moves = bottom != bottom_ && old != next;
    bottom_ = bottom;
    if (next == cells_ && bottom == Cells && answeredShown_)
        LightAnswered();
    if (next == cells_)
        DrawBoard();
    if (!moves)
        return;
    ++slidesBegun_;
    const qint64 started = scheduler_.Milliseconds();
    slide_ = scheduler_.Every(kFrameMilliseconds, [this, old, next, oldPath, newPath, started] {
        const double t = std::min(1.0, static_cast<double>(scheduler_.Milliseconds() - started) / kSlideMilliseconds);
        const auto along = [t](const std::pair<QPoint, QPoint>& p) {
            return QPoint(p.first.x(), static_cast<int>(std::lround(p.first.y() + t * (p.second.y() - p.first.y()))));
        };
        if (t < 0.5) {
            if (old)
                old->move(along(oldPath));
        } else {
            if (old && !old->isHidden()) {
                old->move(oldPath.second);
                old->hide();
            }
            if (next) {
                next->show();
                RaiseFace(*next);
                next->move(along(newPath));
            }
        }
        if (t < 1.0)
            return;
        if (next)
            next->move(newPath.second);
        slide_.Stop();
        DrawOmitStatus();
        // A reset goes on until it has the cells.
        if (resetting_)
            ResetBottom(!hideCells_);
    });
}

void StatusBar::KeepFaceInside() {
    // The face rests where the slide that brought it left it, at the bar's foot as the bar was then; grown since, or
    // in a bar grown shorter, its lower line would be cut at the window's edge. A slide still running places it.
    QWidget* face = PanelOf(bottom_);
    if (slide_.IsActive() || !face || face == cells_ || face->isHidden() || face->geometry().bottom() < height())
        return;
    face->move(face->x(), std::max(0, height() - face->height()));
}

void StatusBar::RaiseFace(QWidget& face) {
    face.raise();
    // The question's message and the correct answer stand over the cells: a face that comes up, as a slide brings it,
    // would otherwise hide them while they still count as shown, and a key that puts them away would change nothing.
    message_->raise();
    popup_->raise();
}

void StatusBar::DrawAnswerBars() {
    int n = 0;
    for (const int count : tally_)
        n += count;
    if (n == 0 || !game_)
        return;
    const DisplayLabelStyle style = game_->State().ShownAnswerLabels();
    // The share spans the cells above it however the strip is grown: a wide screen grows the faces by the strip's
    // height, which would leave the share short of the cells' right end.
    if (cells_->width() != shares_->width())
        shares_->resize(cells_->width(), shares_->height());
    const int width = shares_->width();
    double x = 0;
    for (int j = 0; j < 6; ++j) {
        const float share = static_cast<float>(tally_[j]) / static_cast<float>(n);
        const double barWidth = width * share;
        bars_[j]->setGeometry(static_cast<int>(std::nearbyint(x)), 0, static_cast<int>(std::nearbyint(barWidth)),
                              shares_->height());
        QLabel& label = *barLabels_[j];
        if (share == 0) {
            label.hide();
        } else {
            const bool narrow = share <= 0.1F;
            const QString prefix = AnswerPrefix(j, style, false).trimmed();
            const QString first = j == 0 ? u"Omit"_qs : (narrow ? u"("_qs : u"Choice ("_qs) + prefix;
            // Halves go up, as in every result the class sees.
            const int percent = static_cast<int>(std::floor(share * 100 + 0.5));
            const QString second =
                narrow ? u"%1%"_qs.arg(percent) : u"%1/%2 = %3%"_qs.arg(tally_[j]).arg(n).arg(percent);
            label.setText(first + u"\n"_qs + second);
            label.adjustSize();
            label.move(bars_[j]->x() + (bars_[j]->width() - label.width()) / 2,
                       (shares_->height() - label.height()) / 2);
            label.show();
            label.raise();
        }
        x = std::nearbyint(x + barWidth);
    }
    DrawOmitStatus();
}

QString StatusBar::ShareText(int n) const {
    return n >= 0 && n < 6 && barLabels_[n]->isVisibleTo(shares_) ? barLabels_[n]->text() : QString();
}

QRect StatusBar::ShareBar(int n) const {
    return n >= 0 && n < 6 ? bars_[n]->geometry() : QRect();
}

void StatusBar::InitStudentInfo(int players) {
    students_->setGeometry(0, 0, std::max(width(), given_.width()), std::max(height(), given_.height()));
    students_->show();
    RaiseFace(*students_);
    if (players == 1) {
        players_[0]->hide();
        players_[1]->hide();
        playerStatus_[1]->hide();
        playerStatus_[0]->setAlignment(Qt::AlignCenter);
    }
    PlacePlayers();
}

void StatusBar::SetStudentStatus(int player, const QString& text, const QColor& colour) {
    QLabel& line = StudentStatus(player);
    line.setText(text);
    line.setStyleSheet(u"color: %1;"_qs.arg(colour.name()));
}

int StatusBar::CellsFoot() const {
    return static_cast<int>(std::lround(surface_.height() * cells_->Scale()));
}

void StatusBar::ShowCorrectAnswerMessage() {
    // Where the control has room beneath its two rows of cells, the question stands there on one line, in the strip
    // where the correct answer is told later, so that the teacher sees every student's answer while choosing it.
    const int foot = CellsFoot();
    const int below = height() - foot;
    if (below >= Grown(kLeastPopupSize.height())) {
        const QString& text = message_->text();
        const int padding = Grown(16);
        const int room = width() - 2 * Grown(4);
        QFont font = ArialBold(Grown(20));
        for (int pixels = Grown(20); pixels > 8; --pixels) {
            font = ArialBold(pixels);
            const QFontMetrics trial(font);
            if (trial.horizontalAdvance(text) + padding <= room && trial.height() + 2 <= below)
                break;
        }
        const QFontMetrics metrics(font);
        message_->setWordWrap(false);
        message_->setFont(font);
        const int w = std::min(room, metrics.horizontalAdvance(text) + padding);
        const int h = std::min(below, metrics.height() + Grown(4));
        message_->setGeometry((width() - w) / 2, foot + (below - h) / 2, w, h);
    } else {
        message_->setWordWrap(true);
        message_->setFont(ArialBold(Grown(20)));
        message_->resize(Grown(kMessageSize.width()), Grown(kMessageSize.height()));
        message_->move((width() - message_->width()) / 2, std::max(0, (foot - message_->height()) / 2));
    }
    message_->show();
    message_->raise();
}

void StatusBar::HideCorrectAnswerMessage() {
    message_->hide();
}

void StatusBar::ShowCorrectAnswerPopup(int answer, const QString& message) {
    if (answer >= 1 && answer <= 5) {
        const QRect bar = bars_[answer]->geometry();
        const bool fits = (bar.width() - barLabels_[answer]->width()) / 2 >= check_->width();
        if (fits && bottom_ == Shares) {
            check_->setStyleSheet(
                u"color: %1; background: transparent;"_qs.arg(ReadableTextOn(kBarColours[answer]).name()));
            check_->move(bar.left(), 0);
            check_->show();
            check_->raise();
            return;
        }
    }
    if (message.isEmpty())
        return;
    popup_->setText(message);
    popup_->adjustSize();
    popup_->resize(std::max(popup_->width() + Grown(16), Grown(kLeastPopupSize.width())),
                   std::max(popup_->height(), Grown(kLeastPopupSize.height())));
    // Where the control has room beneath its two rows of cells the message stands there, so that every answer stays
    // in sight; else it is centred on the control.
    const int cellsFoot = CellsFoot();
    const int below = height() - cellsFoot;
    const int top =
        below >= popup_->height() ? cellsFoot + (below - popup_->height()) / 2 : (height() - popup_->height()) / 2;
    popup_->move((width() - popup_->width()) / 2, top);
    popup_->show();
    popup_->raise();
}

bool StatusBar::CorrectAnswerShown() const {
    // The check leaves with the shares, so that one not hidden is on them or on its way in with them.
    return popup_->isVisible() || (isVisible() && !check_->isHidden());
}

void StatusBar::HideCorrectAnswerPopup() {
    popup_->hide();
    check_->hide();
}
