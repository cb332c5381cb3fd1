#include "database/rows/classroom_rows.h"

void ClassRow::Map(FieldMap& fields) {
    fields.Id("class_id", Id);
    fields.Id("user_id", Teacher);
    fields.Text("section", Section);
    fields.Text("course", Course);
}

void StudentRow::Map(FieldMap& fields) {
    fields.Id("student_id", Id);
    fields.Id("class_id", Class);
    fields.Text("last_name", LastName);
    fields.Text("first_name", FirstName);
    fields.Text("studen_num", StudentNumber);
    fields.Number("remote_num", Responder);
    fields.Enciphered("password", Password);
}

void SessionRow::Map(FieldMap& fields) {
    fields.Id("session_id", Id);
    fields.Text("name", Name);
    fields.Text("datetime", DateTime);
    fields.Number("area", Area);
    fields.Number("course", Course);
    fields.Number("type", Type);
}

void SessionQuestionRow::Map(FieldMap& fields) {
    fields.Id("sesques_id", Id);
    fields.Id("session_id", Session);
    fields.Id("quest_id", Question);
    fields.Text("answ_order", AnswerOrder);
    fields.Number("version", Version);
    fields.Number("order", Order);
}

void SessionResultRow::Map(FieldMap& fields) {
    fields.Id("sesques_id", SessionQuestion);
    fields.Id("student_id", Student);
    fields.Number("answer", Answer);
    fields.Number("time", Time);
}

void ActivityTemplateRow::Map(FieldMap& fields) {
    fields.Id("templateid", Id);
    fields.Text("name", Name);
    fields.Digits("area_id", Area);
    fields.Digits("course_id", Course);
    fields.Id("user_id", Owner);
    fields.Text("blob", Activity);
    fields.Text("comment", Comment);
}

void ActivityTemplateHeadRow::Map(FieldMap& fields) {
    fields.Id("templateid", Id);
    fields.Text("name", Name);
    fields.Id("user_id", Owner);
}

QString SessionTemplateName(SessionId session) {
    return u'%' + session.Key();
}
