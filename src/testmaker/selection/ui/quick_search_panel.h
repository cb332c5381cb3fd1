/*
 * Declares a tool panel whose text field starts a search through a browser it refers to.
 */
#pragma once

#include "testmaker/selection/ui/tool_panel.h"

class BankBrowser;
class QLineEdit;

class QuickSearchPanel : public ToolPanel {
public:
    explicit QuickSearchPanel(BankBrowser& browser);

private:
    void Search();

    BankBrowser& browser_;
    QLineEdit* terms_;
};
