#pragma once

#include <QDialog>

#include <optional>

#include "database/course_database.h"
#include "game/model/game_state.h"
#include "responders/answer_press.h"

class QLineEdit;
class StringCipher;
class QListWidget;
class WindowStack;

/// The saved activities of one kind of game: start one, rename it, change its comment or delete it, export it to a
/// file or play one from a file. Another teacher's shared activity can only be started and exported.
class SavedActivitiesDialog : public QDialog, public PressTarget {
public:
    SavedActivitiesDialog(const CourseDatabase& course, const StringCipher& cipher, ActivityKind kind, UserId user,
                          int teacherKeypad, QWidget* parent = nullptr);

    /// The activity started, from the list or from a file, or nothing. Runs on `stack` when given, else modally.
    [[nodiscard]] std::optional<GameState> Choose(WindowStack* stack);

    void Rename();
    void EditComment();
    void Delete();
    void Export();
    /// Plays an activity file: true when one was chosen to be played.
    bool Import();
    void TakePress(const AnswerPress& press) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        ActivityTemplateId Id;
        QString Name;
        QString Comment;
    };
    void Fill();
    [[nodiscard]] const Entry* Selected();
    void ShowComment();

    const CourseDatabase& course_;
    const StringCipher& cipher_;
    ActivityKind kind_;
    UserId user_;
    int teacherKeypad_;
    QListWidget* list_;
    QLineEdit* comment_;
    std::vector<Entry> entries_;
    std::optional<ActivityTemplateId> chosen_;
    std::optional<GameState> imported_;
};
