/*
 * Drives the real Select Questions Suite and the modal windows reached from it, then checks what
 * each trip left in the exam and in the question bank. A click that opens a modal window returns
 * only when that window has closed, so the replies are queued with the Expect helpers before the
 * click that needs them. Review comes before any use of the running program, because it creates
 * the object that the accessors read through. Tests that need a different bank change the
 * installation's own course before that call.
 */
#include <QClipboard>
#include <QMenu>
#include <QScreen>

#include "database/schema/construction.h"
#include "editor_course.h"
#include "editor_driver.h"
#include "platform/dbf/table.h"
#include "support/exam_fixture.h"
#include "support/test_tovrel.h"

using testing::ElementsAre;

namespace {

using Steps = std::function<void(QWidget&)>;

/// The real suites, each opened from the one before it.
class BetweenSuitesTest : public testing::Test {
protected:
    /// Opens the Select Questions Suite on the first of these questions.
    void Review(const std::vector<int>& ids) {
        // Built here and not with the fixture, so that a test can change the course on disk first.
        // A second call would destroy the running program and start another.
        tovrel.emplace(installation);
        // The order of the ids becomes the order of the exam, which the checks on InExam() rely
        // on.
        Exam().AddAll(std::vector<QuestionId>(ids.begin(), ids.end()), Bank());
        tovrel->Window().ShowSelection(Arrival::ReviewExam);
        QApplication::processEvents();
    }

    /// Works the Editing Suite that this command of the Select Questions Suite opens, then goes back.
    void InEditor(const QString& command, const Steps& steps) {
        // The steps may refer to the caller's locals, because the click below does not return
        // until the editor has closed.
        ExpectEditor(steps);
        Click(tovrel->Window().FrontPage(), command);
    }

    // Queues the steps for the next Editing Suite to open, without opening it. InEditor opens it
    // from the Select Questions Suite, and the reorder test from the Reorder window.
    static void ExpectEditor(const Steps& steps) {
        ExpectModal(u"frmMain"_qs, [=](QWidget& editor) {
            ShowWindow(editor);
            steps(editor);
            // The steps may have closed the editor themselves, and then there is no Exit to click.
            if (editor.isVisible())
                Click(editor, u"btnExit"_qs);
        });
    }

    // Queues the reply to the save choice, then clicks Save. A message that comes up ahead of that
    // choice has to be expected before this call, as SaveWithRedPictureAnswer does.
    static void Overwrite(QWidget& editor) {
        ExpectButton(u"frmESave"_qs, u"btnOverwrite"_qs);
        Click(editor, u"btnSave"_qs);
    }

    /// Pastes a red picture on that answer (from 1) in the answer-picture window and shows the pictures.
    void PasteRedPictureAnswer(QWidget& editor, int answer) {
        // The window must offer a fifth answer exactly when the course's table can hold one. Both
        // values are captured by copy, since the steps run at the later click.
        const bool fiveAnswers = Bank().AnswerCapacity() == 5;
        ExpectModal(u"frmAnswerImageSelection"_qs, [answer, fiveAnswers](QWidget& pictures) {
            EXPECT_EQ(pictures.findChild<QWidget*>(u"optAnswers5"_qs) != nullptr, fiveAnswers);
            QApplication::clipboard()->setImage(PictureOf(Qt::red).Image);
            // These buttons count from 1 while the ATXAns boxes and Answers count from 0, so
            // answer 4 here is ATXAns3 and Answers[3].
            Click(pictures, u"optAnswers%1"_qs.arg(answer));
            Click(pictures, u"cmdPasteToAnswer"_qs);
            Click(pictures, u"cmdSave"_qs);
        });
        Click(editor, u"optPictureAnswers"_qs);
        Click(editor, u"CmdAnswerImages"_qs);
    }

    /// The same, and saves over, with the text that the answer held removed.
    void SaveWithRedPictureAnswer(QWidget& editor, int answer) {
        PasteRedPictureAnswer(editor, answer);
        ExpectMessage(u"Answer %1 is shown as a picture"_qs.arg(answer), u"Remove"_qs);
        Overwrite(editor);
    }

    // Chooses a type in the next properties window. Without a reply no warning is expected, which
    // suits a change that keeps the answers; with one, the warning must appear and gets that
    // reply.
    static void ExpectType(const QString& type, const QString& replyToWarning = {}) {
        ExpectModal(u"frmQuestionProperties"_qs, [=](QWidget& dialog) {
            Child<QComboBox>(dialog, u"QuestionType"_qs).setCurrentText(type);
            if (!replyToWarning.isEmpty())
                ExpectMessage(u"Discard this question's answers"_qs, replyToWarning);
            // Closing applies the type and raises the warning, so the reply has to be queued
            // before it.
            dialog.close();
        });
    }

