/*
 * Declares the panel whose slots all work on one shared list model, with the grid's selection as
 * the only record of what is to be classified.
 */
#pragma once

#include <QWidget>

#include "testmaker/study/classification_list.h"

class FamilyTree;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QTableView;

/// Where staff collect questions by category or id, and give them a level and a thinking skill.
class ClassificationPanel : public QWidget {
public:
    explicit ClassificationPanel(const OpenCourse& course);

private:
    enum class Aspect { Level, ThinkingSkill };

    void BuildLayout(const OpenCourse& course);
    void AddSelectedNodeQuestions();
    void AddTypedIds();
    void AddRange(int first, int last);
    void SelectRowsFrom(int first);
    [[nodiscard]] std::set<QuestionId> SelectedIds() const;
    void Refresh(bool afterClassifying);
    void Classify(std::initializer_list<Aspect> aspects);
    // False means that nothing was chosen for this aspect and the user has been told.
    [[nodiscard]] bool Apply(Aspect aspect);
    void Refuse(const QString& reason);

    // Must stay declared before `skills_`, whose initializer asks this list for its thinking
    // skills; members are initialized in the order of declaration.
    ClassificationList* list_;
    FamilyTree* tree_;
    QLineEdit* typedIds_;
    QTableView* grid_;
    QProgressBar* progress_;
    QCheckBox* showComplete_;
    QListWidget* levels_;
    QListWidget* skills_;
};
