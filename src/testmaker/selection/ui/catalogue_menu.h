/*
 * Declares a menu that keeps its switches as checkable actions and refers to the workspace, the
 * selection state and the browser without owning them, so all three must outlive it.
 */
#pragma once

#include <QMenu>

#include "printing/job/ui/catalogue_print.h"
#include "testmaker/selection/catalogue_plan.h"

class BankBrowser;
class SelectionState;
class Workspace;

/// "Preview Catalogues": prints of the bank itself, with the switches that say how.
class CatalogueMenu : public QMenu {
public:
    CatalogueMenu(QWidget* suite, Workspace& work, const SelectionState& state, BankBrowser& browser);

private:
    /// The command runs only when catalogues can be made.
    QAction* AddCatalogue(const QString& name, const QString& caption, std::function<void()> command);
    QAction* AddSwitch(const QString& name, const QString& caption, bool on = false);
    [[nodiscard]] bool CanMakeCatalogues() const;
    [[nodiscard]] CataloguePlanner Planner() const;
    /// False when the teacher cancelled.
    [[nodiscard]] bool PrepareOutput(CatalogueOptions& options);
    // Empty when a box is cancelled or a number is not above 0; callers then give up the print.
    [[nodiscard]] std::optional<CatalogueSection> AskForSection(const QString& purpose) const;

    void PrintSuite(CatalogueGroups groups);
    void PrintSubtopic(CatalogueGroups groups);
    void PrintGroupsInUnit();
    void PrintUserMade();
    void PrintReplacement(CataloguePart part, CatalogueGroups groups);
    // Takes the options by value because it fills in the section of the part.
    CatalogueOutcome Print(const CataloguePart& part, CatalogueGroups groups, CatalogueOptions options,
                           bool withCategories = false);

    // Parent of this menu and of the messages and questions that it puts up.
    QWidget* suite_;
    Workspace& work_;
    const SelectionState& state_;
    BankBrowser& browser_;
    QAction* fromBeginning_;
    // At most one of this and toPdf_ is on; with both off, no file is written.
    QAction* toPostScript_;
    QAction* toPdf_;
    QAction* shortHeaders_;
};
