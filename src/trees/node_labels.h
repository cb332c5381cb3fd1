#pragma once

#include <QStringList>

#include <vector>

#include "database/ids.h"

class CourseDatabase;
class OpenCourse;

// The texts by which nodes are shown and printed. All are empty for a missing node.

/// The node's name as the tree holds it, without a number. A very long one is abridged.
[[nodiscard]] QString GetNodeText(const CourseDatabase& course, StandardKey node);

/// The node's name in full.
[[nodiscard]] QString GetStandardDescription(const CourseDatabase& course, StandardKey node);

/// The label of a number at a tree level, counted from 0, in the course's style for that level: by default I at the
/// top, then 1, A, i and a in turn. Empty below 1.
[[nodiscard]] QString FormatStandardOrdinal(const OpenCourse& course, int number, int level);

struct NumberedTitle {
    int Number = 0;  ///< 0 when the title has no label.
    QString Name;
};

/// Takes the label off a title: "IV. Cells" is 4 and "Cells". The label ends at the first ".", ":" or ")" or, in a
/// title with none of them, at the first blank. Without a label from 1 to 999 in the level's style, the name is the
/// whole title.
[[nodiscard]] NumberedTitle SplitStandardOrdinal(const OpenCourse& course, const QString& title, int level);

/// The level at which the children of a node are numbered. Unnumbered ancestors do not count.
[[nodiscard]] int ChildNumberingLevel(const OpenCourse& course, StandardKey parent);

enum class Outline {
    Own,  ///< "C."
    Full  ///< "I.2.C."
};

/// The outline number. A root has none, and an unnumbered node adds nothing to its parent's unless `forceNumber` is
/// set, which counts its order from 800.
[[nodiscard]] QString GetNodeNumberPrefix(const OpenCourse& course, StandardKey node, Outline outline,
                                          bool forceNumber = false);

/// Outline number and name, without asterisks: "I.2.C. Mitosis".
[[nodiscard]] QString GetNodeDisplayText(const OpenCourse& course, StandardKey node, Outline outline);

/// Outside the classification tree there are no outline numbers; a name may hold a code between asterisks instead.
enum class LabelStyle {
    NumberAndName = 0,
    Number = 1,
    Name = 2,
    ColumnHeading = 3,  ///< As Number, but the root of a state tree is "Avg".
    OwnNumberAndName = 4,
    CodePath = 5  ///< The codes from the root down, joined by "|". Empty in the classification tree.
};

/// The label of a node in trees, lists and printed summaries.
[[nodiscard]] QString NodeLabelText(const OpenCourse& course, StandardKey node, LabelStyle style);

/// The display texts from the top-level category down to the node. The root appears only when it is the node, or
/// with `fromRoot`.
[[nodiscard]] QStringList StandardPathLabels(const OpenCourse& course, StandardKey node, bool fromRoot = false);

/// One line for each node, with CR LF between: its fully numbered display text, or else its whole path.
[[nodiscard]] QString StandardsText(const OpenCourse& course, const std::vector<StandardKey>& nodes, bool ownLabelOnly);
