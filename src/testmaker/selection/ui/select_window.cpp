/*
 * Builds the window's menus, panels and bottom bar around one selection state, and keeps captions,
 * focus and column widths in step with it. Handlers of buttons and menus call the commands, the
 * browser or the exam, and the window then reacts to signals. A new listing leads to FollowView,
 * which picks the page of the side pane; a drawn preview leads to FollowQuestion, which refreshes
 * the buttons. Resizing, expanding and switching to the grid all end in FitPreviewWidth, which
 * works from the share of the width kept in previewShare_.
 */
#include "testmaker/selection/ui/select_window.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>

#include "exams/ui/exam_commands.h"
#include "platform/widgets/balloon_tip.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "testmaker/selection/selection_settings.h"
#include "testmaker/selection/ui/bank_browser.h"
#include "testmaker/selection/ui/catalogue_menu.h"
#include "testmaker/selection/ui/classification_pane.h"
#include "testmaker/selection/ui/exam_list_pane.h"
#include "testmaker/selection/ui/preview_pane.h"
#include "testmaker/selection/ui/question_grid.h"
#include "testmaker/selection/ui/selection_toolbar.h"
#include "testmaker/shell/hints.h"
#include "testmaker/shell/workspace.h"

namespace {

constexpr int kMargin = 12;
constexpr double kLargestPreviewShare = 0.75;
constexpr int kHintMilliseconds = 10'000;

/// As wide as the widest of `captions`, whichever is shown.
void KeepWidthFor(QPushButton& button, std::initializer_list<QString> captions) {
    // The button itself is measured with each caption in turn, so the one it had must be put back
    // afterwards.
    const QString shown = button.text();
    int widest = 0;
    for (const QString& caption : captions) {
        button.setText(caption);
        widest = std::max(widest, button.sizeHint().width());
    }
    button.setText(shown);
    button.setMinimumWidth(widest);
}

}  // namespace

// Members are initialised in the order the header declares them, and later ones take earlier ones:
// the browser needs the state, the commands need the browser, the actions need the commands, and
// the preview needs the actions. Moving a declaration can hand out a member that is not yet set.
SelectWindow::SelectWindow(Shell& shell)
    : shell_(shell),
      work_(shell.Work()),
      state_(work_.Exams),
      browser_(new BankBrowser(work_, state_)),
      commands_(this, shell, state_, *browser_),
      actions_(this, shell.Windows(), state_, commands_),
      preview_(
          new PreviewPane(state_, work_.Printing, {actions_.AnswerSpace, actions_.PreviewGroup, actions_.AddGroup})),
      grid_(new QuestionGrid(state_, std::bind_front(&SelectionCommands::Move, &commands_))),
      examList_(new ExamListPane(state_, std::bind_front(&SelectionCommands::Move, &commands_))),
      catalogues_(new CatalogueMenu(this, work_, state_, *browser_)) {
    NameWindow(this, u"frmSelect"_qs, u"The Select Questions Suite"_qs);
    work_.Filter.ShowGenerated = false;
    StoreLastCourse(work_.Home, work_.Course.Record());

    // This creates gridView_, which the toolbar below takes as a pointer, so it has to run before
    // the toolbar is made.
    BuildOptionsMenu();
    examList_->SetEntryMenu(BuildEntryMenu());
    toolbar_ = new SelectionToolbar({work_, state_, commands_, *browser_, *preview_, gridView_});
    Column{toolbar_, Grow(BuildMainArea()), BuildBottomBar()}.AttachTo(this, kMargin);
    hint_ = new BalloonTip(this);

    connect(browser_, &BankBrowser::NothingToList, preview_, &PreviewPane::SetEmptyText);
    connect(&state_, &SelectionState::Listed, this, &SelectWindow::FollowView);
    connect(preview_, &PreviewPane::Drawn, this, [this] { RunCommand([this] { FollowQuestion(); }); });
    // Once the last entry is gone, the exam's own view has nothing to show, so the window goes
    // back to browsing.
    connect(&work_.Exam, &CurrentExam::Changed, this, [this] {
        if (state_.View() == SelectionView::Selected && work_.Exam.IsEmpty())
            RunCommand([this] { browser_->Resume(); });
    });
}

// The panels refer to the state, which as a member would go before them.
SelectWindow::~SelectWindow() {
    delete toolbar_;
    // The splitter is the parent of both columns, so the preview, the grid and the side pane with
    // the browser go with it.
    delete columns_;
}

