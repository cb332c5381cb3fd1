#include "testmaker/selection/ui/question_grid.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>

#include "platform/widgets/controls.h"
#include "platform/widgets/theme.h"
#include "testmaker/selection/selection_state.h"
#include "testmaker/selection/ui/question_grid_model.h"
#include "testmaker/selection/ui/row_dragging.h"

using enum QuestionGridModel::GridColumn;

QuestionGrid::QuestionGrid(SelectionState& state, std::function<void(const ExamMove&)> move) : state_(state) {
    setObjectName(u"tgQuestions"_qs);
    setAccessibleName(u"Questions"_qs);
    setModel(new QuestionGridModel(state, this));
    StyleAsList(this);
    setHorizontalScrollMode(ScrollPerPixel);
    setFrameShape(NoFrame);
    // On a small screen the preview gives up its room before the grid shows fewer rows than these.
    constexpr int kRowsInSight = 3;
    setMinimumHeight(horizontalHeader()->sizeHint().height() + kRowsInSight * verticalHeader()->defaultSectionSize() +
                     horizontalScrollBar()->sizeHint().height());
    QPalette colors = palette();
    colors.setColor(QPalette::Highlight, BlendColors(Theme::AccentTint, Theme::Accent, 0.12));
    colors.setColor(QPalette::HighlightedText, Theme::Text);
    setPalette(colors);
    // A view that gets the focus while it has no current row takes the first, so it must never be left without one.
    connect(&state, &SelectionState::Listed, this, &QuestionGrid::FollowState);
    connect(&state, &SelectionState::Changed, this, &QuestionGrid::FollowState);

    const auto mayDrag = [&state](int) { return state.View() == SelectionView::Selected; };
    const auto drop = [&state, move](int source, int target) {
        move(ExamMove::ToPosition(state.Context().Exam, source, target));
    };
    new RowDragging(this, {mayDrag, std::greater<int>(), drop});
}

void QuestionGrid::FollowState() {
    if (currentIndex().row() == state_.CurrentRow())
        return;
    // Staying in a column that is in view keeps the grid from scrolling sideways.
    selectionModel()->setCurrentIndex(model()->index(state_.CurrentRow(), std::max(columnAt(0), 0)),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void QuestionGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (current.isValid())
        RunCommand([&] { state_.GoToRow(current.row()); });
}

void QuestionGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    if (event->size().width() == event->oldSize().width())
        return;
    // A wide grid shows all columns; a narrow one scrolls rather than squeeze the question.
    const int digit = fontMetrics().horizontalAdvance(u'0');
    const int room = viewport()->width() - 23 * digit;
    const int unit = std::max(room / 21, 6 * digit);
    setColumnWidth(kNumberColumn, 6 * digit);
    setColumnWidth(kMarkColumn, 6 * digit);
    setColumnWidth(kDescriptionColumn, 3 * unit);
    setColumnWidth(kQuestionColumn, 8 * unit);
    for (int column = kFirstAnswerColumn; column < kIdColumn; ++column)
        setColumnWidth(column, 2 * unit);
    setColumnWidth(kIdColumn, 11 * digit);
}
