/*
 * Shows a list of state standards next to a master tree that belongs to this dialog, and maps the
 * selected rows to the node selected in that tree. ShowNodeList fills the grid and keeps the same
 * keys in nodes_, then runs the dialog modally. MapSelection goes back from grid rows to keys
 * through nodes_, so grid and vector must keep the same order.
 */
#include "testmaker/standards/ui/mapping_preview.h"

#include <QHeaderView>
#include <QTableWidget>

#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "database/rows/tree_rows.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "testmaker/standards/standard_map.h"
#include "testmaker/standards/state_numbers.h"
#include "trees/node_labels.h"
#include "trees/ui/family_tree.h"

MappingPreview::MappingPreview(QWidget* parent, const OpenCourse& course, const StateNumbers& states)
    : QDialog(parent),
      course_(course),
      states_(states),
      master_(new FamilyTree(course, {.DisplayRoot = true, .IsMaster = true})),
      grid_(new QTableWidget(0, 3)) {
    NameWindow(this, u"frmPreviewPattern"_qs, u"Preview"_qs);
    master_->setObjectName(u"ftMaster"_qs);
    master_->SetDisplayedTree(kMasterTree);
    grid_->setObjectName(u"flexOutput"_qs);
    grid_->setHorizontalHeaderLabels({u"ST"_qs, u"NID"_qs, u"Standard Description"_qs});
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::MultiSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(0, 40);
    grid_->setColumnWidth(1, 60);
    Row{Grow(master_, 1),
        Grow(Column{Grow(grid_), MakePrimaryButton(u"cmdMap"_qs, u"Map"_qs, {}, [this] { MapSelection(); })}, 3)}
        .AttachTo(this);
    resize(1000, 320);
}

// Row r of the grid stands for nodes[r]. The grid must therefore not be sorted or have rows
// removed without changing nodes_ alike, or MapSelection would map the wrong standard.
void MappingPreview::ShowNodeList(const std::vector<StandardKey>& nodes) {
    nodes_ = nodes;
    grid_->setRowCount(int(nodes.size()));
    for (int r = 0; r < int(nodes.size()); ++r) {
        const StandardKey key = nodes[size_t(r)];
        const QString text = StandardsText(course_, {key}, true).trimmed();
        grid_->setItem(r, 0, new QTableWidgetItem(states_.LabelOf(key.Tree)));
        grid_->setItem(r, 1, new QTableWidgetItem(QString::number(key.Node)));
        grid_->setItem(r, 2, new QTableWidgetItem(text));
        grid_->item(r, 2)->setToolTip(text);
    }
    exec();
}

void MappingPreview::MapSelection() {
    const QModelIndexList rows = grid_->selectionModel()->selectedRows();
    // The node is read from this dialog's own tree when the button is pressed, so a selection in
    // the calling window plays no part.
    const int masterNode = master_->SelectedNodeID();
    if (rows.isEmpty() || masterNode <= 0) {
        return MessageBox(
            this, u"Please select a category to map to from the left and  Standards from the list on the right."_qs,
            Icon::Exclamation, u"Selection Missing"_qs);
    }
    const StandardMap map(course_);
    bool refused = false;
    for (const QModelIndex& index : rows) {
        const StandardKey key = nodes_[size_t(index.row())];
        // This must be asked before Map, since afterwards the new mapping would itself count as
        // one.
        const bool hadRow = map.HasMappings(key);
        // A refused standard keeps its colour and finished mark, and the loop goes on with the
        // other rows. The warning comes once, after the loop.
        if (map.Map(key, masterNode) == MapResult::TooLong) {
            refused = true;
            continue;
        }
        // Only a standard that had a mapping before this run is marked finished; a first mapping
        // leaves the mark alone.
        if (hadRow)
            map.SetFinished(key, true);
        grid_->item(index.row(), 2)->setForeground(Qt::red);
    }
    if (refused) {
        MessageBox(
            this,
            u"Warning: You have reached the limit of nodes that can be mapped to this state. Cannot map all of them."_qs,
            Icon::Critical, u"Oh No"_qs);
    }
    MessageBox(this, u"Mapping Complete."_qs, Icon::Exclamation, u"Done."_qs);
}
