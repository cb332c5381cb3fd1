#include "game/look/ui/question_menu.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>

#include <algorithm>

#include "game/look/ui/skinned_button.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/theme.h"
#include "platform/widgets/window_stack.h"
#include "responders/responder_hub.h"

namespace {

constexpr std::array kItemKeys{ResponderKey::Key1, ResponderKey::Key2, ResponderKey::Key3,
                               ResponderKey::Key4, ResponderKey::Key5, ResponderKey::Key6,
                               ResponderKey::Key7, ResponderKey::Key8, ResponderKey::Key9};

}  // namespace

QuestionMenu::QuestionMenu(QWidget* parent, const std::vector<QMenuItem>& items, const MenuLook& look,
                           int teacherKeypad)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      items_(items),
      title_(look.Title),
      teacherKeypad_(teacherKeypad) {
    setObjectName(u"frmQMenu"_qs);
    setWindowTitle(look.Title);
    setAttribute(Qt::WA_DeleteOnClose, false);
    QLabel* title = MakeHeading(look.Title, u"lblTitle"_qs);
    SetTextColor(title, Qt::white);
    auto* shadow = new QGraphicsDropShadowEffect(title);
    shadow->setOffset(2, 2);
    shadow->setBlurRadius(4);
    title->setGraphicsEffect(shadow);
    SetScaledFont(*title, title->font().pointSizeF());
    QLabel* instruction = MakeParagraph(look.Instruction, u"lblInstruction"_qs);
    SetTextColor(instruction, Qt::white);
    // Only hidden, never shown, before the menu holds it: shown, it would stand for a moment as a window of its own.
    if (look.Instruction.isEmpty())
        instruction->hide();

    Column list{title, instruction};
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!items_[i].LeftOut.isEmpty())
            continue;
        auto* button = new SkinnedButton(u"cmdItem%1"_qs.arg(i));
        button->AddImages(230, 232, 231);
        button->SetCaption(items_[i].Caption);
        button->SetTextColor(Qt::white);
        SetScaledMinimumSize(*button, {260, 38});
        SetScaledFont(*button, button->font().pointSizeF());
        // A click is logged as the key of its item is, with the item named; an item with no key of its own, as the
        // statistics' "Done", by the click alone.
        connect(button, &SkinnedButton::ButtonClicked, this, [this, i] {
            const QString click = u"a click on \"%1\""_qs.arg(items_[i].Caption);
            if (items_[i].Key == ResponderKey::NoButton)
                ResponderHub::LogOutcome(click, objectName(), PressResult::Acted());
            else
                ResponderHub::LogOutcome({.Keypad = teacherKeypad_, .Key = items_[i].Key, .Source = PressSource::Mouse},
                                         u"%1 (%2)"_qs.arg(objectName(), click), PressResult::Acted());
            Choose(static_cast<int>(i) + 1);
        });
        // The pointer moving over an item makes it the current one, which the keys then go on from.
        const int place = static_cast<int>(buttons_.size());
        connect(button, &SkinnedButton::MouseMove, this, [this, place](Qt::MouseButtons held) {
            if (held == Qt::NoButton && highlighted_ != place)
                Highlight(place);
        });
        buttons_.push_back(button);
        shown_.push_back(i);
        QLabel* key = MakeLabel(ResponderKeyName(items_[i].Key), u"lblKey%1"_qs.arg(i));
        SetTextColor(key, QColor(240, 160, 32));
        SetScaledMinimumSize(*key, {48, 0});
        QFont keyFont = key->font();
        keyFont.setBold(true);
        key->setFont(keyFont);
        SetScaledFont(*key, keyFont.pointSizeF() * 1.4);
        key->setAlignment(Qt::AlignCenter);
        if (!look.ShowKeys)
            key->hide();
        list.Add(Row{key, Grow(button)});
    }
    list.AttachTo(this, 20);
    QPalette colors;
    colors.setColor(QPalette::Window, Theme::Banner);
    setPalette(colors);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    Highlight(0);
}

void QuestionMenu::Highlight(int index) {
    if (buttons_.empty())
        return;
    highlighted_ = (index + static_cast<int>(buttons_.size())) % static_cast<int>(buttons_.size());
    // One item looks current: the one highlighted, lit by the pointer too when it moved there; any other the
    // pointer lit before the keys moved on goes back to its normal picture.
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const bool current = static_cast<int>(i) == highlighted_;
        buttons_[i]->SetTextColor(current ? QColor(255, 230, 120) : Qt::white);
        if (!current && buttons_[i]->CurrentState() == SkinnedButton::State::Over)
            buttons_[i]->Refresh();
    }
}

void QuestionMenu::Choose(int number) {
    chosen_ = number;
    hide();
}

