/*
 * Runs the dialog in which a question is ticked into categories and given a difficulty and a
 * reference table. The ticks live in three places: the two FamilyTree views hold those of the
 * trees they show, and elsewhere_ holds the rest. ShowTree moves ticks between a view and
 * elsewhere_ when the view changes trees, and MergedStandardTags joins all three again. Finish
 * asks for confirmation where needed, stores the result if a question was named, and then writes
 * it to the caller's PendingClassification. Cancel leaves that object as it was.
 */
#include "trees/ui/classification_window.h"

#include <QMouseEvent>
#include <QScreen>

#include <algorithm>

#include "common/installation.h"
#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "trees/ui/category_list.h"
#include "trees/ui/family_tree.h"
#include "trees/ui/family_tree_selector.h"

namespace {

constexpr FamilyTreeOptions kTreeOptions{.EditAllowed = true, .SelectAllowed = true, .NarrowTree = true};
constexpr QSize kWideSize{960, 600};
constexpr QSize kNarrowSize{560, 600};

bool AreaHasReferenceTables(int area) {
    return area == 0 || area == 1 || area == 7 || area == 8;
}

bool IsInStateTree(StandardKey node) {
    return node.Tree != kClassificationTree && node.Tree != kMasterTree;
}

/// Classifications are kept with the classification tree first and the master tree last.
int TreeRank(StandardKey node) {
    // State trees share rank 1, so a stable sort by this rank keeps their nodes in the order in
    // which they were gathered.
    return node.Tree == kClassificationTree ? 0 : IsInStateTree(node) ? 1 : 2;
}

class ClassificationWindow : public QDialog {
public:
    ClassificationWindow(QWidget* parent, const OpenCourse& course, TreePreferences& preferences,
                         PendingClassification& pending, const ClassificationRequest& request);

private:
    void BuildLayout(bool hasStateTrees);
    QString MainTreeTitle() const;
    void FillReferenceTables();
    void Watch(FamilyTree* tree);
    void ShowTree(FamilyTree& view, int tree);
    void ShowChosenStateTree();
    void ShowNodeInTitle(FamilyTree* tree, const QMouseEvent& event);
    std::vector<StandardKey> MergedStandardTags() const;
    void UpdateOK(bool available);
    void Finish();

    // Members are initialised in the order of declaration, so course_ has to stand above the trees
    // that are built from it, and pending_ above elsewhere_, which starts as a copy of its ticks.
    const OpenCourse& course_;
    TreePreferences& preferences_;
    PendingClassification& pending_;
    ClassificationRequest request_;
    /// The ticks of the trees that are not on show.
    std::vector<StandardKey> elsewhere_ = pending_.Standards;

