/*
 * Lets the user tick categories in the course's trees, set a number of questions for each, and
 * draws them at random. The trees' signals lead to RebuildCategoryList, which hands the ticked
 * topics to `selection_` and fills the list anew. Row numbers in that list are indexes into
 * `selection_.Categories()`, so the two must be rebuilt together. Every change of a count goes
 * through EnterCount, whether typed, stepped or sent by the remote control, and Add puts the drawn
 * questions into `drawn_` before it accepts the dialog.
 */
#include "questions/random/ui/random_dialog.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "platform/system/numbers.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/theme.h"
#include "trees/node_labels.h"
#include "trees/ui/category_list.h"
#include "trees/ui/family_tree_group.h"

namespace {

enum CategoryColumn { kNameColumn, kCountColumn, kLevelsColumn };

const QString kInstructions =
    u"First select the categories you want to cover by clicking their books in the tree to the left.  As you select "
    "categories, they will appear in the list on the right.  Then, click the categories in the list to see how many "
    "questions are available from the difficulty levels you want and to choose how many to add to your test."_qs;
const QString kNothingToAdd =
    u"You have not selected any questions to add.  Check off the categories you want from the tree on the left by "
    "clicking their books, and then choose the number of questions you'd like to add from each category in the grid "
    "on the right."_qs;
const QString kShortfall =
    u"Because of questions you have already added to your test, there are only %1 unused questions in %2.\n\n"
    "%3 less questions will be added to your test."_qs;

}  // namespace

// `request_` takes over the parameter before `selection_` and the trees are built from it, so it
// must stay declared ahead of them in the class. The widgets are made before the trees are
// connected, as the handlers use the list and the toggle button.
RandomDialog::RandomDialog(QWidget* parent, RandomRequest request)
    : QDialog(parent),
      request_(std::move(request)),
      selection_(request_.Course, request_.Usable),
      trees_(new FamilyTreeGroup(request_.Course, request_.Trees, {.SelectAllowed = true})) {
    NameWindow(this, u"frmRandom"_qs, u"Random Question Selection"_qs);
    BuildLayout();
    ConnectTrees();
    trees_->Init();
    RebuildCategoryList();
    resize(900, 620);
}

void RandomDialog::BuildLayout() {
    toBeAdded_ = MakeSubheading({}, u"txtToBeAdded"_qs);
    total_ = MakeSubheading({}, u"txtTotalQuests"_qs);
    toggle_ = MakeButton(u"cmdToggleSelect"_qs, {}, {}, [this] { trees_->CurrentFamilyTree().ToggleSelected(); });
    Column{
        MakeParagraph(kInstructions, u"lblInstructions"_qs),
        Grow(Row{
            Grow(Card(trees_), 4),
            // The counts stand one under the other, so that the dialog can narrow beside an on-screen remote.
            Grow(Column{Grow(Card(u"Selected Categories:"_qs, BuildCategoryList())),
                        Card(u"Category Properties"_qs, BuildProperties()),
                        Form{{u"Questions to be added:"_qs, toBeAdded_}, {u"Total questions in exam:"_qs, total_}}},
                 5),
        }),
        ButtonRow(
            {MakePrimaryButton(u"cmdAdd"_qs, u"&Add"_qs, u"list-add"_qs, [this] { Add(); }), MakeCancelButton(this)},
            {toggle_}),
    }
        .AttachTo(this);
}

QWidget* RandomDialog::BuildCategoryList() {
    categories_ = new QTreeWidget;
    categories_->setObjectName(u"tgStandards"_qs);
    categories_->setRootIsDecorated(false);
    categories_->setHeaderLabels({u"Category"_qs, u"# Questions"_qs, u"Levels"_qs});
    categories_->header()->setStretchLastSection(false);
    categories_->header()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    // The numbers keep their room whole, however narrow the list; the name takes what is left.
    categories_->header()->setSectionResizeMode(kCountColumn, QHeaderView::ResizeToContents);
    categories_->header()->setSectionResizeMode(kLevelsColumn, QHeaderView::ResizeToContents);
    categories_->setColumnHidden(kLevelsColumn, !request_.Course.Settings().Flag(u"ShowLevel"_qs, true));
    connect(categories_, &QTreeWidget::currentItemChanged, this,
            [this] { RunCommand([this] { ShowCategoryProperties(); }); });
    return categories_;
}

