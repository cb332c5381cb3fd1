#pragma once

#include <QHash>
#include <QSet>

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "backup/transfer/transfer_settings.h"
#include "backup/transfer/transfer_tables.h"
#include "database/course_database.h"

/// The records that a transfer takes from its source, each together with all that it depends on. Failures throw.
class TransferSelection {
public:
    /// Both must outlive the selection; later changes of the settings count.
    TransferSelection(const CourseDatabase& source, const TransferSettings& settings)
        : source_(source), settings_(settings) {}

    void Clear();

    /// Adds a record: an exam with its questions and print scheme, a question with its description, and so on. An id
    /// that the source does not hold is passed over.
    void SelectRecordId(TableCode table, int id);

    /// Adds the teachers' own tree nodes under which the selected questions are filed, and their ancestors. Call it
    /// after the last record.
    void SelectQuestionNodes();

    /// Starts afresh with every record and their nodes.
    void SelectAllRecords();

    /// Adds every node of every tree.
    void SelectAllNodes();

    /// In the order of selection.
    const std::vector<int>& Ids(TableCode table) const;
    /// The record number of the row of `id` that SelectAllRecords found, as a search of the table's key tag finds it,
    /// where the table's id field holds the id's key whole; otherwise nothing. The source must not have changed since.
    std::optional<dbf::RecordNumber> FoundAt(TableCode table, int id) const;
    const std::vector<StandardKey>& Nodes() const { return nodes_; }

private:
    void Select(TableCode table, int id);
    /// Whether selecting a row of the table selects more.
    static bool HasDependants(TableCode table);
    void FindPresentIds(TableCode table);
    /// Adds a row that was found, and what it selects.
    void Take(TableCode table, int id, const dbf::Row& row);
    bool SelectAllInKeyOrder(TableCode table);
    void SelectDependants(TableCode table, const dbf::Row& row);
    /// The fields of a question row that select more, by position where they can be found once for many rows.
    std::array<dbf::FieldRef, 3> QuestionFields() const;
    bool IsOutsideTheCourse(SessionId session) const;
    void SelectNodeWithAncestors(StandardKey key);
    void AddNode(StandardKey key);

    struct IdList {
        std::vector<int> InOrder;
        QSet<int> Members;
    };

    const CourseDatabase& source_;
    const TransferSettings& settings_;
    std::map<TableCode, IdList> ids_;
    /// Where the rows of whole keys were found while every record was selected, so that a copy need not seek them. A
    /// hash that holds its entries in blocks, since there is one for nearly every row of a course.
    std::map<TableCode, QHash<int, dbf::RecordNumber>> foundAt_;
    std::vector<StandardKey> nodes_;
    QSet<StandardKey> nodeMembers_;
    /// While every record is selected, which takes them in ascending order of their ids.
    struct Everything;
    Everything* everything_ = nullptr;
};

/// The class of the first student of the session who belongs to one. Blank when none does; nothing when the session
/// has no questions.
std::optional<ClassId> ClassOfSession(const CourseDatabase& course, SessionId session);

// The questions that an item uses, in stored order and with repeats.
std::vector<QuestionId> GetExamQuestionIds(const CourseDatabase& course, ExamId exam);
std::vector<QuestionId> GetSessionQuestionIds(const CourseDatabase& course, SessionId session);
std::vector<QuestionId> GetTemplateQuestionIds(const CourseDatabase& course, ActivityTemplateId activity);
