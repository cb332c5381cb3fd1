/*
 * Offers printed catalogues of the suite, a unit, a subtopic or the user-made questions. Each
 * command first passes CanMakeCatalogues, then gets its parts from a CataloguePlanner and hands
 * them to Print, which works on a copy of the print settings and picks the print function by what
 * the part holds. Before that, the suite, unit and subtopic commands call PrepareOutput, which
 * asks for a file if a file switch is on. The switches are read when a command runs, not when they
 * are toggled.
 */
#include "testmaker/selection/ui/catalogue_menu.h"

#include "common/ui/input_box.h"
#include "common/ui/message_box.h"
#include "platform/system/numbers.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/controls.h"
#include "testmaker/selection/selection_state.h"
#include "testmaker/selection/ui/bank_browser.h"
#include "testmaker/shell/workspace.h"
#include "trees/tree_nodes.h"

namespace {

const QString kLegalNotice = u"Printed with Tovrel. The questions remain the property of their authors."_qs;

}  // namespace

CatalogueMenu::CatalogueMenu(QWidget* suite, Workspace& work, const SelectionState& state, BankBrowser& browser)
    : QMenu(u"Preview &Catalogues"_qs, suite), suite_(suite), work_(work), state_(state), browser_(browser) {
    using enum CatalogueGroups;
    AddCatalogue(u"mnuCatalogueSuite"_qs, u"Preview All Questions in Suite"_qs, [this] { PrintSuite(Included); });
    AddCatalogue(u"mnuCatalogueSuiteNonGroup"_qs, u"Preview Non-Group Questions in Suite"_qs,
                 [this] { PrintSuite(LeftOut); });
    addSeparator();
    // These three start from the node viewed in the tree, and are kept together so that the
    // handler below can switch them as one.
    const QList needingQuestion{
        AddCatalogue(u"mnuCatalogueUnitGroups"_qs, u"Preview Group Questions in Unit"_qs,
                     [this] { PrintGroupsInUnit(); }),
        AddCatalogue(u"mnuCatalogueSubtopic"_qs, u"Preview All Questions in Subtopic"_qs,
                     [this] { PrintSubtopic(Included); }),
        AddCatalogue(u"mnuCatalogueSubtopicNonGroup"_qs, u"Preview Non-Group Questions in Subtopic"_qs,
                     [this] { PrintSubtopic(LeftOut); }),
    };
    DisableBecause(addAction(u"Preview Group Questions in Subtopic "_qs),
                   u"Group questions are catalogued by unit: use Preview Group Questions in Unit."_qs);
    setToolTipsVisible(true);
    // This runs with each new list, so the three actions keep their initial state until the first
    // one. Rows of any view enable them; CanMakeCatalogues still turns the selected view away.
    connect(&state, &SelectionState::Listed, this, [this, needingQuestion] {
        for (QAction* action : needingQuestion)
            action->setEnabled(state_.RowCount() > 0);
    });
    addSeparator();
    AddCatalogue(u"mnuCatalogueUserMade"_qs, u"Preview User-Made &Questions"_qs, [this] { PrintUserMade(); });
    addSeparator();

    fromBeginning_ = AddSwitch(u"mnuFromBeginning"_qs, u"Start from Beginning of Suite"_qs, true);
    shortHeaders_ = AddSwitch(u"mnuShortHeaders"_qs, u"Use Short Standard Headers"_qs);
    toPostScript_ = AddSwitch(u"mnuOutputPostscript"_qs, u"Output to Postscript"_qs);
    toPdf_ = AddSwitch(u"mnuOutputPdf"_qs, u"Output to PDF"_qs);
    // One file kind at most. Not an action group, whose items would lose their boxes while off.
    const auto either = [](QAction* other) {
        // Turning one switch on clears the other; turning it off leaves the other as it was.
        // Clearing the other fires its own toggled signal with false, which changes nothing back,
        // so the two handlers cannot chase each other.
        return [other](bool on) { other->setChecked(other->isChecked() && !on); };
    };
    connect(toPostScript_, &QAction::toggled, this, either(toPdf_));
    connect(toPdf_, &QAction::toggled, this, either(toPostScript_));
}

QAction* CatalogueMenu::AddCatalogue(const QString& name, const QString& caption, std::function<void()> command) {
    // The check is made at each click, because the view and the visit to the Printing Suite can
    // change after the menu is built.
    QAction* action = MakeAction(this, name, caption, [this, command = std::move(command)] {
        if (CanMakeCatalogues())
            command();
    });
    addAction(action);
    return action;
}

QAction* CatalogueMenu::AddSwitch(const QString& name, const QString& caption, bool on) {
    QAction* action = addAction(caption);
    action->setObjectName(name);
    action->setCheckable(true);
    action->setChecked(on);
    return action;
}

// Tells the teacher why when it refuses. The view is tested first and returns at once, so a single
// message appears even if both conditions fail.
bool CatalogueMenu::CanMakeCatalogues() const {
    if (state_.View() == SelectionView::Selected) {
        MessageBox(suite_, u"Subtopics may not be previewed while browsing selected questions."_qs);
        return false;
    }
    if (!work_.PrintingSuiteVisited) {
        MessageBox(suite_,
                   u"You must visit the Printing Suite at least once before printing catalogues to initialize the "
                   "print settings."_qs);
    }
    return work_.PrintingSuiteVisited;
}

// Built anew for each command, so that it takes the filter and the header switch as they stand at
// that moment.
CataloguePlanner CatalogueMenu::Planner() const {
    return {work_.Course, work_.Filter.Test(), shortHeaders_->isChecked()};
}

