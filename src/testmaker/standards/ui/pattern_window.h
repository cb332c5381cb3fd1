#pragma once

#include <QDialog>

#include "testmaker/standards/phrase_search.h"
#include "testmaker/standards/search_history.h"

class FamilyTree;
class OpenCourse;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

/// The staff tool that finds state standards by phrases and maps them onto nodes of the master tree, and from the
/// maps files the course's questions under the state standards.
class PatternWindow : public QDialog {
public:
    PatternWindow(QWidget* parent, const OpenCourse& course);

    /// Runs a search with the window's options; `completeOnly` lists every mapped standard, finished ones too.
    void MatchSearch(bool completeOnly = false);
    /// The standards mapped to the selected master node, with their unfinished descendants.
    void ShowMapped();
    void MapSelection();
    void PrintReport();

private:
    void BuildLayout();
    void LoadHistory();
    void FillStateCombo();
    void MasterNodeClicked();
    void ShowRows(const std::vector<FoundStandard>& rows);
    void UpdateColoring();
    void HighlightTypedText(const QString& typed);
    [[nodiscard]] std::vector<int> SelectedRows() const;
    [[nodiscard]] StandardKey KeyOfRow(int row) const;
    void ToggleFinished(int row);
    void ToggleFinishedOfSelection();
    void DeleteSelectedMappings();
    void ToggleEditing();
    void ShowMappings();
    void ShowRelatives(bool children);
    void GoToFlag();
    void ToggleFlag(int row);
    void GenerateClassifications();
    [[nodiscard]] StandardSearch SearchOptions(bool completeOnly) const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    const OpenCourse& course_;
    StateNumbers states_;
    SearchHistory history_;
    FamilyTree* master_;
    QTableWidget* grid_;
    QComboBox* pattern_;
    QComboBox* statesCombo_;
    QRadioButton* showMapped_;
    QRadioButton* notMapped_;
    QRadioButton* showAll_;
    QRadioButton* notMappedTo_;
    QCheckBox* displayFinished_;
    QCheckBox* lowestOnly_;
    QRadioButton* andSearch_;
    QCheckBox* fullWord_;
    QLabel* nodeLabel_;
    QLabel* count_;
    QLabel* status_;
    QProgressBar* progress_;
    QPushButton* edit_;
    QPushButton* generate_;
    bool editingAllowed_ = false;
    bool showingMapped_ = false;
    int selectedMasterNode_ = 0;
    int shownMasterNode_ = 0;
};
