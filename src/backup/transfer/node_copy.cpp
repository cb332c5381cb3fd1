#include "backup/transfer/node_copy.h"

#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "backup/transfer/id_rules.h"

namespace {

constexpr int kFirstImportedNode = 20001;
const QString kNodes = u"standard"_qs;
const QString kFullTexts = u"fullstandards"_qs;
const QString kClassifications = u"stanques"_qs;

bool IsTeachersNode(StandardKey node) {
    return node.Node >= kUserMadeIdRange.First;
}

int FirstNewNode(const CourseDatabase& destination, StandardKey old) {
    const std::optional<StandardRow> highest =
        destination.Standards().RowsBackward(StandardRow::ByKey, old.Tree).Next();
    if (!highest)
        return kFirstImportedNode;
    const StandardKey next{old.Tree, highest->Key.Node + 1};
    return IsTeachersNode(old) && !IsTeachersNode(next) ? kFirstImportedNode : next.Node;
}

StandardKey NewKey(const TransferPlan& plan, StandardKey node) {
    const auto found = plan.Nodes.find(node);
    return found == plan.Nodes.end() ? node : found->second;
}

std::string KeyText(StandardKey key) {
    return key.Text().toStdString();
}

/// A teacher's category in a restore of the course's own backup that the course still holds as it was backed up, under
/// the same parent, is that very category. It keeps its number, so that the restore does not add it a second time, nor
/// turn what names it, such as a session's running activity, to a copy of it. A migration into a course of the same
/// number, which brings no categories, files a question only under such a one.
class SameNodes {
public:
    explicit SameNodes(const TransferJob& job)
        : backedUp_(FindStoredTable(job.Source.Tables, kNodes)),
          backedUpTexts_(FindStoredTable(job.Source.Tables, kFullTexts)),
          held_(FindStoredTable(job.Destination.Tables, kNodes)),
          heldTexts_(FindStoredTable(job.Destination.Tables, kFullTexts)) {}

    bool Hold(StandardKey node) {
        // A loop of parent links ends here, as a difference.
        const auto [known, isNew] = same_.try_emplace(node, false);
        if (!isNew)
            return known->second;
        if (!backedUp_ || !held_)
            return false;
        const std::optional<dbf::Record> was = backedUp_->Find("STANDARDID", KeyText(node));
        const std::optional<dbf::Record> is = held_->Find("STANDARDID", KeyText(node));
        if (!was || !is)
            return false;
        const StandardKey parent{node.Tree, IdIn(*was, "parent_id")};
        const bool same = IdIn(*is, "parent_id") == parent.Node && IdIn(*is, "order") == IdIn(*was, "order") &&
                          is->Text("descript") == was->Text("descript") &&
                          FullText(backedUpTexts_, node) == FullText(heldTexts_, node) &&
                          (!IsTeachersNode(parent) || Hold(parent));
        same_[node] = same;
        return same;
    }

private:
    static std::optional<std::string> FullText(const dbf::Table* texts, StandardKey node) {
        const std::optional<dbf::Record> row = texts ? texts->Find("STANDARDID", KeyText(node)) : std::nullopt;
        return row ? std::optional(row->Text("descript")) : std::nullopt;
    }

    const dbf::Table* backedUp_;
    const dbf::Table* backedUpTexts_;
    const dbf::Table* held_;
    const dbf::Table* heldTexts_;
    std::map<StandardKey, bool> same_;
};

}  // namespace

std::map<StandardKey, StandardKey> MapNodes(const TransferJob& job) {
    const bool keepsAll = job.KeepsIds() || job.Settings.OfficeMode;
    const bool keepsPublished = job.Settings.IsGameImport &&
                                job.Settings.StandardImport == StandardImportMode::KeepPublishedNodes &&
                                !IsCustomCourse(job.Home, job.Course);
    const bool isOwnBackup = job.Operation == OperationKind::Restore && job.SameCourse;
    SameNodes same(job);
    std::map<StandardKey, StandardKey> newKeys;
    std::map<int, int> nextByTree;
    for (const StandardKey node : job.Selection.Nodes()) {
        if (keepsAll || (keepsPublished && !IsTeachersNode(node)) ||
            (isOwnBackup && IsTeachersNode(node) && same.Hold(node))) {
            newKeys[node] = node;
            continue;
        }
        if (!nextByTree.contains(node.Tree))
            nextByTree[node.Tree] = FirstNewNode(job.Destination.Tables, node);
        newKeys[node] = {node.Tree, nextByTree[node.Tree]++};
    }
    return newKeys;
}

