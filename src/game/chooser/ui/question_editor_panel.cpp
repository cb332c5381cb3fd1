/*
 * Carries out the commands of the question editor by moving content between the boxes and
 * editing_, which opens and writes the question. ShowContent fills the boxes from an EditorContent
 * and Content reads them back, so saving and previewing both start from what is on the screen and
 * pass it through CheckAnswers. The formatting commands act on current_, which eventFilter sets as
 * the focus moves. The picture answers are kept in pictures_, because their labels hold just
 * scaled copies.
 */
#include "game/chooser/ui/question_editor_panel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

#include "common/installation.h"
#include "common/ui/file_dialogs.h"
#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "game/chooser/ui/draft_preview.h"
#include "game/chooser/ui/editor_formatting.h"
#include "game/chooser/ui/editor_media_panel.h"
#include "game/tools/ui/capture_bar.h"
#include "platform/system/failure.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "questions/editing/course_editing.h"
#include "questions/editing/ui/draft_text_editor.h"
#include "questions/editing/ui/question_editors.h"
#include "questions/media/ui/media_view.h"
#include "responders/ui/dialog_presses.h"
#include "trees/ui/classification_window.h"

namespace {

const QString kTitle = u"Quovlet!"_qs;

// checkedId is -1 while nothing is chosen, which becomes nullopt. No Answer is a button with an id
// of its own, kNoAnswerMark, so choosing it stays distinct from choosing nothing.
std::optional<int> MarkOf(const QButtonGroup& group) {
    const int id = group.checkedId();
    return id < 0 ? std::nullopt : std::optional<int>(id);
}

/// An exclusive group can only lose its mark while it is not exclusive.
void SetMark(QButtonGroup& group, std::optional<int> mark) {
    group.setExclusive(false);
    // Without a mark the test is false for each button, which clears the group.
    for (QAbstractButton* button : group.buttons())
        button->setChecked(mark && group.id(button) == *mark);
    group.setExclusive(true);
}

}  // namespace

// Indexes into the plain text serve as document positions. In "red car", position 3 is the blank,
// so start moves to 4 and characters 4 to 7, "car", are selected; position 5 walks back to 4 and
// gives the same. With two blanks in a row after the position, the selection is empty.
void SelectWord(QTextEdit& editor, int position) {
    const QString text = editor.toPlainText();
    const auto isBreak = [](QChar c) { return c == u' ' || c == QChar::ParagraphSeparator || c == u'\n'; };
    int start = std::clamp(position, 0, static_cast<int>(text.size()));
    // With the caret just before a blank, the word after it is meant.
    if (start < text.size() && isBreak(text[start]))
        ++start;
    while (start > 0 && !isBreak(text[start - 1]))
        --start;
    int end = start;
    while (end < text.size() && !isBreak(text[end]))
        ++end;
    QTextCursor cursor = editor.textCursor();
    // The first call sets the anchor and the second moves the caret away from it. textCursor
    // returns a copy, so the selection shows only once the cursor is set back.
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}
void QuestionEditorPanel::StartNewQuestion() {
    typingSlot_ = FontSlots::kPrimary;
    ShowContent(editing_.StartNew());
    questionId_->setText(editing_.NextNewId().Key());
    // No stored question is open, so there is nothing to delete.
    delete_->setEnabled(false);
    SetCurrentEditor(question_);
}

bool QuestionEditorPanel::OpenQuestion(QuestionId id) {
    const std::optional<EditorContent> content = editing_.Open(id);
    if (!content)
        return false;
    typingSlot_ = FontSlots::kPrimary;
    ShowContent(*content);
    questionId_->setText(id.Key());
    // A question that may not be overwritten may not be deleted either; DeleteQuestion asks the
    // same again before it acts.
    delete_->setEnabled(editing_.MayOverwrite());
    SetCurrentEditor(question_);
    return true;
}

