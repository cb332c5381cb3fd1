/*
 * Keeps a user's hidden questions as rows that pair user and question. Nothing is cached: each
 * call asks the table again.
 */
#include "database/exile_list.h"

#include "database/database_folder.h"
#include "database/rows/exam_rows.h"

bool ExileList::Contains(QuestionId question) const {
    return folder_->TableOf<ExileRow>().Contains(ExileRow::ByUserAndQuestion, user_, question);
}

std::vector<QuestionId> ExileList::Questions() const {
    std::vector<QuestionId> questions;
    // Giving the user alone, the first part of the key, selects all rows of that user.
    for (const ExileRow& row : folder_->TableOf<ExileRow>().Rows(ExileRow::ByUserAndQuestion, user_))
        questions.push_back(row.Question);
    return questions;
}

void ExileList::Add(QuestionId question) const {
    const Table<ExileRow> exiles = folder_->TableOf<ExileRow>();
    // Begun before the check, so that check and append fall into one batch.
    TableBatch batch = exiles.BeginBatch();
    if (!Contains(question))
        exiles.AppendWithNewId({.User = user_, .Question = question});
    batch.Commit();
}

void ExileList::Remove(QuestionId question) const {
    folder_->TableOf<ExileRow>().DeleteAll(ExileRow::ByUserAndQuestion, user_, question);
}
