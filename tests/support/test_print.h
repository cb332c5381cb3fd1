#pragma once

#include "platform/system/random_source.h"
#include "printing/job/lay_out_print_job.h"
#include "printing/print_job.h"
#include "support/test_installation.h"

/// A course, settings and a request, ready to be laid out. Takes the arguments of TestInstallation.
struct TestPrint : TestInstallation {
    using TestInstallation::TestInstallation;

    /// Only the test pages, labelled A to E, without spacing between the choices.
    static PrintSettings PlainSettings();

    /// Makes these questions the request's entries.
    void Choose(const std::vector<int>& ids);
    void ChooseRange(int first, int last);
    [[nodiscard]] PrintContext Context() { return {Course(), Settings, Random}; }
    PrintResult LayOut(PrintMonitor* monitor = nullptr) { return LayOutPrintJob(Context(), Request, monitor); }

    PrintSettings Settings = PlainSettings();
    PrintRequest Request;
    RandomSource Random{1};
};

/// The source of a course of mixed questions 1 to `count` whose words can be traced on paper. Question 7 begins with
/// "Q7"; its correct choice with "right7", its others with "wrong7", its model answer with "model7", and the passage
/// of the group that it heads with "P7".
QString TraceableCourse(int count, RandomSource& random);

/// The text of all pages, with every run of white space as one blank.
QString FlatText(const PageDocument& document);
