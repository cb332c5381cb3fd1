#pragma once

#include "platform/widgets/controls.h"
#include "testmaker/editor/pictures/work_picture.h"
#include "testmaker/editor/ui/delete_choice.h"

class PictureBox;
class StagingArea;

/// Makes one picture, for a description or a place in a text: a source on the left, what is to be kept on the right.
class DescriptionPictureWindow : public QDialog {
public:
    struct Outcome {
        /// Empty when it was deleted, or when a stored one was chosen.
        WorkPicture Picture{};
        bool IsChanged = false;
        bool IsSecured = false;
        DeleteChoice Deletion = DeleteChoice::Cancel;
        /// The picture that the teacher chose by its number.
        PictureId Stored{};
    };

    DescriptionPictureWindow(QWidget* parent, const OpenCourse& course, const QString& title, QString& imageFolder);

    /// Starts with the picture that is in place now.
    void ShowPresent(const WorkPicture& picture, PictureId id);

    /// Takes the outcome before the window closes. On false or a throw it stays open with the teacher's work.
    std::function<bool(const Outcome&)> Save;

    /// Asks before work is lost.
    void reject() override;

private:
    QWidget* BuildAreas();
    QWidget* BuildCommands();
    void ShowKept();
    void Keep(const WorkPicture& picture);
    void Delete();
    void ChooseById();
    void EditPicture();
    void Finish(const Outcome& outcome);

    const OpenCourse& course_;
    Outcome outcome_;

    StagingArea* staging_;
    PictureBox* kept_;
    QLabel* number_;
    QLabel* instructions_;
    QCheckBox* secure_;
    QToolButton* transfer_ = nullptr;
    QPushButton* editEquation_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* save_ = nullptr;
};

[[nodiscard]] DeleteChoice AskDescriptionDeletion(QWidget* parent);
