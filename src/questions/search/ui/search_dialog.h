#pragma once

#include <QString>

class QLabel;
class QuestionSearch;
class QWidget;

// Each of these is true when questions were found, and tells the teacher when a search finds none. `tree` limits the
// search to the questions classified in that tree, 0 searching the whole course; `node` to those at or under that node
// of it, 0 searching the whole tree.

/// The Full Text Search dialog, which stays open until something is found. After Cancel the search holds what it found
/// last.
[[nodiscard]] bool ShowSearchForm(QWidget* parent, QuestionSearch& search, int tree, int node = 0);

/// Looks for any of the words in the question texts, and with `answersToo` in the answers. `progress` may be null.
[[nodiscard]] bool QuickSearch(QWidget* parent, QuestionSearch& search, const QString& text, int tree, bool answersToo,
                               QLabel* progress = nullptr, int node = 0);

/// The last search once more, as after a change of filters.
[[nodiscard]] bool RepeatSearch(QWidget* parent, QuestionSearch& search);

/// Asks for search terms; for a box that was left blank.
void AskForSearchTerms(QWidget* parent);
