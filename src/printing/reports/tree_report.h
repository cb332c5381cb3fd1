#pragma once

#include <functional>
#include <vector>

#include "database/ids.h"
#include "trees/tree_nodes.h"

class OpenCourse;

struct TreeReportLine {
    int Node = 0;
    int Level = 0;  ///< 1 for a child of the root.
    int Count = 0;
    QString Caption = {};  ///< Empty for a node without a name.
};

/// The questions that are filed at a category itself, and not under one of its children.
struct MiscNodeEntry {
    int Node = 0;
    std::vector<QuestionId> Questions = {};
};

/// A tree, or a part of one, with its question counts.
struct TreeReport {
    QString Title = {};
    int Total = 0;
    std::vector<TreeReportLine> Lines = {};  ///< Each node before its children. The root has none.
    std::vector<MiscNodeEntry> Miscellaneous = {};
};

/// Told what is being done, and how many of how many steps are behind. May be empty.
using TreeReportProgress = std::function<void(const QString& activity, int done, int total)>;

/// The whole tree, with node ids. A category counts what is filed below it but not its own questions, which are the
/// miscellaneous ones.
[[nodiscard]] TreeReport WholeTreeReport(const OpenCourse& course, int tree, const QString& title,
                                         const TreeReportProgress& progress = {});

/// Only the nodes on these paths, siblings in the order first met. Each path counts as one question of its last node.
[[nodiscard]] TreeReport PathsReport(const OpenCourse& course, int tree, const QString& title,
                                     const std::vector<NodePath>& paths);
