#pragma once

#include "database/field_map.h"
#include "database/table_key.h"

/// `exams`.
struct ExamRow {
    ExamId Id{};
    UserId Owner{};
    QString Name{};  ///< At most 50 characters.
    QDate Date{};
    PrintSchemeId PrintScheme{};
    int Unit = 0;
    RowPlace Place{};

    static constexpr const char* TableName = "exams";
    static constexpr TagOf<ExamRow> ById{"EXAM_ID"};
    static constexpr TagOf<ExamRow> ByOwner{"USER_ID"};
    static constexpr TagOf<ExamRow> ByDate{"DATE"};
    static constexpr TagOf<ExamRow> ByName{"NAME"};
    /// Holds only the first exam of each name and date.
    static constexpr TagOf<ExamRow> ByNameAndDate{"NAME_DATE"};
    static constexpr TagOf<ExamRow> ByPrintScheme{"PRINT_ID"};

    void Map(FieldMap& fields);
    bool operator==(const ExamRow&) const = default;
};

/// `examques`: one question of one version of a saved exam.
struct ExamQuestionRow {
    ExamQuestionId Id{};
    ExamId Exam{};
    QuestionId Question{};
    int Number = 0;  ///< At most 999.
    QString AnswerOrder{};
    QString AnswerOptions{};  ///< At most 7 characters.
    int Version = 0;          ///< From 0.
    RowPlace Place{};

    static constexpr const char* TableName = "examques";
    static constexpr TagOf<ExamQuestionRow> ById{"EXAM_Q_ID"};
    static constexpr TagOf<ExamQuestionRow> ByExam{"EXAM_ID"};
    static constexpr TagOf<ExamQuestionRow> ByExamAndNumber{"EXAM_QUEST"};
    static constexpr TagOf<ExamQuestionRow> ByExamVersionAndNumber{"EXAMVERQ"};
    static constexpr TagOf<ExamQuestionRow> ByQuestion{"QUEST_ID"};

    void Map(FieldMap& fields);
    bool operator==(const ExamQuestionRow&) const = default;
};

/// `exiles`: a question that a user has hidden.
struct ExileRow {
    ExileId Id{};
    UserId User{};
    QuestionId Question{};
    RowPlace Place{};

    static constexpr const char* TableName = "exiles";
    static constexpr TagOf<ExileRow> ById{"EXILE_ID"};
    static constexpr TagOf<ExileRow> ByUser{"USER_ID"};
    static constexpr TagOf<ExileRow> ByUserAndQuestion{"USER_QUEST"};
    static constexpr TagOf<ExileRow> ByQuestion{"QUEST_ID"};

    void Map(FieldMap& fields);
    bool operator==(const ExileRow&) const = default;
};

/// `printopt`.
struct PrintSchemeRow {
    PrintSchemeId Id{};
    UserId Owner{};
    QString Name{};  ///< At most 64 characters.
    bool IsDefault = false;
    QString Xml{};
    RowPlace Place{};

    static constexpr const char* TableName = "printopt";
    static constexpr TagOf<PrintSchemeRow> ById{"PRINT_ID"};
    static constexpr TagOf<PrintSchemeRow> ByOwner{"USER_ID"};
    static constexpr TagOf<PrintSchemeRow> ByName{"DESCRIPT"};
    static constexpr TagOf<PrintSchemeRow> ByDefault{"DEFAULT"};

    void Map(FieldMap& fields);
    bool operator==(const PrintSchemeRow&) const = default;
};
