/*
 * Holds the choice for a custom backup and carries each change over to the records that depend on
 * it. Choose compares the new ids with the old and passes the difference on, from classes to
 * students and sessions, and from exams, sessions and activities to questions. uses_ counts the
 * chosen items that use a question, which is locked as long as it has an entry there. The
 * transfer's selection is left alone until Submit.
 */
#include "backup/custom/custom_backup_choice.h"

CustomBackupChoice::CustomBackupChoice(Transfer& transfer) : transfer_(transfer) {
    using enum TableCode;
    for (const TableCode kind : {Classes, Students, Templates, Sessions, Exams, Questions}) {
        if (!TakesPart(kind, transfer.Settings()))
            continue;
        kinds_.push_back(kind);
        List& list = lists_[kind];
        list.Candidates = ListBackupCandidates(transfer, kind, transfer.Settings().User);
        for (const BackupCandidate& candidate : list.Candidates)
            list.Offered.insert(candidate.Id);
    }
}

bool CustomBackupChoice::UsesQuestions(TableCode kind) {
    return kind == TableCode::Exams || kind == TableCode::Sessions || kind == TableCode::Templates;
}

bool CustomBackupChoice::Choose(TableCode kind, const QSet<int>& ids, FreedQuestions freed) {
    List& list = lists_.at(kind);
    // Both differences are taken before the old set is overwritten, as only real changes may touch
    // the counts in uses_.
    const QSet<int> added = ids - list.Chosen;
    const QSet<int> dropped = list.Chosen - ids;
    list.Chosen = ids;

    if (kind == TableCode::Classes) {
        FollowClasses(TableCode::Students, added, dropped);
        FollowClasses(TableCode::Sessions, added, dropped);
    } else if (UsesQuestions(kind)) {
        for (const int item : added)
            HoldQuestions(kind, item);
        for (const int item : dropped)
            ReleaseQuestions(kind, item, freed);
    } else if (kind == TableCode::Questions) {
        for (const int question : dropped) {
            // Puts a locked question back, which makes the set larger than `ids` and the answer
            // false.
            if (IsLocked(question))
                list.Chosen.insert(question);
        }
    }
    return list.Chosen.size() == ids.size();
}

void CustomBackupChoice::FollowClasses(TableCode kind, const QSet<int>& added, const QSet<int>& dropped) {
    QSet<int> ids = Chosen(kind);
    for (const BackupCandidate& member : Candidates(kind)) {
        if (added.contains(member.Class.Number()))
            ids.insert(member.Id);
        else if (dropped.contains(member.Class.Number()))
            ids.remove(member.Id);
    }
    // Going through Choose makes sessions that come along lock their questions. Members of classes
    // that were neither added nor dropped stay as they were.
    Choose(kind, ids);
}

void CustomBackupChoice::HoldQuestions(TableCode kind, int item) {
    List& questions = lists_.at(TableCode::Questions);
    for (const int question : QuestionsOf(kind, item)) {
        // Counted before the test for being on offer, so that Submit also finds the questions that
        // are not offered.
        ++uses_[question];
        if (questions.Offered.contains(question))
            questions.Chosen.insert(question);
    }
}

void CustomBackupChoice::ReleaseQuestions(TableCode kind, int item, FreedQuestions freed) {
    for (const int question : QuestionsOf(kind, item)) {
        if (--uses_[question] > 0)
            continue;
        // IsLocked looks for the entry and not at its count, so the entry has to go at zero. A
        // question of two chosen exams goes from 2 to 1 as the first is dropped and stays locked;
        // dropping the second frees it.
        uses_.erase(question);
        if (freed == FreedQuestions::Drop)
            lists_.at(TableCode::Questions).Chosen.remove(question);
    }
}

// A set, so an item counts a question once even if it uses it twice. Holding and releasing both
// ask here, so the counts balance only while the item's questions in the source stay the same.
// Kinds other than exams and sessions are taken for activities.
QSet<int> CustomBackupChoice::QuestionsOf(TableCode kind, int item) const {
    const CourseDatabase& course = transfer_.Source();
    const std::vector<QuestionId> used = kind == TableCode::Exams ? GetExamQuestionIds(course, ExamId(item))
                                         : kind == TableCode::Sessions
                                             ? GetSessionQuestionIds(course, SessionId(item))
                                             : GetTemplateQuestionIds(course, ActivityTemplateId(item));
    QSet<int> numbers;
    for (const QuestionId question : used)
        numbers.insert(question.Number());
    return numbers;
}

QSet<int> CustomBackupChoice::QuestionsFromFirstLock() const {
    QSet<int> left = Chosen(TableCode::Questions);
    // With 1, 2 and 3 listed and chosen and 2 locked, this leaves 2 and 3; without a lock it
    // removes every listed question.
    for (const BackupCandidate& question : Candidates(TableCode::Questions)) {
        if (IsLocked(question.Id))
            break;
        left.remove(question.Id);
    }
    return left;
}

void CustomBackupChoice::Submit() const {
    TransferSelection& selection = transfer_.Selection();
    selection.Clear();
    for (const auto& [question, count] : uses_)
        selection.SelectRecordId(TableCode::Questions, question);
    for (const int question : extraQuestions_)
        selection.SelectRecordId(TableCode::Questions, question);
    for (const TableCode kind : kinds_) {
        for (const BackupCandidate& candidate : Candidates(kind)) {
            if (Chosen(kind).contains(candidate.Id))
                selection.SelectRecordId(kind, candidate.Id);
        }
    }
    selection.SelectQuestionNodes();
}
