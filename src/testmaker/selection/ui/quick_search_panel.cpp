/*
 * Puts a search field and its buttons into a tool panel and passes the terms on to the browser,
 * which does the searching.
 */
#include "testmaker/selection/ui/quick_search_panel.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "questions/search/ui/search_dialog.h"
#include "testmaker/selection/ui/bank_browser.h"

QuickSearchPanel::QuickSearchPanel(BankBrowser& browser)
    : ToolPanel(u"c1Search"_qs), browser_(browser), terms_(MakeLineEdit(u"txtSearch"_qs)) {
    QLabel* caption = MakeSubheading(u"Full-Text Search:"_qs, u"lblSearch"_qs);
    caption->setBuddy(terms_);
    QPushButton* search = MakePrimaryButton(u"cmdSearch"_qs, u"Search"_qs, u"edit-find"_qs, [this] { Search(); });
    // Return goes through the button, so that both ways of starting take the same path.
    connect(terms_, &QLineEdit::returnPressed, search, &QPushButton::click);
    QPushButton* advanced = MakeButton(u"cmdSearchAdv"_qs, u"A&dvanced..."_qs, {}, [this] { browser_.FullSearch(); });
    SetContent(Row{caption, Grow(terms_), search, advanced}, u"btnCancelSearch"_qs);
    setFocusProxy(terms_);
}

void QuickSearchPanel::Search() {
    // Terms of spaces alone count as none, and the panel then stays open for another try.
    if (terms_->text().trimmed().isEmpty()) {
        AskForSearchTerms(this);
        return terms_->setFocus();
    }
    Close();
    browser_.QuickSearch(terms_->text());
    // The field is cleared last, as the call above still reads it.
    terms_->clear();
}