    // The accessors from here to InExam() go through tovrel, which is empty until Review has run.
    // Before that, tests use installation.Course().
    CurrentExam& Exam() { return tovrel->Work().Exam; }
    const QuestionBank& Bank() { return tovrel->Work().Course.Bank(); }
    // Returns a copy, so a question fetched before an edit still holds the old content afterwards
    // and can be compared with the new.
    Question Stored(int id) { return Bank().Get(QuestionId(id)); }
    std::vector<int> InExam() { return ExamFixture::IdsOf(Exam().Entries()); }

    // Declared before tovrel, and so destroyed after it: the running program works on this
    // installation to its end.
    TestInstallation installation{kEditorCourse};
    std::optional<TestTovrel> tovrel;
};

// Puts each text in the description, the question and the second answer, saves over question 3,
// and expects the boxes to hold it unchanged. Each round opens the editor again on what the round
// before stored.
TEST_F(BetweenSuitesTest, WhateverIsTypedComesBackAfterSave) {
    // Each text holds something that markup or storage could alter: bare angle brackets, leading
    // blanks and a tab, an empty line, RTF and HTML escapes, characters beyond ASCII, and tags
    // that are unknown or unfinished. The last is 16 characters repeated 4200 times, 67,199 once
    // trimmed, which is more than a 16-bit length can count.
    const QStringList texts{
        u"If a < b and c > d, is x<y or y>x?"_qs,
        u"  indented\tand tabbed"_qs,
        u"one\n\ntwo\nthree"_qs,
        u"{\\rtf1 \\b C:\\par} 100% & &amp; \"quoted\" | %1"_qs,
        u"úll þorn ÿ ý “curly” – 5 € ± ½ µm °C"_qs,
        u"<unknown> <font> <sup"_qs,
        u"A long passage. "_qs.repeated(4200).trimmed(),
    };
    Review({3});
    for (const QString& text : texts) {
        InEditor(u"mnuEditQuestion"_qs, [&](QWidget& editor) {
            const QStringList boxes{u"ATXDescript"_qs, u"ATXQuestion"_qs, u"ATXAns1"_qs};
            for (const QString& box : boxes) {
                // Inserting over a full selection replaces what the last round left. The text goes
                // in as one edit and not as key presses, so tabs and line breaks arrive as they
                // are.
                EditorOf(editor, box).selectAll();
                EditorOf(editor, box).insertPlainText(text);
            }
            Overwrite(editor);
            for (const QString& box : boxes)
                EXPECT_EQ(EditorOf(editor, box).toPlainText(), text) << box.toStdString();
        });
    }
}

// Replies No to each warning in turn and goes on with the same unsaved text, so anything dropped
// along the way would make a later step fail.
TEST_F(BetweenSuitesTest, TypedAnswersAreNeverDroppedWithoutAWord) {
    Review({3});
    InEditor(u"mnuEditQuestion"_qs, [&](QWidget& editor) {
        // The boxes count from 0 and the messages from 1. Question 3 has three answers, so a text
        // in ATXAns4 is answer 5 and leaves answer 4 empty between them. No stops the save.
        Write(editor, u"ATXAns4"_qs, u"Fern"_qs);
        ExpectMessage(u"Answer 4 is empty"_qs, u"No"_qs);
        Click(editor, u"btnSave"_qs);
        // Filling answer 4 closes the gap. Answer 5 is then emptied but marked as correct, which
        // raises the other warning.
        Write(editor, u"ATXAns3"_qs, u"Clay"_qs);
        EditorOf(editor, u"ATXAns4"_qs).clear();
        Click(editor, u"OptCorrect4"_qs);
        ExpectMessage(u"Answer 5 is marked as correct"_qs, u"No"_qs);
        Click(editor, u"btnSave"_qs);
        ExpectMessage(u"Discard"_qs, u"No"_qs);
        Click(editor, u"btnCancel"_qs);

        // With No the type change is dropped, and the first answer is still Moss.
        ExpectType(u"True/False"_qs, u"No"_qs);
        Click(editor, u"btnQProp"_qs);
        EXPECT_EQ(EditorOf(editor, u"ATXAns0"_qs).toPlainText(), u"Moss"_qs);
        // With Yes the typed answers give way to True and False, so two are stored.
        ExpectType(u"True/False"_qs, u"Yes"_qs);
        Click(editor, u"btnQProp"_qs);
        Click(editor, u"OptCorrect1"_qs);
        Overwrite(editor);
        EXPECT_EQ(Stored(3).AnswerCount(), 2);

        // A save ends the editing, so Edit is needed before the boxes take text again. The wording
        // of a True/False answer may then be extended, and the save must keep it.
        Click(editor, u"btnEdit"_qs);
        Write(editor, u"ATXAns0"_qs, u" for all"_qs);
        Overwrite(editor);
        EXPECT_EQ(EditorOf(editor, u"ATXAns0"_qs).toPlainText(), u"True for all"_qs);
    });
}

TEST_F(BetweenSuitesTest, EachBarsMoreMenuHoldsTheFormattingMenuAndFitsOnTheScreen) {
    Review({3});
    InEditor(u"mnuEditQuestion"_qs, [&](QWidget& editor) {
        // The answers' bar, the lowest of the three, is the one whose menu has the least room below it.
        QList<QWidget*> bars = editor.findChildren<QWidget*>(u"ctlEditor"_qs);
        // Ordered by the top edge on the screen, because the order in which findChildren returns
        // the bars says nothing about where they stand.
        std::ranges::sort(bars, {}, [](const QWidget* bar) { return bar->mapToGlobal(QPoint()).y(); });
        QWidget& bar = *bars.back();
        EXPECT_TRUE(Child(bar, u"btnSymbol"_qs).toolTip().contains(u"Font Mapper"));
        bool checked = false;
        // The menu holds up the click on btnMore until it closes, so the checks are queued first
        // and run while it is open. They must close it themselves, or the click would not return.
        QTimer::singleShot(0, &editor, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            EXPECT_TRUE(menu->findChild<QAction*>(u"mnuCopyQuestion"_qs)->isEnabled());
            EXPECT_NE(menu->findChild<QMenu*>(u"mnuInlineImage"_qs), nullptr);
            EXPECT_TRUE(menu->screen()->availableGeometry().contains(menu->geometry()));
            Screenshot(*menu, u"more-menu"_qs);
            checked = true;
            menu->close();
        });
        Click(bar, u"btnMore"_qs);
        // A failed ASSERT leaves only the lambda above, and a timer that found no menu would go
        // unnoticed. The flag is set near the end of the checks, so it shows that they ran.
        EXPECT_TRUE(checked);
        Click(editor, u"btnCancel"_qs);
    });
}

