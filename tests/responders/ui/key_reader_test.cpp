/*
 * Checks that key presses on a shown window become per-player reports, using synthetic Qt key
 * events and polls made by hand. Each test binds key codes to player numbers through a fresh
 * fixture, sends keys to the text box, then compares what the next polls hand to the callback. A
 * key's press and its release are seen by separate polls, so a whole tap needs two polls before
 * its report appears. That is why many tests throw away the result of one poll before checking the
 * next.
 */
#include "responders/ui/key_reader.h"

#include <gmock/gmock.h>

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "responders/responder_hub.h"
#include "support/modal_script.h"

namespace {

struct Players {
    ResponderHub Hub;
    QWidget Screen;
    QLineEdit* Box = new QLineEdit(&Screen);
    std::vector<std::pair<int, QString>> Reports;
    // Declared last because it takes the screen and the hub, and its callback writes to the
    // reports: members are built in this order and destroyed in reverse.
    KeyReader Reader{Screen, Hub,
                     [this](int player, const QString& command) { Reports.emplace_back(player, command); }};

    Players() {
        Screen.setObjectName(u"frmScreen"_qs);
        Screen.show();
        Screen.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Screen));
        Box->setFocus();
        Reader.Init();
        Reader.SetEnabled(true);
    }

    std::vector<std::pair<int, QString>> Polled() {
        Reader.Poll();
        // Emptying the list here means each call returns only what its own poll reported, so a
        // repeat shows up as a second report.
        return std::exchange(Reports, {});
    }
};

using Reports = std::vector<std::pair<int, QString>>;

}  // namespace

TEST(KeyReader, ReportsEachReleaseOnceAtTheNextPoll) {
    Players p;
    p.Reader.Bind(65, 1);  // "A", reported as its character
    p.Reader.Bind(65, 2, u"buzz"_qs);
    p.Reader.Bind(66, 3, u"-"_qs);  // silent
    QTest::keyPress(p.Box, Qt::Key_A);
    EXPECT_EQ(p.Polled(), Reports{});
    EXPECT_EQ(p.Polled(), Reports{});  // held down: nothing
    QTest::keyRelease(p.Box, Qt::Key_A);
    // Two players bound to one code both get a report, in the order they were bound.
    EXPECT_EQ(p.Polled(), (Reports{{1, u"A"_qs}, {2, u"buzz"_qs}}));
    EXPECT_EQ(p.Polled(), Reports{});

    // A tap between two polls still counts.
    QTest::keyClick(p.Box, Qt::Key_A);
    QTest::keyClick(p.Box, Qt::Key_B);
    EXPECT_EQ(p.Polled(), Reports{});
    EXPECT_EQ(p.Polled(), (Reports{{1, u"A"_qs}, {2, u"buzz"_qs}}));
}

TEST(KeyReader, AReleaseWhileDisabledIsReportedOnceEnabledAgain) {
    Players p;
    p.Reader.Bind(Qt::Key_1, 7);
    QTest::keyPress(p.Box, Qt::Key_1);
    EXPECT_EQ(p.Polled(), Reports{});
    p.Reader.SetEnabled(false);
    QTest::keyRelease(p.Box, Qt::Key_1);
    EXPECT_EQ(p.Polled(), Reports{});
    p.Reader.SetEnabled(true);
    // One poll is enough here, as the press was already seen before the reader was disabled.
    EXPECT_EQ(p.Polled(), (Reports{{7, u"1"_qs}}));
}

TEST(KeyReader, TellsTheNumericPadApartAndIgnoresKeysTypedIntoADialogAbove) {
    Players p;
    p.Reader.Bind(97, 1);  // numeric pad 1
    QTest::keyClick(p.Box, Qt::Key_1);
    p.Polled();
    EXPECT_EQ(p.Polled(), Reports{});
    QTest::keyClick(p.Box, Qt::Key_1, Qt::KeypadModifier);
    p.Polled();
    // With no command given, the report is the character whose code was bound: 97 gives "a", not
    // "1".
    EXPECT_EQ(p.Polled(), (Reports{{1, u"a"_qs}}));

    QDialog above(&p.Screen);
    auto* field = new QLineEdit(&above);
    above.show();
    above.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&above));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_1, Qt::KeypadModifier);
    p.Polled();
    EXPECT_EQ(p.Polled(), Reports{});
}

TEST(KeyReader, TheQuestionMarkIsItsKeyWithShift) {
    Players p;
    p.Reader.Bind(191, 0, u"?"_qs);  // the "/" and "?" key
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Slash, Qt::KeyboardModifiers{}},
                                         std::pair{Qt::Key_Question, Qt::KeyboardModifiers{Qt::ShiftModifier}}}) {
        QTest::keyClick(p.Box, key, modifiers);
        p.Polled();
        EXPECT_EQ(p.Polled(), (Reports{{0, u"?"_qs}})) << key;
    }
}

TEST(KeyReader, ReadsTheNumericPadAsDigitsWithNumLockOffWhenAsked) {
    Players p;
    p.Reader.Bind(100, 2);  // numeric pad 4
    p.Reader.Bind(37, 0, u"LeftMan"_qs);
    for (const bool digits : {false, true}) {
        p.Reader.NumberPadDigits = digits;
        QTest::keyClick(p.Box, Qt::Key_Left, Qt::KeypadModifier);  // the pad's 4 with Num Lock off
        p.Polled();
        // The same event reads as code 100, player 2's "d", with the setting on, and as code 37,
        // the left arrow, with it off.
        EXPECT_EQ(p.Polled(), (digits ? Reports{{2, u"d"_qs}} : Reports{{0, u"LeftMan"_qs}}));
    }
    QTest::keyClick(p.Box, Qt::Key_Left);  // the arrow key itself stays the arrow
    p.Polled();
    EXPECT_EQ(p.Polled(), (Reports{{0, u"LeftMan"_qs}}));
}

TEST(KeyReader, WaitsWhileTheHubHoldsPresses) {
    Players p;
    p.Reader.Bind(65, 1);
    QTest::keyClick(p.Box, Qt::Key_A);
    {
        const ResponderHub::Hold hold(p.Hub);
        EXPECT_EQ(p.Polled(), Reports{});
        EXPECT_EQ(p.Polled(), Reports{});
    }
    // The polls under the hold used up nothing, so the tap still needs its two polls once the
    // hold's scope ends.
    p.Polled();
    EXPECT_EQ(p.Polled(), (Reports{{1, u"A"_qs}}));
}
