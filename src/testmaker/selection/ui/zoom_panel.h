/*
 * Sets and shows the zoom of a preview pane, which must outlive the panel.
 */
#pragma once

#include "testmaker/selection/ui/tool_panel.h"

class PreviewPane;
class QButtonGroup;
class QLineEdit;

class ZoomPanel : public ToolPanel {
public:
    explicit ZoomPanel(PreviewPane& preview);

private:
    void ShowZoom();

    PreviewPane& preview_;
    QButtonGroup* options_;
    QLineEdit* custom_;
};
