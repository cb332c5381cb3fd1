#pragma once

#include <QStringList>

#include <optional>
#include <vector>

#include "database/question.h"
#include "database/rows/classroom_rows.h"
#include "database/rows/exam_rows.h"
#include "database/rows/math_rows.h"
#include "database/rows/tree_rows.h"

struct SourceQuestion {
    Question Content;
    std::vector<StandardKey> Nodes;
    std::optional<int> PValue;
};

/// A math activity's template text, filed under a node.
struct SourceActivity {
    MathActivityRow Activity;
    StandardKey Node;
};

/// A ready-to-play activity that comes with the course, listed among every teacher's saved activities. Its id and text
/// are the same on every installation, so that a restore finds it as its own.
struct SourceSavedActivity {
    ActivityTemplateRow Row;
    QString File;  ///< Where its text was read, for messages.
};

struct SourceExam {
    ExamRow Exam;
    std::vector<QuestionId> Questions;
};

/// A whole course in memory, ready for BuildCourse. docs/course-source.md describes its text form.
struct CourseSource {
    QString Name;
    int Slot = 0;
    QStringList ThinkingSkills;
    std::vector<StandardRow> Nodes;  ///< With their whole texts.
    std::vector<SourceQuestion> Questions;
    std::vector<ReferenceTableRow> ReferenceTables;
    std::vector<SourceExam> Exams;
    std::vector<ClassRow> Classes;
    std::vector<StudentRow> Students;
    std::vector<SourceActivity> Activities;            ///< Their texts are read by LoadCourseSource.
    std::vector<SourceSavedActivity> SavedActivities;  ///< So are theirs.
    QString PictureFolder;                             ///< Holds files whose names start with their picture number.
    std::vector<PictureId> ArchivedPictures;
    QString GeneratorImageFolder;  ///< The pictures that its math activities name, each under its file's base name.
};

/// Throws a Failure that names the first faulty line.
CourseSource ParseCourseSource(const QString& text);

/// Reads a UTF-8 file, or the `course.txt` of a folder. Its pictures are in `pictures` beside it, the texts of its math
/// activities in `math`, the pictures that they name in `math/images` and its saved activities, as plain activity
/// files, in `activities`. Throws a Failure.
CourseSource LoadCourseSource(const QString& path);

/// The courses that a new installation starts with.
CourseSource SampleCourseSource();
CourseSource EmptyCourseSource();
