/*
 * Opens the Editing Suite directly, as user 7, on an exam in the making, on one stored in the
 * vault or on a new question. Each test queues its replies to the modal windows, works the
 * controls, and then looks at the bank, the stored exam or the window. Questions 1 to 4 are
 * provided and 5 and 6 are the user's own, which decides whether a save may overwrite and whether
 * a question may be deleted. The workspace and the installation each open the same course, so a
 * test can read through one what was written through the other.
 */
#include "testmaker/editor/ui/editor_window.h"

#include <sys/resource.h>

#include <QClipboard>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <csignal>

#include "editor_course.h"
#include "editor_driver.h"
#include "platform/system/ini_file.h"
#include "support/driven_clock.h"
#include "support/test_installation.h"
#include "testmaker/editor/ui/draft_output.h"
#include "testmaker/editor/ui/grouping_window.h"
#include "testmaker/shell/workspace.h"
#include "testmaker/vault/ui/classify_to_dialog.h"
#include "trees/classifications.h"
#include "trees/tree_driver.h"

using testing::ElementsAre;

namespace {

/// While it lives, no file of this process can grow.
class FullDisk {
public:
    // A write beyond the limit raises SIGXFSZ, which ends the process by default. The signal is
    // ignored before the limit is lowered, so that such a write merely fails and the program can
    // report it.
    FullDisk() : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &before_);
        // Only the soft limit drops to 0. The hard limit stays, since an ordinary process could
        // not raise it again afterwards.
        const rlimit none{0, before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    }
    // Undone in reverse order: were the handler put back first, a write in between could still end
    // the process.
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, handler_);
    }

private:
    void (*handler_)(int);
    rlimit before_{};
};

class EditorWindowTest : public testing::Test {
protected:
    // Replaces any window opened before and returns the new one, which the fixture owns.
    QWidget& Open(const EditRequest& request) {
        window = std::make_unique<EditorWindow>(nullptr, work, request);
        // A maximised window would not keep the size set next, so the state is cleared first.
        window->setWindowState({});
        window->resize(1280, 720);
        ShowWindow(*window);
        return *window;
    }

    // The question is handed to the window but not added to the exam in the making. Tests that
    // need it there add it first.
    QWidget& OpenFromSelection(int id, EditorOpening opening = EditorOpening::Edit) {
        return Open({CallingSuite::Selection, opening, {MakeSelectedQuestion(Stored(id))}});
    }

    // Stores an exam whose version 0 holds these questions and opens it for viewing on the first
    // of them. Its id stays in exam, so that the stored list can be read again later.
    QWidget& OpenFromVault(const std::vector<int>& ids) {
        exam = StoreExam(course, work.User.Id, {ids});
        return Open({CallingSuite::Vault, EditorOpening::View, work.Exams.Store().Read(exam, 0).Entries, exam});
    }

    Question Stored(int id) { return course.Bank().Get(QuestionId(id)); }
    QString ShownId() { return Child<QLineEdit>(*window, u"TxtQuestionID"_qs).text(); }

    // Queues the replies for the next Delete. The choice already set in the dialog removes the
    // question from the exam only; the other removes it from the bank and asks once more.
    void ExpectDeletion(bool fromBank) {
        ExpectModal(u"frmDelete"_qs, [=](QWidget& dialog) {
            if (fromBank) {
                Click(dialog, u"optDelete1"_qs);
                Screenshot(dialog, u"frmDelete"_qs);
            }
            Click(dialog, u"btnOK"_qs);
        });
        if (fromBank)
            ExpectMessage(u"permanently remove"_qs, u"Yes"_qs);
    }

    TestInstallation installation{kEditorCourse};
    DrivenClock clock;
    QString imageFolder;
    // Built from the members above it, so it has to stay below them. The window works on it and is
    // declared last, so that it is destroyed first.
    Workspace work{installation.Home(), installation.Course().Record(), {.Id = UserId(7)}, clock, imageFolder};
    const OpenCourse& course = work.Course;
    ExamId exam;
    std::unique_ptr<EditorWindow> window;
};

