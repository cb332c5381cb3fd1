/*
 * Builds the texts that name tree nodes, from the node's row, its path from the root and the
 * course's numbering settings. OutlineParts is the base of all outline numbers: it walks the path
 * once and yields one part per step, which the callers join or take the last of. NodeLabelText
 * then chooses by tree: the classification tree gets outline numbers, while other trees get codes
 * cut from names with asterisks. SplitStandardOrdinal goes the other way and must agree with
 * FormatStandardOrdinal, as it formats the number it parsed to check it.
 */
#include "trees/node_labels.h"

#include <QRegularExpression>

#include "common/numbering_style.h"
#include "database/open_course.h"
#include "trees/tree_nodes.h"

namespace {

QString NumberingStyle(const OpenCourse& course, int level) {
    // Below the top the styles repeat every four levels: level 1 picks "1", 2 picks "A", 3 picks
    // "i", 4 picks "a" and 5 picks "1" again. The setting's name counts from 1, so level 0 reads
    // StandardOrdinal1.
    const QString usual = level <= 0 ? u"I"_qs : u"a1Ai"_qs.mid(level % 4, 1);
    return course.Settings().String(u"StandardOrdinal%1"_qs.arg(level + 1), usual);
}

bool IsRoot(const StandardRow& node) {
    return node.Parent == 0 || node.Parent == node.Key.Node;
}

/// What each node on the path adds to the outline number, such as "I.", "" and "2."; the last is the node's own.
QStringList OutlineParts(const OpenCourse& course, StandardKey node, bool forceNumber) {
    QStringList parts;
    // Counts numbered steps, not depth. For a root, a node of order 1, an unnumbered node and one
    // of order 2, the last is formatted at level 1, giving "2." in the default style.
    int level = 0;
    for (const int step : GetNodePath(course, node)) {
        const StandardRow row = FindNode(course, {node.Tree, step}).value_or(StandardRow{});
        const bool forced = forceNumber && step == node.Node;
        const bool numbered = row.Order >= 1 && row.Order < kFirstUnnumberedOrder;
        if (IsRoot(row) || !(numbered || forced)) {
            // An empty part keeps the list in step with the path, so the last part still belongs
            // to the node itself.
            parts << QString();
            continue;
        }
        // Only a forced node can have an order this high: with numbering off from 800, order 803
        // becomes 3.
        const int number = row.Order > kFirstUnnumberedOrder ? row.Order - kFirstUnnumberedOrder : row.Order;
        parts << FormatStandardOrdinal(course, number, level++) + u'.';
    }
    return parts;
}

QString ClassificationLabel(const OpenCourse& course, const StandardRow& node, LabelStyle style) {
    if (node.Key.Node == kRootNode)
        return u"Zorvane"_qs;

    const Outline outline = style == LabelStyle::OwnNumberAndName ? Outline::Own : Outline::Full;
    const QString number =
        node.Key.Node == kQuickTestNode ? u"Quicktest"_qs : GetNodeNumberPrefix(course, node.Key, outline) + u' ';
    switch (style) {
        case LabelStyle::NumberAndName:
        case LabelStyle::OwnNumberAndName: return number + node.Text;
        case LabelStyle::Number:
        case LabelStyle::ColumnHeading: return number.trimmed();
        case LabelStyle::Name: return node.Text;
        case LabelStyle::CodePath: break;
    }
    return {};
}

/// The code in "1.2a*Wording" or "Standard *1.2a* Wording"; a text without asterisks is its own code.
QString StandardCode(const QString& text) {
    QStringList parts = text.split(u'*');
    parts.removeIf([](const QString& part) { return part.trimmed().isEmpty(); });
    if (parts.isEmpty() || parts.size() > 3)
        return {};
    // With two or three parts, the code is the last but one: the first of "1.2a", "Wording" and
    // the middle of "Standard", "1.2a", "Wording".
    QString code = parts.size() == 1 ? text : parts[parts.size() - 2];
    return code.replace(u':', u' ').trimmed();
}

QString CodePath(const OpenCourse& course, StandardKey node) {
    QStringList codes;
    for (const int step : GetNodePath(course, node)) {
        const QString text = GetNodeText(course, {node.Tree, step});
        if (text.isEmpty())
            codes = QStringList{course.Name()};
        else
            codes << StandardCode(text);
    }
    return codes.join(u'|');
}

QString StandardLabel(const OpenCourse& course, const StandardRow& node, LabelStyle style) {
    // Must come before the test for a blank name, or a nameless root would head its column with
    // the course's name.
    if (style == LabelStyle::ColumnHeading && node.Key.Node == kRootNode)
        return u"Avg"_qs;
    if (node.Text.trimmed().isEmpty())
        return course.Name();

    switch (style) {
        case LabelStyle::NumberAndName:
        case LabelStyle::OwnNumberAndName: return QString(node.Text).remove(u'*');
        case LabelStyle::Number:
        case LabelStyle::ColumnHeading: return StandardCode(node.Text);
        case LabelStyle::Name: return node.Text;
        case LabelStyle::CodePath: return CodePath(course, node.Key);
    }
    return {};
}

}  // namespace

