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
    Q_OBJECT

public:
    PrefixWindow(const OpenCourse& course, QWidget* parent = nullptr);

    /// Shows the window on `course` without waiting for it, over the window of `from`, which owns it from then on.
    /// There is one at a time: one already open on the course comes to the front (and moves to that window), one
    /// open on another course closes first.
    static PrefixWindow& ShowFor(const OpenCourse& course, QWidget& from);

    [[nodiscard]] const OpenCourse& Course() const { return course_; }

    /// Lists the state tree afresh.
    void RefreshTree();
    /// Marks the prefixes after the part of the sample selected last; says so when no part, or no node, is chosen.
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
    /// The part of the sample last selected, kept when the box loses its selection with the focus, as it does when
    /// Set Prefix is pressed. Start -1 for none.
    int chosenStart_ = -1;
    QString chosen_;
};
