#include "database/rows/tree_rows.h"

void StandardRow::Map(FieldMap& fields) {
    fields.Number("tree_id", Key.Tree);
    fields.Number("node_id", Key.Node);
    fields.Number("parent_id", Parent);
    fields.Number("order", Order);
    fields.Enciphered("descript", Text);
}

void FullStandardRow::Map(FieldMap& fields) {
    fields.Number("tree_id", Key.Tree);
    fields.Number("node_id", Key.Node);
    fields.Enciphered("descript", Text);
}

void ClassificationRow::Map(FieldMap& fields) {
    fields.Number("tree_id", Key.Tree);
    fields.Number("node_id", Key.Node);
    fields.Id("quest_id", Question);
}

QString AbridgedNodeText(const QString& text) {
    return text.size() < 240 ? text : text.left(100) + u". . ."_qs;
}
