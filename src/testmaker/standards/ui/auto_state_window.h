#pragma once

#include <QDialog>

#include "testmaker/standards/classification_walk.h"
#include "testmaker/standards/question_classing.h"

class FamilyTree;
class OpenCourse;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
struct PrintSettings;

/// The staff tool that files many questions at once under a node of a state tree: ids are gathered from the
/// classification tree, a state tree or the orphans, chosen in the middle list, and classified or declassified.
class AutoStateWindow : public QDialog {
public:
    AutoStateWindow(QWidget* parent, const OpenCourse& course, const PrintSettings& printing);

    void AddFromClassificationTree();
    void AddFromStateTree();
    void AddOrphans();
    void Classify();
    void Declassify();
    void StepThrough();
    void AddStateTables();
    void ExtractStateTable();
    void RemoveStateTree();

private:
    void BuildLayout();
    void ShowStateTree();
    void FillStateTrees();
    [[nodiscard]] QString WorkFolder() const;
    void AddIds(const std::vector<QuestionId>& ids, bool select);
    void ShowUnclassifiedOnly();
    [[nodiscard]] std::vector<QuestionId> SelectedIds() const;
    void RemoveIds(const std::vector<QuestionId>& ids);
    using ClassingChange = ClassifyOutcome (*)(const CourseDatabase&, StandardKey, const std::vector<QuestionId>&);
    /// Applies the change to the chosen questions under the chosen node and takes those done off the list. Nothing
    /// when no node is chosen, or when its standard is missing and the teacher stops.
    [[nodiscard]] std::optional<ClassifyOutcome> ChangeSelected(ClassingChange change);
    void UpdateCount();
    void UpdateFlagged();

    const OpenCourse& course_;
    const PrintSettings& printing_;
    FlaggedQuestions flagged_;
    FamilyTree* zorvane_;
    FamilyTree* state_;
    QComboBox* stateTrees_;
    QListWidget* ids_;
    QCheckBox* unclassifiedOnly_;
    QLabel* count_;
    QLabel* flaggedCount_;
};
