#pragma once

#include <QString>

class QWidget;

/// Shows the guide, open at `topic`: the name of a page in `data/help/` without its number and extension ("printing"
/// for `07-printing.md`). An unknown or empty topic opens the first page.
void ShowHelp(QWidget* parent, const QString& topic = {});
