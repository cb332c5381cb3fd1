#include "database/rows/user_rows.h"

void UserRow::Map(FieldMap& fields) {
    fields.Id("user_id", Id);
    fields.Text("user_name", Name);
    fields.Enciphered("password", Password);
    fields.Flag("edit_pswd", IsAdministrator);
}

void PermissionRow::Map(FieldMap& fields) {
    fields.Id("user_id", User);
    fields.Text("perm_type", Type);
    fields.Enciphered("perm_id", Subject);
}
