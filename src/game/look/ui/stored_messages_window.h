#pragma once

#include <QDialog>

#include <vector>

class Installation;
class QComboBox;

/// The remembered answers to the questions that a teacher may have told the program to stop asking, one row each,
/// "Ask me each time" when none is remembered. OK stores every row; Cancel stores nothing.
class StoredMessagesWindow : public QDialog {
public:
    StoredMessagesWindow(QWidget* parent, const Installation& installation);

private:
    struct Choice {
        int MessageType;
        QComboBox* Choices;
    };

    void Store();

    const Installation& installation_;
    std::vector<Choice> rows_;
};