// Goes through the ways of leaving an edit without saving, and through previews, and expects every
// file of the course folder to stay as it was.
TEST_F(EditorWindowTest, PreviewingAndCancellingChangeNoFile) {
    QWidget& w = OpenFromVault({3, 1});
    // Moves on to question 1, which shares a group with question 2 and can therefore be ungrouped
    // below.
    Click(w, u"btnNext"_qs);
    Screenshot(w, u"browsing"_qs);
    // Taken once the exam is stored and the window open, so that only the steps below could make a
    // difference.
    const auto before = FolderDigest(course.Folder());

    Click(w, u"btnEdit"_qs);
    Write(w, u"ATXQuestion"_qs, u" Unsaved."_qs);
    ExpectModal(u"frmQuestionProperties"_qs, [](QWidget& dialog) {
        Child<QComboBox>(dialog, u"cboGroupA"_qs).setCurrentIndex(2);
        Screenshot(dialog, u"properties"_qs);
        ExpectMessage(u"ungroup"_qs, u"Yes"_qs);
        Click(dialog, u"btnUngroup"_qs);
        Click(dialog, u"btnBack"_qs);
    });
    Click(w, u"btnQProp"_qs);
    ExpectModal(u"frmPreview"_qs, [](QWidget& preview) { preview.close(); });
    Click(w, u"btnPreview"_qs);
    // Escape in a text box must neither end the editing nor close the window.
    QTest::keyClick(&EditorOf(w, u"ATXQuestion"_qs), Qt::Key_Escape);
    EXPECT_TRUE(IsEditing(w));
    // Closing the window can be taken back, too.
    ExpectMessage(u"save your changes to the question"_qs, u"Cancel"_qs);
    w.close();
    EXPECT_TRUE(w.isVisible() && IsEditing(w));
    ExpectMessage(u"Discard"_qs, u"Yes"_qs);
    Click(w, u"btnCancel"_qs);

    // Cancelling an untouched new question asks nothing and returns to the question shown before.
    Click(w, u"mnuNewQuestion"_qs);
    Click(w, u"btnCancel"_qs);
    EXPECT_EQ(ShownId(), u"1"_qs);
    // The stored text has bold tags around "metal". The box shows that as formatting, and the
    // discarded " Unsaved." is gone.
    EXPECT_EQ(EditorOf(w, u"ATXQuestion"_qs).toPlainText(), u"Which is a metal?"_qs);

    // A draft that was never stored, with a picture that exists only in memory. Its preview must
    // leave nothing behind in the course folder.
    QuestionDraft unsaved{.NewDescriptionPicture = PictureOf(Qt::red)};
    unsaved.Content.Text = u"Never stored"_qs;
    ExpectModal(u"frmPreview"_qs, [](QWidget& preview) {
        Screenshot(preview, u"preview"_qs);
        preview.close();
    });
    PreviewDraft(&w, work, unsaved, 0);
    EXPECT_EQ(FolderDigest(course.Folder()), before);
}

TEST_F(EditorWindowTest, BothAttributeGroupsShowEvenWhereACourseNamesOnlySomeEntries) {
    // Names a title and a single entry for each group and leaves the other entries without a name.
    const QString file = QDir(course.Folder()).filePath(u"classification.ini"_qs);
    for (const auto& [key, value] : {std::pair{u"TitleA"_qs, u"Thinking Skills"_qs},
                                     {u"Taxonomy3A"_qs, u"Apply"_qs},
                                     {u"TitleB"_qs, u"Depth"_qs},
                                     {u"Taxonomy2B"_qs, u"Deep"_qs}})
        WriteIniString(file, u"Taxonomy"_qs, key, value);
    Question question = Stored(3);
    // One number holds both groups: the tens stand for group B and the units for group A. 23 is
    // therefore Taxonomy2B, "Deep", and Taxonomy3A, "Apply".
    question.Taxonomy = 23;
    work.Course.Bank().Update(question);

    QWidget& w = OpenFromVault({3});
    Screenshot(w, u"attributes"_qs);
    EXPECT_EQ(Child<QLabel>(w, u"lblGA"_qs).text(), u"Thinking Skills\nApply"_qs);
    EXPECT_TRUE(Child(w, u"lblGB"_qs).isVisible());
    EXPECT_EQ(Child<QLabel>(w, u"lblGB"_qs).text(), u"Depth\nDeep"_qs);
    Click(w, u"btnEdit"_qs);
    ExpectModal(u"frmQuestionProperties"_qs, [](QWidget& dialog) {
        EXPECT_EQ(Child<QComboBox>(dialog, u"cboGroupB"_qs).currentText(), u"Deep"_qs);
        EXPECT_EQ(Child<QComboBox>(dialog, u"cboGroupA"_qs).currentText(), u"Apply"_qs);
        Click(dialog, u"btnBack"_qs);
    });
    Click(w, u"btnQProp"_qs);
    // The properties were only looked at, so Cancel has nothing to ask about.
    Click(w, u"btnCancel"_qs);
}

