#pragma once

#include <QLabel>
#include <QScrollBar>
#include <QTextEdit>
#include <QTextFormat>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "database/question.h"
#include "questions/display/panel/panel_layout.h"
#include "questions/display/panel/ui/panel_media.h"
#include "questions/markup/display_markup.h"

class CoursePictures;
struct PanelLoad;

/// The colours of the panel, which belong to the program that shows it.
struct PanelColors {
    /// Answer bars 1 to 5, and the labels of picture answers 1 to 4: each answer's colour as the game's answer shares
    /// and cells show it, so that a class sees one colour per answer. An answer's text that would not read on its bar
    /// is shaded until it does.
    std::array<QColor, 5> Bars{QColor(0, 192, 0), QColor(255, 0, 0), QColor(0, 0, 255), QColor(255, 128, 0),
                               QColor(255, 0, 255)};
    QColor Background = Qt::white;
    /// The correct answer's text, bold wherever it is revealed: a dark green, read on white from the back of a room.
    QColor Right = QColor(0, 100, 0);
    QColor Wrong = QColor(255, 0, 0);
    QColor CorrectLabel = QColor(0, 192, 0);
};

/// One question shown to a class: its text with the answers, its picture or player, answer pictures, answer bars,
/// the highlight of one answer and the marks of a right or wrong response. Long questions scroll as a whole.
class QuestionPanel : public QWidget {
    Q_OBJECT

public:
    explicit QuestionPanel(QWidget* parent = nullptr);
    ~QuestionPanel() override;

    void SetColors(const PanelColors& colors);
    void SetOptions(const DisplayOptions& options);
    /// Shows the questions loaded from now on at that size in points, however much room they have; 0 fits them.
    void SetFixedFontSize(int points) { fixedFontSize_ = points; }
    /// Lets the questions grow beyond the panel's usual largest sizes by `factor`, for a panel that fills a screen
    /// larger than the one the game was designed for; 1 keeps those sizes. A question on show is laid out again.
    void SetTextGrowth(double factor);
    /// Replaces the media control; the panel owns it. Without one, the panel shows pictures itself.
    void SetMedia(std::unique_ptr<PanelMedia> media);
    PanelMedia& Media() const { return *media_; }

    const Question* Shown() const { return question_ ? &*question_ : nullptr; }
    const QString& AnswerOrder() const { return answerOrder_; }
    PanelLayout Layout() const { return layout_; }
    QTextEdit& Text() const { return *text_; }
    int FontSize() const { return fontSize_; }

    /// Shows a text with its answers two to a paragraph over the whole panel, with no picture, at the largest size up
    /// to 60 that fits; `correct` (from 1) in bold and the correct answer's colour when `showCorrect`. With fewer than
    /// two answers and the correct one not shown, no answers are written and the session's free-response flag goes on.
    /// Bars and highlights find the answers as after a load; the question the panel last loaded is forgotten, and no
    /// question's number shows.
    void DisplayQuestion(PanelSession& session, const QString& text, const QStringList& answers, int correct,
                         bool showCorrect, DisplayLabelStyle labels);

    void EnableAnswerBars(int mostAnswers);
    void DisableAnswerBars();
    bool AnswerBarsEnabled() const;
    /// Shows answer n over itself on a colour; nothing shows where the question has no answer n.
    void HighlightAnswer(int answer, const QColor& color);
    /// Whether HighlightAnswer would show answer n: the text of the question shown has it, laid out.
    [[nodiscard]] bool CanHighlight(int answer) const;
    /// The answer that HighlightAnswer shows over itself now; 0 while none is.
    [[nodiscard]] int HighlightedAnswer() const { return highlighted_; }
    /// Marks the correct answer green and a different chosen one red; 0 for either leaves it unmarked.
    void HighlightRightWrong(int correct, int chosen);
    void UnHighlight();
    /// Whether the question loaded last has picture answers, whose captions stand below the pictures.
    bool HasAnswerPictures() const { return question_ && question_->HasAnswerPictures(); }
    /// The caption of picture answer 1 to 4 on a colour; white with black text is how it is loaded.
    void ColorPictureAnswerCaption(int answer, const QColor& background, const QColor& text);
    /// Where answer n, as shown, stands on the panel, in the panel's coordinates: its text as laid out now, or its
    /// picture with its caption. Empty when the question shown has no such answer.
    QRect AnswerArea(int answer) const;

    /// Where the class reads on the panel as it stands, in `in`'s coordinates (a widget the panel lies in): each line
    /// of the question's text as far as its letters reach, its picture or player and its picture answers with their
    /// captions, as far as each is on show. Nothing while the panel is not on show.
    [[nodiscard]] std::vector<QRect> ReadingAreas(const QWidget& in) const;

    /// Each true when the question moved on the screen: false at its end, or when it fits and does not scroll.
    bool ScrollUp();
    bool ScrollDown();
    bool ScrollToBottom();
    void RestoreScroll();
    bool Scrolls() const;
    /// Whether a step down, or up, would move the question: it is taller than the panel and not at that end.
    [[nodiscard]] bool CanScroll(bool down) const;

