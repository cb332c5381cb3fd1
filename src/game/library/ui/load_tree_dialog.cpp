/*
 * Shows a tree of entries in a dialog and gives back the id of the one that is loaded, for stored
 * sessions and for vault exams. The two functions at the end turn the course's lists into nested
 * LoadTreeItems, which the dialog writes as tree lines that carry their ids. Ids of different
 * kinds share one data role, so a line's depth alone tells whether it may be loaded. The button,
 * the activation of a line and the teacher's Enter key meet in Load, which keeps the id and
 * accepts; Choose then returns it, or nothing after a cancel.
 */
#include "game/library/ui/load_tree_dialog.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

#include "common/ui/message_box.h"
#include "database/rows/classroom_rows.h"
#include "game/storage/user_questions.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/window_stack.h"
#include "responders/ui/logged_clicks.h"

namespace {

constexpr int kIdRole = Qt::UserRole;

// Recurses once per level, so the nesting of the items becomes the depth that DepthOf later
// counts. Each line is owned by the parent it is constructed with.
void AddItems(QTreeWidgetItem* parent, const std::vector<LoadTreeItem>& items) {
    for (const LoadTreeItem& item : items) {
        auto* line = new QTreeWidgetItem(parent, {item.Text});
        line->setData(0, kIdRole, item.Id);
        AddItems(line, item.Children);
    }
}

}  // namespace

LoadTreeDialog::LoadTreeDialog(const QString& name, const QString& caption, const QString& prompt,
                               const std::vector<LoadTreeItem>& top, int loadDepth, int teacherKeypad, QWidget* parent)
    : QDialog(parent), tree_(new QTreeWidget(this)), loadDepth_(loadDepth), teacherKeypad_(teacherKeypad) {
    NameWindow(this, name, caption);
    tree_->setObjectName(name == u"frmLoadJovVault"_qs ? u"tlstExams"_qs : u"tlstSessions"_qs);
    tree_->setHeaderHidden(true);
    SetScaledMinimumSize(*tree_, {480, 320});
    tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (const LoadTreeItem& item : top) {
        auto* line = new QTreeWidgetItem(tree_, {item.Text});
        line->setData(0, kIdRole, item.Id);
        AddItems(line, item.Children);
    }
    // Up and Down in TakePress walk the lines that are visible, so opening the whole tree lets
    // them reach the deepest entries without a Right first.
    tree_->expandAll();
    load_ = MakePrimaryButton(u"cmdLoad"_qs, u"&Load!"_qs, u"document-open"_qs, [this] { Load(); });
    QPushButton* back = MakeButton(u"cmdBack"_qs, u"« &Back"_qs, {}, [this] { reject(); });
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { UpdateLoad(); });
    connect(tree_, &QTreeWidget::itemActivated, this, [this] { Load(); });
    tree_->installEventFilter(this);
    Column{MakeLabel(prompt, u"lblSelect"_qs), tree_, Row{back, Stretch{}, load_}}.AttachTo(this, 12);
    // The mouse's clicks on the tree's rows are logged as they come, before what they open.
    (new LoggedClicks(*this))->WatchRows(*this);
    // The teacher chooses from across the room, so the list grows with the class's screen as the pages do.
    ScaleForScreenOf(*this, parent);
    // The signal connected above tells only of changes, so the button's first state is set here:
    // with no current line the depth is -1 and the button is disabled.
    UpdateLoad();
}

