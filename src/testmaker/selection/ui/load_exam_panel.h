#pragma once

#include "testmaker/selection/ui/tool_panel.h"

class QTreeWidget;
class SelectionCommands;
struct ExamContext;

/// Every saved exam of the course, to be loaded with a click.
class LoadExamPanel : public ToolPanel {
public:
    LoadExamPanel(const ExamContext& context, SelectionCommands& commands);
    void Open() override;

private:
    const ExamContext& context_;
    QTreeWidget* exams_;
};
