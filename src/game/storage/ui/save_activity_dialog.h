#pragma once

#include <QDialog>

#include <optional>

#include "database/course_database.h"
#include "game/model/game_state.h"
#include "questions/media/course_pictures.h"
#include "responders/answer_press.h"
#include "responders/device_choices.h"

class LoggedClicks;
class QLabel;
class WindowStack;
class QStackedWidget;
class StringCipher;

/// What a save needs to know of the program.
struct SaveActivityContext {
    const CourseDatabase& Course;
    const StringCipher& Cipher;
    UserId User;                           ///< The signed-on teacher, who owns new rows.
    ActivityTemplateId CurrentActivity{};  ///< The saved activity last loaded or saved; blank for none.
    QString PackageGuid;                   ///< Of the package the activity came from.
    QString CourseFolder;                  ///< Whose course.ini keeps the folder last saved to.
    QString ProgramFolder;
    QString WorkFolder;         ///< A private scratch folder for packages.
    CoursePictures Pictures{};  ///< The course's, for what a package takes along.
    bool OfficeEdition = false;
    int TeacherKeypad = 0;  ///< Whose remote works the dialog's Back and Next.
    WindowStack& Stack;     ///< Runs the dialog beside the companion windows.
    bool TellSaved = true;  ///< False when the caller tells the teacher that the activity was saved.
};

/// What was saved; the caller makes a new row its current activity.
struct SaveActivityResult {
    std::optional<ActivityTemplateId> Record;  ///< A new or overwritten row.
    QString File;                              ///< The file written, empty for none.
    /// One of the two places chosen kept the activity and the other did not; the dialog has said which in one box,
    /// so the caller adds no word of success.
    bool Incomplete = false;
};

/// Saves the running activity to the course's saved activities, to a file, or both, as the teacher chooses. It
/// offers first to overwrite the current saved activity of an activity being prepared, unless that is another
/// teacher's shared one; an overwrite then writes the file too while "Save to file" is ticked, and ends the save.
class SaveActivityDialog : public QDialog, public PressTarget, public OffersDeviceChoices {
public:
    enum class Destinations { Choose, FileOnly, DatabaseOnly };

    SaveActivityDialog(const SaveActivityContext& context, const GameState& game, QWidget* parent = nullptr);

    /// Runs the save: the pages for `Choose`, else straight to the one destination.
    SaveActivityResult Run(Destinations destinations = Destinations::Choose);

    /// The teacher's remote: its left arrow and Clear are the page's Back button, its right arrow Next; 1 and 2 take
    /// the page's first and second choice and leave the select key on Next, Up and Down move between the choices and
    /// the select key takes the one in focus. Other keypads and keys are refused.
    PressResult TakePress(const AnswerPress& press) override;
    /// The page's choices as 1 and 2 take them, ticked or not, and Next while Enter would press it. The overwrite
    /// page's chosen answer is left out: pressed again, by its digit or the select key, it is refused.
    [[nodiscard]] DeviceChoices ChoicesForDevice() const override;
    /// False from Next until the page or box that it leads to is on show, so that a press after it reaches that.
    [[nodiscard]] bool ReadyForPresses() const override { return !nextAsked_; }

    /// Writes a file, asking where; a package when the activity needs the teacher's own questions and he agrees.
    /// False when nothing was written.
    bool SaveToFile();
    /// Asks for a name and comment and stores a new row. False when cancelled.
    bool SaveToDatabase();

protected:
    /// Logs a click of the mouse on the dialog's buttons and choices before what it does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// How one half of a save ended; a failure's words for the teacher are in `failure_`, not yet shown.
    enum class Step { Saved, Cancelled, Failed };
    Step WriteFile();
    Step WriteRow();
    /// One half's own ending, as when it is the whole save: its failure, or `saved` where the dialog says so itself.
    void Tell(Step step, const QString& failure, const QString& saved);
    /// One box for a save to two places of which one failed: why, then what was kept.
    void TellHalfKept(const QString& failure, const QString& kept);

    QWidget* BuildOverwritePage();
    QWidget* BuildChoicePage();
    QWidget* BuildProgressPage();
    void ShowPage(QWidget* page);
    void ShowProgress(const QString& message);
    void Back();
    /// Next, once whatever asked for it (a key, a press, a click) has been taken and logged: the boxes that Next asks
    /// in then come after it in the log, as they came after it in the room.
    void AskNext();
    void Next();
    void Overwrite();

    const SaveActivityContext context_;
    const GameState& game_;
    /// The name the activity was given in the database, which a file saved with it is proposed under.
    QString savedName_;
    SaveActivityResult result_;
    QStackedWidget* pages_;
    QWidget* overwritePage_;
    QWidget* choicePage_;
    QWidget* progressPage_;
    QLabel* progress_ = nullptr;
    bool openedOnOverwrite_ = false;
    bool nextAsked_ = false;
    QString failure_;
    LoggedClicks* clicks_;
};
