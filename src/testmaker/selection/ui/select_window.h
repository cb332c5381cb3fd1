#pragma once

#include "testmaker/selection/selection_state.h"
#include "testmaker/selection/ui/selection_actions.h"
#include "testmaker/selection/ui/selection_commands.h"
#include "testmaker/shell/ui/shell.h"

class BalloonTip;
class ExamListPane;
class PreviewPane;
class QLabel;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QuestionGrid;
class SelectionToolbar;

/// The Select Questions Suite, where a teacher browses the bank and builds the current exam. It arranges the panels,
/// which follow one SelectionState.
class SelectWindow : public Suite {
public:
    explicit SelectWindow(Shell& shell);
    ~SelectWindow() override;

    [[nodiscard]] QList<QMenu*> Menus() override;
    void Arrive(Arrival arrival) override;
    [[nodiscard]] bool MayLeave() override;
    [[nodiscard]] QString HelpTopic() const override { return u"selection"_qs; }
    /// The visible control that a hint speaks of, at which its balloon points; none for a hint about no control.
    [[nodiscard]] QWidget* HintedControl(const QString& tip) const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildOptionsMenu();
    void AddDisplayOrders(QMenu* menu);
    QMenu* BuildEntryMenu();
    QWidget* BuildMainArea();
    QWidget* BuildSidePane();
    QWidget* BuildBottomBar();

    void FollowView();
    void FollowQuestion();
    void SetGridView(bool on);
    void SetExpanded(bool on);
    void FitPreviewWidth();
    void MoveDivider(int distance);
    void KeepPreviewShare();
    void DisplayHint();

    Shell& shell_;
    Workspace& work_;
    SelectionState state_;
    BankBrowser* browser_;
    SelectionCommands commands_;
    SelectionActions actions_;
    PreviewPane* preview_;
    QuestionGrid* grid_;
    ExamListPane* examList_;
    QMenu* options_ = nullptr;
    QMenu* catalogues_;
    QAction* gridView_ = nullptr;
    QAction* expand_ = nullptr;
    SelectionToolbar* toolbar_ = nullptr;
    QSplitter* columns_ = nullptr;
    QStackedWidget* side_ = nullptr;
    QWidget* searchResults_ = nullptr;
    QLabel* searchTerms_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* toggleView_ = nullptr;
    QList<QPushButton*> stepButtons_;
    BalloonTip* hint_ = nullptr;

    bool started_ = false;
    SelectionView shownView_ = SelectionView::Browsing;
    /// Of the main area, unless the question needs more.
    double previewShare_ = 0.62;
    bool expanded_ = false;
    bool wasFullWidth_ = false;
};
