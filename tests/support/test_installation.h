#pragma once

#include <QTemporaryDir>

#include <memory>

#include "common/installation.h"
#include "database/open_course.h"
#include "database/source/course_source.h"

/// A throw-away program folder with one course open. It has the default accounts: user 1 is VIOLIN.
class TestInstallation {
public:
    /// As after a first start, with the sample course open (data/courses/general-science/course.txt: questions 101 to
    /// 256, exam 20000, standards trees 401 and 402). The empty course is in slot 1. The saved activities that come
    /// with the sample course are left out, so that a test's own are the only ones.
    TestInstallation();
    /// As after a first start, the sample course's saved activities included.
    struct WithSampleActivities {};
    explicit TestInstallation(WithSampleActivities);

    /// With only this course, given as in docs/course-source.md. It needs no "course:" line.
    explicit TestInstallation(const QString& courseText);
    explicit TestInstallation(const CourseSource& course);

    Installation& Home() const { return *installation_; }
    OpenCourse& Course() const { return *course_; }

    /// A path outside the installation, for the test's own files.
    QString ScratchPath(const QString& name) const { return root_.filePath(name); }

    /// Makes the programs that the test starts from now on use this installation.
    void ExportToEnvironment() const;

private:
    explicit TestInstallation(const std::vector<CourseSource>& courses);

    QTemporaryDir root_;
    std::unique_ptr<Installation> installation_;
    std::unique_ptr<OpenCourse> course_;
};
