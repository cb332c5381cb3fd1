#pragma once

#include <QDialog>

#include <vector>

#include "database/ids.h"

class FamilyTree;
class OpenCourse;
class QTableWidget;
class StateNumbers;

/// Lists the children or the parent of a state standard beside a master tree of its own, and maps the chosen ones
/// to a master node in one step, marking those that were mapped before as finished.
class MappingPreview : public QDialog {
public:
    MappingPreview(QWidget* parent, const OpenCourse& course, const StateNumbers& states);

    /// Fills the list and shows the window until it is closed.
    void ShowNodeList(const std::vector<StandardKey>& nodes);
    void MapSelection();

private:
    const OpenCourse& course_;
    const StateNumbers& states_;
    FamilyTree* master_;
    QTableWidget* grid_;
    std::vector<StandardKey> nodes_;
};
