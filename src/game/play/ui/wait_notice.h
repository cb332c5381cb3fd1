#pragma once

#include <QLabel>

/// What the class reads beneath the question while no key of theirs answers it, as on a question with no answers to
/// choose from: yellow words in a yellow box on black, as the question viewer's, wrapped where a line is too long.
/// Hidden while it has nothing to tell.
class WaitNotice : public QLabel {
public:
    explicit WaitNotice(QWidget* parent);

    /// Shows `text`, or hides the notice for an empty one.
    void Tell(const QString& text);
    /// The text at its size on a screen of 800 by 600 grown by `factor`, as the question grows with the screen.
    void Grow(double factor);
    /// Sizes the notice for a row `room` wide: on one line where that fits. Gives its height, 0 while it is hidden.
    int FitTo(int room);
};
