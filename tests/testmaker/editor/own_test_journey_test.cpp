/*
 * Plays a teacher's whole path through the real windows: five questions are written in an empty
 * course, opened again after a restart, saved unchanged and printed. Helpers fill in and save one
 * kind of question at a time, and the test at the end runs them in a fixed order that its checks
 * by index rely on. A window's steps are registered with ExpectModal before the click that opens
 * it, because they run while that click is still being handled. Folder digests show whether
 * picture files were added, changed or left behind.
 */
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "database/source/course_source.h"
#include "editor_course.h"
#include "editor_driver.h"
#include "platform/pages/ui/page_view.h"
#include "platform/widgets/crop_view.h"
#include "support/page_marks.h"
#include "support/test_print.h"
#include "support/test_tovrel.h"
#include "trees/tree_driver.h"
#include "trees/tree_nodes.h"

using testing::HasSubstr;
using testing::Not;

namespace {

/// A circle, a square and a triangle side by side, each on 300 by 300 pixels.
QImage Shapes() {
    QImage image(900, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 6));
    painter.drawEllipse(50, 50, 200, 200);
    painter.drawRect(350, 50, 200, 200);
    painter.drawPolygon(QPolygon({{650, 250}, {850, 250}, {750, 50}}));
    return image;
}

// Drags over one third of the picture as it is shown, with shape counting from 0. If it is shown
// 600 pixels wide, shape 1 is dragged from 200 to 400. The picture must already be in the staging
// area, since the rectangle is read from there.
void CropShape(QWidget& window, int shape) {
    auto& staging = Child<CropView>(window, u"stagingArea"_qs);
    const QRect shown = staging.PictureRect();
    const QPoint corner = shown.topLeft() + QPoint(shape * shown.width() / 3, 0);
    QTest::mousePress(&staging, Qt::LeftButton, {}, corner);
    QTest::mouseRelease(&staging, Qt::LeftButton, {}, corner + QPoint(shown.width() / 3, shown.height()));
}

void PasteShapes(QWidget& window) {
    QGuiApplication::clipboard()->setImage(Shapes());
    // In spite of its name, this button takes the picture from the clipboard into the window.
    Click(window, u"cmdCopy"_qs);
}

void ChooseDescriptionPicture(QWidget& editor, const std::function<void(QWidget&)>& steps) {
    // The steps are captured by value, so the handler owns its copy whenever it runs.
    ExpectModal(u"frmDescriptionImageSelection"_qs, [=](QWidget& window) {
        steps(window);
        Click(window, u"cmdSave"_qs);
    });
    Click(editor, u"CmdDescriptionImage"_qs);
}

void CropCircle(QWidget& window) {
    PasteShapes(window);
    CropShape(window, 0);
}

// Answers and marks count from 0: with correct 2, the third choice is marked through OptCorrect2.
void WriteChoices(QWidget& editor, const QStringList& choices, int correct) {
    for (int index = 0; index < choices.size(); ++index)
        Write(editor, u"ATXAns%1"_qs.arg(index), choices[index]);
    Click(editor, u"OptCorrect%1"_qs.arg(correct));
}

/// Saves, and files the question under the top category of that name, which is made when missing.
void SaveUnder(QWidget& editor, const QString& category) {
    ExpectModal(u"frmQuestionProperties"_qs, [=](QWidget& properties) {
        ExpectModal(u"frmFamilyTree"_qs, [=](QWidget& window) {
            auto& tree = Child<FamilyTree>(window, u"ftClassification"_qs);
            // The first question under a name creates the category and later ones find it, so two
            // questions saved under "Shapes" share one node. A new name is typed into the last row
            // of the tree.
            if (!FindStandardNodeByName(tree.Model().Course(), category)) {
                tree.SelectRow(tree.Model().Rows().back());
                QTest::keyClicks(&Child(tree, u"txtEdit"_qs), category);
                QTest::keyClick(&Child(tree, u"txtEdit"_qs), Qt::Key_Return);
            }
            // Looked up again because the node may have been made just now; value() throws if
            // typing the name did not create it.
            ClickBook(tree, FindStandardNodeByName(tree.Model().Course(), category).value().Node);
            Click(window, u"cmdOK"_qs);
        });
        Click(properties, u"btnClass"_qs);
        Click(properties, u"btnBack"_qs);
    });
    Click(editor, u"btnSave"_qs);
    EXPECT_FALSE(IsEditing(editor));
}

