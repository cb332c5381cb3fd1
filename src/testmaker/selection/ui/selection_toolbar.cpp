/*
 * Lays out the tool buttons, the exam's name and the question count in one row, with the fold-out
 * panels stacked below. MakePanelButton pairs a button with its panel and records the panel in the
 * shared list, through which ClosePanels keeps no more than one open. Signals from the selection
 * state and the exam keep the count, the name and the Generate button up to date.
 */
#include "testmaker/selection/ui/selection_toolbar.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/theme.h"
#include "testmaker/selection/selection_state.h"
#include "testmaker/selection/ui/bank_browser.h"
#include "testmaker/selection/ui/catalog_id_panel.h"
#include "testmaker/selection/ui/filter_panel.h"
#include "testmaker/selection/ui/load_exam_panel.h"
#include "testmaker/selection/ui/quick_search_panel.h"
#include "testmaker/selection/ui/selection_commands.h"
#include "testmaker/selection/ui/zoom_panel.h"
#include "testmaker/shell/workspace.h"

namespace {

constexpr Space kGap{10};

/// A bold title at the right, shortened when there is no room for it.
class ExamNameLabel : public QLabel {
public:
    ExamNameLabel() {
        setObjectName(u"lblCurrentExam"_qs);
        setTextFormat(Qt::PlainText);
        // With the width ignored, a long exam name cannot force the toolbar wider. Plain text
        // keeps a name that contains markup characters as it was typed.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        QFont bold = font();
        bold.setBold(true);
        bold.setPointSize(12);
        setFont(bold);
    }

protected:
    // Shortens the name anew for the current width at each painting, while text() keeps the whole
    // of it for the tooltip.
    void paintEvent(QPaintEvent*) override {
        QPainter(this).drawText(rect(), Qt::AlignRight | Qt::AlignVCenter,
                                fontMetrics().elidedText(text(), Qt::ElideRight, width()));
    }
};

// Shared by the buttons made here and the one made from the grid view action, so that they look
// alike; it returns the button so that calls can be nested in the layout.
QToolButton* InToolbarStyle(QToolButton* button, const QString& name) {
    button->setObjectName(name);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize({22, 22});
    button->setMinimumWidth(62);
    return button;
}

QToolButton* MakeTool(const QString& name, const QString& caption, const QString& icon, const QString& tip,
                      Command command) {
    QToolButton* button = MakeIconButton(name, tip, icon, std::move(command));
    button->setText(caption);
    return InToolbarStyle(button, name);
}

}  // namespace

