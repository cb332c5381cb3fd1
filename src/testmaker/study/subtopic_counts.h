#pragma once

#include <QStringList>

#include <set>
#include <vector>

class OpenCourse;

enum class CsvLayout { Horizontal, Vertical };

/// How many questions are filed directly under each node of one tree, as read when it is made. In what it gives,
/// `limit` is the number of characters taken from each category's title.
class SubtopicCounts {
public:
    SubtopicCounts(const OpenCourse& course, int tree);

    /// Fixed-width lines of path, marker, node id and count, and a last one with the total. The marker is "*" for an
    /// empty subtopic and "#" for a category with questions of its own.
    [[nodiscard]] QStringList Lines(int limit) const;

    [[nodiscard]] QString Csv(int limit, CsvLayout layout) const;

private:
    struct Node {
        int Id = 0;
        QString Number;
        QString Title;
        int Questions = 0;
        std::vector<Node> Children;
    };

    class CsvWriter;

    void Load(const OpenCourse& course, int tree, Node& node, int depth, std::set<int>& seen);
    void AddLines(const Node& node, const QString& path, int limit, QStringList& lines) const;

    Node root_;
    int levels_ = 0;
    int orphans_;
    int total_ = 0;
};
