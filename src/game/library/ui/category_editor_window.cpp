/*
 * Builds a five-column question board by editing the game in place, then redraws the buttons and
 * counts from the game's state after each change, so the widgets hold no board data of their own.
 * Clicks, tree double clicks, drags and the teacher's keypad end in the same few calls: Assign for
 * a topic, BeginRename and EndRename for a heading, Play or SelectQuestions to go on. Run must
 * start the window, since it supplies the stack and the screen to return when the teacher goes
 * back. Columns are numbered 1 to 5 in these calls, with 0 for no column, while the vectors and
 * ShowTitle count from 0.
 */
#include "game/library/ui/category_editor_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "game/flow/ui/save_prompt.h"
#include "game/library/board_categories.h"
#include "game/model/board_columns.h"
#include "game/model/game.h"
#include "game/storage/board_filling.h"
#include "platform/system/random_source.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/manual_drag.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/window_stack.h"
#include "responders/key_codes.h"
#include "responders/ui/dialog_presses.h"
#include "responders/ui/logged_clicks.h"
#include "trees/ui/family_tree_group.h"
#include "trees/ui/prefix_window.h"

// opened_ is a copy of the state taken before anything can change it, and reject compares against
// it. Members are initialised in the order the class declares them, so course_ and preferences_
// must stay declared before tree_, which is built from the preferences.
CategoryEditorWindow::CategoryEditorWindow(Game& game, const OpenCourse& course, const StringCipher& cipher,
                                           int teacherKeypad, QWidget* parent, QuestionChooser chooseQuestions)
    : QDialog(parent),
      game_(game),
      opened_(game.State()),
      course_(course),
      cipher_(cipher),
      teacherKeypad_(teacherKeypad),
      preferences_(ReadTreePreferences(course)),
      tree_(new FamilyTreeGroup(course, preferences_, {.DisplayRoot = true, .RootIsCourse = true}, this)),
      trash_(MakeLabel(u"Trash bin"_qs, u"imgTrash"_qs)),
      rename_(new QLineEdit(this)),
      drags_(new ManualDrag(this)),
      chooseQuestions_(std::move(chooseQuestions)) {
    NameWindow(this, u"frmCats"_qs, u"Quovlet! "_qs + course.Name() + u" Category Selection"_qs);
    tree_->setObjectName(u"ftgStandards"_qs);
    SetScaledMinimumSize(*tree_, {360, 300});
    rename_->setObjectName(u"txtEdit"_qs);
    rename_->hide();
    // Enter in a QLineEdit emits both returnPressed and editingFinished, and losing the focus
    // emits the latter alone. Both may call EndRename, because it does nothing once renaming_ is
    // back at 0.
    connect(rename_, &QLineEdit::returnPressed, this, [this] { EndRename(true); });
    connect(rename_, &QLineEdit::editingFinished, this, [this] { EndRename(true); });
    trash_->setAlignment(Qt::AlignCenter);
    SetScaledMinimumSize(*trash_, {90, 40});
    trash_->setFrameShape(QFrame::StyledPanel);
    trash_->setToolTip(u"Drag a category here to remove it."_qs);

    // A click, an Alt key or a key typed at a button is logged as it comes, before the window that it opens; the
    // teacher's remote, which works the window without its buttons, is logged by the hub.
    clicks_ = new LoggedClicks(*this);
    // Runs while each button is being made, so clicks_ has to exist before the first use of this
    // helper.
    const auto logged = [this](const QString& name, std::function<void()> call) {
        return clicks_->Logging(name, std::move(call));
    };
    Column columns;
    for (int n = 1; n <= 5; ++n) {
        const QString name = u"btnCat%1"_qs.arg(n);
        // The lambda captures n by value, as it runs long after the loop has ended.
        auto* button = MakeButton(name, {}, {}, logged(name, [this, n] { ChooseColumn(n); }));
        SetScaledMinimumSize(*button, {200, 36});
        // Its heading is cut short to the width that the column leaves it, as each resize tells (ShowTitle).
        button->installEventFilter(this);
        auto* count = MakeLabel({}, u"lblCatQuestCount%1"_qs.arg(n));
        SetScaledMinimumSize(*count, {48, 0});
        buttons_.push_back(button);
        counts_.push_back(count);
        columns.Add(MakeLabel(u"Category %1:"_qs.arg(n), u"lblCat%1"_qs.arg(n)));
        columns.Add(Row{button, count});
    }
    columns.Add(Aligned(trash_, Qt::AlignRight));
    QPushButton* play =
        MakePrimaryButton(u"cmdCatMenu0"_qs, u"&Play Game"_qs, {}, logged(u"cmdCatMenu0"_qs, [this] { Play(); }));
    QPushButton* select = MakeButton(u"cmdCatMenu1"_qs, u"&Select Questions"_qs, {},
                                     logged(u"cmdCatMenu1"_qs, [this] { SelectQuestions(); }));
    // The button stays visible but disabled without a chooser; SelectQuestions checks for the
    // chooser again because it is public and can be called without the button.
    if (!chooseQuestions_)
        DisableAsNotBuilt(select);
    QPushButton* back = MakeButton(u"cmdBack"_qs, u"&Back"_qs, {}, logged(u"cmdBack"_qs, [this] { reject(); }));
    QPushButton* prefixes =
        MakeButton(u"cmdSetPrintPrefix"_qs, u"Set Print Pre&fix"_qs, {}, logged(u"cmdSetPrintPrefix"_qs, [this] {
                       // stack_ is null until Run has been called, and then the prefix window is
                       // merely shown. The IsRunning test keeps a prefix window that is already
                       // running from being run a second time.
                       PrefixWindow& window = PrefixWindow::ShowFor(course_, *this);
                       // Over the game's screen it stands above this one, on the stack, and
                       // this one waits for it.
                       if (stack_ && !WindowStack::IsRunning(window))
                           RunWithTeacherPresses(window, *stack_, teacherKeypad_);
                   }));
    prefixes->setToolTip(u"Mark the outline numbers of a state standards tree for printing."_qs);
    QLabel* tip = MakeParagraph(
        u"Select a topic from the tree on the left and then click on a category button on the "
        "right to decide the focus of that category.\n\nRight-click on a category to rename "
        "it.\nDrag a category into the trash bin to remove it."_qs,
        u"lblToolTip"_qs);
    Column{Row{Column{Grow(tree_), Row{Stretch{}, prefixes}}, Column{columns, Stretch{}, play, select}}, Row{back, tip}}
        .AttachTo(this, 12);

    // A double click fills the first blank column among 1 to 4 and otherwise falls to column 5,
    // blank or not. With columns 1 and 2 filled the target is 3; with all five filled it is 5, and
    // Assign asks before replacing that one.
    connect(tree_, &TreeEventSource::DblClick, this, [this] {
        const Board& board = *game_.State().AsBoard();
        int target = 5;
        for (int n = 1; n <= 4; ++n) {
            if (board.Columns[static_cast<size_t>(n - 1)].Topic.Node == 0) {
                target = n;
                break;
            }
        }
        ChooseColumn(target);
    });
    // The tree keeps the mouse from a press to its release itself, so a topic is dragged by the tree's own events.
    connect(tree_, &TreeEventSource::MouseDown, this,
            [this](FamilyTree*, const QMouseEvent& event) { treePress_ = event.globalPosition().toPoint(); });
    // A release near the press counts as a plain click and assigns nothing. After a real drag
    // ColumnAt gives the button under the pointer, or 0 elsewhere, which drops the topic without
    // effect. The press is forgotten in either case, so the next release can't be measured from an
    // old point.
    connect(tree_, &TreeEventSource::MouseUp, this, [this](FamilyTree*, const QMouseEvent& event) {
        const QPoint at = event.globalPosition().toPoint();
        if (treePress_ && ManualDrag::MovedFar(*treePress_, at)) {
            if (const int column = ColumnAt(at))
                Assign(column);
        }
        treePress_.reset();
    });
    for (QPushButton* button : {play, select, back, prefixes})
        clicks_->Watch(*button, false);
    for (QPushButton* button : buttons_)
        clicks_->Watch(*button, false);
    clicks_->WatchRows(*this);
    WireDrags();
    tree_->Init();
    ShowColumns();
    // The teacher may build the board on the class's screen, from across the room.
    GrowWithScreenOf(*this, parent);
}

