#pragma once

#include <QStringList>

#include <optional>

#include "platform/widgets/window_stack.h"

class QWidget;

/// What the list window says and is named.
struct ListChoice {
    QString Name;  ///< The window's objectName.
    QString Title;
    QString Prompt;    ///< Above the list.
    QString ListName;  ///< The list's objectName.
    QString OkName = u"btnOK"_qs;
    int Current = 0;  ///< The row chosen at first.
    /// Without a Cancel button, closing the window takes the row chosen, as OK does.
    bool CanCancel = true;
    /// Read from across the room: larger rows, and the window grows with the class's screen as the pages do.
    bool ForTheClass = false;
    /// How the window runs: on the program's window stack, say, where its remotes work it. Unset, it is modal.
    DialogRun Run = {};
};

/// Lets the user pick one of `items`; OK or a double click takes the row chosen. Its number from 0, or nothing when
/// cancelled or when there are no items.
[[nodiscard]] std::optional<int> ChooseFromList(QWidget* parent, const ListChoice& choice, const QStringList& items);
