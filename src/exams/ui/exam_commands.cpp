/*
 * Carries out the commands on the current exam: saving, clearing, retrieving, exchanging it with
 * files, and adding questions. Commands that would replace the exam go through
 * PromptSaveCurrentTest first and stop when it answers false. Saving to the store ends in
 * RunSaveDialog, whose result depends on what was really saved. Imports return a report or
 * outcome, which is turned into messages afterwards. All of them work on the one exam held by the
 * context, so the order of prompting, clearing and loading decides whether work is kept.
 */
#include "exams/ui/exam_commands.h"

#include <algorithm>

#include "common/debug_log.h"
#include "common/installation.h"
#include "common/ui/application.h"
#include "common/ui/file_dialogs.h"
#include "common/ui/message_box.h"
#include "common/ui/save_choice.h"
#include "common/wording.h"
#include "exams/autosave.h"
#include "exams/ui/question_reports.h"
#include "exams/ui/save_exam_dialog.h"
#include "platform/system/failure.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/window_stack.h"

namespace {

const QString kNotFound = u"Question ID %1 not found."_qs;
const QString kAlreadyInExam = u"Question ID %1 already exists in the test!"_qs;

QString ExiledMessage(const ExamContext& context) {
    return u"This Question ID has been exiled for user "_qs + context.User.Name;
}

// The callback keeps only the parent pointer, so it must not be called once that window is gone.
// Both callers pass it straight to an import call.
ExileConsent AskForExileConsent(QWidget* parent) {
    return [parent](QuestionId) {
        return Confirm(parent, u"This question has been exiled. Do you want to add this to your test anyway?"_qs,
                       u"Question is Exiled"_qs, Icon::None);
    };
}

// Each list of ids becomes at most one message, and an empty list shows none.
void ReportImport(QWidget* parent, const ExamContext& context, const ImportReport& report, Duplicates duplicates) {
    ReportQuestions(parent, report.NotFound, kNotFound);
    ReportQuestions(parent, report.Exiled, u"%1: "_qs + ExiledMessage(context));
    if (duplicates == Duplicates::Report)
        ReportQuestions(parent, report.AlreadyInExam, kAlreadyInExam);
}

/// An exam that was cut down to three choices throughout is kept as it is.
bool MayOverwrite(const ExamStore& store, ExamId id) {
    const std::vector<ExamQuestionRow> rows = store.Rows(id);
    // Blanks at the ends do not count: "ACB " is three choices, "ABCD" is four. One row of another
    // length is enough to permit overwriting.
    const auto hasThreeChoices = [](const ExamQuestionRow& row) { return row.AnswerOrder.trimmed().size() == 3; };
    // all_of is true for no rows at all, so an exam without rows needs its own test to remain open
    // to overwriting.
    return rows.empty() || !std::ranges::all_of(rows, hasThreeChoices);
}

bool RunSaveDialog(QWidget* parent, const ExamContext& context, const ExamDetails& proposal,
                   const std::optional<ExamRow>& overwritten = {}) {
    SaveExamDialog dialog(parent, context, proposal, overwritten);
    RunProgramDialog(dialog);
    // The dialog's own result would not do: it can save to the Vault, stay open because the disk
    // copy failed, and then be cancelled. That still counts as saved.
    return dialog.HasSaved();
}

bool HasKnownQuestion(const ExamContext& context, const ExamFile& file) {
    return std::ranges::any_of(file.Questions,
                               [&](const ExamFile::Record& record) { return context.Bank().Contains(record.Id); });
}

/// False when the teacher wants nothing loaded after all.
bool MergeOrClear(QWidget* parent, const ExamContext& context) {
    if (context.Exam.IsEmpty())
        return true;
    const Reply reply = MessageBox(parent, u"Do you wish to add the questions to the current exam?"_qs, Buttons::YesNo,
                                   Icon::Exclamation, u"Merge or Clear?"_qs);
    // Yes merges and leaves the exam alone. No clears it, which the teacher can still call off at
    // the save prompt, and then nothing is loaded.
    return reply == Reply::Yes || (reply == Reply::No && ClearCurrentExam(parent, context));
}

}  // namespace

