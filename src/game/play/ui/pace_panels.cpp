#include "game/play/ui/pace_panels.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

#include "game/play/pace_adjusters.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

namespace {
/// Keeps a bar as tall as a line of its own text, and as wide as a dozen, so that it grows with the text that the
/// screen gives it, as the panel's captions do.
class BarFollowsText final : public QObject {
public:
    explicit BarFollowsText(QScrollBar& bar) : QObject(&bar), bar_(bar) {
        bar.installEventFilter(this);
        Follow();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FontChange)
            Follow();
        return false;
    }

private:
    void Follow() {
        const int line = QFontMetrics(bar_.font()).height();
        bar_.setFixedHeight(line);
        bar_.setMinimumWidth(std::max(180, line * 12));
    }

    QScrollBar& bar_;
};

void SetPlate(QWidget& panel) {
    panel.setAttribute(Qt::WA_StyledBackground);
    // Under the plate's sheet a bar would lose its platform look and keep only a bare handle: its groove, its ends and
    // its handle are drawn here, dark on light, so that where it stands reads across the room.
    panel.setStyleSheet(
        u"#%1 { background: #f2f4f8; border: 2px solid #202020; }"
        "#%1 QScrollBar:horizontal { background: #c5ccd8; border: 1px solid #4a5568; border-radius: 4px; }"
        "#%1 QScrollBar::handle:horizontal { background: #2f5bd3; border: 1px solid #1b3a8f; border-radius: 3px;"
        " min-width: 24px; }"
        "#%1 QScrollBar::add-line:horizontal, #%1 QScrollBar::sub-line:horizontal { width: 0px; border: none; }"
        "#%1 QScrollBar::add-page:horizontal, #%1 QScrollBar::sub-page:horizontal { background: none; }"_qs.arg(
            panel.objectName()));
}
}  // namespace

TimeAdjustPanel::TimeAdjustPanel(TimeAdjuster& adjuster, QWidget* parent) : QWidget(parent) {
    setObjectName(u"TimeAdjust"_qs);
    QLineEdit* entry = MakeLineEdit(u"txtTimeAdjust"_qs, u"0:00"_qs);
    entry->setReadOnly(true);
    entry->setAlignment(Qt::AlignCenter);
    connect(&adjuster, &TimeAdjuster::EntryChanged, entry, &QLineEdit::setText);
    QPushButton* ok = MakePrimaryButton(u"btnTimeAdjustOK"_qs, u"&OK"_qs, {}, [&adjuster] { adjuster.Accept(); });
    QPushButton* cancel =
        MakeButton(u"btnTimeAdjustCancel"_qs, u"&Cancel"_qs, {}, [&adjuster] { emit adjuster.Cancel(); });
    Column{Row{MakeLabel(u"Time Adjust:"_qs, u"Label1"_qs), Grow(entry)}, Row{Stretch{}, ok, cancel}}.AttachTo(this);
    SetPlate(*this);
}

SpeedAdjustPanel::SpeedAdjustPanel(SpeedAdjuster& adjuster, QWidget* parent) : QWidget(parent) {
    setObjectName(u"SpeedAdjust"_qs);
    auto* bar = new QScrollBar(Qt::Horizontal);
    bar->setObjectName(u"hsbQuestionSpeed"_qs);
    bar->setRange(SpeedAdjuster::kSlowest, SpeedAdjuster::kFastest);
    bar->setValue(adjuster.Speed());
    new BarFollowsText(*bar);
    QLabel* caption = MakeLabel(adjuster.Caption(), u"lblSpeedAdjust"_qs);
    connect(bar, &QScrollBar::valueChanged, &adjuster, &SpeedAdjuster::SetSpeed);
    connect(&adjuster, &SpeedAdjuster::SpeedChanged, this, [bar, caption, &adjuster](int speed) {
        const QSignalBlocker quiet(bar);
        bar->setValue(speed);
        caption->setText(adjuster.Caption());
    });
    QPushButton* ok =
        MakePrimaryButton(u"btnSpeedAdjustOK"_qs, u"&OK"_qs, {}, [&adjuster] { emit adjuster.Okay(adjuster.Speed()); });
    QPushButton* cancel =
        MakeButton(u"btnSpeedAdjustCancel"_qs, u"&Cancel"_qs, {}, [&adjuster] { emit adjuster.Cancel(); });
    Column{Row{MakeLabel(u"Speed Adjust:"_qs, u"Label4"_qs), Grow(bar)}, caption, Row{Stretch{}, ok, cancel}}.AttachTo(
        this);
    SetPlate(*this);
}
