#pragma once

#include <QString>

#include <vector>

#include "database/ids.h"
#include "responders/serial/clicker_reader.h"

class CourseDatabase;

/// A student of a class with the clicker assigned to him.
struct ClickerAssignment {
    StudentId Student;
    int RemoteNumber = 0;
    QString Name;      ///< "#12: Last, First".
    QString RemoteId;  ///< Empty when none.
};

/// The classes of a teacher, by section name.
struct TeacherClass {
    ClassId Id;
    QString Section;
};
[[nodiscard]] std::vector<TeacherClass> TeacherClasses(const CourseDatabase& course, UserId teacher);

/// The class's students in the order of the class index, with their clickers.
[[nodiscard]] std::vector<ClickerAssignment> ClassClickers(const CourseDatabase& course, ClassId id);

/// Stores each student's clicker. An ID is stored as its plain decimal number; 0 or no number stores none.
void SaveClickers(const CourseDatabase& course, const std::vector<ClickerAssignment>& assignments);

/// The reader's map for a class: each student's clicker at his remote number.
[[nodiscard]] ClickerMap ClickerMapOf(const CourseDatabase& course, ClassId id);

/// "00123" as "123"; empty for 0, a negative number or a text that is none.
[[nodiscard]] QString PlainClickerId(const QString& typed);