SelectionToolbar::SelectionToolbar(const Parts& parts)
    : work_(parts.Work), examName_(new ExamNameLabel), count_(MakeSubheading({}, u"lblNumQuests"_qs)) {
    // The lambdas capture this reference, which is bound to the commands object, and not the parts
    // structure, which may be gone by the time a button is clicked.
    SelectionCommands& commands = parts.Commands;
    const auto newExam = [this, &commands] {
        ClosePanels();
        commands.NewExam();
    };
    // Unlike the menu item for the same command, this lists the exam from whichever view is open.
    const auto addAtRandom = [&commands] {
        if (commands.AddAtRandom())
            commands.ReviewExam();
    };
    const auto relist = [&browser = parts.Browser] { browser.ApplyFilters(); };
    QLabel* selected = MakeLabel(u"Selected"_qs);
    SetTextColor(selected, Theme::MutedText);
    SetTextColor(count_, Theme::Accent);

    QToolButton* generate = MakeTool(u"cmdGenerate"_qs, u"Generate"_qs, u"insert-math-expression"_qs,
                                     u"Generate Math Questions from this Topic"_qs, [this, &commands] {
                                         ClosePanels();
                                         commands.GenerateQuestions();
                                     });
    // The answer depends on both the viewed node and the current question, so it is asked again
    // when the state changes and when a new list is shown. Until the first such signal the button
    // is disabled.
    const auto offerGenerate = [generate, &commands] { generate->setEnabled(commands.CanGenerateQuestions()); };
    connect(&parts.State, &SelectionState::Changed, generate, offerGenerate);
    connect(&parts.State, &SelectionState::Listed, generate, offerGenerate);
    generate->setEnabled(false);

    // The elements of a braced list are evaluated from left to right, so the panels are recorded
    // in the order of their buttons, and all of them before the loop below adds them to the
    // column.
    Row buttons{
        MakeTool(u"btnClearExam"_qs, u"New"_qs, u"document-new"_qs, u"Create a New Exam"_qs, newExam),
        MakePanelButton(u"btnImportExam"_qs, u"Load"_qs, u"document-open"_qs, u"Load an Existing Exam"_qs,
                        new LoadExamPanel(work_.Exams, commands)),
        MakeTool(u"btnSaveExam"_qs, u"Save"_qs, u"document-save"_qs, u"Save your Current Exam"_qs,
                 [&commands] { commands.SaveExam(); }),
        kGap,
        MakeTool(u"btnAddByRandom"_qs, u"Random"_qs, u"media-playlist-shuffle"_qs, u"Select Questions Randomly"_qs,
                 addAtRandom),
        MakePanelButton(u"btnSearchTop"_qs, u"Search"_qs, u"edit-find"_qs, u"Search the Questions for Words"_qs,
                        new QuickSearchPanel(parts.Browser)),
        MakePanelButton(u"btnAddByCat"_qs, u"Catalog ID"_qs, u"tag"_qs, u"Add By Catalog ID"_qs,
                        new CatalogIdPanel(commands)),
        kGap,
        MakePanelButton(u"btnZoom"_qs, u"Zoom"_qs, u"zoom-in"_qs, u"Zoom the Preview"_qs, new ZoomPanel(parts.Preview)),
        InToolbarStyle(MakeActionButton(parts.GridView), u"btnGridView"_qs),
        MakePanelButton(u"cmdFilter"_qs, u"Filter"_qs, u"view-filter"_qs, u"Filter the Questions"_qs,
                        new FilterPanel(work_.Exams, work_.Filter, relist)),
        generate,
        kGap,
        Grow(Column{examName_, Row{Stretch{}, selected, count_}.Spacing(6)}.Spacing(0)),
    };
    Column column{buttons.Spacing(2)};
    for (ToolPanel* panel : panels_)
        column.Add(panel);
    column.AttachTo(this, 0);

    connect(&parts.State, &SelectionState::Changed, this,
            [this, &state = parts.State] { count_->setNum(state.SelectedCount()); });
    connect(&work_.Exam, &CurrentExam::Changed, this, [this] { RunCommand([this] { ShowExamName(); }); });
    // Sets the name once by hand, since the connection above acts only on later changes. The count
    // has no such call and stays empty until the state's first signal.
    ShowExamName();
}

QToolButton* SelectionToolbar::MakePanelButton(const QString& name, const QString& caption, const QString& icon,
                                               const QString& tip, ToolPanel* panel) {
    panels_ << panel;
    QToolButton* button = MakeTool(name, caption, icon, tip, [this, panel] {
        // Must be read before ClosePanels, which closes this panel too. If it was open, the click
        // just closes it; if another one was open, that one closes and this one opens.
        const bool wasClosed = panel->isHidden();
        ClosePanels();
        if (wasClosed)
            panel->Open();
    });
    button->setCheckable(true);
    // Unchecks the button however the panel was closed: by Esc, its close button or another tool.
    // Closing an already hidden panel emits nothing, which is why the mark set by the opening
    // click survives the ClosePanels call.
    connect(panel, &ToolPanel::Closed, button, [button] { button->setChecked(false); });
    return button;
}

void SelectionToolbar::ClosePanels() {
    for (ToolPanel* panel : panels_)
        panel->Close();
}

void SelectionToolbar::ShowExamName() {
    examName_->setText(work_.Exams.Store().CaptionOf(work_.Exam));
    // On a small screen the name is cut short; the whole of it is a pointer's rest away.
    examName_->setToolTip(examName_->text());
}