QString GetNodeText(const CourseDatabase& course, StandardKey node) {
    const auto row = FindNode(course, node);
    return row ? row->Text.trimmed() : QString();
}

QString GetStandardDescription(const CourseDatabase& course, StandardKey node) {
    const auto row = FindNode(course, node);
    // A node without a row has no description, even if a full text is stored under its key.
    if (!row)
        return {};
    const auto full = course.FullStandards().Find(FullStandardRow::ByKey, node);
    return (full ? full->Text : row->Text).trimmed();
}

QString FormatStandardOrdinal(const OpenCourse& course, int number, int level) {
    return number < 1 ? QString() : FormatNumberByStyle(NumberingStyle(course, level), number);
}

NumberedTitle SplitStandardOrdinal(const OpenCourse& course, const QString& title, int level) {
    static const QRegularExpression separator(u"[.:)]"_qs);
    qsizetype cut = title.indexOf(separator);
    // The blank is tried only when there is no separator anywhere. "IV Cells: Basics" is therefore
    // cut at the colon, and as "IV Cells" is no number, the whole title becomes the name.
    if (cut < 0)
        cut = title.indexOf(u' ');
    if (cut < 0)
        return {0, title};

    // Only a label that would be written that way counts, so that "Civil War" and "20th Century" keep their words.
    const QString label = title.left(cut).trimmed();
    const int number = ParseNumberByStyle(NumberingStyle(course, level), label);
    // The range is tested before the number is formatted again. At the top level "IV" parses to 4,
    // which is written "IV" and so passes; the comparison ignores case.
    if (number < 1 || number > kLastOrder ||
        FormatStandardOrdinal(course, number, level).compare(label, Qt::CaseInsensitive) != 0)
        return {0, title};
    return {number, title.mid(cut + 1).trimmed()};
}

int ChildNumberingLevel(const OpenCourse& course, StandardKey parent) {
    // Each numbered step ends in one period, so "I.2." puts the children at level 2. This holds
    // only while the ordinals themselves contain no period.
    return static_cast<int>(GetNodeNumberPrefix(course, parent, Outline::Full).count(u'.'));
}

QString GetNodeNumberPrefix(const OpenCourse& course, StandardKey node, Outline outline, bool forceNumber) {
    // Even the node's own number needs the whole path, because its style depends on how many
    // ancestors are numbered.
    const QStringList parts = OutlineParts(course, node, forceNumber);
    return outline == Outline::Full || parts.isEmpty() ? parts.join(QString()) : parts.last();
}

QString GetNodeDisplayText(const OpenCourse& course, StandardKey node, Outline outline) {
    return (GetNodeNumberPrefix(course, node, outline) + u' ' + GetNodeText(course, node)).trimmed().remove(u'*');
}

QString NodeLabelText(const OpenCourse& course, StandardKey node, LabelStyle style) {
    const auto row = FindNode(course, node);
    if (!row)
        return {};
    return node.Tree == kClassificationTree ? ClassificationLabel(course, *row, style)
                                            : StandardLabel(course, *row, style);
}

QStringList StandardPathLabels(const OpenCourse& course, StandardKey node, bool fromRoot) {
    QStringList labels;
    for (const int step : GetNodePath(course, node)) {
        // The last condition keeps the label of a root that was asked for itself, which would
        // otherwise give an empty list.
        if (fromRoot || step != kRootNode || step == node.Node)
            labels << GetNodeDisplayText(course, {node.Tree, step}, Outline::Own);
    }
    return labels;
}

QString StandardsText(const OpenCourse& course, const std::vector<StandardKey>& nodes, bool ownLabelOnly) {
    QStringList lines;
    for (const StandardKey node : nodes) {
        lines << (ownLabelOnly ? GetNodeDisplayText(course, node, Outline::Full)
                               : StandardPathLabels(course, node).join(u"  |  "));
    }
    return lines.join(u"\r\n");
}
