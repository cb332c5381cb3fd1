/*
 * The window shows one state tree beside a sample line, with a table of prefix levels below.
 * Choosing a row puts its label in the sample and records its depth; the user then selects the
 * prefix within that label, and SetPrefix hands text, position and depth to SetPrefixes. Both
 * editing commands end in RefreshTree, which builds a new FamilyTree and refills the table, so the
 * display is read from the course again.
 */
#include "trees/ui/prefix_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "trees/node_labels.h"
#include "trees/standard_prefixes.h"
#include "trees/tree_nodes.h"
#include "trees/ui/family_tree.h"
#include "trees/ui/family_tree_selector.h"

PrefixWindow::PrefixWindow(const OpenCourse& course, QWidget* parent)
    : QWidget(parent, Qt::Window),
      course_(course),
      trees_(MakeComboBox(u"cboStateTree"_qs)),
      treeHolder_(new QWidget),
      includeParent_(MakeCheckBox(u"includeParentCheck"_qs, u"Include Parent Prefix"_qs)),
      shortTitles_(MakeCheckBox(u"chkShowShortTitle"_qs, u"Show Short Titles"_qs)),
      sample_(MakeLineEdit(u"selectBox"_qs)),
      levels_(new QTableWidget(9, 3)) {
    NameWindow(this, u"frmPrefixUtil"_qs, u"List Prefix"_qs);
    setAttribute(Qt::WA_DeleteOnClose);
    new QVBoxLayout(treeHolder_);
    treeHolder_->layout()->setContentsMargins(0, 0, 0, 0);
    sample_->setMinimumWidth(280);
    levels_->setObjectName(u"prefixTable"_qs);
    levels_->setHorizontalHeaderLabels({u"Level"_qs, u"Prefix"_qs, u"Parent"_qs});
    levels_->verticalHeader()->hide();
    levels_->horizontalHeader()->setStretchLastSection(true);
    levels_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The fill raises no signals, so the first tree comes from the RefreshTree call at the end of
    // the constructor.
    std::ignore = FillStandardTreesCombo(*trees_, course, 0);
    connect(trees_, &QComboBox::currentIndexChanged, this, [this] { RefreshTree(); });
    connect(shortTitles_, &QCheckBox::clicked, this, [this] { RefreshTree(); });
    // The box drops its selection when the focus goes, so the selection is kept as it is made.
    connect(sample_, &QLineEdit::selectionChanged, this, [this] {
        // With "1.A." selected in "1.A. Understand texts", the start is 0 and the text "1.A."; an
        // empty selection counts only while the box has the focus.
        if (sample_->hasSelectedText()) {
            chosenStart_ = sample_->selectionStart();
            chosen_ = sample_->selectedText();
        } else if (sample_->hasFocus()) {
            chosenStart_ = -1;
            chosen_.clear();
        }
    });
    // The kept start is an offset into the old text and means nothing in a new one.
    connect(sample_, &QLineEdit::textChanged, this, [this] {
        chosenStart_ = -1;
        chosen_.clear();
    });
    Column{
        Row{Grow(Column{trees_, Grow(treeHolder_)}, 3),
            Column{includeParent_, sample_,
                   MakePrimaryButton(u"setPrefixBut"_qs, u"Set Prefix"_qs, {}, [this] { SetPrefix(); }), Stretch{},
                   MakeButton(u"cmdReplaceColon"_qs, u"Replace : "_qs, {}, [this] { ReplaceColons(); }), shortTitles_,
                   MakeButton(u"closeBut"_qs, u"Back"_qs, u"go-previous"_qs, [this] { close(); })}},
        levels_,
    }
        .AttachTo(this);
    RefreshTree();
    resize(760, 720);
}