void CopyNodes(const TransferJob& job, const TransferPlan& plan, PendingWrites& writes) {
    if (plan.Nodes.empty())
        return;
    const dbf::Table& sourceNodes = job.Source.Tables.OpenTable(kNodes);
    const dbf::Table* sourceTexts = FindStoredTable(job.Source.Tables, kFullTexts);
    dbf::Table& nodes = writes.Open(job.Destination.Tables, kNodes);
    for (const StandardKey key : job.Selection.Nodes()) {
        const StandardKey newKey = NewKey(plan, key);
        const std::optional<dbf::Record> source = sourceNodes.Find("STANDARDID", KeyText(key));
        if (!source)
            continue;
        dbf::Record node = RowToWrite(nodes, "STANDARDID", KeyText(newKey), *source);
        if (node.Number() != 0 && !(job.KeepsIds() && IsTeachersNode(key)))
            continue;
        node.SetInteger("node_id", newKey.Node);
        node.SetInteger("parent_id", NewKey(plan, {key.Tree, IdIn(*source, "parent_id")}).Node);
        StoreRow(nodes, node);

        if (const auto fullText = sourceTexts ? sourceTexts->Find("STANDARDID", KeyText(key)) : std::nullopt) {
            dbf::Table& texts = writes.Open(job.Destination.Tables, kFullTexts);
            StoreRow(texts,
                     RowToWrite(texts, "STANDARDID", KeyText(newKey), *fullText).SetInteger("node_id", newKey.Node));
        }
    }
}

/// A backup of every question under its own id takes the classifications as they stand, as a copy of their files.
/// Answers false, having done nothing, where the copy would differ from the rows that would be written.
bool CopyAllClassifications(const TransferJob& job, const TransferPlan& plan, const dbf::Table& source) {
    const TablePlan& questions = plan.Of(TableCode::Questions);
    if (!job.IsBackup() || job.Destination.Tables.HasTable(kClassifications) ||
        !IsLaidOutAsNew(source, kClassifications))
        return false;
    const std::unordered_set<int> copied(questions.Copied.begin(), questions.Copied.end());
    if (std::ranges::any_of(questions.Copied, [&](int id) { return questions.NewIds.at(id) != id; }))
        return false;
    int rows = 0;
    for (const dbf::Cursor& filed : source.Rows()) {
        const StandardKey node{IdIn(filed, "tree_id"), IdIn(filed, "node_id")};
        if (!copied.contains(IdIn(filed, "quest_id")) || (IsTeachersNode(node) && NewKey(plan, node) != node))
            return false;
        ++rows;
    }
    // Deleted rows would go along.
    if (rows != source.RecordCount())
        return false;
    CopyTableAsFiles(source, job.Destination.Tables, kClassifications);
    return true;
}

/// Where the fields of a classification stand in a table, found once for the many rows.
class ClassificationFields {
public:
    explicit ClassificationFields(const dbf::Table& table)
        : tree_(PositionOf(table, "tree_id")),
          node_(PositionOf(table, "node_id")),
          question_(PositionOf(table, "quest_id")) {}

    int Question(const dbf::Row& row) const { return static_cast<int>(row.Integer(question_)); }
    StandardKey Node(const dbf::Row& row) const {
        return {static_cast<int>(row.Integer(tree_)), static_cast<int>(row.Integer(node_))};
    }
    void Set(dbf::Record& row, StandardKey node, int question) const {
        row.SetInteger(tree_, node.Tree).SetInteger(node_, node.Node).SetInteger(question_, question);
    }
    /// The stored bytes of the fields that make up the unique key: rows that agree in them have the same key.
    std::string Stored(const dbf::Row& row) const {
        std::string bytes(row.Raw(tree_));
        bytes += row.Raw(node_);
        bytes += row.Raw(question_);
        return bytes;
    }

private:
    static int PositionOf(const dbf::Table& table, const char* field) {
        if (const std::optional<int> position = table.FindField(field))
            return *position;
        throw dbf::Error(dbf::ErrorKind::BadDefinition, table.Path(), std::string("no field ") + field);
    }

    int tree_;
    int node_;
    int question_;
};

