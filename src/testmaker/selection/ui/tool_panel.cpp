/*
 * Gives the toolbar's panels their common behaviour: they start hidden, Open shows and focuses
 * them, and Close hides them and announces it.
 */
#include "testmaker/selection/ui/tool_panel.h"

#include <QShortcut>
#include <QToolButton>

#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

ToolPanel::ToolPanel(const QString& name) {
    setObjectName(name);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    hide();
    // Esc is heard only while the focus is inside the panel, hence the setFocus in Open.
    new QShortcut(QKeySequence::Cancel, this, std::bind_front(&ToolPanel::Close, this), Qt::WidgetWithChildrenShortcut);
}

void ToolPanel::SetContent(const LayoutItem& content, const QString& closeName) {
    QToolButton* close = MakeIconButton(closeName, u"Close"_qs, u"dialog-close"_qs, [this] { Close(); });
    Column{Card(Row{Grow(content), Aligned(close, Qt::AlignTop)})}.AttachTo(this, 0);
}

void ToolPanel::Open() {
    show();
    setFocus();
}

void ToolPanel::Close() {
    // Closing twice emits Closed once, so callers may close panels without checking them first.
    if (isHidden())
        return;
    hide();
    emit Closed();
}
