#pragma once

#include "testmaker/selection/ui/tool_panel.h"

class QCheckBox;
class QLineEdit;
class SelectionCommands;

/// Adds questions by their catalog numbers, and stays open for the next.
class CatalogIdPanel : public ToolPanel {
public:
    explicit CatalogIdPanel(SelectionCommands& commands);

private:
    void Add();

    SelectionCommands& commands_;
    QLineEdit* number_;
    QCheckBox* preview_;
};
