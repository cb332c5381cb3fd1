#pragma once

#include <QDialog>

#include "backup/export/online_choices.h"

class Installation;
class QCheckBox;
class QStackedWidget;
class QTreeWidget;

struct OnlineExportOptions {
    int AreaFilter = -1;
    int CourseFilter = -1;
    UserId User{};
    QString UserName;
    bool OfficeMode = false;
};

/// Lets a teacher tick exams, classes and game sessions, writes them as the online exam service's package, and opens
/// the service's import page.
class OnlineExportWindow : public QDialog {
public:
    OnlineExportWindow(QWidget* parent, const Installation& installation, OnlineExportOptions options);

    /// Asks for the file and writes the package; true when it was written.
    bool ExportPackage();

private:
    QWidget* MakeListPage();
    QWidget* MakeClassPage();
    QWidget* MakeSessionPage();
    QWidget* MakeLaunchPage();
    void FillExams();
    void FillClasses();
    void FillSessions();
    void LeaveList();
    void LeaveClasses();
    void LeaveSessions();
    void ShowLaunchPage();
    void OfficeExport(bool allQuestions);
    [[nodiscard]] const CourseRecord* CourseOf(int key) const;

    const Installation& installation_;
    OnlineExportOptions options_;
    std::vector<ListedCourse> courses_;
    QStackedWidget* pages_;
    QTreeWidget* exams_;
    QTreeWidget* classes_;
    QTreeWidget* sessions_;
    QCheckBox* omitContent_;
};
