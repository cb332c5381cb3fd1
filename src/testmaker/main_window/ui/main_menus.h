#pragma once

#include <QObject>

#include <functional>
#include <vector>

#include "platform/widgets/commands.h"

class MainWindow;
class QMenu;
class Suite;

/// The main window's menu bar: the commands that belong to no suite, around the menus of the page in front.
class MainMenus : public QObject {
public:
    /// Belongs to the window.
    explicit MainMenus(MainWindow& window);

    void ShowFor(Suite& page);
    void EnableCommands();

private:
    using Condition = std::function<bool()>;

    struct Item {
        QString Name;
        QString Caption;
        QString Icon;
        Condition Enabled;
        Command Run;
        QKeySequence Shortcut = {};
    };

    QAction* Add(QMenu* menu, Item item);
    void FillFileMenu();
    void FillSuitesMenu();
    void FillHelpMenu();
    [[nodiscard]] bool RequireQuestions();
    void CreateQuestions();
    void Recover();

    MainWindow& window_;
    QMenu* file_;
    QMenu* suites_;
    QMenu* help_;
    QAction* downloadSubjects_ = nullptr;
    std::vector<std::pair<QAction*, Condition>> conditions_;
};
