#include "backup/transfer/transfer_run.h"

#include "backup/transfer/import_report.h"
#include "backup/transfer/row_copy.h"
#include "database/engine_errors.h"
#include "platform/system/clock.h"

namespace {

bool ConfirmFewerAnswers(const TransferJob& job) {
    const CourseDatabase& source = job.Source.Tables;
    if (!job.IsInteractiveImport() || !source.HasTable(u"quests"_qs) ||
        source.Bank().AnswerCapacity() <= job.Destination.Tables.Bank().AnswerCapacity())
        return true;
    return job.Observer.Confirm(
        u"The Zorvane Backup Folder you are restoring from has support for 5 picture answers, but the database you are "
        "restoring into only supports 4 picture answers.  If you continue, restored questions that have 5 answer "
        "pictures may be missing their 5th answer picture.  Please call Zorvane at %1 for more information.\n\n"
        "Do you want to continue anyway?"_qs.arg(job.Home.SupportContact()));
}

bool ConfirmOverwrittenQuestions(const TransferJob& job, const TransferPlan& plan) {
    if (job.Operation != OperationKind::Restore || job.Settings.Remap != RemapMode::FromId)
        return true;
    const TablePlan& questions = plan.Of(TableCode::Questions);
    QString keys;
    for (const int id : questions.Copied) {
        if (const QuestionId newId(questions.NewIds.at(id)); job.Destination.Tables.Bank().Contains(newId))
            keys += newId.Key() + u' ';
    }
    return keys.isEmpty() || job.Observer.Confirm(
                                 u"Importing these questions will overwrite the following question "
                                 "ids: \n\n%1\n\nAre you sure you want to continue?"_qs.arg(keys));
}

std::optional<QString> AskImporterName(const TransferJob& job) {
    if (job.IsBackup() || !job.Settings.Interactive || !job.Settings.OfficeMode)
        return std::nullopt;
    return job.Observer.AskText(u"Enter your name"_qs,
                                u"Big Brother requests that you enter your name, so that we may track your activity "
                                "for the sake of Homeland Security:"_qs);
}

void Commit(const TransferJob& job, PendingWrites& writes) {
    try {
        TranslatingErrors([&] { writes.Commit(); });
    } catch (const Failure& failure) {
        if (job.IsBackup())
            throw;
        throw Failure(MessageOf(failure) +
                      u"\n\nOnly part of the content may have been imported.  Its source is "
                      "unharmed, and can be imported again."_qs);
    }
}

std::optional<TransferPlan> Run(const TransferJob& job, const Clock& clock) {
    if (!ConfirmFewerAnswers(job))
        return std::nullopt;

    job.Observer.Diagnose(u"Map"_qs);
    job.Observer.Log(u"Before map"_qs);
    std::optional<HeldTables> held;
    // An import asks questions, and must not keep other programs waiting meanwhile.
    if (job.IsBackup())
        held.emplace(job.Source.Tables);
    TransferPlan plan = PlanTransfer(job);
    job.Observer.Log(u"After map"_qs);

    job.Observer.Diagnose(u"Copy"_qs);
    if (!ConfirmOverwrittenQuestions(job, plan))
        return std::nullopt;
    if (!job.IsBackup() && job.Settings.Interactive && !job.Observer.ConfirmImport(PreviewOf(job, plan)))
        return std::nullopt;
    const std::optional<QString> importer = AskImporterName(job);

    PendingWrites writes;
    PictureCopy pictures(job);
    if (!held)
        held.emplace(job.Source.Tables);
    CopyRows(job, plan, pictures, writes);
    held.reset();

    pictures.CopyFiles(plan);
    if (importer)
        AppendImportLog(job.Destination.Tables.Folder(), clock.Now(), *importer, plan, pictures.NewNumbers());
    Commit(job, writes);
    return plan;
}

}  // namespace

std::optional<TransferPlan> RunTransferJob(const TransferJob& job, const Clock& clock) {
    return TranslatingErrors([&] { return Run(job, clock); });
}
