#pragma once

#include <QTextEdit>

#include "questions/markup/display_markup.h"

/// Shows question markup read-only. For a whole question, show its QuestionMarkup.
class MarkupView : public QTextEdit {
public:
    explicit MarkupView(DisplayOptions options = {}, QWidget* parent = nullptr);

    const DisplayOptions& Options() const { return options_; }

    void SetMarkup(const QString& markup);
    const QString& Markup() const { return markup_; }

    /// From now on the text is as large as fits the view, up to `maxSize` points. 0 returns to the size of the options.
    void FitUpTo(int maxSize);
    int ShownSize() const { return shownSize_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void Render();

    DisplayOptions options_;
    QString markup_;
    int maxSize_ = 0;
    int shownSize_ = 0;
    QSize fittedArea_;
};
