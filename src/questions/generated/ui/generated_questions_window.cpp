/*
 * Runs a modal dialog that makes problems from the math activities of one course node, previews
 * them, and puts the wanted ones into a target owned by the caller. The tree selection is turned
 * into an activity and template choice, the preview generator draws a problem from it, and the
 * result becomes the current problem that the view, the history label and the Select and Deselect
 * buttons all refer to. A drawn problem gets a bank id only when it is selected or added by a
 * batch; until then its id is blank. Code that replaces the current problem must refresh the
 * buttons afterwards, and code that changes the target must also refill the selected list.
 */
#include "questions/generated/ui/generated_questions_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTreeWidget>

#include "common/ui/message_box.h"
#include "database/course_database.h"
#include "platform/system/numbers.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/window_stack.h"
#include "questions/display/panel/ui/compact_question_panel.h"
#include "questions/display/question_markup.h"
#include "questions/generated/expression_error.h"

namespace {

// The upper limit for both AddBatch and GenerateRandom. The message in AddBatch spells out the
// number, so the two must change together.
constexpr int kMostInBatch = 100;
/// How many more problems a batch may draw, in all, in place of those that came out as questions already chosen.
constexpr int kMostRedraws = 100;
// On a tree item this role holds an index into preview_.Activities(); on an item of the selected
// list it holds the question's number. The root of the tree has no value here, which is how
// Chosen() recognises it.
constexpr int kDataRole = Qt::UserRole;
// Set only on the entries of single templates, as an index into the activity's Templates.
constexpr int kTemplateRole = Qt::UserRole + 1;

// Lets the progress bar repaint during long work. User input is held back until later, so a click
// cannot start a second command in the middle of a batch.
void Yield() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

/// Reports a generator's failure once, with the whole chain of what it passed.
void ReportFailure(QWidget* parent, const ExpressionError& error) {
    MessageBox(parent, u"The question could not be generated.\n\n"_qs + error.Description, Icon::Exclamation,
               u"Generated Questions"_qs);
}

// Gives, for 1 of 3, the caption followed by "33%". The count must not be zero.
QString FillCaption(const QString& caption, int done, int count) {
    return caption + QString::number(RoundHalfToEven(100.0 * done / count)) + u'%';
}

}  // namespace

// The request is copied, but its Course, Random and Target are references and must outlive the
// window. preview_ is declared before the widget pointers, so an error in reading the activities
// is thrown before any of those widgets is allocated. The button handlers capture this and use
// members that are set later, such as batch_, which is fine because they run only on a click.
GeneratedQuestionsWindow::GeneratedQuestionsWindow(QWidget* parent, const GeneratedQuestionsRequest& request)
    : QDialog(parent),
      request_(request),
      preview_(LoadNodeActivities(request.Course, request.Node), request.Random),
      activities_(new QTreeWidget),
      selected_(new QListWidget),
      count_(MakeSubheading(u"0"_qs, u"txtNumSel"_qs)),
      view_(new CompactQuestionPanel(request.Display)),
      info_(MakeLabel(u"1 of 100"_qs, u"lblInfo"_qs)),
      previous_(MakeIconButton(u"btnPrevious"_qs, u"Previous Generated Question"_qs, u"go-previous"_qs,
                               [this] {
                                   if (historyIndex_ > 0)
                                       --historyIndex_;
                                   ShowHistoryEntry();
                               })),
      next_(MakeIconButton(u"btnNext"_qs, u"Next Generated Question"_qs, u"go-next"_qs,
                           [this] {
                               if (historyIndex_ + 1 < static_cast<int>(history_.size()))
                                   ++historyIndex_;
                               ShowHistoryEntry();
                           })),
      progress_(new QProgressBar),
      batch_(nullptr),
      category_(MakeLabel(u"No Category"_qs, u"lblCat"_qs)),
      batchCount_(MakeLineEdit(u"txtNumGen"_qs, u"1"_qs)),
      addBatch_(MakePrimaryButton(u"btnAddRandom"_qs, u"&Add"_qs, u"list-add"_qs, [this] { AddBatch(); })),
      select_(MakePrimaryButton(u"cmdSelect"_qs, u"&Select"_qs, u"list-add"_qs, [this] { Select(); })),
      deselect_(MakeButton(u"cmdDeselect"_qs, u"&Deselect"_qs, u"list-remove"_qs, [this] { Deselect(); })) {
    NameWindow(this, u"frmGenPreview"_qs, u"Generated Questions Preview"_qs);
    view_->setObjectName(u"atxPreview"_qs);
    progress_->setObjectName(u"c1Progress"_qs);
    progress_->hide();
    // Must precede the search for buttons below: widgets are created without a parent and become
    // findable only once the layout is attached to the window.
    BuildLayout();
    // Enter belongs to the count of a batch; no button takes it as well.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // The tree has to be filled before an activity is chosen, since both branches below start from
    // its top-level item. If a first problem is made here, history_ is still empty and the label
    // says "None" until LoadHistory corrects it.
    FillActivities();
    if (!request.Activity.IsBlank())
        ChooseActivity(request.Activity);
    else
        activities_->setCurrentItem(activities_->topLevelItem(0));
    PopulateSelected();
    historyIndex_ = 0;
    LoadHistory();
    UpdateSelect();
    resize(936, 530);
}