bool SaveCurrentExam(QWidget* parent, const ExamContext& context) {
    if (context.Exam.IsEmpty()) {
        MessageBox(parent, u"You must first select some questions."_qs);
        return false;
    }
    const ExamStore store = context.Store();
    const std::optional<ExamRow> stored = store.Find(context.Exam.Id());
    // An exam that is not in the store has nothing to overwrite, so the choice is skipped and only
    // today's date is proposed.
    if (!stored)
        return RunSaveDialog(parent, context, {.Date = context.Time.Today()});

    const QString name = stored->Name.trimmed();
    QString source = store.Source(stored->Id);
    // A source on record is passed on unchanged. Otherwise the stored exam's name and date, in the
    // form "Unit 1 (date)", become the source.
    if (source.isEmpty())
        source = u"%1 (%2)"_qs.arg(name, FormatDbDate(stored->Date));

    switch (AskSaveChoice(parent, u"Save Modified Exam"_qs, SavedThing::Exam, MayOverwrite(store, stored->Id))) {
        case SaveChoice::Overwrite: return RunSaveDialog(parent, context, {name, stored->Date, source}, stored);
        case SaveChoice::SaveAsNew: {
            // With two or more printed versions "Unit 1" is proposed as "Unit 1 (v)"; with fewer
            // the name starts out empty, so that the teacher must choose one.
            const bool hasVersions = context.Exam.PrintedVersions().size() > 1;
            return RunSaveDialog(parent, context,
                                 {hasVersions ? name + u" (v)"_qs : QString(), context.Time.Today(), source});
        }
        case SaveChoice::Cancel: break;
    }
    return false;
}

bool SavePrintedExam(QWidget* parent, const ExamContext& context) {
    const ExamStore store = context.Store();
    const std::optional<ExamRow> stored = store.Find(context.Exam.Id());
    if (!stored)
        return RunSaveDialog(parent, context, {.Date = context.Time.Today()});
    // An empty source stays empty here; SaveCurrentExam would fill in the name and date.
    const QString source = store.Source(stored->Id);
    return RunSaveDialog(parent, context, {stored->Name.trimmed(), stored->Date, source}, stored);
}

bool PromptSaveCurrentTest(QWidget* parent, const ExamContext& context) {
    // An exam that was emptied cannot be saved, and nothing of it can be lost.
    if (!context.Exam.IsChanged() || context.Exam.IsEmpty())
        return true;
    const Reply reply =
        MessageBox(parent, u"You have NOT saved your current test.\n\nDo you wish to save your current test?"_qs,
                   Buttons::YesNoCancel, Icon::Exclamation);
    // Dropping the mark keeps a later call from asking again about changes the teacher has already
    // given up.
    if (reply == Reply::No)
        context.Exam.MarkUnchanged();
    // Yes is not enough by itself: if the save is then cancelled or fails, the answer is false and
    // the caller must stop.
    return reply == Reply::No || (reply == Reply::Yes && SaveCurrentExam(parent, context));
}

bool ClearCurrentExam(QWidget* parent, const ExamContext& context) {
    if (!PromptSaveCurrentTest(parent, context))
        return false;
    context.Exam.Clear();
    return true;
}

