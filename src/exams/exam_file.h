#pragma once

#include <QByteArray>

#include <optional>

#include "exams/current_exam.h"

class StringCipher;

/// What a .qyl file holds; see docs/exam-file.md. Nothing in it has been checked against a bank.
struct ExamFile {
    struct Record {
        QuestionId Id{};
        QString AnswerOrder{};  ///< Empty for the default order.

        bool operator==(const Record&) const = default;
    };

    std::optional<ExamPrintScheme> PrintScheme{};  ///< Nothing for a file without a header.
    std::vector<Record> Questions{};
    std::vector<ShortAnswerEntry> ShortAnswers{};

    static ExamFile Of(const CurrentExam& exam);
    bool operator==(const ExamFile&) const = default;
};

QByteArray FormatExamFile(const ExamFile& file);

/// Nothing when the bytes are not text or end inside a field. Records that make no sense are left out.
[[nodiscard]] std::optional<ExamFile> ParseExamFile(QByteArrayView bytes, const StringCipher& cipher);

/// Throws a Failure that names the file when it cannot be read, is damaged or names no question.
ExamFile ReadExamFile(const QString& path, const StringCipher& cipher);