    FamilyTree* mainTree_ = new FamilyTree(course_, kTreeOptions);
    FamilyTree* stateTree_ = new FamilyTree(course_, kTreeOptions);
    QComboBox* stateTrees_ = MakeComboBox(u"cboStateTree"_qs);
    QComboBox* referenceTables_ = MakeComboBox(u"cboRefTable"_qs);
    // The index of an entry is the difficulty that is stored: 0 for none, 3 for advanced.
    // Reordering the entries would change the meaning of saved values.
    QComboBox* difficulty_ =
        MakeComboBox(u"cboDifficulty"_qs, {u"(None)"_qs, u"1 - Basic"_qs, u"2 - Intermediate"_qs, u"3 - Advanced"_qs});
    QPushButton* ok_ = MakePrimaryButton(u"cmdOK"_qs, u"OK"_qs, {}, [this] { Finish(); });
};

ClassificationWindow::ClassificationWindow(QWidget* parent, const OpenCourse& course, TreePreferences& preferences,
                                           PendingClassification& pending, const ClassificationRequest& request)
    : QDialog(parent), course_(course), preferences_(preferences), pending_(pending), request_(request) {
    NameWindow(this, u"frmFamilyTree"_qs, u"Family Tree"_qs);
    mainTree_->setObjectName(u"ftClassification"_qs);
    stateTree_->setObjectName(u"ftState"_qs);
    stateTrees_->setAccessibleName(u"State standards"_qs);
    // A key with node 0 names no category. Left in, it would count as a tick in MergedStandardTags
    // and be saved.
    std::erase_if(elsewhere_, [](StandardKey node) { return node.Node == 0; });

    const bool hasStateTrees = FillStandardTreesCombo(*stateTrees_, course, preferences.LastStateTreeID);
    BuildLayout(hasStateTrees);
    // Takes the ticks of this tree out of elsewhere_ and into the view. Ticks of the main tree
    // that is not asked for stay behind in elsewhere_ and are still saved on OK.
    ShowTree(*mainTree_, request.WithMasterTree ? kMasterTree : kClassificationTree);
    if (hasStateTrees)
        ShowChosenStateTree();
    FillReferenceTables();
    // A difficulty outside the list falls back to "(None)": with four entries, 1 to 3 are kept and
    // 4 or -1 becomes 0, which OK then stores.
    difficulty_->setCurrentIndex(
        pending.Difficulty > 0 && pending.Difficulty < difficulty_->count() ? pending.Difficulty : 0);

    // Connected after the first filling, so that loading the trees and the combo box does not
    // reach these handlers or load the state tree a second time.
    Watch(mainTree_);
    Watch(stateTree_);
    connect(stateTrees_, &QComboBox::currentIndexChanged, this, [this] { RunCommand([&] { ShowChosenStateTree(); }); });
    // Sets the button for the opening state: disabled for a question that comes without ticks,
    // until one is made.
    UpdateOK(true);
    mainTree_->setFocus();
}

void ClassificationWindow::BuildLayout(bool hasStateTrees) {
    QLabel* title = MakeSubheading(MainTreeTitle(), u"lblCats"_qs);
    // Ignoring the width hint lets a long title be cut off instead of widening the whole pane.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    QWidget* statePanel = Card(Column{stateTrees_, Grow(stateTree_)});
    QWidget* referencePanel = Form{{u"&Reference Table:"_qs, referenceTables_}}.ToWidget();
    Column{
        MakeHint(u"Click the book in front of each category that the question belongs to, or press Insert. "
                 "Hold Shift to drag a category under another."_qs),
        Grow(Row{Grow(Card(Column{title, Grow(mainTree_)})), Grow(statePanel)}),
        Row{Form{{u"&Difficulty:"_qs, difficulty_}}, referencePanel, Stretch{}},
        ButtonRow({ok_, MakeCancelButton(this)}),
    }
        .AttachTo(this);

    title->setMinimumHeight(stateTrees_->sizeHint().height());  // Keeps the two lists level.
    // The state tree stays empty when its panel is hidden. Ticks in state trees that the question
    // came with remain in elsewhere_, so OK does not lose them.
    statePanel->setVisible(hasStateTrees);
    // Hiding the panel does not skip FillReferenceTables, so Finish can read the combo box in
    // every area.
    referencePanel->setVisible(AreaHasReferenceTables(course_.Record().AreaId));
    resize(hasStateTrees ? kWideSize : kNarrowSize);
}

QString ClassificationWindow::MainTreeTitle() const {
    if (request_.WithMasterTree)
        return u"Master Classification:"_qs;
    // The root category's own text names the tree: " Algebra " gives "Algebra:". The fixed title
    // serves when no root is found.
    const auto root = FindNode(course_, {kClassificationTree, kRootNode});
    return root ? root->Text.trimmed() + u':' : u"Zorvane Classification:"_qs;
}

void ClassificationWindow::FillReferenceTables() {
    referenceTables_->setEnabled(request_.OfferReferenceTables);
    // Finish reads the data of the current entry, so the single entry has to carry 0, the value
    // for no table.
    if (!request_.OfferReferenceTables)
        return referenceTables_->addItem(u"(None for this course)"_qs, 0);

    referenceTables_->addItem(u"(None)"_qs, 0);
    for (const ReferenceTableRow& table : course_.ReferenceTables().Rows())
        referenceTables_->addItem(table.Title, table.Id.Number());
    // findData gives -1 for a table that is not in the list, which max turns into 0, the "(None)"
    // entry. That entry must therefore stay first.
    referenceTables_->setCurrentIndex(std::max(0, referenceTables_->findData(pending_.ReferenceTable.Number())));
}

// Both trees report to the one OK button. They send false while a category's edit box is open, so
// the window cannot be accepted in the middle of an edit.
void ClassificationWindow::Watch(FamilyTree* tree) {
    connect(tree, &FamilyTree::UpdateOK, this, [this](FamilyTree*, bool available) { UpdateOK(available); });
    if (course_.Home().OfficeEdition())
        connect(tree, &FamilyTree::MouseMove, this, &ClassificationWindow::ShowNodeInTitle);
}

void ClassificationWindow::ShowTree(FamilyTree& view, int tree) {
    // Saves the view's ticks before LoadStandards replaces them. Going from state tree A with node
    // 5 ticked to tree B while elsewhere_ holds B's node 9: elsewhere_ becomes B9, A5; the view
    // takes B9; the erase below leaves A5.
    elsewhere_.insert(elsewhere_.end(), view.StandardDataTags().begin(), view.StandardDataTags().end());
    view.SetDisplayedTree(tree);
    // Must follow SetDisplayedTree, since LoadStandards keeps the keys of the tree that is then on
    // show. It works on a copy, so elsewhere_ is still whole afterwards.
    view.LoadStandards(elsewhere_);
    // The view now holds these ticks. Leaving them here as well would list them twice in
    // MergedStandardTags, and unticking one in the view would not remove it.
    std::erase_if(elsewhere_, [tree](StandardKey node) { return node.Tree == tree; });
}

void ClassificationWindow::ShowChosenStateTree() {
    // Written to the preferences at once, so the picked tree is remembered even after Cancel.
    preferences_.LastStateTreeID = stateTrees_->currentData().toInt();
    ShowTree(*stateTree_, preferences_.LastStateTreeID);
}

void ClassificationWindow::ShowNodeInTitle(FamilyTree* tree, const QMouseEvent& event) {
    const QModelIndex row = tree->List().indexAt(event.position().toPoint());
    if (!row.isValid())
        return;
    // A row without a stored node of its own, such as one that is being made, leaves the title as it is.
    const StandardKey node = tree->Model().KeyOf(row);
    if (node.Node != 0)
        setWindowTitle(u"Family Tree - TreeID: [%1] Node ID: [%2]"_qs.arg(node.Tree).arg(node.Node));
}

std::vector<StandardKey> ClassificationWindow::MergedStandardTags() const {
    // The order of gathering matters to PickStateStandard, which takes the last entry: the ticks
    // of the state tree on show follow those of state trees shown earlier.
    std::vector<StandardKey> nodes = elsewhere_;
    for (const FamilyTree* tree : {mainTree_, stateTree_})
        nodes.insert(nodes.end(), tree->StandardDataTags().begin(), tree->StandardDataTags().end());
    // Stable, so that ticks of equal rank keep their order: master 3, state 7, classification 2,
    // state 4 becomes classification 2, state 7, state 4, master 3.
    std::ranges::stable_sort(nodes, {}, TreeRank);
    return nodes;
}

void ClassificationWindow::UpdateOK(bool available) {
    // With nothing ticked, OK is only for taking away the classifications that the question came with.
    ok_->setEnabled(available && !(MergedStandardTags().empty() && pending_.Standards.empty()));
}

void ClassificationWindow::Finish() {
    // Read once, so that the confirmation, the stored classification and the caller's copy all
    // rest on the same choice.
    const PendingClassification choice{MergedStandardTags(), ReferenceTableId(referenceTables_->currentData().toInt()),
                                       difficulty_->currentIndex()};
    // Ticks kept in a tree that the window does not show, such as the master tree's, leave the question looking
    // unclassified to the teacher.
    const bool ticksShown = std::ranges::any_of(
        choice.Standards, [this](StandardKey node) { return request_.WithMasterTree || node.Tree != kMasterTree; });
    // Also asked when nothing at all is ticked, as any_of is false for an empty list. Declining
    // returns to the open window with nothing written.
    if (!ticksShown &&
        !Confirm(this,
                 u"You have not classified this question in a category.  Are you sure you wish to leave this "
                 "question without a classification?"_qs))
        return;

    // Storing comes first: the caller's object changes and the window closes after the store has
    // returned.
    if (!request_.SaveTo.IsBlank()) {
        const WaitCursor busy;
        StoreClassification(course_, request_.SaveTo, choice);
    }
    pending_ = choice;
    accept();
}

}  // namespace

