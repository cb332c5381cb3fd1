#pragma once

#include "database/field_map.h"
#include "database/table_key.h"

/// `classes`.
struct ClassRow {
    ClassId Id{};
    UserId Teacher{};
    QString Section{};
    QString Course{};
    RowPlace Place{};

    static constexpr const char* TableName = "classes";
    static constexpr TagOf<ClassRow> ById{"CLASS_ID"};
    static constexpr TagOf<ClassRow> ByTeacher{"USER_ID"};

    void Map(FieldMap& fields);
    bool operator==(const ClassRow&) const = default;
};

/// `students`.
struct StudentRow {
    StudentId Id{};
    ClassId Class{};
    QString LastName{};
    QString FirstName{};
    QString StudentNumber{};
    int Responder = 0;
    QString Password{};
    RowPlace Place{};

    static constexpr const char* TableName = "students";
    static constexpr TagOf<StudentRow> ById{"STUDENT_ID"};
    static constexpr TagOf<StudentRow> ByClass{"CLASS_ID"};
    static constexpr TagOf<StudentRow> ByStudentNumber{"STUDEN_NUM"};
    static constexpr TagOf<StudentRow> ByResponder{"REMOTE_NUM"};

    void Map(FieldMap& fields);
    bool operator==(const StudentRow&) const = default;
};

/// `sessions`: one activity as it was played.
struct SessionRow {
    SessionId Id{};
    QString Name{};
    QString DateTime{};  ///< Twelve digits, from the year to the minute.
    int Area = 0;
    int Course = 0;
    int Type = 0;
    RowPlace Place{};

    static constexpr const char* TableName = "sessions";
    static constexpr TagOf<SessionRow> ById{"SESSION_ID"};
    static constexpr TagOf<SessionRow> ByName{"NAME"};
    static constexpr TagOf<SessionRow> ByDateTime{"DATETIME"};

    void Map(FieldMap& fields);
    bool operator==(const SessionRow&) const = default;
};

/// `sesquests`.
struct SessionQuestionRow {
    SessionQuestionId Id{};
    SessionId Session{};
    QuestionId Question{};
    QString AnswerOrder{};
    int Version = 0;
    int Order = 0;
    RowPlace Place{};

    static constexpr const char* TableName = "sesquests";
    static constexpr TagOf<SessionQuestionRow> ById{"SESQUES_ID"};
    static constexpr TagOf<SessionQuestionRow> BySession{"SESSION_ID"};
    static constexpr TagOf<SessionQuestionRow> BySessionVersionAndOrder{"SESVERQUEST"};
    static constexpr TagOf<SessionQuestionRow> ByQuestion{"QUEST_ID"};

    void Map(FieldMap& fields);
    bool operator==(const SessionQuestionRow&) const = default;
};

/// `sesresults`: one student's answer to one question of a session.
struct SessionResultRow {
    SessionQuestionId SessionQuestion{};
    StudentId Student{};
    int Answer = 0;  ///< From 1; 0 for none.
    int Time = 0;
    RowPlace Place{};

    static constexpr const char* TableName = "sesresults";
    static constexpr TagOf<SessionResultRow> BySessionQuestion{"SESQUES_ID"};
    static constexpr TagOf<SessionResultRow> BySessionQuestionAndStudent{"SESQUESSTU"};
    static constexpr TagOf<SessionResultRow> ByStudent{"STUDENT_ID"};

    void Map(FieldMap& fields);
    bool operator==(const SessionResultRow&) const = default;
};

/// The name of the saved-activities row that holds a session's running activity, "%0000012". The list of saved
/// activities does not show it.
[[nodiscard]] QString SessionTemplateName(SessionId session);

/// `templates`: a saved activity.
struct ActivityTemplateRow {
    ActivityTemplateId Id{};
    QString Name{};
    int Area = 0;
    int Course = 0;
    UserId Owner{};
    QString Activity{};
    QString Comment{};
    RowPlace Place{};

    static constexpr const char* TableName = "templates";
    static constexpr TagOf<ActivityTemplateRow> ById{"TEMPLATEID"};
    static constexpr TagOf<ActivityTemplateRow> ByOwner{"USER_ID"};

    void Map(FieldMap& fields);
    bool operator==(const ActivityTemplateRow&) const = default;
};

/// `templates` without its activity and comment: for walking the rows without reading their memos, one of which may be
/// damaged.
struct ActivityTemplateHeadRow {
    ActivityTemplateId Id{};
    QString Name{};
    UserId Owner{};
    RowPlace Place{};

    static constexpr const char* TableName = "templates";
    static constexpr TagOf<ActivityTemplateHeadRow> ById{"TEMPLATEID"};

    void Map(FieldMap& fields);
    bool operator==(const ActivityTemplateHeadRow&) const = default;
};