TEST_F(EditorWindowTest, SpellCheckListsTheMarkedWordsOfAQuestionThatIsOnlyShown) {
    Question misspelt = course.Bank().Get(QuestionId(3));
    misspelt.Text = u"Which is alive? Thinkk."_qs;
    course.Bank().Update(misspelt);
    QWidget& w = OpenFromVault({3, 1});
    // The rest means something only while the question is shown and not edited.
    ASSERT_FALSE(IsEditing(w));
    // The misspelt word is still found and listed, but it cannot be replaced from here.
    ExpectModal(u"frmSpelling"_qs, [](QWidget& dialog) {
        EXPECT_EQ(Child<QLabel>(dialog, u"lblWord"_qs).text(), u"Thinkk"_qs);
        EXPECT_FALSE(Child(dialog, u"btnChange"_qs).isEnabled()) << "nothing can change while it is only shown";
        dialog.close();
    });
    Click(*EditorOf(w, u"ATXQuestion"_qs).parentWidget(), u"btnSpellCheck"_qs);
    EXPECT_EQ(Stored(3).Text, misspelt.Text);
}

TEST_F(EditorWindowTest, ATeachersChangeToAProvidedQuestionBecomesACopy) {
    // Question 3 comes second, which is why the message below speaks of question #2.
    work.Exam.AddAll({QuestionId(5), QuestionId(3)}, course.Bank());
    // Adding the questions has changed the exam. Clearing that here means the later check on
    // IsChanged() can only pass through the save.
    work.Exam.MarkUnchanged();
    const Question provided = Stored(3);
    QWidget& w = OpenFromSelection(3);
    Write(w, u"ATXAns1"_qs, u"stone"_qs);
    // The user asks to overwrite, is told that a provided question may not be, and gets a copy
    // instead. The remaining messages offer to put the copy in the exam.
    ExpectButton(u"frmESave"_qs, u"btnOverwrite"_qs);
    ExpectMessage(u"may not overwrite"_qs);
    ExpectMessage(u"replace question #2 "_qs, u"Yes"_qs);
    ExpectMessage(u"selected for your current test"_qs);
    Click(w, u"btnSave"_qs);

    EXPECT_EQ(Stored(3), provided);
    // "stone" was typed after "Sand". The copy also keeps the calculator mark of question 3, which
    // itself stays as it was.
    EXPECT_EQ(Stored(20000).Answers[1].Text, u"Sandstone"_qs);
    EXPECT_TRUE(Stored(20000).CalculatorNeeded);
    EXPECT_FALSE(course.Bank().IsGrouped(QuestionId(20000)));
    EXPECT_THAT(work.Exam.QuestionIds(), ElementsAre(QuestionId(5), QuestionId(20000)));
    EXPECT_TRUE(work.Exam.IsChanged());
    EXPECT_TRUE(window->Outcome().SavedNewQuestion);
}

