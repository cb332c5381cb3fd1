#pragma once

#include <QAbstractTableModel>

#include <set>

#include "database/ids.h"

class OpenCourse;

/// Questions that are being given a level and a thinking skill in bulk: a table of id, level and skill.
class ClassificationList : public QAbstractTableModel {
public:
    /// How far a row's question is classified: 0, 50 or 100.
    static constexpr int kPercentRole = Qt::UserRole;

    enum class Addition { Added, NotInBank, AlreadyListed };

    explicit ClassificationList(const OpenCourse& course, QObject* parent = nullptr);

    /// Skill n is at n - 1.
    [[nodiscard]] const QStringList& ThinkingSkills() const { return skills_; }
    [[nodiscard]] QuestionId IdAt(int row) const { return rows_.at(row).Id; }

    Addition Add(QuestionId id);
    /// Those of a node of the classification tree, then those below it.
    void AddQuestionsOf(int node);
    void Clear();

    /// Each is written at once. A question that lacks the row for it is passed over.
    void SetLevel(const std::set<QuestionId>& ids, int level) const;
    void SetThinkingSkill(const std::set<QuestionId>& ids, int skill) const;

    /// Reads every row anew, and drops the fully classified ones that `mayDrop` agrees to.
    void Refresh(const std::function<bool(QuestionId)>& mayDrop, const std::function<void(int percent)>& progress);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Entry {
        QuestionId Id;
        int Level = 0;
        int Skill = 0;

        [[nodiscard]] int Percent() const { return (Level > 0 ? 50 : 0) + (Skill > 0 ? 50 : 0); }
    };

    [[nodiscard]] Entry Read(QuestionId id) const;
    [[nodiscard]] int SkillOf(int taxonomy) const;
    void Append(const std::vector<QuestionId>& ids);

    const OpenCourse& course_;
    QStringList skills_;
    bool hasSecondAttribute_;
    std::vector<Entry> rows_;
    std::set<QuestionId> listed_;
};

/// "Last Question ID for this Database is: 252.", of the published questions.
[[nodiscard]] QString GetLastQuestionID(const OpenCourse& course);