Screen CategoryEditorWindow::Run(Screen back, WindowStack& stack) {
    // Setting next_ first makes `back` the answer when the window closes without Play or the
    // question chooser having changed it.
    next_ = back;
    stack_ = &stack;
    stack.Run(*this, WindowStack::Beneath::Disable);
    return next_;
}

// A choice that would change nothing just redraws, without a message; TakePress asks
// WhyColumnStays itself beforehand so that it can report the reason.
void CategoryEditorWindow::ChooseColumn(int column) {
    if (!WhyColumnStays(column).isEmpty())
        return ShowColumns();
    Assign(column);
}

// The column must be 1 to 5, as it indexes the board directly. A Node of 0 or less means nothing
// is selected, and that test comes first so that an empty selection is not compared with a blank
// column's topic.
QString CategoryEditorWindow::WhyColumnStays(int column) const {
    const StandardKey selected = tree_->CurrentFamilyTree().SelectedKey();
    if (selected.Node <= 0)
        return u"no topic is chosen in the tree"_qs;
    if (selected == game_.State().AsBoard()->Columns[static_cast<size_t>(column - 1)].Topic)
        return u"the column has that category already"_qs;
    return {};
}

// Checks the selection itself because a topic dragged from the tree comes here directly, without
// passing through ChooseColumn.
void CategoryEditorWindow::Assign(int column) {
    const StandardKey selected = tree_->CurrentFamilyTree().SelectedKey();
    if (selected.Node <= 0)
        return;
    Category chosen;
    SetCategoryTopic(course_, chosen, selected, course_.Name(), cipher_);
    const Category& old = game_.State().AsBoard()->Columns[static_cast<size_t>(column - 1)];
    if (old.Topic.Node != 0 &&
        MessageBox(this, u"Do you want to replace %1 with %2?"_qs.arg(old.Title.trimmed(), chosen.Title),
                   Buttons::YesNo, Icon::Question, u"Confirm Category Change"_qs) != Reply::Yes)
        return;  // No changes nothing.
    {
        // The new topic goes onto the board before its size is checked, since TopicShortage looks
        // at the board with the column already set. The braces end this edit before that check
        // reads the state.
        GameEdit edit = game_.Edit(GamePart::Content);
        SetCategory(*edit->AsBoard(), chosen, column);
    }
    if (const std::optional<QString> shortage = TopicShortage(course_, *game_.State().AsBoard(), column)) {
        MessageBox(this, *shortage, Icon::Critical);
        GameEdit edit = game_.Edit(GamePart::Content);
        // Refusing a topic clears the column; a category it replaced is not put back.
        ClearCategory(*edit->AsBoard(), column);
        ShowColumns();
        return;
    }
    ShowColumns();
    // Comes last because it may open the rename box over the button, which should by then show the
    // new heading.
    CheckTitleFits(column);
}

