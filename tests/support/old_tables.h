#pragma once

#include <QString>

#include <string>
#include <vector>

using Cells = std::vector<std::string>;

/// Creates a table without tags, as an old edition might have left it. `layout` lists the fields as in
/// "class_id:C7 course:N4 notes:M10".
void WriteOldTable(const QString& folder, const QString& name, const QString& layout, const std::vector<Cells>& rows);

/// The named fields of every live row, each row's joined by '|'.
std::vector<std::string> ReadRows(const QString& folder, const QString& name, const Cells& fields);
