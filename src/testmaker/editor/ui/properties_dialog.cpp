#include "testmaker/editor/ui/properties_dialog.h"

#include "common/ui/message_box.h"
#include "common/ui/save_choice.h"
#include "exams/question_writer.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "testmaker/editor/attribute_names.h"
#include "testmaker/shell/workspace.h"
#include "trees/ui/classification_window.h"

namespace {

constexpr std::pair<QuestionType, const char*> kOfferedTypes[] = {
    {QuestionType::NotClassified, "Not Classified"},
    {QuestionType::MultipleChoice, "Multiple Choice"},
    {QuestionType::ShortAnswer, "Short Answer"},
    {QuestionType::FillIn, "Fill in the Blanks"},
    {QuestionType::ExtendedResponse, "Extended Response"},
    {QuestionType::TrueFalse, "True/False"},
    {QuestionType::Slots, "Slot Completions"},
    {QuestionType::Diagram, "Diagram on Answer Sheet"},
    {QuestionType::ThematicEssay, "Thematic Essay"},
    {QuestionType::DbqDocument, "DBQ Document"},
    {QuestionType::LinkedPassage, "Linked Passage Question"},
    {QuestionType::Instruction, "Instructions"},
    {QuestionType::InstructionTemplate, "Instruction Template"},
    {QuestionType::PageBreak, "PAGE BREAK"},
    {QuestionType::GeneratedMath, "Generated Math Question"},
};

/// A ground around the control that turns yellow while it needs the teacher's attention.
QWidget* MakeAttentionMark(const QString& name, QWidget* control) {
    QWidget* mark = Row{control}.ToWidget(4);
    mark->setObjectName(name);
    QPalette colors = mark->palette();
    colors.setColor(QPalette::Window, QColor(255, 236, 140));
    mark->setPalette(colors);
    return mark;
}

class PropertiesDialog : public QDialog {
public:
    PropertiesDialog(QWidget* parent, Workspace& work, QuestionDraft& draft, PropertiesMode mode)
        : QDialog(parent), work_(work), draft_(draft), mode_(mode) {
        NameWindow(this, u"frmQuestionProperties"_qs, u"Question Properties"_qs);
        FillTypes();
        calculator_->setChecked(draft.Content.CalculatorNeeded);
        type_->setEnabled(IsEditing());
        calculator_->setEnabled(IsEditing());
        const bool mayChange = IsEditing() || MayChangeQuestion(draft.Content, work.User);
        classify_->setEnabled(mayChange);
        ungroup_->setEnabled(mayChange);

        Column{
            Card(u"Question Type"_qs, Column{typeMark_, calculator_}),
            work.Course.Bank().HasTaxonomy() ? BuildAttributes() : nullptr,
            Row{Grow(classifyMark_), Grow(ungroup_)},
            Stretch{},
            ButtonRow({MakePrimaryButton(u"btnBack"_qs, u"&Back"_qs, {}, [this] { FinishIfComplete(); })}),
        }
            .AttachTo(this);
        if (!SharesDescription(draft, work.Course))
            ungroup_->hide();
        setMinimumWidth(360);
    }

    /// Closing applies what Back would, but is not refused.
    void reject() override {
        RunCommand([this] { FinishIfComplete(); });
        if (isVisible())
            QDialog::reject();
    }

private:
    bool IsEditing() const { return mode_ == PropertiesMode::Editing; }
    QuestionType ChosenType() const { return static_cast<QuestionType>(type_->currentData().toInt()); }

    void FillTypes() {
        for (const auto& [type, name] : kOfferedTypes)
            type_->addItem(QString::fromLatin1(name), static_cast<int>(type));
        type_->setMaxVisibleItems(type_->count());
        type_->setAccessibleName(u"Question Type"_qs);
        type_->setCurrentIndex(type_->findData(static_cast<int>(draft_.Content.Type)));
        connect(type_, &QComboBox::currentIndexChanged, this, [this] {
            if (ChosenType() != QuestionType::PageBreak)
                return;
            MessageBox(this, u"You can NOT make a question a PageBreak."_qs);
            type_->setCurrentIndex(0);
        });
        connect(type_, &QComboBox::currentIndexChanged, this, [this] { ClearSettledMarks(); });
    }

    QWidget* BuildAttributes() {
        const CourseSettings& settings = work_.Course.Settings();
        const QuestionAttributes stored = QuestionAttributes::FromStored(draft_.Content.Taxonomy);
        Column content;
        for (const int group : {0, 1}) {
            const QStringList names = QStringList{u"<Not Classified>"_qs} + AttributeNames(settings, group);
            if (names.size() == 1)
                continue;
            QComboBox* list = MakeComboBox(group == 0 ? u"cboGroupA"_qs : u"cboGroupB"_qs, names);
            list->setCurrentIndex(stored.Entries[group]);
            list->setAccessibleName(settings.TaxonomyTitle(group));
            attributes_[group] = list;
            content.Add(MakeLabel(settings.TaxonomyTitle(group), u"lblG%1"_qs.arg(group + 1))).Add(list);
        }
        if (!attributes_[0] && !attributes_[1])
            content.Add(MakeHint(u"No Question Attributes found."_qs, u"lblNoTax"_qs));
        QWidget* card = Card(u"Question Attributes"_qs, content);
        card->setObjectName(u"frameTax"_qs);
        return card;
    }