// Measures the heading, word-wrapped, against a cell of 137 by 41. A single long word can fail on
// width, since wrapping happens between words, and many short words can fail on height. A heading
// that fails stays on the board, and the rename box opens on it for the teacher to shorten.
void CategoryEditorWindow::CheckTitleFits(int column) {
    // The board's heading cell holds two lines of 8-point bold Arial at the least.
    const QString title = game_.State().AsBoard()->Columns[static_cast<size_t>(column - 1)].Title.trimmed();
    QFont font(u"Arial"_qs);
    font.setPointSize(8);
    font.setBold(true);
    const QRect cell(0, 0, 137, 41);
    const QRect needed = QFontMetrics(font).boundingRect(cell, Qt::TextWordWrap | Qt::AlignCenter, title);
    if (needed.width() <= cell.width() && needed.height() <= cell.height())
        return;
    MessageBox(this,
               u"The name of the category you selected is too long to fit in the button.  Please edit the name of "
               "the category to fit inside the button.  In the future, you can right click on the button to edit the "
               "text inside."_qs,
               Icon::Critical);
    BeginRename(column);
}

void CategoryEditorWindow::ShowColumns() {
    const Board& board = *game_.State().AsBoard();
    for (size_t i = 0; i < 5; ++i) {
        const Category& column = board.Columns[i];
        const bool filled = column.Topic.Node != 0;
        QFont font = buttons_[i]->font();
        // The font is set before ShowTitle, which measures the heading with the button's own
        // metrics; bold text is usually wider, so the other order could cut it at the wrong place.
        font.setBold(filled);
        font.setItalic(!filled);
        buttons_[i]->setFont(font);
        ShowTitle(i);
        const int places = FilledPlaces(column);
        QFont countFont = counts_[i]->font();
        // The count is upright when all 5 places are filled and italic for anything less, so a
        // column still lacking questions stands out.
        countFont.setItalic(places != 5);
        counts_[i]->setFont(countFont);
        counts_[i]->setText(PlacesText(column));
    }
}