TEST_F(EditorWindowTest, AChangedProvidedPassageStaysWithTheNewQuestion) {
    // The new question starts with the passage of question 1's group, so the text typed next goes
    // after that passage.
    QWidget& w = OpenFromSelection(1, EditorOpening::NewInGroup);
    Write(w, u"ATXDescript"_qs, u" And more."_qs);
    Write(w, u"ATXAns0"_qs, u"Gold"_qs);
    // No answer was marked as correct. Yes goes on with the save, and answer 1 is taken.
    ExpectMessage(u"not selected a correct answer"_qs, u"Yes"_qs);
    ExpectMessage(u"Selecting answer 1"_qs);
    ExpectMessage(u"description of its own"_qs);
    // The teacher is asked before anything is written, so that the question is stored once, whole.
    ExpectModal(u"frmQuestionProperties"_qs, [&](QWidget& dialog) {
        EXPECT_FALSE(course.Bank().Contains(QuestionId(20000)));
        dialog.close();
    });
    ExpectMessage(u"Question is not classified."_qs);
    ExpectMessage(u"Please choose a classification"_qs);
    ExpectButton(u"frmFamilyTree"_qs, u"btnCancel"_qs);
    ExpectMessage(u"selected for your current test"_qs);
    Click(w, u"btnSave"_qs);
    // The provided passage must stay as it was for the questions that share it; the longer one
    // belongs to the new question alone.
    EXPECT_EQ(Stored(1).Description.Text, u"the table of elements."_qs);
    EXPECT_EQ(Stored(20000).Description.Text, u"the table of elements. And more."_qs);
    // One answer filled in and no type chosen gives a short answer question.
    EXPECT_EQ(Stored(20000).Type, QuestionType::ShortAnswer);
}

// A question made multiple choice in the properties that Save asks for, with every answer empty, is not stored.
TEST_F(EditorWindowTest, AMultipleChoiceQuestionWithoutAnswersIsNotSaved) {
    QWidget& w = OpenFromVault({3});
    Click(w, u"mnuNewQuestion"_qs);
    Write(w, u"ATXQuestion"_qs, u"Which is heavier?"_qs);
    ExpectMessage(u"not selected a correct answer"_qs, u"Yes"_qs);
    ExpectMessage(u"Selecting answer 1"_qs);
    ExpectModal(u"frmQuestionProperties"_qs, [](QWidget& dialog) {
        Child<QComboBox>(dialog, u"QuestionType"_qs).setCurrentText(u"Multiple Choice"_qs);
        // Queued inside the properties, since the tree opens from there. With a type and a
        // classification chosen, missing answers are all that is left to refuse.
        ExpectModal(u"frmFamilyTree"_qs, [](QWidget& window) {
            ClickBook(Child<FamilyTree>(window, u"ftClassification"_qs), 2);
            Click(window, u"cmdOK"_qs);
        });
        Click(dialog, u"btnClass"_qs);
        ExpectMessage(u"has no answers"_qs);
        Click(dialog, u"btnBack"_qs);
    });
    Click(w, u"btnSave"_qs);
    // The refusal returns to the editor with the question still open, and the number 20000 stays
    // unused.
    EXPECT_TRUE(IsEditing(w));
    EXPECT_FALSE(course.Bank().Contains(QuestionId(20000)));
}

TEST_F(EditorWindowTest, ASaveThatCannotHappenKeepsTheWindowAndItsText) {
    QWidget& w = OpenFromSelection(5);
    Write(w, u"ATXQuestion"_qs, u" Any fish."_qs);
    {
        // The limit holds only to the end of this block, so the saves further down can write
        // again.
        const FullDisk full;
        // Closing, agreeing to save and choosing to overwrite all go ahead. The write then fails,
        // which brings up one more message.
        ExpectMessage(u"save your changes"_qs, u"Yes"_qs);
        ExpectButton(u"frmESave"_qs, u"btnOverwrite"_qs);
        ExpectMessage({});
        w.close();
    }
    // The window has to stay open for editing, because the typed text now exists nowhere else.
    EXPECT_TRUE(w.isVisible() && IsEditing(w));
    EXPECT_EQ(Stored(5).Text, u"Name a fish."_qs);

    // Both texts are refused before the choice to overwrite comes up, so only the message is
    // expected. The message for the second one shows the character itself.
    for (const auto& [text, message] : {std::pair(u" <1Column> "_qs, u"tag by itself"_qs), {u"魚"_qs, u"魚"_qs}}) {
        EditorOf(w, u"ATXDescript"_qs).setPlainText(text);
        ExpectMessage(message);
        Click(w, u"btnSave"_qs);
    }
    // With the refused text gone the same window saves, and the words typed before the failures
    // are stored.
    EditorOf(w, u"ATXDescript"_qs).clear();
    ExpectButton(u"frmESave"_qs, u"btnOverwrite"_qs);
    Click(w, u"btnSave"_qs);
    EXPECT_EQ(Stored(5).Text, u"Name a fish. Any fish."_qs);
    EXPECT_FALSE(IsEditing(w));
}

