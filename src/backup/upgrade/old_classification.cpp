/*
 * Turns four old tables of units, chapters, topics and subtopics into one tree of standards, and
 * files each question under its node. ReadLevel gives every row a node number and an order,
 * ConvertLevels joins the levels and leaves out needless nodes, and FileQuestions uses both the
 * tree and the full list of subtopics. Existing nodes and filings are skipped, so the conversion
 * can be repeated.
 */
#include "backup/upgrade/old_classification.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "common/numbering_style.h"
#include "database/course_database.h"
#include "database/table_files.h"
#include "platform/dbf/table.h"
#include "platform/system/paths.h"
#include "platform/system/text_encoding.h"

namespace {

// Nodes without a label get orders from here on, behind siblings whose labels give less than 801.
constexpr int kFirstUnlabelledOrder = 801;
constexpr int kLabelLength = 6;

// The four tables count their ids separately, so each level has an offset: unit 5 becomes node
// 1005 and chapter 5 node 2005. Ids have to stay below 1000, or they would run into the next
// level.
struct Level {
    const char* Table;
    const char* IdField;
    const char* ParentField;  ///< Null for the top level.
    int IdOffset;             ///< Turns an old id into a node number.
};

constexpr Level kUnits{"units", "unit_id", nullptr, 1000};
constexpr Level kChapters{"chapters", "chapter_id", "unit_id", 2000};
constexpr Level kTopics{"topics", "topic_id", "chapter_id", 3000};
constexpr Level kSubtopics{"subtopic", "subtopicid", "topic_id", 4000};
// The distance between the offset of a level and that of its parent.
constexpr int kLevelStep = 1000;

/// By node number.
using Nodes = std::map<int, StandardRow>;

/// The first of the styles 1, A and I whose first three labels all occur, going through the texts in sorted order.
QString DetectNumberingStyle(const Nodes& nodes) {
    // Labels are struck off as they turn up. "1. Sets", "2. Maps" and "3. Trees" empty the first
    // list, which makes the style "1".
    std::vector<std::pair<QString, QStringList>> unseen{{u"1"_qs, {u"1"_qs, u"2"_qs, u"3"_qs}},
                                                        {u"A"_qs, {u"A"_qs, u"B"_qs, u"C"_qs}},
                                                        {u"I"_qs, {u"I"_qs, u"II"_qs, u"III"_qs}}};
    std::multiset<QString> texts;
    for (const auto& [number, node] : nodes)
        texts.insert(node.Text);
    for (const QString& text : texts) {
        const QString start = text.left(kLabelLength);
        // Without a period or parenthesis near the start, as in "A Primer", a text is no evidence
        // for a style.
        if (!start.contains(u')') && !start.contains(u'.'))
            continue;
        for (auto& [style, labels] : unseen) {
            labels.removeIf([&](const QString& label) { return start.startsWith(label); });
            if (labels.isEmpty())
                return style;
        }
    }
    return {};
}

/// Turns a label at the start of the text into the node's order. False when there is none.
bool TakeLabel(StandardRow& node, const QString& style) {
    // The first separator in this order that occurs in the first six characters decides alone,
    // even if another stands before it. In style 1, "12. Cells" is cut at position 2, leaving
    // order 12 and the text "Cells".
    for (const QChar separator : {u'.', u')', u' '}) {
        const qsizetype position = node.Text.left(kLabelLength).indexOf(separator);
        if (position < 0)
            continue;
        node.Order = style.isEmpty() ? 0 : ParseNumberByStyle(style, node.Text.left(position));
        // If no number was read, the text stays whole, since its first word belongs to the title.
        if (node.Order > 0)
            node.Text = node.Text.mid(position + 1).trimmed();
        return node.Order > 0;
    }
    return false;
}

bool IsReserved(const StandardRow& node, const Level& level) {
    // Takes the offset off again: topic node 3999 has the id 999. Such nodes get no order and do
    // not enter the tree.
    const int id = node.Key.Node - level.IdOffset;
    return id == 998 || id == 999;
}

Nodes ReadLevel(const CourseDatabase& course, const Level& level) {
    Nodes nodes;
    for (const dbf::Cursor& row : course.OpenTable(QString::fromLatin1(level.Table)).Rows()) {
        const int node = level.IdOffset + static_cast<int>(row.Integer(level.IdField));
        // A chapter 7 with unit_id 2 becomes node 2007, and its parent is 2000 - 1000 + 2 = 1002.
        const int parent = level.ParentField
                               ? level.IdOffset - kLevelStep + static_cast<int>(row.Integer(level.ParentField))
                               : kRootNode;
        const QString text = course.Options().Cipher.Decipher(FromWindows1252(row.Text("descript")));
        // Trimmed so that a label stands at the very start. If an id occurs twice, the later row
        // wins.
        nodes[node] = {.Key = {kClassificationTree, node}, .Parent = parent, .Text = text.trimmed()};
    }

    const QString style = DetectNumberingStyle(nodes);
    // Counts separately under each parent, so the unlabelled nodes of each one get 801, 802 and so
    // on, by node number.
    std::map<int, int> unlabelledChildren;
    for (auto& [number, node] : nodes) {
        if (!IsReserved(node, level) && !TakeLabel(node, style))
            node.Order = kFirstUnlabelledOrder + unlabelledChildren[node.Parent]++;
    }
    return nodes;
}

bool HasText(const StandardRow& node, QStringView text) {
    return node.Text.compare(text, Qt::CaseInsensitive) == 0;
}

/// The nodes of the new tree. A subtopic that only repeats its topic is left out.
Nodes ConvertLevels(const CourseDatabase& course, const Nodes& subtopics) {
    // Read ahead, because the topics are added themselves and also serve as parents in the check
    // of the subtopics.
    const Nodes topics = ReadLevel(course, kTopics);
    Nodes tree{{kRootNode, {.Key = {kClassificationTree, kRootNode}, .Text = u"Zorvane Classification"_qs}}};
    const auto add = [&](const Level& level, const Nodes& nodes, const Nodes& parents = {}) {
        for (const auto& [number, node] : nodes) {
            // Labels are gone from both texts by now, so a subtopic "1. Cells" under the topic "4.
            // Cells" counts as a repeat. Levels added without `parents` skip this check.
            const bool repeatsParent = parents.contains(node.Parent) && HasText(node, parents.at(node.Parent).Text);
            if (!IsReserved(node, level) && !repeatsParent && !HasText(node, u"major exams"))
                tree.emplace(number, node);
        }
    };
    add(kUnits, ReadLevel(course, kUnits));
    add(kChapters, ReadLevel(course, kChapters));
    add(kTopics, topics);
    add(kSubtopics, subtopics, topics);
    return tree;
}

void FileQuestions(const CourseDatabase& course, const Nodes& tree, const Nodes& subtopics) {
    const Table<ClassificationRow> classifications = course.Classifications();
    std::set<std::pair<StandardKey, QuestionId>> filed;
    // Starting with the filings already there keeps a repeated run from adding them twice.
    for (const ClassificationRow& row : classifications.Rows())
        filed.emplace(row.Key, row.Question);

    TableBatch batch = classifications.BeginBatch();
    for (const dbf::Cursor& row : course.OpenTable(u"quests"_qs).Rows()) {
        const QuestionId question(static_cast<int>(row.Integer("quest_id")));
        const auto subtopic = subtopics.find(kSubtopics.IdOffset + static_cast<int>(row.Integer("subtopicid")));
        // Under the root, a question whose subtopic is unknown can at least be found.
        StandardKey key{kClassificationTree, kRootNode};
        // A subtopic that was left out passes its questions to its parent: if 4012 only repeats
        // topic 3005, they are filed under 3005.
        if (subtopic != subtopics.end())
            key.Node = tree.contains(subtopic->first) ? subtopic->first : subtopic->second.Parent;
        // The insertion fails for a pair already filed, which also covers a question listed twice.
        if (filed.emplace(key, question).second)
            classifications.Append({key, question});
    }
    batch.Commit();
}

}  // namespace

