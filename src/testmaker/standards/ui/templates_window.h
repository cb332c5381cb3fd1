#pragma once

#include <QWidget>

#include "testmaker/standards/activity_links.h"

class FamilyTree;
class OpenCourse;
class QListWidget;
class QPlainTextEdit;

/// The office's window that files math activities, read from the maker's folder, under categories of the course.
class TemplatesWindow : public QWidget {
public:
    TemplatesWindow(const OpenCourse& course, const QString& activitiesFolder, QWidget* parent = nullptr);

    void Classify();
    void Declassify();

private:
    void LoadLinkedActivities();
    void ShowActivity();

    const OpenCourse& course_;
    std::vector<ActivityFile> activities_;
    QListWidget* templates_;
    FamilyTree* tree_;
    QListWidget* linked_;
    QPlainTextEdit* preview_;
};

/// Whether the course can hold math activities at all.
[[nodiscard]] bool IsMathActivityCourse(const OpenCourse& course);