// The master tree is not on show to a teacher, yet saving a question or its classification keeps it filed there.
TEST_F(EditorWindowTest, SavingKeepsTheClassificationsOfTreesThatAreNotShown) {
    // These three rows join the one that question 5 already has from the course, which makes the
    // four counted below. Only {0, 3} is given a named node here.
    for (const StandardKey node : {StandardKey{401, 2}, {0, 3}, {0, 6}})
        course.Classifications().Append({.Key = node, .Question = QuestionId(5)});
    course.Standards().Append({.Key = {0, 3}, .Parent = kRootNode, .Text = u"Metals"_qs});
    // Read through the course's other opening, so that what counts is what reached its files.
    const auto standards = [&] { return GetQuestionStandards(installation.Course(), QuestionId(5)); };
    const std::vector<StandardKey> filed = standards();
    ASSERT_EQ(filed.size(), 4u);

    QWidget& w = OpenFromSelection(5);
    EXPECT_FALSE(Child<QPlainTextEdit>(w, u"lblCategory"_qs).toPlainText().contains(u"Metals"_qs));
    // Changes the text alone, so that the save has no reason to touch the classifications.
    Write(w, u"ATXQuestion"_qs, u" Any fish."_qs);
    ExpectButton(u"frmESave"_qs, u"btnOverwrite"_qs);
    Click(w, u"btnSave"_qs);
    ASSERT_EQ(Stored(5).Text, u"Name a fish. Any fish."_qs);
    // Compared without regard to order, since only the set of rows matters.
    EXPECT_THAT(standards(), testing::UnorderedElementsAreArray(filed));
    Screenshot(w, u"editor-saved-with-master-tree"_qs);

    // Classified again while the question is only shown, it is stored at OK.
    ExpectModal(u"frmQuestionProperties"_qs, [](QWidget& dialog) {
        ExpectButton(u"frmFamilyTree"_qs, u"cmdOK"_qs);
        Click(dialog, u"btnClass"_qs);
        Click(dialog, u"btnBack"_qs);
    });
    Click(w, u"btnQProp"_qs);
    EXPECT_THAT(standards(), testing::UnorderedElementsAreArray(filed));
}

// Filed under the master tree alone, which no teacher's window shows, a question reads as unclassified and is asked
// for a classification as one; the master tree's row stays beside the one chosen.
TEST_F(EditorWindowTest, AQuestionFiledOnlyUnderTheMasterTreeIsAskedForAClassification) {
    course.Standards().Append({.Key = {kMasterTree, 3}, .Parent = kRootNode, .Text = u"Metals"_qs});
    // Leaves the question filed under the master tree alone, so the window reports no
    // classification.
    SaveClassifications(course, QuestionId(5), {{kMasterTree, 3}});
    QWidget& w = OpenFromSelection(5);
    EXPECT_EQ(Child<QPlainTextEdit>(w, u"lblCategory"_qs).toPlainText(), u"Classification: None"_qs);

    Write(w, u"ATXQuestion"_qs, u" Any fish."_qs);
    ExpectButton(u"frmESave"_qs, u"btnOverwrite"_qs);
    // Save asks for the properties, then tells that a classification is missing, and then opens
    // the tree.
    ExpectModal(u"frmQuestionProperties"_qs, [](QWidget& dialog) { dialog.close(); });
    ExpectMessage(u"Question is not classified."_qs);
    ExpectMessage(u"Please choose a classification"_qs);
    ExpectModal(u"frmFamilyTree"_qs, [](QWidget& tree) {
        // The first OK comes with nothing chosen. No returns to the same tree, where Matter is
        // picked before the second OK.
        ExpectMessage(u"leave this question without a classification"_qs, u"No"_qs);
        Click(tree, u"cmdOK"_qs);
        ClickBook(Child<FamilyTree>(tree, u"ftClassification"_qs), 2);
        Click(tree, u"cmdOK"_qs);
    });
    Click(w, u"btnSave"_qs);

    EXPECT_EQ(Stored(5).Text, u"Name a fish. Any fish."_qs);
    // The chosen node is added beside the master tree's row and does not replace it.
    EXPECT_THAT(GetQuestionStandards(course, QuestionId(5)),
                testing::UnorderedElementsAre(StandardKey{kClassificationTree, 2}, StandardKey{kMasterTree, 3}));
    EXPECT_EQ(Child<QPlainTextEdit>(w, u"lblCategory"_qs).toPlainText(), u"Classification: Matter"_qs);
}