// Makes two spelling mistakes, changes the type, enlarges the question's box and corrects both
// words in one spell check, then expects all of it in the stored question.
TEST_F(BetweenSuitesTest, ExpandAndTheSpellCheckKeepTheTextAndTheType) {
    Review({3});
    InEditor(u"mnuEditQuestion"_qs, [&](QWidget& editor) {
        Write(editor, u"ATXAns1"_qs, u" and gravell"_qs);
        MarkupEditor& question = EditorOf(editor, u"ATXQuestion"_qs);
        Write(editor, u"ATXQuestion"_qs, u" Thinkk."_qs);
        ExpectType(u"Linked Passage Question"_qs);
        Click(editor, u"btnQProp"_qs);
        // Setting a document's text afresh clears its undo history. That undo is still possible
        // shows that the box was not refilled when the properties closed.
        EXPECT_TRUE(question.document()->isUndoAvailable());
        QTest::keyClick(&EditorOf(editor, u"ATXAns1"_qs), Qt::Key_Right);

        const int height = question.height();
        // Queued before the menu is shown, so that Expand is chosen once the menu is there.
        QTimer::singleShot(0, &question, [&] {
            QMenu& menu = Child<QMenu>(question, u"mnuPopup"_qs);
            Click(menu, u"mnuExpandEdit"_qs);
            menu.close();
        });
        question.ShowEntryCommands({});
        // Lets the layout give the box its new height before it is measured.
        QApplication::processEvents();
        EXPECT_GT(question.height(), 2 * height);
        Screenshot(editor, u"expanded"_qs);

        // The corrections come in the order in which the check reaches the words: the question
        // first, then the second answer. One run started from the question's bar therefore covers
        // other boxes too.
        ExpectModal(u"frmSpelling"_qs, [](QWidget& dialog) {
            for (const QString& word : {u"Think"_qs, u"gravel"_qs}) {
                TypeInto(dialog, u"txtChangeTo"_qs, word);
                Click(dialog, u"btnChange"_qs);
            }
        });
        ExpectMessage(u"spell check is complete"_qs);
        Click(*question.parentWidget(), u"btnSpellCheck"_qs);
        Overwrite(editor);
    });
    // "Which is alive?" had " Thinkk." typed after it, and "Sand" had " and gravell"; each lost
    // its doubled last letter in the spell check.
    EXPECT_EQ(Stored(3).Text, u"Which is alive? Think."_qs);
    EXPECT_EQ(Stored(3).Answers[1].Text, u"Sand and gravel"_qs);
    EXPECT_EQ(Stored(3).Type, QuestionType::LinkedPassage);
}

