#pragma once

#include <QString>

#include "exams/exam_context.h"

class ExamAutosave;
class QWidget;
struct ImportReport;

// What any window may do with the current exam. Each command asks and tells the teacher what it must, and reports its
// own failures.

/// Shows the Save Exam window. True when the exam was saved, to the Vault or to a file.
bool SaveCurrentExam(QWidget* parent, const ExamContext& context);
/// Opens the Save Exam dialog at once, for the teacher has just said to save: a stored exam is proposed under its own
/// name, so that saving replaces it, and another name saves a new one. True when it was saved.
bool SavePrintedExam(QWidget* parent, const ExamContext& context);

/// Offers to save an exam that has changes. False when the teacher cancelled: the caller then gives up what it was
/// about to do.
[[nodiscard]] bool PromptSaveCurrentTest(QWidget* parent, const ExamContext& context);

/// PromptSaveCurrentTest, then a new, empty exam. False when cancelled.
[[nodiscard]] bool ClearCurrentExam(QWidget* parent, const ExamContext& context);

/// PromptSaveCurrentTest, then makes a stored exam the current one: the given version, or else its first. False, with
/// the current exam as it was, when cancelled or the stored exam has no questions.
[[nodiscard]] bool RetrieveExam(QWidget* parent, const ExamContext& context, ExamId id,
                                std::optional<int> version = {});

/// Asks for a file, proposing `name`, and writes the current exam to it. True when it was written.
bool SaveExamToDisk(QWidget* parent, const ExamContext& context, const QString& name = {});

/// Whether to tell of a file's questions that were in the exam already.
enum class Duplicates { Skip, Report };

/// Asks for an exam file, and whether to merge it with the current exam or to replace that. True when it was read and
/// the exam now has entries.
bool LoadExamFile(QWidget* parent, const ExamContext& context, Duplicates duplicates = Duplicates::Skip);

/// Adds a question by its id, or says why not. True when it was added.
bool AddQuestionById(QWidget* parent, const ExamContext& context, QuestionId id);

/// Call when a course has been opened. If the program died while an exam of this course was being built, offers it
/// back. True when it was restored; the caller then goes on to the Select Questions Suite.
bool OfferCrashRestore(QWidget* parent, const ExamContext& context, ExamAutosave& autosave);
