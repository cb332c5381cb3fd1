/*
 * Drives the windows that choose pictures for a question's description and answers, and checks the
 * draft and the course folder afterwards. A test registers its steps, calls the editing function,
 * and the steps run while that window is open. The windows change the draft held by the fixture;
 * in most tests files appear in the course folder when Store writes the draft and loads it again.
 * Inline pictures differ, as their file is written at once and taken back if the question is
 * discarded. Pictures of plain colours let a test tell by one pixel which picture ended up where.
 */
#include "testmaker/editor/pictures/ui/picture_windows.h"

#include <QClipboard>
#include <QListWidget>
#include <QPlainTextEdit>

#include "exams/picture_writer.h"
#include "platform/equations/equation.h"
#include "platform/system/zip_archive.h"
#include "platform/widgets/crop_view.h"
#include "questions/media/course_pictures.h"
#include "questions/media/image_archive.h"
#include "support/driven_clock.h"
#include "support/enhanced_metafile.h"
#include "support/project_folders.h"
#include "support/test_installation.h"
#include "testmaker/editor/editor_course.h"
#include "testmaker/editor/editor_driver.h"
#include "testmaker/editor/pictures/ui/paint_program.h"
#include "testmaker/editor/ui/editor_window.h"
#include "testmaker/shell/workspace.h"

using testing::ElementsAre;

namespace {

using Steps = std::function<void(QWidget&)>;

/// Larger than any staging area. Its quarters are red, green, blue and yellow.
QImage Quarters() {
    QImage image(2000, 1200, QImage::Format_RGB32);
    QPainter painter(&image);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    // The index counts row by row: 3 gives x = 3 % 2 * 1000 = 1000 and y = 3 / 2 * 600 = 600, the
    // yellow quarter at the bottom right.
    for (int index = 0; index < 4; ++index)
        painter.fillRect(index % 2 * 1000, index / 2 * 600, 1000, 600, colours[index]);
    return image;
}

CropView& Staging(QWidget& window) {
    return Child<CropView>(window, u"stagingArea"_qs);
}

/// The corners are fractions of the picture's size.
void Drag(QWidget& window, QPointF from, QPointF to) {
    const QRect shown = Staging(window).PictureRect();
    // Fractions below 0 or above 1 are allowed and give points outside the picture, which some
    // tests use to drag past its edge.
    const auto at = [&](QPointF part) {
        return shown.topLeft() + QPointF(part.x() * shown.width(), part.y() * shown.height()).toPoint();
    };
    QTest::mousePress(&Staging(window), Qt::LeftButton, {}, at(from));
    QTest::mouseRelease(&Staging(window), Qt::LeftButton, {}, at(to));
}

// The button decides where the clipboard's picture goes: cmdCopy to the staging area,
// cmdDescription to the description, cmdPasteToAnswer to the selected answer.
void Paste(QWidget& window, const QString& button, const QImage& image) {
    QGuiApplication::clipboard()->setImage(image);
    Click(window, button);
}

void ChoosePath(QWidget& dialog, const QString& path) {
    auto& box = Child<QLineEdit>(dialog, u"txtPath"_qs);
    box.setFocus();
    box.setText(path);
    QTest::keyClick(&box, Qt::Key_Return);
}

// Goes through the import dialog from the path to the Import button. It waits for one import that
// succeeds; the tests with unreadable files work the dialog themselves.
void Load(QWidget& window, const QString& path) {
    ExpectModal(u"ImageImport"_qs, [=](QWidget& dialog) {
        ChoosePath(dialog, path);
        Screenshot(dialog, u"ImageImport"_qs);
        Click(dialog, u"cmdImport"_qs);
    });
    Click(window, u"cmdLoad"_qs);
}

// Waits for the equation window, checks the text it opens with, and replaces it. It does not open
// the window, so the caller has to follow it with the click that does.
void ExpectEquation(const QString& shown, const QString& written) {
    ExpectModal(u"frmEquation"_qs, [=](QWidget& dialog) {
        auto& source = Child<QPlainTextEdit>(dialog, u"txtEquation"_qs);
        EXPECT_EQ(source.toPlainText(), shown);
        source.setPlainText(written);
        Click(dialog, u"btnOK"_qs);
    });
}

void ExpectDeletionEverywhere() {
    ExpectModal(u"frmDelete"_qs, [](QWidget& dialog) {
        Click(dialog, u"optDelete1"_qs);
        // Registered between the two clicks because pressing OK is what raises the warning.
        ExpectMessage(u"permanently"_qs, u"Yes"_qs);
        Click(dialog, u"btnOK"_qs);
    });
}

class PictureWindowsTest : public testing::Test {
protected:
    /// Works the window, and presses Save and Exit if that is still open.
    static void Expect(const QString& window, const Steps& steps) {
        ExpectModal(window, [=](QWidget& dialog) {
            steps(dialog);
            // Steps that end in Cancel have already closed the window, and then there is nothing
            // left to save.
            if (dialog.isVisible())
                Click(dialog, u"cmdSave"_qs);
        });
    }