TEST_F(EditorWindowTest, DeletesFromTheExamOrTheBank) {
    // Question 3 is provided, while 5 and 6 belong to the user. The three deletions that follow
    // therefore end differently.
    QWidget& w = OpenFromVault({3, 5, 6});
    // Even after the user confirms, a provided question is refused, and the stored exam keeps all
    // three entries.
    ExpectDeletion(true);
    ExpectMessage(u"may not delete"_qs);
    Click(w, u"btnDelete"_qs);
    EXPECT_EQ(ExamText(course, exam), u"1:3 2:5 3:6"_qs);

    Click(w, u"btnNext"_qs);
    // Question 5 leaves the exam but stays in the bank, and the window moves on to the next
    // question, 6.
    ExpectDeletion(false);
    Click(w, u"btnDelete"_qs);
    EXPECT_TRUE(course.Bank().Contains(QuestionId(5)));
    EXPECT_EQ(ShownId(), u"6"_qs);

    // Enter at the warning must not remove a question for good: No has the focus.
    ExpectModal(u"frmDelete"_qs, [](QWidget& dialog) {
        Click(dialog, u"optDelete1"_qs);
        ExpectModal(u"frmMsgBox"_qs, [](QWidget& box) {
            ASSERT_TRUE(box.focusWidget());
            EXPECT_EQ(box.focusWidget()->objectName(), u"btnButton2"_qs);
            Click(box, u"btnButton2"_qs);
        });
        Click(dialog, u"btnOK"_qs);
        // No at the warning returns to the delete dialog, which still has to be closed.
        Click(dialog, u"btnCancel"_qs);
    });
    Click(w, u"btnDelete"_qs);
    EXPECT_TRUE(course.Bank().Contains(QuestionId(6)));

    ExpectDeletion(true);
    Click(w, u"btnDelete"_qs);
    EXPECT_FALSE(course.Bank().Contains(QuestionId(6)));
    // A question deleted from the bank goes from the stored exam as well. It was the last entry,
    // so the window falls back to question 3.
    EXPECT_EQ(ExamText(course, exam), u"1:3"_qs);
    EXPECT_EQ(ShownId(), u"3"_qs);
}

TEST_F(EditorWindowTest, AddsByIdJumpsAndSavesTheListOnLeaving) {
    QWidget& w = OpenFromVault({4, 3, 5});
    ExpectModal(u"frmJump"_qs, [](QWidget& dialog) {
        Screenshot(dialog, u"frmJump"_qs);
        // 65537 is 65536 + 1 and would turn into 1 if cut to 16 bits. It must be reported as not
        // found.
        TypeInto(dialog, u"txtQuestionNum"_qs, u"65537"_qs);
        ExpectMessage(u"not found"_qs);
        Click(dialog, u"btnOK"_qs);
        Click(dialog, u"btnFirst"_qs);
    });
    Click(w, u"btnGoTo"_qs);
    // The first entry, question 4, is an instruction, so First goes to question 3.
    EXPECT_EQ(ShownId(), u"3"_qs);

    ExpectModal(u"frmAddQuestion"_qs, [](QWidget& dialog) {
        Screenshot(dialog, u"frmAddQuestion"_qs);
        // The dialog stays open after each refusal: a text that is no number, a question already
        // in the list, and one that the bank does not hold.
        for (const auto& [id, message] : {std::pair("abc", "valid number"), {"5", "already"}, {"99", "not exist"}}) {
            TypeInto(dialog, u"txtQuestionID"_qs, QString::fromLatin1(id));
            ExpectMessage(QString::fromLatin1(message));
            Click(dialog, u"btnOk"_qs);
        }
        // Only the whole part counts, so 6.5 adds question 6.
        TypeInto(dialog, u"txtQuestionID"_qs, u"6.5"_qs);
        Click(dialog, u"btnOk"_qs);
    });
    Click(w, u"ctxAddByID"_qs);
    EXPECT_EQ(ShownId(), u"6"_qs);

    // Leaving with a changed list asks whether to save it, then how, then where. It ends by
    // replacing the exam of the same name in the vault.
    ExpectMessage(u"list has changed"_qs, u"Yes"_qs);
    ExpectButton(u"frmESave"_qs, u"btnOverwrite"_qs);
    ExpectButton(u"frmSaveExam"_qs, u"cmdSaveVault"_qs);
    ExpectMessage(u"already exists"_qs, u"Yes"_qs);
    ExpectMessage(u"Test updated."_qs);
    ExpectMessage(u"to disk"_qs, u"No"_qs);
    Click(w, u"btnExit"_qs);
    // Question 6 was added while question 3 was on show and so stands right after it, with the
    // later entry renumbered.
    EXPECT_EQ(ExamText(course, exam), u"1:4 2:3 3:6 4:5"_qs);
}

