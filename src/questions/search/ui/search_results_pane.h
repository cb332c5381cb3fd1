#pragma once

#include <QWidget>

#include <utility>

class QLabel;
class QLineEdit;
class QListView;
class QuestionSearch;
class SearchResultsModel;

/// A search inside another window: a quick-search box, a button for the full dialog, and the list of the results. The
/// results stay in the QuestionSearch, which must outlive the pane.
class SearchResultsPane : public QWidget {
    Q_OBJECT

public:
    explicit SearchResultsPane(QuestionSearch& search, QWidget* parent = nullptr);

    /// Shows the search as it is now; without `refillList` only its sentence.
    void UpdateComponents(bool refillList);

    /// The number, from 1, of the selected result; 0 for none.
    [[nodiscard]] int SelectedResult() const;
    /// Raises ResultChosen when that is another row.
    void SelectResult(int number);

signals:
    /// Before each search, so that the host can name the tree and the node of it to search. Both come as 0: the
    /// whole course, and with a tree the whole tree.
    void GetStandardKey(int& tree, int& node);
    void GotSearchResults();
    /// A row was clicked or reached; see SelectedResult.
    void ResultChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Tree and node.
    [[nodiscard]] std::pair<int, int> ScopeToSearch();
    void RunQuickSearch();
    void RunAdvancedSearch();

    QuestionSearch& search_;
    QLineEdit* terms_;
    QLabel* sentence_;
    QListView* list_;
    SearchResultsModel* model_;
};