// Takes the index from 0, unlike the methods that take a column number. The style's margin is
// taken off both sides: a button 200 wide with a margin of 6 leaves 188 for the text. The full
// heading is read from the board each time, so widening the button brings back what was cut.
void CategoryEditorWindow::ShowTitle(size_t column) {
    const Category& shown = game_.State().AsBoard()->Columns[column];
    QPushButton& button = *buttons_[column];
    const QString title = shown.Topic.Node != 0 ? shown.Title.trimmed() : u"(none)"_qs;
    const int margin = button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
    button.setText(button.fontMetrics().elidedText(title, Qt::ElideRight, button.width() - 2 * margin));
    button.setToolTip(title);
}

// True means the board had a category on entry. Even a successful Quick Start returns false, which
// makes Play and SelectQuestions stop; the teacher has to press again to go on with the new board.
bool CategoryEditorWindow::OfferQuickStart() {
    if (game_.State().AsBoard()->CategoryCount() > 0)
        return true;
    const int answer = CustomMessageBox(
        this, {.Text = u"You must select at least one category.  If you would like to create a game using randomly "
                       "selected categories, please use the \"Quick Start\" option."_qs,
               .Title = u"Quovlet! Category Selection"_qs,
               .Symbol = Icon::Critical,
               .Captions = {u"Quick Start"_qs, u"Cancel"_qs, QString()},
               .DefaultButton = 2,
               .EscapeButton = 2});
    // Answers follow the captions from 1, so 1 is Quick Start and 2 is Cancel, which is also the
    // default and the Escape button.
    if (answer == 1) {
        RandomSource random;
        bool filled = false;
        {
            GameEdit edit = game_.Edit(GamePart::Content);
            filled = FillRandomCategories(course_, *edit->AsBoard(), tree_->CurrentTreeID(), {}, course_.Name(),
                                          cipher_, random);
        }
        // The first edit has ended by now, as FillAtRandom opens its own. Its result can be
        // dropped because this method returns false either way and FillAtRandom tells the teacher
        // about any shortage itself.
        if (!filled)
            MessageBox(this, u"The course has no topic with enough questions for a board."_qs, Icon::Exclamation);
        else
            (void)FillAtRandom();
        ShowColumns();
    }
    // The window stays either way: the teacher sees the board, or the empty one, before going on.
    return false;
}

bool CategoryEditorWindow::FillAtRandom() {
    // A board that has a bonus marked already keeps it as the teacher placed it, as the question chooser does.
    Reply bonus = Reply::No;
    // Asked before any edit, so Cancel leaves the board as it was. When a bonus is marked already,
    // the answer stays No and no further ones are placed.
    if (!HasBonusPlace(*game_.State().AsBoard())) {
        bonus = MessageBox(this, u"Would you like to have bonus questions in this activity?"_qs, Buttons::YesNoCancel,
                           Icon::Question);
        if (bonus == Reply::Cancel)
            return false;
    }
    RandomSource random;
    QString problem;
    {
        GameEdit edit = game_.Edit(GamePart::Content);
        problem = FillBlankPlaces(course_, *edit->AsBoard(), {}, random);
        // Bonus places are set after the filling, and not at all when a column ran short.
        if (problem.isEmpty() && bonus == Reply::Yes)
            SetRandomBonusPlaces(*edit->AsBoard(), 2, random);
    }
    // Redrawn before the problem is told, so the counts behind the message match the board as the
    // filling left it.
    ShowColumns();
    if (!problem.isEmpty()) {
        MessageBox(this, problem, Icon::Exclamation);
        return false;
    }
    return true;
}

