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

#include "common/installation.h"
#include "common/ui/file_dialogs.h"
#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "game/chooser/ui/draft_preview.h"
#include "game/chooser/ui/editor_formatting.h"
#include "game/chooser/ui/editor_media_panel.h"
#include "game/tools/ui/screen_capture.h"
#include "platform/system/failure.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "questions/editing/course_editing.h"
#include "questions/editing/ui/draft_text_editor.h"
#include "questions/editing/ui/question_editors.h"
#include "questions/media/ui/media_view.h"
#include "trees/ui/classification_window.h"

namespace {

const QString kTitle = u"Quovlet!"_qs;
constexpr QSize kPictureSize{150, 110};

std::optional<int> MarkOf(const QButtonGroup& group) {
    const int id = group.checkedId();
    return id < 0 ? std::nullopt : std::optional<int>(id);
}

/// An exclusive group can only lose its mark while it is not exclusive.
void SetMark(QButtonGroup& group, std::optional<int> mark) {
    group.setExclusive(false);
    for (QAbstractButton* button : group.buttons())
        button->setChecked(mark && group.id(button) == *mark);
    group.setExclusive(true);
}

DraftTextEditor* MakeEditor(const QString& name, const QString& description, const EditorSettings& settings,
                            int lines) {
    auto* editor = new DraftTextEditor(name, description, settings);
    editor->SetVisibleLines(lines);
    return editor;
}

}  // namespace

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
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

