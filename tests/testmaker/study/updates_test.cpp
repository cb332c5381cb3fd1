/*
 * Follows a download from the offer on the study page to the run of the installer, against a
 * server on the same machine. The fixture publishes a file with its checksum, opens the Study, and
 * waits for the caption of the update button, which shows how far the update has come. Opening the
 * Study again works as a restart: the window is new, but the installation folder and the server
 * keep their contents. The tests cover good, altered, cut and stalled downloads.
 */
#include <QCryptographicHash>
#include <QProgressBar>

#include "common/installer.h"
#include "platform/system/files.h"
#include "platform/system/ini_file.h"
#include "support/loopback_server.h"
#include "support/modal_script.h"
#include "support/test_tovrel.h"
#include "support/windows.h"

namespace {

using Manner = LoopbackServer::Manner;

const QString kList = u"/dl/Upgrades/Latest/Information.txt"_qs;
const QString kUpgrader = u"/dl/Upgrades/Latest/Upgrader.exe"_qs;
const QString kQuestions = u"/dl/Upgrades/Latest/Supplemental/CourseUpgrades/0_2010.exe"_qs;
// When run, the script leaves a file named installed in its working folder. HasRun looks for that
// file in the program folder.
const QByteArray kInstaller = "#!/bin/sh\ntouch installed\n";

class UpdatesTest : public testing::Test {
protected:
    // The address is stored before a window exists, so the first Study opened already asks this
    // server.
    UpdatesTest() {
        Home().SetSetting(u"Network"_qs, u"UpdateHost"_qs, server_.Address());
        server_.Serve(kList, "Versions\r\n1: first\r\n2.0: better\r\n");
    }

    Installation& Home() { return installation_.Home(); }

    // The checksum is always that of kInstaller, whatever is served. Passing other bytes therefore
    // publishes a file that does not match. The manner applies to the file alone, so a cut or
    // stalled download still has a whole checksum.
    void Publish(const QString& path, const QByteArray& served = kInstaller, Manner manner = Manner::Whole) {
        server_.Serve(path, served, manner);
        server_.Serve(path + u".sha256"_qs,
                      QCryptographicHash::hash(kInstaller, QCryptographicHash::Sha256).toHex() + "  file\n");
    }

    void OpenStudy() {
        tovrel_.reset();
        tovrel_.emplace(installation_);
    }

    // The panel is looked up at each call, because OpenStudy destroys the window and a kept
    // reference would dangle.
    QWidget& Panel() { return Child(tovrel_->Window().FrontPage(), u"c1Status"_qs); }
    QPushButton& Button() { return Child<QPushButton>(Panel(), u"btnUpdate"_qs); }

    /// The shown captions and bars of the panel that are narrower or lower than they ask to be.
    QStringList Clipped() {
        QStringList clipped;
        for (const QWidget* part : Panel().findChildren<QWidget*>()) {
            const bool shown =
                part->isVisible() && (qobject_cast<const QLabel*>(part) || qobject_cast<const QAbstractButton*>(part) ||
                                      qobject_cast<const QProgressBar*>(part));
            if (shown && (part->width() < part->sizeHint().width() || part->height() < part->sizeHint().height()))
                clipped << part->objectName() + u' ' + part->property("text").toString();
        }
        return clipped;
    }

    void ExpectWhole(const QString& picture) {
        // The layout may still be settling after a change of caption, so clipped parts are given
        // time to disappear. On failure the message names the parts that are still too small.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Clipped().isEmpty(); })) << Clipped().join(u", ").toStdString();
        Screenshot(Panel(), picture);
    }

    bool Offers(const QString& caption) {
        if (!QTest::qWaitFor([&] { return Button().isVisible() && Button().text() == caption; }))
            return false;
        // A clipped panel fails the test here but does not change the answer, which is about the
        // caption only.
        ExpectWhole(u"update_"_qs + caption);
        return true;
    }

    // A check that nothing ran waits for the full patience, so such callers pass a short one.
    bool HasRun(int patience = 5000) {
        return QTest::qWaitFor([&] { return QFile::exists(Home().ProgramFile(u"installed"_qs)); }, patience);
    }