/// Whether the destination holds every classification that the copy would write: where questions and categories all
/// keep their numbers, each such row is one of the source's, and a table that holds the same commit holds them all.
/// Such is a restore of a course's own backup over a course in which nobody has filed a question since.
bool HoldsEveryClassification(const TransferPlan& plan, const dbf::Table& source, const dbf::Table& destination,
                              const PendingWrites& writes) {
    const TablePlan& questions = plan.Of(TableCode::Questions);
    return std::ranges::all_of(questions.Copied, [&](int id) { return questions.NewIds.at(id) == id; }) &&
           std::ranges::all_of(plan.Nodes, [](const auto& node) { return node.first == node.second; }) &&
           !writes.HasWrites(destination) && StandsWithoutJournal(source) && HoldsSameCommit(destination, source);
}

void CopyClassifications(const TransferJob& job, const TransferPlan& plan, PendingWrites& writes) {
    const TablePlan& questions = plan.Of(TableCode::Questions);
    const dbf::Table* source = FindStoredTable(job.Source.Tables, kClassifications);
    if (!source || questions.Copied.empty() || (job.Operation == OperationKind::Migration && !job.SameCourse) ||
        CopyAllClassifications(job, plan, *source))
        return;
    dbf::Table& destination = writes.Open(job.Destination.Tables, kClassifications);
    if (HoldsEveryClassification(plan, *source, destination, writes))
        return;
    const ClassificationFields from(*source);
    const ClassificationFields to(destination);

    // One pass over each table rather than a search for every question. Equal keys stand in record order, so each
    // question's nodes come in the order in which its tag lists them.
    std::unordered_map<int, std::vector<StandardKey>> nodesOf;
    for (const dbf::Cursor& filed : source->Rows())
        nodesOf[from.Question(filed)].push_back(from.Node(filed));
    // A restore over a course offers it mostly what it holds already, which the table would refuse.
    std::unordered_set<std::string> present;
    present.reserve(static_cast<std::size_t>(destination.RecordCount()));
    for (const dbf::Cursor& filed : destination.Rows())
        present.insert(to.Stored(filed));

    // A migration brings no categories, and the target's teacher's category of a number is the source's only where it
    // holds it as the source does. Filed under any other, a question would stand in a category that merely has the
    // same number.
    std::optional<SameNodes> same;
    if (job.Operation == OperationKind::Migration)
        same.emplace(job);
    dbf::Record row = destination.NewRecord();
    for (const int question : questions.Copied) {
        const auto nodes = nodesOf.find(question);
        if (nodes == nodesOf.end())
            continue;
        for (const StandardKey node : nodes->second) {
            if (same && IsTeachersNode(node) && !same->Hold(node))
                continue;
            to.Set(row, {node.Tree, IsTeachersNode(node) ? NewKey(plan, node).Node : node.Node},
                   questions.NewIds.at(question));
            if (present.contains(to.Stored(row)))
                continue;
            // The table refuses a classification that it holds already, also one that this copy added.
            std::ignore = destination.Append(row);
            row = destination.NewRecord();
        }
    }
}

std::vector<int> QuestionsFiledOnlyElsewhere(const TransferJob& job, const TransferPlan& plan) {
    const TablePlan& questions = plan.Of(TableCode::Questions);
    const dbf::Table* source = FindStoredTable(job.Source.Tables, kClassifications);
    if (job.SameCourse || job.Operation != OperationKind::Restore || !source || questions.Copied.empty())
        return {};
    const dbf::Table* held = FindStoredTable(job.Destination.Tables, kNodes);
    std::set<StandardKey> added;
    for (const auto& [old, key] : plan.Nodes)
        added.insert(key);
    const auto isHere = [&](StandardKey node) {
        const StandardKey key = IsTeachersNode(node) ? NewKey(plan, node) : node;
        return added.contains(key) || (held && held->Find("STANDARDID", KeyText(key)));
    };

    const ClassificationFields from(*source);
    std::unordered_map<int, bool> filedHere;
    for (const dbf::Cursor& filed : source->Rows()) {
        bool& here = filedHere.try_emplace(from.Question(filed), false).first->second;
        here = here || isHere(from.Node(filed));
    }
    std::vector<int> elsewhere;
    for (const int question : questions.Copied) {
        if (const auto found = filedHere.find(question); found != filedHere.end() && !found->second)
            elsewhere.push_back(question);
    }
    return elsewhere;
}
