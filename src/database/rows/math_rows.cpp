#include "database/rows/math_rows.h"

void MathTemplateRow::Map(FieldMap& fields) {
    fields.Id("templateid", Id);
    fields.Text("name", Name);
    fields.Digits("node_id", Node);
    fields.Text("blob", Template);
}

void MathActivityRow::Map(FieldMap& fields) {
    fields.Id("activityid", Id);
    fields.Text("name", Name);
    fields.Text("blob", Xml);
}

void ActivityClassificationRow::Map(FieldMap& fields) {
    fields.Id("activityid", Activity);
    fields.Number("treeid", Key.Tree);
    fields.Digits("nodeid", Key.Node);
}
