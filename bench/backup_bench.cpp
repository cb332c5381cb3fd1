#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "backup/archive/auto_backup.h"
#include "backup/archive/backup_file.h"
#include "backup/transfer/transfer.h"
#include "common/installation.h"
#include "database/source/first_start.h"
#include "database/source/generated_course.h"
#include "measure.h"
#include "platform/system/clock.h"
#include "platform/system/freed_memory.h"
#include "platform/system/processes.h"
#include "platform/system/scratch_files.h"

namespace {

struct AgreeableTeacher : TransferObserver {
    bool ConfirmImport(const ImportPreview&) override { return true; }
};

/// The large course, with a picture above every tenth question, and an empty one.
void Install(const QString& home, const QString& temp) {
    CourseSource large = GeneratedCourseSource(Sized(18'000, 1'000));
    large.Slot = 0;
    int pictures = 0;
    for (size_t index = 0; index < large.Questions.size(); index += 10)
        large.Questions[index].Content.Description.Picture = PictureId(++pictures);
    CreateProgramFolder(home, temp, {large, EmptyCourseSource()});

    const QString folder = Installation(home, temp).FindCourse(0, 0)->Folder;
    std::mt19937 random(1);
    QByteArray bytes(4096, '\0');
    for (int picture = 1; picture <= pictures; ++picture) {
        std::ranges::generate(bytes, [&] { return static_cast<char>(random()); });
        WriteScratchFile(folder + u'/' + FormatRecordKey(picture) + u".gif"_qs, bytes);
    }
}

struct Round {
    double Milliseconds = 0;
    double CpuMilliseconds = 0;
    double PeakMegabytes = 0;
};

Round Finished(pid_t child, double milliseconds) {
    rusage usage{};
    int status = 0;
    wait4(child, &status, 0, &usage);
    if (status != 0)
        std::exit(1);
    const auto inMilliseconds = [](timeval time) { return time.tv_sec * 1000.0 + time.tv_usec / 1000.0; };
    Round round;
    round.Milliseconds = milliseconds;
    round.CpuMilliseconds = inMilliseconds(usage.ru_utime) + inMilliseconds(usage.ru_stime);
    round.PeakMegabytes = usage.ru_maxrss / 1024.0;
    return round;
}

/// One run of the work in a forked copy of this process, which starts with all that this one has built.
template <class Work>
Round RunApart(Work work) {
    pid_t child = 0;
    const double milliseconds = MedianMilliseconds(1, [&] {
        child = fork();
        if (child == 0) {
            work();
            _exit(0);
        }
        // Only the end is waited for here, so that the time is that of the child's work.
        siginfo_t info;
        waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT);
    });
    return Finished(child, milliseconds);
}

/// One run of this program started anew with `arguments`, as a teacher's run of the program starts: with a heap and
/// caches of its own rather than a copy of this process's.
Round RunFresh(const QStringList& arguments) {
    std::vector<QByteArray> texts{QCoreApplication::applicationFilePath().toLocal8Bit()};
    for (const QString& argument : arguments)
        texts.push_back(argument.toLocal8Bit());
    std::vector<char*> pointers;
    for (QByteArray& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    pid_t child = 0;
    const double milliseconds = MedianMilliseconds(1, [&] {
        if (posix_spawn(&child, pointers.front(), nullptr, nullptr, pointers.data(), environ) != 0)
            std::exit(1);
        siginfo_t info;
        waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT);
    });
    return Finished(child, milliseconds);
}

void ReportRound(const std::string& name, const Round& round) {
    Report(name.c_str(), round.Milliseconds, "ms");
    Report((name + "_cpu").c_str(), round.CpuMilliseconds, "ms");
    Report((name + "_peak").c_str(), round.PeakMegabytes, "MB");
}

/// Each step runs in a process of its own, so that its peak memory is its own too.
template <class Work>
void Measure(const std::string& name, Work work) {
    ReportRound(name, RunApart(work));
}

struct Peer {
    std::string Name;
    QString Program;
    QStringList Arguments;
    QString Folder;
    /// A file or folder deleted before each run, so that the peer makes it anew rather than bring one up to date.
    QString Output;
};

void Delete(const QString& path) {
    QDir(path).removeRecursively();
    QFile::remove(path);
}

/// The work and its peer in turns, for a few rounds, so that a change in the machine's load meets both alike. Reports
/// the median of each, and the ratio as the median of the rounds' ratios. `work` answers a Round.
template <class Work>
void MeasureBeside(const std::string& name, Work work, const Peer& peer, const std::string& ratio) {
    const int kRounds = Sized(5, 1);
    std::vector<double> ours, cpu, theirs, ratios;
    double peak = 0;
    for (int round = 0; round < kRounds; ++round) {
        const auto runPeer = [&] {
            Delete(peer.Output);
            bool succeeded = false;
            theirs.push_back(MedianMilliseconds(1, [&] {
                succeeded = RunAndWait({peer.Program, peer.Arguments, {}, peer.Folder}).Succeeded();
            }));
            if (!succeeded)
                std::exit(1);
        };
        const auto runOurs = [&] {
            const Round done = work();
            ours.push_back(done.Milliseconds);
            cpu.push_back(done.CpuMilliseconds);
            peak = std::max(peak, done.PeakMegabytes);
        };
        // Each goes first in turn, so that neither always meets a warmer or a busier machine.
        if (round % 2 == 0) {
            runPeer();
            runOurs();
        } else {
            runOurs();
            runPeer();
        }
        ratios.push_back(ours.back() / theirs.back());
    }
    Report(peer.Name.c_str(), Median(theirs), "ms");
    Report(name.c_str(), Median(ours), "ms");
    Report((name + "_cpu").c_str(), Median(cpu), "ms");
    Report((name + "_peak").c_str(), peak, "MB");
    Report(ratio.c_str(), Median(ratios), "x");
}