// Starts typing without pressing New Question, as the editor opened on an empty course is ready
// for a first question. Ctrl+B is pressed before and after "not", which is what later yields
// "<b>not</b>" in the stored text.
void WriteFormattedQuestion(QWidget& editor) {
    MarkupEditor& question = EditorOf(editor, u"ATXQuestion"_qs);
    Write(editor, u"ATXQuestion"_qs, u"Which is "_qs);
    QTest::keyClick(&question, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(&question, u"not"_qs);
    QTest::keyClick(&question, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(&question, u" equal to "_qs);
    ExpectModal(u"frmFrac"_qs, [](QWidget& dialog) {
        Write(dialog, u"txtNumerator"_qs, u"1"_qs);
        Write(dialog, u"txtDenominator"_qs, u"2"_qs);
        Click(dialog, u"cmdOK"_qs);
    });
    QTest::keyClick(&question, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(&question, u" "_qs);
    ExpectModal(u"frmSpecialCharacters"_qs, [](QWidget& dialog) {
        auto& grid = Child<QTableWidget>(dialog, u"gridCharacters"_qs);
        // An item view receives its mouse events on the viewport, so the click goes there and not
        // to the grid itself.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(0, 7)).center());
        Click(dialog, u"cmdInsert"_qs);
    });
    QTest::keyClick(&question, Qt::Key_M, Qt::ControlModifier);
    QTest::keyClicks(&question, u" 1?"_qs);
    // The question asks what is not equal to 1/2, so 0.2 at index 2 is the correct choice.
    WriteChoices(editor, {u"0.5"_qs, u"50%"_qs, u"0.2"_qs}, 2);
    SaveUnder(editor, u"Numbers"_qs);
}

void WritePassageQuestions(QWidget& editor) {
    Click(editor, u"mnuNewQuestion"_qs);
    Write(editor, u"ATXDescript"_qs, u"the drawing below."_qs);
    ChooseDescriptionPicture(editor, CropCircle);
    Write(editor, u"ATXQuestion"_qs, u"Which shape is drawn?"_qs);
    WriteChoices(editor, {u"a circle"_qs, u"a square"_qs}, 0);
    SaveUnder(editor, u"Shapes"_qs);

    // The second question gets no passage or picture of its own. It joins the group of the first,
    // and the printed heading later has to name both, as questions 2 and 3.
    Click(editor, u"mnuAddGroupQuestion"_qs);
    Write(editor, u"ATXQuestion"_qs, u"How many corners has it?"_qs);
    WriteChoices(editor, {u"none"_qs, u"four"_qs}, 0);
    Screenshot(editor, u"journey-group"_qs);
    SaveUnder(editor, u"Shapes"_qs);
}

void WritePictureAnswers(QWidget& editor) {
    Click(editor, u"mnuNewQuestion"_qs);
    Write(editor, u"ATXQuestion"_qs, u"Which is a triangle?"_qs);
    // Typed first, then given up for the pictures.
    Write(editor, u"ATXAns0"_qs, u"three sides"_qs);
    Click(editor, u"optPictureAnswers"_qs);
    ExpectModal(u"frmAnswerImageSelection"_qs, [](QWidget& window) {
        PasteShapes(window);
        for (const int shape : {0, 1, 2}) {
            CropShape(window, shape);
            // A right click hands the current crop to an answer, so cropping and clicking
            // alternate and the three shapes land on answers 1 to 3 in order.
            QTest::mouseClick(&Child(window, u"stagingArea"_qs), Qt::RightButton);
        }
        Click(window, u"cmdSave"_qs);
    });
    Click(editor, u"CmdAnswerImages"_qs);
    // These pictures are numbered from 1: the third one is the triangle, stored as CorrectIndex 2.
    QTest::mouseClick(&Child(editor, u"ImageManAnswers3"_qs), Qt::LeftButton);
    Screenshot(editor, u"journey-picture-answers"_qs);
    // Saving asks about the text typed under the first picture. Choosing Remove drops "three
    // sides", which the printed test must then lack.
    ExpectMessage(u"Answer 1 is shown as a picture"_qs, u"Remove"_qs);
    SaveUnder(editor, u"Shapes"_qs);
}

// For x = 5 the equation gives (5+1)/sqrt(4) = 6/2 = 3, the choice at index 0. The equation is
// staged first and becomes the passage's picture with btnTransfer.
void WriteEquationQuestion(QWidget& editor) {
    Click(editor, u"mnuNewQuestion"_qs);
    ChooseDescriptionPicture(editor, [](QWidget& window) {
        ExpectModal(u"frmEquation"_qs, [](QWidget& dialog) {
            QTest::keyClicks(&Child<QPlainTextEdit>(dialog, u"txtEquation"_qs), u"y = (x+1)/sqrt(4)"_qs);
            Click(dialog, u"btnOK"_qs);
        });
        Click(window, u"btnNewEquation"_qs);
        Click(window, u"btnTransfer"_qs);
    });
    Write(editor, u"ATXQuestion"_qs, u"What is y when x is 5?"_qs);
    WriteChoices(editor, {u"3"_qs, u"6"_qs}, 0);
    SaveUnder(editor, u"Numbers"_qs);
}

// A question that was given a picture and previewed, but then discarded, must leave the course
// folder exactly as it was, with no stray picture file.
void PreviewAndGiveUp(QWidget& editor, const QString& courseFolder) {
    const auto before = FolderDigest(courseFolder);
    Click(editor, u"mnuNewQuestion"_qs);
    ChooseDescriptionPicture(editor, CropCircle);
    ExpectModal(u"frmPreview"_qs, [](QWidget& preview) { preview.close(); });
    Click(editor, u"btnPreview"_qs);
    ExpectMessage(u"Discard"_qs, u"Yes"_qs);
    Click(editor, u"btnCancel"_qs);
    EXPECT_EQ(FolderDigest(courseFolder), before);
}

// Loads the questions in the order of the bank's heads. The same call before and after the second
// editing round makes the two lists comparable as a whole.
std::vector<QuestionDraft> OwnQuestions(const CourseDatabase& course) {
    std::vector<QuestionDraft> questions;
    for (const QuestionHeadRow& head : course.QuestionHeads().Rows())
        questions.push_back(LoadDraft(course, head.Id).value());
    return questions;
}

TEST(OwnTestJourney, FromTheEmptyCourseToAPrintedTest) {
    // The inner block ends the first session before anything is checked, so the later window has
    // to work from what was stored in the course.
    const TestInstallation installation(EmptyCourseSource());
    {
        TestTovrel tovrel(installation);
        ExpectModal(u"frmMain"_qs, [&](QWidget& editor) {
            WriteFormattedQuestion(editor);
            WritePassageQuestions(editor);
            WritePictureAnswers(editor);
            WriteEquationQuestion(editor);
            PreviewAndGiveUp(editor, installation.Course().Folder());
            Click(editor, u"btnExit"_qs);
        });
        Click(tovrel.Window(), u"mnuCreate"_qs);
    }
    const std::vector<QuestionDraft> written = OwnQuestions(installation.Course());
    const auto pictures = FolderDigest(installation.Course().Folder(), {u"00*"_qs});
    ASSERT_EQ(written.size(), 5u);
    // One circle, three answer shapes and one equation make five pictures, and the equation's
    // source is the sixth file.
    EXPECT_EQ(pictures.size(), 6u) << "five pictures and the source of the equation";
    EXPECT_THAT(written[0].Content.Text.toStdString(), HasSubstr("<b>not</b>"));
    EXPECT_THAT(written[0].Content.Text.toStdString(), HasSubstr("<frac>"));
    EXPECT_EQ(written[1].Content.Group, written[2].Content.Group);
    EXPECT_EQ(written[3].Content.CorrectIndex, 2);
    EXPECT_TRUE(std::ranges::none_of(written, NeedsProperties));

    TestTovrel restarted(installation);
    restarted.Window().ShowVault();
    QWidget& vault = restarted.Window().FrontPage();
    Child<QTableView>(vault, u"tgExams"_qs).selectRow(0);
    ExpectModal(u"frmMain"_qs, [&](QWidget& editor) {
        for (const QuestionDraft& question : written) {
            EXPECT_EQ(EditorOf(editor, u"ATXQuestion"_qs).Markup(), question.Content.Text);
            EXPECT_EQ(EditorOf(editor, u"ATXDescript"_qs).Markup(), question.Content.Description.Text);
            Click(editor, u"btnEdit"_qs);
            ExpectButton(u"frmESave"_qs, u"btnOverwrite"_qs);
            Click(editor, u"btnSave"_qs);
            // The loop variable refers to the element itself, so comparing addresses finds the
            // last question, where the editor is left instead of moved on.
            Click(editor, &question == &written.back() ? u"btnExit"_qs : u"btnNext"_qs);
        }
    });
    Click(vault, u"btnEdit"_qs);
    // Opening a question and overwriting it without a change must alter neither its content nor
    // its picture files, and must not add a copy.
    EXPECT_EQ(OwnQuestions(installation.Course()), written);
    EXPECT_EQ(FolderDigest(installation.Course().Folder(), {u"00*"_qs}), pictures);

    ExpectModal(u"frmPrint"_qs, [](QWidget& suite) {
        Click(suite, u"cmdPreview"_qs);
        Click(suite, u"cmdBack"_qs);
    });
    ExpectModal(u"frmPreview"_qs, [](QWidget& preview) {
        const PageDocument& pages = preview.findChild<PageView*>()->Document();
        KeepPages(pages, u"journey"_qs);
        EXPECT_THAT(FlatText(pages).toStdString(), HasSubstr("questions 2 and 3 on the drawing below."));
        EXPECT_THAT(FlatText(pages).toStdString(), Not(HasSubstr("three sides")));
        preview.close();
    });
    Click(vault, u"btnPreview"_qs);
}

}  // namespace
