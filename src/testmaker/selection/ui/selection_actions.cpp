/*
 * Builds the exam menu and the question menu once, at construction, and later adjusts the items'
 * captions, check marks, enabling and visibility. A triggered item runs a lambda that calls the
 * commands object or acts on the selection state. The items do not follow the state by themselves:
 * Update has to be called after a change. It also supplies the captions that are left empty while
 * the menus are built.
 */
#include "testmaker/selection/ui/selection_actions.h"

#include <QMenu>

#include "printing/layout/markup_text.h"
#include "testmaker/selection/selection_state.h"
#include "testmaker/selection/ui/selection_commands.h"

namespace {

// The caption names where the toggle leads, not the view now shown: while browsing it offers the
// selected questions, and from the selected view, which falls under default, it offers browsing.
QString ViewCaption(SelectionView view) {
    switch (view) {
        case SelectionView::Browsing: return u"View &Selected Questions"_qs;
        case SelectionView::GroupPreview: return u"&Exit Group Preview"_qs;
        default: return u"Browse for More &Questions"_qs;
    }
}

}  // namespace

SelectionActions::SelectionActions(QWidget* owner, const Suites& suites, SelectionState& state,
                                   SelectionCommands& commands)
    : owner_(owner), suites_(suites), state_(state), commands_(commands) {
    BuildExamMenu();
    BuildQuestionMenu();
}

QAction* SelectionActions::Add(QMenu* menu, const QString& name, const QString& caption, Command command,
                               const QString& icon) {
    QAction* action = MakeAction(owner_, name, caption, std::move(command), icon);
    menu->addAction(action);
    return action;
}

void SelectionActions::BuildExamMenu() {
    // The lambdas capture these local references, which are bound to the commands and the state
    // themselves, so they still work after this function has returned. Both objects must outlive
    // the actions.
    SelectionCommands& commands = commands_;
    SelectionState& state = state_;
    // The jump to the exam is made from browsing alone; someone already in the selected view or a
    // group preview stays there.
    const auto addAtRandom = [&] {
        if (commands.AddAtRandom() && state.View() == SelectionView::Browsing)
            commands.ReviewExam();
    };

    QMenu* menu = ExamMenu = new QMenu(u"E&xam"_qs, owner_);
    ToggleView = Add(menu, u"mnuViewSelectedQuestions"_qs, {}, [&] { commands.ToggleView(); });
    menu->addSeparator();
    Add(menu, u"mnuAddRandom"_qs, u"Add &Random Question"_qs, addAtRandom, u"media-playlist-shuffle"_qs);
    Add(menu, u"mnuAddById"_qs, u"Add/Remove by Question &ID"_qs, [&] { commands.AddOrRemoveByIds(); });
    addListed_ = Add(menu, u"mnuAddNonGroup"_qs, u"Add All &Non-Group Questions in Standard"_qs,
                     [&] { commands.AddListedNonGroupQuestions(); });
    Add(menu, u"mnuAddAllBelow"_qs, u"Add All Sub-Questions &Below Selected"_qs,
        [&] { commands.AddAllBelowChosenNode(); });
    menu->addSeparator();
    removeAll_ = Add(
        menu, u"mnuClearAll"_qs, u"Remove &All Selected Questions"_qs, [&] { state.Context().Exam.RemoveAll(); },
        u"edit-clear-all"_qs);
}

void SelectionActions::BuildQuestionMenu() {
    SelectionCommands& commands = commands_;
    SelectionState& state = state_;
    // The opening is copied into the inner lambda because it is a parameter of a call that has
    // long ended when the item is triggered.
    const auto edit = [&](EditorOpening opening) { return [&commands, opening] { commands.EditQuestion(opening); }; };

    QMenu* menu = QuestionMenu = new QMenu(u"Q&uestion"_qs, owner_);
    editing_ = {
        Add(menu, u"mnuEditQuestion"_qs, u"Edit &Question Below"_qs, edit(EditorOpening::Edit), u"document-edit"_qs),
        Add(menu, u"mnuNewQuestion"_qs, u"&Create New Question"_qs, edit(EditorOpening::NewQuestion)),
        Add(menu, u"mnuNewInGroup"_qs, u"Create New Question to &Group With Below"_qs, edit(EditorOpening::NewInGroup)),
    };
    menu->addSeparator();
    ShortAnswer = Add(menu, u"mnuShortAnswer"_qs, u"Change to Short &Answer"_qs, [&] { commands.ToggleShortAnswer(); });
    // Triggering a checkable action flips its mark at once; Update then sets the mark again from
    // the state.
    ShortAnswer->setCheckable(true);
    AnswerSpace = Add(
        menu, u"mnuSetspace"_qs, u"&Set Space for Answer"_qs, [&] { commands.SetAnswerSpace(); },
        u"format-line-spacing-normal"_qs);
    AnswerSpace->setIconText(u"Answer Space"_qs);
    Columns = Add(menu, u"mnuColumns"_qs, {}, [&] { commands.ToggleColumns(); });
    menu->addSeparator();
    PreviewGroup = Add(
        menu, u"cmdGroupQuestions"_qs, u"&Preview Group"_qs, [&] { state.ListCurrentGroup(); }, u"view-preview"_qs);
    AddGroup = Add(
        menu, u"cmdSelectGroupAll"_qs, u"A&dd Group"_qs, [&] { commands.AddCurrentGroup(); }, u"list-add"_qs);
}

void SelectionActions::Update(bool fullWidth) {
    const CurrentExam& exam = state_.Context().Exam;
    const std::optional<Question>& question = state_.Current();
    ToggleView->setText(ViewCaption(state_.View()));
    // The selected view already lists the exam, so there is nothing to add from it. The row count
    // matters because the command ends by going to the last row, which an empty list does not
    // have.
    addListed_->setEnabled(state_.View() != SelectionView::Selected && state_.RowCount() > 0);
    removeAll_->setEnabled(!exam.IsEmpty());
    // Creating a new question needs a current one too, since EditQuestion reads it for each kind
    // of opening.
    for (QAction* action : editing_)
        action->setEnabled(question && suites_.ShowEditor);

    ShortAnswer->setEnabled(question && question->Type == QuestionType::MultipleChoice);
    ShortAnswer->setChecked(state_.IsCurrentShortAnswer());
    AnswerSpace->setVisible(state_.IsCurrentShortAnswer());

    const bool oneColumn = exam.ColumnFormatOf(state_.CurrentId()) == ColumnFormat::OneColumn;
    const bool tagged = question && (HasOneColumnTag(question->Text) || HasOneColumnTag(question->Description.Text));
    // Wide with neither the one-column setting nor a tag to explain it means the content itself
    // needs the page, so the toggle is disabled. With the one-column setting on, fullWidth does
    // not block it, so the user can still switch back.
    const bool tooWideForColumn = fullWidth && !oneColumn && !tagged;
    // As with the view toggle, the caption names the format that a click will bring.
    Columns->setText(oneColumn ? u"Two Column Format"_qs : u"Single Column Format"_qs);
    Columns->setEnabled(question && !tooWideForColumn);

    const bool offersGroup = state_.OffersGroup();
    AddGroup->setVisible(offersGroup);
    // Inside the preview the item would lead to where the user already is, while adding the group
    // still makes sense there.
    PreviewGroup->setVisible(offersGroup && state_.View() != SelectionView::GroupPreview);
}