bool CatalogueMenu::PrepareOutput(CatalogueOptions& options) {
    // With both switches off no file is wanted: options.File stays empty, and the caller goes
    // ahead.
    if (!toPdf_->isChecked() && !toPostScript_->isChecked())
        return true;
    // Both file kinds ask for their root here, and the switch decides only AsPostScript.
    const std::optional<QString> root = PreparePdfCatalogue(suite_, work_.Home, work_.Printing);
    if (root)
        options.File = {.Root = *root, .AsPostScript = toPostScript_->isChecked()};
    return root.has_value();
}

// A cancelled box counts as empty text. Unit 3 and subtopic 12 give the section {3, 12}; a unit
// that is not above 0 skips the second question and gives nothing, as does such a subtopic.
std::optional<CatalogueSection> CatalogueMenu::AskForSection(const QString& purpose) const {
    const auto ask = [&](const QString& what) {
        return LeadingInteger(InputBox(suite_, u"%1 # %2:"_qs.arg(what, purpose)).value_or(QString()));
    };
    const int unit = ask(u"Unit"_qs);
    const int subtopic = unit > 0 ? ask(u"Subtopic"_qs) : 0;
    return subtopic > 0 ? std::optional(CatalogueSection{unit, subtopic}) : std::nullopt;
}

void CatalogueMenu::PrintSuite(CatalogueGroups groups) {
    CatalogueOptions options{.UnitName = u"Topic"_qs};
    if (!PrepareOutput(options))
        return;
    StandardKey start = browser_.ChosenNode();
    // Without a chosen category the run starts at the root even if the switch is off. Only the
    // node is replaced, so the run stays in the tree of the chosen key.
    if (fromBeginning_->isChecked() || start.Node == 0)
        start.Node = kRootNode;
    std::optional<CatalogueSection> first;
    // A run from the beginning needs no number and leaves first empty. Cancelling the question
    // ends the command before anything is printed.
    if (!fromBeginning_->isChecked()) {
        first = AskForSection(u"to start from"_qs);
        if (!first)
            return;
    }
    for (const CataloguePart& part : Planner().Suite(start, groups, first)) {
        // The tree goes along, so that a run which is cancelled can be taken up from there.
        const auto* subtopic = std::get_if<StandardKey>(&part.Content);
        if (subtopic)
            browser_.ShowCategory(subtopic->Node);
        // One options object serves the whole run, so this is set anew for each part: false for a
        // subtopic, true for a list of ids.
        options.AlwaysAscending = !subtopic;
        // Only CancelledAll ends the run; after any other outcome the next part follows.
        if (Print(part, groups, options) == CatalogueOutcome::CancelledAll)
            break;
    }
}

void CatalogueMenu::PrintSubtopic(CatalogueGroups groups) {
    if (const std::optional<CataloguePart> part = Planner().Subtopic(browser_.ViewedNode()))
        PrintReplacement(*part, groups);
    else
        MessageBox(suite_, u"No subtopic selected"_qs, Icon::Critical);
}

void CatalogueMenu::PrintGroupsInUnit() {
    // Tested here because UnitGroups returns a part, not an optional, and so cannot report a
    // missing subtopic the way Subtopic does.
    if (browser_.ViewedNode().Node == 0)
        return MessageBox(suite_, u"No subtopic selected"_qs, Icon::Critical);
    PrintReplacement(Planner().UnitGroups(browser_.ViewedNode()), CatalogueGroups::Included);
}

void CatalogueMenu::PrintUserMade() {
    const CataloguePart part = Planner().UserMade();
    // The part must hold a list of ids, as std::get throws for any other content. An empty list is
    // reported instead of printed.
    if (std::get<std::vector<QuestionId>>(part.Content).empty())
        return MessageBox(suite_, u"This course has no user-made questions yet."_qs, Icon::Information);
    Print(part, CatalogueGroups::Included, {}, true);
}

/// One part on its own. As a file, it replaces a section of a catalogue that was written before.
void CatalogueMenu::PrintReplacement(CataloguePart part, CatalogueGroups groups) {
    CatalogueOptions options;
    if (!PrepareOutput(options))
        return;
    if (options.File) {
        const std::optional<CatalogueSection> section = AskForSection(u"for replacement catalogue section"_qs);
        if (!section)
            return;
        part.Section.Unit = section->Unit;
        // The unit typed in always replaces the planned one, but the subtopic number only where
        // the part has no name. With 3 and 12 typed, a named part goes to unit 3 and keeps its own
        // Subtopic.
        if (part.Section.Name.isEmpty())
            part.Section.Subtopic = section->Subtopic;
    }
    Print(part, groups, options);
}

CatalogueOutcome CatalogueMenu::Print(const CataloguePart& part, CatalogueGroups groups, CatalogueOptions options,
                                      bool withCategories) {
    // A copy, so that the bold answers, headers and footer of a catalogue do not stay behind in
    // the settings for the teacher's tests.
    PrintSettings settings = work_.Printing;
    settings.BoldCorrectAnswers = true;
    settings.Header1 = part.Header1;
    settings.Header2 = part.Header2;
    settings.Footer = {.Center = kLegalNotice};
    // This can only add the categories: if the settings already ask for them, they stay on when
    // withCategories is false.
    settings.GenealogyByCategory |= withCategories;
    // The options came by value, so the section set here does not reach the object that PrintSuite
    // uses again for the next part.
    if (options.File)
        options.File->Section = part.Section;

    const PrintContext context{work_.Course, settings, work_.Random};
    // A subtopic comes as a key, so the groups and the filter go along to choose its questions. A
    // list of ids is already settled and needs neither.
    if (const auto* subtopic = std::get_if<StandardKey>(&part.Content))
        return PrintSubtopicQuestions(suite_, context, *subtopic, groups, work_.Filter.Test(), options);
    return PrintCatalogue(suite_, context, std::get<std::vector<QuestionId>>(part.Content), options);
}
