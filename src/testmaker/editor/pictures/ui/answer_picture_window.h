#pragma once

#include "platform/widgets/controls.h"
#include "testmaker/editor/pictures/work_picture.h"
#include "testmaker/editor/ui/delete_choice.h"

class Installation;
class PictureBox;
class StagingArea;

/// The picture of one answer. All of it moves together when an earlier answer's picture is deleted.
struct AnswerPicture {
    // What the draft has.
    PictureId Id{};
    std::optional<PendingPicture> Pending{};

    WorkPicture Picture{};
    /// Picture is no longer what the draft has.
    bool IsChanged = false;
    /// The answer of the draft that this was when the window opened, so that the correct answer's mark can follow it
    /// when an earlier one is deleted. None for a slot emptied by a deletion.
    std::optional<size_t> From{};
};

/// Makes the pictures of a question's answers, each cropped from one staging area or pasted.
class AnswerPictureWindow : public QDialog {
public:
    struct Outcome {
        std::vector<AnswerPicture> Answers{};
        /// How far "Delete All" was to go, if it was used.
        DeleteChoice Deletion = DeleteChoice::Cancel;
        bool IsSecured = false;
    };

    /// `answers` has one entry for each answer that the course allows.
    AnswerPictureWindow(QWidget* parent, const Installation& installation, std::vector<AnswerPicture> answers,
                        QString& imageFolder);

    /// Takes the outcome before the window closes. On false or a throw it stays open with the teacher's work.
    std::function<bool(const Outcome&)> Save;

    /// Asks before work is lost.
    void reject() override;

private:
    struct AnswerControls {
        PictureBox* Picture;
        QRadioButton* Option;
        QLabel* Number;
    };

    QWidget* BuildAnswers();
    QWidget* BuildCommands();
    void ShowAnswers();
    void Select(size_t index);
    void Put(const WorkPicture& picture);
    void EditPicture();
    void ChooseByIds();
    void DeleteSelected();
    void DeleteAll();
    void Finish(const Outcome& outcome);
    [[nodiscard]] AnswerPicture& Selected() { return outcome_.Answers[selected_]; }

    const Installation& installation_;
    Outcome outcome_;
    size_t selected_ = 0;

    StagingArea* staging_;
    QLabel* instructions_;
    std::vector<AnswerControls> controls_;
    QPushButton* editEquation_ = nullptr;
};
