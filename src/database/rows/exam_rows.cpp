#include "database/rows/exam_rows.h"

void ExamRow::Map(FieldMap& fields) {
    fields.Id("exam_id", Id);
    fields.Id("user_id", Owner);
    fields.Text("name", Name);
    fields.Date("date", Date);
    fields.Id("print_id", PrintScheme);
    fields.Digits("unit_id", Unit);
}

void ExamQuestionRow::Map(FieldMap& fields) {
    fields.Id("exam_q_id", Id);
    fields.Id("exam_id", Exam);
    fields.Id("quest_id", Question);
    fields.Digits("quest_num", Number);
    fields.Text("ansorder", AnswerOrder);
    fields.Text("ansopt", AnswerOptions);
    fields.Number("version", Version);
}

void ExileRow::Map(FieldMap& fields) {
    fields.Id("exile_id", Id);
    fields.Id("user_id", User);
    fields.Id("quest_id", Question);
}

void PrintSchemeRow::Map(FieldMap& fields) {
    fields.Id("print_id", Id);
    fields.Id("user_id", Owner);
    fields.Text("descript", Name);
    fields.Flag("default", IsDefault);
    fields.Text("xml", Xml);
}
