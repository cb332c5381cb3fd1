/*
 * Asks for an exam's name and date and saves the exam to the Vault, to disk, or to both. Each main
 * button saves to one place and then offers the other. SaveToVault checks the details, looks for a
 * stored exam they would replace, asks about it, and then overwrites that exam or adds a new one.
 * hasSaved_ records any success, apart from how the window is closed. overwritten_ names the exam
 * to be replaced until the first save to the Vault succeeds.
 */
#include "exams/ui/save_exam_dialog.h"

#include <QRegularExpression>

#include "common/ui/application.h"
#include "common/ui/message_box.h"
#include "common/wording.h"
#include "exams/ui/exam_commands.h"
#include "exams/ui/exam_details.h"
#include "exams/ui/question_reports.h"
#include "platform/system/failure.h"
#include "platform/widgets/balloon_tip.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

namespace {

bool ConfirmOverwrite(QWidget* parent) {
    if (Confirm(parent, u"This exam already exists.  Would you like to overwrite it?"_qs, u"Overwrite test"_qs,
                Icon::None))
        return true;
    MessageBox(parent,
               u"If you don't want to overwrite the existing exam, you must change either the exam's name or date."_qs,
               Icon::Exclamation);
    // Reached only after a refusal, and stops the save with nothing written.
    return false;
}

}  // namespace

SaveExamDialog::SaveExamDialog(QWidget* parent, const ExamContext& context, const ExamDetails& proposal,
                               std::optional<ExamRow> overwritten)
    : QDialog(parent),
      context_(context),
      source_(proposal.Source),
      overwritten_(std::move(overwritten)),
      name_(MakeLineEdit(u"txtExamName"_qs, proposal.Name)),
      date_(MakeLineEdit(u"txtExamDate"_qs, FormatDbDate(proposal.Date))),
      tip_(new BalloonTip(this)) {
    NameWindow(this, u"frmSaveExam"_qs, ProgramTitle() + u" - [Save Exam]"_qs);
    LimitWithNotice(name_, ExamStore::kMaxNameLength, this, u"An exam name"_qs);
    // textEdited is sent for typing but not for setText, so the correction made in the handler
    // does not call it again.
    connect(name_, &QLineEdit::textEdited, this, &SaveExamDialog::RemoveIllegalCharacters);

    auto* toVault = MakePrimaryButton(u"cmdSaveVault"_qs, u"&Save to the Vault"_qs, u"document-save"_qs,
                                      [this] { SaveToVaultAndOfferDisk(); });
    auto* toDisk = MakeButton(u"cmdSaveDisk"_qs, u"Save to &Disk Drive"_qs, u"document-export"_qs,
                              [this] { SaveToDiskAndOfferVault(); });
    Column{
        MakeHeading(u"Save Exam"_qs),
        Card(Form{{u"Exam &Name"_qs, name_}, {u"Exam D&ate"_qs, date_}}),
        ButtonRow({toVault, toDisk, MakeCancelButton(this)}),
    }
        .AttachTo(this);

    // A stored exam comes with its name, so saving is the likely next step; otherwise the name
    // must be typed first.
    if (overwritten_)
        toVault->setFocus();
    else
        name_->setFocus();
}

// The name is proposed as that of the exam's file.
void SaveExamDialog::RemoveIllegalCharacters() {
    static const QRegularExpression illegal(uR"([/\\:*?"<>|])"_qs);
    if (!name_->text().contains(illegal)) {
        // The first edit that leaves the name clean takes the tip away.
        tip_->hide();
        return;
    }
    name_->setText(name_->text().remove(illegal));
    tip_->Show(name_, u"Illegal Characters"_qs, uR"(Cannot have any of the characters in the filename:  /\:*?"<>|)"_qs);
}

