/*
 * Caps the number of answer choices through a check box and a list of counts. LoadAnswerCounts
 * fills the list from the questions and shows the stored limit. User actions go through Apply,
 * which writes the limit back to the options.
 */
#include "printing/schemes/ui/answer_limit_box.h"

#include <algorithm>

#include "database/question.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "printing/schemes/print_options.h"

AnswerLimitBox::AnswerLimitBox(PrintOptions& options)
    : options_(options),
      restrict_(MakeCheckBox(u"chkMaxAnswers"_qs, u"Restrict exam to"_qs)),
      count_(MakeComboBox(u"cboMaxAnswers"_qs)) {
    count_->setAccessibleName(u"Answer choices at most"_qs);
    Row{restrict_, count_, u"answer choices"_qs, Stretch{}}.AttachTo(this, 0);
    // activated and clicked fire for user actions, not for changes made by code, so
    // LoadAnswerCounts can set the widgets without writing to the settings.
    connect(count_, &QComboBox::activated, this, &AnswerLimitBox::Apply);
    connect(restrict_, &QCheckBox::clicked, this, [this](bool on) {
        count_->setEnabled(on);
        if (!on)
            count_->setCurrentIndex(count_->count() - 1);
        Apply();
    });
}

void AnswerLimitBox::LoadAnswerCounts(const ExamEntries& entries) {
    int mostAnswers = 1;
    int mostShown = 1;
    for (const SelectedQuestion& entry : entries) {
        mostAnswers = std::max(mostAnswers, entry.AnswerCount);
        mostShown = std::max(mostShown, static_cast<int>(entry.AnswerOrder.size()));
    }
    count_->clear();
    for (int count = 2; count <= mostAnswers; ++count)
        count_->addItem(QString::number(count), count);

    const int limit = options_.Settings().MaxAnswerChoices;
    restrict_->setChecked(limit < mostAnswers);
    restrict_->setEnabled(count_->count() > 0);
    // With at most 5 answers and a limit of 3, the box is ticked and shows 3. With a limit of 5 or
    // more it is unticked and shows mostShown. A value not in the list gives -1, no selection.
    count_->setCurrentIndex(count_->findData(restrict_->isChecked() ? limit : mostShown));
    count_->setEnabled(restrict_->isChecked());
}

void AnswerLimitBox::Apply() {
    const int limit =
        restrict_->isChecked() && count_->currentIndex() >= 0 ? count_->currentData().toInt() : kMaxAnswers;
    options_.Adjust([limit](PrintSettings& settings) { settings.MaxAnswerChoices = limit; });
}