TEST_F(EditorWindowTest, TheAnswerRowsFollowTheType) {
    // Set before the window is opened.
    installation.Home().SetOfficeEdition(true);
    QWidget& w = OpenFromSelection(3);
    ExpectModal(u"frmQuestionProperties"_qs, [](QWidget& dialog) {
        auto& type = Child<QComboBox>(dialog, u"QuestionType"_qs);
        // A page break is turned down as a type and none is left chosen, so Back stops at the
        // missing type and colours its field.
        ExpectMessage(u"PageBreak"_qs);
        type.setCurrentText(u"PAGE BREAK"_qs);
        ExpectMessage(u"does not have a type"_qs);
        Click(dialog, u"btnBack"_qs);
        Screenshot(dialog, u"properties-attention"_qs);
        EXPECT_TRUE(Child(dialog, u"attQT"_qs).autoFillBackground());
        type.setCurrentText(u"True/False"_qs);
        // Choosing a type clears the colour at once. Back then has the answers to ask about, since
        // True/False replaces them.
        EXPECT_FALSE(Child(dialog, u"attQT"_qs).autoFillBackground());
        ExpectMessage(u"Discard this question's answers"_qs, u"Yes"_qs);
        Click(dialog, u"btnBack"_qs);
    });
    Click(w, u"btnQProp"_qs);
    Screenshot(w, u"office-true-false"_qs);
    EXPECT_EQ(EditorOf(w, u"ATXAns1"_qs).toPlainText(), u"False"_qs);
    EXPECT_FALSE(EditorOf(w, u"ATXAns2"_qs).isVisible());

    // Omitting the answer takes the mark off the correct one.
    Click(w, u"optOmit"_qs);
    EXPECT_FALSE(Child<QRadioButton>(w, u"OptCorrect0"_qs).isChecked());
    // This turns "False" into "Falsehood". The answers are no longer plain True and False, so the
    // third row comes back.
    Write(w, u"ATXAns1"_qs, u"hood"_qs);
    EXPECT_TRUE(EditorOf(w, u"ATXAns2"_qs).isVisible());
}

TEST_F(EditorWindowTest, PastesAndCopiesAWholeQuestion) {
    QWidget& w = Open({CallingSuite::CreateCommand, EditorOpening::NewQuestion});
    QApplication::clipboard()->setText(u"7. Which is wet?\nA. Dust\nB. Rain"_qs);
    // Run from the description's box, yet it fills the whole question: text, answers and all.
    EditorOf(w, u"ATXDescript"_qs).Run(EditorCommand::PasteEntireQuestion);
    Click(w, u"OptCorrect1"_qs);
    EditorOf(w, u"ATXDescript"_qs).Run(EditorCommand::CopyEntireQuestion);
    // simplified() turns line breaks into blanks, so that the pattern can match across what were
    // separate lines.
    EXPECT_THAT(QApplication::clipboard()->text().simplified().toStdString(),
                testing::ContainsRegex("Which is wet.*Dust.*Rain Correct Answer: "));
}