// The order matters: ApplyQuestionType looks at the medium, and RefreshAnswerMarks at the medium
// and the answer texts, so both come after those are filled in. The type is applied by hand
// because setCurrentIndex does not emit the activated signal that the type list is connected by.
void QuestionEditorPanel::ShowContent(const EditorContent& content) {
    description_->ShowText(content.Description);
    question_->ShowText(content.Text);
    ShowAnswers(content);
    media_->SetMedia(content.Media);
    // The enumerators of AnswerPanel double as rows of the type list, so their order must match
    // the order of its entries; Content casts the other way.
    type_->setCurrentIndex(static_cast<int>(content.Panel));
    ApplyQuestionType(content.Panel);
    RefreshAnswerMarks(true);
}

void QuestionEditorPanel::ShowAnswers(const EditorContent& content) {
    for (size_t index = 0; index < answers_.size(); ++index)
        answers_[index]->ShowText(content.Answers[index]);
    pictures_ = content.Pictures;
    for (int slot = 0; slot < kPictureAnswerCount; ++slot)
        ShowPictureAnswer(slot, pictures_[static_cast<size_t>(slot)].File);
    // The marks are set whether or not their answers are filled. Callers follow with
    // RefreshAnswerMarks(true), which takes a text mark off an empty answer.
    SetMark(*textMarks_, content.TextMark);
    SetMark(*pictureMarks_, content.PictureMark);
    SetMark(*mediaMarks_, content.MediaMark);
}

// Reads the answers and marks of all three question types, including those of the hidden panels,
// so the caller gets more than the chosen type uses.
EditorContent QuestionEditorPanel::Content() const {
    EditorContent content;
    content.Panel = static_cast<AnswerPanel>(type_->currentIndex());
    content.Description = description_->Text();
    content.Text = question_->Text();
    for (size_t index = 0; index < answers_.size(); ++index)
        content.Answers[index] = answers_[index]->Text();
    content.Pictures = pictures_;
    content.TextMark = MarkOf(*textMarks_);
    content.PictureMark = MarkOf(*pictureMarks_);
    content.MediaMark = MarkOf(*mediaMarks_);
    content.Media = media_->Media();
    return content;
}

// Shows the parts that belong to the type and moves the one media view to where the type wants it.
// Texts in hidden boxes are left as they are, so switching the type back brings them up again.
void QuestionEditorPanel::ApplyQuestionType(AnswerPanel panel) {
    texts_->setVisible(panel != AnswerPanel::MediaOnly);
    textAnswers_->setVisible(panel == AnswerPanel::Text);
    pictureAnswers_->setVisible(panel == AnswerPanel::Pictures);
    mediaAnswers_->setVisible(panel == AnswerPanel::MediaOnly);
    media_->setVisible(panel != AnswerPanel::Pictures);
    // A media-only question shows its medium large, in place of the answers.
    QWidget& home = panel == AnswerPanel::MediaOnly ? *mediaAlone_ : media_->ViewHolder();
    // Adding the view to the other layout also gives it a new parent. The test skips this when the
    // view is already in place; both homes need a layout of their own.
    if (media_->View().parentWidget() != &home)
        home.layout()->addWidget(&media_->View());
    media_->ViewHolder().setVisible(panel != AnswerPanel::MediaOnly);
    if (panel == AnswerPanel::Text)
        media_->OfferKinds(false, false);
    else if (panel == AnswerPanel::MediaOnly)
        media_->OfferKinds(true, true);
    // A kind whose option the type hides is not left chosen while it holds nothing.
    const MediaKind kind = media_->Media().Kind;
    // A web page or launch file that has been chosen keeps its kind even for a text question; only
    // an empty one falls back to a picture.
    if (panel == AnswerPanel::Text && media_->Media().File.isEmpty() &&
        (kind == MediaKind::WebPage || kind == MediaKind::LaunchFile))
        media_->ChooseKind(MediaKind::Picture);
}

