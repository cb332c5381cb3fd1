#include "responders/program/ui/desk_refusal_note.h"

#include <gtest/gtest.h>

#include <QTest>

#include "responders/responder_hub.h"
#include "support/windows.h"

namespace {

/// A game's screen that refuses every press for the reason it is given.
class Refusing : public QWidget, public PressTarget {
public:
    Refusing() {
        setObjectName(u"frmGame"_qs);
        resize(800, 600);
    }
    PressResult TakePress(const AnswerPress&) override { return PressResult::RefusedUnless(Reason); }

    QString Reason;
};

}  // namespace

// Only a press at the desk refused because the teacher's remote has another number is told on the screen: a student's
// press refused alike, a key refused for another reason and a key that acted leave the screen as it was.
TEST(DeskRefusalNote, TellsOnlyOfADeskPressThatAnswersForNobody) {
    ResponderHub hub;
    hub.SetTeacherKeypad(7);
    const DeskRefusalNote note(hub);
    Refusing screen;
    hub.SetTop(&screen);
    ShowWindow(screen);
    struct Case {
        const char* What;
        PressSource Source;
        QString Reason;
        bool Told;
    };
    const Case cases[] = {
        {"a student's press", PressSource::Responder, DeskPressRefusal(7), false},
        {"a key refused for another reason", PressSource::Keyboard, u"the key has no use in this step"_qs, false},
        {"a key that acted", PressSource::Keyboard, {}, false},
        {"a key at the keyboard", PressSource::Keyboard, DeskPressRefusal(7), true},
        {"a click", PressSource::Mouse, DeskPressRefusal(7), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        if (QWidget* shown = note.Shown())
            shown->hide();
        screen.Reason = c.Reason;
        hub.Deliver(
            {.Keypad = c.Source == PressSource::Responder ? 3 : 0, .Key = ResponderKey::Right, .Source = c.Source});
        ASSERT_TRUE(QTest::qWaitFor([&hub] { return hub.Waiting() == 0; }));
        EXPECT_EQ(note.Shown() != nullptr, c.Told);
    }
    // A burst keeps the one note.
    for (int key = 0; key < 5; ++key)
        hub.Deliver({.Key = ResponderKey::Right, .Source = PressSource::Keyboard});
    ASSERT_TRUE(QTest::qWaitFor([&hub] { return hub.Waiting() == 0; }));
    EXPECT_EQ(screen.findChildren<QWidget*>(u"balloonDeskRefusal"_qs).size(), 1);
}