    // Returns what the editing function reports: true when the draft was changed, false after
    // Cancel or when Save is pressed with nothing altered. Nothing is written to the bank here.
    bool Describe(const Steps& steps) {
        Expect(u"frmDescriptionImageSelection"_qs, steps);
        return EditDescriptionPicture(nullptr, course, user, draft, imageFolder);
    }

    bool Answer(const Steps& steps) {
        Expect(u"frmAnswerImageSelection"_qs, steps);
        return EditAnswerPictures(nullptr, course, user, draft, imageFolder);
    }

    /// Stores the draft, and starts a new one from what was stored.
    void Store() {
        DraftPictureWriter writer(course);
        // The bank is updated between PutInPlace and Finish, so the record is written while the
        // writer is still at work. The reload at the end makes later checks read what the course
        // kept and not what the draft still had in memory.
        writer.Prepare(draft);
        writer.PutInPlace();
        course.Bank().Update(draft.Content);
        writer.Finish();
        Open(draft.Content.Id.Number());
    }

    // Replaces the draft, so changes that were not stored are lost. Tests use this to begin again
    // from the stored question.
    void Open(int id) { draft = *LoadDraft(course, QuestionId(id)); }
    // Reads the corner pixel, which is enough because the tests compare pictures, or crops, of a
    // single colour.
    QColor AnswerColour(int index) { return draft.AnswerImage(index, pictures).pixelColor(0, 0); }

    QStringList PictureFiles() const {
        QStringList names;
        for (const QString& path : ListFiles(course.Folder(), {u"00*"_qs}))
            names << QFileInfo(path).fileName();
        return names;
    }