PressResult QuestionMenu::TakePress(const AnswerPress& press) {
    // A game beneath that takes its class's answers has had them from the hub before the menu.
    if (!IsTeachersPress(press, teacherKeypad_))
        return PressResult::Refused(u"a student's key on the teacher's menu"_qs);
    if (press.Key == ResponderKey::Up || press.Key == ResponderKey::Down) {
        Highlight(highlighted_ + (press.Key == ResponderKey::Up ? -1 : 1));
        return PressResult::Acted();
    }
    if (press.Key == ResponderKey::Enter && !buttons_.empty()) {
        Choose(static_cast<int>(shown_[static_cast<std::size_t>(highlighted_)]) + 1);
        return PressResult::Acted();
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].Key != press.Key)
            continue;
        // The key of an item left out now is its own still: it opens nothing else, and the teacher is told why.
        if (!items_[i].LeftOut.isEmpty())
            return PressResult::Refused(
                u"\"%1\" is not on the menu now: %2"_qs.arg(items_[i].Caption, items_[i].LeftOut));
        Choose(static_cast<int>(i) + 1);
        return PressResult::Acted();
    }
    // Clear puts the menu away with nothing chosen, as it closes the teacher's other windows.
    if (press.Key == ResponderKey::Clear) {
        Choose(0);
        return PressResult::Acted();
    }
    return PressResult::Refused(u"no item of the menu has this key"_qs);
}

bool QuestionMenu::LeavesKeyboardKey(int virtualKey) const {
    const std::optional<ResponderKey> key = TranslateKeyboardKey(virtualKey, {.Digits = true});
    if (!key || virtualKey < '0' || virtualKey > '9')
        return false;
    return std::ranges::none_of(shown_, [&](std::size_t i) { return items_[i].Key == *key; });
}

DeviceChoices QuestionMenu::ChoicesForDevice() const {
    // The device says "Make your selection" itself: only a title of the menu's own stands above its items.
    DeviceChoices offered{.Text = title_ == MenuLook{}.Title ? QString() : title_, .Highlighted = highlighted_};
    for (const std::size_t i : shown_)
        offered.Choices.push_back({.Typed = TypedForKey(items_[i].Key), .Caption = items_[i].Caption});
    return offered;
}

QPoint MenuPlaceOver(const QWidget& over, QSize size) {
    const QRect owner(over.mapToGlobal(QPoint()), over.size());
    QRect place(QPoint(), size);
    place.moveCenter(owner.center());
    const QRect room = over.screen() ? over.screen()->availableGeometry() : QRect();
    // Over a window too low to hold it, as the bar docked along the screen's foot, the menu stands above that window,
    // or below it where there is no room above: centred on the bar, its foot would stand beneath the bar, which stays
    // on top.
    if (size.height() > owner.height()) {
        if (room.isEmpty() || owner.top() - room.top() >= size.height() ||
            owner.top() - room.top() >= room.bottom() - owner.bottom())
            place.moveBottom(owner.top() - 1);
        else
            place.moveTop(owner.bottom() + 1);
    }
    if (room.isEmpty())
        return place.topLeft();
    // Whole on its screen, as far as it fits there.
    place.moveLeft(std::clamp(place.left(), room.left(), std::max(room.left(), room.right() - size.width() + 1)));
    place.moveTop(std::clamp(place.top(), room.top(), std::max(room.top(), room.bottom() - size.height() + 1)));
    return place.topLeft();
}

int ShowQMenu(WindowStack& windows, QWidget* parent, const std::vector<QMenuItem>& items, int teacherKeypad,
              const MenuLook& look) {
    // On the heap: a window that closes itself while its menu is open takes the menu with it, and no choice is made.
    const QPointer<QuestionMenu> menu = new QuestionMenu(parent, items, look, teacherKeypad);
    const auto release = qScopeGuard([&menu] { delete menu.data(); });
    // Shown over the class's screen, or over the bar docked along its foot, it is read from as far away as the page.
    ScaleForScreenOf(*menu, parent);
    menu->adjustSize();
    if (parent)
        menu->move(MenuPlaceOver(*parent, menu->size()));
    else
        CenterWindow(menu.data());
    menu->show();
    menu->activateWindow();
    menu->setFocus();
    windows.Run(*menu, WindowStack::Beneath::Disable);
    return menu ? menu->Chosen() : 0;
}

int ShowImpromptuMenu(WindowStack& windows, QWidget* parent, bool withTools, int teacherKeypad) {
    std::vector<QMenuItem> items;
    if (withTools) {
        items = {{u"Show Desktop"_qs, {}, 1},
                 {u"Launch File"_qs, {}, 2},
                 {u"Impromptu Draw Mode"_qs, {}, 3},
                 {u"Launch PowerPoint"_qs, {}, 4}};
    }
    items.push_back({u"Random Similair Questions"_qs, {}, 5});
    items.push_back({u"Select New Questions"_qs, {}, 6});
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].Key = kItemKeys[i];
    const int chosen = ShowQMenu(windows, parent, items, teacherKeypad);
    return chosen == 0 ? 0 : items[chosen - 1].Action;
}
