#pragma once

#include <QWidget>

#include "questions/display/panel/ui/question_panel.h"
#include "trees/tree_browsing.h"

class ChooserState;
class Game;
class ManualDrag;
class OpenCourse;
class QLabel;
class QPushButton;
class SoundHandler;

/// What the preview shows questions with. All must outlive it.
struct PreviewContext {
    const OpenCourse& Course;
    ChooserState& State;
    /// Null when nothing can be read aloud.
    SoundHandler* Sound = nullptr;
    /// Why nothing can be read aloud; empty when speech works.
    QString SpeechProblem{};
};

/// The question that the chooser's state shows, as the class will see it, with its catalog number, its difficulty,
/// where it stands among those browsed, a toggle for the correct answer and a voice. It follows the state: every
/// part of the window shows a question through `ChooserState::Show`.
class QuestionPreview : public QWidget {
    Q_OBJECT

public:
    explicit QuestionPreview(PreviewContext context, QWidget* parent = nullptr);

    /// Whether the correct answer is marked; it stays so from question to question.
    [[nodiscard]] bool CorrectShown() const { return correctShown_; }
    void SetCorrectShown(bool shown);
    /// Takes the correct answer's toggle away for as long as the preview lives, and shows every question plain.
    void WithdrawCorrectToggle();
    /// Shows the question; `plain` leaves its correct answer unmarked this once, whatever the toggle says.
    void Display(QuestionId question, bool plain = false);
    /// Draws the question on show again, as after an edit.
    void Redisplay();

    /// What a blank question is shown with: an offer to generate questions for a node of math activities.
    void SetBlankNodeKind(SpecialNode kind);
    /// Shows the button that generates more questions like the one on show.
    void SetGenerateOffered(bool offered);
    /// "Question 4 of 12" beside the difficulty.
    void SetCountText(const QString& text);

    /// Lets the teacher drag the shown question out of the preview, as the kind "preview" with its number, from its
    /// text as well as from the panel around it; `icon` is the drag's.
    void EnableDragging(ManualDrag& drag, const QPixmap& icon);

    /// What the speak button reads for the question on show.
    [[nodiscard]] QStringList SpokenTexts() const;
    void Speak();
    void StopSpeaking();

    [[nodiscard]] QuestionPanel& Panel() const { return *panel_; }

signals:
    /// The question's text was double-clicked: a sequence adds the shown question.
    void AddShownRequested();
    /// "Generate More Questions Like This", or a click on the offer of an empty math node.
    void GenerateRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Load();
    void ShowCorrectAnswerPopup(const Question& question);
    void UpdateToggle();

    PreviewContext context_;
    PanelSession session_;
    SpecialNode blankKind_ = SpecialNode::None;
    bool correctShown_ = false;
    bool toggleOffered_ = true;
    bool plainOnce_ = false;
    /// Whether any question, or the blank one, has been drawn.
    bool loaded_ = false;

    QuestionPanel* panel_;
    QLabel* questId_;
    QLabel* difficulty_;
    QLabel* count_;
    QPushButton* correctOff_;
    QPushButton* correctOn_;
    QPushButton* speakerOn_;
    QPushButton* speakerOff_;
    QLabel* correctPopup_;
    QPushButton* generate_;
};