QWidget* RandomDialog::BuildProperties() {
    path_ = new QTreeWidget;
    path_->setObjectName(u"tlstProperties"_qs);
    path_->setHeaderHidden(true);
    path_->setItemsExpandable(false);
    path_->setRootIsDecorated(false);
    path_->setSelectionMode(QAbstractItemView::NoSelection);
    path_->setFocusPolicy(Qt::NoFocus);
    // Room for the path from the tree's root to a category four levels below it; deeper ones scroll. What is left goes
    // to the list of chosen categories above.
    // The room grows with the text where the dialog is shown larger.
    SetScaledFixedSize(*path_, {0, fontMetrics().height() * 8});

    available_ = MakeSubheading({}, u"txtAvailableQuestions"_qs);
    count_ = MakeLineEdit(u"txtSelectedQuestionCount"_qs);
    count_->setMaxLength(4);
    count_->setAlignment(Qt::AlignCenter);
    SetScaledFixedSize(*count_, {64, 0});
    count_->installEventFilter(this);
    // textEdited comes only from the user's editing, so the setText calls in EnterCount and
    // ShowCategoryProperties do not lead back into EnterCount.
    connect(count_, &QLineEdit::textEdited, this, &RandomDialog::EnterCount);
    QLabel* caption = MakeLabel(u"&Questions to add:"_qs);
    caption->setBuddy(count_);
    // Makes the handler of a step button. It leaves the limits to EnterCount: one less than 0
    // comes back as 0, and one more than all available as that number, with a note. The number is
    // selected again so that typing replaces it.
    const auto step = [this](int by) {
        return [this, by] {
            EnterCount(QString::number(LeadingInteger(count_->text()) + by));
            count_->setFocus();
            count_->selectAll();
        };
    };

    countNote_ = MakeHint({}, u"lblCountNote"_qs);
    countNote_->setWordWrap(true);
    countNote_->hide();

    QLabel* none = MakeHint(u"Select categories in the tree to the left."_qs, u"lblNoStandard"_qs);
    none->setAlignment(Qt::AlignCenter);
    // Page 0 is the hint and page 1 the properties; ShowCategoryProperties picks them by these
    // numbers, so the order of adding matters.
    properties_ = new QStackedWidget;
    properties_->addWidget(none);
    properties_->addWidget(
        Column{path_, Row{u"Available questions:"_qs, available_, Stretch{}},
               Row{caption, Stretch{}, MakeIconButton(u"btnFewer"_qs, u"Fewer"_qs, u"list-remove"_qs, step(-1)), count_,
                   MakeIconButton(u"btnMore"_qs, u"More"_qs, u"list-add"_qs, step(1))},
               countNote_}
            .ToWidget());
    return properties_;
}

/// Watches the count, where what is typed is to replace the number that stands there.
bool RandomDialog::eventFilter(QObject* watched, QEvent* event) {
    // Coming by keyboard selects the text anyway. Queued, as the click itself would undo the selection.
    if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
        QMetaObject::invokeMethod(count_, &QLineEdit::selectAll, Qt::QueuedConnection);
    return QDialog::eventFilter(watched, event);
}

void RandomDialog::ConnectTrees() {
    const auto rebuild = [this] { RunCommand([this] { RebuildCategoryList(); }); };
    connect(trees_, &FamilyTreeGroup::PictureClick, this, rebuild);
    connect(trees_, &FamilyTreeGroup::PictureDblClick, this, rebuild);
    connect(trees_, &FamilyTreeGroup::FamilyTreeChanged, this, &RandomDialog::UpdateToggleButton);
    connect(trees_, &FamilyTreeGroup::TreeIDChanged, this, &RandomDialog::UpdateToggleButton);
    // Clicking a ticked topic brings up its row. One that is not ticked gives -1, for which
    // topLevelItem returns null, and the list stays as it is.
    connect(trees_, &FamilyTreeGroup::Click, this, [this] {
        if (QTreeWidgetItem* row = categories_->topLevelItem(CategoryChosenInTree()))
            categories_->setCurrentItem(row);
        UpdateToggleButton();
    });
}

