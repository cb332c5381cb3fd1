#pragma once

#include <QStringList>

#include <vector>

#include "game/library/quick_test_key.h"
#include "platform/pages/page_document.h"

/// The table of a quick test's answer sheet: a row per version and question, the version number only when there are
/// several, "Q" and the question's number in its version, and the answer as the key shows it.
struct AnswerSheet {
    QStringList Header;
    std::vector<QStringList> Rows;
};

/// `versions` holds each version's key rows in version order.
[[nodiscard]] AnswerSheet MakeAnswerSheet(const std::vector<std::vector<KeyEntry>>& versions, int labelStyle);

/// The printed sheet: "Course: " and the course on the left and "User: " and the teacher on the right, "Answer Sheet"
/// under them, then the table, every cell centred and the headings and first column bold.
[[nodiscard]] PageDocument AnswerSheetDocument(const AnswerSheet& sheet, const QString& courseName,
                                               const QString& userName);