    void Ungroup() {
        const QString question = u"Are you sure you wish to ungroup this question?"_qs;
        if (MessageBox(this, question, Buttons::YesNo, Icon::Question, {}, 2) != Reply::Yes)
            return;
        if (IsEditing()) {
            draft_.LeaveGroup();
        } else {
            UngroupQuestion(work_.Course, draft_.Content.Id);
            draft_.Content.Group = work_.Course.Bank().GroupOf(draft_.Content.Id);
        }
        ungroup_->setEnabled(false);
    }

    bool CheckComplete() {
        const bool unclassified = !draft_.IsClassified();
        const bool untyped = !unclassified && ChosenType() == QuestionType::NotClassified;
        classifyMark_->setAutoFillBackground(unclassified);
        typeMark_->setAutoFillBackground(untyped);
        update();
        if (unclassified) {
            MessageBox(this, u"Question is not classified. Please associate the question with a category."_qs,
                       Icon::Exclamation, u"Not Classified"_qs);
        } else if (untyped) {
            MessageBox(this,
                       u"Question does not have a type. Please Choose a question type from the dropdown highlighted "
                       "below."_qs,
                       Icon::Exclamation, u"Does not have a type"_qs);
        }
        return !unclassified && !untyped;
    }

    /// A mark goes once the teacher has seen to what it asked for.
    void ClearSettledMarks() {
        if (draft_.IsClassified())
            classifyMark_->setAutoFillBackground(false);
        if (ChosenType() != QuestionType::NotClassified)
            typeMark_->setAutoFillBackground(false);
    }

    bool ApplyType() {
        if (ChosenType() == QuestionType::TrueFalse && draft_.Content.Type != QuestionType::TrueFalse) {
            if (TrueFalseLosesAnswers(draft_) &&
                !ConfirmDiscard(this, u"this question's answers, to have \"True\" and \"False\" in their place"_qs))
                return false;
            draft_.BecomeTrueFalse();
        }
        draft_.Content.Type = ChosenType();
        return true;
    }

    void FinishIfComplete() {
        if (IsEditing()) {
            if (!CheckComplete() || !ApplyType())
                return;
            draft_.Content.CalculatorNeeded = calculator_->isChecked();
        }
        ApplyAttributes();
        accept();
    }

    void ApplyAttributes() {
        const QuestionAttributes before = QuestionAttributes::FromStored(draft_.Content.Taxonomy);
        QuestionAttributes chosen = before;
        for (const int group : {0, 1}) {
            if (attributes_[group])
                chosen.Entries[group] = std::max(attributes_[group]->currentIndex(), 0);
        }
        if (chosen.Entries == before.Entries)
            return;
        if (!IsEditing())
            WriteQuestionAttributes(work_.Course, draft_.Content.Id, chosen);
        draft_.Content.Taxonomy = chosen.Stored();
    }

    Workspace& work_;
    QuestionDraft& draft_;
    PropertiesMode mode_;
    QComboBox* type_ = MakeComboBox(u"QuestionType"_qs);
    QWidget* typeMark_ = MakeAttentionMark(u"attQT"_qs, type_);
    QCheckBox* calculator_ = MakeCheckBox(u"chkCalcQuestion"_qs, u"Calculator &Needed"_qs);
    std::array<QComboBox*, 2> attributes_{};
    QPushButton* classify_ = MakeButton(u"btnClass"_qs, u"&Classify"_qs, u"tag"_qs, [this] {
        ClassifyDraft(this, work_, draft_, mode_);
        ClearSettledMarks();
    });
    QWidget* classifyMark_ = MakeAttentionMark(u"attCL"_qs, classify_);
    QPushButton* ungroup_ = MakeButton(u"btnUngroup"_qs, u"&Ungroup"_qs, u"object-ungroup"_qs, [this] { Ungroup(); });
};

}  // namespace

void ShowQuestionProperties(QWidget* parent, Workspace& work, QuestionDraft& draft, PropertiesMode mode) {
    PropertiesDialog(parent, work, draft, mode).exec();
}

void ClassifyDraft(QWidget* parent, Workspace& work, QuestionDraft& draft, PropertiesMode mode) {
    Question& question = draft.Content;
    PendingClassification pending{draft.Standards, question.ReferenceTable, question.Difficulty};
    const ClassificationRequest request{.SaveTo = mode == PropertiesMode::Browsing ? question.Id : QuestionId(),
                                        .OfferReferenceTables = work.Course.ReferenceTables().Exists()};
    if (!ShowFamilyTreeForm(parent, work.Course, work.Trees, pending, request))
        return;
    draft.Standards = pending.Standards;
    question.ReferenceTable = pending.ReferenceTable;
    question.Difficulty = pending.Difficulty;
}
