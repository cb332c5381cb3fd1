#pragma once

#include <QDialog>

#include "game/flow/backup_program.h"

class GameWorkspace;
class WindowStack;

/// "Quovlet! User Question Import": announces that a package brings questions the database lacks, and has Hennsvik
/// import them. Returns 1 once they are imported, 2 on Cancel or when Hennsvik could not import them, which it says.
class QuestionImportWindow : public QDialog {
public:
    /// `hennsvik` is the program's path. `sameCourse`: the package comes from the open course.
    QuestionImportWindow(QWidget* parent, GameWorkspace& workspace, QString hennsvik, QString packageFolder,
                         bool sameCourse);

    /// Runs the window on `windows` and returns its result. The teacher's remote works it: Clear cancels, the select
    /// key imports.
    [[nodiscard]] int Run(WindowStack& windows);

private:
    void Import();

    GameWorkspace& workspace_;
    QString hennsvik_;
    PackageImport import_;
    int result_ = 2;
};