/// The parts of a run that it shares with the runs of this program that it starts.
struct Setting {
    explicit Setting(const QString& root)
        : Root(root), Home(Root + u"/home"_qs), Temp(Root + u"/temp"_qs), File(Root + u"/backup.zip"_qs) {}

    QString Root, Home, Temp, File;
    TransferSettings Settings{.Interactive = true, .User = {.Id = UserId(1), .IsAdministrator = true}};
    SystemClock Clock;
};

/// The work that a run started with `step` and the root folder does, as the program that a teacher starts would.
void RunStep(const QString& step, const Setting& setting) {
    const Installation installation(setting.Home, setting.Temp);
    const CourseRecord large = *installation.FindCourse(0, 0);
    const CourseRecord empty = *installation.FindCourse(0, 1);
    AgreeableTeacher teacher;
    // A restore's unpacking is told of the course, as the program's is; the unpacking alone is not.
    // The import is measured once only, since the course is no longer empty afterwards.
    const bool held = step.endsWith(u"-held"_qs) || step == u"import";
    const QString work = step.endsWith(u"-held"_qs) ? step.chopped(5) : step;
    const double before = ResidentMegabytes(getpid());
    const QString into = work == u"import" ? empty.Folder : work == u"restore" ? large.Folder : QString();
    UnpackBackupFile(installation, setting.File, into);
    if (work == u"import")
        std::ignore = Transfer(installation, empty, setting.Settings, teacher, setting.Clock)
                          .DoRestore(installation.WorkFolder());
    else if (work == u"restore")
        std::ignore =
            Transfer(installation, large, {}, teacher, setting.Clock).RestoreTables(installation.WorkFolder());
    // What the program holds once the work is done and it waits on the teacher, against what the work needed at most.
    if (held) {
        const std::string name = "backup_" + work.toStdString();
        Report((name + "_held_before_work").c_str(), before, "MB");
        Report((name + "_peak_of_work").c_str(), PeakMegabytes(getpid()), "MB");
        Report((name + "_held_after_work").c_str(), ResidentMegabytes(getpid()), "MB");
    }
}

}  // namespace

int main(int argc, char** argv) {
    // As Hennsvik does, for the steps that run as it would and for the work forked from here.
    KeepFreedMemoryForReuse();
    const QCoreApplication application(argc, argv);
    if (argc == 3) {
        RunStep(QString::fromLocal8Bit(argv[1]), Setting(QString::fromLocal8Bit(argv[2])));
        return 0;
    }
    const QTemporaryDir root;
    const Setting setting(root.path());
    Measure("backup_build_course", [&] { Install(setting.Home, setting.Temp); });

    const Installation installation(setting.Home, setting.Temp);
    const CourseRecord large = *installation.FindCourse(0, 0);
    AgreeableTeacher teacher;

    const auto zipping = [&](const std::string& name, const QString& folder, const QString& archive) {
        return Peer{
            name, u"zip"_qs, {u"-q"_qs, u"-r"_qs, root.filePath(archive), u"."_qs}, folder, root.filePath(archive)};
    };
    MeasureBeside(
        "backup_complete",
        [&] {
            return RunApart([&] {
                Transfer transfer(installation, large, setting.Settings, teacher, setting.Clock);
                transfer.Selection().SelectAllRecords();
                transfer.BackUpToFile(setting.File);
            });
        },
        zipping("backup_peer_zip_r", large.Folder, u"peer.zip"_qs), "backup_complete_to_zip_r");
    // The packing alone, of the members that the backup left in the work folder.
    MeasureBeside(
        "backup_pack",
        [&] { return RunApart([&] { PackBackupFile(installation.WorkFolder(), root.filePath(u"again.zip"_qs)); }); },
        zipping("backup_peer_zip_r_members", installation.WorkFolder(), u"members.zip"_qs), "backup_pack_to_zip_r");

    // Unpacking and restoring each run in a program started anew, as a teacher's does, beside unzip into a new folder
    // of the same disk, from the same file. unzip syncs nothing: its files may still be lost to a power cut when it has
    // ended. The restore syncs all that it changes before it reports, and changes nothing here, where the course's own
    // backup comes back over a course that has not changed since, so neither waits for the disk.
    const auto unzip = [&](const std::string& name) {
        return Peer{name,
                    u"unzip"_qs,
                    {u"-q"_qs, u"-o"_qs, setting.File, u"-d"_qs, root.filePath(u"unzipped"_qs)},
                    root.path(),
                    root.filePath(u"unzipped"_qs)};
    };
    const auto fresh = [&](const QString& step) { return [&, step] { return RunFresh({step, root.path()}); }; };
    MeasureBeside("backup_unpack", fresh(u"unpack"_qs), unzip("backup_peer_unzip"), "backup_unpack_to_unzip");
    // Once only, since the course is no longer empty afterwards.
    ReportRound("backup_import_into_empty_course", fresh(u"import"_qs)());
    MeasureBeside("backup_restore_over_course", fresh(u"restore"_qs), unzip("backup_peer_unzip_beside_restore"),
                  "backup_restore_to_unzip");
    std::ignore = fresh(u"restore-held"_qs)();
    Measure("backup_automatic", [&] { AutoBackupCourse(large.Folder, root.filePath(u"slots"_qs), setting.Clock); });
}
