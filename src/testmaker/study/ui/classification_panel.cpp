/*
 * Gathers questions into a list, from a category of the tree or from typed ids, and gives the
 * selected ones a level, a thinking skill or both. The grid shows the list model directly, and its
 * selection decides what gets classified, so newly added rows are selected at once. Refreshing may
 * move rows, so the selection is carried across by question id. Refusals go to the user as message
 * boxes, and success is told only when each requested aspect was applied.
 */
#include "testmaker/study/ui/classification_panel.h"

#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QStyledItemDelegate>
#include <QTableView>

#include "common/ui/message_box.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/theme.h"
#include "trees/tree_nodes.h"
#include "trees/ui/family_tree.h"

namespace {

// Limits the end of a range only; a single typed id is not held to it.
constexpr int kHighestRangeEnd = 32767;
const QString kNotInBank = u"Question does not exist in the database."_qs;
const QString kAlreadyListed = u"Question ID already exists."_qs;

/// Shows under the id how far the question is classified.
class FloodDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const int percent = index.data(ClassificationList::kPercentRole).toInt();
        const QRect cell = option.rect.adjusted(3, 0, -3, 0);
        // The bar lies over the cell that the base class has painted, just above its lower edge. A
        // cell 70 wide leaves 64 for the bar, so 50 percent draws 32; only a full 100 turns it
        // green.
        painter->fillRect(cell.left(), cell.bottom() - 5, cell.width() * percent / 100, 4,
                          percent == 100 ? QColor(51, 209, 39) : QColor(230, 100, 39));
    }
};

QListWidget* MakeChoiceList(const QString& name, const QStringList& choices) {
    auto* list = new QListWidget;
    list->setObjectName(name);
    list->addItems(choices);
    // The first choice is preselected, so a classify button has something to apply from the start;
    // an empty list stays without a current row.
    list->setCurrentRow(0);
    return list;
}

}  // namespace

ClassificationPanel::ClassificationPanel(const OpenCourse& course)
    : list_(new ClassificationList(course, this)),
      tree_(new FamilyTree(course, {.ShowMisc = true, .NarrowTree = true})),
      typedIds_(MakeLineEdit(u"txtQuestionID"_qs)),
      grid_(new QTableView),
      progress_(new QProgressBar),
      showComplete_(MakeCheckBox(u"ckShowComplete"_qs, u"Show Complete"_qs)),
      levels_(MakeChoiceList(u"lstLevel"_qs, {u"Level 1"_qs, u"Level 2"_qs, u"Level 3"_qs})),
      skills_(MakeChoiceList(u"lstThinkingSkills"_qs, list_->ThinkingSkills())) {
    setObjectName(u"vseLife"_qs);
    tree_->setObjectName(u"ftZorvane"_qs);
    tree_->SetDisplayedTree(kClassificationTree);
    typedIds_->setPlaceholderText(u"Question ID or range, then Enter"_qs);
    grid_->setObjectName(u"lstQuestionIDs"_qs);
    grid_->setModel(list_);
    StyleAsList(grid_);
    // Each click switches one row on or off and leaves the others selected.
    grid_->setSelectionMode(QTableView::MultiSelection);
    // The view does not take ownership of a delegate, so the panel is made its parent.
    grid_->setItemDelegateForColumn(0, new FloodDelegate(this));
    // A pale selection, on which the bars can be told apart.
    QPalette colors = grid_->palette();
    colors.setColor(QPalette::Highlight, Theme::AccentTint);
    colors.setColor(QPalette::HighlightedText, Theme::Text);
    grid_->setPalette(colors);
    // Widths can be set only after the model is attached, because until then the header has no
    // columns to resize.
    grid_->setColumnWidth(0, 70);
    grid_->setColumnWidth(1, 44);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(6);
    BuildLayout(course);

    connect(typedIds_, &QLineEdit::returnPressed, this, [this] { RunCommand([this] { AddTypedIds(); }); });
    // A click on the box fetches the selected category again, but only when questions are already
    // listed, so that ticking it beforehand neither adds anything nor complains about a missing
    // category.
    connect(showComplete_, &QCheckBox::clicked, this, [this] {
        if (list_->rowCount() > 0)
            RunCommand([this] { AddSelectedNodeQuestions(); });
    });
}

void ClassificationPanel::BuildLayout(const OpenCourse& course) {
    using enum Aspect;
    const Column categories{Grow(tree_), showComplete_,
                            MakeButton(u"btnAddQuestions"_qs, u"&Add Questions"_qs, u"list-add"_qs,
                                       [this] { AddSelectedNodeQuestions(); })};
    const Column questions{typedIds_, Grow(grid_), progress_, MakeHint(GetLastQuestionID(course)),
                           Row{MakeButton(u"btnSelectAll"_qs, u"Select All"_qs, {}, [this] { grid_->selectAll(); }),
                               MakeButton(u"btnClear"_qs, u"Clear"_qs, {}, [this] { list_->Clear(); })}};
    const Column choices{
        Grow(levels_), MakeButton(u"btnClassifyLevel"_qs, u"Classify Level"_qs, {}, [this] { Classify({Level}); }),
        Grow(skills_, 2),
        MakeButton(u"btnClassifyTS"_qs, u"Classify Thinking Skill"_qs, {}, [this] { Classify({ThinkingSkill}); }),
        MakePrimaryButton(u"btnClassBoth"_qs, u"Classify Both"_qs, {}, [this] {
            Classify({Level, ThinkingSkill});
        })};
    Row{Grow(Card(u"Categories"_qs, categories), 4), Grow(Card(u"Questions"_qs, questions), 4),
        Grow(Card(u"Classify the selected"_qs, choices), 3)}
        .AttachTo(this, 0);
}

