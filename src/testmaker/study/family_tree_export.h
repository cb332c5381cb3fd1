#pragma once

#include <QString>

#include <vector>

class CourseDatabase;

/// A unit, chapter, topic or subtopic.
struct ExportedCategory {
    QString Text;
    int Id = 0;
    std::vector<ExportedCategory> Children = {};
};

/// The units of the four level tables of an older course; where those are gone, of the classification tree that took
/// their place.
[[nodiscard]] std::vector<ExportedCategory> ReadFamilyTree(const CourseDatabase& course);

/// One `subtopic` element for each category, named by its line of a drawn tree. Only subtopics carry their id.
[[nodiscard]] QString FamilyTreeXml(const std::vector<ExportedCategory>& units);

/// Makes text safe for an attribute value, and keeps the length of its runs of blanks.
[[nodiscard]] QString EscapeXMLText(const QString& text);
