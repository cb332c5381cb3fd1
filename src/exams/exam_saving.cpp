/*
 * Saves the exam being edited as a new stored exam, over an existing one, or to a file. The
 * database saves first collect the rows, then settle the print scheme where it is to be stored,
 * write, and end in a common step that marks the exam saved. Collecting comes first because it
 * throws when no row is left, whereas choosing a scheme may already store one and change the
 * exam's own. Questions that are gone from the bank are skipped and returned to the caller.
 */
#include "exams/exam_saving.h"

#include <algorithm>

#include "common/debug_log.h"
#include "exams/exam_file.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"

namespace {

struct RowsToSave {
    std::vector<ExamQuestionRow> Rows;
    std::vector<QuestionId> Missing;
};

bool HasSeveralPrintedVersions(const CurrentExam& exam) {
    return exam.PrintedVersions().size() > 1;
}

/// The printed versions under their own numbers when there are several, else the entries as `version`.
RowsToSave CollectRows(const ExamContext& context, int version) {
    const CurrentExam& exam = context.Exam;
    RowsToSave result;
    // The missing questions are determined once, from the entries; the same list then filters
    // every printed version. Page breaks are kept without a look into the bank.
    for (const SelectedQuestion& entry : exam.Entries()) {
        if (!entry.IsPageBreak() && !context.Bank().Contains(entry.Id))
            result.Missing.push_back(entry.Id);
    }

    const auto collect = [&](const ExamEntries& entries, int number) {
        for (const SelectedQuestion& entry : entries) {
            if (std::ranges::find(result.Missing, entry.Id) == result.Missing.end())
                result.Rows.push_back(MakeExamQuestionRow(entry, exam.FindShortAnswer(entry.Id), number));
        }
    };
    // Three printed versions are stored as 0, 1 and 2, whatever `version` says. A single printed
    // version is not used; the entries are saved instead.
    if (HasSeveralPrintedVersions(exam)) {
        int number = 0;
        for (const ExamEntries& printed : exam.PrintedVersions())
            collect(printed, number++);
    } else {
        collect(exam.Entries(), version);
    }
    if (result.Rows.empty())
        throw Failure(u"None of the exam's questions is in the question bank any more."_qs);
    return result;
}

/// Stores the present print settings for this exam alone. False when nobody can tell what they are.
bool MakePrivateScheme(const ExamContext& context) {
    if (!context.PrintSchemeXml)
        return false;
    const PrintSchemeRow scheme = context.Course.PrintSchemes().AppendWithNewId(
        {.Owner = context.User.Id, .Name = ExamPrintScheme::kPrivateName.toString(), .Xml = context.PrintSchemeXml()});
    if (context.PrintSchemeStored)
        context.PrintSchemeStored(scheme.Id);
    // From now on the exam names a stored scheme, so the next save finds it by its id instead of
    // storing another private one.
    context.Exam.SetPrintScheme({scheme.Id, scheme.Name});
    return true;
}

// Settings without a stored scheme become a private one if their text can be had. A chosen scheme
// is used if it is still stored, which one named by a file need not be. Everything else falls back
// to the user's own default scheme, and then to the general default.
PrintSchemeId FindScheme(const ExamContext& context) {
    const ExamPrintScheme chosen = context.Exam.PrintScheme();
    const Table<PrintSchemeRow> schemes = context.Course.PrintSchemes();
    if (chosen.Id.IsBlank() || chosen.IsCurrentOptions()) {
        // When no private scheme can be made, control goes on to the search for a default below.
        if (MakePrivateScheme(context))
            return context.Exam.PrintScheme().Id;
    } else if (chosen.Name != ExamPrintScheme::kDefaultName && schemes.Contains(chosen.Id)) {
        return chosen.Id;
    }
    for (const PrintSchemeRow& scheme : schemes.Rows()) {
        if (scheme.IsDefault && scheme.Owner == context.User.Id)
            return scheme.Id;
    }
    return kDefaultPrintSchemeId;
}

/// The scheme that the exam is stored with becomes the current one, so that a file saved next names it.
PrintSchemeId ChooseScheme(const ExamContext& context) {
    // FindScheme must run before the test below, as it may replace the current options with a
    // private scheme. If they are still current options, their settings could not be stored, and
    // the exam keeps them while the stored exam gets a default scheme.
    const PrintSchemeId id = FindScheme(context);
    const std::optional<PrintSchemeRow> scheme = context.Course.PrintSchemes().Find(id);
    if (scheme && !context.Exam.PrintScheme().IsCurrentOptions())
        context.Exam.SetPrintScheme({id, scheme->Name.trimmed()});
    return id;
}

/// A question remembers the first exam that it was saved in.
void NoteFirstExam(const ExamContext& context, ExamId exam) {
    const Table<QuestionHeadRow> questions = context.Course.QuestionHeads();
    TableBatch batch = questions.BeginBatch();
    for (const SelectedQuestion& entry : context.Exam.Entries()) {
        // Entries without a row in this table are passed over.
        std::optional<QuestionHeadRow> question = questions.Find(entry.Id);
        if (question && question->Exam.IsBlank()) {
            question->Exam = exam;
            questions.Update(*question);
        }
    }
    batch.Commit();
}

// MarkSaved comes last, so that the exam still counts as changed when an earlier step throws.
void FinishSaving(const ExamContext& context, ExamId id, int version, const ExamDetails& details) {
    context.Store().SetSource(id, details.Source);
    NoteFirstExam(context, id);
    WriteDebugLog(u"Saved exam %1 with %2 entries"_qs.arg(id.Key()).arg(context.Exam.EntryCount()));
    context.Exam.MarkSaved(id, version);
}

}  // namespace