// The window deletes itself when closed, so the returned reference is good only until then. It
// holds `course` by reference, so the course must outlive it.
PrefixWindow& PrefixWindow::ShowFor(const OpenCourse& course, QWidget& from) {
    QWidget* owner = from.window();
    PrefixWindow* window = nullptr;
    for (QWidget* open : QApplication::topLevelWidgets()) {
        auto* prefixes = dynamic_cast<PrefixWindow*>(open);
        // A closed window stays among the top-level widgets until its delayed deletion, and must
        // not be taken up again.
        if (!prefixes || prefixes->testAttribute(Qt::WA_WState_Hidden))
            continue;
        if (&prefixes->course_ == &course)
            window = prefixes;
        else
            prefixes->close();
    }
    if (!window) {
        window = new PrefixWindow(course, owner);
        CenterWindow(window);
    } else if (window->parentWidget() != owner) {
        // Its old owner may be covered by the one that asks now, and would take it down with it.
        window->setParent(owner, Qt::Window);
        window->setEnabled(true);
        window->RefreshTree();
    } else {
        window->RefreshTree();
    }
    // A new window starts hidden, and setParent hides the one it moves, so both need this.
    window->show();
    window->raise();
    window->activateWindow();
    return *window;
}

int PrefixWindow::Tree() const {
    return trees_->currentData().toInt();
}

void PrefixWindow::RefreshTree() {
    const FamilyTreeOptions options{
        .EditAllowed = true, .Labels = shortTitles_->isChecked() ? LabelStyle::Number : LabelStyle::OwnNumberAndName};
    auto* tree = new FamilyTree(course_, options);
    tree->setObjectName(u"familyTreeList"_qs);
    // The tree is filled before Click is connected, since NodeClicked reads tree_, which still
    // points to the previous tree, or to none the first time.
    tree->SetDisplayedTree(Tree());
    connect(tree, &TreeEventSource::Click, this, [this] { NodeClicked(); });
    // Deletion waits for the event loop, so a handler of the old tree that is still running can
    // finish.
    if (tree_)
        tree_->deleteLater();
    treeHolder_->layout()->addWidget(tree);
    tree_ = tree;
    ShowLevels();
}

void PrefixWindow::ShowLevels() {
    levels_->clearContents();
    int row = 0;
    for (const QStringList& level : PrefixLevels(course_.Folder(), Tree())) {
        // The table starts with nine rows and grows but never shrinks: a tenth level finds row 9
        // equal to the count and makes it ten.
        if (row == levels_->rowCount())
            levels_->setRowCount(row + 1);
        for (int column = 0; column < 3; ++column)
            levels_->setItem(row, column, new QTableWidgetItem(level[column]));
        ++row;
    }
}

void PrefixWindow::NodeClicked() {
    node_ = tree_->SelectedNodeID();
    const StandardKey key{Tree(), node_};
    // For a key without a node the sample keeps its earlier text.
    if (FindNode(course_, key))
        sample_->setText(NodeLabelText(course_, key, LabelStyle::NumberAndName));
    ShowLevels();
    depth_ = GetPathLength(course_, key);
}

void PrefixWindow::SetPrefix() {
    // depth_ is -1 until a row has been chosen.
    if (depth_ < 0)
        return MessageBox(this, u"Please choose a standard in the tree first."_qs, Icon::Exclamation);
    if (chosenStart_ < 0 || chosen_.isEmpty()) {
        return MessageBox(this,
                          u"Please select the prefix in the text box first, such as \"1.A.\" in \"1.A. Understand "
                          "texts\"."_qs,
                          Icon::Exclamation);
    }
    RunCommand([&] {
        std::ignore = SetPrefixes(course_, Tree(), depth_, PrefixSample::From(sample_->text(), chosenStart_, chosen_),
                                  includeParent_->isChecked());
        RefreshTree();
    });
    // The sample stays selected, for the next level or another press.
    sample_->setSelection(chosenStart_, int(chosen_.size()));
}

void PrefixWindow::ReplaceColons() {
    RunCommand([&] {
        // Without the :: the name would mean this member function, which takes no arguments.
        std::ignore = ::ReplaceColons(course_, Tree());
        RefreshTree();
    });
}
