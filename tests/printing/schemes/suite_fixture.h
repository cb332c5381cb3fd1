#pragma once

#include <memory>

#include "platform/system/random_source.h"
#include "printing/schemes/ui/printing_window.h"
#include "support/driven_clock.h"
#include "support/test_installation.h"

/// The Printing Suite over the sample course, with its exam as the current one.
class SuiteFixture {
public:
    SuiteFixture();
    /// Over this course, with an empty exam.
    explicit SuiteFixture(const QString& courseText);

    /// Shows a new window in place of the last.
    PrintingWindow& Open();
    /// Forgets all that is not on disk, as a new start of the program does.
    void Restart();

    /// Clicks a button or check box, on whichever tab it is.
    void Press(const QString& name);
    /// Types into a box, or picks from a list.
    void Enter(const QString& name, const QString& text);
    [[nodiscard]] QString TextOf(const QString& name) const;
    [[nodiscard]] bool IsChecked(const QString& name) const;

    /// Expects the preview window, and adds its pages to Previewed.
    void ExpectPreview(const QString& leaveBy = u"cmdCancel"_qs);
    /// Previews one version that is the exam as it stands.
    PageDocument Preview();
    /// Expects the Save Scheme As window, and saves under that name.
    static void ExpectSaveAs(const QString& name, bool asDefault = false);

    TestInstallation Installed;
    SignedOnUser User{.Id = UserId(1), .Name = u"VIOLIN"_qs};
    CurrentExam Exam;
    DrivenClock Time;
    ExamContext Context{Installed.Course(), User, Exam, Time};
    PrintSettings Settings;
    RandomSource Random{1};
    QString ImageFolder;
    std::vector<PageDocument> Previewed;
    std::unique_ptr<PrintingWindow> Window;

private:
    void ShowTabOf(const QString& name);
};
