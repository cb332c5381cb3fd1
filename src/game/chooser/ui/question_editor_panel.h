#pragma once

#include <QPointer>
#include <QWidget>

#include <array>

#include "game/chooser/question_editing.h"
#include "platform/widgets/window_stack.h"
#include "trees/tree_preferences.h"

class DraftTextEditor;
class EditorMediaPanel;
class MarkupEditor;
class QButtonGroup;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QToolButton;
class Scheduler;

/// Selects the word at `position`: the characters between blanks. Just before a blank, the word after it.
void SelectWord(QTextEdit& editor, int position);

/// Whether the editors act on a key. Typed characters always go on; of the keys without one, only the arrows,
/// Delete and Backspace, cut, copy and paste by Shift and Insert, and the formatting menu's own Ctrl keys do. The
/// rest (Home, Page Down, Ctrl+Left, Ctrl+A, Tovrel's layout keys) do nothing here.
[[nodiscard]] bool GameEditorTakesKey(const QKeyEvent& key);

/// The editor of the teacher's own questions that covers the chooser while a question is written: its type, texts,
/// answers, correct answer, medium and classification, the preview, saving and deleting. It changes no board or
/// list; it tells the window by its signals, and the window decides. Course and user must outlive it.
class QuestionEditorPanel : public QWidget {
    Q_OBJECT

public:
    /// The capture bar's drawing board runs on `time`; without it the bar offers no tools.
    QuestionEditorPanel(const OpenCourse& course, const SignedOnUser& user, QWidget* parent = nullptr,
                        Scheduler* time = nullptr);
    ~QuestionEditorPanel() override;

    [[nodiscard]] QuestionEditing& Editing() { return editing_; }
    /// The windows that the editor opens (the preview, the classification, the fraction, special characters and the
    /// sound recorder) stand on `windows`, where the remote of `teacherKeypad` closes them, and grow with the screen as
    /// the class's pages do; without, the others are modal to the application, at their own size, and the preview,
    /// which stands only on the stack, refuses to open.
    void SetWindows(WindowStack* windows, int teacherKeypad);
    /// The "&Formatting" menu, which the window shows in its menu bar while the editor is open.
    [[nodiscard]] QMenu& FormattingMenu() const { return *formatting_; }

    /// Empties the editor for a new question.
    void StartNewQuestion();
    /// False, changing nothing, when the bank has no such question.
    bool OpenQuestion(QuestionId id);

    /// Checks, asks and writes; false when the teacher was told why not or turned back. The editor stays open then.
    bool Save();
    /// Leaves without writing.
    void Cancel();
    void DeleteQuestion();
    void PreviewQuestion();
    /// Takes a picture as the medium, or else a whole question, from the clipboard.
    void PasteFromClipboard();
    void ChooseClassification();

    /// Applies the type of the type list.
    void ApplyQuestionType(AnswerPanel panel);

    /// What the boxes hold now.
    [[nodiscard]] EditorContent Content() const;

signals:
    /// The question was written; a new one when `isNew`.
    void Saved(QuestionId id, bool isNew);
    /// The teacher left without saving; the question to show again, blank for a new one.
    void Cancelled(QuestionId shown);
    /// The teacher confirmed the deletion, which is about to happen: the window moves off the question.
    void AboutToDelete(QuestionId id);
    /// The question is gone from the bank; the window takes it off the board or list.
    void Deleted(QuestionId id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The classification window, without reference tables; true after OK.
    bool Classify();
    static constexpr QSize kPictureSize{150, 110};

    struct PictureSlot {
        QLabel* Picture;
        QPushButton* Load;
        QRadioButton* Mark;
    };

    void ShowContent(const EditorContent& content);
    void ShowAnswers(const EditorContent& content);
    void RefreshAnswerMarks(bool clearEmpty);
    void LoadPictureAnswer(int slot);
    void ShowPictureAnswer(int slot, const QString& file);
    void SetCurrentEditor(MarkupEditor* editor);
    void SyncStyleButtons();
    [[nodiscard]] std::array<MarkupEditor*, 7> Editors() const;
    [[nodiscard]] QString CaptureScreen();
    [[nodiscard]] bool CheckAnswers(EditorContent& content);
    [[nodiscard]] bool ChooseSaveTarget(SaveTarget& target);

    const OpenCourse& course_;
    Scheduler* time_;
    WindowStack* windows_ = nullptr;
    int teacherKeypad_ = 0;
    DialogRun dialogRun_;
    QuestionEditing editing_;
    TreePreferences trees_;
    std::array<PictureAnswer, kPictureAnswerCount> pictures_{};
    QPointer<MarkupEditor> current_;
    /// The font slot that letters are typed in.
    int typingSlot_ = 0;

    QComboBox* type_;
    QLabel* questionId_;
    std::array<QToolButton*, 3> styles_{};
    QWidget* texts_;
    DraftTextEditor* description_;
    DraftTextEditor* question_;
    QWidget* textAnswers_;
    std::array<DraftTextEditor*, kTextAnswerCount> answers_{};
    QButtonGroup* textMarks_;
    QWidget* pictureAnswers_;
    std::array<PictureSlot, kPictureAnswerCount> pictureSlots_{};
    QButtonGroup* pictureMarks_;
    QWidget* mediaAnswers_;
    QWidget* mediaAlone_;
    QButtonGroup* mediaMarks_;
    EditorMediaPanel* media_;
    QPushButton* delete_;
    QMenu* formatting_;
};
