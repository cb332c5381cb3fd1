#pragma once

#include "printing/print_job.h"

/// A question that is printed in place of the bank's one of that id, which need not exist.
struct UnsavedQuestion {
    Question Content{};
    std::map<PictureId, QImage> Pictures{};  ///< In place of the course's.
};

struct SingleQuestionOptions {
    /// The number to print beside it; 0 for the first number of the settings, kNoNumber for none.
    int Number = 0;
    bool TextOnly = false;  ///< Leaves the description's picture and the answers' pictures out.
    /// Its answer order, answer space and column format are taken from here, if it has any.
    const CurrentExam* Exam = nullptr;
    const UnsavedQuestion* Unsaved = nullptr;

    static constexpr int kNoNumber = -1;
};

/// One question as a test would show it, with its dictation, on a page without header or footer; its
/// dictation page and, if the settings ask for it, its reference table follow. Fonts, labels,
/// ShowQuestionId and BoldCorrectAnswers follow the settings; nothing is shuffled, cut or switched. The result's only
/// item tells whether it runs across the page. Fails for a question that the bank does not hold.
PrintResult LayOutSingleQuestion(const OpenCourse& course, const PrintSettings& settings, QuestionId id,
                                 const SingleQuestionOptions& options = {});