bool HasOldClassification(const QString& folder) {
    const auto exists = [&](const char* table) {
        return PathExists(TableFilePath(folder, QString::fromLatin1(table)));
    };
    // The questions' table is required too, as it says which subtopic each question belongs to.
    return std::ranges::all_of(std::array{kUnits.Table, kChapters.Table, kTopics.Table, kSubtopics.Table, "quests"},
                               exists);
}

void ConvertOldClassification(const QString& folder, const DatabaseSettings& settings) {
    const CourseDatabase course(folder, settings);
    // Read once and handed to both steps, since the tree no longer knows the parents of the
    // subtopics it leaves out.
    const Nodes subtopics = ReadLevel(course, kSubtopics);
    const Nodes tree = ConvertLevels(course, subtopics);

    std::set<StandardKey> present;
    for (const StandardRow& node : course.Standards().Rows())
        present.insert(node.Key);
    TableBatch batch = course.Standards().BeginBatch();
    for (const auto& [number, node] : tree) {
        // A node already in the course keeps its text and order as they are.
        if (!present.contains(node.Key))
            course.Standards().Append(node);
    }
    batch.Commit();

    // Follows the commit of the nodes, so that questions are filed only under nodes already
    // written. A run cut off in between can be repeated and goes on here.
    FileQuestions(course, tree, subtopics);
}
