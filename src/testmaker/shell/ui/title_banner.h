#pragma once

#include <QWidget>

class QLabel;

/// The strip across the top of the main window that says where the teacher is.
class TitleBanner : public QWidget {
public:
    TitleBanner();

    void Show(const QString& page, const QString& course, const QString& user);

private:
    QLabel* page_;
    QLabel* course_;
    QLabel* user_;
};
