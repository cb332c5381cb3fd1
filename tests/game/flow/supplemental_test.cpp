/*
 * Follows a question upgrade from the offer through the download to its installation, and checks
 * the web page for further subjects. The fixture gives a course an upgrade to offer and serves it
 * from a loopback server with a checksum and a signature. The upgrade tests publish the files,
 * open the window and press its button; what passes is left in the workspace's InstallAtExit,
 * which is run separately. The remaining tests cover how an upgrade is named, how the page's
 * address is encoded and how the subjects window closes.
 */
#include <gmock/gmock.h>
#include <sodium.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "common/question_editions.h"
#include "game/flow/start_up.h"
#include "game/flow/ui/download_subjects_window.h"
#include "game/flow/ui/supplemental_window.h"
#include "platform/system/files.h"
#include "platform/system/ini_file.h"
#include "platform/widgets/window_stack.h"
#include "responders/ui/stack_top_windows.h"
#include "support/game_fixture.h"
#include "support/loopback_server.h"
#include "support/modal_script.h"
#include "support/windows.h"

namespace {

const QString kUpgrade = u"/dl/Upgrades/Latest/Supplemental/CourseUpgrades/0_2010.exe"_qs;
// Stands in for an installer: a shell script whose one effect is a file named "installed", which
// the tests look for in the program folder to tell whether it ran.
const QByteArray kProgram = "#!/bin/sh\ntouch installed\n";

/// A publisher's key pair, in hexadecimal.
struct Signer {
    Signer() {
        // sodium_init gives 0 the first time and 1 when the library is already set up, so a second
        // Signer in the same process is no error; a negative value is a failure.
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(publicKey.data(), secretKey.data());
    }
    [[nodiscard]] QByteArray PublicKey() const {
        return QByteArray(reinterpret_cast<const char*>(publicKey.data()), publicKey.size()).toHex();
    }
    // Signs the bytes themselves, not their checksum. The detached signature has a fixed length of
    // 64 bytes, so no length is asked for, and the result is 128 hexadecimal digits and a line
    // end.
    [[nodiscard]] QByteArray Sign(const QByteArray& data) const {
        std::array<unsigned char, crypto_sign_BYTES> signature{};
        crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(data.constData()),
                             data.size(), secretKey.data());
        return QByteArray(reinterpret_cast<const char*>(signature.data()), signature.size()).toHex() + '\n';
    }
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> publicKey{};
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secretKey{};
};

class SupplementalTest : public testing::Test {
protected:
    // Makes 2010 the year to offer. The installed year is 2008 with 100 questions; 2009 adds only
    // 5 to that, too few for an upgrade, while 2010 adds 100. The course files must be written
    // before ReloadAreas, and the course is then looked up anew by its ids, so that the workspace
    // opens the record with these years.
    SupplementalTest() {
        Installation& home = fixture_.Workspace().Home;
        home.SetSetting(u"Network"_qs, u"UpdateHost"_qs, server_.Address());
        const QString folder = fixture_.Installation().Course().Folder();
        WriteTextFile(folder + u"/course.dat"_qs, u"[Years]\n2008=100\n2009=105\n2010=200\n"_qs);
        WriteIniString(folder + u"/course.ini"_qs, u"Strings"_qs, u"ContentYear"_qs, u"2008"_qs);
        home.ReloadAreas();
        const CourseRecord& record = fixture_.Installation().Course().Record();
        fixture_.Workspace().OpenCourseOf(*home.FindCourse(record.AreaId, record.CourseId));
    }

    // Serves the program, its checksum and its signature, and writes the key that the settings
    // trust. The signer and the trusted key are given apart so that a test can make them disagree
    // while the checksum still fits. A second call puts its own key in the settings.
    void Publish(const Signer& by, const QString& trusted) {
        server_.Serve(kUpgrade, kProgram);
        server_.Serve(kUpgrade + u".sha256"_qs,
                      QCryptographicHash::hash(kProgram, QCryptographicHash::Sha256).toHex() + "  file\n");
        server_.Serve(kUpgrade + u".sig"_qs, by.Sign(kProgram));
        WriteIniString(GameSettingsFile(Home()), u"Supplemental"_qs, u"SigningKey"_qs, trusted);
    }

    Installation& Home() { return fixture_.Workspace().Home; }
    [[nodiscard]] bool Exists(const QString& name) { return QFile::exists(Home().ProgramFile(name)); }

    /// Opens the window, presses its button and waits for the download to end.
    void Download(SupplementalWindow& window) {
        ShowWindow(window);
        // The window must be fresh: once a download has succeeded the button reads "Install", and
        // a press would mean something else. A failed ASSERT leaves only this helper, and the
        // calling test goes on.
        ASSERT_EQ(Child<QPushButton>(window, u"btnDownload"_qs).text(), u"Update"_qs);
        Child<QPushButton>(window, u"btnDownload"_qs).click();
        // The transfer display is hidden after a refusal as well as after a success, so callers
        // check the outcome themselves.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Child(window, u"iTransfer"_qs).isVisible(); }, 5000));
    }

