#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "database/ids.h"

class CourseDatabase;
class OpenCourse;

// The outline prefix of a state standard ("2.C.") is marked off in its description by two "*", so that labels can show
// the prefix alone or the text without it. These routines mark whole levels of a tree at once, after a sample.

/// How many ancestors the node has in its tree; -1 when it is missing. A walk round a loop of parent links stops.
[[nodiscard]] int GetPathLength(const CourseDatabase& course, StandardKey node);

/// What the user picked in a sample description: the text before the prefix, the character that ends the prefix, and
/// how many more times that character stands inside it.
struct PrefixSample {
    QString Before;
    QChar Separator;
    int Count = 0;

    /// From a description and the selected part of it, which starts at `start`.
    [[nodiscard]] static PrefixSample From(const QString& text, int start, const QString& selected);
};

/// The description with the marks set afresh: the old "*" taken out, the lead kept, then "*", the parent's prefix, the
/// prefix, "*" and the rest.
[[nodiscard]] QString BuildPrefixedDescription(const QString& description, const PrefixSample& sample,
                                               const QString& parentPrefix);

/// Marks the prefix of every node of the tree at the depth, as the sample shows, optionally behind its parent's
/// prefix. Answers how many descriptions changed.
int SetPrefixes(const OpenCourse& course, int tree, int depth, const PrefixSample& sample, bool includeParent);

/// Turns every ": " of the tree's descriptions into ":*". Answers how many changed.
int ReplaceColons(const CourseDatabase& course, int tree);

/// The levels that classification.ini of the course folder defines for the state tree, each "n|start ... end|parent".
[[nodiscard]] std::vector<QStringList> PrefixLevels(const QString& courseFolder, int tree);
