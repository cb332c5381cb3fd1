#include "game/settings/ui/settings_window.h"

#include <QPushButton>

#include <algorithm>

#include "game/flow/ui/screen_host.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/screen_fit.h"
#include "responders/ui/logged_clicks.h"

SettingsWindow::SettingsWindow(Calls calls, bool administrator, int teacherKeypad, QWidget* parent)
    : QDialog(parent), teacherKeypad_(teacherKeypad) {
    NameWindow(this, u"frmSettings"_qs, u"Quovlet! Settings"_qs);
    const struct {
        const char16_t* Name;
        QString Caption;
        std::function<void()> Call;
    } table[] = {
        {u"cmdWands", u"Receiver / &Wands Setup"_qs, calls.Wands},
        {u"cmdUsers", administrator ? u"&User Accounts"_qs : u"Change &Password"_qs, calls.Users},
        {u"cmdDefaultTiming", u"&Default Options"_qs, calls.DefaultOptions},
        {u"btnRecalledMsg", u"&Stored Message Options"_qs, calls.StoredMessages},
        {u"cmdCompat", u"&Compatibility Options"_qs, calls.Compatibility},
        {u"btnBackupRestore", u"Backup/&Restore"_qs, calls.BackupRestore},
        {u"cmdUpload", u"Upload to Tovrel &Online"_qs, calls.Upload},
        {u"cmdBack", u"&Back"_qs, [this] { accept(); }},
    };
    // The keys are logged by the hub that gives them; the mouse's clicks and the Alt keys as they come, before the
    // window that they open runs.
    clicks_ = new LoggedClicks(*this);
    Column column;
    for (const auto& entry : table) {
        // The window that a button opens may leave the focus elsewhere when it closes: the teacher's remote goes on
        // from the button it pressed.
        const std::size_t index = buttons_.size();
        const QString name = QString::fromUtf16(entry.Name);
        std::function<void()> call;
        if (entry.Call)
            call = clicks_->Logging(name, [this, index, opened = entry.Call] {
                opened();
                if (isVisible() && index < buttons_.size())
                    buttons_.at(index)->setFocus();
            });
        QPushButton* button = MakeScreenButton(name, entry.Caption, {}, call);
        clicks_->Watch(*button);
        if (!entry.Call)
            DisableAsNotBuilt(button);
        SetScaledMinimumSize(*button, {380, 0});
        buttons_.push_back(button);
        column.Add(button);
    }
    column.Spacing(8).AttachTo(this, 18);
    // It stands over the main menu, read from as far away: it grows with the class's screen as the menu does.
    ScaleForScreenOf(*this, parent);
    // A menu of buttons has one right size: the window manager gives it no edge to size it by.
    KeepSizeOnceShown(*this);
    buttons_.front()->setFocus();
}

PressResult SettingsWindow::TakePress(const AnswerPress& press) {
    const auto taking = clicks_->TakingPress();
    activateWindow();
    if (!IsTeachersPress(press, teacherKeypad_))
        return PressResult::Refused(u"a student's key, where only the teacher's counts"_qs);
    switch (press.Key) {
        case ResponderKey::Clear:
        case ResponderKey::Left: accept(); return PressResult::Acted();
        case ResponderKey::Up: MoveFocus(-1); return PressResult::Acted();
        case ResponderKey::Down: MoveFocus(1); return PressResult::Acted();
        case ResponderKey::Enter:
        case ResponderKey::Right:
            for (QPushButton* button : buttons_) {
                if (focusWidget() == button && button->isEnabled()) {
                    button->click();
                    return PressResult::Acted();
                }
            }
            return PressResult::Refused(u"no button has the focus"_qs);
        default: return PressResult::Refused(u"a key this window does not use"_qs);
    }
}

void SettingsWindow::MoveFocus(int step) {
    std::vector<QPushButton*> usable;
    std::ranges::copy_if(buttons_, std::back_inserter(usable),
                         [](QPushButton* button) { return button->isVisible() && button->isEnabled(); });
    if (usable.empty())
        return;
    auto at = std::ranges::find_if(usable, [this](QPushButton* button) { return focusWidget() == button; });
    // With no button focused, the move starts from the first.
    const int from = at == usable.end() ? 0 : static_cast<int>(at - usable.begin());
    const int count = static_cast<int>(usable.size());
    usable[static_cast<size_t>(((from + step) % count + count) % count)]->setFocus();
}
