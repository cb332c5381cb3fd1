#pragma once

#include <QWidget>

#include "testmaker/standards/activity_links.h"

class FamilyTree;
class MarkupView;
class OpenCourse;
class QListWidget;
class RandomSource;

/// The office's window that files math activities, read from the maker's folder, under categories of the course.
class TemplatesWindow : public QWidget {
public:
    /// The course and the random source must outlive the window.
    TemplatesWindow(const OpenCourse& course, const QString& activitiesFolder, RandomSource& random,
                    QWidget* parent = nullptr);

    void Classify();
    void Declassify();

private:
    void LoadLinkedActivities();
    void PreviewActivity();

    const OpenCourse& course_;
    RandomSource& random_;
    std::vector<ProblemActivity> activities_;
    QListWidget* templates_;
    FamilyTree* tree_;
    QListWidget* linked_;
    MarkupView* preview_;
};

/// Whether the course can hold math activities at all.
[[nodiscard]] bool IsMathActivityCourse(const OpenCourse& course);