// Returns the card hidden; ToggleBatchPanel opens it. Enter in the count box runs the same
// AddBatch as the button does.
QWidget* GeneratedQuestionsWindow::BuildBatchPanel() {
    connect(batchCount_, &QLineEdit::returnPressed, this, [this] { RunCommand([this] { AddBatch(); }); });
    // Room for a count such as "12.5" whole, with the box's own margins.
    SetScaledMinimumSize(*batchCount_, {batchCount_->fontMetrics().horizontalAdvance(u"00.00"_qs) + 12, 0});
    QWidget* panel =
        Card(u"Category"_qs,
             Column{category_, Row{u"How many questions?"_qs, batchCount_, addBatch_,
                                   MakeButton(u"btnClose"_qs, u"&Close"_qs, {}, [this] { batch_->hide(); })}});
    panel->setObjectName(u"c1Random"_qs);
    panel->hide();
    return panel;
}

void GeneratedQuestionsWindow::BuildLayout() {
    activities_->setObjectName(u"tlstTemplates"_qs);
    activities_->setHeaderHidden(true);
    // itemClicked comes from the mouse only, not from setCurrentItem, so code that selects an item
    // itself must also ask for a problem, as ChooseActivity does. The clicked item is already
    // current here, and Chosen() reads it.
    connect(activities_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        category_->setText(item->text(0));
        RunCommand([this] { GenerateQuestion(); });
    });
    selected_->setObjectName(u"tlstSelected"_qs);
    selected_->setTextElideMode(Qt::ElideRight);
    selected_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(selected_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        RunCommand([this, item] {
            ShowQuestion(QuestionId(item->data(kDataRole).toInt()));
            UpdateSelect();
        });
    });
    // Has to be built before the columns below, which place batch_ in the middle one.
    batch_ = BuildBatchPanel();
    QPushButton* generate =
        MakeButton(u"cmdGenerate"_qs, u"&Generate"_qs, u"view-refresh"_qs, [this] { GenerateQuestion(); });
    QPushButton* done = MakeButton(u"cmdDone"_qs, u"D&one"_qs, u"dialog-ok"_qs, [this] { accept(); });
    QWidget* strip =
        Row{MakeLabel(u"Previously Generated Questions"_qs, u"lblCap"_qs), Stretch{}, previous_, info_, next_}
            .ToWidget();
    Row{
        Grow(Column{Row{MakeSubheading(u"Selected Questions:"_qs), count_, Stretch{}}, Grow(selected_)}.ToWidget(), 3),
        Grow(Column{Row{Stretch{}, MakeButton(u"btnGenMultiple"_qs, u"Generate &Random"_qs,
                                              u"media-playlist-shuffle"_qs, [this] { ToggleBatchPanel(); })},
                    batch_, Grow(Card(view_)), strip, progress_,
                    Row{generate, Stretch{}, select_, deselect_, Stretch{}, done}}
                 .ToWidget(),
             5),
        Grow(Column{MakeSubheading(u"Available Activities"_qs), Grow(activities_)}.ToWidget(), 3),
    }
        .AttachTo(this);
}

