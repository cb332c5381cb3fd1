#include "game/play/ui/grade_distribution_window.h"

#include <QChildEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "common/debug_log.h"
#include "game/model/game.h"
#include "game/model/sequence_edits.h"
#include "game/play/ui/room_beside.h"
#include "game/storage/session_results.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/screen_edge_dock.h"
#include "responders/program/ui/on_screen_remote.h"
#include "responders/responder_hub.h"

namespace {

using Key = ResponderKey;

bool OneOf(Key key, std::initializer_list<Key> keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

/// The keys of the teacher's remote that close the chart, and those of a poll that stay with the chart.
constexpr std::initializer_list<Key> kClosingKeys = {Key::Key2, Key::Key3,  Key::Clear,
                                                     Key::Left, Key::Enter, Key::Right};
constexpr std::initializer_list<Key> kChartKeys = {Key::Key1, Key::Key2, Key::Key3, Key::Clear};

}  // namespace

const QString GradeDistributionWindow::kNothingGiven = u"No question has been asked yet."_qs;
const QString GradeDistributionWindow::kFirstStillOpen = u"The first question is still open."_qs;

GradeDistributionWindow::GradeDistributionWindow(const CourseDatabase& course, Game& game, int teacherKeypad,
                                                 ViewerController* bar, QWidget* parent)
    : QWidget(parent, Qt::Window),
      course_(course),
      game_(game),
      teacherKeypad_(teacherKeypad),
      bar_(bar),
      room_(new RoomBeside(*this, [this] { update(); })) {
    setObjectName(u"GradeDistribution"_qs);
    setWindowTitle(u"Grade Distribution"_qs);
    resize(760, 500);
}

bool GradeDistributionWindow::IsQuickTest() const {
    return game_.Kind() == ActivityKind::QuickTest;
}

void GradeDistributionWindow::ShowDistribution(bool maximise) {
    const Sequence* sequence = game_.State().AsSequence();
    PlacesCounted asked;
    if (listed_)
        asked.Listed = listed_();
    else if (asked_)
        asked.First = asked_();
    const int open = open_ && sequence ? open_() : 0;
    if (open > 0)
        asked = asked.Without(open, static_cast<int>(sequence->Versions.front().Entries.size()));
    const int given = QuestionsGiven(game_.State(), asked);
    // Before any question is given nobody has a score: the class would read every student as failing.
    nothingGiven_ = given == 0;
    firstStillOpen_ = nothingGiven_ && open > 0;
    std::vector<int> scores;
    for (int keypad = 1; keypad <= kResponderCount && !nothingGiven_; ++keypad) {
        if (game_.State().Slots[keypad - 1].Student.IsBlank())
            continue;
        scores.push_back(GradeScore(CountStudentResults(course_, game_.State(), keypad, asked).Correct, given));
    }
    bands_ = GradeBands(scores);
    // What the class reads off the chart, for the debug log: each band that holds a student, with how many.
    QStringList held;
    for (const GradeBand& band : bands_)
        if (band.Count > 0)
            held << u"%1: %2"_qs.arg(band.Label).arg(band.Count);
    WriteDebugLog(u"Grade Distribution of %1 questions given: "_qs.arg(given) + held.join(u"; "_qs));
    if (maximise) {
        ShowMaximisedAboveBar(*this, bar_ && bar_->ControllerShown() ? bar_->ControllerHeight() : 0);
    } else {
        // Shown to the class in a window of its own, the chart still takes most of its screen, whatever its size.
        if (const QScreen* shown = screen()) {
            const QRect free = shown->availableGeometry();
            resize(free.width() * 9 / 10, free.height() * 9 / 10);
            move(free.center() - QPoint(width() / 2, height() / 2));
        }
        // Opened over the game, the chart moves beside the on-screen remote as the teacher's other windows do, so that
        // the remote covers none of it and every key of the remote stays in reach.
        if (auto* remote = qobject_cast<OnScreenRemote*>(beside_.data()); remote && !std::exchange(openedBeside_, true))
            OpenBesideRemote(*this, remote);
        show();
    }
    raise();
    update();
}

void GradeDistributionWindow::MakeRoomFor(QWidget* window) {
    room_->Follow(window);
    beside_ = window;
}

QRect GradeDistributionWindow::ChartArea() const {
    const auto [left, width] = room_->Free(rect());
    // The chart has no widgets of its own: one shown on it is laid over it, as a notice to the class, and the chart
    // keeps above or below it, by the half of the window it stands in.
    int top = 0;
    int bottom = height();
    for (const QWidget* over : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!over->isVisible())
            continue;
        const QRect at = over->geometry();
        if (at.center().y() < height() / 2)
            top = std::max(top, at.bottom() + 1);
        else
            bottom = std::min(bottom, at.top());
    }
    return {left, top, width, std::max(0, bottom - top)};
}

void GradeDistributionWindow::childEvent(QChildEvent* event) {
    QWidget::childEvent(event);
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    update();
}

bool GradeDistributionWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize: update(); break;
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}

PressResult GradeDistributionWindow::TakePress(const AnswerPress& press) {
    const Key key = press.Key;
    if (IsQuickTest()) {
        close();
        return PressResult::Acted();
    }
    // A key that is the bar's own hands the keyboard to the bar; the chart's own keep it here, where the teacher is.
    if (game_.Kind() == ActivityKind::Poll && bar_ && !OneOf(key, kChartKeys)) {
        bar_->TakeFocus();
        return PassOn(*bar_, press);
    }
    if (!IsTeachersPress(press, teacherKeypad_))
        return PressResult::Refused(u"a student's key, where only the teacher's counts"_qs);
    if (!OneOf(key, kClosingKeys))
        return PressResult::Refused(u"a key this window does not use"_qs);
    close();
    return PressResult::Acted();
}