    GameFixture fixture_;
    LoopbackServer server_;
    Signer publisher_;
};

TEST_F(SupplementalTest, RunsAnUpgradeSignedByTheKeyOfTheSettingsAtExit) {
    const std::optional<SupplementalOffer> offer = FindSupplementalOffer(*fixture_.Workspace().Course());
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->Name, u"0_2010"_qs);
    Publish(publisher_, QString::fromLatin1(publisher_.PublicKey()));
    bool ended = false;
    SupplementalWindow window(nullptr, fixture_.Workspace(), *offer, [&] { ended = true; });
    EXPECT_EQ(Child<QLabel>(window, u"lblAvailableQY"_qs).text(), u"2nd (2010)"_qs);
    Screenshot(window, u"quovlet-supplemental"_qs);
    // Expected before the download starts, because the question comes up while Download is still
    // waiting. No leaves Quovlet open, so `ended` stays false and the upgrade waits in
    // InstallAtExit.
    ExpectMessage(u"Installation will begin as soon as you close Quovlet!"_qs, u"No"_qs);
    Download(window);
    EXPECT_FALSE(ended);
    EXPECT_FALSE(Exists(u"0_2010.inc"_qs));
    ASSERT_TRUE(fixture_.Workspace().InstallAtExit);
    EXPECT_EQ(Child<QPushButton>(window, u"btnDownload"_qs).text(), u"Install"_qs);

    fixture_.Workspace().InstallAtExit->Run();
    // The script runs in a process of its own, so its file may appear some time after Run returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Exists(u"installed"_qs); }, 5000));
}

// A download that changed while the teacher was asked whether to close is refused then, and Quovlet stays open with
// nothing to install at its end.
TEST_F(SupplementalTest, ADownloadChangedBeforeTheCloseIsRefusedAndQuovletStays) {
    Publish(publisher_, QString::fromLatin1(publisher_.PublicKey()));
    bool ended = false;
    SupplementalWindow window(nullptr, fixture_.Workspace(), *FindSupplementalOffer(*fixture_.Workspace().Course()),
                              [&] { ended = true; });
    // By the time this box is up the download has passed its checks. Replacing the file here,
    // before Yes is pressed, means that only a further check at the close can notice the change;
    // the checksum message expected next comes from that one.
    ExpectModal(u"frmMsgBox"_qs, [this](QWidget& box) {
        WriteFileBytes(Home().ProgramFile(u"0_2010.exe"_qs), "#!/bin/sh\ntouch changed\n");
        for (QPushButton* button : box.findChildren<QPushButton*>())
            if (button->text().remove(u'&') == u"Yes")
                return button->click();
    });
    ExpectMessage(u"does not match the server's checksum"_qs);
    Download(window);
    EXPECT_FALSE(ended) << "Quovlet stays open";
    EXPECT_FALSE(fixture_.Workspace().InstallAtExit);
    EXPECT_FALSE(Exists(u"0_2010.exe"_qs));
    EXPECT_TRUE(window.isVisible());
}

