#pragma once

#include <QWidget>

/// The picture shown while the program starts: the product, the brand and the version, centred, without a frame.
class SplashWindow : public QWidget {
public:
    explicit SplashWindow(const QString& brand);

    /// What start-up is doing, under the title.
    void SetStep(const QString& step);

private:
    class QLabel* step_;
};