QList<QMenu*> SelectWindow::Menus() {
    return {actions_.ExamMenu, actions_.QuestionMenu, options_, catalogues_};
}

void SelectWindow::Arrive(Arrival arrival) {
    // The exchange marks the suite as started on the first visit, which event() also checks. Later
    // visits must not start the browser again, but resume it or reread the listing.
    const bool first = !std::exchange(started_, true);
    if (first)
        browser_->Start(work_.Exam.IsEmpty());
    if (arrival == Arrival::ReviewExam)
        commands_.ReviewExam();
    else if (!first && state_.View() == SelectionView::Browsing)
        browser_->Resume();
    else if (!first)
        state_.Reread();
    // What follows is for browsing: the browser gets the focus, and the first visit shows a hint.
    // The exam's view gets both from FollowView.
    if (state_.View() != SelectionView::Browsing)
        return;
    browser_->setFocus();
    if (first)
        DisplayHint();
}

bool SelectWindow::MayLeave() {
    return PromptSaveCurrentTest(this, work_.Exams);
}

void SelectWindow::BuildOptionsMenu() {
    options_ = new QMenu(u"Viewing and Question &Options"_qs, this);
    options_->setObjectName(u"mnuViewOptions"_qs);
    options_->addActions({actions_.ShortAnswer, actions_.AnswerSpace, actions_.Columns});
    options_->addSeparator();

    QAction* textOnly = MakeAction(this, u"mnuPreview"_qs, u"Preview Only Text"_qs,
                                   [this] { preview_->SetTextOnly(!preview_->IsTextOnly()); });
    // The caption is set after each drawing and names what a click would lead to, so it reads
    // "Preview" while only text is shown.
    connect(preview_, &PreviewPane::Drawn, textOnly,
            [this, textOnly] { textOnly->setText(preview_->IsTextOnly() ? u"Preview"_qs : u"Preview Only Text"_qs); });
    // Whether the preview is hidden is itself the state of the grid view: a shown preview gives
    // true here and turns the grid on. isHidden() tells what was asked of the preview, where
    // isVisible() would also be false while the whole window is hidden.
    gridView_ = MakeAction(
        this, u"mnuGrid"_qs, u"Show &Grid"_qs, [this] { SetGridView(!preview_->isHidden()); }, u"view-list-details"_qs);
    gridView_->setIconText(u"Grid"_qs);
    gridView_->setToolTip(u"Switch between the Preview and the Full Grid"_qs);
    gridView_->setCheckable(true);
    expand_ = MakeAction(this, u"mnuExpand"_qs, u"&Expand Screen"_qs, [this] { SetExpanded(!expanded_); });
    options_->addActions({textOnly, gridView_, expand_});
    options_->addSeparator();
    AddDisplayOrders(options_);
    options_->addSeparator();
    options_->addAction(MakeAction(
        this, u"mnuDispHints"_qs, u"Display Hint"_qs, [this] { DisplayHint(); }, u"help-hint"_qs));
}

void SelectWindow::AddDisplayOrders(QMenu* menu) {
    const auto apply = [this](DisplayOrder order) {
        StoreDisplayOrder(work_.Home, order);
        browser_->SetNewestFirst(order == DisplayOrder::NewestFirst);
    };
    const DisplayOrder stored = StoredDisplayOrder(work_.Home);
    // The stored order is applied at once, so that the browser agrees with the item checked below
    // before anything is clicked.
    apply(stored);

    // An action group is exclusive by default, so checking one order unchecks the other.
    auto* orders = new QActionGroup(this);
    const auto add = [&](DisplayOrder order, const QString& name, const QString& caption) {
        QAction* action = orders->addAction(MakeAction(this, name, caption, std::bind_front(apply, order)));
        action->setCheckable(true);
        action->setChecked(order == stored);
    };
    add(DisplayOrder::OldestFirst, u"mnuOldestFirst"_qs, u"Display Oldest Questions First"_qs);
    add(DisplayOrder::NewestFirst, u"mnuNewestFirst"_qs, u"Display Newest Questions First"_qs);
    menu->addActions(orders->actions());
}

