#pragma once

#include <QWidget>

#include "printing/print_settings.h"

class PageView;
class QLabel;
class QStackedWidget;
class QToolButton;
class SelectionState;
struct Question;

/// The current question as it will print, with what is known about it.
class PreviewPane : public QWidget {
    Q_OBJECT

public:
    /// `tools` get a button each below the question, for as long as they are visible.
    PreviewPane(const SelectionState& state, const PrintSettings& settings, const QList<QAction*>& tools);

    /// What stands in the question's place while nothing is listed.
    void SetEmptyText(const QString& text, const QColor& color);
    /// Leaves the pictures out.
    void SetTextOnly(bool on);
    [[nodiscard]] bool IsTextOnly() const { return textOnly_; }
    /// Held to the limits, and remembered. The page is shown larger where the panel has room for it.
    void SetZoom(int percent);
    /// The zoom chosen, at which the panel asks for its width.
    [[nodiscard]] int Zoom() const { return chosenZoom_; }
    /// Draws the question again if the print settings are no longer those that it was drawn with.
    void FollowSettings();

    /// Whether the question runs across the page and not in a column.
    [[nodiscard]] bool IsFullWidth() const { return fullWidth_; }
    /// The width in which the question needs no scrolling sideways.
    [[nodiscard]] int WantedWidth() const;

signals:
    /// The question has been drawn anew, or at another zoom.
    void Drawn();

private:
    QWidget* BuildTopBar();
    void Redraw();
    void ShowFacts();
    void ShowQuestion(const Question& question);
    void ShowNote(const QString& text, const QColor& color);
    void UpdatePageButtons();
    void FollowPanel(int percent);

    const SelectionState& state_;
    const PrintSettings& settings_;
    PrintSettings drawnSettings_;
    QString emptyText_;
    QColor emptyColor_;
    bool textOnly_ = false;
    bool fullWidth_ = false;
    int chosenZoom_ = 100;

    PageView* page_;
    QLabel* note_;
    QStackedWidget* body_;
    QLabel* skills_;
    QLabel* sourceExam_;
    QWidget* topBar_ = nullptr;
    QLabel* position_ = nullptr;
    QLabel* difficulty_ = nullptr;
    QLabel* selected_ = nullptr;
    QLabel* generated_ = nullptr;
    QToolButton* previousPage_ = nullptr;
    QToolButton* nextPage_ = nullptr;
};
