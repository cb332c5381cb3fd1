/*
 * Runs the built Quovlet as a child process on a test installation and judges it by the text of
 * its log. Each test exports the installation to the environment before the launch, because the
 * child inherits it from there, then prepares a program call and passes it to one shared helper.
 * That helper starts the program, feeds its standard input, polls the log and hands back the text
 * for the test to check.
 */
#include <gmock/gmock.h>

#include <QElapsedTimer>
#include <QProcess>

#include "common/installation.h"
#include "exams/exam_context.h"
#include "platform/system/files.h"
#include "platform/system/ini_file.h"
#include "support/driven_clock.h"
#include "support/project_folders.h"
#include "support/test_installation.h"
#include "testmaker/vault/administering.h"

// Quovlet started as a teacher starts it, from its menu entry, and as Tovrel starts it to give an exam on paper.

namespace {

/// Runs Quovlet with its log on until the log holds every line wanted, then ends it. The log, or what it had when
/// time ran out.
QString RunUntilLogged(const Installation& home, ProgramCall call, const QStringList& wanted) {
    const QString logs = home.ProgramFile(u"logs"_qs);
    // Lines left from an earlier run in the same installation would end the wait at once, and the
    // poll below reads just the first file listed.
    DeleteFolderTree(logs);
    QProcess quovlet;
    quovlet.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    quovlet.start(call.Program, call.Arguments << u"/LOG"_qs);
    EXPECT_TRUE(quovlet.waitForStarted());
    quovlet.write(call.Input);
    quovlet.closeWriteChannel();
    QElapsedTimer elapsed;
    elapsed.start();
    QString log;
    while (elapsed.elapsed() < 20'000 && quovlet.state() == QProcess::Running) {
        // Until a log file is listed, value(0) gives an empty name; a read that yields nothing
        // counts as empty text, so polling goes on.
        log = QString::fromUtf8(TryReadFileBytes(ListFiles(logs).value(0)).value_or(""));
        if (std::all_of(wanted.begin(), wanted.end(), [&](const QString& line) { return log.contains(line); }))
            break;
        // This is the pause between polls, cut short if the program exits. With no event loop
        // running, it also lets QProcess send the buffered input and update its state.
        quovlet.waitForFinished(20);
    }
    quovlet.kill();
    quovlet.waitForFinished();
    return log;
}

TEST(QuovletStartTest, StartsFromItsMenuEntryToTheLogin) {
    const TestInstallation installation;
    installation.ExportToEnvironment();
    const IniFile entry = IniFile::Load(TestSourcePath(u"../data/desktop/quovlet.desktop"_qs));
    const QStringList exec = entry.GetString(u"Desktop Entry"_qs, u"Exec"_qs).split(u' ');
    // Fatal on a mismatch, since exec[0] is launched next; further words of the entry are not
    // passed on.
    ASSERT_EQ(exec.value(0), u"quovlet"_qs);
    const QString log = RunUntilLogged(installation.Home(), {BuiltProgramPath(exec[0])}, {u"Login shown"_qs});
    EXPECT_THAT(log.toStdString(), testing::HasSubstr("Login shown"));
}

TEST(QuovletStartTest, TovrelsAdministerSignsOnAndOpensTheExamsCourse) {
    const TestInstallation installation;
    installation.ExportToEnvironment();
    // This class answers with mouse and keyboard: no window looks for a receiver before the set-up.
    QFile::remove(installation.Home().ProgramFile(u"WAND_DETECT.SWF"_qs));
    const SignedOnUser teacher{
        .Id = UserId(1), .Name = u"VIOLIN"_qs, .Password = installation.Home().DefaultAccountPassword()};
    CurrentExam exam;
    const DrivenClock clock;
    const ExamContext context{installation.Course(), teacher, exam, clock};

    struct Case {
        const char* name;
        QString password;
        QStringList expected;
    };
    // ExamId(20000) is logged padded to seven digits, as 0020000.
    const Case cases[] = {
        {"the password on standard input",
         teacher.Password,
         {u"Signed on"_qs, u"Paper test of exam 0020000"_qs, u"Set-up page: Options"_qs}},
        {"a wrong one", u"guess"_qs, {u"Login shown"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramCall call =
            CallToAdminister(context, ExamId(20000), ExamProgram::Game, installation.Home().ProgramFolder());
        EXPECT_FALSE(call.Arguments.join(u' ').contains(teacher.Password)) << "never on the command line";
        call.Program = BuiltProgramPath(QFileInfo(call.Program).fileName());
        // Replaces the call's own input, so the second case sends "guess" although the context
        // holds the right password.
        call.Input = c.password.toUtf8() + '\n';
        const QString log = RunUntilLogged(installation.Home(), call, c.expected);
        for (const QString& line : c.expected)
            EXPECT_THAT(log.toStdString(), testing::HasSubstr(line.toStdString()));
    }
}

}  // namespace