    /// Draws up to `rows` more rows of the text's picture while the panel is not on show, so that showing a question
    /// loaded ahead of its turn costs little; true once all is drawn (see KeptTextEdit::DrawAhead).
    bool DrawAhead(int rows);
    /// Makes room now for drawing a text and a picture as large as the window, so that the first question shown
    /// does not take it in the frame that shows it.
    void ReserveDrawing();
    /// Tells the hidden panel, and each part of it that is to show with it, the size it will show at, as showing it
    /// would: a question loaded into a hidden panel is laid out at its width only once told, and only then drawn
    /// ahead. Nothing for parts told already; on a panel on show, nothing.
    void TakeSizeWhileHidden();

    /// Shows a message in place of a question; `nodeType` 4 offers to make questions.
    void ShowForBlankQuestion(int nodeType);
    void SetDisabled(bool disabled) { disabled_ = disabled; }
    /// Lets the teacher draw over the question with the left button; the lines go with the next question.
    void EnableDrawing(bool enabled) { drawing_ = enabled; }
    /// The lines drawn over the question, in the text's coordinates.
    const std::vector<QPolygon>& Drawing() const;

signals:
    /// Answer n, as shown, was clicked: on the text or on a picture answer.
    void AnswerClicked(int answer);
    void TextClicked();
    void TextDoubleClicked();
    /// A key went down in the panel, its question text or its media, for the screen that shows the panel.
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void NoQuestionsClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Whether `key` is one of its parts' that was told already and is on its way up through the panel.
    [[nodiscard]] bool TellsAgain(const QKeyEvent& key) const;

private:
    void PlaceNoQuestions();
    friend PanelLoad LoadQuestionIntoPanel(QuestionPanel&, PanelSession&, const Question&, const QuestionMarkupOptions&,
                                           const CoursePictures&, PanelStatus, int, bool);

    void Arrange(const PanelArrangement& arrangement);
    void ResetScroll(bool remember);
    void AddScrollBar();
    void PlaceScrollBar();
    /// The question's number at its size for the text's growth.
    void SizeQuestionId();
    void PlaceQuestionId();
    void SetQuestionId(const QString& id);
    void ShowAnswerBox(QTextEdit& box, int answer, const QColor& text, const QColor& background, bool bold);
    /// Writes the answer at `position`, as shown, in the correct answer's colour where the text itself reveals it.
    void ColorCorrectAnswer(int position);
    /// Lays the question on show out again at the panel's size and text growth, with its bars and marks as they were.
    void LayOutAgain();
    /// Lays the bars shown under their answers as the text stands.
    void PlaceBars();
    void KeepBarsClearOfQuestionId();
    /// Narrows a sound's player at the panel's foot about its middle, so that it ends short of the question's number.
    void KeepPlayerClearOfQuestionId();
    /// The boxes of the right and the wrong answer marked.
    void ShowMarks();
    /// Gives the letters of each answer on a bar a shade that reads on it, the marked answers theirs first, and takes
    /// the shades back.
    void ShadeAnswersOnBars();
    void UnshadeAnswers();

    DisplayOptions options_;
    PanelColors colors_;
    /// Lays the question out again when the panel changes size.
    std::function<void()> relayout_;
    std::optional<Question> question_;
    QString answerOrder_;
    /// Of the text shown, for the bars and the marks.
    int answerCount_ = 0;
    PanelLayout layout_ = PanelLayout::TextOnly;
    int fontSize_ = 0;
    int fixedFontSize_ = 0;
    double textGrowth_ = 1;
    bool disabled_ = false;
    /// The key of a part of the panel that was told already, on its way up through the panel.
    struct PassedOn {
        const QEvent* Event = nullptr;
        quint64 Time = 0;
    } passedOn_;
    bool drawing_ = false;
    bool mediaShown_ = false;
    int rememberedScroll_ = 0;
    PanelScroll scroll_;

    QWidget* container_;
    std::array<QWidget*, 5> bars_{};
    /// The answers' letters as they were before they took shades that read on their bars: where, and their colour.
    struct ShadedRun {
        int At = 0, Length = 0;
        QTextCharFormat Before;
    };
    std::vector<ShadedRun> shadedOnBars_;
    /// The right and the wrong answer marked on the question, 0 for none.
    int markedRight_ = 0, markedWrong_ = 0;
    int highlighted_ = 0;
    /// How many answers have a bar while the bars show.
    int barCount_ = 0;
    QTextEdit* text_;
    std::unique_ptr<PanelMedia> media_;
    std::array<QLabel*, 4> answerPictures_{};
    std::array<QLabel*, 4> answerLabels_{};
    QTextEdit* highlight_;
    QTextEdit* wrong_;
    QScrollBar* scrollBar_;
    QLabel* questionId_;
    QLabel* noQuestions_;
    class Ink;
    Ink* ink_;
};

/// What LoadQuestionIntoPanel reports.
struct PanelLoad {
    int AnswersAllowed = 4;  ///< 5 for a media-only question, which has no answers to show.
    QString Message{};       ///< For the teacher, when the media could not be loaded; the text is shown all the same.
};

/// Shows a question of the course: chooses its layout from its media, fits the text and places the answers. The
/// answers follow the answer order of `shown`, as do the bars and highlights; its shared passage and dictation are
/// taken too, the rest comes from the status.
PanelLoad LoadQuestionIntoPanel(QuestionPanel& panel, PanelSession& session, const Question& question,
                                const QuestionMarkupOptions& shown, const CoursePictures& pictures, PanelStatus status,
                                int answersAllowed = 4, bool layOut = true);