bool ShowFamilyTreeForm(QWidget* parent, const OpenCourse& course, TreePreferences& preferences,
                        PendingClassification& pending, const ClassificationRequest& request) {
    ClassificationWindow window(parent, course, preferences, pending, request);
    if (request.AtTopOfScreen) {
        // The constructor has already resized the window, so its width can be used here. On a
        // screen 1920 wide starting at 0, the centre is 959 and a window 960 wide goes to x = 479.
        const QRect screen = window.screen()->availableGeometry();
        window.move(screen.center().x() - window.width() / 2, screen.top());
    }
    return RunDialog(window, request.Run) == QDialog::Accepted;
}

std::optional<StandardKey> PickStateStandard(QWidget* parent, const OpenCourse& course, TreePreferences& preferences) {
    // Starts without ticks and with a default request, so OK stays disabled until something is
    // ticked and no question is written to.
    PendingClassification pending;
    if (!ShowFamilyTreeForm(parent, course, preferences, pending))
        return std::nullopt;
    // The window also lets the user tick the classification tree and delete categories that were
    // ticked, so both kinds are dropped here. If nothing is left, the result is the same as after
    // Cancel.
    std::erase_if(pending.Standards, [&](StandardKey node) { return !IsInStateTree(node) || !FindNode(course, node); });
    return pending.Standards.empty() ? std::nullopt : std::optional(pending.Standards.back());
}
