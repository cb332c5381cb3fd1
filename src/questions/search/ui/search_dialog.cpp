/*
 * Runs searches on behalf of windows, with a wait cursor, progress in a label and a message when
 * nothing is found. The dialog, the quick search and the repeated search all go through RunSearch,
 * which calls Scan and so QuestionSearch::Run. The results stay in the caller's QuestionSearch,
 * and the functions here report only whether there are some. Only ShowSearchForm goes back to the
 * last successful search after a failure; the other two leave the empty outcome in place.
 */
#include "questions/search/ui/search_dialog.h"

#include <QCoreApplication>

#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/window_stack.h"
#include "questions/search/question_search.h"
#include "trees/node_labels.h"
#include "trees/tree_nodes.h"

namespace {

constexpr int kDialogWidth = 520;

bool Scan(QuestionSearch& search, const SearchQuery& query, QLabel* progress) {
    const WaitCursor busy;
    if (!progress)
        return search.Run(query);

    const QString before = progress->text();
    // No percentage equals -1, so the first report, 0, is shown as well.
    int shown = -1;
    const bool found = search.Run(query, [&](int percent) {
        // Stores the new percentage and compares the old one, so the label is redrawn only when
        // the number changes.
        if (std::exchange(shown, percent) == percent)
            return;
        progress->setText(u"Searching . . . %1%"_qs.arg(percent));
        // The scan runs on the window's own thread, so the label repaints only if events are
        // handled here. User input is held back, or a click could start another search or close
        // the window halfway through.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // The label may be the caller's and have a text of its own, which is put back.
    progress->setText(before);
    return found;
}

bool RunSearch(QWidget* parent, QuestionSearch& search, const SearchQuery& query, QLabel* progress) {
    // Scan's wait cursor object is gone once it returns, before the message opens.
    const bool found = Scan(search, query, progress);
    if (!found)
        MessageBox(parent, u"There were no results matching your query."_qs, Icon::Information);
    return found;
}

// Collects the terms and options for one tree or node and closes as accepted only after a search
// that found something. It works directly on the caller's QuestionSearch, so even a failed try
// replaces the current query and results there.
class SearchDialog : public QDialog {
public:
    SearchDialog(QWidget* parent, QuestionSearch& search, int tree, int node);

private:
    SearchQuery Query() const;
    void Search();

    QuestionSearch& search_;
    int tree_;
    int node_;
    QLineEdit* stemTerms_ = MakeLineEdit(u"txtSearchDesc"_qs);
    QLineEdit* answerTerms_ = MakeLineEdit(u"txtSearchAns"_qs);
    QCheckBox* correctOnly_ = MakeCheckBox(u"chkCorrect"_qs, u"Search in correct answer only"_qs);
    QRadioButton* matchAll_ = MakeRadioButton(u"optMatchAll"_qs, u"Match all of the selected words"_qs);
    QCheckBox* caseSensitive_ = MakeCheckBox(u"chkCaseSens"_qs, u"Case Sensitive"_qs);
    QCheckBox* wholeWords_ = MakeCheckBox(u"chkWholeWord"_qs, u"Search whole words only"_qs, true);
    QLabel* progress_ = MakeLabel({}, u"lblProg"_qs);
};

SearchDialog::SearchDialog(QWidget* parent, QuestionSearch& search, int tree, int node)
    : QDialog(parent), search_(search), tree_(tree), node_(node) {
    NameWindow(this, u"frmSearch"_qs, u"Full Text Search"_qs);
    // A node of 0 or less stands for the tree's root, as it does in the search itself.
    const QString scope =
        tree > 0 ? GetNodeText(search.Course(), {tree, node > 0 ? node : kRootNode}) : search.Course().Name();
    QLabel* heading = MakeSubheading(u"Searching for questions in "_qs + scope, u"lblCat"_qs);
    heading->setWordWrap(true);

    const QString stemTitle = u"Search in Question Text and Description"_qs;
    const QString answerTitle = u"Search in Answers"_qs;
    stemTerms_->setAccessibleName(stemTitle);
    stemTerms_->setPlaceholderText(u"Words, or \"a phrase in quotes\""_qs);
    answerTerms_->setAccessibleName(answerTitle);
    // Not kept as a member, since matchAll_ alone decides MatchAll in Query().
    QRadioButton* matchAny = MakeRadioButton(u"optMatchAny"_qs, u"Match any of the selected words"_qs, true);
    QPushButton* cancel = MakeCancelButton(this);
    cancel->setText(u"&Cancel"_qs);

    Column{
        heading,
        Card(stemTitle, stemTerms_),
        Card(answerTitle, Column{answerTerms_, correctOnly_}),
        Card(u"Search Options"_qs, Row{Column{matchAny, matchAll_}, Column{caseSensitive_, wholeWords_}}),
        Stretch{},
        ButtonRow({MakePrimaryButton(u"cmdSearch"_qs, u"&Search"_qs, u"edit-find"_qs, [this] { Search(); }), cancel},
                  {progress_}),
    }
        .AttachTo(this);
    setMinimumWidth(kDialogWidth);
    stemTerms_->setFocus();
}

SearchQuery SearchDialog::Query() const {
    // StemOrAnswers is left at false, so a question must satisfy both boxes. A box left blank
    // gives no terms and restricts nothing.
    return {.StemTerms = ParseSearchString(stemTerms_->text()),
            .AnswerTerms = ParseSearchString(answerTerms_->text()),
            .Options = {.MatchAll = matchAll_->isChecked(),
                        .CaseSensitive = caseSensitive_->isChecked(),
                        .WholeWords = wholeWords_->isChecked(),
                        .CorrectAnswerOnly = correctOnly_->isChecked()},
            .Tree = tree_,
            .Node = node_};
}

void SearchDialog::Search() {
    // Two empty term lists would match every question, so blank boxes are turned away before the
    // scan.
    if (stemTerms_->text().trimmed().isEmpty() && answerTerms_->text().trimmed().isEmpty()) {
        AskForSearchTerms(this);
        stemTerms_->setFocus();
    } else if (RunSearch(this, search_, Query(), progress_)) {
        accept();
    }
}

}  // namespace

bool ShowSearchForm(QWidget* parent, QuestionSearch& search, int tree, int node) {
    SearchDialog dialog(parent, search, tree, node);
    const bool found = RunProgramDialog(dialog) == QDialog::Accepted;
    // Failed tries in the dialog have emptied the current results, so Cancel brings back the last
    // ones found. Their browsing position was never touched.
    if (!found)
        search.RestoreLastFound();
    return found;
}

bool QuickSearch(QWidget* parent, QuestionSearch& search, const QString& text, int tree, bool answersToo,
                 QLabel* progress, int node) {
    return RunSearch(parent, search, QuickQuery(text, tree, answersToo, node), progress);
}

bool RepeatSearch(QWidget* parent, QuestionSearch& search) {
    // Query() refers to the search's own stored query, which Run replaces. That works because Run
    // takes its query by value.
    return RunSearch(parent, search, search.Query(), nullptr);
}

void AskForSearchTerms(QWidget* parent) {
    MessageBox(parent, u"Please enter some search terms first."_qs);
}