TEST_F(BetweenSuitesTest, AFourAnswerCourseHasNoFifthAnswerAndSaysSo) {
    // Kept in memory, since the table that holds it is deleted below.
    const Question question = installation.Course().Bank().Get(QuestionId(3));
    // The tables are closed before their files are deleted and made again without the fifth
    // answer's fields. The new table starts empty, so question 3 is put back under its own number.
    installation.Course().CloseTables();
    for (const QString& file : ListFiles(installation.Course().Folder(), {u"quests.*"_qs}))
        DeleteFile(file);
    // A copy, so that erasing fields leaves the program's own definition as it is.
    TableDefinition definition = *FindTableDefinition(u"quests"_qs);
    std::erase_if(definition.Fields, [](const auto& field) { return field.Name.starts_with("answer5"); });
    CreateTableFromDefinition(installation.Course().Folder(), definition);
    installation.Course().Bank().Add(question);

    Review({3});
    InEditor(u"mnuEditQuestion"_qs, [&](QWidget& editor) {
        EXPECT_FALSE(editor.findChild<QWidget*>(u"ATXAns4"_qs));
        // Five answers are pasted into a question that holds four. A to D are taken, and the
        // message tells that E was left out.
        QApplication::clipboard()->setText(u"1. Which is wet?\nA. Dust\nB. Rain\nC. Ash\nD. Sand\nE. Salt"_qs);
        ExpectMessage(u"fifth answer was left out"_qs);
        EditorOf(editor, u"ATXQuestion"_qs).Run(EditorCommand::PasteEntireQuestion);
        Screenshot(editor, u"four-answers"_qs);
        SaveWithRedPictureAnswer(editor, 4);
    });
    // Question 3 had three answers when it joined the exam. Its entry must now order the four that
    // were saved, with no 5 among them.
    EXPECT_EQ(Exam().At(0).AnswerOrder, u"1234"_qs);
    EXPECT_FALSE(Stored(3).Answers[3].Picture.IsBlank());
}

// Out of sight under Picture Answers, a text typed before would still print beside the picture that replaced it, so
// the teacher is told before it goes, and may keep it or go back to it.
TEST_F(BetweenSuitesTest, AnAnswerSavedAsAPictureLosesItsHiddenTextOnlyWhenTheTeacherSaysSo) {
    Review({3});
    const Question before = Stored(3);
    const QString named = u"Answer 1 is shown as a picture but still holds a text"_qs;
    InEditor(u"mnuEditQuestion"_qs, [&](QWidget& editor) {
        PasteRedPictureAnswer(editor, 1);
        // Cancel stops the save ahead of the choice to overwrite, which is why no reply to that
        // choice is queued here.
        ExpectMessage(named, u"Cancel"_qs);
        Click(editor, u"btnSave"_qs);
        EXPECT_TRUE(IsEditing(editor));
        EXPECT_EQ(Stored(3), before);
        // Going back to text answers shows the old text, so choosing a picture had only hidden it.
        Click(editor, u"optTextAnswers"_qs);
        EXPECT_EQ(EditorOf(editor, u"ATXAns0"_qs).toPlainText(), before.Answers[0].Text);

        Click(editor, u"optPictureAnswers"_qs);
        ExpectMessage(named, u"Keep"_qs);
        Overwrite(editor);
    });
    EXPECT_FALSE(Stored(3).Answers[0].Picture.IsBlank());
    EXPECT_EQ(Stored(3).Answers[0].Text, before.Answers[0].Text);

    InEditor(u"mnuEditQuestion"_qs, [&](QWidget& editor) {
        // Nothing is edited this time. The text kept beside the picture is enough to raise the
        // message again.
        ExpectMessage(named, u"Remove"_qs);
        Overwrite(editor);
    });
    const Question after = Stored(3);
    EXPECT_FALSE(after.Answers[0].Picture.IsBlank());
    EXPECT_TRUE(after.Answers[0].Text.isEmpty()) << after.Answers[0].Text.toStdString();
    // Only the answer named in the message loses its text.
    EXPECT_EQ(after.Answers[1].Text, before.Answers[1].Text);

    // With its text gone, nothing is left to ask about.
    InEditor(u"mnuEditQuestion"_qs, [&](QWidget& editor) { Overwrite(editor); });
}