QMenu* SelectWindow::BuildEntryMenu() {
    QAction* reorder = MakeAction(
        this, u"mnuListReorder"_qs, u"Reorder Suite"_qs, [this] { commands_.ShowReorderSuite(); }, u"view-sort"_qs);
    // The command stays disabled when the shell provides no function for it, as do the summary and
    // print buttons in the bottom bar.
    reorder->setEnabled(bool(shell_.Windows().ShowReorder));
    auto* menu = new QMenu(this);
    menu->addActions({
        MakeAction(this, u"mnuMoveQuestion"_qs, u"Move Question"_qs, [this] { examList_->OpenMovePanel(); }),
        MakeAction(this, u"mnuMCFirst"_qs, u"Put Multiple Choice First"_qs,
                   [this] { work_.Exam.PutFreeResponseLast(); }),
        MakeAction(
            this, u"mnuRemove"_qs, u"Remove"_qs, [this] { commands_.RemoveCurrentAfterAsking(); }, u"list-remove"_qs),
        reorder,
    });
    return menu;
}

QWidget* SelectWindow::BuildMainArea() {
    QWidget* questions = Split(Qt::Vertical, {Grow(preview_, 7), Grow(Card(grid_), 3)});
    // A splitter numbers its handles by the widget that follows them, so handle 1 is the one
    // between the preview and the grid. Handle 0 is always hidden.
    static_cast<QSplitter*>(questions)->handle(1)->installEventFilter(this);
    columns_ = static_cast<QSplitter*>(Split(Qt::Horizontal, {questions, BuildSidePane()}));
    columns_->setObjectName(u"vseSplitter"_qs);
    // The signal comes from dragging the handle and not from setSizes(). The widths that
    // FitPreviewWidth sets therefore leave the teacher's share as it was, and MoveDivider has to
    // store the share itself.
    connect(columns_, &QSplitter::splitterMoved, this, &SelectWindow::KeepPreviewShare);
    return columns_;
}

QWidget* SelectWindow::BuildSidePane() {
    searchTerms_ = MakeParagraph({}, u"vseSearchResults"_qs);
    searchTerms_->setAlignment(Qt::AlignTop);
    // Room for four lines is kept, so that short terms do not make the card shrink.
    searchTerms_->setMinimumHeight(fontMetrics().lineSpacing() * 4);
    searchResults_ = Card(u"Search Results"_qs, searchTerms_);
    auto* classification = new ClassificationPane(state_, browser_->Selector());
    connect(classification, &ClassificationPane::Dragged, this, &SelectWindow::MoveDivider);
    // Page 0 is the browser, and page 1 holds the search results, the exam list and the
    // classification. FollowView picks the page by these numbers, so the order of the two calls
    // below matters.
    side_ = new QStackedWidget;
    side_->addWidget(browser_);
    side_->addWidget(Column{searchResults_, Grow(examList_, 7), Grow(Card(classification), 3)}.ToWidget());
    return side_;
}

QWidget* SelectWindow::BuildBottomBar() {
    const auto back = [this] {
        if (MayLeave())
            shell_.Back();
    };
    // Previous must stay first and Next last, because the row below takes them by front() and
    // back().
    stepButtons_ = {
        MakeButton(u"btnPreviousQuestion"_qs, u"&Previous"_qs, u"go-previous"_qs,
                   [this] { browser_->Step(TreeDirection::Backward); }),
        MakeButton(u"btnNextQuestion"_qs, u"&Next"_qs, u"go-next"_qs,
                   [this] { browser_->Step(TreeDirection::Forward); }),
    };
    // The caption and colour are left to FollowQuestion, which sees that the empty caption differs
    // from the one it wants.
    add_ = MakePrimaryButton(u"btnAdd"_qs, {}, {}, [this] { commands_.AddOrRemoveCurrent(); });
    // Buttons whose captions change keep their width, so that Next stays under the pointer.
    KeepWidthFor(*add_, {u"&Add to Exam"_qs, u"&Remove from Exam"_qs});
    toggleView_ = MakeButton(u"cmdViewSelectedQuestions"_qs, {}, {}, [this] { commands_.ToggleView(); });
    KeepWidthFor(*toggleView_,
                 {u"&View Selected Questions"_qs, u"Browse for More &Questions"_qs, u"&Exit Group Preview"_qs});
    // Without an icon, as the buttons stand close together, so that the row fits a screen 800 pixels wide.
    QPushButton* summary = MakeButton(u"btnSummary"_qs, u"Su&mmary"_qs, {}, [this] { commands_.ShowSummary(); });
    summary->setEnabled(bool(shell_.Windows().ShowSummary));
    QPushButton* print =
        MakeButton(u"btnPrint"_qs, u"Prin&t"_qs, u"document-print"_qs, [this] { commands_.ShowPrinting(); });
    print->setEnabled(bool(shell_.Windows().ShowPrinting));

    return Row{
        MakeButton(u"btnBack"_qs, u"&Back"_qs, u"go-home"_qs, back),
        Stretch{},
        stepButtons_.front(),
        add_,
        stepButtons_.back(),
        Stretch{},
        toggleView_,
        summary,
        print,
    }
        .Spacing(2)
        .ToWidget();
}