    // Members are destroyed in reverse order, so the window goes before the server and the folder
    // that it uses.
    TestInstallation installation_{u"tree: 1 Maths\n"_qs};
    LoopbackServer server_;
    std::optional<TestTovrel> tovrel_;
};

TEST_F(UpdatesTest, AVerifiedUpgraderWaitsForTheExitAndThenRuns) {
    Publish(kUpgrader);
    OpenStudy();
    ASSERT_TRUE(Offers(u"Download Update"_qs));
    Screenshot(tovrel_->Window(), u"update"_qs);
    Button().click();
    ASSERT_TRUE(Offers(u"Install Update"_qs));

    // After the restart Install is offered at once, so the finished download was found on disk.
    OpenStudy();
    ASSERT_TRUE(Offers(u"Install Update"_qs));
    // No keeps the program open. The installer must not run until Exit, which the short wait below
    // and the longer one after it tell apart.
    ExpectMessage(u"Installation will begin as soon as you exit"_qs, u"No"_qs);
    Button().click();
    EXPECT_FALSE(HasRun(50));
    EXPECT_TRUE(tovrel_->Window().Exit());
    EXPECT_TRUE(HasRun());
}

TEST_F(UpdatesTest, AnUnsignedChangedOrCutDownloadIsNotKept) {
    OpenStudy();
    // After each refusal the button must offer the download again and no installer may be left, so
    // the three cases can share one window.
    const auto expectRefusal = [&](const QString& message) {
        ASSERT_TRUE(Offers(u"Download Update"_qs));
        ExpectMessage(message);
        Button().click();
        EXPECT_TRUE(Offers(u"Download Update"_qs));
        EXPECT_FALSE(QFile::exists(Home().ProgramFile(u"Upgrader.exe"_qs)));
    };
    server_.Serve(kUpgrader, kInstaller);
    // Nothing was downloaded, and the teacher is not told that something was deleted.
    expectRefusal(u"Upgrader.exe was not downloaded, because the server has no checksum for it."_qs);
    Publish(kUpgrader, kInstaller + "# more\n");
    expectRefusal(u"does not match"_qs);
    Publish(kUpgrader, kInstaller, Manner::CutOff);
    expectRefusal(u"could not be downloaded"_qs);
}

TEST_F(UpdatesTest, AnUpgraderChangedOnDiskNeverRuns) {
    Publish(kUpgrader);
    OpenStudy();
    ASSERT_TRUE(Offers(u"Download Update"_qs));
    Button().click();
    ASSERT_TRUE(Offers(u"Install Update"_qs));
    ExpectMessage(u"Installation will begin"_qs, u"No"_qs);
    Button().click();

    // The file passed its check when it was downloaded and is altered only now. The message at
    // exit shows that it is checked again just before the run.
    WriteFileBytes(Home().ProgramFile(u"Upgrader.exe"_qs), kInstaller + "# more\n");
    ExpectMessage(u"has been deleted and was not run"_qs);
    EXPECT_TRUE(tovrel_->Window().Exit());
    EXPECT_FALSE(HasRun(100) || QFile::exists(Home().ProgramFile(u"Upgrader.exe"_qs)));
}

TEST_F(UpdatesTest, NewerQuestionsAreOfferedUntilTheTeacherSaysNotTo) {
    const QString folder = installation_.Course().Folder();
    // The course is at 2008, which has 100. The expected texts, "2nd (2010)" and "1 edition
    // behind", show that 105 still belongs to the first edition and that 200 is the second.
    WriteTextFile(folder + u"/course.dat"_qs, u"[Years]\n2008=100\n2009=105\n2010=200\n"_qs);
    WriteIniString(folder + u"/course.ini"_qs, u"Strings"_qs, u"ContentYear"_qs, u"2008"_qs);
    // Leaves out version 2.0, so that no program update takes the button from the questions.
    server_.Serve(kList, "1: first\r\n");
    // The stalled download keeps the progress bar up while leaving the page is tried, first with
    // No and then with Yes. Leaving keeps the part received as an .inc file.
    Publish(kQuestions, kInstaller, Manner::Stalled);
    OpenStudy();
    ASSERT_TRUE(Offers(u"Update Questions"_qs));
    EXPECT_EQ(Child<QLabel>(tovrel_->Window().FrontPage(), u"lblAvailableQY"_qs).text(), u"2nd (2010)"_qs);
    Screenshot(tovrel_->Window(), u"question_update"_qs);

    ExpectMessage(u"1 edition behind"_qs, u"Download"_qs);
    Button().click();
    ASSERT_TRUE(Child(Panel(), u"prgDownload"_qs).isVisible());
    ExpectWhole(u"update_progress"_qs);
    ExpectMessage(u"is currently downloading updates"_qs, u"No"_qs);
    Click(tovrel_->Window(), u"mnuLibrary"_qs);
    ExpectMessage(u"is currently downloading updates"_qs, u"Yes"_qs);
    Click(tovrel_->Window(), u"mnuLibrary"_qs);
    EXPECT_TRUE(QFile::exists(Home().ProgramFile(u"0_2010.inc"_qs)));

    Publish(kQuestions);
    OpenStudy();
    ASSERT_TRUE(Offers(u"Update Questions"_qs));
    ExpectMessage(u"behind"_qs, u"Download"_qs);
    ExpectMessage(u"Installation will begin"_qs, u"No"_qs);
    Button().click();
    ASSERT_TRUE(Offers(u"Install"_qs));

    // One message is scripted for two visits. The answer given on the first must hold on the
    // second, where Install is still offered but nothing is asked.
    ExpectMessage(u"Do you wish to install the supplemental upgrades now?"_qs, u"Don't Prompt Me"_qs);
    for (int visit = 0; visit < 2; ++visit) {
        OpenStudy();
        ASSERT_TRUE(Offers(u"Install"_qs));
    }
}

}  // namespace
