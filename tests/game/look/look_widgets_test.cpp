/*
 * Exercises the widgets and painting helpers behind the game's look: buttons, menus, colour
 * schemes, the trash can and readable text. Tests send events or presses straight to a widget and
 * then read its state, its pixels or what it signalled. Code that waits in a window of its own has
 * its answers set up beforehand, through the modal script or a timer that fires inside the wait.
 * Time for the trash can comes from a driven scheduler, so its flame burns without a real delay.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <map>

#include "common/ui/message_box.h"
#include "game/look/color_scheme.h"
#include "game/look/ui/color_editor.h"
#include "game/look/ui/color_painting.h"
#include "game/look/ui/drawing.h"
#include "game/look/ui/embedded_pictures.h"
#include "game/look/ui/question_menu.h"
#include "game/look/ui/readable_label.h"
#include "game/look/ui/skinned_button.h"
#include "game/look/ui/skins.h"
#include "game/look/ui/stored_messages_window.h"
#include "game/look/ui/styles.h"
#include "game/look/ui/trash_can.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/window_stack.h"
#include "responders/responder_hub.h"
#include "responders/ui/keyboard_presses.h"
#include "responders/ui/stack_top_windows.h"
#include "support/driven_scheduler.h"
#include "support/flashing_controls.h"
#include "support/modal_script.h"
#include "support/test_installation.h"
#include "support/windows.h"

namespace {

using State = SkinnedButton::State;

/// What the button told, in order, with its state at each telling.
struct Telling {
    // The lambdas hold a pointer to this object and the connections have no context object, so
    // they outlast it. The button must signal nothing once its Telling is gone, and a copy would
    // go on filling the original's list.
    explicit Telling(SkinnedButton& button) {
        QObject::connect(&button, &SkinnedButton::MouseMove, [&] { Note(u"move"_qs); });
        QObject::connect(&button, &SkinnedButton::MouseDown, [&] { Note(u"down"_qs); });
        QObject::connect(&button, &SkinnedButton::MouseUp, [&] { Note(u"up"_qs); });
        QObject::connect(&button, &SkinnedButton::ButtonClicked, [&] { Note(u"click"_qs); });
        button_ = &button;
    }
    // Writes entries such as "down/2": what was told, then the number of the state the button had
    // at that moment.
    void Note(const QString& what) { said << what + u'/' + QString::number(static_cast<int>(button_->CurrentState())); }
    QStringList said;

private:
    SkinnedButton* button_ = nullptr;
};

TEST(SkinnedButtonTest, ClicksOnTheLeftButtonsReleaseAfterAPressOnIt) {
    struct Case {
        const char* name;
        std::function<void(SkinnedButton&)> act;
        QStringList said;
    };
    // The buttons below are 137 by 35, so the first point is on them and the second well to the
    // right.
    const QPoint inside(20, 10);
    const QPoint outside(400, 10);
    const Case cases[] = {
        // The pointer lights the button by moving over it, not by coming to stand there: the move is told as it
        // lights it.
        {"move in, press, release",
         [&](SkinnedButton& b) {
             QTest::mouseMove(&b, inside);
             EXPECT_EQ(b.CurrentState(), State::Over);
             QTest::mousePress(&b, Qt::LeftButton, {}, inside);
             QTest::mouseRelease(&b, Qt::LeftButton, {}, inside);
         },
         {u"move/0"_qs, u"down/2"_qs, u"up/2"_qs, u"click/0"_qs}},
        {"the right button clicks nothing",
         [&](SkinnedButton& b) {
             QTest::mousePress(&b, Qt::RightButton, {}, inside);
             QTest::mouseRelease(&b, Qt::RightButton, {}, inside);
         },
         {u"down/2"_qs, u"up/2"_qs}},
        {"dragged off and released outside still clicks",
         [&](SkinnedButton& b) {
             QTest::mousePress(&b, Qt::LeftButton, {}, inside);
             // Built by hand so that the event says the left button is still held during the move.
             // As is usual for a move, the button that caused the event is NoButton.
             QMouseEvent drag(QEvent::MouseMove, outside, b.mapToGlobal(outside), Qt::NoButton, Qt::LeftButton, {});
             QCoreApplication::sendEvent(&b, &drag);
             QTest::mouseRelease(&b, Qt::LeftButton, {}, outside);
         },
         {u"down/2"_qs, u"move/2"_qs, u"up/2"_qs, u"click/0"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkinnedButton button(u"cmdItem"_qs);
        button.resize(137, 35);
        button.show();
        Telling telling(button);
        c.act(button);
        EXPECT_EQ(telling.said, c.said);
        // Holds for the first case too, where the pointer is still inside at the end: a release
        // leaves the button Up and not Over.
        EXPECT_EQ(button.CurrentState(), State::Up);
    }

    SkinnedButton button(u"cmdItem"_qs);
    button.resize(137, 35);
    Telling telling(button);
    // The left button is still down when the right one is pressed, so the list must stop at the
    // first press.
    QTest::mousePress(&button, Qt::LeftButton, {}, inside);
    QTest::mousePress(&button, Qt::RightButton, {}, inside);
    EXPECT_EQ(telling.said, QStringList{u"down/2"_qs}) << "a second press while down tells nothing";
}

TEST(SkinnedButtonTest, WrapsACaptionWiderThanItselfAndKeepsPicturesForZero) {
    SkinnedButton button(u"cmdItem"_qs);
    button.resize(137, 35);
    button.AddImages(230, 232, 231);
    button.SetCaption(u"Go"_qs);
    EXPECT_FALSE(button.IsWrapped());
    button.SetCaption(u"Random Similar Questions for the whole class"_qs);
    EXPECT_TRUE(button.IsWrapped());
    // A size of 7 is ignored and the current size stays, while 8 is taken.
    const int size = button.TextSize();
    button.SetTextSize(7);
    EXPECT_EQ(button.TextSize(), size);
    button.SetTextSize(8);
    EXPECT_EQ(button.TextSize(), 8);
    button.AddImages(0, 0, 0);
    // Gives the caption a colour for the screenshot. The pixel check further down looks near the
    // left edge, at half the button's height.
    button.SetTextColor(Qt::white);
    button.SetCaption(u"Select New Questions"_qs);
    ShowWindow(button);
    // Wherever the pointer was left, the picture compared is the one shown while it is elsewhere.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&button, &leave);
    Screenshot(button, u"quovlet-skinned-button"_qs);
    EXPECT_EQ(button.grab().toImage().pixelColor(3, 17), EmbeddedPicture(230).pixelColor(3, 17))
        << "an id of 0 keeps the picture";
}

TEST(TrashCanTest, OpensForWhatTheOwnerAcceptsAndBurnsForASecond) {
    // The bin takes its time from this scheduler, so the flame moves on only when Advance is
    // called.
    DrivenScheduler time;
    TrashCan bin(u"trash"_qs, time);
    QMimeData question;
    question.setText(u"0000101"_qs);
    struct {
        int value = 0;
        [[nodiscard]] int count() const { return value; }
    } dropped;
    QObject::connect(&bin, &TrashCan::ItemDropped, [&] { ++dropped.value; });

    // AllowsItem is not set yet. Both calls must cope with that, leaving the lid closed and
    // telling no drop.
    bin.OnDragOver(question, TrashCan::Drag::Over);
    bin.OnDragDrop(question);
    EXPECT_EQ(bin.CurrentLook(), TrashCan::Look::Closed) << "no owner accepts nothing";
    EXPECT_EQ(dropped.count(), 0);

    int asked = 0;
    bin.AllowsItem = [&](const QMimeData& item) {
        ++asked;
        return item.hasText();
    };
    // Enter, Over and Leave each ask the owner, which makes the three counted below, but only Over
    // opens the lid.
    bin.OnDragOver(question, TrashCan::Drag::Enter);
    EXPECT_EQ(bin.CurrentLook(), TrashCan::Look::Closed);
    bin.OnDragOver(question, TrashCan::Drag::Over);
    EXPECT_EQ(bin.CurrentLook(), TrashCan::Look::Open);
    bin.OnDragOver(question, TrashCan::Drag::Leave);
    EXPECT_EQ(bin.CurrentLook(), TrashCan::Look::Closed);
    EXPECT_EQ(asked, 3) << "asked on every drag, not once per drag";

    // The drag left just before, so the lid is closed. The drop is taken all the same because the
    // owner allows the item.
    bin.OnDragDrop(question);
    EXPECT_EQ(dropped.count(), 1);
    EXPECT_EQ(bin.CurrentLook(), TrashCan::Look::Burning);
    ShowWindow(bin);
    Screenshot(bin, u"quovlet-trash-burning"_qs);
    // The second drop comes halfway through the flame. If it started the flame again, the bin
    // would still be burning after the next 500 ms, when 1000 ms have passed since the first drop.
    time.Advance(500);
    bin.OnDragDrop(question);
    EXPECT_EQ(dropped.count(), 1) << "a drop while it burns is lost";
    time.Advance(500);
    EXPECT_EQ(bin.CurrentLook(), TrashCan::Look::Closed) << "the second drop did not restart the flame";
}

}  // namespace

namespace {

TEST(StoredMessagesWindowTest, ShowsAndStoresTheRememberedAnswers) {
    const TestInstallation installation;
    const Installation& home = installation.Home();
    // Message 1 remembers a button that its list offers and message 2 one that it does not, which
    // gives both ways a stored value can show.
    ASSERT_TRUE(StoreDefaultButton({&home, 1}, 2));
    ASSERT_TRUE(StoreDefaultButton({&home, 2}, 9));  // no choice carries it
    {
        // This window has its own scope, so it is gone before the second one opens and reads the
        // stored answers afresh.
        StoredMessagesWindow window(nullptr, home);
        ShowWindow(window);
        Screenshot(window, u"quovlet-stored-messages"_qs);
        EXPECT_EQ(Child<QComboBox>(window, u"cboOptions0"_qs).currentText(), u"Mini Wand"_qs);
        // Message 2 is shown in the box numbered 1. Its stored 9 matches no choice, so the box
        // falls back to asking each time.
        EXPECT_EQ(Child<QComboBox>(window, u"cboOptions1"_qs).currentText(), u"Ask me each time"_qs);
        Child<QComboBox>(window, u"cboOptions0"_qs).setCurrentIndex(0);
        Child<QComboBox>(window, u"cboOptions1"_qs).setCurrentIndex(1);
        Click(window, u"cmdCancel"_qs);
        EXPECT_EQ(GetStoredDefaultButton({&home, 1}), 2) << "Cancel stores nothing";
    }
    StoredMessagesWindow window(nullptr, home);
    ShowWindow(window);
    // The same two changes as before, this time saved. The selected rows 0 and 1 come back as the
    // stored buttons 0 and 1.
    Child<QComboBox>(window, u"cboOptions0"_qs).setCurrentIndex(0);
    Child<QComboBox>(window, u"cboOptions1"_qs).setCurrentIndex(1);
    Click(window, u"cmdSave"_qs);
    EXPECT_EQ(GetStoredDefaultButton({&home, 1}), 0);
    EXPECT_EQ(GetStoredDefaultButton({&home, 2}), 1);
}

TEST(SkinsTest, RaceSkinKeepsThePicturesForAnotherColour) {
    SkinnedButton button(u"cmdRace"_qs);
    button.resize(137, 35);
    button.AddImages(230, 232, 231);
    // No race colour goes with -1, so the pictures given by AddImages must survive the call.
    ApplyRaceButtonSkin(button, -1);
    EXPECT_EQ(button.grab().toImage().pixelColor(3, 17), EmbeddedPicture(230).pixelColor(3, 17));
    ApplyRaceButtonSkin(button, 1);
    button.SetCaption(u"Next"_qs);
    // The faces are drawn for a given size, so the comparison asks for the button's own 137 by 35
    // and takes the first face, the one shown at rest.
    EXPECT_EQ(button.grab().toImage().pixelColor(3, 17), RaceButtonFaces(1, {137, 35})[0].pixelColor(3, 17));
    Screenshot(button, u"quovlet-race-button"_qs);
}

}  // namespace

namespace {

TEST(DrawingTest, GrowsTextToFourFifthsOfTheBoxAndBlendsCurvedEdges) {
    QImage canvas(200, 100, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    // Four fifths of the 200-wide box is 160. The size grows in steps of two and stops at the
    // first that reaches 160, so the checks want this size at or over 160 and the one two points
    // smaller under it.
    const int size = GrownFontSize(painter, u"Team 1"_qs, 200);
    EXPECT_EQ(size % 2, 0);
    QFont font = painter.font();
    font.setPointSize(size);
    EXPECT_GE(QFontMetrics(font).horizontalAdvance(u"Team 1"_qs), 160);
    font.setPointSize(size - 2);
    EXPECT_LT(QFontMetrics(font).horizontalAdvance(u"Team 1"_qs), 160);

    DrawRoundedRect(painter, {10, 10}, {190, 90}, 12, Qt::black, QColor(255, 128, 0));
    DrawCircleWithText(painter, u"7"_qs, {60, 20}, 30, Qt::black, Qt::yellow, 0, Qt::black);
    painter.end();
    // The box runs from 10 to 190 across, so x = 100 is the middle of its top edge, far from the
    // rounded corners. Row 10 is the outline and row 12 lies just inside it.
    EXPECT_EQ(canvas.pixelColor(100, 12), QColor(255, 128, 0)) << "filled";
    EXPECT_EQ(canvas.pixelColor(100, 10), QColor(Qt::black)) << "the straight outline in the border colour";
}

TEST(DrawingTest, TextThatWouldNotReadKeepsItsColourOnAPlate) {
    struct Case {
        const char* name;
        QColor text, ground;
        bool plated;
    };
    for (const Case& c : {Case{"pale green on green", QColor(191, 239, 191), QColor(0, 192, 0), true},
                          Case{"green on pink", QColor(0, 192, 0), QColor(255, 204, 204), true},
                          Case{"black on pink", Qt::black, QColor(255, 204, 204), false}}) {
        SCOPED_TRACE(c.name);
        QImage canvas(120, 60, QImage::Format_ARGB32);
        // The canvas has the same colour that is passed as the ground below, so the contrast is
        // judged against what is really behind the text.
        canvas.fill(c.ground);
        QPainter painter(&canvas);
        QFont font(u"Arial"_qs);
        font.setPixelSize(40);
        font.setBold(true);
        painter.setFont(font);
        DrawReadableText(painter, canvas.rect(), Qt::AlignCenter, u"88"_qs, c.text, c.ground);
        painter.end();
        int inColour = 0;
        int plate = 0;
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                const QColor pixel = canvas.pixelColor(x, y);
                // Only exact matches count, so softened pixels at the edges of the strokes are
                // left out of both sums. A plate of the ground's own colour would not count as a
                // plate.
                inColour += pixel == c.text ? 1 : 0;
                plate += pixel == PlateBehind(c.text) && pixel != c.ground ? 1 : 0;
            }
        }
        EXPECT_GT(inColour, 100) << "the text keeps the colour that says what it means";
        // The canvas has 120 x 60 = 7200 pixels, so 1500 is about a fifth of it, more than a thin
        // rim round two digits should cover.
        EXPECT_EQ(plate > 1500, c.plated) << "a plate stands behind the text, not only round its strokes";
        // Holds for each case: either the two colours contrast enough by themselves, or the plate
        // makes up for it.
        EXPECT_GE(ShownContrast(c.text, c.ground), kReadableContrast);
        QLabel shown;
        shown.setPixmap(QPixmap::fromImage(canvas));
        shown.adjustSize();
        // "pale green on green" becomes readable-text-pale-green-on-green, which gives each case
        // its own picture.
        Screenshot(shown, u"readable-text-%1"_qs.arg(QString::fromLatin1(c.name).replace(u' ', u'-')));
    }
}

// The outlined letters are drawn once and kept; each change of what they are drawn from shows at the next paint.
TEST(ReadableLabelTest, AnOutlinedLabelShowsEachChangeOfItsTextColoursAndSize) {
    ReadableLabel label;
    QFont font(u"Arial"_qs);
    font.setPixelSize(40);
    font.setBold(true);
    label.setFont(font);
    label.setAlignment(Qt::AlignCenter);
    label.resize(160, 60);
    const QColor ground(0, 192, 0);
    label.SetColors(QColor(191, 239, 191), ground);
    label.setText(u"88"_qs);
    // The comparisons below are about the outlined drawing on a plate, so the test stops here if
    // the label does not use one.
    ASSERT_TRUE(label.OnPlate());
    // What DrawReadableText paints for the label as it stands, on its ground.
    const auto expected = [&label] {
        // The lambda reads the label anew at each call, so it follows every change made below.
        // Size, format and transparent ground match those in `shown`, so the two images can be
        // compared whole.
        QImage canvas(label.size(), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        painter.setFont(label.font());
        DrawReadableText(painter, label.contentsRect(), Qt::AlignCenter, label.text(), label.TextColor(),
                         label.Ground());
        return canvas;
    };
    const auto shown = [&label] {
        QImage canvas(label.size(), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        // The flags leave out the widget's background, so the canvas stays transparent behind the
        // drawing, as in `expected`.
        label.render(&canvas, {}, {}, QWidget::DrawChildren);
        return canvas;
    };
    // This first paint makes the drawing that the label keeps. From here on each change would show
    // the old picture if the label failed to draw it again.
    EXPECT_EQ(shown(), expected());
    label.setText(u"17"_qs);
    EXPECT_EQ(shown(), expected()) << "a new text";
    label.SetColors(QColor(255, 255, 160), QColor(255, 255, 255));
    EXPECT_EQ(shown(), expected()) << "new colours";
    font.setPixelSize(30);
    label.setFont(font);
    EXPECT_EQ(shown(), expected()) << "a new font";
    label.resize(200, 80);
    EXPECT_EQ(shown(), expected()) << "a new size";
}

}  // namespace

namespace {

// Makes a child control that the window owns and deletes. A null tag, which is what {} gives,
// leaves the property unset, so a control without a tag can be told from one with an empty tag.
template <typename T>
T* Tagged(QWidget& window, const QString& name, const QString& tag) {
    auto* control = new T(&window);
    control->setObjectName(name);
    if (!tag.isNull())
        control->setProperty("tag", tag);
    return control;
}

TEST(ColorPaintingTest, PaintsByKindAndTagCodeAndLeavesStyledControlsAlone) {
    ColorScheme scheme;
    QWidget window;
    window.setProperty("tag", u"frm"_qs);
    // Read before the scheme is applied, because the window's lower-case "frm" must leave this
    // colour as it is.
    const QColor untouched = window.palette().color(QPalette::Window);
    struct Case {
        QWidget* control;
        QPalette::ColorRole role;
        QColor expected;
    };
    // The colour of a fresh button, expected wherever a button's tag is no valid code and the
    // button is left alone.
    const QColor button = QPushButton().palette().color(QPalette::Button);
    // Each case looks at the palette role its kind of control is painted in: Window for labels and
    // frames, Button for push buttons, Base for entry fields. The code ends at the bar, so "B|free
    // text" counts as B and takes element 3. The digit 3 takes element 7, while 7, a small c and ?
    // paint nothing. STYLE:OUTER keeps a frame out of the scheme, but STYLE:CLRPURPLE does not.
    const Case cases[] = {
        {Tagged<QLabel>(window, u"plain"_qs, {}), QPalette::Window, scheme.Back(0)},
        {Tagged<QLabel>(window, u"sample"_qs, u"L"_qs), QPalette::Window, QLabel().palette().color(QPalette::Window)},
        {Tagged<QPushButton>(window, u"command"_qs, u"B|free text"_qs), QPalette::Button, scheme.Back(3)},
        {Tagged<QPushButton>(window, u"points"_qs, u"3"_qs), QPalette::Button, scheme.Back(7)},
        {Tagged<QPushButton>(window, u"lower"_qs, u"c"_qs), QPalette::Button, button},
        {Tagged<QPushButton>(window, u"seven"_qs, u"7"_qs), QPalette::Button, button},
        {Tagged<QPushButton>(window, u"unknown"_qs, u"?"_qs), QPalette::Button, button},
        {Tagged<QLineEdit>(window, u"field"_qs, {}), QPalette::Base, scheme.Back(2)},
        {Tagged<QFrame>(window, u"outer"_qs, u"V STYLE:OUTER"_qs), QPalette::Window,
         QFrame().palette().color(QPalette::Window)},
        {Tagged<QFrame>(window, u"vseButtonGroup"_qs, u"STYLE:CLRPURPLE"_qs), QPalette::Window, scheme.Back(0)},
        {Tagged<QFrame>(window, u"title"_qs, u"T"_qs), QPalette::Window, scheme.Back(1)},
    };
    // One call on the window reaches all the children made above.
    ApplyColorScheme(window, scheme);
    EXPECT_EQ(window.palette().color(QPalette::Window), untouched) << "only \"FRM\" paints the window";
    for (const Case& c : cases)
        EXPECT_EQ(c.control->palette().color(c.role), c.expected) << c.control->objectName().toStdString();
}

}  // namespace

namespace {

TEST(ColorEditorTest, ChangesTheLiveSchemeAndPutsItBackOnCancel) {
    ColorScheme scheme;
    // A copy, since the editor works on `scheme` by reference. It also holds the default colours,
    // which the reset further down must bring back.
    const ColorScheme original = scheme;
    QColor offered(10, 200, 30);
    {
        // The last argument stands in for the colour picker: it returns `offered` at once, so no
        // colour dialog opens.
        ColorEditor editor(nullptr, scheme, [&](QWidget*, const QColor&, const QString&) { return offered; });
        ShowWindow(editor);
        // Rows follow the scheme's element numbers, and row 4 is the category buttons.
        Child<QListWidget>(editor, u"lstElements"_qs).setCurrentRow(4);
        Click(editor, u"cmdBack"_qs);
        EXPECT_EQ(scheme.Back(ColorScheme::CategoryButtons), offered) << "straight into the live scheme";
        Screenshot(editor, u"quovlet-color-editor"_qs);
        Click(editor, u"btnCancel"_qs);
    }
    EXPECT_EQ(scheme, original);

    ColorEditor editor(nullptr, scheme, [&](QWidget*, const QColor&, const QString&) { return offered; });
    ShowWindow(editor);
    // No row is selected first, so the change goes to element 0, as the check on Text(0) below
    // shows.
    Click(editor, u"cmdText"_qs);
    // The answer is set up before the click, because the click returns only after the question is
    // closed. "No" must leave the new text colour in place.
    ExpectMessage(u"Are you sure you want to reset to the default color scheme?"_qs, u"No"_qs);
    Click(editor, u"cmdReset"_qs);
    EXPECT_EQ(scheme.Text(0), offered);
    ExpectMessage(u"Are you sure you want to reset to the default color scheme?"_qs, u"Yes"_qs);
    Click(editor, u"cmdReset"_qs);
    EXPECT_EQ(scheme, original);
    Click(editor, u"cmdOK"_qs);
}

}  // namespace

namespace {

TEST(QuestionMenuTest, ChoosesByTheTeachersKeyAndIgnoresOthers) {
    // The last number of an item is its action. Chosen gives the item's place counted from 1
    // instead, which is why the values 10, 20 and 30 appear nowhere in the cases.
    const std::vector<QMenuItem> items{{u"Next Question"_qs, ResponderKey::Key1, 10},
                                       {u"Show Answer"_qs, ResponderKey::Key2, 20},
                                       {u"End Game"_qs, ResponderKey::Key3, 30}};
    struct Case {
        const char* name;
        std::vector<AnswerPress> presses;
        int chosen;
        bool putAway;
    };
    // The menu opens with its first item current, so two Downs reach the third and Enter chooses
    // 3. An ignored press leaves the menu open with 0, while Clear also gives 0 but hides it.
    const Case cases[] = {
        {"its key", {{.Keypad = 0, .Key = ResponderKey::Key2}}, 2, true},
        {"a student's key is no choice", {{.Keypad = 7, .Key = ResponderKey::Key2}}, 0, false},
        {"a key of no item is no choice", {{.Keypad = 0, .Key = ResponderKey::Key7}}, 0, false},
        {"clear puts it away with nothing chosen", {{.Keypad = 0, .Key = ResponderKey::Clear}}, 0, true},
        {"down and enter",
         {{.Keypad = 0, .Key = ResponderKey::Down},
          {.Keypad = 0, .Key = ResponderKey::Down},
          {.Keypad = 0, .Key = ResponderKey::Enter}},
         3,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument is the teacher's keypad, here 0, so a press from keypad 7 is a
        // student's.
        QuestionMenu menu(nullptr, items, {}, 0);
        ShowWindow(menu);
        for (const AnswerPress& press : c.presses)
            std::ignore = menu.TakePress(press);
        EXPECT_EQ(menu.Chosen(), c.chosen);
        EXPECT_EQ(menu.isHidden(), c.putAway);
    }

    // Made before the menu so that it is already watching when the menu's controls are created and
    // shown.
    const FlashingControls flashing;
    QuestionMenu menu(nullptr, items, {.Instruction = u"Choose with your remote."_qs}, 0);
    ShowWindow(menu);
    EXPECT_THAT(flashing.Names(), testing::IsEmpty()) << "shown as windows of their own";
    Screenshot(menu, u"quovlet-question-menu"_qs);
    // Control names count from 0 and keys from 1, so the label named 1 shows "2".
    EXPECT_EQ(Child<QLabel>(menu, u"lblKey1"_qs).text(), u"2"_qs);
    // Sends the button's click signal directly, with no mouse. The button named 2 is the third
    // item, so 3 is chosen.
    Child<SkinnedButton>(menu, u"cmdItem2"_qs).ButtonClicked();
    EXPECT_EQ(menu.Chosen(), 3);
    EXPECT_FALSE(menu.isVisible());
}

// An item that the options leave out keeps its key: the menu draws the others on their own keys, the device lists
// only what is drawn, the arrows and Enter pass it by, and its key opens nothing else but says why it is not there.
TEST(QuestionMenuTest, AnItemLeftOutKeepsItsKeyAndItsKeyIsRefusedWithWhy) {
    enum class Act { Time, Lights, Guide, Close };
    // Keys are given out by place, with "?" for Close at the end. The text after the first action
    // is the reason that item is left out now.
    const std::vector<QMenuItem> items =
        KeyedMenu(std::vector<MenuEntry<Act>>{{u"Adjust Time Limit"_qs, Act::Time, u"the game has no time limit"_qs},
                                              {u"Responders Stay Lit"_qs, Act::Lights},
                                              {u"Wand Guide"_qs, Act::Guide},
                                              {u"Close"_qs, Act::Close}});
    QuestionMenu menu(nullptr, items, {}, 0);
    ShowWindow(menu);
    // No button is made for the item left out, and the others are not renumbered: the second item
    // is still cmdItem1 and shows key 2.
    EXPECT_EQ(menu.findChild<SkinnedButton*>(u"cmdItem0"_qs), nullptr);
    EXPECT_EQ(Child<QLabel>(menu, u"lblKey1"_qs).text(), u"2"_qs);
    EXPECT_EQ(Child<QLabel>(menu, u"lblKey3"_qs).text(), u"?"_qs);
    std::vector<QString> offered;
    for (const DeviceChoices::Choice& choice : menu.ChoicesForDevice().Choices)
        offered.push_back(choice.Caption);
    EXPECT_THAT(offered, testing::ElementsAre(u"Responders Stay Lit"_qs, u"Wand Guide"_qs, u"Close"_qs));

    // At one keyboard a digit that stands for nothing shown now is left to a player beneath who answers with it.
    EXPECT_TRUE(menu.LeavesKeyboardKey('1'));
    EXPECT_TRUE(menu.LeavesKeyboardKey('5'));
    // 2 is the key of an item on show and A is no digit, so the menu keeps both for itself.
    EXPECT_FALSE(menu.LeavesKeyboardKey('2'));
    EXPECT_FALSE(menu.LeavesKeyboardKey('A'));

    // The answer is put together from the item's caption and its own reason. The press is refused,
    // so the menu stays open with nothing chosen.
    const PressResult refused = menu.TakePress({.Keypad = 0, .Key = ResponderKey::Key1});
    EXPECT_EQ(refused.Reason(), u"\"Adjust Time Limit\" is not on the menu now: the game has no time limit"_qs);
    EXPECT_EQ(menu.Chosen(), 0);
    EXPECT_TRUE(menu.isVisible());
    // Up from the first item drawn goes round to Close, and Down back past the one left out to the lights.
    std::ignore = menu.TakePress({.Keypad = 0, .Key = ResponderKey::Up});
    std::ignore = menu.TakePress({.Keypad = 0, .Key = ResponderKey::Down});
    EXPECT_TRUE(menu.TakePress({.Keypad = 0, .Key = ResponderKey::Enter}).IsActed());
    EXPECT_EQ(menu.Chosen(), 2) << "the number is the item's among all the menu was given";
    // Chosen counts from 1, so 2 means items[1], and its action is the enum value as a number.
    EXPECT_EQ(items[1].Action, static_cast<int>(Act::Lights));
}

// One item looks current. A pointer at rest where the menu opens lights nothing; one that moves over an item makes it
// the current one, and the keys go on from there and take the light with them.
TEST(QuestionMenuTest, OnlyTheItemTheKeysOrAMovingPointerAreOnLooksCurrent) {
    const std::vector<QMenuItem> items{{u"Grade Distribution"_qs, ResponderKey::NoButton, 1},
                                       {u"Question Results"_qs, ResponderKey::NoButton, 2},
                                       {u"Done"_qs, ResponderKey::NoButton, 4}};
    QuestionMenu menu(nullptr, items, {.Title = u"Game Statistics"_qs, .ShowKeys = false}, 0);
    ShowWindow(menu);
    auto& second = Child<SkinnedButton>(menu, u"cmdItem1"_qs);
    const QPointF inside(second.width() / 2.0, second.height() / 2.0);
    const QPointF global = second.mapToGlobal(inside);
    // Events go straight to the button, so where the real mouse pointer happens to be has no part
    // in the result.
    const auto move = [&](QPointF to) {
        QMouseEvent moved(QEvent::MouseMove, to, second.mapToGlobal(to), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&second, &moved);
    };
    // An enter followed by a move to the very same point is how a pointer looks that was already
    // resting there when the menu opened.
    QEnterEvent entered(inside, inside, global);
    QApplication::sendEvent(&second, &entered);
    move(inside);
    EXPECT_EQ(second.CurrentState(), SkinnedButton::State::Up) << "a pointer at rest lights nothing";
    EXPECT_EQ(menu.ChoicesForDevice().Highlighted, 0);
    // Three pixels further on is a real movement, and it makes item 1 current. The Down below then
    // goes on from there to item 2, not from the item current at opening.
    move(inside + QPointF(3, 0));
    EXPECT_EQ(second.CurrentState(), SkinnedButton::State::Over);
    EXPECT_EQ(menu.ChoicesForDevice().Highlighted, 1) << "the item the pointer moved onto is the current one";
    std::ignore = menu.TakePress({.Keypad = 0, .Key = ResponderKey::Down});
    EXPECT_EQ(menu.ChoicesForDevice().Highlighted, 2);
    EXPECT_EQ(second.CurrentState(), SkinnedButton::State::Up) << "the keys took the light on";
}

TEST(QuestionMenuTest, TheMenuGrowsWithTheClasssScreen) {
    const std::vector<QMenuItem> items{{u"Grade Distribution"_qs, ResponderKey::Key1, 1},
                                       {u"Question Results"_qs, ResponderKey::Key2, 2},
                                       {u"Done"_qs, ResponderKey::Key4, 4}};
    // Both maps are keyed by screen width, 800 or 1920, so the two rounds can be compared after
    // the loop.
    std::map<int, QSize> sizes;
    std::map<int, qreal> points;
    for (const QSize screen : {QSize(800, 600), QSize(1920, 1080)}) {
        QuestionMenu menu(nullptr, items, {.Title = u"Game Statistics"_qs, .ShowKeys = false}, 0);
        // Scaling comes before adjustSize, so that the window is fitted to the larger fonts, and
        // both come before it is shown and measured.
        ScaleForScreen(menu, screen);
        menu.adjustSize();
        ShowWindow(menu);
        sizes[screen.width()] = menu.size();
        points[screen.width()] = Child<SkinnedButton>(menu, u"cmdItem0"_qs).font().pointSizeF();
        const auto& title = Child<QLabel>(menu, u"lblTitle"_qs);
        EXPECT_GE(title.width(), title.sizeHint().width()) << "the title is whole at " << screen.width();
        Screenshot(menu, u"quovlet-statistics-menu-%1x%2"_qs.arg(screen.width()).arg(screen.height()));
    }
    // The screen height grows by 1080 / 600 = 1.8 and the width by 2.4. The font is asked for at
    // least 1.7 times, just under the smaller of the two, and the window for one and a half times
    // each way.
    EXPECT_GE(points[1920], points[800] * 1.7);
    EXPECT_GE(sizes[1920].width(), sizes[800].width() * 3 / 2);
    EXPECT_GE(sizes[1920].height(), sizes[800].height() * 3 / 2);
}

// The keyboard works the menu by the road of the teacher's keys, as the program has it: Backspace and Esc put it away
// as Clear does, and "?" is the key of an item labelled so.
TEST(QuestionMenuTest, TheKeyboardWorksTheMenuAsTheTeachersRemoteDoes) {
    ResponderHub hub;
    WindowStack windows;
    const StackTopWindows stackOnTop(hub, windows);
    const KeyboardPresses keyboard(hub);
    const auto pressOnMenu = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The calls that show a menu return only when it is closed, so the key has to be arranged
        // beforehand. The timer fires once the menu's own event loop is running.
        QTimer::singleShot(0, [key, modifiers] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                // The menu is created inside the call under test, so it can only be found by its
                // object name. The cast further down relies on that name belonging to a
                // QuestionMenu.
                if (window->objectName() != u"frmQMenu" || !window->isVisible())
                    continue;
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, key, modifiers);
                // A menu that the key did not put away fails the case, with its first item chosen, which no case
                // expects, rather than waiting for ever.
                auto* menu = static_cast<QuestionMenu*>(window);
                // The timer is tied to the menu and dies with it, so a menu that closed in time is
                // not touched later.
                QTimer::singleShot(5000, menu, [menu] { menu->Choose(1); });
            }
        });
    };
    struct Case {
        const char* name;
        bool withTools;
        Qt::Key key;
        int action;
    };
    // The number expected is the action: digit 2 gives 6 without the tools and digit 3 gives 3
    // with them. Esc and Backspace choose nothing, which comes back as 0.
    for (const Case& c : {Case{"a digit", false, Qt::Key_2, 6}, Case{"a digit with the tools", true, Qt::Key_3, 3},
                          Case{"Esc", true, Qt::Key_Escape, 0}, Case{"Backspace", false, Qt::Key_Backspace, 0}}) {
        SCOPED_TRACE(c.name);
        pressOnMenu(c.key);
        EXPECT_EQ(ShowImpromptuMenu(windows, nullptr, c.withTools, 0), c.action);
    }
    const std::vector<QMenuItem> items{{u"Show Statistics"_qs, ResponderKey::Key1, 1},
                                       {u"Close"_qs, ResponderKey::Question, 2}};
    pressOnMenu(Qt::Key_Question, Qt::ShiftModifier);
    EXPECT_EQ(ShowQMenu(windows, nullptr, items, 0), 2);
    // The keyboard is the teacher's whatever number his remote has, not a student's of keypad 0.
    hub.SetTeacherKeypad(7);
    // The hub and the menu are both told 7, so the menu acts only if the keyboard's press arrives
    // under that number.
    pressOnMenu(Qt::Key_Question, Qt::ShiftModifier);
    EXPECT_EQ(ShowQMenu(windows, nullptr, items, 7), 2);
}

}  // namespace

namespace {

TEST(StylesTest, FixedStylesIgnoreTheSchemeAndCaptionsShrinkToFit) {
    QWidget window;
    auto* back = Tagged<QPushButton>(window, u"cmdBack"_qs, u"B STYLE:BACKBTN"_qs);
    auto* plain = Tagged<QPushButton>(window, u"cmdPlain"_qs, u"B"_qs);
    auto* outer = Tagged<QFrame>(window, u"vseFrame"_qs, u"STYLE:OUTER"_qs);
    // Read before styling. The button without a style word must still have this colour afterwards,
    // and the back button must not.
    const QColor before = plain->palette().color(QPalette::Button);
    StyleForm(window);
    EXPECT_FALSE(back->icon().isNull()) << "the back button shows its arrow";
    EXPECT_NE(back->palette().color(QPalette::Button), before);
    EXPECT_EQ(plain->palette().color(QPalette::Button), before) << "no style word, no style";
    EXPECT_TRUE(outer->autoFillBackground());

    struct Case {
        QString caption;
        int width, size;
    };
    // "OK" fits easily and gets size 10. The long caption has 38 characters for 40 pixels, about
    // one pixel each, so no size would fit and the shrinking stops at 8.
    for (const Case& c : {Case{u"OK"_qs, 200, 10}, Case{u"A caption far too long for this button"_qs, 40, 8}}) {
        QPushButton button(c.caption);
        button.resize(c.width, 30);
        FitButtonFontSize(button);
        EXPECT_EQ(button.font().pointSize(), c.size) << c.caption.toStdString();
    }
}

}  // namespace

namespace {

TEST(QuestionMenuTest, AWindowClosedUnderItsOpenMenuTakesTheMenuAndLeavesNoChoice) {
    WindowStack windows;
    // Made with new because the timer deletes it while ShowQMenu is still waiting. A local object
    // would be destroyed a second time at the end of the test.
    auto* owner = new QWidget;
    owner->show();
    // The owner goes while its menu waits, as a bar that closes itself does.
    QTimer::singleShot(50, owner, [owner] { delete owner; });
    // The menu goes together with its owner in the middle of this call. The call must still
    // return, with 0, and the stack must hold no entry for the window that is gone.
    const int chosen = ShowQMenu(windows, owner, {{u"Grade Distribution"_qs, ResponderKey::Key1, 1}}, 0);
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(windows.Top(), nullptr);
}

}  // namespace

namespace {

// A menu opens centred on what it stands over; over a bar along the screen's foot, lower than the menu, it stands
// whole above the bar rather than with its foot beneath it, and over a bar along the top, below it.
TEST(QuestionMenuTest, AMenuOverALowBarStandsWholeBesideIt) {
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    const QSize menu(300, 260);
    struct Case {
        const char* name;
        QRect owner;
    };
    // QRect's bottom is the last row inside it, so a bar 100 high starts at bottom - 99. On a
    // screen with rows 0 to 599 that is row 500, and the bar ends at 599.
    for (const Case& c : {Case{"page", screen},
                          Case{"bar at the foot", QRect(screen.left(), screen.bottom() - 99, screen.width(), 100)},
                          Case{"bar at the top", QRect(screen.left(), screen.top(), screen.width(), 100)}}) {
        SCOPED_TRACE(c.name);
        QWidget owner;
        owner.setGeometry(c.owner);
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
        // Read back from the window once it is on screen, since the system may have placed it
        // elsewhere than asked.
        const QRect owned(owner.mapToGlobal(QPoint()), owner.size());
        const QRect place(MenuPlaceOver(owner, menu), menu);
        // The place must lie wholly on the screen and be centred across its owner in each case.
        // Only the vertical rule differs: an owner at least 260 high has the menu at its middle,
        // while the bars of 100 must not be overlapped.
        EXPECT_TRUE(screen.contains(place));
        EXPECT_EQ(place.center().x(), owned.center().x());
        if (owned.height() >= menu.height())
            EXPECT_EQ(place.center().y(), owned.center().y());
        else
            EXPECT_FALSE(place.intersects(owned));
    }
}

}  // namespace