void SelectWindow::FollowView() {
    using enum SelectionView;
    const SelectionView view = state_.View();
    searchResults_->setVisible(view == SearchResults);
    examList_->setVisible(view == Selected);
    // The search results and the exam list share page 1, where the two lines above show the one
    // that fits the view.
    side_->setCurrentIndex(view == Selected || view == SearchResults ? 1 : 0);
    // The exchange stands first in the condition so that shownView_ is updated on each call,
    // browsing included. A new listing within the same view stops here and does not take the focus
    // away from where the teacher is working.
    if (view == std::exchange(shownView_, view) || view == Browsing)
        return;
    grid_->setFocus();
    if (view == Selected)
        DisplayHint();
}

void SelectWindow::FollowQuestion() {
    actions_.Update(preview_->IsFullWidth());
    // In the window, Alt+S belongs to the Suites menu.
    toggleView_->setText(state_.View() == SelectionView::Browsing ? u"&View Selected Questions"_qs
                                                                  : actions_.ToggleView->text());
    // Caption and colour change together, and the comparison skips both when the question shown
    // has the same standing as the last one.
    if (const QString caption = state_.IsCurrentInExam() ? u"&Remove from Exam"_qs : u"&Add to Exam"_qs;
        caption != add_->text()) {
        add_->setText(caption);
        SetButtonColor(add_, state_.IsCurrentInExam() ? ButtonColor::Red : ButtonColor::Blue);
    }
    add_->setEnabled(state_.RowCount() > 0);
    // With an empty list, stepping is still possible from a viewed node of the tree.
    for (QPushButton* button : stepButtons_)
        button->setEnabled(state_.RowCount() > 0 || browser_->ViewedNode().Node != 0);
    if (state_.View() == SelectionView::SearchResults)
        searchTerms_->setText(browser_->Search().GetSearchTermsString());

    const bool fullWidth = preview_->IsFullWidth();
    // A change between a full-width question and a normal one resets the expansion: entering full
    // width expands, leaving it reduces. Between two questions of the same kind expanded_ stays as
    // the teacher set it. The call is made in both cases, since it also fits the column to the new
    // question.
    SetExpanded(fullWidth != std::exchange(wasFullWidth_, fullWidth) ? fullWidth : expanded_);
}

void SelectWindow::SetGridView(bool on) {
    preview_->setVisible(!on);
    gridView_->setChecked(on);
    gridView_->setText(on ? u"Exit &Grid"_qs : u"Show &Grid"_qs);
    // Expanding acts on the width of the preview, which is hidden in the grid view.
    expand_->setEnabled(!on);
    FitPreviewWidth();
}

void SelectWindow::SetExpanded(bool on) {
    expanded_ = on;
    expand_->setText(on ? u"&Reduce Screen"_qs : u"&Expand Screen"_qs);
    FitPreviewWidth();
}

// Sets the left column from the room inside the margins. With a window 1024 wide the room is 1000,
// so a share of 0.62 gives a usual width of 620 and the largest is 750. A question that wants 700
// gets 700, one that wants 400 gets 620, and expanding gives 750.
void SelectWindow::FitPreviewWidth() {
    const int room = width() - 2 * kMargin;
    const int usual = qRound(room * previewShare_);
    // The teacher may have dragged the divider beyond the largest share. At 0.8 the usual width is
    // 800, and without this maximum the clamp below would get an upper bound of 750 under its
    // lower one, which std::clamp does not allow.
    const int largest = std::max(qRound(room * kLargestPreviewShare), usual);
    const int needed = std::clamp(preview_->WantedWidth(), usual, largest);

    int left = expanded_ ? largest : needed;
    if (preview_->isHidden())
        left = usual;
    else if (preview_->IsFullWidth())
        left = expanded_ ? needed : usual;
    // Sizes that already fit are left alone, which spares the panels another layout.
    if (columns_->sizes().front() != left)
        columns_->setSizes({left, room - left - columns_->handleWidth()});
}

