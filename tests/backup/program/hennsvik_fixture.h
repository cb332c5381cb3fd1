#pragma once

#include <gmock/gmock.h>

#include "support/driven_clock.h"
#include "support/modal_script.h"
#include "support/test_installation.h"
#include "support/windows.h"

/// Runs the whole program within the test, on the sample installation. The teacher has added to its first course:
/// questions 20000 to 20003; exams 20001 (101, 20000, 20001) and 20002 (20001); class 7 with student 700 and session 1
/// (20002).
class HennsvikTest : public testing::Test {
protected:
    HennsvikTest();

    /// Answers the exit status. `AppPath` is added, of `place` when given.
    int Run(QStringList arguments, const TestInstallation* place = nullptr);
    /// As from Tovrel's menu, for VIOLIN.
    int RunWindows(const QStringList& more = {}, const TestInstallation* place = nullptr);

    QString LogText() const;
    CourseRecord EmptyCourse() const { return *home_.Home().FindCourse(0, 1); }
    std::vector<int> QuestionsIn(const QString& folder) const;

    static void ExpectExportName(const QString& name);
    static void ExpectImportFile(const QString& name);

    TestInstallation home_;
    DrivenClock clock_;
    bool hasDisplay_ = true;
    QString password_ = u"VIOLIN"_qs;
    QString errors_;
};

/// Clicks a row of the named list.
void ClickRow(QWidget& window, const QString& list, int row, Qt::KeyboardModifiers keys = {});
