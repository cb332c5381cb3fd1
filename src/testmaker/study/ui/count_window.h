#pragma once

#include <QDialog>
#include <QStringListModel>
#include <QTimer>

#include "testmaker/study/subtopic_counts.h"

class FamilyTreeSelector;
class OpenCourse;
class QCheckBox;
class QListView;
class QSpinBox;
class Shell;

/// Lists how many questions each category of a tree holds, to be printed, copied or exported.
class CountWindow : public QDialog {
public:
    CountWindow(QWidget* parent, Shell& shell);

private:
    void BuildLayout();
    void ChooseFont(int points, int limit);
    void RefreshList();
    [[nodiscard]] SubtopicCounts Count() const;
    void PrintLines();
    void PrintTree();
    void Export();

    Shell& shell_;
    const OpenCourse& course_;
    FamilyTreeSelector* selector_;
    QSpinBox* limit_;
    QListView* output_;
    QCheckBox* vertical_;
    QStringListModel lines_;
    QTimer limitSettled_;
};
