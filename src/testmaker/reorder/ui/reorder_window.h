#pragma once

#include <QDialog>

#include "platform/widgets/commands.h"

class CurrentExam;
class QLabel;
class TitleBanner;
class QMenu;
class QMenuBar;
class ReorderGrid;
class ReorderModel;
class Shell;
class Workspace;
struct ReorderRow;

/// The Reorder Suite. It works on the current exam itself, which must have entries, and closes when none is left.
class ReorderWindow : public QDialog {
public:
    /// The result when the teacher wants the Printing Suite next.
    static constexpr int kGoToPrinting = Accepted + 1;

    ReorderWindow(QWidget* parent, Shell& shell);

private:
    // In reorder_window_layout.cpp
    void BuildActions();
    void BuildLayout();
    QMenuBar* BuildMenuBar();
    void FillHelpMenu(QMenu& menu);
    void BuildRowMenu();

    void Welcome();
    /// Reads the exam anew and highlights that row.
    void Refresh(int row);
    void ShowCurrentRow();
    int Position() const;
    const ReorderRow& Current() const;

    void Move(int source, int target);
    void MoveByNumber();
    void PutMultipleChoiceFirst();
    void AddInstruction();
    void AddPageBreak();
    void ToggleShortAnswer();
    void SetSpace();
    void Deselect();
    void EditQuestion();
    void PreviewQuestion();
    void SaveExam();

    Shell& shell_;
    Workspace& work_;
    CurrentExam& exam_;
    ReorderModel* rows_;
    ReorderGrid* grid_;
    TitleBanner* banner_;
    QLabel* typeName_;
    QLabel* groupMark_;
    QMenu* rowMenu_ = nullptr;
    QAction* edit_ = nullptr;
    QAction* goToEditor_ = nullptr;
    QAction* deselect_ = nullptr;
    QAction* shortAnswer_ = nullptr;
    QAction* setSpace_ = nullptr;
    QAction* preview_ = nullptr;
};
