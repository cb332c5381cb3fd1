#pragma once

class PrintJob;

/// A table of the numbered questions with their answers, ratings and goals. The same rows go, comma-separated, into
/// the QuestionSummary of the job.
void PrintQuestionSummary(PrintJob& job);
