/*
 * Builds the panel once, in its constructor: it creates the controls, groups the marks, arranges
 * everything in rows and columns, and then connects the signals. The ids given to the marks here
 * are the numbers that the content of a question uses, so they must keep matching the positions in
 * answers_ and pictureSlots_. The three answer areas share one column, and ApplyQuestionType,
 * called last, shows the one for the type. Events of the editors and picture labels go through the
 * panel's event filter.
 */
#include "game/chooser/ui/question_editor_panel.h"

// The panel's controls and how they are laid out and wired; what the commands do is in question_editor_panel.cpp.

#include <QButtonGroup>
#include <QComboBox>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "game/chooser/ui/editor_formatting.h"
#include "game/chooser/ui/editor_media_panel.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "questions/editing/course_editing.h"
#include "questions/editing/ui/draft_text_editor.h"

namespace {

// The editor is made without a parent; it gets one when the layouts are attached to the panel.
DraftTextEditor* MakeEditor(const QString& name, const QString& description, const EditorSettings& settings,
                            int lines) {
    auto* editor = new DraftTextEditor(name, description, settings);
    editor->SetVisibleLines(lines);
    return editor;
}

}  // namespace

// Members are initialised in the order of their declaration in the class, not of this list, so an
// initialiser may rely only on members declared before its own.
QuestionEditorPanel::QuestionEditorPanel(const OpenCourse& course, const SignedOnUser& user, QWidget* parent,
                                         Scheduler* time)
    : QWidget(parent),
      course_(course),
      time_(time),
      editing_(course, user),
      trees_(ReadTreePreferences(course)),
      type_(MakeComboBox(u"cboQuestionType"_qs, {u"Text Answers"_qs, u"Image Answers"_qs, u"Media Only"_qs})),
      questionId_(MakeLabel({}, u"lblEditQuestId"_qs)),
      textMarks_(new QButtonGroup(this)),
      pictureMarks_(new QButtonGroup(this)),
      mediaMarks_(new QButtonGroup(this)),
      media_(new EditorMediaPanel(course, [this] { return CaptureScreen(); })),
      delete_(MakeButton(u"btnDeleteQuest"_qs, u"Delete Question"_qs, u"edit-delete"_qs, [this] { DeleteQuestion(); })),
      formatting_(new QMenu(u"&Formatting"_qs, this)) {
    setObjectName(u"vseQuestEditing"_qs);
    const EditorSettings settings = EditorSettingsOf(course);
    description_ = MakeEditor(u"ATXNewDescript"_qs, u"Description"_qs, settings, 3);
    question_ = MakeEditor(u"ATXNewQuest"_qs, u"Question"_qs, settings, 3);

    // The three arrays run in parallel, and the same index goes into styles_. SyncStyleButtons
    // relies on the order bold, italic, underline.
    const std::array<std::pair<const char*, EditorCommand>, 3> styles{{{"btnBold", EditorCommand::Bold},
                                                                       {"btnItalic", EditorCommand::Italic},
                                                                       {"btnUnderline", EditorCommand::Underline}}};
    const std::array<QString, 3> styleIcons{u"format-text-bold"_qs, u"format-text-italic"_qs,
                                            u"format-text-underline"_qs};
    const std::array<QString, 3> styleNames{u"Bold"_qs, u"Italic"_qs, u"Underline"_qs};
    for (size_t index = 0; index < styles.size(); ++index) {
        const EditorCommand command = styles[index].second;
        QToolButton* button = MakeIconButton(QString::fromLatin1(styles[index].first), styleNames[index],
                                             styleIcons[index], [this, command] {
                                                 if (current_)
                                                     current_->Run(command);
                                                 // A click has already toggled the button by itself;
                                                 // this sets it back to the real style at the caret.
                                                 // With text selected the toggled state stays.
                                                 SyncStyleButtons();
                                             });
        button->setCheckable(true);
        button->setStyleSheet(u"QToolButton:checked { background: #FFFF00; }"_qs);
        styles_[index] = button;
    }

    QWidget* idFrame = Row{u"Question ID #"_qs, questionId_}.ToWidget();
    idFrame->setObjectName(u"fraQuestID"_qs);
    questionId_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont idFont = questionId_->font();
    idFont.setBold(true);
    questionId_->setFont(idFont);

    texts_ = Column{u"Description:"_qs, Grow(description_), u"Question:"_qs, Grow(question_)}.ToWidget();
    texts_->setObjectName(u"vseDescriptQuest"_qs);

    auto* textGrid = new QGridLayout;
    for (int index = 0; index < kTextAnswerCount; ++index) {
        QRadioButton* mark = MakeRadioButton(u"optNewAnswer%1"_qs.arg(index), u"Answer %1:"_qs.arg(index + 1));
        // The id is the index in answers_, so the mark of "Answer 3:" is 2.
        textMarks_->addButton(mark, index);
        answers_[static_cast<size_t>(index)] =
            MakeEditor(u"atxNewAnswer%1"_qs.arg(index), u"Answer %1"_qs.arg(index + 1), settings, 1);
        textGrid->addWidget(mark, index, 0, Qt::AlignTop);
        textGrid->addWidget(answers_[static_cast<size_t>(index)], index, 1);
    }
    QRadioButton* noTextAnswer = MakeRadioButton(u"optNewAnswer5"_qs, u"No Answer:"_qs);
    // No Answer belongs to the same group, which makes it exclude the numbered answers, but its id
    // stands for no box.
    textMarks_->addButton(noTextAnswer, kNoAnswerMark);
    textGrid->addWidget(noTextAnswer, kTextAnswerCount, 0);
    // Extra width goes to the column of the editors, not to the marks.
    textGrid->setColumnStretch(1, 1);
    textAnswers_ = new QWidget;
    textAnswers_->setObjectName(u"vseTextAnswers"_qs);
    textAnswers_->setLayout(textGrid);
    textGrid->setContentsMargins(0, 0, 0, 0);

    auto* pictureRow = new QGridLayout;
    for (int index = 0; index < kPictureAnswerCount; ++index) {
        PictureSlot& slot = pictureSlots_[static_cast<size_t>(index)];
        slot.Picture = MakeLabel({}, u"imNewImageAnswer%1"_qs.arg(index));
        // ShowPictureAnswer scales to the label's size, so a fixed size keeps the pictures from
        // changing the layout.
        SetScaledFixedSize(*slot.Picture, kPictureSize);
        slot.Picture->setAlignment(Qt::AlignCenter);
        slot.Picture->setFrameShape(QFrame::Box);
        // Lets a click on the picture choose its answer.
        slot.Picture->installEventFilter(this);
        slot.Load = MakeButton(u"btnLoadImageAnswer%1"_qs.arg(index), u"Load New Image"_qs, u"document-open"_qs,
                               [this, index] { LoadPictureAnswer(index); });
        slot.Mark = MakeRadioButton(u"optNewImageAnswer%1"_qs.arg(index), u"Answer %1:"_qs.arg(index + 1));
        pictureMarks_->addButton(slot.Mark, index);
        pictureRow->addWidget(slot.Mark, 0, index);
        pictureRow->addWidget(slot.Picture, 1, index);
        pictureRow->addWidget(slot.Load, 2, index);
    }
    QRadioButton* noPictureAnswer = MakeRadioButton(u"optNewImageAnswer4"_qs, u"No Answer"_qs);
    pictureMarks_->addButton(noPictureAnswer, kNoAnswerMark);
    pictureRow->addWidget(noPictureAnswer, 3, 0, 1, kPictureAnswerCount);
    pictureAnswers_ = new QWidget;
    pictureAnswers_->setObjectName(u"vsePictureAnswers"_qs);
    pictureAnswers_->setLayout(pictureRow);
    pictureRow->setContentsMargins(0, 0, 0, 0);

    auto* mediaMarkColumn = new QVBoxLayout;
    mediaMarkColumn->addWidget(MakeLabel(u"Correct Answer:"_qs));
    // Runs one step past the answers: the last step makes the "No Correct Answer" button, which
    // gets kNoAnswerMark instead of its index.
    for (int index = 0; index <= kTextAnswerCount; ++index) {
        const bool none = index == kTextAnswerCount;
        QRadioButton* mark = MakeRadioButton(u"optCorrect%1"_qs.arg(index),
                                             none ? u"No Correct Answer"_qs : u"Answer %1"_qs.arg(index + 1));
        mediaMarks_->addButton(mark, none ? kNoAnswerMark : index);
        mediaMarkColumn->addWidget(mark);
    }
    mediaMarkColumn->addStretch();
    mediaAlone_ = new QWidget;
    mediaAlone_->setObjectName(u"MediaAlone"_qs);
    // Empty for now, but ApplyQuestionType needs this layout to move the media view into for a
    // media-only question.
    auto* aloneLayout = new QVBoxLayout(mediaAlone_);
    aloneLayout->setContentsMargins(0, 0, 0, 0);
    mediaAnswers_ = Row{mediaMarkColumn, Grow(mediaAlone_)}.ToWidget();
    mediaAnswers_->setObjectName(u"vseMediaAnswers"_qs);

    // The target is looked up when a command runs, so the menu follows the current editor. The
    // return type is written out because current_ is a QPointer, which must become a plain
    // pointer.
    AddGameFormattingActions(*formatting_, {.Target = [this]() -> MarkupEditor* { return current_; },
                                            .PasteQuestion = [this] { PasteFromClipboard(); },
                                            .ChooseFont =
                                                [this](int slot) {
                                                    // Remembered even when no editor is current;
                                                    // eventFilter applies it to the next letter or digit
                                                    // typed.
                                                    typingSlot_ = slot;
                                                    if (current_)
                                                        ChooseFontSlot(*current_, slot);
                                                }});
    formatting_->setObjectName(u"mnuPopup"_qs);
    // The menu's keys work wherever the editor has the focus, while it is shown.
    for (QAction* action : formatting_->findChildren<QAction*>()) {
        if (!action->shortcut().isEmpty()) {
            // A shortcut of this context works through the widget that holds the action, so the
            // action is added to the panel as well as the menu. findChildren also reaches the
            // actions of nested menus.
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(action);
        }
    }

    QWidget* bar = Row{
        MakeButton(u"btnPreview"_qs, u"Preview"_qs, u"document-preview"_qs, [this] { PreviewQuestion(); }),
        MakePrimaryButton(u"cmdSaveEdit"_qs, u"Save"_qs, u"document-save"_qs, [this] { (void)Save(); }),
        MakeButton(u"cmdCancelEdit"_qs, u"Cancel"_qs, u"dialog-cancel"_qs, [this] { Cancel(); }),
        MakeButton(u"cmdNewQuestStandard"_qs, u"Select Category"_qs, u"view-list-tree"_qs,
                   [this] { ChooseClassification(); }),
        delete_,
        MakeButton(u"cmdPasteQuest"_qs, u"Paste ? from Clipboard"_qs, u"edit-paste"_qs,
                   [this] { PasteFromClipboard(); }),
        Stretch{}}.ToWidget();
    bar->setObjectName(u"vseBar"_qs);

    // The texts and the three answer areas stand in one column beside the media panel. Hidden
    // widgets take no room, so the area of the chosen type gets the space of the others.
    Column{
        Row{u"Question Type:"_qs, type_, Space{16}, styles_[0], styles_[1], styles_[2], Stretch{}, idFrame},
        Grow(Row{Grow(Column{Grow(texts_, 2), Grow(textAnswers_, 3), pictureAnswers_, Grow(mediaAnswers_)}, 3),
                 Grow(media_, 2)}),
        bar,
    }
        .AttachTo(this, kControlSpacing);

    for (MarkupEditor* editor : Editors()) {
        // Both filters are needed: keys and focus changes arrive at the editor, double clicks at
        // its viewport.
        editor->installEventFilter(this);
        editor->viewport()->installEventFilter(this);
        connect(editor, &QTextEdit::cursorPositionChanged, this, [this, editor] {
            // Carets of other editors move too, as when SetCurrentEditor clears their selections;
            // those must not change the style buttons.
            if (editor == current_)
                SyncStyleButtons();
        });
        connect(editor, &MarkupEditor::PasteEntireQuestionRequested, this, [this] { PasteFromClipboard(); });
        // A picture pasted into any box is the question's picture, as the paste button makes it.
        connect(editor, &MarkupEditor::PastePictureRequested, this, [this] { PasteFromClipboard(); });
    }
    // False, so typing can enable a mark but not take one away; that waits until the box loses the
    // focus.
    for (DraftTextEditor* answer : answers_)
        connect(answer, &QTextEdit::textChanged, this, [this] { RefreshAnswerMarks(false); });
    // activated comes from the user's choice alone. Code that sets the index calls
    // ApplyQuestionType itself.
    connect(type_, &QComboBox::activated, this,
            [this](int index) { ApplyQuestionType(static_cast<AnswerPanel>(index)); });
    // True, because removing the medium can leave empty answers marked that only the medium made
    // eligible.
    connect(media_, &EditorMediaPanel::MediaChanged, this, [this] { RefreshAnswerMarks(true); });
    // Must come after the widgets above exist, since it shows, hides and moves them.
    ApplyQuestionType(AnswerPanel::Text);
}

QuestionEditorPanel::~QuestionEditorPanel() = default;

// Both texts first, then the answers: 2 and 5 make the 7 of the return type. The indexes are
// written out, so a change of kTextAnswerCount has to be followed here and in PasteFromClipboard.
std::array<MarkupEditor*, 7> QuestionEditorPanel::Editors() const {
    return {description_, question_, answers_[0], answers_[1], answers_[2], answers_[3], answers_[4]};
}