// Builds root, activity and template levels. Activities are added in the order of
// preview_.Activities(), so a child's position under the root equals its activity index;
// ChooseActivity relies on that.
void GeneratedQuestionsWindow::FillActivities() {
    auto* root = new QTreeWidgetItem(activities_, {request_.Category});
    root->setToolTip(0, request_.Category);
    for (int i = 0; i < static_cast<int>(preview_.Activities().size()); ++i) {
        const ProblemActivity& activity = preview_.Activities()[static_cast<size_t>(i)];
        auto* entry = new QTreeWidgetItem(root, {activity.Name});
        // The column is narrow beside the preview and cuts long names short: the whole name shows on pointing.
        entry->setToolTip(0, activity.Name);
        entry->setData(0, kDataRole, i);
        entry->setIcon(0, QIcon::fromTheme(u"folder-documents"_qs));
        // A lone template gets no entry of its own, as choosing its activity comes to the same
        // thing.
        if (activity.Templates.size() > 1) {
            for (int j = 0; j < static_cast<int>(activity.Templates.size()); ++j) {
                auto* item = new QTreeWidgetItem(entry, {activity.Templates[static_cast<size_t>(j)].Name});
                item->setToolTip(0, item->text(0));
                item->setData(0, kDataRole, i);
                item->setData(0, kTemplateRole, j);
                item->setIcon(0, QIcon::fromTheme(u"text-x-generic"_qs));
            }
        }
    }
    activities_->expandAll();
}

// An id that matches no activity leaves the index at 0, the first activity.
void GeneratedQuestionsWindow::ChooseActivity(MathActivityId activity) {
    QTreeWidgetItem* root = activities_->topLevelItem(0);
    int chosen = 0;
    for (int i = 0; i < static_cast<int>(preview_.Activities().size()); ++i) {
        if (preview_.Activities()[static_cast<size_t>(i)].Id == activity)
            chosen = i;
    }
    if (chosen < root->childCount())
        activities_->setCurrentItem(root->child(chosen));
    category_->setText(activities_->currentItem()->text(0));
    RunCommand([this] { GenerateQuestion(); });
}

// Maps the current item to a choice: no item or the root gives the default choice, an activity
// gives its index with template -1, and a template gives both indexes. The second template of the
// third activity is {2, 1}.
ActivityChoice GeneratedQuestionsWindow::Chosen() const {
    const QTreeWidgetItem* item = activities_->currentItem();
    if (!item || !item->data(0, kDataRole).isValid())
        return {};
    const QVariant templateIndex = item->data(0, kTemplateRole);
    return {item->data(0, kDataRole).toInt(), templateIndex.isValid() ? templateIndex.toInt() : -1};
}

// A negative index, meaning that the activity is not known, becomes a blank id.
MathActivityId GeneratedQuestionsWindow::ActivityIdOf(int activity) const {
    return activity < 0 ? MathActivityId{} : preview_.Activities()[static_cast<size_t>(activity)].Id;
}

// Draws one problem without storing it. If the generator fails, Show is not reached, so the
// previous problem stays current and on view.
void GeneratedQuestionsWindow::GenerateQuestion() {
    try {
        ShowProgress({}, 0, 1);
        std::vector<PreviewProblem> made = preview_.Generate(Chosen(), 1);
        HideProgress();
        Show(made.front());
        UpdateSelect();
    } catch (const ExpressionError& error) {
        HideProgress();
        ReportFailure(this, error);
    }
}

// current_ is replaced first because ShowHistoryPlace compares its id with the history. The Select
// and Deselect buttons are left to the callers.
void GeneratedQuestionsWindow::Show(const PreviewProblem& problem) {
    current_ = problem;
    const GeneratedProblem& shown = problem.Problem;
    view_->DisplayMCQuestion(shown.Question, shown.MultipleChoice ? shown.Answers : QStringList(), shown.CorrectAnswer,
                             CompactQuestionPanel::Columns::One, true);
    ShowHistoryPlace();
}

void GeneratedQuestionsWindow::ShowHistoryPlace() {
    if (history_.empty())
        return info_->setText(u"None"_qs);
    const GeneratedProblem& entry = history_[static_cast<size_t>(historyIndex_)];
    // Without the blank test, an entry and a fresh problem that both lack an id would count as the
    // same. With historyIndex_ 2 and seven entries, a match reads "3 of 7".
    const bool onShow = !entry.Id.IsBlank() && entry.Id == current_.Problem.Id;
    // A problem just made is none of those kept before, and is not counted as the one the arrows stand on.
    info_->setText(onShow ? u"%1 of %2"_qs.arg(historyIndex_ + 1).arg(history_.size())
                          : u"\u2013 of %1"_qs.arg(history_.size()));
}

