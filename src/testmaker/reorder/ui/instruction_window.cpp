/*
 * Lets the user write an instruction or pick a saved template, and puts the result into the exam.
 * The window starts without an editor; choosing New or the templates sets the mode, and
 * ShowControls then derives from the mode and the editor's modified flag which controls are seen.
 * Every way of finishing ends in Insert, which stores the position reached and accepts the dialog.
 * Any step that would lose edited text first goes through MayDropText.
 */
#include "testmaker/reorder/ui/instruction_window.h"

#include "common/ui/save_choice.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "questions/editing/course_editing.h"
#include "questions/editing/ui/markup_editor.h"
#include "questions/markup/markup_text.h"
#include "testmaker/reorder/instructions.h"

namespace {

class InstructionWindow : public QDialog {
public:
    InstructionWindow(QWidget* parent, const ExamContext& context, int position)
        : QDialog(parent),
          context_(context),
          position_(position),
          templates_(ListInstructionTemplates(context)),
          editor_(new MarkupEditor(EditorSettingsOf(context.Course))) {
        NameWindow(this, u"frmHeader"_qs, u"Instruction Editing Suite"_qs);
        editor_->setObjectName(u"ATXHeader"_qs);
        editor_->setAccessibleName(u"Text of the instruction"_qs);
        editor_->setMinimumSize(720, 200);
        // One item for each template in the same order, so that an index in the combo box is also
        // an index into templates_.
        for (const InstructionTemplate& saved : templates_)
            templateList_->addItem(ShortenedListText(MarkupToListText(saved.Markup)));
        BuildLayout();

        // Connected after the filling, because the first item added moves the index from -1 to 0
        // and would already signal a change.
        connect(templateList_, &QComboBox::currentIndexChanged, this, &InstructionWindow::ChangeTemplate);
        // Both signals are needed: which buttons are seen depends on the modified flag, and
        // whether the saving ones are enabled depends on the text.
        connect(editor_, &QTextEdit::textChanged, this, &InstructionWindow::ShowControls);
        connect(editor_->document(), &QTextDocument::modificationChanged, this, &InstructionWindow::ShowControls);
        ShowControls();
    }

    int Position() const { return position_; }

    // Esc and closing the window come through here, so neither drops written text without asking.
    // Accepting does not, since the text has been used by then.
    void reject() override {
        if (MayDropText())
            QDialog::reject();
    }

private:
    enum class Mode { Start, New, Templates };

    void BuildLayout() {
        QPushButton* write = MakeButton(u"cmdNew"_qs, u"&New"_qs, u"document-new"_qs, [this] { StartNew(); });
        QPushButton* choose =
            MakeButton(u"cmdTemplates"_qs, u"Saved &Templates"_qs, u"document-open"_qs, [this] { StartTemplates(); });
        QPushButton* cancel = MakeCancelButton(this);
        templateRow_ = Form{{u"Choose &Instructions from saved templates :"_qs, templateList_}}.ToWidget();
        Column{
            MakeHint(u"An instruction is printed between the questions and takes no number."_qs),
            Row{write, choose, Stretch{}, format_},
            templateRow_,
            Grow(editor_),
            ButtonRow({useTemplate_, saveTemplate_, saveForTest_, overwrite_, cancel}),
        }
            .AttachTo(this);
        // Without templates there is no way into Templates mode, which matters because
        // ShowTemplate(0) needs a first template to exist.
        choose->setVisible(!templates_.empty());
    }

    void Enter(Mode mode) {
        // Sets the new mode and tests the old one in one step. Only the first choice makes the
        // window grow; later switches leave it where the user has put it.
        if (std::exchange(mode_, mode) != Mode::Start)
            return;
        // The window grows to take the editor, and must not leave the screen by that.
        ShowControls();
        // Has the layout worked out now instead of at the next event, so that the centring sees
        // the window with its editor.
        layout()->activate();
        CenterWindow(this);
    }

    bool MayDropText() {
        // The question is asked last, and only for text that was changed and is not blank. An
        // unedited template or an emptied editor is dropped without it.
        return !editor_->document()->isModified() || editor_->toPlainText().trimmed().isEmpty() ||
               ConfirmDiscard(this, u"the instruction that you wrote"_qs);
    }

    void StartNew() {
        if (!MayDropText())
            return;
        Enter(Mode::New);
        editor_->SetMarkup({});
        // Enter refreshes the controls only when leaving Start, so a switch from the templates to
        // New has to do it here.
        ShowControls();
        editor_->setFocus();
    }

