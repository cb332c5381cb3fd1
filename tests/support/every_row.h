#pragma once

#include <QStringList>

class Installation;

/// Every live row of every table in the folder as "table|field|field…", sorted, but for the fields that a transfer
/// renumbers on its own (SUBTOPICID). Each table is also read in the order of each of its tags, and a line names any
/// tag that lists another number of rows, so that an index that disagrees with its table shows. Throws for a table that
/// cannot be read.
QStringList EveryRow(const Installation& installation, const QString& folder);