// Each step can stop the way on: no category, then blank places that could not be filled or a
// Cancel at the bonus question. The collapsing comes before these checks, so it stays in effect
// even when the window does not close.
void CategoryEditorWindow::Play() {
    {
        GameEdit edit = game_.Edit(GamePart::Content);
        CollapseCategories(*edit->AsBoard());
    }
    ShowColumns();
    if (!OfferQuickStart())
        return;
    if (BlankQuestionCount(*game_.State().AsBoard()) > 0 && !FillAtRandom())
        return;
    if (chooseQuestions_ && MessageBox(this, u"Would you like to view/edit this activity before playing?"_qs,
                                       Buttons::YesNo, Icon::Question, u"Quovlet"_qs) == Reply::Yes) {
        // Whatever screen the chooser returns is taken as the answer and the window closes, unlike
        // SelectQuestions, which closes for the set-up alone.
        next_ = chooseQuestions_(next_);
    } else {
        // The answer changes nothing: the game goes on to its set-up either way.
        if (save_)
            (void)AskSaveActivity(this, game_, save_);
        next_ = Screen::SetUp;
    }
    accept();
}

// Runs the same first steps as Play but leaves blank places blank, as the teacher is about to
// choose the questions by hand.
void CategoryEditorWindow::SelectQuestions() {
    if (!chooseQuestions_)
        return;
    {
        GameEdit edit = game_.Edit(GamePart::Content);
        CollapseCategories(*edit->AsBoard());
    }
    ShowColumns();
    if (!OfferQuickStart())
        return;
    // The chooser's Back hands this window's own state back, and this window stays until the board is ready.
    next_ = chooseQuestions_(next_);
    ShowColumns();
    if (next_ == Screen::SetUp)
        accept();
}

// Lays the one shared line edit over the column's button, 1 pixel in on each side, so a 200 by 36
// button gets a 198 by 34 box. The position is mapped to the window because the line edit is the
// window's child, not the button's. A renaming_ above 0 marks a rename under way.
void CategoryEditorWindow::BeginRename(int column) {
    QPushButton* button = buttons_[static_cast<size_t>(column - 1)];
    renaming_ = column;
    rename_->setGeometry(QRect(button->mapTo(this, QPoint(1, 1)), button->size() - QSize(2, 2)));
    rename_->setText(game_.State().AsBoard()->Columns[static_cast<size_t>(column - 1)].Title.trimmed());
    rename_->selectAll();
    rename_->show();
    rename_->raise();
    rename_->setFocus();
}

// Ends a rename, storing the text when `keep` is set and it is not empty; an empty box keeps the
// old heading.
void CategoryEditorWindow::EndRename(bool keep) {
    if (renaming_ <= 0)
        return;
    // renaming_ is zeroed before the box is hidden. Hiding it takes its focus away, which can emit
    // editingFinished and call this method again with keep set; without the zero, Escape could
    // store the very text it was meant to drop.
    const int column = std::exchange(renaming_, 0);
    const QString text = rename_->text();
    rename_->hide();
    if (keep && !text.isEmpty()) {
        GameEdit edit = game_.Edit(GamePart::Content);
        Category& category = edit->AsBoard()->Columns[static_cast<size_t>(column - 1)];
        category.Title = NormalizeCategoryTitle(text, cipher_);
    }
    ShowColumns();
}

// Gives the column from 1 to 5 whose button lies under a screen position, or 0 for none, which
// callers can test as false.
int CategoryEditorWindow::ColumnAt(const QPoint& globalPosition) const {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->rect().contains(buttons_[i]->mapFromGlobal(globalPosition)))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// A dragged item carries its column number from 1 to 5 as Index, which both kinds of drop use to
// find the source.
void CategoryEditorWindow::WireDrags() {
    static const QString kColumnKind = u"category"_qs;
    // The helper keeps the release from the button, which would otherwise stay pressed.
    connect(drags_, &ManualDrag::Finished, this, [this] {
        for (QPushButton* button : buttons_)
            button->setDown(false);
    });
    for (int column = 1; column <= 5; ++column) {
        QPushButton* button = buttons_[static_cast<size_t>(column - 1)];
        drags_->AddSource(
            button, {.ItemAt = [this, column](QPoint, Qt::MouseButton pressed) {
                const bool filled = game_.State().AsBoard()->Columns[static_cast<size_t>(column - 1)].Topic.Node != 0;
                // A blank column or any button but the left gives an empty DragItem, which leaves
                // the right button free for renaming.
                return pressed == Qt::LeftButton && filled ? DragItem{.Kind = kColumnKind, .Index = column}
                                                           : DragItem{};
            }});
        // A column dropped on another swaps with it.
        drags_->AddTarget(button,
                          {.Pass = [column](const DragItem& item, QPoint, DragPass) { return item.Index != column; },
                           .Drop =
                               [this, column](const DragItem& item, QPoint) {
                                   if (item.Index == column)
                                       return;
                                   {
                                       GameEdit edit = game_.Edit(GamePart::Content);
                                       // Dropping column 2 on column 4 exchanges the two and
                                       // leaves the others where they are.
                                       SwapCategories(*edit->AsBoard(), item.Index, column);
                                   }
                                   ShowColumns();
                               }});
    }
    drags_->AddTarget(trash_, {.Drop = [this](const DragItem& item, QPoint) {
                          {
                              GameEdit edit = game_.Edit(GamePart::Content);
                              ClearCategory(*edit->AsBoard(), item.Index);
                          }
                          ShowColumns();
                      }});
}

