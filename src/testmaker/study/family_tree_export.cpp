/*
 * Reads a course's categories into nested ExportedCategory values and writes them as a flat XML
 * list whose names draw the tree with line characters. ReadFamilyTree chooses between the level
 * tables and the classification tree, and both give the same structure, so FamilyTreeXml need not
 * know the source.
 */
#include "testmaker/study/family_tree_export.h"

#include "database/course_database.h"
#include "platform/dbf/table.h"
#include "platform/system/numbers.h"
#include "platform/system/text_encoding.h"
#include "trees/tree_nodes.h"

namespace {

// IdField names the id column in the level's own table and also the parent column in the table one
// level down.
struct LevelTable {
    QStringView Name;
    const char* IdField;
};

constexpr std::array kLevels{LevelTable{u"units", "unit_id"}, LevelTable{u"chapters", "chapter_id"},
                             LevelTable{u"topics", "topic_id"}, LevelTable{u"subtopic", "subtopicid"}};
constexpr size_t kSubtopicLevel = kLevels.size() - 1;

/// By the id of their parent, which is 0 for units.
std::map<int, std::vector<ExportedCategory>> ReadLevel(const CourseDatabase& course, size_t level) {
    // The deeper level is read first, so each row can pick up its finished children by its own id.
    // Children whose parent id has no row are left out.
    auto below =
        level == kSubtopicLevel ? std::map<int, std::vector<ExportedCategory>>() : ReadLevel(course, level + 1);
    std::map<int, std::vector<ExportedCategory>> categories;
    for (const dbf::Cursor& row : course.OpenTable(kLevels[level].Name.toString()).Rows()) {
        const auto field = [&](const char* name) { return FromWindows1252(row.Raw(name)); };
        const int id = LeadingInteger(field(kLevels[level].IdField));
        const int parent = level == 0 ? 0 : LeadingInteger(field(kLevels[level - 1].IdField));
        categories[parent].push_back({field("descript"), id, below[id]});
    }
    return categories;
}

// Stops after four levels, so nodes deeper than a subtopic are not exported.
std::vector<ExportedCategory> ReadNodes(const CourseDatabase& course, int parent, size_t level) {
    std::vector<ExportedCategory> categories;
    if (level > kSubtopicLevel)
        return categories;
    for (const StandardRow& row : course.Standards().Rows(StandardRow::ByParent, kClassificationTree, parent))
        categories.push_back({row.Text, row.Key.Node, ReadNodes(course, row.Key.Node, level + 1)});
    return categories;
}

// The name goes in as it is, so callers must escape it first.
QString Element(const QString& name, int id) {
    return u"\t<subtopic name=\"%1\" subtopicID=\"%2\" />\r\n"_qs.arg(name, QString::number(id));
}

void WriteCategories(const std::vector<ExportedCategory>& categories, size_t level, const QString& lead, QString& xml) {
    const bool subtopics = level == kSubtopicLevel;
    for (const ExportedCategory& category : categories) {
        const bool last = &category == &categories.back();
        const QString connector = last ? u"&#x2514;&#x2500;"_qs : u"&#x251c;&#x2500;"_qs;
        const QString bullet = subtopics ? u"&#x2022;"_qs : QString();
        xml += Element(lead + connector + bullet + EscapeXMLText(category.Text), subtopics ? category.Id : -1);
        // The lead grows by one step per level: a bar while more siblings follow, a blank after
        // the last one. A last chapter in a unit that is not the last is thus drawn with a bar,
        // then a corner.
        WriteCategories(category.Children, level + 1, lead + (last ? u"&#160; "_qs : u"&#x2502; "_qs), xml);
        // Puts a line with only a bar between units, without an id.
        if (level == 0 && !last)
            xml += u"\t<subtopic name=\"&#x2502;\" />\r\n"_qs;
    }
}

}  // namespace

std::vector<ExportedCategory> ReadFamilyTree(const CourseDatabase& course) {
    // Units are filed under parent 0, hence the [0], which gives an empty list if there are none.
    if (course.HasTable(kLevels[0].Name.toString()))
        return ReadLevel(course, 0)[0];
    return ReadNodes(course, kRootNode, 0);
}

QString FamilyTreeXml(const std::vector<ExportedCategory>& units) {
    QString xml = u"<cats>\r\n"_qs + Element(u"[ Select a Family Tree Classification... ]"_qs, 0) + Element({}, -1);
    WriteCategories(units, 0, {}, xml);
    return xml + u"</cats>\r\n"_qs;
}

// The HTML escaping must run first, or it would escape the ampersands of the references added
// here. For example, é becomes &#233;.
QString EscapeXMLText(const QString& text) {
    QString escaped;
    for (const QChar c : text.toHtmlEscaped()) {
        if (c == u'•')
            escaped += u"&#x2022;"_qs;
        else if (c.unicode() >= 160 && c.unicode() <= 255)
            escaped += u"&#%1;"_qs.arg(static_cast<int>(c.unicode()));
        else
            escaped += c;
    }
    // Three blanks become a blank, &#160; and a blank, so no two plain blanks stay side by side to
    // be collapsed.
    return escaped.replace(u"  "_qs, u" &#160;"_qs);
}
