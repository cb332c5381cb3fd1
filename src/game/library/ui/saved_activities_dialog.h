#pragma once

#include <QDialog>

#include <functional>
#include <optional>

#include "database/course_database.h"
#include "game/library/ui/package_opener.h"
#include "game/model/game_state.h"
#include "responders/answer_press.h"

class QLineEdit;
class QPushButton;
class StringCipher;
class QLabel;
class QListWidget;
class WindowStack;

/// The saved activities of one kind of game: start one, rename it, change its comment or delete it, export it to a
/// file or play one from a file. Another teacher's shared activity can only be started and exported. The paper tests'
/// list holds the quick tests too.
class SavedActivitiesDialog : public QDialog, public PressTarget {
public:
    SavedActivitiesDialog(const CourseDatabase& course, const StringCipher& cipher, ActivityKind kind, UserId user,
                          int teacherKeypad, QWidget* parent = nullptr);

    /// Opens an activity's questions in its editor; the window stays open, and lists anew what the editor saved.
    using Viewer = std::function<void(GameState& game)>;
    /// Lets the teacher choose an exam of the test maker's vault; nothing when none was chosen.
    using ExamChooser = std::function<std::optional<ExamId>(QWidget* window)>;

    /// "View Activity" opens the chosen activity with `viewer`; without one (as when resuming) it is disabled.
    void OfferView(Viewer viewer);
    /// The list is of games to resume, and says so over it; a game kept in the middle of play is the one selected.
    void SayResuming();
    /// Opens a portable activity chosen under Import from File, which becomes one of the course's saved activities;
    /// without one, packages are not offered.
    using PackageOpener = std::function<std::optional<OpenedActivity>(const QString& path, QWidget* window)>;
    void OfferPackages(PackageOpener opener) { packages_ = std::move(opener); }
    /// Keeps an activity read from a file among the saved activities, through the save dialog.
    using Keeper = std::function<void(const GameState& game, QWidget* window)>;
    /// An activity file imported is offered to be kept in the database; without a keeper it is not.
    void OfferKeeping(Keeper keeper) { keeper_ = std::move(keeper); }
    /// For a hard-copy test, shows the button that plays an exam of the vault; the window then shows even when no
    /// activity is saved.
    void OfferVaultExams(ExamChooser chooser, QString supportTelephone);

    /// The activity started, from the list, from a file or from the vault, or nothing. Runs on `stack`.
    [[nodiscard]] std::optional<GameState> Choose(WindowStack& stack);
    /// The saved activity that Choose started, from the list or as the activity a package became; nothing for one from
    /// any other file or the vault.
    [[nodiscard]] std::optional<ActivityTemplateId> Started() const { return imported_ ? importedSaved_ : chosen_; }
    /// The activity file that Choose started, chosen under Import from File; empty for any other, a package too.
    [[nodiscard]] QString ImportedFile() const { return imported_ ? importedFile_ : QString(); }

    void Rename();
    void EditComment();
    void Delete();
    void View();
    void Export();
    /// Plays an exam of the vault: true when one was read.
    bool PlayVaultExam();
    /// Plays an activity file: true when one was chosen to be played.
    bool Import();
    PressResult TakePress(const AnswerPress& press) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        ActivityTemplateId Id;
        QString Name;
        QString Comment;
        /// Kept in the middle of play, to be gone on with.
        bool KeptInPlay = false;
    };
    /// Lists the activities; the first one selected, or, when resuming, the first one kept in the middle of play.
    void Fill();
    /// Starts the activity chosen in the list, unless it cannot be played in this course, which is said.
    void StartSelected();
    [[nodiscard]] const Entry* Selected();
    void ShowComment();

    const CourseDatabase& course_;
    const StringCipher& cipher_;
    ActivityKind kind_;
    UserId user_;
    int teacherKeypad_;
    QLabel* caption_;
    QListWidget* list_;
    QLineEdit* comment_;
    QPushButton* view_;
    QPushButton* vault_;
    Viewer viewer_;
    ExamChooser examChooser_;
    PackageOpener packages_;
    Keeper keeper_;
    QString supportTelephone_;
    std::vector<Entry> entries_;
    bool resuming_ = false;
    std::optional<ActivityTemplateId> chosen_;
    std::optional<GameState> started_;
    /// The saved activities that could not be read, in the teacher's words; empty when all could.
    QString unreadable_;
    std::optional<GameState> imported_;
    QString importedFile_;
    std::optional<ActivityTemplateId> importedSaved_;
};