int GradeDistributionWindow::KeyboardPresses() const {
    return KeyboardDigits | KeyboardArrows | KeyboardNumberEntry | KeyboardPadDigits;
}

QObject* GradeDistributionWindow::StandsBeside() const {
    return bar_ ? dynamic_cast<QObject*>(bar_) : parentWidget();
}

void GradeDistributionWindow::mousePressEvent(QMouseEvent*) {
    // The mouse's clicks are logged as the teacher's keys are, with what became of them.
    const bool closes = IsQuickTest();
    ResponderHub::LogOutcome(
        u"a click on "_qs + objectName(), objectName(),
        PressResult::RefusedUnless(closes ? QString() : u"the chart closes on a key of the teacher's"_qs));
    if (closes)
        close();
}

void GradeDistributionWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    update();
}

void GradeDistributionWindow::paintEvent(QPaintEvent*) {
    // Shown to the class, the chart grows with its window as the game screens do, from its design at 800 by 600; it
    // stands beside a window over it, such as the on-screen remote.
    const QRect area = ChartArea();
    const double scale = PageScaleFor(area.size());
    const auto grown = [scale](double pixels) { return static_cast<int>(std::lround(pixels * scale)); };
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    QFont title(u"Arial"_qs);
    title.setPixelSize(grown(21));
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    const QRect heading(area.left(), area.top() + grown(8), area.width(), grown(32));
    painter.drawText(heading, Qt::AlignCenter, u"Grade Distribution"_qs);
    if (nothingGiven_) {
        QFont line = title;
        line.setPixelSize(grown(20));
        line.setBold(false);
        painter.setFont(line);
        painter.drawText(area.adjusted(0, heading.bottom() - area.top(), 0, 0), Qt::AlignCenter | Qt::TextWordWrap,
                         firstStillOpen_ ? kFirstStillOpen : kNothingGiven);
        return;
    }

    int most = 1;
    for (const GradeBand& band : bands_)
        most = std::max(most, band.Count);
    const int left = area.left() + grown(60);
    const int right = area.right() + 1 - grown(16);
    const double slot = static_cast<double>(right - left) / std::max<size_t>(1, bands_.size());
    // The bands' names as large as the bands' width lets them be read from the back of the room; where that would
    // make them small, each takes two lines, its range's ends one above the other.
    QFont small(u"Arial"_qs);
    small.setBold(true);
    const auto largestFitting = [&](const std::function<QString(const GradeBand&)>& shown) {
        for (int pixels = grown(20); pixels > 8; --pixels) {
            small.setPixelSize(pixels);
            const QFontMetrics trial(small);
            const bool fits = std::all_of(bands_.begin(), bands_.end(), [&](const GradeBand& band) {
                return trial.boundingRect(QRect(0, 0, 10000, 1000), 0, shown(band)).width() <= slot - 4;
            });
            if (fits)
                return pixels;
        }
        return 8;
    };
    const auto oneLine = [](const GradeBand& band) { return band.Label; };
    const auto twoLines = [](const GradeBand& band) {
        QString label = band.Label;
        return label.replace(u" - "_qs, u" -\n"_qs);
    };
    const int onOneLine = largestFitting(oneLine);
    const bool split = onOneLine < grown(17) && largestFitting(twoLines) > onOneLine;
    small.setPixelSize(split ? largestFitting(twoLines) : onOneLine);
    painter.setFont(small);
    labelPixels_ = small.pixelSize();
    const QFontMetrics metrics(small);
    const int labelHeight = metrics.height() * (split ? 2 : 1);
    const int bottom = area.bottom() + 1 - std::max(grown(40), labelHeight + grown(16));
    const int top = heading.bottom() + grown(24);
    // Count lines, at most ten of them, numbered as large as the bands' names may grow, whatever their width.
    const int step = std::max(1, (most + 9) / 10);
    const QColor rule(90, 90, 90);
    QFont counts = small;
    counts.setPixelSize(grown(20));
    const QFontMetrics countMetrics(counts);
    painter.setPen(rule);
    for (int n = 0; n <= most; n += step) {
        const int y = bottom - static_cast<int>(std::lround(static_cast<double>(n) / most * (bottom - top)));
        painter.drawLine(left, y, right, y);
        painter.setPen(Qt::white);
        painter.setFont(counts);
        painter.drawText(
            QRect(area.left(), y - countMetrics.height() / 2, left - area.left() - grown(8), countMetrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, QString::number(n));
        painter.setFont(small);
        painter.setPen(rule);
    }
    for (size_t i = 0; i < bands_.size(); ++i) {
        const GradeBand& band = bands_[i];
        const int x = left + static_cast<int>(std::lround(i * slot));
        const int w = static_cast<int>(std::lround(slot * 0.8));
        const int h = static_cast<int>(std::lround(static_cast<double>(band.Count) / most * (bottom - top)));
        painter.fillRect(QRect(x + static_cast<int>(slot * 0.1), bottom - h, w, h), band.Colour);
        painter.setPen(Qt::white);
        const QRect labelBox(x, bottom + grown(6), static_cast<int>(slot), labelHeight);
        painter.drawText(labelBox, Qt::AlignHCenter | Qt::AlignTop, split ? twoLines(band) : band.Label);
    }
}
