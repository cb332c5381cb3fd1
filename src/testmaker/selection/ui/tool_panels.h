#pragma once

#include "database/ids.h"
#include "platform/widgets/commands.h"
#include "testmaker/selection/ui/tool_panel.h"

class BankBrowser;
class PreviewPane;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QTreeWidget;
class QuestionFilter;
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

class QuickSearchPanel : public ToolPanel {
public:
    explicit QuickSearchPanel(BankBrowser& browser);

private:
    void Search();

    BankBrowser& browser_;
    QLineEdit* terms_;
};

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

class ZoomPanel : public ToolPanel {
public:
    explicit ZoomPanel(PreviewPane& preview);

private:
    void ShowZoom();

    PreviewPane& preview_;
    QButtonGroup* options_;
    QLineEdit* custom_;
};

class FilterPanel : public ToolPanel {
public:
    /// `relist` runs when the types on offer have changed. A change of the exam filter waits for the next listing.
    FilterPanel(const ExamContext& context, QuestionFilter& filter, const Command& relist);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FilterByExam(bool on);
    void ChooseExams();
    void ApplyExamFilter(bool on);

    const ExamContext& context_;
    QuestionFilter& filter_;
    QCheckBox* byExam_;
    QLineEdit* description_;
};
