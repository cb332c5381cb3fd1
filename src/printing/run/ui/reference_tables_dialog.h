#pragma once

#include <QDialog>

class OpenCourse;
class QListWidget;
struct PrintSettings;

/// Lists the reference tables of a course and previews those that the teacher picks.
class ReferenceTablesDialog : public QDialog {
public:
    /// Throws DatabaseError when the list cannot be read.
    ReferenceTablesDialog(QWidget* parent, const OpenCourse& course, const PrintSettings& settings);

private:
    void PrintChosenTables();

    const OpenCourse& course_;
    const PrintSettings& settings_;
    QListWidget* list_;
};

/// Runs the dialog, or says that the course has no readable list of tables.
void ShowReferenceTables(QWidget* parent, const OpenCourse& course, const PrintSettings& settings);
