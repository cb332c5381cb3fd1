#pragma once

#include <QAbstractItemModel>
#include <QSet>

#include <memory>
#include <vector>

#include "trees/book_pictures.h"
#include "trees/category_choice.h"
#include "trees/node_labels.h"
#include "trees/tree_browsing.h"

struct FamilyTreeOptions {
    /// Categories can be created, renamed, moved and deleted.
    bool EditAllowed = false;
    /// Categories can be ticked, by the books in front of them.
    bool SelectAllowed = false;
    /// A category with both subcategories and questions of its own gets an extra row for those questions.
    bool ShowMisc = false;
    /// The root is the only top row, in place of its children.
    bool DisplayRoot = false;
    /// The classification tree's root row reads the course's name, as a category placed on that row is titled, in
    /// place of the maker's name that labels it elsewhere.
    bool RootIsCourse = false;
    LabelStyle Labels = LabelStyle::OwnNumberAndName;
    /// Less indentation.
    bool NarrowTree = false;
    /// Lists the master tree outside the office edition too.
    bool IsMaster = false;
    bool SuppressSpecialNodes = false;
};

/// The rows of one tree. Only the top rows and the children of listed rows exist, and listing reads the table afresh.
class CategoryModel : public QAbstractItemModel {
public:
    enum class RowKind {
        Category,
        Miscellaneous,  ///< Stands for the questions of its parent, and has that node.
        Create          ///< Invites a new category, and has node 0.
    };

    CategoryModel(const OpenCourse& course, const FamilyTreeOptions& options, QObject* parent = nullptr);
    ~CategoryModel() override;

    [[nodiscard]] const OpenCourse& Course() const { return course_; }
    [[nodiscard]] const FamilyTreeOptions& Options() const { return options_; }
    [[nodiscard]] int Tree() const { return tree_; }

    /// Lists the top rows of a tree. The ticks and the filter stay; the special nodes go.
    void ShowTree(int tree);
    /// From the next listing on, only these nodes and the root are listed. An empty filter lists all.
    void SetStandardFilter(QSet<int> nodes) { filter_ = std::move(nodes); }

    /// Reads the row's children, in place of any listed before. The invalid index stands for the top.
    void ListChildren(const QModelIndex& parent);
    void DropChildren(const QModelIndex& parent);

    /// 0 for the invalid index.
    [[nodiscard]] int NodeOf(const QModelIndex& index) const;
    [[nodiscard]] StandardKey KeyOf(const QModelIndex& index) const { return {tree_, NodeOf(index)}; }
    /// The node whose children the row is listed among.
    [[nodiscard]] StandardKey ParentKeyOf(const QModelIndex& index) const;
    [[nodiscard]] RowKind KindOf(const QModelIndex& index) const;
    /// Every row, from the top down.
    [[nodiscard]] QModelIndexList Rows() const;
    /// Invalid when the node has no such row at present.
    [[nodiscard]] QModelIndex RowOf(int node, RowKind kind = RowKind::Category) const;

    [[nodiscard]] const CategoryChoice& Choice() const { return choice_; }
    void SetChoice(CategoryChoice choice);

    /// A Miscellaneous row shares its parent's highlight only while that node is the viewed one.
    void SetSpecialNodes(QHash<int, SpecialNode> nodes, int viewedNode);
    /// Math activities outrank whatever was set.
    [[nodiscard]] SpecialNode GetSpecialNodeType(int node) const;
    [[nodiscard]] SpecialNode HighlightOf(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Item;
    using Items = std::vector<std::unique_ptr<Item>>;

    Item& ItemAt(const QModelIndex& index) const;
    Items ReadChildren(Item& parent) const;
    bool IsListable(int node, const Item& parent) const;
    QString CreateRowText(const Item& parent) const;
    QIcon PictureOf(const Item& item) const;
    void AppendRows(const QModelIndex& parent, QModelIndexList& rows) const;
    void RepaintRows();

    const OpenCourse& course_;
    FamilyTreeOptions options_;
    int tree_ = 0;
    std::unique_ptr<Item> top_;
    QSet<int> filter_;
    CategoryChoice choice_;
    QHash<int, SpecialNode> specialNodes_;
    int viewedNode_ = 0;
    QSet<int> activityNodes_;
    BookShelf books_;
};
