/*
 * Shows a modal list that mouse and remote work alike, and prepares the course's sessions as its
 * lines. Both ways of input move the same current row and end in the dialog's own accept or
 * reject. Choose runs the window and only afterwards turns the row into the id of its entry. That
 * relies on the list and the stored entries keeping the same order, so neither may be sorted or
 * filtered alone.
 */
#include "game/library/ui/activity_lists.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

#include "database/rows/classroom_rows.h"
#include "game/storage/activity_text.h"
#include "game/storage/saved_activities.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/window_stack.h"
#include "responders/ui/logged_clicks.h"

ActivityListDialog::ActivityListDialog(const QString& name, const QString& caption, const QString& prompt,
                                       const std::vector<ListEntry>& entries, int teacherKeypad, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)), entries_(entries), teacherKeypad_(teacherKeypad) {
    setObjectName(name);
    setWindowTitle(caption);
    list_->setObjectName(u"lstItems"_qs);
    for (const ListEntry& entry : entries_)
        list_->addItem(entry.Text);
    // Marking the first row lets OK or Enter choose at once, without moving the marker first.
    if (!entries_.empty())
        list_->setCurrentRow(0);
    SetScaledMinimumSize(*list_, {460, 300});
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(u"cmdOK"_qs);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(u"cmdCancel"_qs);
    // An empty list can only be cancelled, and the label below tells why.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!entries_.empty());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    QLabel* empty = MakeLabel(u"There is nothing to choose here yet."_qs, u"lblEmpty"_qs);
    empty->setVisible(entries_.empty());
    Column{MakeLabel(prompt, u"lblPrompt"_qs), list_, empty, buttons}.AttachTo(this, 12);
    // The mouse's clicks on the list's rows are logged as they come, before what they open.
    (new LoggedClicks(*this))->WatchRows(*this);
    // The teacher may choose with the remote from across the room, so the list grows with the class's screen.
    ScaleForScreenOf(*this, parent);
}

std::optional<int> ActivityListDialog::Choose(WindowStack& stack) {
    stack.Run(*this, WindowStack::Beneath::Disable);
    const int row = list_->currentRow();
    // An accepted window still needs a valid row, since the current row is -1 when nothing is
    // marked. Cancelling leaves the row marked, so the result has to be checked as well.
    if (result() != QDialog::Accepted || row < 0 || row >= static_cast<int>(entries_.size()))
        return std::nullopt;
    return entries_[static_cast<size_t>(row)].Id;
}

PressResult ActivityListDialog::TakePress(const AnswerPress& press) {
    if (!IsTeachersPress(press, teacherKeypad_))
        return PressResult::Refused(u"a student's key, where only the teacher's counts"_qs);
    // Left passes even when the list is empty, so the teacher can still close the window from the
    // remote. The other keys stop here, or Enter would accept a window without a row.
    if (list_->count() == 0 && press.Key != ResponderKey::Left)
        return PressResult::Refused(u"the list is empty"_qs);
    switch (press.Key) {
        // The marker stops at the ends instead of wrapping: with five rows, Down on row 4 stays on
        // 4 and Up on row 0 stays on 0.
        case ResponderKey::Up: list_->setCurrentRow(std::max(0, list_->currentRow() - 1)); break;
        case ResponderKey::Down: list_->setCurrentRow(std::min(list_->count() - 1, list_->currentRow() + 1)); break;
        case ResponderKey::Enter:
        case ResponderKey::Right: accept(); break;
        case ResponderKey::Left: reject(); break;
        default: return PressResult::Refused(u"a key this window does not use"_qs);
    }
    return PressResult::Acted();
}

std::vector<ListEntry> SessionEntries(const CourseDatabase& course) {
    std::vector<SessionRow> rows;
    for (const SessionRow& row : course.TableOf<SessionRow>().Rows())
        rows.push_back(row);
    // The stamps are text with the year first and the minutes last, at fixed widths, so comparing
    // them as text orders them by time. Sessions with equal stamps may come in either order.
    std::ranges::sort(rows, [](const SessionRow& a, const SessionRow& b) { return a.DateTime > b.DateTime; });
    std::vector<ListEntry> entries;
    for (const SessionRow& row : rows) {
        const QDateTime when = QDateTime::fromString(row.DateTime, u"yyyyMMddhhmm"_qs);
        // A stamp that can not be read as a date is shown as it is stored, so its session can
        // still be chosen.
        const QString date = when.isValid() ? when.toString(u"M/d/yyyy"_qs) : row.DateTime;
        entries.push_back({u"("_qs + date + u")       "_qs + row.Name.trimmed(), row.Id.Number()});
    }
    return entries;
}