    TestInstallation installation{kEditorCourse};
    const OpenCourse& course = installation.Course();
    const CoursePictures pictures{course};
    SignedOnUser user{.Id = UserId(7)};
    QString imageFolder;
    // Question 5 is the starting point; tests that need another one call Open.
    QuestionDraft draft = *LoadDraft(course, QuestionId(5));
};

TEST_F(PictureWindowsTest, CropsInThePicturesOwnPixels) {
    const QString photo = installation.ScratchPath(u"Photo.PNG"_qs);
    SavePictureFile(Quarters(), photo);
    EXPECT_TRUE(Describe([&](QWidget& w) {
        Screenshot(w, u"description-empty"_qs);
        // There is no picture yet, so there is nothing to save.
        EXPECT_FALSE(Child(w, u"cmdSave"_qs).isEnabled());
        Load(w, photo);
        // Starts beyond the bottom right corner and goes up and left. The crop is cut off at the
        // picture's edge and covers 0.25 to 1 both ways: 0.75 * 2000 = 1500 by 0.75 * 1200 = 900
        // pixels.
        Drag(w, {1.2, 1.2}, {0.25, 0.25});
        // Far too small to be meant as a crop, this drag must leave the one before it in force.
        Drag(w, {0.5, 0.5}, {0.505, 0.505});
        Screenshot(w, u"description"_qs);
    }));
    // The window has closed with the picture in the draft alone; the file comes with Store.
    EXPECT_THAT(PictureFiles(), ElementsAre());

    Store();
    EXPECT_THAT(PictureFiles(), ElementsAre("0020001.GIF"));
    const QImage stored = draft.DescriptionImage(pictures);
    // The drag is made on a picture shrunk to fit, where one screen pixel spans several picture
    // pixels, hence the tolerance of 6.
    EXPECT_NEAR(stored.width(), 1500, 6);
    EXPECT_NEAR(stored.height(), 900, 6);
    // The quarters met at 1000, 600. With 500 and 300 cropped off they meet at 500, 300, so a
    // point just before is red and one just after is yellow.
    EXPECT_EQ(stored.pixelColor(490, 290), QColor(Qt::red));
    EXPECT_EQ(stored.pixelColor(510, 310), QColor(Qt::yellow));
    // Saving without a change reports that nothing was changed.
    EXPECT_FALSE(Describe([](QWidget&) {}));
}

TEST_F(PictureWindowsTest, BadInputIsExplainedAndLosesNothing) {
    const QString damaged = installation.ScratchPath(u"damaged.gif"_qs);
    // These are the opening bytes of a GIF and no more, so the file looks right by name and start
    // but holds no picture.
    WriteFileBytes(damaged, "GIF89a");
    EXPECT_FALSE(Describe([&](QWidget& w) {
        QGuiApplication::clipboard()->setText(u"words"_qs);
        ExpectMessage(u"Could not paste"_qs);
        Click(w, u"cmdCopy"_qs);
        ExpectMessage(u"No image to edit."_qs);
        Click(w, u"cmdEdit"_qs);
        Paste(w, u"cmdCopy"_qs, Quarters());
        // The picture is now in use as well as staged, which is why Cancel at the end has
        // something to discard.
        Click(w, u"btnTransfer"_qs);

        ExpectModal(u"ImageImport"_qs, [&](QWidget& dialog) {
            ExpectMessage(u"No File Selected"_qs);
            Click(dialog, u"cmdImport"_qs);
            ExpectMessage(u"disk in the drive"_qs);
            ChoosePath(dialog, installation.ScratchPath(u"nowhere"_qs));
            ChoosePath(dialog, damaged);
            ExpectMessage(u"cannot be read as a picture"_qs);
            Click(dialog, u"cmdImport"_qs);
        });
        Click(w, u"cmdLoad"_qs);
        // A format that cannot be read is named.
        const QString drawing = installation.ScratchPath(u"plan.dxf"_qs);
        WriteFileBytes(drawing, "0\nSECTION\n");
        ExpectModal(u"ImageImport"_qs, [&](QWidget& dialog) {
            ChoosePath(dialog, drawing);
            ExpectMessage(u"in the DXF format, which this program cannot read"_qs);
            Click(dialog, u"cmdImport"_qs);
        });
        Click(w, u"cmdLoad"_qs);
        ExpectFileDialog(damaged);
        ExpectMessage(u"NOT a valid"_qs);
        Click(w, u"btnOldEquation"_qs);
        ExpectMessage(u"no equation"_qs);
        Click(w, u"btnSaveCurrent"_qs);
        // No paint program has been set in this installation, so the attempt to edit fails with a
        // message.
        ExpectMessage(u"could not be run"_qs);
        Click(w, u"cmdEdit"_qs);
        // After all the refused input, the picture pasted earlier is still there at full size.
        EXPECT_EQ(Staging(w).Picture().size(), Quarters().size());
        ExpectMessage(u"Discard"_qs, u"Yes"_qs);
        Click(w, u"btnCancel"_qs);
    }));
}

TEST_F(PictureWindowsTest, AVectorPictureIsKeptWhole) {
    const QString metafile = TestSourcePath(u"platform/images/shapes.wmf"_qs);
    installation.Home().SetOfficeEdition(true);
    Describe([&](QWidget& w) {
        Load(w, metafile);
        ExpectMessage(u"may not be cropped"_qs);
        Drag(w, {0, 0}, {0.5, 0.5});
        Click(w, u"chkSecure"_qs);
    });
    // The next check dereferences the picture, so the test must stop here if there is none.
    ASSERT_TRUE(draft.NewDescriptionPicture);
    // A single entry with the very bytes of the source file: the drawing was neither cropped nor
    // turned into pixels.
    EXPECT_THAT(draft.NewDescriptionPicture->Files, ElementsAre(testing::Pair("L.WMF", ReadFileBytes(metafile))));
}

TEST_F(PictureWindowsTest, AnEnhancedMetafileIsDrawnAndAnEpsNamed) {
    const QString metafile = installation.ScratchPath(u"plan.emf"_qs);
    WriteFileBytes(metafile, EnhancedMetafile());
    const QString postscript = installation.ScratchPath(u"plan.eps"_qs);
    WriteFileBytes(postscript, "%!PS-Adobe-3.0 EPSF-3.0\n");
    EXPECT_FALSE(Describe([&](QWidget& w) {
        Load(w, metafile);
        // At 300 dots an inch this is a drawing of 1 by 0.5 inch.
        EXPECT_EQ(Staging(w).Picture().size(), QSize(300, 150)) << "drawn at 300 dots an inch";
        ExpectModal(u"ImageImport"_qs, [&](QWidget& dialog) {
            ChoosePath(dialog, postscript);
            ExpectMessage(u"in the EPS format, which this program cannot read"_qs);
            Click(dialog, u"cmdImport"_qs);
        });
        Click(w, u"cmdLoad"_qs);
        Screenshot(w, u"description-metafile"_qs);
        // Nothing was cropped or transferred, so Cancel is expected to close the window without
        // asking about discarding.
        Click(w, u"btnCancel"_qs);
    }));
}

TEST_F(PictureWindowsTest, AnEquationIsWrittenWithTheButtonsAndStaysEditable) {
    const QString archived = installation.ScratchPath(u"half.txt"_qs);
    Describe([&](QWidget& w) {
        ExpectModal(u"frmEquation"_qs, [](QWidget& dialog) {
            auto& source = Child<QPlainTextEdit>(dialog, u"txtEquation"_qs);
            QTest::keyClicks(&source, u"t = 2"_qs);
            Click(dialog, u"btnπ"_qs);
            Click(dialog, u"btnSquare root"_qs);
            Click(dialog, u"btnFraction"_qs);
            // The fraction button leaves the cursor in the numerator, so L goes there. The
            // denominator is still empty, which keeps OK disabled until Tab and g fill it.
            QTest::keyClicks(&source, u"L"_qs);
            EXPECT_FALSE(Child(dialog, u"btnOK"_qs).isEnabled());
            Screenshot(dialog, u"frmEquation"_qs);
            QTest::keyClick(&source, Qt::Key_Tab);
            QTest::keyClicks(&source, u"g"_qs);
            // Answering No to the question that Escape raises must bring the teacher back to the
            // equation with its text intact.
            ExpectMessage(u"Discard"_qs, u"No"_qs);
            QTest::keyClick(&source, Qt::Key_Escape);
            Click(dialog, u"btnOK"_qs);
        });
        Click(w, u"btnNewEquation"_qs);
        Click(w, u"btnTransfer"_qs);
    });
    Store();
    // The equation's source is stored beside its picture under the same number, which is what
    // makes it editable later.
    EXPECT_THAT(PictureFiles(), ElementsAre("0020001.equ", "0020001.GIF"));

    Describe([&](QWidget& w) {
        // The text built by the buttons comes back from the stored source, with both parts of the
        // fraction in brackets.
        ExpectEquation(u"t = 2π sqrt((L)/(g))"_qs, u"1/2"_qs);
        Click(w, u"btnEditDescEquation"_qs);
        ExpectFileDialog(archived);
        ExpectMessage(u"other than \".BIN\""_qs, u"Yes"_qs);
        Click(w, u"btnSaveCurrent"_qs);
        // The file saved a moment ago is read back, and 1/2 proves that it held the equation of
        // that time.
        ExpectFileDialog(archived);
        ExpectEquation(u"1/2"_qs, u"1/3"_qs);
        Click(w, u"btnOldEquation"_qs);
        // Both ends lie outside, so the whole picture is taken and its equation stays with it, as
        // the 1/3 found further on shows.
        Drag(w, {-1, -1}, {2, 2});
        // Cancelling the question about overwriting leaves the window open. The helper then
        // presses Save a second time, and this time it is answered with Overwrite.
        ExpectButton(u"frmESave"_qs, u"btnCancel"_qs);
        Click(w, u"cmdSave"_qs);
        EXPECT_TRUE(w.isVisible());
        ExpectButton(u"frmESave"_qs, u"btnOverwrite"_qs);
    });
    Store();
    // Still one pair of files, since the old number was written over.
    EXPECT_THAT(PictureFiles(), ElementsAre("0020001.equ", "0020001.GIF"));
    Answer([&](QWidget& w) {
        // Loading a picture out of the course folder brings its equation along, so it can be
        // edited from the staging area.
        Load(w, course.Folder() + u"/0020001.GIF"_qs);
        ExpectEquation(u"1/3"_qs, u"1/4"_qs);
        Click(w, u"btnEditCropEquation"_qs);
        // The new equation is staged but on no answer. No returns to the window, while the last
        // Yes lets it close without using the equation.
        ExpectMessage(u"not used yet"_qs, u"No"_qs);
        Click(w, u"cmdSave"_qs);
        ExpectMessage(u"Discard"_qs, u"No"_qs);
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        ExpectMessage(u"not used yet"_qs, u"Yes"_qs);
    });
}

TEST_F(PictureWindowsTest, AnOrdinaryUserCannotOverwriteAProvidedPicture) {
    SavePictureFile(PictureOf(Qt::red).Image, course.Folder() + u"/0000050.gif"_qs);
    for (const int question : {3, 5}) {
        Open(question);
        draft.Content.Description.Picture = PictureId(50);
        Describe([](QWidget& w) {
            Paste(w, u"cmdDescription"_qs, PictureOf(Qt::blue).Image);
            ExpectModal(u"frmESave"_qs, [](QWidget& dialog) {
                EXPECT_FALSE(Child(dialog, u"btnOverwrite"_qs).isEnabled());
                Click(dialog, u"btnSaveAsNew"_qs);
            });
        });
        // Saved as new: the draft holds the blue picture and no longer refers to number 50, whose
        // file is left alone.
        EXPECT_TRUE(draft.NewDescriptionPicture && draft.Content.Description.Picture.IsBlank());
    }
}

// The correct answer is a picture, and its mark goes where the picture goes; once that picture is deleted no other is
// taken for it, and the teacher is told. A mark on an answer that has a text stays with the text.
TEST_F(PictureWindowsTest, TheCorrectAnswersMarkFollowsItsPicture) {
    struct Case {
        int Marked;
        int Deleted;
        std::optional<int> Mark;
    };
    // With pictures 0, 1 and 2 and the mark on 2, deleting 0 moves the others up and the mark to
    // 1. Deleting 2 with the mark on 1 changes nothing, and deleting the marked picture itself
    // leaves no mark.
    for (const auto& [marked, deleted, mark] :
         {Case{1, 0, 0}, Case{1, 2, 1}, Case{2, 0, 1}, Case{1, 1, std::nullopt}}) {
        Open(5);
        draft.Content.Answers[0].Text.clear();
        const std::array colours{Qt::red, Qt::green, Qt::blue};
        for (size_t index = 0; index < colours.size(); ++index)
            draft.NewAnswerPictures[index] = PictureOf(colours[index]);
        draft.Content.CorrectIndex = marked;
        // Taken before the deletion, because afterwards the same picture may stand at another
        // index.
        const QColor correct = AnswerColour(marked);
        Expect(u"frmAnswerImageSelection"_qs, [deleted](QWidget& w) {
            // The answer buttons count from 1, the cases from 0.
            Click(w, u"optAnswers%1"_qs.arg(deleted + 1));
            Click(w, u"btnDeleteSelected"_qs);
        });
        // The warning has to be registered after the window's steps and before the editing call,
        // so this test does not use Answer, which does both at once.
        if (!mark)
            ExpectMessage(u"no answer is marked correct"_qs);
        EXPECT_TRUE(EditAnswerPictures(nullptr, course, user, draft, imageFolder));
        EXPECT_EQ(draft.Content.CorrectIndex, mark) << marked << " " << deleted;
        if (mark) {
            EXPECT_EQ(AnswerColour(*mark), correct);
        }
    }

    Open(3);
    draft.Content.CorrectIndex = 1;
    draft.NewAnswerPictures[0] = PictureOf(Qt::red);
    // Without a choice the first answer is the selected one, so this deletes the red picture at
    // index 0.
    EXPECT_TRUE(Answer([](QWidget& w) { Click(w, u"btnDeleteSelected"_qs); }));
    EXPECT_EQ(draft.Content.CorrectIndex, 1) << "the mark was on a text";
}

TEST_F(PictureWindowsTest, AnswerPicturesMoveUpWithTheirEquations) {
    Answer([](QWidget& w) {
        Paste(w, u"cmdCopy"_qs, Quarters());
        for (const QPointF corner : {QPointF(0.1, 0.1), QPointF(0.6, 0.1), QPointF(0.1, 0.6)}) {
            // From any of the three corners, 0.3 further stays inside one quarter, so the crops
            // are plainly red, green and blue.
            Drag(w, corner, corner + QPointF(0.3, 0.3));
            QTest::mouseClick(&Staging(w), Qt::RightButton);
        }
        ExpectEquation({}, u"(x+1)/sqrt(2)"_qs);
        Click(w, u"btnNewEquation"_qs);
        // The equation just written, not a picture copied before, is what Paste to Answer puts on the answer.
        Paste(w, u"cmdPasteToAnswer"_qs, PictureOf(Qt::cyan).Image);
        Screenshot(w, u"answers"_qs);
        Click(w, u"optAnswers1"_qs);
        // The red picture goes and green, blue and the equation move up, which is why the
        // equation's two files carry the third number.
        Click(w, u"btnDeleteSelected"_qs);
    });
    Store();
    EXPECT_THAT(PictureFiles(), ElementsAre("0020001.GIF", "0020002.GIF", "0020003.equ", "0020003.GIF"));
    EXPECT_EQ(AnswerColour(0), QColor(Qt::green));

    Answer([](QWidget& w) {
        // Green goes, blue becomes the first answer and the equation the second. Blue has no
        // equation, so the button for editing one is disabled until the second answer is chosen.
        Click(w, u"btnDeleteSelected"_qs);
        EXPECT_FALSE(Child(w, u"btnEditAnswerEquation"_qs).isEnabled());
        Paste(w, u"cmdPasteToAnswer"_qs, PictureOf(Qt::cyan).Image);
        Click(w, u"optAnswers2"_qs);
        ExpectEquation(u"(x+1)/sqrt(2)"_qs, u"x"_qs);
        Click(w, u"btnEditAnswerEquation"_qs);
        ExpectMessage(u"not used yet"_qs, u"Yes"_qs);
        ExpectButton(u"frmESave"_qs, u"btnOverwrite"_qs);
    });
    Store();
    EXPECT_EQ(AnswerColour(0), QColor(Qt::cyan));
    // Cyan replaced blue and was saved over it, so it keeps blue's number 20002. The equation
    // keeps 20003 though it now stands second, and the third answer is left without a picture.
    EXPECT_EQ(draft.Content.Answers[0].Picture, PictureId(20002));
    EXPECT_EQ(draft.Content.Answers[1].Picture, PictureId(20003));
    EXPECT_TRUE(draft.Content.Answers[2].Picture.IsBlank());
}

TEST_F(PictureWindowsTest, OnceAnAnswerHasAPictureEveryChangedAnswerAsks) {
    Answer([](QWidget& w) { Paste(w, u"cmdPasteToAnswer"_qs, PictureOf(Qt::red).Image); });
    Store();
    ASSERT_FALSE(draft.Content.Answers[0].Picture.IsBlank());

    QString asked;
    Answer([&](QWidget& w) {
        Click(w, u"optAnswers2"_qs);
        Paste(w, u"cmdPasteToAnswer"_qs, PictureOf(Qt::cyan).Image);
        // Answer 2 had no picture before, yet saving asks about it, because answer 1 already had a
        // stored one.
        ExpectModal(u"frmESave"_qs, [&](QWidget& dialog) {
            asked = dialog.windowTitle();
            Click(dialog, u"btnSaveAsNew"_qs);
        });
    });
    EXPECT_TRUE(asked.contains(u"Save Edited Answer Picture 2"));
    Store();
    EXPECT_EQ(AnswerColour(0), QColor(Qt::red));
    EXPECT_EQ(AnswerColour(1), QColor(Qt::cyan));
}

TEST_F(PictureWindowsTest, OnlyTheOfficeDeletesFilesAndOnlyUnusedOnes) {
    draft.NewAnswerPictures = {PictureOf(Qt::red), PictureOf(Qt::green)};
    Store();
    Open(6);
    // Question 6 now shows the second answer picture of question 5 as its description, so that
    // file has two users.
    draft.Content.Description.Picture = PictureId(20002);
    Store();
    const auto deleteAll = [](QWidget& w) {
        ExpectDeletionEverywhere();
        Click(w, u"cmdDelete"_qs);
    };
    const auto deleteDescription = [](QWidget& w) {
        ExpectDeletionEverywhere();
        Click(w, u"cmdDeleteDesc"_qs);
    };
    EXPECT_TRUE(Describe(deleteDescription));
    // An ordinary user's deletion takes the picture out of the question but marks no file for
    // removal.
    EXPECT_TRUE(draft.DiscardedPictures.empty());

    installation.Home().SetOfficeEdition(true);
    Open(6);
    Describe([&](QWidget& w) {
        deleteDescription(w);
        // Registered after the steps because the warning comes with the helper's Save. This draft
        // is not stored: opening question 5 next drops it.
        ExpectMessage(u"will affect other questions"_qs);
    });
    Open(5);
    Answer([&](QWidget& w) {
        Screenshot(w, u"answers-office"_qs);
        deleteAll(w);
        ExpectMessage(u"Some pictures will not be deleted"_qs);
    });
    Store();
    // The file that question 5 alone used is gone; the one shared with question 6 stays.
    EXPECT_THAT(PictureFiles(), ElementsAre("0020002.GIF"));
    Open(6);
    // Question 5 has let go of the picture, so no warning is expected now and the last file goes
    // too.
    Describe(deleteDescription);
    Store();
    EXPECT_THAT(PictureFiles(), ElementsAre());
}

TEST_F(PictureWindowsTest, ProtectedClipArtCanOnlyBeRemoved) {
    const QString art = installation.ScratchPath(u"0000060L.gif"_qs);
    SavePictureFile(PictureOf(Qt::red).Image, art);
    // The picture lies in the course's archive under its password and not as a loose file in the
    // folder.
    ASSERT_TRUE(WriteZip(course.Folder() + u'/' + kImageArchiveName, BareZipEntries({art}),
                         installation.Home().ArchivePassword()));
    // Copied before the pictures are put in, as the state that both removals together must
    // restore.
    const QuestionDraft without = draft;
    draft.Content.Description.Picture = draft.Content.Answers[1].Picture = PictureId(60);

    // Both functions work on the same draft, one clearing the description and the other the
    // answer. Before each removal, No must leave things as they are and return false.
    for (const auto edit : {EditDescriptionPicture, EditAnswerPictures}) {
        ExpectMessage(u"protected clipart"_qs, u"No"_qs);
        EXPECT_FALSE(edit(nullptr, course, user, draft, imageFolder));
        ExpectMessage(u"protected clipart"_qs, u"Yes"_qs);
        ExpectButton(u"frmDelete"_qs, u"btnOK"_qs);
        EXPECT_TRUE(edit(nullptr, course, user, draft, imageFolder));
    }
    EXPECT_EQ(draft, without);
}

TEST_F(PictureWindowsTest, PicturesAreChosenByNumber) {
    SavePictureFile(PictureOf(Qt::red).Image, course.Folder() + u"/0025123.GIF"_qs);
    // Uses ExpectModal directly, so the test does not press Save here: the window has to close by
    // itself once a number is accepted.
    ExpectModal(u"frmDescriptionImageSelection"_qs, [](QWidget& w) { Click(w, u"AddPic"_qs); });
    Expect(u"FrmAddPic"_qs, [](QWidget& dialog) {
        const std::pair<QString, QString> refused[] = {
            {"", "did not enter"}, {"../1", "invalid"}, {"7", "0000007 not"}};
        for (const auto& [typed, message] : refused) {
            Child<QLineEdit>(dialog, u"PicNum"_qs).setText(typed);
            ExpectMessage(message);
            Click(dialog, u"cmdSave"_qs);
        }
        TypeInto(dialog, u"PicNum"_qs, u"25123"_qs);
        Screenshot(dialog, u"FrmAddPic"_qs);
    });
    EditDescriptionPicture(nullptr, course, user, draft, imageFolder);
    EXPECT_EQ(draft.Content.Description.Picture, PictureId(25123));

    draft.NewAnswerPictures[1] = PictureOf(Qt::blue);
    Answer([](QWidget& w) {
        Expect(u"AnsPic"_qs, [](QWidget& dialog) {
            // The first answer needs a number, so saving the empty form is refused.
            ExpectMessage(u"for Answer 1"_qs);
            Click(dialog, u"cmdSave"_qs);
            // Spaces around a number are ignored. 99 is accepted though the test stores no such
            // picture, and it displaces the blue one, while a number too large for 32 bits leaves
            // the answer blank.
            TypeInto(dialog, u"Ans1"_qs, u" 25123 "_qs);
            TypeInto(dialog, u"Ans2"_qs, u"99"_qs);
            TypeInto(dialog, u"Ans3"_qs, u"99999999999"_qs);
            Screenshot(dialog, u"AnsPic"_qs);
        });
        Click(w, u"AddPic"_qs);
    });
    EXPECT_EQ(AnswerColour(0), QColor(Qt::red));
    EXPECT_EQ(draft.Content.Answers[1].Picture, PictureId(99));
    EXPECT_FALSE(draft.NewAnswerPictures[1]);
    EXPECT_TRUE(draft.Content.Answers[2].Picture.IsBlank());
}

TEST_F(PictureWindowsTest, ThePaintProgramsResultComesBackToTheStagingArea) {
    // The space and the semicolon would break the name apart if it were passed through a shell as
    // a command line; the program must be started by its exact path.
    const QString program = installation.ScratchPath(u"my paint; true"_qs);
    const QString painted = installation.ScratchPath(u"painted.gif"_qs);
    SavePictureFile(Quarters().scaled(50, 30), painted);
    // The script succeeds if it is handed a file that is not empty, and then copies the small
    // painted picture over it. That result has to be read back from the same path.
    WriteFileBytes(program, u"#!/bin/sh\ntest -s \"$1\" && cp '%1' \"$1\"\n"_qs.arg(painted).toUtf8());
    // A script needs the right to be read as well as executed, since the shell opens it.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    ExpectModal(u"SetEditImagePath"_qs, [&](QWidget& dialog) {
        Screenshot(dialog, u"SetEditImagePath"_qs);
        ChoosePath(dialog, painted);
        ExpectMessage(u"select the program"_qs);
        Click(dialog, u"btnSave"_qs);
        ChoosePath(dialog, program);
        Click(dialog, u"btnSave"_qs);
    });
    ChoosePaintProgram(nullptr, installation.Home());

    draft.NewAnswerPictures[0] = PictureOf(Qt::blue);
    // The result reaches the staging area alone, so the draft is unchanged and the call returns
    // false.
    EXPECT_FALSE(Answer([](QWidget& w) {
        Click(w, u"cmdEdit"_qs);
        EXPECT_EQ(Staging(w).Picture().size(), QSize(50, 30));
    }));

    Expect(u"FrmOptAnsPic"_qs, [](QWidget& dialog) {
        Click(dialog, u"OptPic1"_qs);
        Screenshot(dialog, u"FrmOptAnsPic"_qs);
        Click(dialog, u"btnOk"_qs);
    });
    // The first entry has no picture. The size on the clipboard shows that the chosen picture was
    // the second.
    OfferAnswerToPaintProgram(nullptr, installation.Home(), {QImage(), Quarters()});
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), Quarters().size());
}