// Activity index -1 marks a question read from the bank rather than drawn now; Select then finds
// the activity through the question's id.
void GeneratedQuestionsWindow::ShowQuestion(QuestionId id) {
    const QuestionBank& bank = request_.Course.Bank();
    if (IsGeneratedQuestion(bank, id)) {
        const GeneratedProblem problem = ReadGeneratedQuestion(bank, id);
        Show({problem, -1});
        return;
    }
    // Not made here: shown as an ordinary question, and only its id is known.
    current_ = {GeneratedProblem{.Id = id}, -1};
    // current_ holds no question text in this case, so UpdateSelect disables Select, while
    // Deselect still works through the id.
    if (const std::optional<Question> question = bank.Find(id)) {
        QStringList answers;
        for (int i = 0; i < question->AnswerCount(); ++i)
            answers << question->Answers[static_cast<size_t>(i)].Text;
        const QString& passage = question->Description.Text;
        // The view counts answers from 1: a correct index of 2 is passed as 3, and a missing one
        // becomes 0. A passage is put before the question as a paragraph of its own.
        view_->DisplayMCQuestion(passage.isEmpty() ? question->Text : passage + u"<par>"_qs + question->Text, answers,
                                 question->CorrectIndex.value_or(-1) + 1, CompactQuestionPanel::Columns::One, false);
    } else {
        view_->DisplayMCQuestion({}, {}, 0, CompactQuestionPanel::Columns::One, false);
    }
}

// Stores the problem if it has no id yet, then adds it to the target. A problem with an id, such
// as one from the history, is added without being stored again.
void GeneratedQuestionsWindow::Select() {
    GeneratedProblem& problem = current_.Problem;
    if (problem.Question.isEmpty())
        return;
    const MathActivityId activity =
        current_.Activity >= 0 ? ActivityIdOf(current_.Activity) : ActivityOfQuestion(request_.Course, problem.Id);
    const QuestionId id = problem.Id.IsBlank() ? CreateGeneratedQuestion(request_.Course, activity, problem,
                                                                         request_.Node.Node, request_.Range)
                                               : problem.Id;
    // Reached even by a newly drawn problem, because storing one equal to an existing question
    // yields that question's id.
    if (request_.Target.Contains(id))
        MessageBox(this, u"This question already exists within the current exam. Cannot add."_qs, Icon::Exclamation,
                   u"Unable"_qs);
    else
        request_.Target.Add(id);
    // Recorded whether or not the question was added, so that UpdateSelect offers Deselect for it.
    // It must be set before LoadHistory, which compares ids to label the place.
    problem.Id = id;
    PopulateSelected();
    UpdateSelect();
    LoadHistory();
}

void GeneratedQuestionsWindow::Deselect() {
    const QuestionId id = current_.Problem.Id;
    if (id.IsBlank() || !request_.Target.Contains(id))
        return;
    // Taken before the removal, while the question's position can still be found.
    const std::vector<QuestionId> questions = request_.Target.Questions();
    const auto at = std::ranges::find(questions, id) - questions.begin();
    QuestionId neighbour;
    if (questions.size() > 1) {
        const bool last = at + 1 == std::ssize(questions);
        // Picks the question before the removed one, or the one after it when the first is
        // removed. From A, B, C, removing B or A shows A or B respectively, and removing C shows
        // B.
        neighbour = questions[static_cast<size_t>(last || at > 0 ? at - 1 : at + 1)];
    }
    request_.Target.Remove(id);
    PopulateSelected();
    // With nothing left to show, the problem stays on view but loses its id, so Select treats it
    // as not yet stored.
    if (neighbour.IsBlank())
        current_.Problem.Id = {};
    else
        ShowQuestion(neighbour);
    UpdateSelect();
}

void GeneratedQuestionsWindow::AddBatch() {
    const double wanted = LeadingNumber(batchCount_->text());
    // The range is tested before rounding: 0.6 is refused, though it would round to 1. Halves go
    // to the even number, so 2.5 makes 2 problems and 3.5 makes 4.
    if (wanted < 1 || wanted > kMostInBatch) {
        MessageBox(this, u"You must enter a number between 1 and 100."_qs, Icon::Critical, u"Can't Generate 0"_qs);
        return;
    }
    MakeBatch(RoundHalfToEven(wanted), true);
}