int RandomDialog::CurrentCategory() const {
    return categories_->currentIndex().row();
}

int RandomDialog::CategoryChosenInTree() const {
    const auto& all = selection_.Categories();
    const auto found =
        std::ranges::find(all, trees_->CurrentFamilyTree().SelectedKey(), &RandomSelection::Category::Node);
    return found == all.end() ? -1 : static_cast<int>(found - all.begin());
}

void RandomDialog::RebuildCategoryList() {
    const int before = std::max(CurrentCategory(), 0);
    selection_.SetCategories(trees_->MergedStandardTags());
    {
        // Clearing and filling would otherwise report current items from a half-built list; the
        // properties are brought up to date once, after the block.
        const QSignalBlocker quiet(categories_);
        categories_->clear();
        for (const RandomSelection::Category& category : selection_.Categories()) {
            new QTreeWidgetItem(categories_, {GetNodeDisplayText(request_.Course, category.Node, Outline::Full),
                                              QString::number(category.Count), u"Ø  1  2  3"_qs});
        }
        // The topic selected in the tree wins; else the old row stays, or the last one if the list
        // became shorter. With row 4 before and three rows left, row 2 is taken; with none left,
        // `last` is -1, topLevelItem gives null and no row is current.
        const int ticked = CategoryChosenInTree();
        const int last = categories_->topLevelItemCount() - 1;
        categories_->setCurrentItem(categories_->topLevelItem(ticked >= 0 ? ticked : std::min(before, last)));
    }
    ShowCategoryProperties();
    UpdateTotalQuestions();
    UpdateToggleButton();
}

void RandomDialog::ShowCategoryProperties() {
    properties_->setCurrentIndex(CurrentCategory() < 0 ? 0 : 1);
    if (CurrentCategory() < 0)
        return;
    const RandomSelection::Category& category = selection_.Categories().at(CurrentCategory());
    available_->setNum(category.Available);
    count_->setText(QString::number(category.Count));
    // A stored count is never above what is available, so this clears a note left from another
    // category.
    NoteCount(category.Count, category.Available);

    path_->clear();
    QTreeWidgetItem* parent = path_->invisibleRootItem();
    for (const QString& label : StandardPathLabels(request_.Course, category.Node, true))
        parent = new QTreeWidgetItem(parent, {label});
    // Must follow the filling: new rows start collapsed, and the user cannot open them here.
    path_->expandAll();
    QPalette colors = path_->palette();
    colors.setColor(QPalette::Base, BlendColors(TreeBackColor(category.Node.Tree), Qt::white, 0.5));
    path_->setPalette(colors);
}

// Takes a count as text, holds it within the category's range and brings the field, the note, the
// list and the totals into line. With 8 available, "12" stores 8, shows the note for 12 and puts
// "8" in the field.
void RandomDialog::EnterCount(const QString& text) {
    const int category = CurrentCategory();
    if (category < 0)
        return;
    const bool cleared = text.trimmed().isEmpty();
    selection_.SetCount(category, LeadingInteger(text));
    // The typed number, not the stored one: the stored count is already clamped and would never
    // bring up the note.
    NoteCount(LeadingInteger(text), selection_.Categories().at(category).Available);
    const QString count = QString::number(selection_.Categories().at(category).Count);
    // A sign typed on its own waits for its digits, so that "-3" typed key by key ends as it does pasted.
    const bool sign = text.trimmed() == u"-" || text.trimmed() == u"+";
    if (count_->text() != count && !sign)
        count_->setText(count);
    // An emptied field has just become "0"; selecting it lets the next digit replace it. This
    // comes after setText, which would drop the selection.
    if (cleared)
        count_->selectAll();
    categories_->currentItem()->setText(kCountColumn, count);
    UpdateTotalQuestions();
}

void RandomDialog::NoteCount(int typed, int available) {
    QString note;
    // Asking for exactly what is available brings no note. %1 stands twice in the last text, and
    // one arg call fills both.
    if (typed > available) {
        note = available == 0 ? u"This category has no questions to add."_qs
               : available == 1
                   ? u"This category has only 1 question: it is the most that can be added."_qs
                   : u"This category has only %1 questions: %1 is the most that can be added."_qs.arg(available);
    }
    countNote_->setText(note);
    countNote_->setVisible(!note.isEmpty());
}