TEST_F(PictureWindowsTest, AnInlinePictureStaysOnlyWithASavedQuestion) {
    DrivenClock clock;
    Workspace work(installation.Home(), course.Record(), user, clock, imageFolder);
    EditorWindow window(nullptr, work,
                        {CallingSuite::Selection, EditorOpening::Edit, {MakeSelectedQuestion(draft.Content)}});
    ShowWindow(window);
    const auto insert = [&] {
        Write(window, u"ATXQuestion"_qs, u" "_qs);
        Expect(u"frmDescriptionImageSelection"_qs,
               [](QWidget& w) { Paste(w, u"cmdDescription"_qs, PictureOf(Qt::red).Image); });
        Click(window, u"mnuInlineImage2"_qs);
        // Here the file exists before the question is saved, because the text already refers to
        // its number.
        EXPECT_THAT(PictureFiles(), ElementsAre("0020001.GIF"));
    };
    insert();
    ExpectMessage(u"Discard"_qs, u"Yes"_qs);
    Click(window, u"btnCancel"_qs);
    // Discarding the question removes the file again, which is why the second insertion gets
    // number 20001 once more.
    EXPECT_THAT(PictureFiles(), ElementsAre());

    Click(window, u"btnEdit"_qs);
    insert();
    ExpectButton(u"frmESave"_qs, u"btnOverwrite"_qs);
    Click(window, u"btnSave"_qs);
    EXPECT_EQ(work.Course.Bank().Get(QuestionId(5)).Text, u"Name a fish. <image-c>0020001</image-c>"_qs);
    // The number stands in the question's text and in no picture field, and must still count as a
    // use.
    EXPECT_TRUE(IsPictureInUse(work.Course, PictureId(20001)));
    EXPECT_THAT(PictureFiles(), ElementsAre("0020001.GIF"));
}

}  // namespace