std::vector<QuestionId> SaveAsNewExam(const ExamContext& context, const ExamDetails& details) {
    auto [rows, missing] = CollectRows(context, 0);
    const ExamRow exam{
        .Owner = context.User.Id, .Name = details.Name, .Date = details.Date, .PrintScheme = ChooseScheme(context)};
    FinishSaving(context, context.Store().Create(exam, std::move(rows)), 0, details);
    return missing;
}

std::vector<QuestionId> OverwriteExam(const ExamContext& context, ExamRow stored, const ExamDetails& details) {
    WriteDebugLog(u"Overwriting exam "_qs + stored.Name);
    const ExamStore store = context.Store();
    // Empty means that all stored versions are replaced. A number is set only when one version is
    // saved over an exam that has several: with 0, 1 and 2 stored and 1 loaded, only version 1 is
    // rewritten and the others stay.
    std::optional<int> version;
    if (!HasSeveralPrintedVersions(context.Exam) && store.Versions(stored.Id).size() > 1)
        version = context.Exam.Version();
    auto [rows, missing] = CollectRows(context, version.value_or(0));
    // The stored versions that stay were printed with the old scheme.
    if (!context.Exam.PrintedVersions().empty() && !version)
        stored.PrintScheme = ChooseScheme(context);

    // The exam's row and its question rows are committed together.
    TableBatch batch = context.Course.Exams().BeginBatch();
    stored.Date = details.Date;
    context.Course.Exams().Update(stored);
    store.ReplaceRows(stored.Id, version, std::move(rows));
    batch.Commit();

    FinishSaving(context, stored.Id, version.value_or(0), details);
    return missing;
}

void SaveExamToFile(const ExamContext& context, const QString& path) {
    // A file holds only a scheme's id and name, not its settings, so current options are stored as
    // a private scheme first. If their text cannot be had, the file names them as current options.
    if (context.Exam.PrintScheme().IsCurrentOptions())
        MakePrivateScheme(context);
    WriteFileBytes(path, FormatExamFile(ExamFile::Of(context.Exam)));
    // Reached only when the file was written; if writing throws, the exam stays marked as changed.
    context.Exam.MarkUnchanged();
}
