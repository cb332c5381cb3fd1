#include "responders/program/ui/desk_refusal_note.h"

#include "platform/widgets/balloon_tip.h"
#include "platform/widgets/page_scale.h"
#include "responders/responder_hub.h"
#include "responders/ui/kept_in_sight.h"

namespace {

/// Long enough to read the note once; each key refused so starts it afresh.
constexpr int kMilliseconds = 4000;
/// How far the note keeps off the screen's edges and what it stands beside, at the screen's design size.
constexpr int kMargin = 8;

}  // namespace

DeskRefusalNote::DeskRefusalNote(ResponderHub& hub) : hub_(hub) {
    connect(&hub, &ResponderHub::Accounted, this,
            [this](const AnswerPress& press, const QString&, PressOutcome outcome, const QString& reason) {
                if (outcome == PressOutcome::Acted) {
                    if (QWidget* shown = Shown())
                        Place(*shown->parentWidget());
                    return;
                }
                const bool atTheDesk = press.Source == PressSource::Keyboard || press.Source == PressSource::Mouse;
                if (!atTheDesk || outcome != PressOutcome::Refused || reason.isEmpty() ||
                    reason != DeskPressRefusal(hub_.TeacherKeypad()))
                    return;
                auto* given = qobject_cast<QWidget*>(hub_.PressWindow());
                if (given && given->window()->isVisible())
                    Tell(*given->window(), reason);
            });
}

DeskRefusalNote::~DeskRefusalNote() {
    delete note_.data();
}

QWidget* DeskRefusalNote::Shown() const {
    return note_ && note_->isVisible() ? note_.data() : nullptr;
}

void DeskRefusalNote::Tell(QWidget& window, const QString& reason) {
    if (note_ && note_->parentWidget() != &window)
        delete note_.data();
    if (!note_) {
        note_ = new BalloonTip(&window);
        note_->setObjectName(u"balloonDeskRefusal"_qs);
    }
    QString text = reason;
    text[0] = text[0].toUpper();
    const double growth = PageScaleFor(window.size());
    note_->Show(&window, {}, text + u'.',
                {.Point = QPoint(0, 0),
                 .Back = Theme::Warning,
                 .Milliseconds = kMilliseconds,
                 .Tail = false,
                 .Growth = growth});
    Place(window);
}

void DeskRefusalNote::Place(QWidget& window) {
    // At the foot of the screen, where a line for the teacher reads as one, in the lowest place clear of what the class
    // reads there and of the buttons: the placing that seeks the highest is given the screen upside down.
    const int height = window.height();
    const auto flipped = [height](std::vector<QRect> rects) {
        for (QRect& rect : rects)
            rect.moveTop(height - 1 - rect.bottom());
        return rects;
    };
    const SightOnPage sight = SightOn(window, note_);
    const int margin = qRound(kMargin * PageScaleFor(window.size()));
    const QPoint at = PlaceClearOf(note_->size(), window.rect().adjusted(margin, margin, -margin, -margin),
                                   flipped(sight.Kept), flipped(sight.Read), flipped(sight.Written), margin);
    note_->move(at.x(), height - at.y() - note_->height());
}
