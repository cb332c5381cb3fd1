/*
 * Reads one tree of categories with the number of questions filed under each, and renders it as
 * fixed-width lines or as CSV. The constructor walks the tree once, filling the nodes, the total
 * and the depth, and the later calls work from that copy without going back to the course. The
 * lines put a category before its descendants, while the CSV puts it after them. The depth found
 * while loading sets the width of the path in one and the number of title columns in the other.
 */
#include "testmaker/study/subtopic_counts.h"

#include "database/open_course.h"
#include "platform/system/csv.h"
#include "trees/node_labels.h"
#include "trees/node_questions.h"
#include "trees/tree_nodes.h"

class SubtopicCounts::CsvWriter {
public:
    // At least one title column is kept, because WriteOrphans() writes into the last one even when
    // the tree has no categories.
    CsvWriter(int levels, int limit, CsvLayout layout) : titles_(std::max(levels, 1)), limit_(limit), layout_(layout) {}

    void WriteHeader() {
        QStringList headers;
        for (int level = 1; level <= titles_.size(); ++level)
            headers << u"Level %1 Category"_qs.arg(level);
        Write(headers, {QuotedCsvCell(u"Misc."_qs), QuotedCsvCell(u"Empty?"_qs), QuotedCsvCell(u"ID"_qs),
                        QuotedCsvCell(u"? Count"_qs)});
    }

    void WriteOrphans(int count) {
        titles_.last() = u"* ORPHANED *"_qs;
        // The title is cleared again after this row, since the same titles serve the rows that
        // follow.
        WriteRow(kRootNode, count, false);
        titles_.last().clear();
    }

    /// A category's own row follows those of its descendants.
    void WriteBranch(const Node& node, int level) {
        for (const Node& child : node.Children) {
            // Root's children use column 0, their children column 1 and so on. Clearing the title
            // after the branch leaves that column blank when the parent's own row is written.
            titles_[level] = child.Title.left(limit_);
            WriteBranch(child, level + 1);
            titles_[level].clear();
        }
        // A leaf gets a row even with no questions, a category with children only if it has
        // questions of its own, and the root none.
        if (node.Id != kRootNode && (node.Children.empty() || node.Questions != 0))
            WriteRow(node.Id, node.Questions, !node.Children.empty());
    }

    [[nodiscard]] const QString& Text() const { return text_; }

private:
    void WriteRow(int id, int count, bool hasChildren) {
        const QString misc = hasChildren ? u"MISC."_qs : QString();
        const QString mark = hasChildren ? u"#"_qs : count == 0 ? u"*"_qs : QString();
        if (layout_ == CsvLayout::Vertical)
            Write(titles_, {QuotedCsvCell(misc), QuotedCsvCell(mark), QString::number(id), QString::number(count)});
        else
            Write(titles_, {QuotedCsvCell(misc), QuotedCsvCell(mark), QuotedCsvCell(u" %1 "_qs.arg(id)),
                            QuotedCsvCell(QString::number(count))});
    }

    void Write(const QStringList& titles, const QStringList& cells) {
        const bool vertical = layout_ == CsvLayout::Vertical;
        // In the vertical layout each title but the last ends its line, and the last shares its
        // line with the other cells. Three levels thus take three lines, followed by a blank one.
        for (qsizetype level = 0; level < titles.size(); ++level)
            text_ += QuotedCsvCell(titles[level]) + (vertical && level + 1 < titles.size() ? u"\r\n"_qs : u","_qs);
        text_ += cells.join(u',') + (vertical ? u"\r\n\r\n"_qs : u"\r\n"_qs);
    }

    QStringList titles_;
    int limit_;
    CsvLayout layout_;
    QString text_;
};

SubtopicCounts::SubtopicCounts(const OpenCourse& course, int tree)
    : orphans_(CountNodeQuestions(course, {tree, 0}, NodeScope::Own)) {
    root_.Id = kRootNode;
    // The root counts as seen from the start, so a row that leads back to it cannot make the
    // recursion endless.
    std::set<int> seen{kRootNode};
    Load(course, tree, root_, 0, seen);
}

QStringList SubtopicCounts::Lines(int limit) const {
    QStringList lines;
    AddLines(root_, {}, limit, lines);
    return lines << u"TOTAL: %1"_qs.arg(total_);
}

QString SubtopicCounts::Csv(int limit, CsvLayout layout) const {
    CsvWriter writer(levels_, limit, layout);
    writer.WriteHeader();
    if (orphans_ > 0)
        writer.WriteOrphans(orphans_);
    writer.WriteBranch(root_, 0);
    return writer.Text();
}

void SubtopicCounts::Load(const OpenCourse& course, int tree, Node& node, int depth, std::set<int>& seen) {
    node.Questions = CountNodeQuestions(course, {tree, node.Id}, NodeScope::Own);
    total_ += node.Questions;
    levels_ = std::max(levels_, depth);
    for (const StandardRow& row : course.Standards().Rows(StandardRow::ByParent, tree, node.Id)) {
        // A node that turns up again is loaded only where it was first met, which also keeps its
        // questions from being added twice to the total.
        if (!seen.insert(row.Key.Node).second)
            continue;
        const bool numbered = row.Order >= 1 && row.Order < kFirstUnnumberedOrder;
        const QString number = numbered ? FormatStandardOrdinal(course, row.Order, depth) + u". "_qs : QString();
        // The reference to the new child stays valid during the recursion, because deeper calls
        // append only to the child's own list and not to this one.
        Load(course, tree, node.Children.emplace_back(Node{row.Key.Node, number, row.Text, 0, {}}), depth + 1, seen);
    }
}

void SubtopicCounts::AddLines(const Node& node, const QString& path, int limit, QStringList& lines) const {
    const bool leaf = node.Children.empty();
    // The root has no line of its own unless the tree is empty, when it stands as the only leaf.
    if (leaf || &node != &root_) {
        const char16_t marker = leaf && node.Questions == 0 ? u'*' : !leaf && node.Questions > 0 ? u'#' : u' ';
        // Each level adds a space and exactly `limit` characters, so the padding lines up the
        // counts at all depths: limit 57 and 3 levels give 58 * 3 = 174 characters.
        lines << path.leftJustified((limit + 1) * levels_, u' ', true) +
                     u" %1 %2 %3"_qs.arg(QChar(marker)).arg(node.Id).arg(node.Questions);
    }
    // The number uses up part of the limit here, whereas the CSV writes the title without it.
    for (const Node& child : node.Children)
        AddLines(child, path + u' ' + (child.Number + child.Title).leftJustified(limit, u' ', true), limit, lines);
}
