#pragma once

#include <QString>

#include <functional>
#include <optional>

class CourseDatabase;

struct StateImport {
    int StandardsAdded = 0;
    int ClassificationsAdded = 0;
    int Tree = 0;  ///< That of the classification table; 0 when it had none.
};

/// Adds a state's standards (standard.dbf of the folder) and, when the folder has stanques.dbf, its classifications in
/// place of the course's of that tree. When the folder's classifications look older (a lower highest question id),
/// `replaceOlder` decides. Rows that the course has already are passed over.
[[nodiscard]] StateImport ImportStateTables(const CourseDatabase& course, const QString& folder,
                                            const std::function<bool(int tree)>& replaceOlder);

/// Appends the tree's classifications to stanques.dbf of the folder, making it when missing. Answers how many.
int ExtractStateClassifications(const CourseDatabase& course, int tree, const QString& folder);

/// Deletes the tree's nodes and, with `classifications`, its classification rows.
void RemoveStateTree(const CourseDatabase& course, int tree, bool classifications);

/// "work/<state>/<area>/<course>": nothing when a name could climb out of its folder.
[[nodiscard]] std::optional<QString> StateExtractionFolder(const QString& workFolder, const QString& state,
                                                           const QString& area, const QString& course);