QuestionEditorPanel::QuestionEditorPanel(const OpenCourse& course, const SignedOnUser& user, QWidget* parent)
    : QWidget(parent),
      course_(course),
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
        textMarks_->addButton(mark, index);
        answers_[static_cast<size_t>(index)] =
            MakeEditor(u"atxNewAnswer%1"_qs.arg(index), u"Answer %1"_qs.arg(index + 1), settings, 1);
        textGrid->addWidget(mark, index, 0, Qt::AlignTop);
        textGrid->addWidget(answers_[static_cast<size_t>(index)], index, 1);
    }
    QRadioButton* noTextAnswer = MakeRadioButton(u"optNewAnswer5"_qs, u"No Answer:"_qs);
    textMarks_->addButton(noTextAnswer, kNoAnswerMark);
    textGrid->addWidget(noTextAnswer, kTextAnswerCount, 0);
    textGrid->setColumnStretch(1, 1);
    textAnswers_ = new QWidget;
    textAnswers_->setObjectName(u"vseTextAnswers"_qs);
    textAnswers_->setLayout(textGrid);
    textGrid->setContentsMargins(0, 0, 0, 0);

    auto* pictureRow = new QGridLayout;
    for (int index = 0; index < kPictureAnswerCount; ++index) {
        PictureSlot& slot = pictureSlots_[static_cast<size_t>(index)];
        slot.Picture = MakeLabel({}, u"imNewImageAnswer%1"_qs.arg(index));
        slot.Picture->setFixedSize(kPictureSize);
        slot.Picture->setAlignment(Qt::AlignCenter);
        slot.Picture->setFrameShape(QFrame::Box);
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
    auto* aloneLayout = new QVBoxLayout(mediaAlone_);
    aloneLayout->setContentsMargins(0, 0, 0, 0);
    mediaAnswers_ = Row{mediaMarkColumn, Grow(mediaAlone_)}.ToWidget();
    mediaAnswers_->setObjectName(u"vseMediaAnswers"_qs);

    AddGameFormattingActions(*formatting_, {.Target = [this]() -> MarkupEditor* { return current_; },
                                            .PasteQuestion = [this] { PasteFromClipboard(); },
                                            .ChooseFont =
                                                [this](int slot) {
                                                    typingSlot_ = slot;
                                                    if (current_)
                                                        ChooseFontSlot(*current_, slot);
                                                }});
    formatting_->setObjectName(u"mnuPopup"_qs);
    // The menu's keys work wherever the editor has the focus, while it is shown.
    for (QAction* action : formatting_->findChildren<QAction*>()) {
        if (!action->shortcut().isEmpty()) {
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

    Column{
        Row{u"Question Type:"_qs, type_, Space{16}, styles_[0], styles_[1], styles_[2], Stretch{}, idFrame},
        Grow(Row{Grow(Column{Grow(texts_, 2), Grow(textAnswers_, 3), pictureAnswers_, Grow(mediaAnswers_)}, 3),
                 Grow(media_, 2)}),
        bar,
    }
        .AttachTo(this, kControlSpacing);

    for (MarkupEditor* editor : Editors()) {
        editor->installEventFilter(this);
        editor->viewport()->installEventFilter(this);
        connect(editor, &QTextEdit::cursorPositionChanged, this, [this, editor] {
            if (editor == current_)
                SyncStyleButtons();
        });
        connect(editor, &MarkupEditor::PasteEntireQuestionRequested, this, [this] { PasteFromClipboard(); });
    }
    for (DraftTextEditor* answer : answers_)
        connect(answer, &QTextEdit::textChanged, this, [this] { RefreshAnswerMarks(false); });
    connect(type_, &QComboBox::activated, this,
            [this](int index) { ApplyQuestionType(static_cast<AnswerPanel>(index)); });
    connect(media_, &EditorMediaPanel::MediaChanged, this, [this] { RefreshAnswerMarks(true); });
    ApplyQuestionType(AnswerPanel::Text);
}

QuestionEditorPanel::~QuestionEditorPanel() = default;

std::array<MarkupEditor*, 7> QuestionEditorPanel::Editors() const {
    return {description_, question_, answers_[0], answers_[1], answers_[2], answers_[3], answers_[4]};
}

void QuestionEditorPanel::StartNewQuestion() {
    typingSlot_ = FontSlots::kPrimary;
    ShowContent(editing_.StartNew());
    questionId_->setText(editing_.NextNewId().Key());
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
    delete_->setEnabled(editing_.MayOverwrite());
    SetCurrentEditor(question_);
    return true;
}

void QuestionEditorPanel::ShowContent(const EditorContent& content) {
    description_->ShowText(content.Description);
    question_->ShowText(content.Text);
    ShowAnswers(content);
    media_->SetMedia(content.Media);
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
    SetMark(*textMarks_, content.TextMark);
    SetMark(*pictureMarks_, content.PictureMark);
    SetMark(*mediaMarks_, content.MediaMark);
}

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

void QuestionEditorPanel::ApplyQuestionType(AnswerPanel panel) {
    texts_->setVisible(panel != AnswerPanel::MediaOnly);
    textAnswers_->setVisible(panel == AnswerPanel::Text);
    pictureAnswers_->setVisible(panel == AnswerPanel::Pictures);
    mediaAnswers_->setVisible(panel == AnswerPanel::MediaOnly);
    media_->setVisible(panel != AnswerPanel::Pictures);
    // A media-only question shows its medium large, in place of the answers.
    QWidget& home = panel == AnswerPanel::MediaOnly ? *mediaAlone_ : media_->ViewHolder();
    if (media_->View().parentWidget() != &home)
        home.layout()->addWidget(&media_->View());
    if (panel == AnswerPanel::Text)
        media_->OfferKinds(false, false);
    else if (panel == AnswerPanel::MediaOnly)
        media_->OfferKinds(true, true);
    if (panel != AnswerPanel::Text && media_->Media().File.isEmpty() && media_->Media().Kind != MediaKind::Picture)
        media_->ChooseKind(MediaKind::Picture);
}

void QuestionEditorPanel::RefreshAnswerMarks(bool clearEmpty) {
    const bool hasMedia = !media_->Media().File.isEmpty();
    for (int index = 0; index < kTextAnswerCount; ++index) {
        const bool filled = hasMedia || !IsBlankMarkup(answers_[static_cast<size_t>(index)]->toPlainText());
        QAbstractButton* mark = textMarks_->button(index);
        if (filled) {
            mark->setEnabled(true);
        } else if (clearEmpty) {
            if (mark->isChecked())
                SetMark(*textMarks_, std::nullopt);
            mark->setEnabled(false);
        }
    }
}

void QuestionEditorPanel::ShowPictureAnswer(int slot, const QString& file) {
    QLabel* picture = pictureSlots_[static_cast<size_t>(slot)].Picture;
    const QImage image = file.isEmpty() ? QImage() : QImage(file);
    picture->setPixmap(image.isNull() ? QPixmap()
                                      : QPixmap::fromImage(image.scaled(kPictureSize - QSize(4, 4), Qt::KeepAspectRatio,
                                                                        Qt::SmoothTransformation)));
    picture->setToolTip(file);
}

void QuestionEditorPanel::LoadPictureAnswer(int slot) {
    QString start = course_.Folder();
    for (const PictureAnswer& picture : pictures_) {
        if (!IsBlankMarkup(picture.File))
            start = QFileInfo(picture.File).path();
    }
    const QString path = ShowOpenDialog(this, u"Select Image"_qs, PictureFilesFilter(), start);
    if (path.isEmpty())
        return;
    pictures_[static_cast<size_t>(slot)] = {path, true};
    ShowPictureAnswer(slot, path);
}

bool QuestionEditorPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (const PictureSlot& slot : pictureSlots_) {
            if (watched == slot.Picture)
                slot.Mark->setChecked(true);
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (MarkupEditor* editor : Editors()) {
            if (watched == editor->viewport()) {
                SelectWord(*editor, editor->cursorForPosition(static_cast<QMouseEvent*>(event)->pos()).position());
                return true;
            }
        }
    }
    auto* editor = qobject_cast<MarkupEditor*>(watched);
    if (editor && event->type() == QEvent::KeyPress) {
        // Letters and digits come out in the font chosen to type in, whatever the text around the caret has. A sign
        // font's letters are its codes, which the editor shows as their signs.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty() && key->text()[0].isLetterOrNumber() &&
            !key->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier)) {
            ChooseFontSlot(*editor, typingSlot_);
            if (typingSlot_ != FontSlots::kPrimary && !editor->isReadOnly()) {
                editor->Insert(RichText(key->text(), editor->CurrentStyle()));
                return true;
            }
        }
    }
    if (editor && event->type() == QEvent::FocusIn)
        SetCurrentEditor(editor);
    if (editor && event->type() == QEvent::FocusOut && editor != description_ && editor != question_)
        RefreshAnswerMarks(true);
    if (editor && event->type() == QEvent::ContextMenu) {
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
    current_ = editor;
    SyncStyleButtons();
}

