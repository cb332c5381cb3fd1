/*
 * Marks outline prefixes in the stored descriptions of a tree. PrefixSample::From turns the user's
 * selection into a rule, BuildPrefixedDescription applies the rule to one text, and SetPrefixes
 * runs it over the rows at one depth, as measured by GetPathLength. ReplaceColons is a simpler
 * pass over the tree, and PrefixLevels only reads settings from an ini file.
 */
#include "trees/standard_prefixes.h"

#include <QDir>
#include <QSet>

#include "database/course_database.h"
#include "database/open_course.h"
#include "database/rows/tree_rows.h"
#include "platform/system/ini_file.h"
#include "platform/system/paths.h"
#include "trees/node_labels.h"
#include "trees/tree_nodes.h"

namespace {

// Covers ASCII only, so an accented letter at the end of a selection is taken for the separator.
bool IsAlphaNumeric(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

std::vector<StandardRow> TreeRows(const CourseDatabase& course, int tree) {
    return course.Standards().Rows(StandardRow::ByTree, tree).ToVector();
}

void StoreText(const CourseDatabase& course, StandardRow& row, const QString& text) {
    row.Text = text;
    course.Standards().Update(row);
}

}  // namespace

int GetPathLength(const CourseDatabase& course, StandardKey node) {
    std::optional<StandardRow> row = FindNode(course, node);
    if (!row)
        return -1;
    int count = 0;
    QSet<int> seen{node.Node};
    // A node whose parent has no row answers 0, and its child answers 1, as the count grows only
    // when a parent row is found.
    while (!seen.contains(row->Parent)) {
        seen.insert(row->Parent);
        row = FindNode(course, {node.Tree, row->Parent});
        if (!row)
            break;
        ++count;
    }
    return count;
}

PrefixSample PrefixSample::From(const QString& text, int start, const QString& selected) {
    QString chosen = selected;
    // A selection that stops at a letter or digit grows by one character to take in the separator.
    // With "2.C" picked from the start of "2.C. Cells", it becomes "2.C.", so Separator is "." and
    // Count is 1.
    if (!chosen.isEmpty() && IsAlphaNumeric(chosen.back()) && start + chosen.size() < text.size())
        chosen = text.mid(start, chosen.size() + 1);
    PrefixSample sample;
    sample.Before = text.left(start);
    if (!chosen.isEmpty()) {
        sample.Separator = chosen.back();
        sample.Count = int(chosen.count(sample.Separator)) - 1;
    }
    return sample;
}

QString BuildPrefixedDescription(const QString& description, const PrefixSample& sample, const QString& parentPrefix) {
    const QString plain = QString(description).remove(u'*');
    QString lead;
    QString rest = plain;
    if (!sample.Before.isEmpty()) {
        const qsizetype at = plain.toUpper().indexOf(sample.Before.toUpper());
        const qsizetype leadLength = at < 0 ? sample.Before.size() - 1 : at + sample.Before.size();
        lead = plain.left(std::max<qsizetype>(0, leadLength));
        rest = plain.mid(lead.size());
    }
    qsizetype length = 0;
    QString remaining = rest;
    for (int i = 0; i <= sample.Count; ++i) {
        // Each round moves past one more separator. For "2.C. Cells" with "." and Count 1, the
        // rounds add 2 and 2, and the result is "*2.C.* Cells". Without a separator the whole rest
        // becomes the prefix; when separators run out, the length found so far stands.
        const qsizetype found = sample.Separator.isNull()
                                    ? remaining.size()
                                    : remaining.toUpper().indexOf(QString(sample.Separator).toUpper()) + 1;
        length += found;
        remaining = remaining.mid(found);
        if (found == 0)
            break;
    }
    return (lead + u'*' + parentPrefix + rest.left(length) + u'*' + rest.mid(length)).trimmed();
}

int SetPrefixes(const OpenCourse& course, int tree, int depth, const PrefixSample& sample, bool includeParent) {
    int changed = 0;
    // The rows are copied into a vector first, so the updates below do not disturb the reading.
    for (StandardRow& row : TreeRows(course, tree)) {
        if (GetPathLength(course, row.Key) != depth)
            continue;
        const QString parent =
            includeParent ? NodeLabelText(course, {tree, row.Parent}, LabelStyle::Number) : QString();
        const QString text = BuildPrefixedDescription(row.Text, sample, parent);
        if (text != row.Text) {
            StoreText(course, row, text);
            ++changed;
        }
    }
    return changed;
}

int ReplaceColons(const CourseDatabase& course, int tree) {
    int changed = 0;
    for (StandardRow& row : TreeRows(course, tree)) {
        if (!row.Text.contains(u": "_qs))
            continue;
        StoreText(course, row, QString(row.Text).replace(u": "_qs, u":*"_qs));
        ++changed;
    }
    return changed;
}

std::vector<QStringList> PrefixLevels(const QString& courseFolder, int tree) {
    const QString path = ResolvePath(QDir(courseFolder).filePath(u"classification.ini"_qs));
    const IniFile ini = QFileInfo::exists(path) ? IniFile::Load(path) : IniFile();
    const QString section = u"State%1"_qs.arg(tree);
    std::vector<QStringList> levels;
    // Levels are read from 1 until a Start is missing or "0", so a gap in the numbering hides the
    // levels after it. The keys have the form Level1Start, Level1End and Level1IncludeParent.
    for (int level = 1;; ++level) {
        const auto value = [&](const QString& what) {
            return ini.GetString(section, u"Level%1%2"_qs.arg(level).arg(what), u"0"_qs);
        };
        const QString start = value(u"Start"_qs);
        if (start == u"0"_qs)
            break;
        levels.push_back({QString::number(level), start + u" ... "_qs + value(u"End"_qs), value(u"IncludeParent"_qs)});
    }
    return levels;
}
