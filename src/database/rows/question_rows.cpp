#include "database/rows/question_rows.h"

namespace {

constexpr std::array<const char*, kMaxAnswers> kAnswerTextFields{"answer1", "answer2", "answer3", "answer4", "answer5"};
constexpr std::array<const char*, kMaxAnswers> kAnswerPictureFields{"answer1pct", "answer2pct", "answer3pct",
                                                                    "answer4pct", "answer5pct"};
constexpr int kStoredNoCorrectAnswer = 9;

// Older courses have room for four answers only.
FieldMap& FieldsOfAnswer(FieldMap& fields, int index) {
    return index == kMaxAnswers - 1 ? fields.Optional() : fields;
}

void MapAnswers(FieldMap& fields, std::array<QuestionAnswer, kMaxAnswers>& answers) {
    for (int index = 0; index < kMaxAnswers; ++index) {
        FieldsOfAnswer(fields, index).Enciphered(kAnswerTextFields[index], answers[index].Text);
        FieldsOfAnswer(fields, index).Id(kAnswerPictureFields[index], answers[index].Picture);
    }
}

void MapAnswerPictures(FieldMap& fields, std::array<PictureId, kMaxAnswers>& pictures) {
    for (int index = 0; index < kMaxAnswers; ++index)
        FieldsOfAnswer(fields, index).Id(kAnswerPictureFields[index], pictures[index]);
}

bool IsAnswerIndex(int index) {
    return index >= 0 && index < kMaxAnswers;
}

void MapCorrectIndex(FieldMap& fields, std::optional<int>& index) {
    int stored = index && IsAnswerIndex(*index) ? *index : kStoredNoCorrectAnswer;
    fields.Number("correctans", stored);
    index = IsAnswerIndex(stored) ? std::optional(stored) : std::nullopt;
}

void MapType(FieldMap& fields, QuestionType& type, bool& calculatorNeeded) {
    int stored = StoredQuestionType(type, calculatorNeeded);
    fields.Number("type", stored);
    calculatorNeeded = stored >= kCalculatorTypeOffset;
    type = static_cast<QuestionType>(calculatorNeeded ? stored - kCalculatorTypeOffset : stored);
}

}  // namespace

void QuestionRow::Map(FieldMap& fields) {
    fields.Id("quest_id", Id);
    fields.Enciphered("question", Text);
    MapAnswers(fields, Answers);
    MapCorrectIndex(fields, CorrectIndex);
    fields.Id("descriptid", Group);
    fields.Number("difficulty", Difficulty);
    fields.Number("essay", AnswerLines);
    fields.Code("blockview", Shuffling);
    fields.Id("table_id", ReferenceTable);
    fields.Id("user_id", Author);
    fields.Id("exam_id", Exam);
    fields.Text("subtopicid", SourceCode);
}

void QuestionHeadRow::Map(FieldMap& fields) {
    fields.Id("quest_id", Id);
    fields.Id("descriptid", Group);
    fields.Number("difficulty", Difficulty);
    fields.Code("blockview", Shuffling);
    fields.Id("table_id", ReferenceTable);
    fields.Id("user_id", Author);
    fields.Id("exam_id", Exam);
    MapAnswerPictures(fields, AnswerPictures);
}

void QuestionTypeRow::Map(FieldMap& fields) {
    fields.Id("quest_id", Id);
    MapType(fields, Type, CalculatorNeeded);
    fields.Optional().Code("media_type", Media);
    fields.Optional().Number("taxonomy", Taxonomy);
}

void DescriptionRow::Map(FieldMap& fields) {
    fields.Id("descriptid", Id);
    fields.Enciphered("descript", Text);
    fields.Id("image_id", Picture);
    fields.Code("picturepos", Position);
}

void ReferenceTableRow::Map(FieldMap& fields) {
    fields.Id("table_id", Id);
    fields.Id("image_id", Picture);
    fields.Text("descript", Title);
}

void PValueRow::Map(FieldMap& fields) {
    fields.Id("quest_id", Question);
    fields.Number("p_value", PValue);
    fields.Optional().Number("weight", Weight);
}