TEST_F(SupplementalTest, RefusesAnUpgradeThatNoTrustedKeySigned) {
    struct Case {
        const char* name;
        QString trusted;
        const char* message;
    };
    const Signer stranger;
    // The checksum is right in both rows, so the refusal can rest on the signature alone: one row
    // trusts a genuine key that did not sign, the other trusts none.
    const Case cases[] = {
        {"signed by another key", QString::fromLatin1(stranger.PublicKey()), "its signature is not that of the key"},
        {"no key in the settings", QString(), "no key to check its signature is set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Publish(publisher_, c.trusted);
        SupplementalWindow window(nullptr, fixture_.Workspace(), *FindSupplementalOffer(*fixture_.Workspace().Course()),
                                  [] {});
        Download(window);
        EXPECT_THAT(Child<QLabel>(window, u"lblProblem"_qs).text().toStdString(), testing::HasSubstr(c.message));
        // The red line makes room for itself: the years above it keep their height.
        QApplication::processEvents();
        for (const QString& name : {u"lblInstalledQY"_qs, u"lblAvailableQY"_qs}) {
            const auto& year = Child<QLabel>(window, name);
            EXPECT_GE(year.height(), year.sizeHint().height()) << name.toStdString();
        }
        const auto& problem = Child<QLabel>(window, u"lblProblem"_qs);
        // The message may wrap, so its height is measured against what its text needs at the width
        // it was given.
        EXPECT_GE(problem.height(), problem.heightForWidth(problem.width()));
        Screenshot(window, u"quovlet-supplemental-problem"_qs);
        EXPECT_FALSE(Exists(u"0_2010.exe"_qs)) << "nothing is kept that could be run";
        EXPECT_FALSE(fixture_.Workspace().InstallAtExit);
    }
    EXPECT_FALSE(Exists(u"installed"_qs));
}

TEST_F(SupplementalTest, ReportsAMarkerThatCannotBeMadeAndDownloadsNothing) {
    Publish(publisher_, QString::fromLatin1(publisher_.PublicKey()));
    // The inner folder keeps 0_2010.inc from being empty, so it cannot be cleared away by a plain
    // removal either.
    QDir().mkpath(Home().ProgramFolder() + u"/0_2010.inc/blocked"_qs);  // a folder stands where the marker would go
    SupplementalWindow window(nullptr, fixture_.Workspace(), *FindSupplementalOffer(*fixture_.Workspace().Course()),
                              [] {});
    ExpectMessage(u"0_2010.inc"_qs);
    Download(window);
    // The button still offers the update, so the window has not moved on to installing.
    EXPECT_EQ(Child<QPushButton>(window, u"btnDownload"_qs).text(), u"Update"_qs);
    EXPECT_FALSE(Exists(u"0_2010.exe"_qs));
}

TEST(SupplementalNameTest, NamesTheFirstYearThatAddsThirtyQuestions) {
    struct Case {
        const char* name;
        std::map<int, int> entries;
        int installed;
        QString expected;
    };
    // The count of a later year is compared with that of the installed one: 130 - 100 = 30 is
    // enough, 129 - 100 = 29 is not. The search ends at the first year that qualifies: in the
    // fourth row that is 2004, which yields no name, and 2010 is not tried though it adds 200.
    // With 1990 installed the comparison starts from 0, so 40 questions in 2006 suffice. Area 3
    // and course 5 give the 3005 in the names.
    const Case cases[] = {
        {"a step of 40", {{2003, 100}, {2010, 140}}, 2003, u"3005_2010"_qs},
        {"exactly 30", {{2003, 100}, {2010, 130}}, 2003, u"3005_2010"_qs},
        {"29 is too few", {{2003, 100}, {2010, 129}}, 2003, {}},
        {"the first qualifying year is 2004", {{2003, 100}, {2004, 140}, {2010, 300}}, 2003, {}},
        {"installed is the newest", {{2003, 100}, {2010, 140}}, 2010, {}},
        {"installed before 1998 counts as 0", {{2006, 40}}, 1990, u"3005_2006"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CourseRecord course{.AreaId = 3, .CourseId = 5};
        for (const auto& [year, entry] : c.entries)
            course.YearLimits[year - kFirstContentYear] = entry;
        EXPECT_EQ(SupplementalUpdateName(course, c.installed), c.expected);
    }
}

TEST(SupplementalNameTest, EncodesTheAreaInTheSubjectPage) {
    GameFixture fixture;
    fixture.Workspace().Home.SetSetting(u"Network"_qs, u"WebHost"_qs, u"https://www.example.org"_qs);
    // An ampersand left as it is would end the Area value and begin another parameter, so it must
    // arrive as %26, and the spaces as %20.
    EXPECT_EQ(SubjectDownloadAddress(fixture.Workspace().Home, u"Earth & Space"_qs).toString(QUrl::FullyEncoded),
              u"https://www.example.org/html/DemoDownload.php?Step=2&Area=Earth%20%26%20Space"_qs);
}

TEST(DownloadSubjectsTest, WithoutAPageToOpenItSaysSoAndLoadsNothing) {
    GameFixture fixture;
    ExpectModal(u"frmDownloadSubjects"_qs, [](QWidget& window) {
        Screenshot(window, u"quovlet-download-subjects"_qs);
        // Expected inside the script, just before the click, because the message opens on top of
        // the window that this script is working.
        ExpectMessage(u"The subject downloads web page could not be opened."_qs);
        Click(window, u"btnContinue"_qs);
        EXPECT_EQ(Child<QPushButton>(window, u"btnContinue"_qs).text(), u"Launch Downloads Web Page"_qs);
        Click(window, u"btnCancel"_qs);
    });
    WindowStack windows;
    EXPECT_EQ(ShowDownloadSubjects(nullptr, fixture.Workspace().Home, u"Science"_qs, windows, 0), 2);
}

// On the window stack, where the on-screen remote stays usable, the teacher's Clear closes the window; a student's
// does not.
TEST(DownloadSubjectsTest, OnTheWindowStackTheTeachersClearClosesIt) {
    GameFixture fixture;
    ResponderHub& hub = fixture.Workspace().Responders;
    WindowStack windows;
    const StackTopWindows onTop(hub, windows);
    ExpectModal(u"frmDownloadSubjects"_qs, [&hub](QWidget& window) {
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        hub.Deliver({.Keypad = 5, .Key = ResponderKey::Clear});
        // Waits until the hub has dealt with the student's press; checked sooner, the window would
        // still be visible whatever that press did.
        EXPECT_TRUE(QTest::qWaitFor([&hub] { return hub.Waiting() == 0; }, 2000));
        EXPECT_TRUE(window.isVisible());
        hub.Deliver({.Keypad = 0, .Key = ResponderKey::Clear});
    });
    // Gives 2, the same result as the Cancel button in the test before.
    EXPECT_EQ(ShowDownloadSubjects(nullptr, fixture.Workspace().Home, u"Science"_qs, windows, 0), 2);
}

}  // namespace
