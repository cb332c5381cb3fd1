#pragma once

#include <array>
#include <optional>
#include <vector>

#include "exams/current_exam.h"

struct PrintSettings;

/// One entry of the exam, worded for the Reorder Suite.
struct ReorderRow {
    static constexpr int kAnswersShown = 4;

    SelectedQuestion Entry{};
    int Number = 0;          ///< Among the questions, from 1; 0 for an instruction or a page break.
    int GroupNumber = 0;     ///< Among the groups, from 1; 0 for an entry that stands alone.
    bool IsMissing = false;  ///< The bank no longer holds the question.
    QString TypeName{};
    QString Space{};  ///< The lines that are printed after it.
    QString Description{};
    QString Text{};
    std::array<QString, kAnswersShown> Answers{};

    /// "12345-3  G1" for the third question, when it is of the first group.
    [[nodiscard]] QString Label() const;
    /// The number, "IN" or "PB".
    [[nodiscard]] QString NumberText() const;
};

/// A row for each entry, in order.
[[nodiscard]] std::vector<ReorderRow> ReadReorderRows(const CurrentExam& exam, const QuestionBank& bank,
                                                      const PrintSettings& settings);
