#pragma once

#include <QDialog>

#include <optional>

#include "database/course_database.h"
#include "game/model/activity_kind.h"
#include "responders/answer_press.h"

class QLineEdit;
class QListWidget;
class WindowStack;

/// The saved activities of one kind of game: start one, rename it, change its comment or delete it. Another
/// teacher's shared activity can only be started.
class SavedActivitiesDialog : public QDialog, public PressTarget {
public:
    SavedActivitiesDialog(const CourseDatabase& course, ActivityKind kind, UserId user, int teacherKeypad,
                          QWidget* parent = nullptr);

    /// The activity started, or nothing. Runs on `stack` when given, else modally.
    [[nodiscard]] std::optional<ActivityTemplateId> Choose(WindowStack* stack);

    void Rename();
    void EditComment();
    void Delete();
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
    ActivityKind kind_;
    UserId user_;
    int teacherKeypad_;
    QListWidget* list_;
    QLineEdit* comment_;
    std::vector<Entry> entries_;
    std::optional<ActivityTemplateId> chosen_;
};
