#pragma once

#include <QWidget>

#include <vector>

#include "game/model/menu_entries.h"
#include "responders/answer_press.h"
#include "responders/device_choices.h"
#include "responders/key_codes.h"

class WindowStack;

/// An item of the teacher's pop-up menu: its caption, the remote key that chooses it, and what the screen that built
/// the menu makes of it. An item left out is not shown: its key keeps its place and is refused with why.
struct QMenuItem {
    QString Caption;
    ResponderKey Key = ResponderKey::NoButton;
    int Action = 0;
    /// Why the item is not on the menu now; empty while it is.
    QString LeftOut = {};
};

/// The menu of a game's entries, each on the key of its place among them all (see MenuEntry), with its action's code.
template <typename Act>
[[nodiscard]] std::vector<QMenuItem> KeyedMenu(const std::vector<MenuEntry<Act>>& entries) {
    std::vector<QMenuItem> items;
    const int count = static_cast<int>(entries.size());
    for (int place = 1; place <= count; ++place) {
        const MenuEntry<Act>& entry = entries[static_cast<std::size_t>(place - 1)];
        items.push_back({entry.Caption, MenuEntryKey(place, count), static_cast<int>(entry.Action), entry.LeftOut});
    }
    return items;
}

struct MenuLook {
    QString Title = u"Make a Selection:"_qs;
    QString Instruction = {};
    bool ShowKeys = true;
};

/// The pop-up menu: a button for each item that is not left out, chosen by a click, by the item's key on the teacher's
/// remote or the keyboard, or by up, down and Enter. Clear closes it without a choice, and so do Esc and Backspace at
/// the keyboard, whose keys come by the same road as the remote's. The teacher's device lists its items.
class QuestionMenu : public QWidget, public PressTarget, public OffersDeviceChoices {
public:
    QuestionMenu(QWidget* parent, const std::vector<QMenuItem>& items, const MenuLook& look, int teacherKeypad);

    /// The chosen item's number from 1 among all that the menu was given, left out or not; 0 while none is chosen.
    [[nodiscard]] int Chosen() const { return chosen_; }
    void Choose(int number);

    PressResult TakePress(const AnswerPress& press) override;
    [[nodiscard]] int KeyboardPresses() const override {
        return KeyboardDigits | KeyboardArrows | KeyboardNumberEntry | KeyboardEscapeClears;
    }
    /// A digit of the keyboard that chooses nothing shown now, left to a player beneath who answers with it.
    [[nodiscard]] bool LeavesKeyboardKey(int virtualKey) const override;
    [[nodiscard]] DeviceChoices ChoicesForDevice() const override;

private:
    void Highlight(int index);

    std::vector<QMenuItem> items_;
    QString title_;
    std::vector<class SkinnedButton*> buttons_;
    /// The item of each button, by its place among the items.
    std::vector<std::size_t> shown_;
    int teacherKeypad_;
    int highlighted_ = 0;
    int chosen_ = 0;
};

/// Where a menu of `size` opens over `over`, in global pixels: centred on it; above it, or below it where the screen
/// leaves more room there, when `over` is lower than the menu, as the bar docked along the screen's foot; and whole on
/// the screen as far as it fits.
[[nodiscard]] QPoint MenuPlaceOver(const QWidget& over, QSize size);

/// Shows the menu over `parent` until an item is chosen or it is closed; the chosen item's number from 1 among
/// `items`, or 0.
int ShowQMenu(WindowStack& windows, QWidget* parent, const std::vector<QMenuItem>& items, int teacherKeypad,
              const MenuLook& look = {});

/// The menu of an impromptu question; the action code of the chosen item: 1 show the desktop, 2 launch a file, 3 draw,
/// 4 a slide show (these four only `withTools`), 5 similar questions at random, 6 new questions; 0 for none.
int ShowImpromptuMenu(WindowStack& windows, QWidget* parent, bool withTools, int teacherKeypad);
