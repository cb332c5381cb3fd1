/*
 * Adds to DatabaseFolder typed names for a course's tables, a question bank and an attribute
 * store, the last two built on the folder itself. The named accessors ask TableOf for one row type
 * each, so repeated calls share the folder's single mapping of that type.
 */
#pragma once

#include "database/attribute_store.h"
#include "database/bank_changes.h"
#include "database/database_folder.h"
#include "database/exile_list.h"
#include "database/question_bank.h"
#include "database/rows/exam_rows.h"
#include "database/rows/question_rows.h"
#include "database/rows/tree_rows.h"

/// The tables of any course folder: an installed course, a backup, a work folder. The classroom and math tables are
/// reached with TableOf.
class CourseDatabase : public DatabaseFolder {
public:
    using DatabaseFolder::DatabaseFolder;

    const QuestionBank& Bank() const { return bank_; }
    /// The writes that this program makes through Bank().
    BankChanges& Changes() const { return changes_; }
    const AttributeStore& Attributes() const { return attributes_; }
    // Made anew on each call, as it belongs to one user; it points to this object and must not
    // outlive it.
    ExileList ExilesOf(UserId user) const { return ExileList(*this, user); }

    Table<QuestionRow> Questions() const { return TableOf<QuestionRow>(); }
    Table<QuestionHeadRow> QuestionHeads() const { return TableOf<QuestionHeadRow>(); }
    Table<QuestionTypeRow> QuestionTypes() const { return TableOf<QuestionTypeRow>(); }
    Table<DescriptionRow> Descriptions() const { return TableOf<DescriptionRow>(); }
    Table<ReferenceTableRow> ReferenceTables() const { return TableOf<ReferenceTableRow>(); }
    Table<PValueRow> PValues() const { return TableOf<PValueRow>(); }

    Table<StandardRow> Standards() const { return TableOf<StandardRow>(); }
    Table<FullStandardRow> FullStandards() const { return TableOf<FullStandardRow>(); }
    Table<ClassificationRow> Classifications() const { return TableOf<ClassificationRow>(); }

    Table<ExamRow> Exams() const { return TableOf<ExamRow>(); }
    Table<ExamQuestionRow> ExamQuestions() const { return TableOf<ExamQuestionRow>(); }
    Table<PrintSchemeRow> PrintSchemes() const { return TableOf<PrintSchemeRow>(); }

private:
    // Declared before the bank, which takes its address: members are destroyed in reverse, so the
    // bank goes first. Mutable because Changes() hands out a writable reference from a const
    // method.
    mutable BankChanges changes_;
    // These initializers run with the inherited constructors too, once the base has its path and
    // settings.
    QuestionBank bank_{*this, &changes_};
    AttributeStore attributes_{*this};
};
