#include "common/ui/list_choice.h"

#include <QGuiApplication>
#include <QLayout>
#include <QListWidget>
#include <QScreen>

#include <algorithm>

#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"

namespace {

constexpr int kWidestPrompt = 440;

}  // namespace

std::optional<int> ChooseFromList(QWidget* parent, const ListChoice& choice, const QStringList& items) {
    QDialog dialog(parent);
    NameWindow(&dialog, choice.Name, choice.Title);
    auto* list = new QListWidget;
    list->setObjectName(choice.ListName);
    list->addItems(items);
    list->setCurrentRow(choice.Current);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    QLabel* prompt = MakeSubheading(choice.Prompt);
    // A short prompt keeps to one line; a long one wraps rather than widen the window past reason.
    prompt->setWordWrap(true);
    const auto fitPrompt = [&](int widest) {
        prompt->setMinimumWidth(std::min(prompt->fontMetrics().horizontalAdvance(choice.Prompt) + 2, widest));
    };
    if (choice.ForTheClass) {
        SetScaledFont(*prompt, 16);
        SetScaledFont(*list, 16);
        list->setSpacing(4);
    } else {
        fitPrompt(kWidestPrompt);
    }
    Column{
        prompt,
        Grow(list),
        // Alt keys of their own, as every window's buttons have, beside Enter and Esc.
        ButtonRow(
            {MakePrimaryButton(choice.OkName, u"&OK"_qs, {}, [&] { dialog.accept(); }),
             choice.CanCancel ? MakeButton(u"btnCancel"_qs, u"&Cancel"_qs, {}, [&] { dialog.reject(); }) : nullptr}),
    }
        .AttachTo(&dialog);
    if (choice.ForTheClass) {
        GrowWithScreenOf(dialog, parent);
        // Measured in the grown texts: the prompt on one line as far as the screen allows, every row in view without a
        // scroll bar or a blank beneath the last, and the window no larger than that. Nothing in it gains from being
        // resized, so it is not offered.
        const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
        fitPrompt(static_cast<int>(PageScaleOf(dialog) * 2 * kWidestPrompt));
        if (screen)
            prompt->setMinimumWidth(std::min(prompt->minimumWidth(), screen->availableGeometry().width() * 3 / 4));
        list->ensurePolished();
        list->doItemsLayout();
        if (QListWidgetItem* last = list->item(list->count() - 1))
            list->setFixedHeight(list->visualItemRect(last).bottom() + 1 + list->spacing() + 2 * list->frameWidth());
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
        // It stands in the middle of the class's screen, as it would on a parent that fills the screen; centred on a
        // parent not yet laid out, as at a busy start, it would stand near a corner.
        if (screen) {
            dialog.adjustSize();
            QRect placed(QPoint(), dialog.size());
            placed.moveCenter(screen->availableGeometry().center());
            dialog.move(placed.topLeft());
        }
    }
    if (RunDialog(dialog, choice.Run) != QDialog::Accepted && choice.CanCancel)
        return std::nullopt;
    const int row = list->currentRow();
    return row < 0 ? std::nullopt : std::optional<int>(row);
}
