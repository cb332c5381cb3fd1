#include "trees/category_model.h"

#include <QColor>

#include "common/installation.h"
#include "database/open_course.h"
#include "database/rows/math_rows.h"
#include "trees/tree_nodes.h"

struct CategoryModel::Item {
    RowKind Kind = RowKind::Category;
    int Node = 0;
    QString Text{};
    bool Expandable = false;
    Item* Parent = nullptr;
    int Position = 0;
    int Depth = -1;
    Items Children{};
};

namespace {

QSet<int> ReadActivityNodes(const OpenCourse& course, int tree) {
    QSet<int> nodes;
    for (const ActivityClassificationRow& row : course.TableOf<ActivityClassificationRow>().Rows()) {
        if (row.Key.Tree != tree || nodes.contains(row.Key.Node))
            continue;
        for (const int node : GetNodePath(course, row.Key))
            nodes.insert(node);
    }
    return nodes;
}

QVariant TextColor(SpecialNode highlight) {
    switch (highlight) {
        case SpecialNode::ViewedPath: return QColor(64, 64, 255);
        case SpecialNode::OtherPath: return QColor(0, 166, 0);
        case SpecialNode::Marked: return QColor(255, 0, 0);
        case SpecialNode::MathActivity: return QColor(166, 0, 0);
        case SpecialNode::None: break;
    }
    return {};
}

}  // namespace

CategoryModel::CategoryModel(const OpenCourse& course, const FamilyTreeOptions& options, QObject* parent)
    : QAbstractItemModel(parent), course_(course), options_(options), top_(std::make_unique<Item>()) {
    top_->Node = options.DisplayRoot ? 0 : kRootNode;
}

CategoryModel::~CategoryModel() = default;

void CategoryModel::ShowTree(int tree) {
    DropChildren({});
    tree_ = tree;
    specialNodes_.clear();
    activityNodes_ = ReadActivityNodes(course_, tree);
    ListChildren({});
}

void CategoryModel::ListChildren(const QModelIndex& parent) {
    Item& item = ItemAt(parent);
    Items children = ReadChildren(item);
    DropChildren(parent);
    if (children.empty())
        return;
    beginInsertRows(parent, 0, static_cast<int>(children.size()) - 1);
    item.Children = std::move(children);
    endInsertRows();
}

void CategoryModel::DropChildren(const QModelIndex& parent) {
    if (rowCount(parent) == 0)
        return;
    beginRemoveRows(parent, 0, rowCount(parent) - 1);
    ItemAt(parent).Children.clear();
    endRemoveRows();
}

CategoryModel::Items CategoryModel::ReadChildren(Item& parent) const {
    Items children;
    if (tree_ == kMasterTree && !options_.IsMaster && !course_.Home().OfficeEdition())
        return children;

    const auto add = [&](RowKind kind, int node, const QString& text) {
        const bool expandable =
            kind == RowKind::Category && (options_.EditAllowed || HasChildNodes(course_, {tree_, node}));
        const int position = static_cast<int>(children.size());
        children.push_back(
            std::make_unique<Item>(Item{kind, node, text, expandable, &parent, position, parent.Depth + 1}));
    };

    const StandardKey key{tree_, parent.Node};
    for (const int child : GetChildNodes(course_, key)) {
        if (!IsListable(child, parent))
            continue;
        const bool courseRoot = options_.RootIsCourse && tree_ == kClassificationTree && child == kRootNode;
        add(RowKind::Category, child,
            courseRoot ? course_.Name() : NodeLabelText(course_, {tree_, child}, options_.Labels).trimmed());
    }

    if (key.Node == kRootNode) {
        if (FindNode(course_, {kClassificationTree, kArchiveNode}))
            add(RowKind::Category, kArchiveNode, u"[Archived Questions]"_qs);
    } else if (options_.ShowMisc && !children.empty() && HasOwnQuestions(course_, key)) {
        add(RowKind::Miscellaneous, key.Node, u"** Miscellaneous '%1' questions **"_qs.arg(GetNodeText(course_, key)));
    }
    if (options_.EditAllowed && key.Node != 0)
        add(RowKind::Create, 0, CreateRowText(parent));
    return children;
}

bool CategoryModel::IsListable(int node, const Item& parent) const {
    for (const Item* above = &parent; above; above = above->Parent) {
        if (above->Node == node)
            return false;
    }
    const bool hasRowOfItsOwn = tree_ == kClassificationTree && node == kArchiveNode && parent.Node <= kRootNode;
    return node != kQuickTestNode && !hasRowOfItsOwn &&
           (filter_.isEmpty() || node == kRootNode || filter_.contains(node));
}