// Enables the marks of answers that can be chosen: those with text, or all the numbered ones once
// there is a medium, since the medium may show the answers. With clearEmpty false, marks are only
// switched on, so a box emptied for a moment while typing keeps its mark; with true, an empty
// answer is unmarked and disabled. No Answer is not touched here.
void QuestionEditorPanel::RefreshAnswerMarks(bool clearEmpty) {
    const bool hasMedia = !media_->Media().File.isEmpty();
    for (int index = 0; index < kTextAnswerCount; ++index) {
        const bool filled = hasMedia || !IsBlankMarkup(answers_[static_cast<size_t>(index)]->toPlainText());
        QAbstractButton* mark = textMarks_->button(index);
        if (filled) {
            mark->setEnabled(true);
        } else if (clearEmpty) {
            // The mark goes through SetMark because unchecking the button alone has no effect in
            // an exclusive group.
            if (mark->isChecked())
                SetMark(*textMarks_, std::nullopt);
            mark->setEnabled(false);
        }
    }
}

// An empty path or a file that cannot be read as an image leaves the label blank, while the tool
// tip still gives the path.
void QuestionEditorPanel::ShowPictureAnswer(int slot, const QString& file) {
    QLabel* picture = pictureSlots_[static_cast<size_t>(slot)].Picture;
    const QImage image = file.isEmpty() ? QImage() : QImage(file);
    // The picture is fitted into the label less 4 pixels each way, which leaves room for the
    // frame. In a label of 150 by 110, an image of 292 by 100 is scaled to 146 by 50.
    picture->setPixmap(image.isNull()
                           ? QPixmap()
                           : QPixmap::fromImage(image.scaled(picture->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                                             Qt::SmoothTransformation)));
    picture->setToolTip(file);
}

void QuestionEditorPanel::LoadPictureAnswer(int slot) {
    QString start = course_.Folder();
    // The last filled slot decides where the dialog starts: with slots 0 and 2 filled it opens in
    // the folder of slot 2, and with none filled in the course folder.
    for (const PictureAnswer& picture : pictures_) {
        if (!IsBlankMarkup(picture.File))
            start = QFileInfo(picture.File).path();
    }
    const QString path = ShowOpenDialog(this, u"Select Image"_qs, PictureFilesFilter(), start);
    // Cancelling, or choosing a file that fails the check, keeps the slot's former picture.
    if (path.isEmpty() || !IsReadablePicture(this, path))
        return;
    pictures_[static_cast<size_t>(slot)] = {path, true};
    ShowPictureAnswer(slot, path);
}

// The tests run from the narrowest modifier to the widest, and the order counts: plain Ctrl is
// settled completely in the first block, so the later ones meet Ctrl only together with another
// modifier.
bool GameEditorTakesKey(const QKeyEvent& key) {
    // Keys of the numeric keypad carry a modifier of their own, which would make the exact
    // comparisons below fail.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const int code = key.key();
    const bool arrow = code == Qt::Key_Left || code == Qt::Key_Right || code == Qt::Key_Up || code == Qt::Key_Down;
    if (modifiers == Qt::ControlModifier) {
        // The formatting menu's keys, the two fonts, and the boxes that the menu keeps hidden.
        static const QString kTaken = u"BIUPOXCVZRKFTMSED"_qs;
        // The key codes of the letters are consecutive, so the offset from Key_A gives the letter:
        // Ctrl+B has offset 1, becomes B and is found in the list, while Ctrl+A becomes A, is not
        // found and is refused.
        const bool letter = code >= Qt::Key_A && code <= Qt::Key_Z;
        return code == Qt::Key_Insert || code == Qt::Key_F1 || code == Qt::Key_F2 ||
               (letter && kTaken.contains(QChar(u'A' + (code - Qt::Key_A))));
    }
    if (modifiers == Qt::ShiftModifier && (arrow || code == Qt::Key_Insert || code == Qt::Key_Delete))
        return true;
    // Ctrl with another modifier counts as no modifier, like Alt: its characters type, its commands do nothing.
    if (modifiers != Qt::ShiftModifier && (arrow || code == Qt::Key_Delete || code == Qt::Key_Backspace))
        return true;
    // These keys pass with no modifier, Shift or Alt, and are refused when Ctrl is held with
    // another one.
    if (code == Qt::Key_Return || code == Qt::Key_Enter || code == Qt::Key_Tab || code == Qt::Key_Backtab ||
        code == Qt::Key_Escape || (code >= Qt::Key_F1 && code <= Qt::Key_F11))
        return !modifiers.testFlag(Qt::ControlModifier);
    // What is left must produce a printable character. A key such as Home carries no text and so
    // is refused here.
    const QString text = key.text();
    return !text.isEmpty() && text.front().isPrint() && !modifiers.testFlag(Qt::ControlModifier);
}