bool LoadTreeDialog::eventFilter(QObject* watched, QEvent* event) {
    // The arrows, Enter and Space come as the window's presses as the key comes up (TakePress): the tree would move
    // a line more on each as it goes down, and load on Enter before the press was read.
    if (watched == tree_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Space:
                // Combinations with Ctrl or Alt go on to the tree; the bare keys, and those with
                // Shift, stop here.
                if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                    return true;
                break;
            default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Counts the steps up to the root: a top-level line is 0, its child 1, and a null item gives -1,
// which matches no loadDepth_ used here.
int LoadTreeDialog::DepthOf(const QTreeWidgetItem* item) const {
    int depth = -1;
    for (; item; item = item->parent())
        ++depth;
    return depth;
}

void LoadTreeDialog::UpdateLoad() {
    load_->setEnabled(DepthOf(tree_->currentItem()) == loadDepth_);
}

std::optional<int> LoadTreeDialog::Choose(WindowStack& stack) {
    // An id left from an earlier run must not be taken for this one's.
    chosen_.reset();
    stack.Run(*this, WindowStack::Beneath::Disable);
    return result() == QDialog::Accepted ? chosen_ : std::nullopt;
}

void LoadTreeDialog::Load() {
    const QTreeWidgetItem* item = tree_->currentItem();
    // A line of any level can be activated, whatever the button's state, so the depth is tested
    // again. It also keeps a null item from being read below.
    if (DepthOf(item) != loadDepth_)
        return;
    const int id = item->data(0, kIdRole).toInt();
    // When the check refuses, the window stays open with nothing chosen, and another entry can be
    // tried.
    if (check_ && !check_(id, this))
        return;
    chosen_ = id;
    accept();
}

PressResult LoadTreeDialog::TakePress(const AnswerPress& press) {
    // The moves below start from a current line. If none is set, the first becomes current before
    // the key is handled, so an opening Down goes on to the second visible line. In an empty tree
    // item stays null, which the cases below allow for.
    if (!tree_->currentItem() && tree_->topLevelItemCount() > 0)
        tree_->setCurrentItem(tree_->topLevelItem(0));
    if (!IsTeachersPress(press, teacherKeypad_))
        return PressResult::Refused(u"a student's key, where only the teacher's counts"_qs);
    QTreeWidgetItem* item = tree_->currentItem();
    switch (press.Key) {
        case ResponderKey::Clear: reject(); return PressResult::Acted();
        case ResponderKey::Up:
            // The line above is the one seen above, not the previous sibling: from a class it can
            // be the last session of the class before, if that is expanded.
            if (QTreeWidgetItem* above = item ? tree_->itemAbove(item) : nullptr) {
                tree_->setCurrentItem(above);
                return PressResult::Acted();
            }
            return PressResult::Refused(u"the first entry is selected"_qs);
        case ResponderKey::Down:
            if (QTreeWidgetItem* below = item ? tree_->itemBelow(item) : nullptr) {
                tree_->setCurrentItem(below);
                return PressResult::Acted();
            }
            return PressResult::Refused(u"the last entry is selected"_qs);
        case ResponderKey::Left:
            if (!item || !item->isExpanded())
                return PressResult::Refused(u"the entry is not open"_qs);
            item->setExpanded(false);
            return PressResult::Acted();
        case ResponderKey::Right:
            if (!item || item->isExpanded())
                return PressResult::Refused(u"the entry is open or has none"_qs);
            item->setExpanded(true);
            return PressResult::Acted();
        case ResponderKey::Enter:
            // Tested before Load, which returns silently at a wrong depth, so that the press gets
            // a reason for its refusal.
            if (DepthOf(item) != loadDepth_)
                return PressResult::Refused(u"the entry selected is not one to open"_qs);
            Load();
            return PressResult::Acted();
        default: return PressResult::Refused(u"a key this window does not use"_qs);
    }
}

// Builds three levels: the course at depth 0, its classes at 1 and their sessions at 2, hence the
// load depth of 2. Without any session no line reaches that depth, and the window can only be
// cancelled.
std::optional<int> ChooseStoredSession(const OpenCourse& course, UserId teacher, const QString& invalidMessage,
                                       int teacherKeypad, WindowStack& stack, QWidget* parent,
                                       const ListArrangement& arrange) {
    LoadTreeItem top{course.Name(), course.Record().CourseId, {}};
    for (const ListedClass& listed : ListClassSessions(course, teacher)) {
        LoadTreeItem line{listed.Caption, listed.Id.Number(), {}};
        for (const ListedItem& session : listed.Sessions)
            line.Children.push_back({session.Caption, session.Id, {}});
        top.Children.push_back(std::move(line));
    }
    LoadTreeDialog dialog(u"frmLoadActivity"_qs, u"Quovlet! Load Poll or Test Session"_qs, u"Select Session:"_qs, {top},
                          2, teacherKeypad, parent);
    dialog.SetCheck([&course, invalidMessage](int id, QWidget* window) {
        // The list was read before the window opened, so the session is looked up again at the
        // moment of loading.
        if (course.TableOf<SessionRow>().Find(SessionId(id)))
            return true;
        MessageBox(window, invalidMessage, Icon::Critical);
        return false;
    });
    if (arrange)
        arrange(dialog);
    return dialog.Choose(stack);
}

std::optional<ExamId> ChooseVaultExam(const OpenCourse& course, int teacherKeypad, WindowStack& stack,
                                      QWidget* parent) {
    std::vector<LoadTreeItem> top;
    // A course with a blank name leaves the tree empty, so nothing can be loaded. Otherwise the
    // exams stand at depth 1, right under the course.
    if (!course.Name().trimmed().isEmpty()) {
        top.push_back({course.Name(), course.Record().CourseId, {}});
        for (const ListedItem& exam : ListVaultExams(course))
            top.back().Children.push_back({exam.Caption, exam.Id, {}});
    }
    LoadTreeDialog dialog(u"frmLoadJovVault"_qs, u"Quovlet! Load Tovrel Vault Exam"_qs, u"Select Exam:"_qs, top, 1,
                          teacherKeypad, parent);
    const std::optional<int> id = dialog.Choose(stack);
    if (!id)
        return std::nullopt;
    return ExamId(*id);
}
