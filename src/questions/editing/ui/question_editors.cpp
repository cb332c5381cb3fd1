/*
 * Splits the clipboard's text into description, question and answers, and puts each part into its
 * own editor. Nothing changes until the question editor is known to be writable and the clipboard
 * to hold text.
 */
#include "questions/editing/ui/question_editors.h"

#include "common/ui/message_box.h"
#include "questions/editing/pasted_question.h"
#include "questions/editing/tag_editing.h"

namespace {

/// As an edit, so that it counts as a change and can be undone.
void ReplaceText(MarkupEditor* editor, const RichText& text) {
    if (!editor)
        return;
    // With everything selected, the insertion takes the place of the old text.
    editor->selectAll();
    editor->Insert(text);
    ApplyIndentMarkers(*editor->document());
    editor->moveCursor(QTextCursor::Start);
    editor->RecheckSpelling();
}

}  // namespace

std::optional<int> PasteEntireQuestion(const QuestionEditors& editors, PasteAs as) {
    if (editors.Question->isReadOnly())
        return std::nullopt;
    const RichText pasted = StorableText(ClipboardRichText(as), editors.Question->Settings().Fonts);
    if (pasted.IsBlank()) {
        MessageBox(editors.Question, u"Nothing to paste!"_qs, Icon::Information);
        return std::nullopt;
    }

    const PastedQuestion question = SplitPastedQuestion(pasted);
    // A paste without a description keeps the one already in the editor, whereas a blank answer
    // does overwrite its editor.
    if (!question.Description.IsBlank())
        ReplaceText(editors.Description, question.Description);
    ReplaceText(editors.Question, question.Text);
    for (size_t index = 0; index < question.Answers.size(); ++index)
        ReplaceText(editors.Answers[index], question.Answers[index]);
    // ReplaceText skips a null editor silently, so the user is told here, and only when the
    // skipped fifth answer had text.
    if (!editors.Answers.back() && !question.Answers.back().IsBlank()) {
        MessageBox(editors.Question, u"The fifth answer was left out: this course's questions have four."_qs,
                   Icon::Exclamation);
    }
    return question.Correct;
}