QString CategoryModel::CreateRowText(const Item& parent) const {
    const int level = parent.Depth + (options_.DisplayRoot ? 1 : 2);
    const QString name = course_.Settings().String(u"Standard%1Name"_qs.arg(level), u"Level %1 Category"_qs.arg(level));
    return u"[Create New %1...]"_qs.arg(name);
}

CategoryModel::Item& CategoryModel::ItemAt(const QModelIndex& index) const {
    return index.isValid() ? *static_cast<Item*>(index.internalPointer()) : *top_;
}

int CategoryModel::NodeOf(const QModelIndex& index) const {
    return index.isValid() ? ItemAt(index).Node : 0;
}

StandardKey CategoryModel::ParentKeyOf(const QModelIndex& index) const {
    return {tree_, ItemAt(index.parent()).Node};
}

CategoryModel::RowKind CategoryModel::KindOf(const QModelIndex& index) const {
    return ItemAt(index).Kind;
}

QModelIndexList CategoryModel::Rows() const {
    QModelIndexList rows;
    AppendRows({}, rows);
    return rows;
}

void CategoryModel::AppendRows(const QModelIndex& parent, QModelIndexList& rows) const {
    for (int row = 0; row < rowCount(parent); ++row) {
        const QModelIndex child = index(row, 0, parent);
        rows << child;
        AppendRows(child, rows);
    }
}

QModelIndex CategoryModel::RowOf(int node, RowKind kind) const {
    for (const QModelIndex& row : Rows()) {
        if (NodeOf(row) == node && KindOf(row) == kind)
            return row;
    }
    return {};
}

void CategoryModel::SetChoice(CategoryChoice choice) {
    choice_ = std::move(choice);
    RepaintRows();
}

void CategoryModel::SetSpecialNodes(QHash<int, SpecialNode> nodes, int viewedNode) {
    specialNodes_ = std::move(nodes);
    viewedNode_ = viewedNode;
    RepaintRows();
}

SpecialNode CategoryModel::GetSpecialNodeType(int node) const {
    return activityNodes_.contains(node) ? SpecialNode::MathActivity : specialNodes_.value(node, SpecialNode::None);
}

SpecialNode CategoryModel::HighlightOf(const QModelIndex& index) const {
    const Item& item = ItemAt(index);
    if (options_.SuppressSpecialNodes || (item.Kind == RowKind::Miscellaneous && item.Node != viewedNode_))
        return SpecialNode::None;
    return GetSpecialNodeType(item.Node);
}

void CategoryModel::RepaintRows() {
    for (const QModelIndex& row : Rows())
        emit dataChanged(row, row, {Qt::DecorationRole, Qt::ForegroundRole});
}

QIcon CategoryModel::PictureOf(const Item& item) const {
    using enum BookShelf::Shape;
    if (item.Kind == RowKind::Create)
        return books_.Picture(Unwritten, item.Depth, false);
    return books_.Picture(item.Children.empty() ? Closed : Open, item.Depth, choice_.Contains({tree_, item.Node}));
}

QModelIndex CategoryModel::index(int row, int column, const QModelIndex& parent) const {
    if (!hasIndex(row, column, parent))
        return {};
    return createIndex(row, column, ItemAt(parent).Children[static_cast<std::size_t>(row)].get());
}

QModelIndex CategoryModel::parent(const QModelIndex& index) const {
    const Item* above = ItemAt(index).Parent;
    return above && above != top_.get() ? createIndex(above->Position, 0, above) : QModelIndex();
}

int CategoryModel::rowCount(const QModelIndex& parent) const {
    return static_cast<int>(ItemAt(parent).Children.size());
}

bool CategoryModel::hasChildren(const QModelIndex& parent) const {
    return ItemAt(parent).Expandable || rowCount(parent) > 0;
}

QVariant CategoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Item& item = ItemAt(index);
    switch (role) {
        case Qt::DisplayRole: return item.Text;
        case Qt::ForegroundRole: return TextColor(HighlightOf(index));
        case Qt::DecorationRole: return options_.SelectAllowed ? QVariant(PictureOf(item)) : QVariant();
        case Qt::AccessibleDescriptionRole: return choice_.Contains(KeyOf(index)) ? u"Chosen"_qs : QString();
        default: return {};
    }
}
