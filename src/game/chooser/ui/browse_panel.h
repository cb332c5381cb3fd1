#pragma once

#include <QWidget>

#include "game/chooser/question_kinds.h"
#include "questions/search/question_search.h"
#include "trees/question_order.h"

class ChooserState;
class FamilyTree;
class FamilyTreeNavigator;
class OpenCourse;
class QPushButton;
class QTabWidget;
class QuestionPreview;
class SearchResultsPane;
struct TreePreferences;

/// The bank as the chooser browses it: the category tree on one tab, the results of a search on the other, and
/// stepping through either. Each question reached is shown in the preview. The references must outlive the panel.
class BrowsePanel : public QWidget {
    Q_OBJECT

public:
    enum class Source { Tree = 1, Search = 2 };

    BrowsePanel(const OpenCourse& course, TreePreferences& trees, ChooserState& state, QuestionPreview& preview,
                QWidget* parent = nullptr);
    ~BrowsePanel() override;

    /// Reads the trees afresh and starts from the tree, with no question remembered for either source.
    void Start();

    [[nodiscard]] FamilyTreeNavigator& Navigator() const { return *navigator_; }
    [[nodiscard]] FamilyTree& CurrentTree() const;
    [[nodiscard]] QuestionSearch& Search() { return search_; }
    /// The kinds of question offered, which the kind buttons and the game change.
    [[nodiscard]] QuestionKinds& Filter() { return filter_; }
    /// The bank's questions that the activity may take now.
    [[nodiscard]] const QuestionTest& Usable() const { return usable_; }
    /// The category whose questions are being browsed; node 0 for none.
    [[nodiscard]] StandardKey ViewedNode() const;
    [[nodiscard]] Source BrowseSource() const { return source_; }

    void SetBrowseSource(Source source);
    void Previous();
    void Next();
    /// Steps through one kind only, going back to the question of that kind last shown when the other kind was
    /// stepped through last.
    void StepByKind(TreeDirection direction, bool freeResponse);
    /// With `recount` the category's questions are counted again, as after an edit.
    void UpdateQuestionCount(bool recount);
    [[nodiscard]] const QString& CountText() const { return countText_; }

    /// The buttons that step by kind on a board, for the window to place: previous and next multiple-choice, then
    /// previous and next free-response question.
    [[nodiscard]] std::vector<QPushButton*> MakeKindButtons();

    /// A board column was chosen: the search is emptied and the tree browsed again.
    void ClearSearch();

    /// As wide as the tree wants, whatever the search's results and sentence would take.
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    /// "Question 4 of 12", or "Archived Question" for a question that is not filed where it is browsed.
    void CountChanged(const QString& text);

private:
    void NodeChosen(FamilyTree* tree, QuestionId first, bool skip);
    void ResultChosen();
    void ForgetSearchPlaceOfOtherQuestion();
    void TabPicked(int tab);
    void Show(QuestionId question, bool plain = false);
    /// The step that a source gives; -1 at the end of a search's results.
    [[nodiscard]] int StepFrom(Source source, TreeDirection direction, bool& stop);
    void OfferToBrowseAll(TreeDirection direction);
    [[nodiscard]] QString PlaceName() const;

    const OpenCourse& course_;
    ChooserState& state_;
    QuestionPreview& preview_;
    QuestionKinds filter_;
    QuestionTest usable_;
    QuestionSearch search_;
    FamilyTreeNavigator* navigator_;
    SearchResultsPane* results_;
    QTabWidget* tabs_;

    Source source_ = Source::Tree;
    /// Only while a source is being switched: show the question remembered for the source entered.
    bool enteringSaved_ = false;
    QuestionId savedQuestion_;
    bool searched_ = false;
    struct KindPlace {
        QuestionId Question;
        int Node = 0;
    };
    KindPlace lastChoice_;
    KindPlace lastFree_;
    bool browsingFree_ = false;
    /// The category last counted, under which kinds of question, and its count.
    StandardKey countedNode_{-1, -1};
    QuestionKinds countedKinds_;
    int count_ = 0;
    QString countText_;
};
