/*
 * Edits the answers of a question on two pages, one of text editors and one of pictures, each with
 * its own row of correct marks. Show and ShowPictures fill the pane from a draft, and ReadInto
 * writes the result back into a question. The type and the correct answer live in type_ and
 * correct_, and the buttons and visible rows merely follow them through MarkCorrect and SetType.
 * Typing can change the type as well, by way of NoteEdited.
 */
#include "testmaker/editor/ui/answer_pane.h"

#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

#include "common/installation.h"
#include "database/open_course.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/picture_box.h"
#include "questions/editing/course_editing.h"
#include "questions/editing/ui/draft_text_editor.h"
#include "questions/editing/ui/formatting_bar.h"

namespace {

constexpr int kMostAnswerLines = 9;  // The field holds one digit.
const std::array kTrueFalse{u"True"_qs, u"False"_qs};

// How many answers a type displays, counted from the first. It may exceed the number of editors,
// so callers compare indexes with it and do not loop up to it.
size_t ShownAnswers(QuestionType type) {
    switch (type) {
        case QuestionType::ShortAnswer: return 1;
        case QuestionType::TrueFalse: return 2;
        default: return kMaxAnswers;
    }
}

}  // namespace

AnswerPane::AnswerPane(const OpenCourse& course)
    : bar_(new FormattingBar(u"Answers"_qs)),
      asTexts_(MakeRadioButton(u"optTextAnswers"_qs, u"Text Answers"_qs, true)),
      asPictures_(MakeRadioButton(u"optPictureAnswers"_qs, u"Picture Answers"_qs)),
      omit_(MakeRadioButton(u"optOmit"_qs, u"Omit Question"_qs)),
      pages_(new QStackedWidget),
      shuffling_(
          MakeComboBox(u"cmbShuffle"_qs, {u"Allow Shuffling"_qs, u"Prompt Before Shuffling"_qs, u"Never Shuffle"_qs})),
      lines_(MakeSpinBox(u"txtEssay"_qs, 0, kMostAnswerLines, 0)) {
    const int count = course.Bank().AnswerCapacity();
    pages_->addWidget(BuildTextAnswers(course, count));
    pages_->addWidget(BuildPictureAnswers(count));
    connect(asPictures_, &QRadioButton::toggled, pages_, [this](bool on) { pages_->setCurrentIndex(on ? 1 : 0); });
    // Radio buttons under one parent exclude each other by default, and omitting a question must
    // not undo the choice between texts and pictures.
    omit_->setAutoExclusive(false);
    // A second click would uncheck this button, but MarkCorrect checks it again, so only marking
    // an answer takes the omission back. It listens to clicked, which setChecked does not emit, so
    // MarkCorrect does not call itself.
    connect(omit_, &QRadioButton::clicked, this, [this] { MarkCorrect({}); });
    shuffling_->setAccessibleName(u"Answer shuffling"_qs);
    lines_->setAccessibleName(u"Answer Lines"_qs);

    Column{
        Row{MakeSubheading(u"Answer Options"_qs), Space{}, asTexts_, asPictures_, Stretch{}},
        Grow(pages_),
        // Below the answers, where the shuffling leaves it room, so that the options' row fits a small projector.
        Row{shuffling_, omit_, Stretch{}, u"Answer Lines:"_qs, lines_},
    }
        .AttachTo(this, 0);
    // Left until after the layout is attached, since showing a widget that has no parent would
    // open it as a window of its own.
    omit_->setVisible(course.Home().OfficeEdition());
}

QWidget* AnswerPane::BuildTextAnswers(const OpenCourse& course, int count) {
    const EditorSettings settings = EditorSettingsOf(course);
    Column rows{bar_};
    for (int index = 0; index < count; ++index) {
        auto* editor = new DraftTextEditor(u"ATXAns%1"_qs.arg(index), u"Answer %1"_qs.arg(index + 1), settings);
        editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
        connect(editor, &QTextEdit::textChanged, this, [this, index] { NoteEdited(static_cast<size_t>(index)); });
        // The bar changes its editor only when another answer gets the focus. Moving to any other
        // control leaves it linked to the last one.
        connect(qApp, &QApplication::focusChanged, editor, [this, editor](QWidget*, QWidget* focused) {
            if (focused == editor)
                bar_->LinkTo(editor);
        });
        editors_.push_back(editor);
        textRows_.push_back(Row{MakeCorrectOption(textOptions_, u"OptCorrect"_qs, index), Grow(editor)}.ToWidget());
        rows.Add(Grow(textRows_.back()));
    }
    // Holds the room of the hidden rows, so that True and False keep the height of an answer.
    trueFalseRoom_ = new QWidget;
    trueFalseRoom_->hide();
    // With five answers the spare room weighs as much as three rows, beside the two that True and
    // False use. The minimum of 1 keeps the stretch positive for small counts.
    rows.Add(Grow(trueFalseRoom_, std::max(count - static_cast<int>(kTrueFalse.size()), 1)));
    QWidget* page = rows.Spacing(4).ToWidget();
    page->setObjectName(u"frameTextAnswers"_qs);
    return page;
}

QWidget* AnswerPane::BuildPictureAnswers(int count) {
    Row cells;
    for (int index = 0; index < count; ++index) {
        auto* picture = new PictureBox(u"ImageManAnswers%1"_qs.arg(index + 1));
        QRadioButton* option = MakeCorrectOption(pictureOptions_, u"optPic"_qs, index);
        // Goes through the button, so a click on the picture marks the answer in the same way, and
        // does nothing while the button is disabled.
        picture->Clicked = [option] { option->click(); };
        pictures_.push_back(picture);
        pictureCells_.push_back(Column{Grow(picture), Aligned(option, Qt::AlignHCenter)}.ToWidget());
        cells.Add(Grow(pictureCells_.back()));
    }
    QPushButton* edit = MakeButton(u"CmdAnswerImages"_qs, u"Edit Pictures"_qs, u"insert-image"_qs,
                                   [this] { emit EditPicturesRequested(); });
    edit->setToolTip(u"Gives the answers pictures or equations."_qs);
    QWidget* page = Column{Grow(cells), Row{Stretch{}, edit, Stretch{}}}.ToWidget();
    page->setObjectName(u"framePictureAnswers"_qs);
    return page;
}

