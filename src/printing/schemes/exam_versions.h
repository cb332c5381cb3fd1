#pragma once

#include "printing/print_job.h"

/// Puts the questions of one category together, in the tree's order and under a boxed heading. Those without a
/// numbered category come last, and a group stays with the first of its questions.
void ArrangeQuestionsByStandards(const OpenCourse& course, PrintRequest& request, int tree, bool headEveryQuestion);

/// What to print for each version that the settings ask for. The exam itself is left alone.
[[nodiscard]] std::vector<PrintRequest> PlanExamVersions(const OpenCourse& course, const CurrentExam& exam,
                                                         const PrintSettings& settings);

/// Whether a key would be printed for a new shuffle, without the test that goes with it.
[[nodiscard]] bool KeyLacksItsTest(const PrintSettings& settings);

/// Whether there would be several versions that are all alike.
[[nodiscard]] bool VersionsLackShuffling(const PrintSettings& settings);