// A count out of range is ignored without a message, unlike in AddBatch.
void GeneratedQuestionsWindow::GenerateRandom(int count) {
    if (count >= 1 && count <= kMostInBatch)
        MakeBatch(count, false);
}

void GeneratedQuestionsWindow::MakeBatch(int count, bool strip) {
    addBatch_->setEnabled(false);
    // Whatever fails, the window stays usable and shows what was stored.
    const auto restore = qScopeGuard([this] {
        // The guard lives outside the try block, so this runs after any message box below has
        // closed, on success and failure alike. LoadHistory comes after Show has set the current
        // problem, so the label is worked out for the right one.
        addBatch_->setEnabled(true);
        HideProgress();
        PopulateSelected();
        LoadHistory();
        UpdateSelect();
    });
    try {
        const ActivityChoice choice = Chosen();
        std::vector<PreviewProblem> made = preview_.Generate(choice, count, [this, count, strip](int done) {
            if (!strip)
                return;
            // For one or two problems a percentage tells little, so the bar appears without text.
            if (count >= 3)
                ShowProgress(u"Generating... "_qs, done, count);
            else
                ShowProgress({}, 0, count);
        });
        // A problem may come out the same as one chosen already, in the target or earlier in the batch; the stored
        // question is found then, and another is drawn in its place, from the same template when one was chosen.
        int added = 0;
        int redraws = 0;
        size_t last = 0;
        // n walks through all problems drawn, while added counts only those that were new to the
        // target. If the second of 3 is a duplicate, n reaches 3, one more problem is appended,
        // and the loop ends with added at 3.
        for (size_t n = 0; added < count; ++n) {
            if (n == made.size()) {
                // The limit covers the whole batch, not each duplicate; it ends the loop when a
                // template has too few different problems to offer.
                if (redraws == kMostRedraws)
                    break;
                ++redraws;
                // With an activity chosen, redraws keep to the template of the first problem, even
                // if the choice named none: choice {2, -1} whose first problem used template 1
                // redraws with {2, 1}.
                const ActivityChoice again =
                    choice.Activity < 0 ? choice : ActivityChoice{made.front().Activity, made.front().Template};
                made.push_back(preview_.Generate(again, 1).front());
            }
            if (strip)
                ShowProgress(u"Saving Questions... "_qs, added + 1, count);
            // This reference must be taken after the push_back above, which may move the vector's
            // elements.
            PreviewProblem& problem = made[n];
            // Storing comes before the duplicate test because the id to test is known only then.
            problem.Problem.Id = CreateGeneratedQuestion(request_.Course, ActivityIdOf(problem.Activity),
                                                         problem.Problem, request_.Node.Node, request_.Range);
            if (request_.Target.Contains(problem.Problem.Id))
                continue;
            request_.Target.Add(problem.Problem.Id);
            ++added;
            last = n;
        }
        // Shows the last problem added or, if none was, the last one drawn, whose id the target
        // already holds.
        Show(added > 0 ? made[last] : made.back());
        // True only when the redraws ran out. If a template can yield just one problem and 2 are
        // asked for, the first is added, the second and 100 redraws repeat it, and the message
        // says 1 of 2.
        if (added < count) {
            MessageBox(this,
                       u"Only %1 of the %2 questions asked for could be added: the others came out the same as "
                       "questions already chosen."_qs.arg(added)
                           .arg(count),
                       Icon::Exclamation, u"Generated Questions"_qs);
        }
    } catch (const ExpressionError& error) {
        ReportFailure(this, error);
    }
}

// Exactly one of the two buttons is visible, depending on whether the target holds the current
// problem.
void GeneratedQuestionsWindow::UpdateSelect() {
    const bool present = !current_.Problem.Id.IsBlank() && request_.Target.Contains(current_.Problem.Id);
    select_->setVisible(!present);
    deselect_->setVisible(present);
    select_->setEnabled(!current_.Problem.Question.isEmpty());
}

