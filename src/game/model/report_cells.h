#pragma once

#include <QString>

class QAbstractItemModel;

/// A cell of a results grid as the printed report shows it, read by (row, column) or, transposed, by (column, row).
/// "Average" is shortened to "Avg" for the narrow printed columns. An index outside the grid gives an empty text.
[[nodiscard]] QString ReportCellText(const QAbstractItemModel& grid, int first, int second, bool transposed);
