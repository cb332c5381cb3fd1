#pragma once

#include <array>
#include <optional>

#include "database/field_map.h"
#include "database/question_codes.h"
#include "database/table_key.h"

struct QuestionAnswer {
    QString Text{};
    PictureId Picture{};

    bool IsBlank() const { return Picture.IsBlank() && QStringView(Text).trimmed().isEmpty(); }
    bool operator==(const QuestionAnswer&) const = default;
};

/// `quests`. Texts are question markup. QuestionBank gives a question together with its type and description.
struct QuestionRow {
    QuestionId Id{};
    QString Text{};
    std::array<QuestionAnswer, kMaxAnswers> Answers{};
    std::optional<int> CorrectIndex{};  ///< Into Answers; nothing when no answer is scored.
    DescriptionId Group{};              ///< Questions that share a description form a group.
    int Difficulty = 0;
    int AnswerLines = 0;
    AnswerShuffling Shuffling = AnswerShuffling::Allow;
    ReferenceTableId ReferenceTable{};
    UserId Author{};
    ExamId Exam{};  ///< The exam that was open when the question was written.
    QString SourceCode{};
    RowPlace Place{};

    static constexpr const char* TableName = "quests";
    static constexpr TagOf<QuestionRow> ById{"QUEST_ID"};
    static constexpr TagOf<QuestionRow> ByGroup{"DESCRIPTID"};
    static constexpr TagOf<QuestionRow> ByAuthor{"USER_ID"};
    static constexpr TagOf<QuestionRow> ByDifficulty{"DIFFICULTY"};
    static constexpr TagOf<QuestionRow> ByReferenceTable{"TABLE_ID"};

    void Map(FieldMap& fields);
    bool operator==(const QuestionRow&) const = default;
};

/// `quests` without its texts: much faster to walk.
struct QuestionHeadRow {
    QuestionId Id{};
    DescriptionId Group{};
    int Difficulty = 0;
    AnswerShuffling Shuffling = AnswerShuffling::Allow;
    ReferenceTableId ReferenceTable{};
    UserId Author{};
    ExamId Exam{};
    std::array<PictureId, kMaxAnswers> AnswerPictures{};
    RowPlace Place{};

    static constexpr const char* TableName = "quests";
    static constexpr TagOf<QuestionHeadRow> ById{"QUEST_ID"};
    static constexpr TagOf<QuestionHeadRow> ByGroup{"DESCRIPTID"};
    static constexpr TagOf<QuestionHeadRow> ByAuthor{"USER_ID"};
    static constexpr TagOf<QuestionHeadRow> ByDifficulty{"DIFFICULTY"};
    static constexpr TagOf<QuestionHeadRow> ByReferenceTable{"TABLE_ID"};

    void Map(FieldMap& fields);
    bool operator==(const QuestionHeadRow&) const = default;
};

/// `questype`.
struct QuestionTypeRow {
    QuestionId Id{};
    QuestionType Type = QuestionType::NotClassified;
    bool CalculatorNeeded = false;
    MediaType Media = MediaType::None;
    int Taxonomy = 0;  ///< Attribute A in the units, B in the tens. Older courses lack the field.
    RowPlace Place{};

    static constexpr const char* TableName = "questype";
    static constexpr TagOf<QuestionTypeRow> ById{"QUEST_ID"};
    /// Finds only the questions that need no calculator; see QuestionBank::IdsOfType.
    static constexpr TagOf<QuestionTypeRow> ByStoredType{"TYPE"};

    void Map(FieldMap& fields);
    bool operator==(const QuestionTypeRow&) const = default;
};

/// `descript`: the passage and picture above a question or group.
struct DescriptionRow {
    DescriptionId Id{};
    QString Text{};
    PictureId Picture{};
    PicturePosition Position = PicturePosition::Above;
    RowPlace Place{};

    static constexpr const char* TableName = "descript";
    static constexpr TagOf<DescriptionRow> ById{"DESCRIPTID"};

    void Map(FieldMap& fields);
    bool operator==(const DescriptionRow&) const = default;
};

/// `rftables`.
struct ReferenceTableRow {
    ReferenceTableId Id{};
    PictureId Picture{};
    QString Title{};
    RowPlace Place{};

    static constexpr const char* TableName = "rftables";
    static constexpr TagOf<ReferenceTableRow> ById{"TABLE_ID"};

    void Map(FieldMap& fields);
    bool operator==(const ReferenceTableRow&) const = default;
};

/// `quespval`, which only some courses have: how many students in a hundred answered a question correctly.
struct PValueRow {
    QuestionId Question{};
    int PValue = 0;
    int Weight = 0;
    RowPlace Place{};

    static constexpr const char* TableName = "quespval";
    static constexpr TagOf<PValueRow> ByQuestion{"QUEST_ID"};

    void Map(FieldMap& fields);
    bool operator==(const PValueRow&) const = default;
};
