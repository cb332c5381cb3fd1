/*
 * Shows the kept presses and receiver text as two lists and a count, holding no data of its own. A
 * press taken here goes to the diagnostics object, and the view is refilled from there whenever
 * that object signals Changed. The Clear button works the same way, touching the diagnostics and
 * not the lists.
 */
#include "responders/ui/routing_diagnostics_window.h"

#include <QListWidget>
#include <QTimer>

#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "responders/routing_diagnostics.h"

namespace {

QListWidget* MakeList(const QString& name, const QString& description) {
    auto* list = new QListWidget;
    list->setObjectName(name);
    list->setAccessibleName(description);
    SetScaledMinimumSize(*list, {220, 260});
    return list;
}

void Fill(QListWidget& list, const QStringList& lines) {
    list.clear();
    // Each line is copied because replace edits in place. Control characters are spelled out, so
    // text ending in a carriage return shows a visible \r and stays on one row.
    for (QString line : lines)
        list.addItem(line.replace(u'\r', u"\\r"_qs).replace(u'\n', u"\\n"_qs));
    // The latest line stays in view, as it arrives.
    if (list.count() > 0)
        list.setCurrentRow(list.count() - 1);
}

}  // namespace

RoutingDiagnosticsWindow::RoutingDiagnosticsWindow(RoutingDiagnostics& diagnostics, QWidget* parent)
    : QWidget(parent, Qt::Dialog), diagnostics_(diagnostics) {
    NameWindow(this, u"frmHiddenControls"_qs, u"Quovlet! Responder Input"_qs);
    presses_ = MakeList(u"lstDebug"_qs, tr("Presses taken here"));
    receiverText_ = MakeList(u"lstDebug2"_qs, tr("Text from the receivers"));
    count_ = MakeLabel(u"0"_qs, u"debugLabel1"_qs);
    count_->setAccessibleName(tr("Presses taken here, counted"));
    QPushButton* clear = MakeButton(u"cmdClear"_qs, u"Clear"_qs, u"edit-clear"_qs, [this] { diagnostics_.Clear(); });
    QPushButton* close = MakeButton(u"btnClose"_qs, tr("&Close"), u"window-close"_qs, [this] { this->close(); });
    Column{
        MakeHint(tr("Presses of any responder while this window is in front are listed on the left. Text that a "
                    "receiver sends while no clicker reader is set up is listed on the right."),
                 u"lblHint"_qs),
        Row{Column{Row{MakeSubheading(tr("Presses")), Stretch{}, count_}, presses_},
            Column{MakeSubheading(tr("Receiver text")), receiverText_}},
        ButtonRow({clear, close}),
    }
        .AttachTo(this);
    GrowWithScreenOf(*this, parent);
    connect(&diagnostics_, &RoutingDiagnostics::Changed, this, &RoutingDiagnosticsWindow::Show);
    // Changed reports only later changes, so what was kept before the window opened is filled in
    // here.
    Show();
}

// Unlike QWidget::show, this refills the contents and leaves visibility alone.
void RoutingDiagnosticsWindow::Show() {
    Fill(*presses_, diagnostics_.Presses());
    Fill(*receiverText_, diagnostics_.ReceiverText());
    count_->setText(QString::number(diagnostics_.PressCount()));
}

PressResult RoutingDiagnosticsWindow::TakePress(const AnswerPress& press) {
    if (IsKeyboardEscape(press)) {
        // Closing waits for the event loop, so the caller has its result first; with this as
        // context, the timer lapses if the window is destroyed sooner.
        QTimer::singleShot(0, this, &QWidget::close);
        return PressResult::Acted();
    }
    // Escape has returned above, so it is never noted or counted.
    diagnostics_.NotePress(press.Key);
    return PressResult::Acted();
}
