#pragma once

#include <QDialog>

#include <optional>

#include "database/course_database.h"
#include "game/model/game_state.h"
#include "responders/answer_press.h"

class QListWidget;
class StringCipher;
class WindowStack;

/// One line of a list window and what it stands for.
struct ListEntry {
    QString Text;
    int Id = 0;
};

/// A modal list to choose one entry from, worked by the mouse or the teacher's remote (up, down, Enter; left
/// cancels).
class ActivityListDialog : public QDialog, public PressTarget {
public:
    ActivityListDialog(const QString& name, const QString& caption, const QString& prompt,
                       const std::vector<ListEntry>& entries, int teacherKeypad, QWidget* parent = nullptr);

    /// The chosen entry's id, or nothing when cancelled. Runs on `stack`.
    [[nodiscard]] std::optional<int> Choose(WindowStack& stack);

    PressResult TakePress(const AnswerPress& press) override;

private:
    QListWidget* list_;
    std::vector<ListEntry> entries_;
    int teacherKeypad_;
};

/// The stored sessions of the course, newest first, with their dates.
[[nodiscard]] std::vector<ListEntry> SessionEntries(const CourseDatabase& course);
