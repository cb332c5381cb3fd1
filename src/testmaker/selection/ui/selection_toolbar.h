#pragma once

#include <QWidget>

class BankBrowser;
class PreviewPane;
class QLabel;
class QToolButton;
class SelectionCommands;
class SelectionState;
class ToolPanel;
class Workspace;

/// The suite's tool buttons with the panels that fold out below them, one at a time, and the name of the exam.
class SelectionToolbar : public QWidget {
public:
    struct Parts {
        Workspace& Work;
        const SelectionState& State;
        SelectionCommands& Commands;
        BankBrowser& Browser;
        PreviewPane& Preview;
        QAction* GridView;
    };

    explicit SelectionToolbar(const Parts& parts);

private:
    QToolButton* MakePanelButton(const QString& name, const QString& caption, const QString& icon, const QString& tip,
                                 ToolPanel* panel);
    void ClosePanels();
    void ShowExamName();

    Workspace& work_;
    QList<ToolPanel*> panels_;
    QLabel* examName_;
    QLabel* count_;
};