bool RetrieveExam(QWidget* parent, const ExamContext& context, ExamId id, std::optional<int> version) {
    const ExamStore store = context.Store();
    // Tested before the save prompt, so that nobody is asked about unsaved work for an exam that
    // cannot be loaded.
    if (!store.HasQuestions(id)) {
        MessageBox(parent, u"Exam ID not found in table Exam Ques.\nExam ID: "_qs + id.Key());
        return false;
    }
    if (!PromptSaveCurrentTest(parent, context))
        return false;

    // The save may just have replaced this very exam, and its versions with it.
    const std::vector<int> versions = store.Versions(id);
    // If version 3 is asked for and the list holds only 1 and 2, the first version is taken
    // instead of failing.
    if (!version || std::ranges::find(versions, *version) == versions.end())
        version = store.FirstVersion(id);
    // Retrieve fills the current exam and returns the ids it could not find. These are reported,
    // but the retrieval still counts as done.
    ReportQuestions(parent, store.Retrieve(id, *version, context.Exam), kNotFound, Icon::Exclamation);
    return true;
}

bool SaveExamToDisk(QWidget* parent, const ExamContext& context, const QString& name) {
    WriteDebugLog(u"Save to disk : Show dialog begin"_qs);
    const QString path = ShowSaveDialog(parent, u"Save Exam to Disk"_qs, u"Qyl (*.qyl)"_qs, name, u"qyl"_qs);
    WriteDebugLog(u"Save to disk : Show dialog end"_qs);
    if (path.isEmpty())
        return false;
    try {
        SaveExamToFile(context, path);
    } catch (const Failure& failure) {
        MessageBox(parent, u"The exam could not be saved.\n\n"_qs + MessageOf(failure), Icon::Critical);
        return false;
    }
    MessageBox(parent, u"Exam saved to disk!"_qs);
    return true;
}

bool LoadExamFile(QWidget* parent, const ExamContext& context, Duplicates duplicates) {
    const QString path = ShowOpenDialog(parent, u"Load Exam"_qs, u"Exam Files (*.qyl *.QYL)"_qs);
    if (path.isEmpty())
        return false;

    // The file is read and checked before MergeOrClear, so an unreadable file or one from another
    // course never costs the teacher the current exam.
    ExamFile file;
    try {
        file = ReadExamFile(path, context.Home().Cipher());
    } catch (const Failure& failure) {
        MessageBox(parent, MessageOf(failure), Icon::Critical);
        return false;
    }
    if (!HasKnownQuestion(context, file)) {
        MessageBox(parent, u"None of the questions in %1 is in this course."_qs.arg(path), Icon::Exclamation);
        return false;
    }
    if (!MergeOrClear(parent, context))
        return false;
    // The import is an argument and so runs first: questions about exiled entries come before the
    // report of what was left out.
    ReportImport(parent, context, ImportExamFile(context, file, AskForExileConsent(parent)), duplicates);
    // After a merge this is true even if the file added nothing, as long as the exam had questions
    // before.
    return !context.Exam.IsEmpty();
}

bool AddQuestionById(QWidget* parent, const ExamContext& context, QuestionId id) {
    switch (ImportQuestion(context, id, AskForExileConsent(parent))) {
        case ImportOutcome::Added: return true;
        case ImportOutcome::NotFound: ReportQuestions(parent, {id}, kNotFound); break;
        case ImportOutcome::Exiled: MessageBox(parent, ExiledMessage(context)); break;
        case ImportOutcome::AlreadyInExam: ReportQuestions(parent, {id}, kAlreadyInExam); break;
        case ImportOutcome::Declined: break;
    }
    return false;
}

bool OfferCrashRestore(QWidget* parent, const ExamContext& context, ExamAutosave& autosave) {
    if (!autosave.HasCrashedExam())
        return false;
    const QString offer =
        u"The %1 did not shutdown properly last time. Would you like to restore the test you were "
        "working on?"_qs.arg(ProgramTitle());
    if (!Confirm(parent, offer, u"Crash Protection"_qs)) {
        // Declining discards the kept exam; it is not held back for a later offer.
        autosave.Discard();
        return false;
    }
    ReportImport(parent, context, autosave.RestoreCrashedExam(), Duplicates::Skip);
    return !context.Exam.IsEmpty();
}