void ClassificationPanel::AddSelectedNodeQuestions() {
    // The rows from this count on are taken to be the new ones. After a refusal the count has not
    // grown, and SelectRowsFrom() then does nothing.
    const int firstNew = list_->rowCount();
    if (tree_->SelectedNodeID() <= 0)
        Refuse(u"Please select a Classification Node from the left."_qs);
    else
        list_->AddQuestionsOf(tree_->SelectedNodeID());
    // The new rows must be selected before the refresh, which carries the selection over.
    SelectRowsFrom(firstNew);
    Refresh(false);
}

void ClassificationPanel::AddTypedIds() {
    const QString text = typedIds_->text().trimmed();
    // A text that ends at its first hyphen, such as "101-", is taken as a range still being typed:
    // it stays in the box and no message appears.
    if (text.isEmpty() || text.indexOf(u'-') == text.size() - 1)
        return;
    const bool isRange = text.contains(u'-');
    // "101-120" gives 101 and 120. A part that is not a number reads as 0, which the test below
    // turns down for a range, so "-5" is refused too.
    const int first = text.section(u'-', 0, 0).toInt();
    const int last = isRange ? text.section(u'-', 1, 1).toInt() : first;
    if (isRange && (first <= 0 || last <= 0 || last > kHighestRangeEnd))
        return Refuse(u"A range is two question IDs from 1 to %1, such as 101-120."_qs.arg(kHighestRangeEnd));
    typedIds_->clear();
    AddRange(first, last);
}

// Each kind of refusal is told once, however many ids of a range it meets.
void ClassificationPanel::AddRange(int first, int last) {
    const int firstNew = list_->rowCount();
    std::set<ClassificationList::Addition> outcomes;
    // The counter is wider than the ids, because a single id may be the largest int, and an int
    // counter would overflow when stepping past it.
    for (qint64 number = first; number <= last; ++number)
        outcomes.insert(list_->Add(QuestionId(static_cast<int>(number))));
    // The selection is made before the message boxes, so the rows that did get in are already
    // marked while the user reads why others did not.
    SelectRowsFrom(firstNew);
    if (outcomes.contains(ClassificationList::Addition::NotInBank))
        Refuse(kNotInBank);
    if (outcomes.contains(ClassificationList::Addition::AlreadyListed))
        Refuse(kAlreadyListed);
}

void ClassificationPanel::SelectRowsFrom(int first) {
    if (first < list_->rowCount()) {
        // Select without a clearing flag adds to the present selection, and Rows widens it from
        // the first column to the whole row.
        grid_->selectionModel()->select({list_->index(first, 0), list_->index(list_->rowCount() - 1, 0)},
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

std::set<QuestionId> ClassificationPanel::SelectedIds() const {
    // Selected ranges cover cells and may overlap; the set leaves each id in once.
    std::set<QuestionId> ids;
    for (const QItemSelectionRange& range : grid_->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            ids.insert(list_->IdAt(row));
    }
    return ids;
}

void ClassificationPanel::Refresh(bool afterClassifying) {
    const WaitCursor busy;
    // Ids are remembered instead of row numbers, which may mean other questions after the list has
    // been refreshed.
    const std::set<QuestionId> selected = SelectedIds();
    progress_->setValue(0);
    list_->Refresh(
        [&](QuestionId id) { return !showComplete_->isChecked() || (afterClassifying && selected.contains(id)); },
        [this](int percent) { progress_->setValue(percent); });
    progress_->reset();

    QItemSelection selection;
    for (int row = 0; row < list_->rowCount(); ++row) {
        const int first = row;
        // Neighbouring selected rows are joined into one range: rows 2, 3, 4 and 7 give 2 to 4 and
        // 7 alone. The inner loop stops at a row already known to be unselected, so the outer step
        // may pass over it.
        while (row < list_->rowCount() && selected.contains(list_->IdAt(row)))
            ++row;
        if (row > first)
            selection.select(list_->index(first, 0), list_->index(row - 1, list_->columnCount() - 1));
    }
    grid_->selectionModel()->select(selection, QItemSelectionModel::Select);
}

void ClassificationPanel::Classify(std::initializer_list<Aspect> aspects) {
    if (list_->rowCount() == 0)
        return Refuse(u"Nothing to classify. Please add some questions."_qs);
    if (!grid_->selectionModel()->hasSelection())
        return Refuse(u"Please select the questions to classify."_qs);
    bool complete = true;
    for (const Aspect aspect : aspects)
        complete = Apply(aspect) && complete;
    // The refresh waits until all aspects are applied, so that both work on the same selection.
    Refresh(true);
    if (complete)
        MessageBox(this, u"Classification Complete."_qs, Icon::Information, u"Success"_qs);
}

bool ClassificationPanel::Apply(Aspect aspect) {
    const bool level = aspect == Aspect::Level;
    // Rows count from 0 and choices from 1, so the first row is choice 1, and a current row of -1,
    // meaning none, becomes 0.
    const int choice = (level ? levels_ : skills_)->currentRow() + 1;
    if (choice == 0)
        Refuse(level ? u"Please Select a difficulty level to classify to."_qs
                     : u"Please Select a thinking skill to classify to."_qs);
    else if (level)
        list_->SetLevel(SelectedIds(), choice);
    else
        list_->SetThinkingSkill(SelectedIds(), choice);
    return choice != 0;
}

void ClassificationPanel::Refuse(const QString& reason) {
    MessageBox(this, reason, Icon::Critical);
}
