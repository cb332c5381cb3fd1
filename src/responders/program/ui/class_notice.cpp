#include "responders/program/ui/class_notice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>

#include <algorithm>
#include <tuple>

#include "platform/widgets/balloon_tip.h"
#include "platform/widgets/page_scale.h"
#include "responders/ui/kept_in_sight.h"

namespace {

/// How long the notice that a way in is back stands; the one that it went away stands until it is back.
constexpr int kBackMilliseconds = 6000;
constexpr int kGoneMilliseconds = 24 * 60 * 60 * 1000;
/// How far the notice keeps off what the screen shows beside it, at the screen's design size.
constexpr int kMargin = 12;

int Area(const QRect& rect) {
    return rect.isEmpty() ? 0 : rect.width() * rect.height();
}

/// Whether `window` is one of the program's own on show that the class may read: not a pop-up, tip or splash.
bool IsClassWindow(const QWidget& window) {
    const Qt::WindowType type = window.windowType();
    return window.isVisible() && !window.isMinimized() && type != Qt::Popup && type != Qt::ToolTip &&
           type != Qt::SplashScreen;
}

/// Whether `child` belongs to `window`, as a question's window to the main window: a window manager keeps it over its
/// owner, however the owner comes to the front.
bool OwnsWindow(const QWidget& window, const QWidget& child) {
    for (const QWidget* up = child.parentWidget(); up; up = up->parentWidget())
        if (up == &window)
            return true;
    return false;
}

}  // namespace

ClassNotice::ClassNotice(QWidget* mainWindow) : mainWindow_(mainWindow) {
    qApp->installEventFilter(this);
    follow_.setSingleShot(true);
    follow_.callOnTimeout(this, &ClassNotice::Follow);
    // The screen beneath goes on changing while the notice stands, as a question's answers come: it moves with what
    // it must leave in sight.
    placing_.callOnTimeout(this, &ClassNotice::Follow);
}

ClassNotice::~ClassNotice() {
    qApp->removeEventFilter(this);
    if (notice_)
        notice_->disconnect(this);
}

void ClassNotice::Tell(const QString& title, const QString& text, bool present) {
    QWidget* owner = Window();
    if (!owner)
        return;
    const int milliseconds = present ? kBackMilliseconds : kGoneMilliseconds;
    Show(*owner, {.Title = title, .Text = text, .Present = present, .Until = QDeadlineTimer(milliseconds)},
         milliseconds);
}

void ClassNotice::Show(QWidget& owner, const Told& told, int milliseconds) {
    if (!notice_) {
        notice_ = new BalloonTip(&owner);
        // Gone with the window it stood on: told again on the window the class reads then, for the time it had left.
        connect(notice_, &QObject::destroyed, this, [this] {
            QTimer::singleShot(0, this, [this] {
                if (notice_ || !told_ || told_->Until.hasExpired())
                    return;
                if (QWidget* window = Window())
                    Show(*window, *told_, static_cast<int>(std::max<qint64>(1, told_->Until.remainingTime())));
            });
        });
    } else if (notice_->parentWidget() != &owner) {
        moving_ = true;
        notice_->setParent(&owner);
        moving_ = false;
    }
    // At the head of the class's screen, where the teacher looks, unless it would cover what the class must keep in
    // sight meanwhile: the game's buttons, which the teacher must be free to press, its step and clock, which show the
    // class that the time stands while the notice does, and the question, which the class still reads. It then stands
    // in the highest place clear of them, and where the screen has none, where it covers least of the question.
    const BalloonOptions look{.Point = QPoint(4, 4),
                              .Back = told.Present ? Theme::Success : Theme::Danger,
                              .Milliseconds = milliseconds,
                              .Tail = false,
                              // Read from across the room, as the game's own texts, on a screen of any size.
                              .Growth = PageScaleFor(owner.size())};
    notice_->Show(&owner, told.Title, told.Text, look);
    ownSize_ = notice_->size();
    told_ = told;
    Place();
    placing_.start(1000);
}

void ClassNotice::Follow() {
    if (!notice_ || notice_->isHidden()) {
        placing_.stop();
        return;
    }
    // A window that comes over the one it stands on, as a poll's question shown after it or the drawing board over
    // that, takes it along; so does the window beneath, once the one it stood on has gone.
    Place();
}

