/*
 * Checks that a second claim on the same temporary folder is refused, that an installation folder
 * is created and its faults are named, and that hints are read from a tips file and shown once.
 * Paths lie under a temporary directory of the test's own, and errors are recognised by fragments
 * of the thrown Failure's text, so rewording a message can break a test.
 */
#include "testmaker/main_window/start_up.h"

#include <QTemporaryDir>

#include "common/command_line.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/random_source.h"
#include "testmaker/shell/hints.h"

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class StartUpTest : public testing::Test {
protected:
    Installation Prepare(const QStringList& arguments = {}) const {
        return PrepareInstallation(home_, temp_, CommandSwitches(arguments));
    }

    // Must stay declared before home_ and temp_, whose initialisers call it; members are
    // initialised in the order of declaration.
    QTemporaryDir root_;
    const QString home_ = root_.filePath(u"home"_qs);
    const QString temp_ = root_.filePath(u"temp"_qs);
};

TEST_F(StartUpTest, OnlyOneRunsAtATime) {
    auto first = ClaimOnlyInstance(temp_);
    EXPECT_THAT([&] { std::ignore = ClaimOnlyInstance(temp_); }, ThrowsMessage<Failure>(HasSubstr("already running")));
    first.reset();
    EXPECT_TRUE(ClaimOnlyInstance(temp_));
}

TEST_F(StartUpTest, MakesTheFolderAndNamesWhatIsWrongWithIt) {
    EXPECT_FALSE(Prepare().Areas().empty());
    EXPECT_TRUE(Prepare({u"/Brand=zorvane"_qs, u"/Custom=1"_qs}).OfficeEdition());
    EXPECT_THAT([&] { Prepare({u"/Brand=Other"_qs}); }, ThrowsMessage<Failure>(HasSubstr("one of: Zorvane")));
    DeleteFile(home_ + u"/TOVREL.INI"_qs);
    EXPECT_THAT([&] { Prepare(); }, ThrowsMessage<Failure>(HasSubstr(home_.toStdString() + " is damaged")));
}

TEST_F(StartUpTest, HintsComeFromTheirScreenAndOnlyOnce) {
    const Installation installation(root_.path(), temp_);
    Hints hints(installation);
    RandomSource random(1);
    EXPECT_EQ(hints.RandomTip(TipScreen::Selection, random), QString());
    // The first heading is a prefix of the second, so matching headings by their beginning could
    // give the wrong tip.
    WriteTextFile(root_.filePath(u"Tips.dat"_qs), u"[Selection Suite]\n{One}\n\n[Selection Suite Exam]\n{Two}\n"_qs);
    EXPECT_EQ(hints.RandomTip(TipScreen::Selection, random), u"Hint: One"_qs);
    EXPECT_EQ(hints.RandomTip(TipScreen::SelectionExam, random), u"Hint: Two"_qs);

    EXPECT_TRUE(hints.TakeTurn(1));
    EXPECT_FALSE(hints.TakeTurn(1));
    // Turn 2 has not been taken yet, so the refusal below comes from the switch.
    hints.SetEnabled(false);
    EXPECT_FALSE(hints.TakeTurn(2));
}

}  // namespace
