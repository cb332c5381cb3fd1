/*
 * Shows where the current question is filed: a bold heading for each tree, with the paths of the
 * question nested below. A state change in the selected or search view clears the pane and fills
 * it again from the state and the tree selector. Apart from that, it reports a horizontal drag
 * across itself through Dragged.
 */
#include "testmaker/selection/ui/classification_pane.h"

#include <QApplication>
#include <QMouseEvent>

#include "platform/widgets/commands.h"
#include "platform/widgets/theme.h"
#include "testmaker/selection/selection_state.h"
#include "trees/classifications.h"
#include "trees/node_labels.h"
#include "trees/ui/family_tree_selector.h"

ClassificationPane::ClassificationPane(const SelectionState& state, const FamilyTreeSelector& trees)
    : state_(state), trees_(trees) {
    setObjectName(u"tlstSelectedTree"_qs);
    setAccessibleName(u"Classification of the question"_qs);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(14);
    setSelectionMode(NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(NoFrame);
    setStyleSheet(u"QTreeView::branch { image: none; }"_qs);
    connect(&state, &SelectionState::Changed, this, [this] {
        // In the other views the pane keeps what it last showed.
        if (state_.View() == SelectionView::Selected || state_.View() == SelectionView::SearchResults)
            RunCommand([this] { Fill(); });
    });
}

void ClassificationPane::mousePressEvent(QMouseEvent* event) {
    grabbedAt_ = event->pos().x();
}

void ClassificationPane::mouseMoveEvent(QMouseEvent* event) {
    const int distance = event->pos().x() - grabbedAt_;
    // The distance counts from the press, not from the last move: pressed at 100 and now at 60, it
    // emits -40. Moves shorter than the platform's drag distance are held back.
    if (event->buttons() == Qt::LeftButton && std::abs(distance) >= QApplication::startDragDistance())
        emit Dragged(distance);
}

void ClassificationPane::Fill() {
    clear();
    AddStandardPaths(trees_.ZorvaneTreeTitle(), kClassificationTree);
    if (trees_.IsStateTreeValid())
        AddStandardPaths(trees_.StateTreeTitle(), trees_.CurrentStateTreeID());
    // The items cannot be expanded by hand, so the paths have to be opened here.
    expandAll();
}

void ClassificationPane::AddStandardPaths(const QString& title, int tree) {
    auto* heading = new QTreeWidgetItem(this, {title + u':'});
    QFont bold = font();
    bold.setBold(true);
    heading->setFont(0, bold);
    heading->setForeground(0, Theme::Accent);

    const OpenCourse& course = state_.Context().Course;
    for (const StandardKey node : GetFamily(course, state_.CurrentId(), tree)) {
        // Each filing starts again from the heading, so two filings with three labels each give
        // two separate chains of three.
        QTreeWidgetItem* parent = heading;
        for (const QString& label : StandardPathLabels(course, node)) {
            parent = new QTreeWidgetItem(parent, {label});
            // The paragraph tag makes the tooltip rich text, so the label is escaped to keep its
            // own characters from being read as markup.
            parent->setToolTip(0, u"<p>%1</p>"_qs.arg(label.toHtmlEscaped()));
        }
    }
    if (heading->childCount() == 0)
        new QTreeWidgetItem(heading, {u"(none)"_qs});
}