void SelectWindow::MoveDivider(int distance) {
    const QList<int> sizes = columns_->sizes();
    // A size of 0 would collapse a column altogether, so each keeps at least one pixel.
    columns_->setSizes({std::max(sizes.front() + distance, 1), std::max(sizes.back() - distance, 1)});
    KeepPreviewShare();
}

void SelectWindow::KeepPreviewShare() {
    // The factor 1.0 makes this a division of doubles: 700 of 1000 gives 0.7, where whole numbers
    // would give 0.
    previewShare_ = 1.0 * columns_->sizes().front() / columns_->width();
}

void SelectWindow::DisplayHint() {
    const Hints& hints = shell_.HintState();
    if (!hints.Enabled())
        return;
    const TipScreen screen = state_.View() == SelectionView::Selected ? TipScreen::SelectionExam : TipScreen::Selection;
    // A page that has only just been made has not been laid out yet.
    QTimer::singleShot(0, this, [this, tip = hints.RandomTip(screen, work_.Random)] {
        // A balloon keeps to the column of what it speaks of, and one of the toolbar to the question's, so that the
        // headings of the side pane stay in sight.
        QWidget* control = HintedControl(tip);
        // Controls outside the side pane, and hints without a control, use the column with the
        // preview and the grid.
        const QWidget* column = control && side_->isAncestorOf(control) ? side_ : columns_->widget(0);
        BalloonOptions options{.Within = column, .Milliseconds = kHintMilliseconds};
        if (control == examList_) {
            // It hangs over the list's own rows, rather than over the pane below it.
            options.Point = QPoint(control->width() / 2, control->height() / 2);
        } else if (!control) {
            // A hint that names no control hangs from the top of the preview, where it covers no command.
            control = preview_;
            options.Point = QPoint(preview_->width() / 2, 0);
        }
        hint_->Show(control, {}, tip, options);
    });
}

QWidget* SelectWindow::HintedControl(const QString& tip) const {
    // The first words that a hint may use for a control of this window; what a hint names first is what it is about.
    const std::pair<QString, QWidget*> controls[] = {
        {u"Random"_qs, findChild<QWidget*>(u"btnAddByRandom"_qs)},
        {u"Catalog ID"_qs, findChild<QWidget*>(u"btnAddByCat"_qs)},
        {u"the list"_qs, examList_},
        {u"tree"_qs, findChild<QWidget*>(u"ftgTrees"_qs)},
        {u"preview"_qs, preview_},
        {u"Save the exam"_qs, findChild<QWidget*>(u"btnSaveExam"_qs)},
    };
    QWidget* named = nullptr;
    // Starting from the length of the tip lets any match count as earlier. In "Use the preview to
    // check the list" the list is found at 25 and then the preview at 8, so the preview wins.
    qsizetype earliest = tip.size();
    for (const auto& [words, control] : controls) {
        const qsizetype at = tip.indexOf(words, 0, Qt::CaseInsensitive);
        // A control that does not exist or is out of sight is passed over, and a later mention in
        // the tip can take its place. If the preview is hidden, the example above points at the
        // list.
        if (at >= 0 && at < earliest && control && control->isVisible()) {
            earliest = at;
            named = control;
        }
    }
    return named;
}

void SelectWindow::contextMenuEvent(QContextMenuEvent* event) {
    options_->popup(event->globalPos());
}

void SelectWindow::resizeEvent(QResizeEvent*) {
    FitPreviewWidth();
}

void SelectWindow::hideEvent(QHideEvent* event) {
    // The suite is being left, and not just minimised. Its exam filter must not linger unseen.
    if (!event->spontaneous())
        work_.Filter.SetFilterByExam(false);
}

/// Watches the divider between the preview and the grid.
bool SelectWindow::eventFilter(QObject*, QEvent* event) {
    // Single presses and moves pass through, so the divider can still be dragged.
    if (event->type() != QEvent::MouseButtonDblClick)
        return false;
    SetGridView(true);
    return true;
}

bool SelectWindow::event(QEvent* event) {
    // A window above this one has closed, and it may have been the Printing Suite.
    if (event->type() == QEvent::WindowActivate && started_ && isVisible())
        RunCommand([this] { preview_->FollowSettings(); });
    // The base class gets the event in either case, as the refresh above is an addition to its own
    // handling.
    return Suite::event(event);
}