    void StartTemplates() {
        if (!MayDropText())
            return;
        Enter(Mode::Templates);
        ShowTemplate(0);
        templateList_->setFocus();
    }

    const InstructionTemplate& ChosenTemplate() const { return templates_.at(static_cast<size_t>(chosen_)); }

    void ChangeTemplate(int index) {
        // Ends the signals that the code's own setCurrentIndex calls cause. If the user goes from
        // template 2 to 5 and keeps the text, the box is set back to 2, which calls this again
        // with 2, and nothing more happens.
        if (index == chosen_)
            return;
        if (MayDropText())
            ShowTemplate(index);
        else
            templateList_->setCurrentIndex(chosen_);
    }

    void ShowTemplate(int index) {
        // Must come before setCurrentIndex, whose signal would otherwise find the old index and
        // load the template a second time.
        chosen_ = index;
        templateList_->setCurrentIndex(index);
        editor_->SetMarkup(ChosenTemplate().Markup);
        ShowControls();
    }

    void ShowControls() {
        const bool started = mode_ != Mode::Start;
        const bool onTemplate = mode_ == Mode::Templates;
        const bool edited = editor_->document()->isModified();
        // New text can be saved in both ways. An untouched template offers only its use; once
        // edited, it offers both ways of saving and the overwriting instead.
        const bool hasNewText = mode_ == Mode::New || (onTemplate && edited);

        editor_->setVisible(started);
        format_->setVisible(started);
        templateRow_->setVisible(onTemplate);
        useTemplate_->setVisible(onTemplate && !edited);
        saveTemplate_->setVisible(hasNewText);
        saveForTest_->setVisible(hasNewText);
        overwrite_->setVisible(onTemplate && edited);
        // Blank text cannot be saved, nor can it replace a template.
        for (QPushButton* save : {saveTemplate_, saveForTest_, overwrite_})
            save->setEnabled(!editor_->toPlainText().trimmed().isEmpty());
    }

    void ShowFormatting() {
        editor_->setFocus();
        editor_->ShowEntryCommands(format_->mapToGlobal(format_->rect().bottomLeft()));
    }

    // Saving comes first because it yields the id that is inserted. If it throws, the insertion is
    // not reached.
    void SaveAs(InstructionUse use) { Insert(SaveInstruction(context_, editor_->Markup(), use)); }

    void Overwrite() {
        // The template keeps its id, so the insertion afterwards is the same as for an unedited
        // template.
        OverwriteInstruction(context_, ChosenTemplate().Id, editor_->Markup());
        Insert(ChosenTemplate().Id);
    }

    void Insert(QuestionId id) {
        // The position asked for is replaced by the one reached, which may differ when a group is
        // in the way.
        position_ = InsertInstruction(context_, id, position_);
        accept();
    }

    const ExamContext& context_;
    int position_;
    const std::vector<InstructionTemplate> templates_;
    Mode mode_ = Mode::Start;
    int chosen_ = 0;  ///< The template in the editor.

    MarkupEditor* editor_;
    QComboBox* templateList_ = MakeComboBox(u"cmbTemplates"_qs);
    QWidget* templateRow_ = nullptr;
    QPushButton* format_ =
        MakeButton(u"cmdformat"_qs, u"&Formatting Features"_qs, u"format-text-bold"_qs, [this] { ShowFormatting(); });
    QPushButton* useTemplate_ =
        MakePrimaryButton(u"btnUseTemplate"_qs, u"&Use Template"_qs, {}, [this] { Insert(ChosenTemplate().Id); });
    QPushButton* saveTemplate_ = MakeButton(u"btnSaveTemplate"_qs, u"&Save as NEW Template"_qs, {},
                                            [this] { SaveAs(InstructionUse::Template); });
    QPushButton* saveForTest_ = MakeButton(u"btnSaveForTest"_qs, u"Save &ONLY for Test"_qs, {},
                                           [this] { SaveAs(InstructionUse::ThisTestOnly); });
    QPushButton* overwrite_ = MakeButton(u"btnOverwrite"_qs, u"Over&write Template"_qs, {}, [this] { Overwrite(); });
};

}  // namespace

std::optional<int> ShowInstructionEditor(QWidget* parent, const ExamContext& context, int position) {
    InstructionWindow window(parent, context, position);
    // After a cancel, Position() would still give the requested position, so the result of exec
    // has to decide.
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    return window.Position();
}
