/*
 * Edits the caller's QuestionFilter in place through check boxes, radio buttons and an exam
 * chooser. A click on a type or on the generated questions writes to the filter and relists at
 * once, and a type also closes the panel. The exam controls all end in ApplyExamFilter, which
 * keeps filter, check box and description in step but does not relist.
 */
#include "testmaker/selection/ui/filter_panel.h"

#include <QEvent>

#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "testmaker/selection/ui/exam_filter_dialog.h"

// The click handlers outlive this call, so they copy `relist`; `context` and `filter` are kept by
// reference and must outlive the panel.
FilterPanel::FilterPanel(const ExamContext& context, QuestionFilter& filter, const Command& relist)
    : ToolPanel(u"c1Filter"_qs),
      context_(context),
      filter_(filter),
      byExam_(MakeCheckBox(u"chkFilterByExam"_qs, u"Filter by exam"_qs)),
      description_(MakeLineEdit(u"txtExamFilterDescript"_qs)) {
    const auto option = [&](TypeFilter types, const QString& caption) {
        QRadioButton* button =
            MakeRadioButton(u"optTypeFilter%1"_qs.arg(static_cast<int>(types)), caption, filter.Types == types);
        RunOnClick(button, [this, types, relist] {
            filter_.Types = types;
            Close();
            relist();
        });
        return button;
    };
    QCheckBox* generated = MakeCheckBox(u"chkGenerated"_qs, u"Show Generated Questions"_qs, filter.ShowGenerated);
    RunOnClick(generated, [this, generated, relist] {
        filter_.ShowGenerated = generated->isChecked();
        relist();
    });
    RunOnClick(byExam_, [this] { FilterByExam(byExam_->isChecked()); });
    description_->setAccessibleName(u"Chosen exams"_qs);
    description_->setReadOnly(true);
    description_->installEventFilter(this);

    SetContent(Column{Row{option(TypeFilter::All, u"All Questions"_qs),
                          option(TypeFilter::MultipleChoice, u"Multiple Choice Only"_qs),
                          option(TypeFilter::FreeResponse, u"Free Response Only"_qs), Stretch{}, generated}
                          .Spacing(18),
                      Row{byExam_, Grow(description_),
                          MakeButton(u"btnExamFilterEdit"_qs, u"Choose..."_qs, {}, [this] { ChooseExams(); })}},
               u"btnCloseFilter"_qs);
    setFocusProxy(generated);
}

// The constructor installs this on the description field, which is read-only, so a double click
// there opens the chooser. Returning true keeps the click from the field, which would select a
// word.
bool FilterPanel::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::MouseButtonDblClick)
        return false;
    RunCommand([this] { ChooseExams(); });
    return true;
}

// Switching off keeps the chosen exams, so switching on again reuses them without asking.
void FilterPanel::FilterByExam(bool on) {
    if (on && !filter_.ChosenExams)
        ChooseExams();
    else
        ApplyExamFilter(on);
}

// After a cancel an earlier choice still stands and is applied. Without one the filter goes off,
// which also clears the check box that the click had just set.
void FilterPanel::ChooseExams() {
    if (std::optional<ExamChoice> choice = ChooseFilterExams(this, context_))
        filter_.ChosenExams = std::move(choice);
    ApplyExamFilter(filter_.ChosenExams.has_value());
}

// `on` requires ChosenExams to hold a value, which both callers see to.
void FilterPanel::ApplyExamFilter(bool on) {
    filter_.SetFilterByExam(on);
    byExam_->setChecked(on);
    if (on)
        description_->setText(filter_.ChosenExams->Description);
}
