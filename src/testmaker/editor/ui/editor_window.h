#pragma once

#include <QDialog>

#include "exams/question_draft.h"
#include "testmaker/editor/edit_list.h"
#include "testmaker/editor/pictures/inline_picture_files.h"
#include "testmaker/shell/ui/suites.h"

class FactsPane;
class PictureBox;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QuestionPane;
class Workspace;

/// The Editing Suite: shows the questions of a list one at a time, and lets the teacher change them and write new
/// ones. It keeps the current exam in step with what it saves and deletes.
class EditorWindow : public QDialog {
public:
    EditorWindow(QWidget* parent, Workspace& work, const EditRequest& request);

    [[nodiscard]] EditOutcome Outcome() const { return {list_.Entries(), savedNewQuestion_}; }

    /// Back and the close box. Stays open when the teacher wants an edit saved and that does not happen.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Building, in editor_window_layout.cpp
    QMenuBar* BuildMenus(const QString& backTo);
    void AddInlinePictureMenu(QMenu& parent);
    QWidget* BuildHeader(const QString& examName);
    QWidget* BuildPictureCard();
    QWidget* BuildButtons();
    QWidget* BuildSaveButtons();
    void Build(const EditRequest& request);

    // Showing
    void Open(EditorOpening opening);
    void ShowCurrent();
    void MoveBy(int steps);
    void ShowDraft();
    void ShowPictures();
    void ShowFacts();
    void SetEditing(bool editing);
    [[nodiscard]] int ShownNumber() const;
    /// The draft with all that the controls hold.
    QuestionDraft& Collect();

    // Commands
    void StartNew();
    void StartNewInGroup();
    void Start(QuestionDraft draft);
    void Edit();
    bool Save();
    /// Asks whether the texts hidden under answer pictures go; false when the teacher turns back.
    [[nodiscard]] bool SettleTextsUnderAnswerPictures(QuestionDraft& draft);
    void Cancel();
    void Delete();
    void PasteDocument();
    void Renumber(int number);
    void EditProperties();
    void EditPictures(bool ofAnswers);
    void InsertInlinePicture(const QString& tag);
    bool SaveListAsExam();
    void UpdateCurrentExam();

    Workspace& work_;
    const CallingSuite caller_;
    EditList list_;
    QuestionDraft draft_;
    QuestionDraft unedited_;  ///< What the controls held when the edit began.
    InlinePictureFiles inlinePictures_;
    bool editing_ = false;
    bool savedNewQuestion_ = false;

    QuestionPane* question_ = nullptr;
    FactsPane* facts_ = nullptr;
    PictureBox* picture_ = nullptr;
    QComboBox* picturePosition_ = nullptr;
    QLabel* pictureId_ = nullptr;
    QPushButton* pictureButton_ = nullptr;
    QWidget* groupMarks_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* formattingMenu_ = nullptr;
    QMenu* gotoMenu_ = nullptr;
    QAction* newQuestion_ = nullptr;
    QAction* newInGroup_ = nullptr;
    QAction* addById_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* jump_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* preview_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