ClassNotice::Plan ClassNotice::PlanOn(QWidget& owner) const {
    auto [kept, read, written] = SightOn(owner, notice_);
    // A window of the program's that stands over part of `owner`, as the teacher's menu, a box or the guide over a
    // game, would hide the notice, which is drawn on `owner` beneath it: the teacher reads why his remote no longer
    // answers only where the notice stands clear of it. A window that `owner` belongs to stays beneath it, however
    // late it came to the front; one over most of `owner` would have taken the notice itself (see Window), and so
    // stands beneath it, as the main window beneath a game's.
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window == &owner || !IsClassWindow(*window) || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ||
            OwnsWindow(*window, owner) || (!OwnsWindow(owner, *window) && !CameAfter(*window, owner)))
            continue;
        const QRect over(owner.mapFromGlobal(window->frameGeometry().topLeft()), window->frameGeometry().size());
        if (over.intersects(owner.rect()) && 2 * Area(over & owner.rect()) < Area(owner.rect()))
            kept.push_back(over);
    }
    // Clear of the screen's edges by a few pixels, as the notice stands at the head, and off the lines beside it by
    // about half a line of the screen's text, where the screen has room for that.
    const int margin = qRound(kMargin * PageScaleFor(owner.size()));
    const QRect area = owner.rect().adjusted(4, 4, -4, -4);
    // Where the screen's only free room is a band too low for the notice, as beneath a question's four picture
    // answers, its text laid out on fewer lines may fit there.
    std::optional<Plan> best;
    for (const QSize size : Shapes(area.width())) {
        const QPoint at = PlaceClearOf(size, area, kept, read, written, margin);
        const QRect place(at, size);
        const Plan plan{.At = at, .Size = size, .Kept = AreaCovered(place, kept), .Read = AreaCovered(place, read)};
        if (!best || std::tie(plan.Kept, plan.Read) < std::tie(best->Kept, best->Read))
            best = plan;
        if (best->Kept == 0 && best->Read == 0)
            break;
    }
    return *best;
}

std::vector<QSize> ClassNotice::Shapes(int widest) const {
    std::vector<QSize> shapes{ownSize_};
    QLayout& layout = *notice_->layout();
    // A few widths between its own and the widest, each kept only where its text takes fewer lines than the last.
    constexpr int kWidths = 8;
    for (int n = 1; n <= kWidths; ++n) {
        const int width = ownSize_.width() + (widest - ownSize_.width()) * n / kWidths;
        if (width <= shapes.back().width())
            continue;
        if (const int height = layout.totalHeightForWidth(width); height > 0 && height < shapes.back().height())
            shapes.emplace_back(width, height);
    }
    return shapes;
}

void ClassNotice::Place() {
    QWidget* owner = Window();
    if (!owner)
        return;
    Plan plan = PlanOn(*owner);
    // Where the window the class reads has no room for the notice but over what the class must see, as a poll's
    // question of four picture answers on a small screen, it goes to a window of the game's beside it that has, as
    // the poll's bar, where it covers only what cannot change while the class's presses do not arrive.
    if (plan.Kept > 0 || plan.Read > 0) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window == owner || !IsClassWindow(*window) || !dynamic_cast<const KeptInSight*>(window) ||
                4 * Area(window->geometry() & owner->geometry()) > Area(window->geometry()) ||
                window->width() < ownSize_.width() + 8 || window->height() < ownSize_.height() + 8)
                continue;
            if (const Plan there = PlanOn(*window); std::tie(there.Kept, there.Read) < std::tie(plan.Kept, plan.Read)) {
                owner = window;
                plan = there;
            }
        }
    }
    if (owner != notice_->parentWidget()) {
        moving_ = true;
        notice_->setParent(owner);
        moving_ = false;
        notice_->show();
    }
    if (plan.Size != notice_->size())
        notice_->resize(plan.Size);
    if (plan.At != notice_->pos())
        notice_->move(plan.At);
    notice_->raise();
}

QWidget* ClassNotice::Window() const {
    QWidget* largest = mainWindow_ && mainWindow_->isVisible() ? mainWindow_ : nullptr;
    QWidget* asking = nullptr;
    const auto area = [](const QWidget* window) { return window ? Area(window->geometry()) : 0; };
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == mainWindow_ || !IsClassWindow(*window))
            continue;
        if (area(window) > area(largest))
            largest = window;
        const auto* inSight = dynamic_cast<const KeptInSight*>(window);
        if (inSight && !inSight->KeptInSightAreas().empty() && area(window) > area(asking))
            asking = window;
    }
    QWidget* base = asking ? asking : largest ? largest : mainWindow_;
    if (!base)
        return nullptr;
    // What the class sees of it is hidden by a window that came to the front over it since and covers most of it, as
    // the drawing board or the slides over a poll's question: the notice stands on the front-most of those. A window
    // that stays over every other, as the on-screen remote, stands beside what the class reads, not in its place.
    QWidget* over = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == base || !IsClassWindow(*window) || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ||
            OwnsWindow(*window, *base) || !CameAfter(*window, *base) ||
            2 * Area(window->geometry() & base->geometry()) < Area(base->geometry()))
            continue;
        if (!over || CameAfter(*window, *over))
            over = window;
    }
    return over ? over : base;
}

bool ClassNotice::CameAfter(const QWidget& window, const QWidget& other) const {
    const auto at = [this](const QWidget& w) {
        const auto found =
            std::find_if(fronts_.begin(), fronts_.end(), [&w](const QPointer<QWidget>& seen) { return seen == &w; });
        return found == fronts_.end() ? -1 : static_cast<int>(found - fronts_.begin());
    };
    return at(window) > at(other);
}

bool ClassNotice::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::ZOrderChange && type != QEvent::WindowActivate)
        return false;
    if (watched == notice_.data()) {
        // Clicked away or run out, rather than hidden with its window.
        if (type == QEvent::Hide && !moving_ && notice_->isHidden())
            told_.reset();
        return false;
    }
    if (!watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (type != QEvent::Hide) {
        std::erase_if(fronts_, [window](const QPointer<QWidget>& seen) { return !seen || seen == window; });
        fronts_.emplace_back(window);
    }
    if (notice_ && !notice_->isHidden())
        follow_.start(0);
    return false;
}