TEST_F(BetweenSuitesTest, AQuestionWrittenForAGroupJoinsItInTheExam) {
    Review({1, 3});
    InEditor(u"mnuNewInGroup"_qs, [](QWidget& editor) {
        Write(editor, u"ATXQuestion"_qs, u"Name a metal."_qs);
        Write(editor, u"ATXAns0"_qs, u"Gold"_qs);
        // Marking the correct answer here avoids the question that Save asks when none is marked.
        Click(editor, u"OptCorrect0"_qs);
        ExpectModal(u"frmQuestionProperties"_qs, [](QWidget& dialog) { dialog.close(); });
        ExpectMessage(u"Question is not classified."_qs);
        ExpectMessage(u"Please choose a classification"_qs);
        // Cancelling the tree leaves the question unclassified, but it is stored and joins the
        // exam all the same.
        ExpectButton(u"frmFamilyTree"_qs, u"btnCancel"_qs);
        ExpectMessage(u"selected for your current test"_qs);
        Click(editor, u"btnSave"_qs);
    });
    // The new question, numbered 20000, comes right after question 1 whose group it joins, and not
    // at the end.
    EXPECT_THAT(InExam(), ElementsAre(1, 20000, 3));
    Screenshot(tovrel->Window(), u"select-after-edit"_qs);

    InEditor(u"mnuEditQuestion"_qs, [](QWidget& editor) {
        // The suite has moved on to the new question, so the same command now opens 20000. Its
        // editing is cancelled before Delete is used.
        EXPECT_EQ(Child<QLineEdit>(editor, u"TxtQuestionID"_qs).text(), u"20000"_qs);
        Click(editor, u"btnCancel"_qs);
        ExpectButton(u"frmDelete"_qs, u"btnOK"_qs);
        Click(editor, u"btnDelete"_qs);
    });
    EXPECT_THAT(InExam(), ElementsAre(1, 3));
}

TEST_F(BetweenSuitesTest, FromReorderToPrintingAndBackToEditACopy) {
    // Changed through the installation's course before the program starts. The rating of 2 makes
    // it visible that the copy begins with 0 while question 3 keeps its own.
    Question rated = installation.Course().Bank().Get(QuestionId(3));
    rated.Difficulty = 2;
    installation.Course().Bank().Update(rated);
    Review({3, 5});

    const auto saveCopy = [](QWidget& editor) {
        Write(editor, u"ATXQuestion"_qs, u" Again."_qs);
        ExpectButton(u"frmESave"_qs, u"btnSaveAsNew"_qs);
        // The blank after the number keeps #1 from matching #10 and above.
        ExpectMessage(u"replace question #1 "_qs, u"Yes"_qs);
        ExpectMessage(u"selected for your current test"_qs);
        Click(editor, u"btnSave"_qs);
    };
    // Reorder is visited twice. The first visit goes straight on to printing; the second is opened
    // from the Print window, whose steps queue the replies for it.
    ExpectButton(u"frmreorder"_qs, u"mnuprint"_qs);
    ExpectModal(u"frmPrint"_qs, [&](QWidget& printing) {
        ExpectModal(u"frmreorder"_qs, [&](QWidget& reorder) {
            ExpectEditor(saveCopy);
            Click(reorder, u"mnuEditQuestion"_qs);
            Click(reorder, u"mnuprint"_qs);
        });
        Click(printing, u"cmdReorder"_qs);
        ExpectModal(u"frmPreview"_qs, [](QWidget& preview) {
            Screenshot(preview, u"preview-after-reorder"_qs);
            preview.close();
        });
        Click(printing, u"cmdPreview"_qs);
        Click(printing, u"cmdBack"_qs);
    });
    Click(tovrel->Window(), u"mnureorder"_qs);
    // The copy takes the place of question 3, and question 5 stays second.
    EXPECT_THAT(InExam(), ElementsAre(20000, 5));
    EXPECT_EQ(Stored(20000).Difficulty, 0);
    EXPECT_EQ(Stored(3), rated);
}

}  // namespace