void QuestionEditorPanel::SyncStyleButtons() {
    if (!current_ || current_->textCursor().hasSelection())
        return;
    const TextStyle style = current_->CurrentStyle();
    const std::array<bool, 3> on{style.Bold, style.Italic, style.Underline};
    for (size_t index = 0; index < styles_.size(); ++index)
        styles_[index]->setChecked(on[index]);
}

bool QuestionEditorPanel::CheckAnswers(EditorContent& content) {
    const AnswerCheck check = CompactAnswers(content, editing_.StoredAsMediaOnly());
    ShowAnswers(content);
    RefreshAnswerMarks(true);
    if (content.Panel == AnswerPanel::Text)
        textMarks_->button(kNoAnswerMark)->setEnabled(true);
    if (!check.Problem.isEmpty()) {
        MessageBox(this, check.Problem, Icon::Critical);
        return false;
    }
    return true;
}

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
    return ShowFamilyTreeForm(this, course_, trees_, editing_.Classification(),
                              {.OfferReferenceTables = course_.ReferenceTables().Exists()});
}

bool QuestionEditorPanel::Save() {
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
        if (answer != 1)
            return false;
        type_->setCurrentIndex(static_cast<int>(AnswerPanel::Text));
        ApplyQuestionType(AnswerPanel::Text);
        // The text answers have not been checked yet.
        content = Content();
        if (!CheckAnswers(content))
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
    if (!written.Warning.isEmpty())
        MessageBox(this, written.Warning, Icon::Exclamation);
    emit Saved(written.Id, isNew);
    return true;
}

void QuestionEditorPanel::Cancel() {
    const QuestionId shown = editing_.Opened();
    editing_.Close();
    emit Cancelled(shown);
}

void QuestionEditorPanel::DeleteQuestion() {
    const QuestionId id = editing_.Opened();
    if (!editing_.MayOverwrite()) {
        MessageBox(this, u"You do not have permission to delete this question."_qs, Icon::Critical);
        return;
    }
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
        return;
    }
    editing_.Close();
    emit Deleted(id);
}

void QuestionEditorPanel::PreviewQuestion() {
    if (media_->Media().Kind == MediaKind::LaunchFile) {
        media_->View().LaunchQuestionFile();
        return;
    }
    EditorContent content = Content();
    if (!CheckAnswers(content))
        return;
    try {
        PreviewDraftQuestion(this, course_, editing_.DraftOf(content, SaveTarget::Overwrite));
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
    if (data->hasImage()) {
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
    RefreshAnswerMarks(false);
    textMarks_->button(kNoAnswerMark)->setEnabled(true);
    const std::optional<int> mark = *bold > 0 ? std::optional<int>(*bold - 1) : std::nullopt;
    SetMark(*textMarks_, mark);
    if (mark)
        SetMark(*pictureMarks_, *mark < kPictureAnswerCount ? mark : std::optional<int>(kNoAnswerMark));
}

void QuestionEditorPanel::ChooseClassification() {
    (void)ShowFamilyTreeForm(this, course_, trees_, editing_.Classification(),
                             {.OfferReferenceTables = course_.ReferenceTables().Exists()});
}

QString QuestionEditorPanel::CaptureScreen() {
    QWidget* window = this->window();
    const QRect place = window->geometry();
    window->hide();
    QApplication::processEvents();
    const QScreen* screen = window->screen();
    const QString path = CaptureScreenToFile(this, QDir(course_.Home().TempFolder()).filePath(u"capture"_qs),
                                             screen ? screen->geometry() : QRect(), course_.Home().TempFolder());
    window->setGeometry(place);
    window->show();
    return path;
}
