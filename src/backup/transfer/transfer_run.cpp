#include "backup/transfer/transfer_run.h"

#include "backup/transfer/import_report.h"
#include "backup/transfer/node_copy.h"
#include "backup/transfer/row_copy.h"
#include "common/wording.h"
#include "database/engine_errors.h"
#include "database/import_undo.h"
#include "platform/system/clock.h"
#include "platform/system/paths.h"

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

QString FirstKeys(const std::vector<int>& ids) {
    QStringList keys;
    for (const int id : ids)
        keys << FormatRecordKey(id);
    return JoinFirstFew(keys);
}

/// The sentence with the number of the questions for %1 and their first ids for %2, in the run's log and for the
/// teacher; nothing without questions.
QStringList TellOfQuestions(const TransferJob& job, const QString& sentence, const std::vector<int>& ids) {
    if (ids.empty())
        return {};
    const QString told =
        sentence.arg(FormatCountWithNoun(std::ssize(ids), u"question"_qs, u"questions"_qs), FirstKeys(ids));
    job.Observer.Log(told);
    return {told};
}

/// Going on would replace an earlier backup, which may be the last to hold these pictures.
QStringList AcceptDamagedPictures(const TransferJob& job, const std::vector<int>& damaged) {
    if (damaged.empty())
        return {};
    const QString problem = u"%1 could not be read from the course's image archive (%2)."_qs.arg(
        FormatCountWithNoun(std::ssize(damaged), u"picture"_qs, u"pictures"_qs), FirstKeys(damaged));
    job.Observer.Log(problem);
    if (!job.IsBackup())
        throw Failure(problem + u"  Nothing was imported."_qs);
    if (!job.Settings.Interactive ||
        !job.Observer.Confirm(problem + u"\n\nDo you want to make an incomplete backup anyway?"_qs))
        throw Failure(problem + u"  No backup was made."_qs);
    return {problem};
}

/// A normal import passes over the published questions of its own course, and over ids beyond the teachers' range.
QStringList QuestionsLeftOut(const TransferJob& job, const TransferPlan& plan) {
    if (job.KeepsIds())
        return {};
    std::vector<int> missing = job.Selection.Ids(TableCode::Questions);
    std::erase_if(missing, [&](int id) {
        return plan.Of(TableCode::Questions).NewIds.contains(id) || IsReservedInstructionId(QuestionId(id)) ||
               (job.SameCourse && job.Destination.Tables.Bank().Contains(QuestionId(id)));
    });
    return TellOfQuestions(job,
                           u"%1 that this course does not have could not be imported, because only the ID#s of "
                           "user-made questions are taken (%2)."_qs,
                           missing);
}

QStringList NoteQuestionsFiledElsewhere(const TransferJob& job, const TransferPlan& plan) {
    std::vector<int> newIds;
    for (const int id : QuestionsFiledOnlyElsewhere(job, plan))
        newIds.push_back(plan.Of(TableCode::Questions).NewIds.at(id));
    return TellOfQuestions(
        job,
        u"Filed only under categories of the course that they came from, which this course does not have: %1 (%2).  "
        "They keep those categories, but stand in none of this course's until they are filed under one."_qs,
        newIds);
}

/// Keeps aside every file of the tables that the import writes, including those that are still missing. A table that it
/// opened but did not change, such as one over which a restore brought nothing new, needs no copy.
void KeepTables(ImportUndo& undo, const PendingWrites& writes) {
    for (const QString& table : writes.Tables())
        undo.KeepTable(table);
}

/// The tables, pictures and log of an import stand together, or the course goes back to what it was.
void CommitImport(const TransferJob& job, const TransferPlan& plan, PendingWrites& writes, PictureCopy& pictures,
                  const std::optional<QString>& importer, const Clock& clock, QStringList& shortfalls) {
    const QString folder = job.Destination.Tables.Folder();
    ImportUndo undo(folder);
    try {
        KeepTables(undo, writes);
        // Only an import that asked for the importer's name writes to the log.
        if (importer)
            undo.Keep(ResolvePath(folder, u"importlog.txt"_qs));
        undo.Seal();
    } catch (const Failure& failure) {
        undo.Undo();
        throw Failure(MessageOf(failure) +
                      u"\n\nNothing was imported.  Its source is unharmed, and can be imported "
                      "again."_qs);
    }
    try {
        TranslatingErrors([&] { writes.Commit(&undo); });
        pictures.CopyFiles(plan, &undo);
        shortfalls += AcceptDamagedPictures(job, pictures.Damaged());
        if (importer)
            AppendImportLog(folder, clock.Now(), *importer, plan, pictures.NewNumbers());
        if (job.LastSteps)
            job.LastSteps(plan, undo);
        undo.Finish();
    } catch (const Failure& failure) {
        writes.Abandon();
        job.Destination.Tables.CloseTables();
        job.Destination.Users.CloseTables();
        try {
            undo.Undo();
        } catch (const Failure& undoing) {
            throw Failure(MessageOf(failure) + u"\n\n"_qs + MessageOf(undoing) +
                          u"\n\nThe course is not yet as it was before.  The next import or restore into it puts it "
                          "back before anything else; import only then."_qs);
        }
        throw Failure(MessageOf(failure) +
                      u"\n\nNothing was imported.  Its source is unharmed, and can be imported "
                      "again."_qs);
    }
}

std::optional<TransferResult> Run(const TransferJob& job, const Clock& clock) {
    if (!ConfirmFewerAnswers(job))
        return std::nullopt;

    job.Observer.Diagnose(u"Map"_qs);
    job.Observer.Log(u"Before map"_qs);
    std::optional<HeldTables> held;
    // An interactive import asks questions while it plans, and must not keep other programs waiting meanwhile. Held
    // tables are also read without looking at their headers again and again.
    if (job.IsBackup() || !job.Settings.Interactive)
        held.emplace(job.Source.Tables);
    TransferPlan plan = PlanTransfer(job);
    // The questions that an import asks from here on let go of its source as well.
    if (!job.IsBackup())
        held.reset();
    job.Observer.Log(u"After map"_qs);

    job.Observer.Diagnose(u"Copy"_qs);
    if (!ConfirmOverwrittenQuestions(job, plan))
        return std::nullopt;
    if (!job.IsBackup() && job.Settings.Interactive && !job.Observer.ConfirmImport(PreviewOf(job, plan)))
        return std::nullopt;
    const std::optional<QString> importer = AskImporterName(job);

    QStringList shortfalls = QuestionsLeftOut(job, plan);
    const QStringList notes = NoteQuestionsFiledElsewhere(job, plan);
    PendingWrites writes;
    PictureCopy pictures(job);
    if (!held)
        held.emplace(job.Source.Tables);
    CopyRows(job, plan, pictures, writes);
    held.reset();

    if (job.IsBackup()) {
        pictures.CopyFiles(plan);
        shortfalls += AcceptDamagedPictures(job, pictures.Damaged());
        TranslatingErrors([&] { writes.Commit(); });
    } else {
        CommitImport(job, plan, writes, pictures, importer, clock, shortfalls);
    }
    return TransferResult{std::move(plan), shortfalls, notes};
}

}  // namespace

std::optional<TransferResult> RunTransferJob(const TransferJob& job, const Clock& clock) {
    return TranslatingErrors([&] { return Run(job, clock); });
}