TEST_F(EditorWindowTest, APastedDocumentJoinsTheExamAndSparesTheEdit) {
    QWidget& w = OpenFromVault({5});
    Click(w, u"btnEdit"_qs);
    Write(w, u"ATXQuestion"_qs, u" Any fish."_qs);
    // Two questions with empty lines between them, pasted while question 5 has unsaved text.
    QApplication::clipboard()->setText(u"1. Wet?\nA. Dust\nB. Rain\n\n\n2. Dry?\nA. Dust\nB. Rain"_qs);
    ExpectButton(u"frmPasteFromWord"_qs, u"btnImport"_qs);
    ExpectMessage(u"2 questions have been added"_qs);
    Click(w, u"mnuPasteDocument"_qs);
    // The imported questions are added to the stored exam at once, before the edit is saved.
    EXPECT_EQ(ExamText(course, exam), u"1:5 2:20000 3:20001"_qs);

    ExpectButton(u"frmESave"_qs, u"btnSaveAsNew"_qs);
    Click(w, u"btnSave"_qs);
    // The edit outlived the import. Saved as new it takes the next number, 20002, and goes to the
    // end of the exam, while question 5 keeps its place.
    EXPECT_EQ(Stored(20002).Text, u"Name a fish. Any fish."_qs);
    EXPECT_EQ(ExamText(course, exam), u"1:5 2:20000 3:20001 4:20002"_qs);
}

TEST_F(EditorWindowTest, ShowsThePictureOfANumberUnderThePointer) {
    SavePictureFile(PictureOf(Qt::red).Image, course.Folder() + u"/0000012.GIF"_qs);
    QWidget& w = OpenFromSelection(5);
    Write(w, u"ATXDescript"_qs, u"<image>0000012</image>"_qs);
    MarkupEditor& editor = EditorOf(w, u"ATXDescript"_qs);
    // "<image>" takes positions 0 to 6 and the number starts at 7, so 9 lies within the number and
    // 2 within the tag. Trying 9 first also shows that the picture goes away again.
    for (const int position : {9, 2}) {
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(position);
        // The cursor's rectangle is a thin bar between characters; two pixels to the right the
        // pointer is on the character after it.
        const QPointF point = editor.cursorRect(cursor).center() + QPoint(2, 0);
        QMouseEvent move(QEvent::MouseMove, point, point, {}, {}, {});
        // Sent to the viewport, because that is the widget of a scroll area that receives the
        // mouse.
        QApplication::sendEvent(editor.viewport(), &move);
        EXPECT_EQ(Child(w, u"c1ImagePreview"_qs).isVisible(), position == 9);
    }
}

TEST_F(EditorWindowTest, GroupsAndFilesManyQuestions) {
    ExpectModal(u"frmGroupingSuite"_qs, [](QWidget& suite) {
        // Nothing is selected yet, so there is nothing to group or archive.
        EXPECT_FALSE(Child(suite, u"btnGroup"_qs).isEnabled());
        EXPECT_FALSE(Child(suite, u"btnArchive"_qs).isEnabled());
        auto& grid = Child<QTableView>(suite, u"flexQuestions"_qs);
        // Rows count from 0, so these are questions 6 and 3. The lower row is selected first to
        // show that the upper one still gives the group.
        for (const int row : {5, 2})
            grid.selectionModel()->select(grid.model()->index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ExpectMessage(u"grouped"_qs);
        Click(suite, u"btnGroup"_qs);
        grid.selectRow(5);
        ExpectMessage(u"Archived"_qs);
        Click(suite, u"btnArchive"_qs);
        TypeInto(suite, u"txtQuestionID"_qs, u"99"_qs);
        Screenshot(suite, u"frmGroupingSuite"_qs);
        suite.close();
    });
    // The steps queued above run only when the suite opens below, so this is the group that
    // question 3 had before.
    const DescriptionId upper = Stored(3).Group;
    ShowGroupingSuite(nullptr, course);
    EXPECT_EQ(Stored(6).Group, upper);

    ExpectModal(u"frmClassifyTo"_qs, [](QWidget& dialog) {
        ClickRow(Child<FamilyTree>(dialog, u"ftZorvane"_qs), 2);
        Screenshot(dialog, u"frmClassifyTo"_qs);
        ExpectMessage(u"into Subtopic: Matter (Node ID: 2) ?"_qs, u"Yes"_qs);
        ExpectMessage(u"Classification Complete."_qs);
        Click(dialog, u"btnClassify"_qs);
    });
    ShowClassifyTo(nullptr, course, StoreExam(course, work.User.Id, {{3}}));
    // The question chosen through the stored exam is now filed under node 2, Matter, of tree 1.
    EXPECT_TRUE(IsQuestionUnderNode(course, QuestionId(3), {1, 2}));
}

}  // namespace