void SaveExamDialog::SaveToVaultAndOfferDisk() {
    const bool saved = SaveToVault(overwritten_);
    // "Also" would tell the teacher that the Vault holds the test; after a failure the disk is the way to keep it.
    const QString offer =
        saved ? u"Would you also like to save the test to disk?"_qs
              : u"The test was not saved to the %1's Vault. It is still open here, as you left it.\n\nWould you like "
                "to save it to disk instead?"_qs.arg(ShortProductName(context_.Course));
    if (Confirm(this, offer) && !SaveToDisk())
        return;
    // The window closes only if the Vault save worked and the disk copy was declined or written.
    // In every other case it stays open.
    if (saved)
        accept();
}

void SaveExamDialog::SaveToDiskAndOfferVault() {
    if (!SaveToDisk())
        return;
    const QString offer =
        u"Would you also like to save the test to the %1's Vault?"_qs.arg(ShortProductName(context_.Course));
    // Declining the Vault closes the window, as the file is already written; accepting closes it
    // only if that save works. Passing no exam to replace means that a stored one is found by name
    // and date alone.
    if (!Confirm(this, offer) || SaveToVault(std::nullopt))
        accept();
}

bool SaveExamDialog::SaveToVault(std::optional<ExamRow> replaced) {
    if (context_.Exam.IsEmpty()) {
        MessageBox(this, u"No questions were selected!"_qs);
        return false;
    }
    const std::optional<QDate> date = CheckExamDetails(*name_, *date_, context_.Time.Today());
    if (!date)
        return false;
    const ExamDetails details{name_->text().trimmed(), *date, source_};
    // A table that cannot be read stops the save as one that cannot be written does, so that the disk is offered.
    const auto saving = [this](auto work) {
        try {
            // The wait cursor belongs to the try block, so it is gone before the handler below
            // shows its message.
            const WaitCursor busy;
            work();
            return true;
        } catch (const Failure& failure) {
            MessageBox(this, u"The exam could not be saved.\n\n"_qs + MessageOf(failure), Icon::Critical);
            return false;
        }
    };
    std::optional<ExamRow> namesake;
    // Both a failed lookup and a refusal to overwrite end here, before anything is written. The
    // question is asked even when the stored exam is the one the window was opened for.
    if (!saving([&] { namesake = FindNamesake(details, replaced); }) || (namesake && !ConfirmOverwrite(this)))
        return false;

    std::vector<QuestionId> missing;
    if (!saving([&] {
            // Either call returns the ids it could not locate; they are reported below, and the
            // save still counts.
            missing = namesake ? OverwriteExam(context_, *namesake, details) : SaveAsNewExam(context_, details);
        }))
        return false;
    hasSaved_ = true;
    // If the window stays open, a second save must find its exam by name and date, not through the
    // exam it was opened with.
    overwritten_.reset();

    ReportQuestions(this, missing, u" Unable to locate question ID %1 in table quests."_qs, Icon::Critical);
    MessageBox(this, namesake
                         ? u"Test updated."_qs
                         : u"Your test has been saved to the %1's Vault."_qs.arg(ShortProductName(context_.Course)));
    return true;
}

bool SaveExamDialog::SaveToDisk() {
    const bool saved = SaveExamToDisk(this, context_, name_->text().trimmed());
    // Once true it stays true, so cancelling the disk copy does not undo an earlier save to the
    // Vault.
    hasSaved_ = hasSaved_ || saved;
    return saved;
}

std::optional<ExamRow> SaveExamDialog::FindNamesake(const ExamDetails& details,
                                                    const std::optional<ExamRow>& replaced) const {
    const ExamStore store = context_.Store();
    // With the name unchanged the exam is looked up by its id, so "Unit 1" with a new date still
    // means the same stored exam.
    if (replaced && replaced->Name.trimmed() == details.Name) {
        if (std::optional<ExamRow> stored = store.Find(replaced->Id))
            return stored;
    }
    // Reached for a changed name, for no exam to replace, or when that exam is no longer stored.
    // Here both name and date must match.
    return store.Find(details.Name, details.Date);
}
