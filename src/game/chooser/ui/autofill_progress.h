#pragma once

#include <QWidget>

class QProgressBar;

/// How far the random fill of a board has come, shown over the board while it runs.
class AutofillProgress : public QWidget {
public:
    explicit AutofillProgress(QWidget* parent = nullptr);

    /// `done` of `total` places filled. Hidden before the first and after the last; while it shows, the bar is drawn at
    /// each step, so that it moves during the fill, and nothing else is handled until the fill is over.
    void ShowProgress(int done, int total);
    /// The share, 0 to 1, that the bar shows.
    void ShowFraction(double fraction);

private:
    QProgressBar* bar_;
};
