/*
 * Shows the exam's entries in a table and turns a drag or a typed number into an ExamMove, which
 * `move_` carries out; the pane reorders nothing itself. A row picked in the table goes to the
 * state through GoToRow, and the state's signals come back through FollowState. Because of the
 * heading, table rows are one higher than the state's rows throughout.
 */
#include "testmaker/selection/ui/exam_list_pane.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>

#include <cmath>

#include "common/ui/message_box.h"
#include "platform/system/numbers.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "testmaker/selection/selection_state.h"
#include "testmaker/selection/ui/exam_list_model.h"
#include "testmaker/selection/ui/row_dragging.h"

ExamListPane::ExamListPane(SelectionState& state, std::function<void(const ExamMove&)> move)
    : state_(state), move_(std::move(move)) {
    setObjectName(u"vseSelected"_qs);
    // Both builders must run before the layout, the focus proxy and the connections, which use the
    // widgets they create.
    BuildList();
    BuildMovePanel();
    Column{Card(Column{MakeSubheading(u"- BROWSING SELECTED QUESTIONS -"_qs, u"lblSelected"_qs), Grow(list_),
                       MakeHint(u"Hold Ctrl and drag a question to move it."_qs), movePanel_})}
        .AttachTo(this, 0);
    setFocusProxy(list_);
    connect(&state, &SelectionState::Listed, this, &ExamListPane::FollowState);
    connect(&state, &SelectionState::Listed, movePanel_, &QWidget::hide);
    connect(&state, &SelectionState::Changed, this, &ExamListPane::FollowState);
}

void ExamListPane::BuildList() {
    list_ = new QTableView;
    list_->setObjectName(u"tlstQuestionList"_qs);
    list_->setAccessibleName(u"Current Exam"_qs);
    list_->setModel(new ExamListModel(state_, list_));
    StyleAsList(list_);
    list_->setAlternatingRowColors(false);
    list_->horizontalHeader()->hide();
    list_->setColumnWidth(ExamListModel::kLabelColumn, fontMetrics().horizontalAdvance(u"[PAGE BREAK]"_qs) + 24);
    // The heading is no entry, so landing on it puts the selection back on the state's current
    // row. That call is queued, so that the current index is not changed again while its own
    // change is still being reported. An invalid index is ignored.
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& row) {
        if (row.row() > 0)
            RunCommand([&] { state_.GoToRow(row.row() - 1); });
        else if (row.isValid())
            QMetaObject::invokeMethod(this, &ExamListPane::FollowState, Qt::QueuedConnection);
    });

    // True for a target above the dragged row and within the dragged entry's group. Dragging row 5
    // onto row 3 asks whether the group of entry 4 contains entry 2.
    const auto landsAbove = [this](int source, int target) {
        return target < source && state_.Context().Exam.GroupAt(source - 1).Contains(target - 1);
    };
    // A drop on the heading, row 0, gives a target of -1, which stands for the place before the
    // first entry.
    const auto drop = [this](int source, int target) {
        move_(ExamMove::Behind(state_.Context().Exam, source - 1, target - 1));
    };
    new RowDragging(list_, {[](int row) { return row > 0; }, landsAbove, drop});
}

void ExamListPane::BuildMovePanel() {
    number_ = MakeLineEdit(u"txtMoveNumber"_qs, u"1"_qs);
    number_->setAlignment(Qt::AlignCenter);
    QLabel* caption = MakeLabel(u"Move to Question Number"_qs);
    caption->setBuddy(number_);
    QPushButton* ok = MakePrimaryButton(u"btnOk"_qs, u"OK"_qs, {}, [this] { MoveToTypedNumber(); });
    connect(number_, &QLineEdit::returnPressed, ok, &QPushButton::click);
    const auto close = [this] { CloseMovePanel(); };
    movePanel_ =
        Column{Divider(), caption, Row{Grow(number_), ok, MakeButton(u"btnCancel"_qs, u"Cancel"_qs, {}, close)}}
            .ToWidget();
    movePanel_->setObjectName(u"c1MoveTo"_qs);
    movePanel_->hide();
    // The shortcut works only while the focus is inside the panel, so the key keeps its usual
    // meaning elsewhere.
    new QShortcut(QKeySequence::Cancel, movePanel_, close, Qt::WidgetWithChildrenShortcut);
}

// The requested point is relative to the table's viewport and not to the table itself, so the
// viewport has to map it.
void ExamListPane::SetEntryMenu(QMenu* menu) {
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this,
            [this, menu](QPoint point) { menu->popup(list_->viewport()->mapToGlobal(point)); });
}

// The row comparison ends the circle: setting the index here reports a new row, which calls
// GoToRow, whose signal may lead back here. By then the rows agree and nothing more happens.
void ExamListPane::FollowState() {
    if (state_.View() != SelectionView::Selected || list_->currentIndex().row() == state_.CurrentRow() + 1)
        return;
    list_->selectionModel()->setCurrentIndex(list_->model()->index(state_.CurrentRow() + 1, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ExamListPane::OpenMovePanel() {
    movePanel_->show();
    number_->setFocus();
    number_->selectAll();
}

// The list takes the focus first; hiding the panel while it holds the focus would let Qt pass it
// to some other widget.
void ExamListPane::CloseMovePanel() {
    list_->setFocus();
    movePanel_->hide();
}

void ExamListPane::MoveToTypedNumber() {
    bool numeric = false;
    const double typed = number_->text().toDouble(&numeric);
    if (!numeric || !std::isfinite(typed)) {
        MessageBox(this, number_->text().isEmpty() ? u"Please enter a number."_qs : u"Please enter a valid number."_qs,
                   Icon::Information, u"Can't Move"_qs);
        return OpenMovePanel();
    }
    // The sign is dropped and halves go to the even number: "-2.5" becomes 2, is shown as 2 in the
    // field, and is passed on as position 1.
    const int number = RoundHalfToEven(std::abs(typed));
    number_->setText(QString::number(number));
    CloseMovePanel();
    move_(ExamMove::ToPosition(state_.Context().Exam, state_.CurrentRow(), number - 1));
}