// Watches the five column buttons; events of other objects go straight to QDialog. A resize cuts
// the heading anew for the new width.
bool CategoryEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto at = std::ranges::find(buttons_, watched);
    if (at == buttons_.end())
        return QDialog::eventFilter(watched, event);
    const int column = static_cast<int>(at - buttons_.begin()) + 1;
    if (event->type() == QEvent::Resize)
        ShowTitle(static_cast<size_t>(column - 1));
    const bool filled = game_.State().AsBoard()->Columns[static_cast<size_t>(column - 1)].Topic.Node != 0;
    // A drag of the column is the drag helper's, which takes the release that ends it.
    if (event->type() == QEvent::MouseButtonPress) {
        // Pressing a column button first stores a heading still being typed, so a click, drag or
        // new rename starts from the finished title.
        EndRename(true);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        // Renaming starts on the release, and returning true keeps that release from the button. A
        // blank column has no heading to rename, so its right click passes on as usual.
        if (release->button() == Qt::RightButton && filled) {
            BeginRename(column);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CategoryEditorWindow::reject() {
    // Escape while a title is typed leaves the title as it was, and the window open.
    if (renaming_ > 0) {
        EndRename(false);
        return;
    }
    // Compares whole states rather than noting that an edit took place, so a board brought back to
    // exactly what it was closes without the question.
    if (!(game_.State() == opened_) &&
        MessageBox(this,
                   u"The categories and questions you chose have not been saved and will be lost.\n\n"
                   "Are you sure you want to go back?"_qs,
                   Buttons::YesNo, Icon::Question, u"Quovlet! Category Selection"_qs) != Reply::Yes)
        return;
    QDialog::reject();
}

// A refused press comes back with its reason, so each case finds out whether it would change
// anything before it acts.
PressResult CategoryEditorWindow::TakePress(const AnswerPress& press) {
    if (!IsTeachersPress(press, teacherKeypad_))
        return PressResult::Refused(u"a student's key, where only the teacher's counts"_qs);
    // Told before each key acts, since each may open a window or close this one.
    const int digit = KeyDigit(press.Key);
    if (digit >= 1 && digit <= 5) {
        if (const QString why = WhyColumnStays(digit); !why.isEmpty())
            return PressResult::Refused(why);
        ChooseColumn(digit);
        return PressResult::Acted();
    }
    switch (press.Key) {
        case ResponderKey::Clear:
        case ResponderKey::Left: reject(); return PressResult::Acted();
        case ResponderKey::Right: Play(); return PressResult::Acted();
        // Enter gives the topic to the first blank column: with 1 and 2 filled it goes to 3.
        // Unlike a double click in the tree, it replaces nothing when all five are filled.
        case ResponderKey::Enter:
            for (int n = 1; n <= 5; ++n) {
                if (game_.State().AsBoard()->Columns[static_cast<size_t>(n - 1)].Topic.Node == 0) {
                    if (const QString why = WhyColumnStays(n); !why.isEmpty())
                        return PressResult::Refused(why);
                    ChooseColumn(n);
                    return PressResult::Acted();
                }
            }
            return PressResult::Refused(u"every column has a category"_qs);
        default: return PressResult::Refused(u"a key this window does not use"_qs);
    }
}
