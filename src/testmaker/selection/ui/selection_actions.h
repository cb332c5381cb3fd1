#pragma once

#include <QList>

#include "platform/widgets/commands.h"

class QAction;
class QMenu;
class SelectionCommands;
class SelectionState;
struct Suites;

/// The commands on the exam and on the current question as menu items, which follow the state.
class SelectionActions {
public:
    /// The actions and menus belong to `owner`.
    SelectionActions(QWidget* owner, const Suites& suites, SelectionState& state, SelectionCommands& commands);

    /// `fullWidth` is whether the current question runs across the page.
    void Update(bool fullWidth);

    QMenu* ExamMenu = nullptr;
    QMenu* QuestionMenu = nullptr;

    QAction* ToggleView = nullptr;
    QAction* AddGroup = nullptr;
    QAction* PreviewGroup = nullptr;
    QAction* ShortAnswer = nullptr;
    QAction* AnswerSpace = nullptr;
    QAction* Columns = nullptr;

private:
    QAction* Add(QMenu* menu, const QString& name, const QString& caption, Command command, const QString& icon = {});
    void BuildExamMenu();
    void BuildQuestionMenu();

    QWidget* owner_;
    const Suites& suites_;
    SelectionState& state_;
    SelectionCommands& commands_;
    QAction* addListed_ = nullptr;
    QAction* removeAll_ = nullptr;
    QList<QAction*> editing_;
};
