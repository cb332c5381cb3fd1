#pragma once

#include "printing/layout/page_signs.h"
#include "printing/print_job.h"

/// The margins, headers, footer and Go On sign of the test's pages. A cheap value; the canvas keeps copies.
class TestPageFrame {
public:
    explicit TestPageFrame(PrintJob& job);

    /// Between these heights items are printed. The margins grow where header or footer would not fit into them.
    [[nodiscard]] int TextTop(int page) const;
    [[nodiscard]] int TextBottom() const { return textBottom_; }

    /// Goes to the top of the first page, and frames every page from now on.
    void Begin() const;
    /// The present page gets the Stop sign.
    void MarkLastPage() const;

private:
    [[nodiscard]] bool HasFullHeader(int page) const;
    [[nodiscard]] std::vector<RunningText> HeaderLines(int page) const;
    [[nodiscard]] int ExtraHeaderSpace(int page) const;
    void StartPage() const;
    void EndPage(PageSign sign) const;

    PrintJob& job_;
    PageFont font_;
    double headerOffset_ = 1;
    bool extraHeader_ = false;
    int textBottom_ = 0;
};

/// Gives the pages of the present section the test's header in small bold type: both lines if `full`, else only the
/// centre of the first. Call it at the section's start; it goes to the top margin.
void PrintSectionPageHeader(PrintJob& job, bool full);

/// The label, the exam's name and its date; for an exam that is not saved, the label alone in the centre.
[[nodiscard]] RunningText ExamHeaderText(const PrintJob& job, const QString& label);
