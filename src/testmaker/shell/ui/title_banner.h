#pragma once

#include <QWidget>

class QLabel;

/// The strip across the top of a full-size window that says where the teacher is.
class TitleBanner : public QWidget {
public:
    TitleBanner();

    /// `subject` is the course or exam that is being worked on.
    void Show(const QString& page, const QString& subject, const QString& user);

private:
    QLabel* page_;
    QLabel* subject_;
    QLabel* user_;
};
