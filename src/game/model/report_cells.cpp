/*
 * Swaps the two indices when transposed, and shortens a text only when the whole of it is
 * "Average".
 */
#include "game/model/report_cells.h"

#include <QAbstractItemModel>

QString ReportCellText(const QAbstractItemModel& grid, int first, int second, bool transposed) {
    const int row = transposed ? second : first;
    const int column = transposed ? first : second;
    const QString text = grid.index(row, column).data().toString();
    return text == u"Average" ? u"Avg"_qs : text;
}