void RandomDialog::UpdateTotalQuestions() {
    toBeAdded_->setNum(selection_.Total());
    total_->setNum(request_.ExamQuestionCount + selection_.Total());
}

// Has to run after `selection_` has the new categories, since the caption depends on whether the
// selected topic is among them.
void RandomDialog::UpdateToggleButton() {
    toggle_->setEnabled(trees_->CurrentFamilyTree().SelectedNodeID() != 0);
    toggle_->setText(CategoryChosenInTree() < 0 ? u"&Select Category"_qs : u"De&select Category"_qs);
}

void RandomDialog::Add() {
    if (selection_.Total() == 0)
        return MessageBox(this, kNothingToAdd, Icon::Information);
    RandomSelection::Drawing drawing =
        selection_.Draw({request_.Present.begin(), request_.Present.end()}, request_.Random);
    for (const RandomSelection::Shortfall& shortfall : drawing.Shortfalls) {
        // The three-text form of arg fills all places in one pass, so a topic's name that contains
        // something like %3 is left as it is. The box only informs: with 10 asked for and 7
        // unused, the 7 are added and 3 are reported missing.
        MessageBox(this, kShortfall.arg(QString::number(shortfall.Unused), GetNodeText(request_.Course, shortfall.Node),
                                        QString::number(shortfall.Missing)));
    }
    drawn_ = std::move(drawing.Questions);
    accept();
}

// Sends the tree's list a key press, so the remote moves through it by the list's own rules.
// sendEvent delivers at once, so the event may live on the stack.
void RandomDialog::MoveInTree(Qt::Key key) {
    trees_->setFocus();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&trees_->CurrentFamilyTree().List(), &press);
}

// Gives the reason why a remote command would change nothing, or an empty text when it may run. It
// repeats the arithmetic of EnterCount and TakeRemoteCommand, so a change there needs one here.
QString RandomDialog::WhyCommandStays(RemoteCommand command, int digit) const {
    if (command == RemoteCommand::ToggleTopic && !trees_->CurrentFamilyTree().CanToggleExpanded())
        return u"the topic chosen in the tree has none beneath it"_qs;
    if (command != RemoteCommand::ClearCount && command != RemoteCommand::Digit)
        return {};
    const int category = CurrentCategory();
    if (category < 0)
        return u"no category is chosen to count"_qs;
    // As EnterCount takes it: held between none and what the category has.
    const RandomSelection::Category& chosen = selection_.Categories().at(category);
    const QString typed = command == RemoteCommand::ClearCount ? u"0"_qs : count_->text() + QString::number(digit);
    const int count = std::clamp(LeadingInteger(typed), 0, chosen.Available);
    // The field is compared too: with a lone "-" in it and a count of 0, clearing still has
    // something to do. With 8 of 8 chosen, digit 3 makes "83", held at 8, and the answer is that
    // there are only 8.
    if (count == chosen.Count && count_->text() == QString::number(count)) {
        return LeadingInteger(typed) > chosen.Available ? u"the category has only %1 questions"_qs.arg(chosen.Available)
                                                        : u"the category's count is that already"_qs;
    }
    return {};
}

void RandomDialog::TakeRemoteCommand(RemoteCommand command, int digit) {
    switch (command) {
        case RemoteCommand::ClearCount: return EnterCount(u"0"_qs);
        case RemoteCommand::ToggleTopic: return trees_->CurrentFamilyTree().ToggleExpanded();
        case RemoteCommand::Up: return MoveInTree(Qt::Key_Up);
        case RemoteCommand::Down: return MoveInTree(Qt::Key_Down);
        case RemoteCommand::Cancel: return reject();
        case RemoteCommand::ToggleChosen: return trees_->CurrentFamilyTree().ToggleSelected();
        case RemoteCommand::Add: return Add();
        // The digit goes to the end, whatever is selected in the field: from "0", digit 5 makes
        // "05", which EnterCount stores and shows as 5.
        case RemoteCommand::Digit: return EnterCount(count_->text() + QString::number(digit));
    }
}