// Serves the picture labels, the text boxes and their viewports. Returning true swallows the
// event; what reaches the end goes on to the widget as usual.
bool QuestionEditorPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (const PictureSlot& slot : pictureSlots_) {
            // A press on the picture chooses its answer, as the button above it does. The event is
            // not swallowed.
            if (watched == slot.Picture)
                slot.Mark->setChecked(true);
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (MarkupEditor* editor : Editors()) {
            // Mouse events arrive at the viewport, not at the editor, hence the comparison.
            // Swallowing the double click keeps Qt's own word selection from replacing this one.
            if (watched == editor->viewport()) {
                SelectWord(*editor, editor->cursorForPosition(static_cast<QMouseEvent*>(event)->pos()).position());
                return true;
            }
        }
    }
    // Null for viewports and labels, so the key, focus and menu branches below run just for the
    // editors themselves.
    auto* editor = qobject_cast<MarkupEditor*>(watched);
    if (editor && event->type() == QEvent::KeyPress) {
        // Letters and digits come out in the font chosen to type in, whatever the text around the caret has. A sign
        // font's letters are its codes, which the editor shows as their signs.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!GameEditorTakesKey(*key))
            return true;
        if (!key->text().isEmpty() && key->text()[0].isLetterOrNumber() &&
            !key->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier)) {
            ChooseFontSlot(*editor, typingSlot_);
            // In another font slot the character is inserted here in the style just chosen, and
            // the key stops. In the primary slot, or in a read-only box, the key goes on to the
            // editor.
            if (typingSlot_ != FontSlots::kPrimary && !editor->isReadOnly()) {
                editor->Insert(RichText(key->text(), editor->CurrentStyle()));
                return true;
            }
        }
    }
    if (editor && event->type() == QEvent::FocusIn)
        SetCurrentEditor(editor);
    // Leaving an answer box is the moment when an emptied answer loses its mark. The description
    // and the question have no marks.
    if (editor && event->type() == QEvent::FocusOut && editor != description_ && editor != question_)
        RefreshAnswerMarks(true);
    if (editor && event->type() == QEvent::ContextMenu) {
        // The menu's commands act on current_, so it must point to the clicked box before exec,
        // which returns only when the menu has closed.
        SetCurrentEditor(editor);
        formatting_->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void QuestionEditorPanel::SetCurrentEditor(MarkupEditor* editor) {
    // At most one editor shows a selection, so that the style buttons act on one text only.
    for (MarkupEditor* other : Editors()) {
        if (other != editor) {
            QTextCursor cursor = other->textCursor();
            cursor.clearSelection();
            other->setTextCursor(cursor);
        }
    }
    // Set before the call below, which reads the style from current_.
    current_ = editor;
    SyncStyleButtons();
}

// Shows the style at the caret on the three buttons. While text is selected they stay as they are,
// because a selection may mix styles.
void QuestionEditorPanel::SyncStyleButtons() {
    if (!current_ || current_->textCursor().hasSelection())
        return;
    const TextStyle style = current_->CurrentStyle();
    // In the order in which the constructor fills styles_: a caret in bold italic text gives on,
    // on, off.
    const std::array<bool, 3> on{style.Bold, style.Italic, style.Underline};
    for (size_t index = 0; index < styles_.size(); ++index)
        styles_[index]->setChecked(on[index]);
}

// Checks the content and shows it again, so that the boxes agree with what is then saved or
// previewed. This happens even when a problem is found, and the caller's content is the checked
// one afterwards.
bool QuestionEditorPanel::CheckAnswers(EditorContent& content) {
    const AnswerCheck check = CompactAnswers(content, editing_.StoredAsMediaOnly());
    ShowAnswers(content);
    RefreshAnswerMarks(true);
    // RefreshAnswerMarks handles the numbered answers alone, so No Answer is made available here.
    if (content.Panel == AnswerPanel::Text)
        textMarks_->button(kNoAnswerMark)->setEnabled(true);
    if (!check.Problem.isEmpty()) {
        MessageBox(this, check.Problem, Icon::Critical);
        return false;
    }
    return true;
}

// Returns false when the save is to stop; otherwise target says how to write. For an existing
// question Yes overwrites, No writes a new one and Cancel stops. One that may not be overwritten
// becomes a new question without being asked about. Classify is called just for a question that is
// not in the Existing mode.
bool QuestionEditorPanel::ChooseSaveTarget(SaveTarget& target) {
    target = SaveTarget::NewQuestion;
    if (editing_.Mode() == EditorMode::Existing) {
        if (!editing_.MayOverwrite())
            return true;
        const Reply reply = MessageBox(
            this,
            u"Saving changes to this question OVERWRITE the existing question and\nwill affect ALL sessions, tests, "
            "exams, and games that already include\nor will include this question.\n\nDO YOU WANT TO OVERWRITE THE "
            "EXISTING QUESTION?\n\n(Clicking \"NO\" will save your changes as a NEW question)"_qs,
            Buttons::YesNoCancel, Icon::Exclamation);
        if (reply == Reply::Yes)
            target = SaveTarget::Overwrite;
        return reply == Reply::Yes || reply == Reply::No;
    }
    // A new question is always classified before it is written; only a Cancel there stops the save.
    return Classify();
}

bool QuestionEditorPanel::Classify() {
    // The game offers no reference tables ("None for this course"); a question that has one keeps it.
    const ReferenceTableId kept = editing_.Classification().ReferenceTable;
    const bool chosen = ShowFamilyTreeForm(this, course_, trees_, editing_.Classification(),
                                           {.OfferReferenceTables = false, .Run = dialogRun_});
    // Put back after Cancel as well as after OK, so the form cannot drop the table.
    editing_.Classification().ReferenceTable = kept;
    return chosen;
}

// The steps run from checks to questions to writing. Each failure returns before Write, so the
// bank is untouched until the content has passed and the target is chosen.
bool QuestionEditorPanel::Save() {
    // The comparison ignores case, so "Quiz.XML" is refused like "quiz.xml".
    if (QFileInfo(media_->Media().File).suffix().compare(u"xml"_qs, Qt::CaseInsensitive) == 0) {
        MessageBox(this, u"Using XML files is not allowed."_qs, Icon::Critical);
        return false;
    }
    EditorContent content = Content();
    if (!CheckAnswers(content))
        return false;
    if (content.Panel == AnswerPanel::MediaOnly && media_->View().MediaFile().isEmpty()) {
        const int answer = CustomMessageBox(
            this, {.Text = u"You have selected to include media in this question but have not selected a media "
                           "file.\n\nWould you like to save this question with just text?"_qs,
                   .Title = kTitle,
                   .Symbol = Icon::Question,
                   .Captions = {u"Save without media"_qs, u"Cancel"_qs},
                   .DefaultButton = 2,
                   .EscapeButton = 2});
        // Replies count the captions from 1: 1 is "Save without media". Enter and Escape both give
        // 2, the Cancel caption.
        if (answer != 1)
            return false;
        // Setting the index by code does not emit activated, so the type is applied separately.
        type_->setCurrentIndex(static_cast<int>(AnswerPanel::Text));
        ApplyQuestionType(AnswerPanel::Text);
        // The text answers have not been checked yet.
        content = Content();
        if (!CheckAnswers(content))
            return false;
    }
    // Characters that the tables cannot hold are named before anything is asked or written.
    try {
        // The target has not been chosen yet, so this trial draft is built as an overwrite.
        // Building it may throw, which is reported like a named problem.
        if (const QString problem = DraftProblem(editing_.DraftOf(content, SaveTarget::Overwrite));
            !problem.isEmpty()) {
            MessageBox(this, problem, Icon::Critical);
            return false;
        }
    } catch (const std::exception& error) {
        MessageBox(this, MessageOf(error), Icon::Critical);
        return false;
    }
    SaveTarget target{};
    if (!ChooseSaveTarget(target))
        return false;
    const bool isNew = target == SaveTarget::NewQuestion;
    QuestionEditing::Written written;
    try {
        written = editing_.Write(content, target);
    } catch (const std::exception& error) {
        MessageBox(this, MessageOf(error), Icon::Critical);
        return false;
    }
    // The question has been written by now; a warning does not turn the save into a failure.
    if (!written.Warning.isEmpty())
        MessageBox(this, written.Warning, Icon::Exclamation);
    emit Saved(written.Id, isNew);
    return true;
}

void QuestionEditorPanel::Cancel() {
    // Read before Close, so that the signal can still name the question that was open.
    const QuestionId shown = editing_.Opened();
    editing_.Close();
    emit Cancelled(shown);
}

// Asks once, and a second time when the question was used in sessions; either refusal leaves
// everything as it was. AboutToDelete goes out before the bank is touched.
void QuestionEditorPanel::DeleteQuestion() {
    const QuestionId id = editing_.Opened();
    if (!editing_.MayOverwrite()) {
        MessageBox(this, u"You do not have permission to delete this question."_qs, Icon::Critical);
        return;
    }
    // Replies count from 1, so 2 is "Delete Question". Default and escape are both 1, so pressing
    // Enter or Escape keeps the question.
    const auto confirmed = [this](const QString& text) {
        return CustomMessageBox(this, {.Text = text,
                                       .Title = kTitle,
                                       .Symbol = Icon::Critical,
                                       .Captions = {u"Keep Question"_qs, u"Delete Question"_qs},
                                       .DefaultButton = 1,
                                       .EscapeButton = 1}) == 2;
    };
    if (!confirmed(u"Are you sure you want to delete this question? Once a question is deleted it can not be "
                   "restored."_qs))
        return;
    if (IsUsedInSessions(course_, id) &&
        !confirmed(u"This question was used in one or more activities. Deleting this question will change the scores "
                   "for these activities. Do you still want to delete this question?"_qs))
        return;
    emit AboutToDelete(id);
    try {
        const bool found = DeleteUserQuestion(course_, id);
        MessageBox(this, found ? u"Question deleted successfully"_qs : u"Error deleting question"_qs,
                   Icon::Information);
    } catch (const std::exception& error) {
        MessageBox(this, MessageOf(error), Icon::Critical);
        // After an exception the editor stays open and Deleted is not sent, although AboutToDelete
        // already was.
        return;
    }
    editing_.Close();
    emit Deleted(id);
}

void QuestionEditorPanel::SetWindows(WindowStack* windows, int teacherKeypad) {
    windows_ = windows;
    teacherKeypad_ = teacherKeypad;
    // The function keeps the stack's pointer and a copy of the keypad number, so the stack must
    // outlive its use, and a change of keypad needs another call of SetWindows.
    if (windows)
        dialogRun_ = [windows, teacherKeypad](QDialog& dialog) {
            // Read from across the room, as the preview is; the test maker keeps their own sizes.
            GrowWithScreenOf(dialog, dialog.parentWidget());
            RunWithTeacherPresses(dialog, *windows, teacherKeypad);
        };
    else
        dialogRun_ = {};
    // The editors and the media panel get the function handed over, so it is passed on again
    // whenever it changes; an empty one takes the stack away from them.
    for (MarkupEditor* editor : Editors())
        editor->SetDialogRun(dialogRun_);
    media_->SetDialogRun(dialogRun_);
}

void QuestionEditorPanel::PreviewQuestion() {
    // A launch file is started itself instead of being previewed, and the answers are not checked
    // for it.
    if (media_->Media().Kind == MediaKind::LaunchFile) {
        media_->View().LaunchQuestionFile();
        return;
    }
    EditorContent content = Content();
    if (!CheckAnswers(content))
        return;
    try {
        // Thrown inside the try, so that the teacher gets the reason in a message like other
        // failures.
        if (!windows_)
            throw std::logic_error("the question preview stands on the program's window stack, and none was given");
        PreviewDraftQuestion(this, course_, editing_.DraftOf(content, SaveTarget::Overwrite), *windows_,
                             teacherKeypad_);
    } catch (const std::exception& error) {
        MessageBox(this, MessageOf(error), Icon::Critical);
    }
}

void QuestionEditorPanel::PasteFromClipboard() {
    if (editing_.Mode() == EditorMode::Selecting)
        return;
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data)
        return;
    // A picture goes before text: when the clipboard offers both, only the picture is taken.
    if (data->hasImage()) {
        // The name is fixed, so each pasted picture replaces the file of the one before.
        const QString path = QDir(course_.Home().TempFolder()).filePath(u"qyltemp.bmp"_qs);
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull() && image.save(path, "BMP"))
            media_->ShowPicture(path);
        else
            MessageBox(this, u"The picture on the clipboard could not be saved to %1."_qs.arg(path), Icon::Critical);
        return;
    }
    if (!data->hasText() && !HasRichText(*data))
        return;
    const QuestionEditors editors{
        description_, question_, {answers_[0], answers_[1], answers_[2], answers_[3], answers_[4]}};
    const std::optional<int> bold = PasteEntireQuestion(editors, PasteAs::Formatted);
    if (!bold)
        return;
    // Enables the marks of the answers just pasted without disabling others; this must not clear a
    // mark before the new one is set below.
    RefreshAnswerMarks(false);
    textMarks_->button(kNoAnswerMark)->setEnabled(true);
    // The result counts answers from 1, with 0 for none in bold: 3 gives mark 2, and 0 clears the
    // text marks.
    const std::optional<int> mark = *bold > 0 ? std::optional<int>(*bold - 1) : std::nullopt;
    SetMark(*textMarks_, mark);
    // There may be fewer picture answers than text answers. A mark beyond the last picture becomes
    // No Answer, and without a bold answer the picture marks stay as they are.
    if (mark)
        SetMark(*pictureMarks_, *mark < kPictureAnswerCount ? mark : std::optional<int>(kNoAnswerMark));
}

