#pragma once

#include <QDialog>

class OpenCourse;
class QLabel;
class QListWidget;

/// Lists the questions that have no place in the classification tree, to be copied or printed.
class OrphansWindow : public QDialog {
public:
    OrphansWindow(QWidget* parent, const OpenCourse& course);

    [[nodiscard]] QString ListText() const;
    void Print();

private:
    const OpenCourse& course_;
    QListWidget* list_;
};

/// Removes the classification rows of questions that are gone.
class CleanWindow : public QDialog {
public:
    CleanWindow(QWidget* parent, const OpenCourse& course);

    void RemoveStrayRows();

private:
    const OpenCourse& course_;
};
