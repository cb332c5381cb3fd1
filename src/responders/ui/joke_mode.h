#pragma once

#include <QObject>
#include <QTimer>

#include "platform/system/random_source.h"

class QWidget;

/// The hidden joke of the about window: for the rest of the run the captions of the window in front scroll, now and
/// then the window shakes, and once in a while a nonsense message appears.
class JokeMode : public QObject {
    Q_OBJECT

public:
    /// `front` gives the window in front, or null.
    JokeMode(std::function<QWidget*()> front, RandomSource& random, QObject* parent = nullptr);

    void Start();
    /// One step of each; the timers call them.
    void ScrollCaptions();
    void Shake();

private:
    std::function<QWidget*()> front_;
    RandomSource& random_;
    QTimer scroll_;
    QTimer shake_;
    int wait_ = 0;
    int shaking_ = 0;
};