void QuestionEditorPanel::ChooseClassification() {
    (void)Classify();
}

QString QuestionEditorPanel::CaptureScreen() {
    if (!windows_)
        throw std::logic_error("the capture bar stands on the program's window stack, and none was given");
    // The window is moved off the screen rather than hidden: hiding a window that runs on the window stack ends it.
    // Meanwhile the bar docked at the bottom waits for the teacher to set up the screen and take the picture.
    QWidget* window = this->window();
    const QRect place = window->geometry();
    const QScreen* screen = window->screen();
    const QRect area = screen ? screen->geometry() : QRect();
    // Past the right edge of the screen: on one 1920 wide starting at 0, right() is 1919, so a
    // window 800 wide moves to 2819.
    window->move(area.right() + place.width() + 100, place.top());
    // Lets the pending move be handled before the bar appears.
    QApplication::processEvents();
    const QString folder = course_.Home().TempFolder();
    CaptureBar bar({.Board = {},
                    .SavesFolder = QDir(course_.Home().DatabasesFolder()).filePath(u"SAVES"_qs),
                    .TempFolder = folder},
                   time_);
    // Returns once the bar is finished; the window stays away until then and is put back
    // afterwards.
    const QString path = bar.Run(*windows_);
    window->setGeometry(place);
    window->raise();
    window->activateWindow();
    return path;
}
