#pragma once

#include <QSet>

#include <map>

#include "backup/custom/backup_candidates.h"

/// What the teacher has chosen for a custom backup, kept consistent: a class brings its students and sessions along,
/// and an exam, session or activity its questions, which then cannot be left out. Records are named by their ids.
class CustomBackupChoice {
public:
    /// Lists what the transfer's settings include, with nothing chosen. The transfer must outlive the choice.
    explicit CustomBackupChoice(Transfer& transfer);

    /// The kinds of record on offer, in the order of their lists.
    const std::vector<TableCode>& Kinds() const { return kinds_; }
    const std::vector<BackupCandidate>& Candidates(TableCode kind) const { return lists_.at(kind).Candidates; }
    const QSet<int>& Chosen(TableCode kind) const { return lists_.at(kind).Chosen; }
    const QSet<int>& Offered(TableCode kind) const { return lists_.at(kind).Offered; }

    /// Whether a chosen exam, session or activity uses the question.
    bool IsLocked(int question) const { return uses_.contains(question); }
    static bool UsesQuestions(TableCode kind);

    /// What becomes of the questions that only a dropped item used.
    enum class FreedQuestions { Drop, Keep };

    /// Makes `ids` the chosen records of their kind. Locked questions stay chosen; false when `ids` lacked one.
    bool Choose(TableCode kind, const QSet<int>& ids, FreedQuestions freed = FreedQuestions::Drop);

    /// The chosen questions from the first locked one on: what clearing the list from its top leaves.
    QSet<int> QuestionsFromFirstLock() const;

    /// Takes a question whether it is on offer or not.
    void AddQuestionById(int question) { extraQuestions_.push_back(question); }

    /// Makes the choice the transfer's selection, in place of any earlier one.
    void Submit() const;

private:
    struct List {
        std::vector<BackupCandidate> Candidates;
        QSet<int> Offered;
        QSet<int> Chosen;
    };

    void FollowClasses(TableCode kind, const QSet<int>& added, const QSet<int>& dropped);
    void HoldQuestions(TableCode kind, int item);
    void ReleaseQuestions(TableCode kind, int item, FreedQuestions freed);
    QSet<int> QuestionsOf(TableCode kind, int item) const;

    Transfer& transfer_;
    std::vector<TableCode> kinds_;
    std::map<TableCode, List> lists_;
    std::map<int, int> uses_;  ///< For each question, offered or not, the number of chosen items that use it.
    std::vector<int> extraQuestions_;
};
