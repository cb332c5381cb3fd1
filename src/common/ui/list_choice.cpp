#include "common/ui/list_choice.h"

#include <QListWidget>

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
    if (choice.ForTheClass) {
        SetScaledFont(*prompt, 16);
        SetScaledFont(*list, 16);
        list->setSpacing(4);
        // Every row in view, without a scroll bar.
        list->setMinimumHeight(static_cast<int>(items.size()) * (list->fontMetrics().height() + 2 * list->spacing()) +
                               2 * list->frameWidth() + 4);
    }
    // A short prompt keeps to one line; a long one wraps rather than widen the window past reason.
    prompt->setWordWrap(true);
    const int widest = choice.ForTheClass ? 2 * kWidestPrompt : kWidestPrompt;
    prompt->setMinimumWidth(std::min(prompt->fontMetrics().horizontalAdvance(choice.Prompt) + 2, widest));
    Column{
        prompt,
        Grow(list),
        ButtonRow({MakePrimaryButton(choice.OkName, u"OK"_qs, {}, [&] { dialog.accept(); }),
                   choice.CanCancel ? MakeCancelButton(&dialog) : nullptr}),
    }
        .AttachTo(&dialog);
    if (choice.ForTheClass)
        GrowWithScreenOf(dialog, parent);
    if (RunDialog(dialog, choice.Run) != QDialog::Accepted && choice.CanCancel)
        return std::nullopt;
    const int row = list->currentRow();
    return row < 0 ? std::nullopt : std::optional<int>(row);
}
