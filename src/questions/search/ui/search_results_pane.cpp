/*
 * Runs quick and advanced searches on a shared QuestionSearch and lists what it holds. Either kind
 * of search first asks the host for its scope through a signal, then lets the search code fill the
 * QuestionSearch, and UpdateComponents copies the results into the list model and the terms into
 * the sentence. The model keeps question ids alone and fetches text as the view asks for it.
 * Result numbers run from 1 outside the pane, rows from 0 inside it.
 */
#include "questions/search/ui/search_results_pane.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QListView>

#include "database/open_course.h"
#include "platform/system/failure.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "questions/display/question_markup.h"
#include "questions/search/question_search.h"
#include "questions/search/ui/search_dialog.h"

/// Reads the text of a question only when its row is shown.
class SearchResultsModel : public QAbstractListModel {
public:
    SearchResultsModel(const OpenCourse& course, QObject* parent) : QAbstractListModel(parent), course_(course) {}

    void SetQuestions(std::vector<QuestionId> questions) {
        // The reset makes the view drop its indexes and selection without a selectionChanged
        // signal, so a refill leaves nothing selected and raises no ResultChosen.
        beginResetModel();
        questions_ = std::move(questions);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(questions_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return TextOf(index);
        // The paragraph tag makes Qt treat the tip as rich text, which wraps long questions;
        // escaping keeps a "<" in a question from being read as markup.
        if (role == Qt::ToolTipRole)
            return u"<p>%1</p>"_qs.arg(TextOf(index).toHtmlEscaped());
        return {};
    }

private:
    QString TextOf(const QModelIndex& index) const {
        try {
            return QuestionListText(course_.Bank(), questions_[static_cast<std::size_t>(index.row())]);
        } catch (const std::exception& error) {
            return MessageOf(error);  // No message box can open while the list paints.
        }
    }

    const OpenCourse& course_;
    std::vector<QuestionId> questions_;
};

SearchResultsPane::SearchResultsPane(QuestionSearch& search, QWidget* parent)
    : QWidget(parent),
      search_(search),
      terms_(MakeLineEdit(u"txtQuickSearch"_qs)),
      sentence_(MakeParagraph({}, u"lblSearchTerms"_qs)),
      list_(new QListView),
      model_(new SearchResultsModel(search.Course(), this)) {
    setObjectName(u"srcSearchResults"_qs);
    terms_->setToolTip(u"Type in terms to search for and press enter"_qs);
    terms_->setAccessibleName(u"Quick Search"_qs);
    terms_->installEventFilter(this);
    list_->setObjectName(u"lstQuests"_qs);
    list_->setAccessibleName(u"Search Results"_qs);
    // Lets the view measure one row for all; otherwise it would ask for the size, and so the text,
    // of every question.
    list_->setUniformItemSizes(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setModel(model_);

    QPushButton* go = MakeButton(u"cmdQSearch"_qs, u"GO!"_qs, u"edit-find"_qs, [this] {
        if (!terms_->text().trimmed().isEmpty())
            RunQuickSearch();
    });
    QPushButton* advanced = MakeButton(u"cmdSearch"_qs, u"Advanced Search"_qs, {}, [this] { RunAdvancedSearch(); });
    advanced->setToolTip(u"Search for questions using advanced options"_qs);
    Column{
        MakeSubheading(u"Quick Search:"_qs),   Row{Grow(terms_), go}, Row{Stretch{}, advanced}, sentence_,
        MakeSubheading(u"Search Results:"_qs), Grow(list_),
    }
        .AttachTo(this, kControlSpacing);

    // Must follow setModel, which gives the view the selection model connected here. The signal
    // also comes when a selection is cleared; SelectedResult is then 0 and nothing is raised.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (SelectedResult() > 0)
            RunCommand([&] { emit ResultChosen(); });
    });
    UpdateComponents(true);
}

void SearchResultsPane::UpdateComponents(bool refillList) {
    if (refillList)
        model_->SetQuestions(search_.Results());
    sentence_->setText(search_.GetSearchTermsString());
}

int SearchResultsPane::SelectedResult() const {
    // With nothing selected, value(0) gives an invalid index whose row is -1, so the sum is 0; the
    // first row gives 1.
    return list_->selectionModel()->selectedIndexes().value(0).row() + 1;
}

void SearchResultsPane::SelectResult(int number) {
    list_->selectionModel()->setCurrentIndex(model_->index(number - 1), QItemSelectionModel::ClearAndSelect);
}

bool SearchResultsPane::eventFilter(QObject*, QEvent* event) {
    // Taken here, so that Enter does not go on to press the default button of the host.
    const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    RunCommand([&] { RunQuickSearch(); });
    return true;
}

// The host's slots write into these locals through the references, so they must be connected
// directly and run before emit returns. With no slot connected both stay 0.
std::pair<int, int> SearchResultsPane::ScopeToSearch() {
    int tree = 0;
    int node = 0;
    emit GetStandardKey(tree, node);
    return {tree, node};
}

void SearchResultsPane::RunQuickSearch() {
    const auto [tree, node] = ScopeToSearch();
    sentence_->setText(u"Searching..."_qs);
    const bool found = QuickSearch(this, search_, terms_->text(), tree, false, sentence_, node);
    // Refills the list even when nothing was found. It also rewrites the sentence, so the
    // no-results text has to be set after it.
    UpdateComponents(true);
    if (found)
        emit GotSearchResults();
    else
        sentence_->setText(u"No Results to Display"_qs);
}

void SearchResultsPane::RunAdvancedSearch() {
    const auto [tree, node] = ScopeToSearch();
    // On false the list and the sentence stay as they were, and the host is not told.
    if (!ShowSearchForm(this, search_, tree, node))
        return;
    UpdateComponents(true);
    emit GotSearchResults();
}