void GeneratedQuestionsWindow::PopulateSelected() {
    selected_->clear();
    const std::vector<QuestionId> questions = request_.Target.Questions();
    const QuestionBank& bank = request_.Course.Bank();
    int listed = 0;
    for (size_t i = 0; i < questions.size(); ++i) {
        // Short lists fill without showing the bar, which would only flicker.
        if (questions.size() > 20)
            ShowProgress(u"Populating... "_qs, static_cast<int>(i) + 1, static_cast<int>(questions.size()));
        // Ordinary questions are skipped and use up no number: generated, ordinary, generated is
        // listed as 1 and 2. The count set below comes from the target itself and may be higher
        // than the last number listed.
        if (!IsGeneratedQuestion(bank, questions[i]))
            continue;
        auto* item = new QListWidgetItem(
            QString::number(++listed) + u". "_qs + QuestionListText(bank, questions[i], true), selected_);
        item->setData(kDataRole, questions[i].Number());
        item->setToolTip(item->text());
        item->setIcon(QIcon::fromTheme(u"insert-math-expression"_qs));
    }
    HideProgress();
    count_->setNum(request_.Target.Count());
}

// Rereads the node's stored problems without changing the one on show. Call it after storing, or
// the total and the arrows lag behind.
void GeneratedQuestionsWindow::LoadHistory() {
    history_.clear();
    for (const QuestionId id : GeneratedQuestionsOfNode(request_.Course, request_.Node))
        history_.push_back(ReadGeneratedQuestion(request_.Course.Bank(), id));
    if (history_.empty()) {
        previous_->setEnabled(false);
        next_->setEnabled(false);
        info_->setText(u"None"_qs);
        return;
    }
    // Keeps the place where it can: index 4 with three entries left becomes 2. The empty case has
    // returned above, so the result is never -1.
    historyIndex_ = std::min(historyIndex_, static_cast<int>(history_.size()) - 1);
    ShowHistoryPlace();
    previous_->setEnabled(historyIndex_ > 0);
    next_->setEnabled(historyIndex_ + 1 < static_cast<int>(history_.size()));
}

// Shows the entry at historyIndex_, which the arrow handlers have already moved within bounds.
void GeneratedQuestionsWindow::ShowHistoryEntry() {
    if (history_.empty())
        return;
    Show({history_[static_cast<size_t>(historyIndex_)], -1});
    UpdateSelect();
    previous_->setEnabled(historyIndex_ > 0);
    next_->setEnabled(historyIndex_ + 1 < static_cast<int>(history_.size()));
}

void GeneratedQuestionsWindow::ToggleBatchPanel() {
    // isHidden looks at the panel's own state, whereas isVisible also depends on the window being
    // shown.
    batch_->setVisible(batch_->isHidden());
    // The current item can change by keyboard without a click, so the category is read afresh.
    if (const QTreeWidgetItem* item = activities_->currentItem())
        category_->setText(item->text(0));
    if (batch_->isVisible()) {
        batchCount_->setFocus();
        batchCount_->selectAll();
    }
}

// An empty caption gives a bar at 0 without text, and done and count are then not used. Otherwise
// count must not be zero; 5 of 8 is 62.5 and shows as 62 in both bar and text. Each call also
// processes pending events other than user input.
void GeneratedQuestionsWindow::ShowProgress(const QString& caption, int done, int count) {
    progress_->setRange(0, 100);
    progress_->setValue(caption.isEmpty() ? 0 : RoundHalfToEven(100.0 * done / count));
    progress_->setTextVisible(!caption.isEmpty());
    progress_->setFormat(caption.isEmpty() ? QString() : FillCaption(caption, done, count));
    progress_->show();
    Yield();
}

void GeneratedQuestionsWindow::HideProgress() {
    progress_->hide();
}

// Only errors thrown while the window is built end here. A failure to generate the first problem
// is caught in GenerateQuestion and reported there, and the window still opens.
void ShowGeneratedQuestions(QWidget* parent, const GeneratedQuestionsRequest& request) {
    std::unique_ptr<GeneratedQuestionsWindow> window;
    try {
        window = std::make_unique<GeneratedQuestionsWindow>(parent, request);
        if (request.GrowsWithScreen)
            GrowWithScreenOf(*window, parent);
    } catch (const ExpressionError& error) {
        MessageBox(parent, error.Description, Icon::Exclamation, u"Generated Questions"_qs);
        return;
    }
    (void)RunProgramDialog(*window);
}
