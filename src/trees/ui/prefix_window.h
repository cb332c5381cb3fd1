#pragma once

#include <QWidget>

class FamilyTree;
class OpenCourse;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableWidget;

/// Marks the outline prefixes of a state tree's standards, a level at a time, after a prefix selected in one sample
/// description. Every change goes straight into the course's tree; there is no undo.
class PrefixWindow : public QWidget {
public:
    PrefixWindow(const OpenCourse& course, QWidget* parent = nullptr);

    /// Lists the state tree afresh.
    void RefreshTree();
    void SetPrefix();
    void ReplaceColons();

private:
    void NodeClicked();
    void ShowLevels();
    [[nodiscard]] int Tree() const;

    const OpenCourse& course_;
    QComboBox* trees_;
    QWidget* treeHolder_;
    FamilyTree* tree_ = nullptr;
    QCheckBox* includeParent_;
    QCheckBox* shortTitles_;
    QLineEdit* sample_;
    QTableWidget* levels_;
    int node_ = 0;
    int depth_ = -1;
};
