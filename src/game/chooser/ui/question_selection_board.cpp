/*
 * Handles clicks, typed catalog numbers and automatic filling for the places of a board, and typed
 * numbers for a timeline. A board place is addressed as column times ten plus row, so 34 is row 4
 * of column 3; a timeline place is its position counted from 1. The questions live in the
 * chooser's state: the methods change it there, then bring headings, buttons and preview into
 * line. OpenCatalogEntry and EndCatalogEntry bracket one typed entry, with catalogTarget_ holding
 * its place in between.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "game/chooser/chooser_state.h"
#include "game/chooser/ui/autofill_progress.h"
#include "game/chooser/ui/bank_browsing.h"
#include "game/chooser/ui/board_grid.h"
#include "game/chooser/ui/question_selection_window.h"
#include "game/chooser/ui/timeline_panel.h"
#include "game/model/game.h"
#include "game/storage/board_filling.h"
#include "platform/system/random_source.h"

// The window's board of categories and their places, and the catalog numbers typed over a place of the board or the
// timeline.

void QuestionSelectionWindow::RefreshBoard() {
    if (board_)
        board_->Refresh();
    UpdateHeadings();
}

void QuestionSelectionWindow::UpdateHeadings() {
    // The hint holds while no question of a category is on view.
    if (categoryHint_)
        categoryHint_->setVisible(browsing_->PreviewIsBlank());
    // An activity without a board has no current category, so the heading is left alone.
    if (!board_)
        return;
    categoryHeading_->setText(state_.Column(state_.CurrentColumn()).Title.trimmed());
}

void QuestionSelectionWindow::UpdateNextButton() {
    if (!next_)
        return;
    // The same button fills the board while places are still open and moves on once it is
    // complete, so this must run again after a change that can open or close a place.
    const bool fill = state_.IsBoard() && !state_.BoardComplete();
    next_->setText(fill ? u"&Auto Fill"_qs : u"&Next"_qs);
    next_->setIcon(QIcon::fromTheme(fill ? u"roll"_qs : u"go-next"_qs, QIcon::fromTheme(u"go-next"_qs)));
    next_->setToolTip(fill ? u"Auto Fill : Fill your categories with randomly selected questions from the categories "
                             "you chose."_qs
                           : u"Go on to the activity's options"_qs);
}

void QuestionSelectionWindow::ChooseCategory(int column) {
    if (!board_ || column < 1 || column > state_.ColumnCount())
        return;
    // The column becomes current before the bank is narrowed and the board redrawn, because the
    // heading is read from the current column.
    state_.SetCurrentColumn(column);
    const Category& category = state_.Column(column);
    browsing_->NarrowToTopic(category.Topic, category.Title);
    RefreshBoard();
    // A column that holds questions shows its first from the top; an empty one leaves the preview as it is.
    for (int row = 1; row <= 5; ++row) {
        if (!state_.Slot({column, row}).Question.IsBlank()) {
            ShowSlotQuestion(column * 10 + row);
            break;
        }
    }
}

void QuestionSelectionWindow::ShowSlotQuestion(int index) {
    const SlotPlace place = SlotPlace::FromIndex(index);
    if (!place.IsValid())
        return;
    state_.SetCurrentSlot(index);
    const PlayQuestion question = state_.Slot(place).Question;
    browsing_->JumpToQuestion(question.Id);
    // The whole PlayQuestion is passed, not just its id, so the answer order kept in the place
    // goes with it.
    state_.Show(question);
    UpdateHeadings();
}

void QuestionSelectionWindow::ClickSlot(int index) {
    EndCatalogEntry(false);
    const int column = index / 10;
    if (column != state_.CurrentColumn()) {
        // Both values are read before ChooseCategory, which may put the column's first question on
        // show. A click on an empty place of another column then only switches the category and
        // assigns nothing.
        const QuestionId shown = state_.Shown().Id;
        const bool emptyThere = state_.Slot(SlotPlace::FromIndex(index)).Question.IsBlank();
        ChooseCategory(column);
        if (emptyThere)
            return;
        // The click goes on with what was shown before the column changed.
        PlayQuestion before;
        before.Id = shown;
        state_.Show(before);
    }
    // The leading :: picks the free function; inside this class the plain name would find this
    // method instead.
    const SlotResult result = ::ClickSlot(state_, checks_, index);
    switch (result.Action) {
        case SlotAction::Refused: Say(result.Message); break;
        case SlotAction::View: ShowSlotQuestion(index); break;
        case SlotAction::OfferMenu: OpenSlotMenu(index); break;
        case SlotAction::Assigned:
        case SlotAction::Nothing: break;
    }
    UpdateHeadings();
    UpdateNextButton();
}

void QuestionSelectionWindow::ShowMenuAbove(QWidget* menu, const QWidget* button) {
    // The menu stands over the window, above the button it was opened from, and holds the window still meanwhile.
    menu->adjustSize();
    QPoint at = button ? button->mapTo(this, QPoint(0, -menu->height())) : QPoint(0, 0);
    // The inner max keeps the upper bound from falling below 0 when the menu is wider than the
    // window, since std::clamp needs its bounds in order.
    at.setX(std::clamp(at.x(), 0, std::max(0, width() - menu->width())));
    at.setY(std::clamp(at.y(), 0, std::max(0, height() - menu->height())));
    menu->move(at);
    menu->show();
    menu->raise();
    // Disabling a widget disables its children too, so the menu must not sit inside selection_.
    // Whatever closes the menu has to enable selection_ again.
    selection_->setEnabled(false);
}

void QuestionSelectionWindow::OpenSlotMenu(int index) {
    QPushButton* slot = board_->SlotButton(index);
    slotMenu_->adjustSize();
    QPoint at = slot->mapTo(this, QPoint(-24, -slotMenu_->height()));
    at.setX(std::clamp(at.x(), 0, std::max(0, width() - slotMenu_->width())));
    // A menu 140 high over a place 100 below the window's top would start at -40; it is moved down
    // to 0 and then covers part of the place.
    at.setY(std::max(at.y(), 0));
    slotMenu_->move(at);
    slotMenu_->show();
    slotMenu_->raise();
    selection_->setEnabled(false);
}

void QuestionSelectionWindow::AutoFill() {
    Reply bonus = Reply::No;
    // The bonus question is skipped when the board already has bonus places or a saved activity is
    // being edited. Cancel leaves before anything has changed.
    if (!state_.BoardHasBonus() && !calls_.EditingSavedActivity) {
        bonus = MessageBox(this, u"Would you like to have bonus questions in this activity?"_qs, Buttons::YesNoCancel,
                           Icon::Question);
        if (bonus == Reply::Cancel)
            return;
    }
    RandomSource random;
    const QuestionTest usable = [this](QuestionId id) { return checks_.Use(id) == QuestionUse::Playable; };
    QString problem;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        GameEdit edit = state_.Activity().Edit(GamePart::Content);
        // A band across the middle of the board: at a height of 400 it runs from 180 to 220, with
        // 40 left free at either side.
        progress_->setGeometry(board_->rect().adjusted(40, board_->height() / 2 - 20, -40, -board_->height() / 2 + 20));
        progress_->raise();
        problem = FillBlankPlaces(course_, *edit->AsBoard(), usable, random,
                                  [this](int done, int total) { progress_->ShowProgress(done, total); });
        progress_->hide();
        // Bonus places are drawn only after a fill without a problem, and only on a Yes.
        if (problem.isEmpty() && bonus == Reply::Yes)
            SetRandomBonusPlaces(*edit->AsBoard(), 2, random);
        QApplication::restoreOverrideCursor();
    }
    // The inner block has ended the edit by now. A fill that reported a problem is still marked
    // and redrawn, as some places may have been filled, and the message comes last.
    state_.MarkChanged();
    RefreshBoard();
    UpdateNextButton();
    if (!problem.isEmpty())
        Say(problem);
}

// ---- Typed catalog numbers

void QuestionSelectionWindow::OpenCatalogEntry(int target) {
    QWidget* over = nullptr;
    QString text;
    if (board_) {
        // A place of another column stands for the same row of the current one.
        const int index = state_.CurrentColumn() * 10 + target % 10;
        // With column 2 current, a target of 34 opens over place 24.
        over = board_->SlotButton(index);
        const QuestionId held = state_.Slot(SlotPlace::FromIndex(index)).Question.Id;
        text = held.IsBlank() ? QString() : QString::number(held.Number());
    } else {
        over = timeline_->Button(target);
        // A position past the last question opens an empty box, ready for a number to be added.
        if (target <= state_.TimelineCount())
            text = QString::number(state_.Timeline()[size_t(target - 1)].Id.Number());
    }
    if (!over)
        return;
    catalogTarget_ = target;
    catalogBox_->setGeometry(QRect(over->mapTo(this, QPoint(1, 1)), over->size() - QSize(2, 2)));
    catalogBox_->setText(text);
    catalogBox_->selectAll();
    catalogBox_->show();
    catalogBox_->raise();
    catalogBox_->setFocus();
}

void QuestionSelectionWindow::EndCatalogEntry(bool accept) {
    if (catalogTarget_ == -1)
        return;
    // The target is cleared before the box is hidden, so a second call arriving meanwhile, for
    // instance through the loss of focus, returns at the check above.
    const int target = std::exchange(catalogTarget_, -1);
    const QString text = catalogBox_->text();
    catalogBox_->hide();
    if (!accept)
        return;
    const CatalogResult result =
        board_
            ? EnterCatalogOnSlot(state_, checks_, target, text, browsing_->ListedTopic(), browsing_->ListedTopicTitle())
            : EnterCatalogOnTimeline(state_, checks_, target, text, browsing_->ListedTopic(),
                                     browsing_->ListedTopicTitle());
    if (!result.Message.isEmpty()) {
        if (result.Message == kAlreadyInActivity)
            MessageBox(this, result.Message, Icon::None, kSelectionTitle);
        else
            Say(result.Message);
        return;
    }
    if (!result.Placed)
        return;
    browsing_->JumpToQuestion(result.Question);
    PlayQuestion question;
    question.Id = result.Question;
    // Position 0 means the question is not on the timeline, and it is shown by id alone. Otherwise
    // the timeline's own entry is used, with its answer order; position 3 is element 2.
    if (const int position = state_.TimelinePosition(result.Question)) {
        question = state_.Timeline()[size_t(position - 1)];
        // The highlight and the arrows go to the question typed, as a click on it would take them.
        state_.SetCurrentSlot(position);
    }
    state_.Show(question);
    RefreshTimeline();
    UpdateHeadings();
}