QRadioButton* AnswerPane::MakeCorrectOption(QList<QRadioButton*>& options, const QString& name, int index) {
    QRadioButton* option = MakeRadioButton(name + QString::number(index), u"&%1"_qs.arg(index + 1));
    option->setToolTip(u"Answer %1 is the correct one"_qs.arg(index + 1));
    // MarkCorrect sets all marks: an exclusive group could not be left without one, and in any other group the
    // keyboard reaches only one button.
    option->setAutoExclusive(false);
    options << option;
    connect(option, &QRadioButton::clicked, this, [this, index] { MarkCorrect(index); });
    return option;
}

void AnswerPane::Show(const QuestionDraft& draft) {
    const Question& question = draft.Content;
    for (size_t index = 0; index < editors_.size(); ++index) {
        // A true/false question gets the fixed words whatever is stored in its first two answers.
        // Texts beyond those are still loaded into the hidden editors.
        const bool isForced = question.Type == QuestionType::TrueFalse && index < kTrueFalse.size();
        editors_[index]->ShowText(isForced ? kTrueFalse[index] : question.Answers[index].Text);
    }
    // Must follow the texts: filling an editor can reach NoteEdited, which may switch to multiple
    // choice while the previous question's type is still set.
    SetType(question.Type);
    MarkCorrect(question.CorrectIndex);
    // Corrects what MarkCorrect has just done. A new question without a correct answer is merely
    // unfinished, while a stored one was left so and counts as omitted.
    omit_->setChecked(draft.IsStored() && !question.CorrectIndex);
    shuffling_->setCurrentIndex(static_cast<int>(question.Shuffling));
    // A stored 12 raises the limit to 12. Under a limit of 9 the box would cut it down, and
    // ReadInto would then change the question unasked.
    lines_->setMaximum(std::max(kMostAnswerLines, question.AnswerLines));
    lines_->setValue(question.AnswerLines);
    bar_->LinkTo(editors_.front());
}

// Also picks the page: checking either button unchecks the other, and the toggled signal of
// asPictures_ turns the stack.
void AnswerPane::ShowPictures(const QuestionDraft& draft, const CoursePictures& pictures) {
    for (size_t index = 0; index < pictures_.size(); ++index)
        pictures_[index]->SetPicture(draft.AnswerImage(static_cast<int>(index), pictures));
    (draft.HasAnswerPictures() ? asPictures_ : asTexts_)->setChecked(true);
}

void AnswerPane::ReadInto(Question& question) const {
    // Hidden rows are read as well, so a text out of sight is not lost. Answers beyond the editors
    // keep what the question already has.
    for (size_t index = 0; index < editors_.size(); ++index)
        question.Answers[index].Text = editors_[index]->Text();
    question.Type = type_;
    question.CorrectIndex = correct_;
    question.Shuffling = static_cast<AnswerShuffling>(shuffling_->currentIndex());
    question.AnswerLines = lines_->value();
}

void AnswerPane::SetEditable(bool editable) {
    for (DraftTextEditor* editor : editors_)
        editor->SetEditable(editable);
    // The marks on both pages are locked together. The switch between texts and pictures is left
    // alone, so a reader can still look at either.
    for (QRadioButton* option : textOptions_ + pictureOptions_)
        option->setEnabled(editable);
    bar_->SetButtonsEnabled(editable);
    omit_->setEnabled(editable);
    shuffling_->setEnabled(editable);
    lines_->setEnabled(editable);
}

bool AnswerPane::ShowsPictures() const {
    return asPictures_->isChecked();
}

void AnswerPane::MarkCorrect(std::optional<int> index) {
    correct_ = index;
    // Both lists were built from the same count, so one index serves both, and the mark stays the
    // same when the page changes. An empty index equals no number and clears them all.
    for (int answer = 0; answer < textOptions_.size(); ++answer) {
        textOptions_[answer]->setChecked(answer == index);
        pictureOptions_[answer]->setChecked(answer == index);
    }
    omit_->setChecked(!index);
}

/// Writing a second answer makes the question multiple choice. So does any text that its type would hide or replace.
void AnswerPane::NoteEdited(size_t index) {
    const DraftTextEditor& editor = *editors_[index];
    // Clearing an answer never changes the type.
    if (editor.document()->isEmpty())
        return;
    // The focus tells typing from text that the program fills in. The first answer does not count,
    // because a short answer question has one too.
    const bool isTyped = index > 0 && window()->focusWidget() == &editor;
    const bool isHidden = index >= ShownAnswers(type_);
    // The order matters: once isHidden is false, a true/false index is below 2 and can be looked
    // up in kTrueFalse.
    if (isTyped || isHidden || (type_ == QuestionType::TrueFalse && editor.toPlainText() != kTrueFalse[index]))
        SetType(QuestionType::MultipleChoice);
}

void AnswerPane::SetType(QuestionType type) {
    type_ = type;
    // Rows are only hidden, never emptied, so their texts return when the type changes back.
    for (size_t index = 0; index < editors_.size(); ++index) {
        textRows_[index]->setVisible(index < ShownAnswers(type));
        pictureCells_[index]->setVisible(index < ShownAnswers(type));
    }
    trueFalseRoom_->setVisible(type == QuestionType::TrueFalse);
}
