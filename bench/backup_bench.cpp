#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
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
#include "platform/system/processes.h"
#include "platform/system/scratch_files.h"

namespace {

struct AgreeableTeacher : TransferObserver {
    bool ConfirmImport(const ImportPreview&) override { return true; }
};

/// The large course, with a picture above every tenth question, and an empty one.
void Install(const QString& home, const QString& temp) {
    CourseSource large = GeneratedCourseSource();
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

/// One run of the work in a process of its own.
template <class Work>
Round RunApart(Work work) {
    rusage usage{};
    int status = 0;
    Round round;
    round.Milliseconds = MedianMilliseconds(1, [&] {
        const pid_t child = fork();
        if (child == 0) {
            work();
            _exit(0);
        }
        wait4(child, &status, 0, &usage);
    });
    if (status != 0)
        std::exit(1);
    const auto inMilliseconds = [](timeval time) { return time.tv_sec * 1000.0 + time.tv_usec / 1000.0; };
    round.CpuMilliseconds = inMilliseconds(usage.ru_utime) + inMilliseconds(usage.ru_stime);
    round.PeakMegabytes = usage.ru_maxrss / 1024.0;
    return round;
}

/// Each step runs in a process of its own, so that its peak memory is its own too. Answers the milliseconds.
template <class Work>
double Measure(const std::string& name, Work work) {
    const Round round = RunApart(work);
    Report(name.c_str(), round.Milliseconds, "ms");
    Report((name + "_cpu").c_str(), round.CpuMilliseconds, "ms");
    Report((name + "_peak").c_str(), round.PeakMegabytes, "MB");
    return round.Milliseconds;
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

struct Peer {
    std::string Name;
    QString Program;
    QStringList Arguments;
    QString Folder;
    QString Archive;  ///< Deleted before each run, so that it makes the archive anew rather than bring one up to date.
};

/// The work and its peer in turns, for a few rounds, so that a change in the machine's load meets both alike. Reports
/// the median of each, and the ratio as the median of the rounds' ratios.
template <class Work>
void MeasureBeside(const std::string& name, Work work, const Peer& peer, const std::string& ratio) {
    constexpr int kRounds = 5;
    std::vector<double> ours, cpu, theirs, ratios;
    double peak = 0;
    for (int round = 0; round < kRounds; ++round) {
        const auto runPeer = [&] {
            QFile::remove(peer.Archive);
            bool succeeded = false;
            theirs.push_back(MedianMilliseconds(1, [&] {
                succeeded = RunAndWait({peer.Program, peer.Arguments, {}, peer.Folder}).Succeeded();
            }));
            if (!succeeded)
                std::exit(1);
        };
        const auto runOurs = [&] {
            const Round done = RunApart(work);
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

/// The milliseconds that a peer program takes, started here in the same run.
double MeasurePeer(const std::string& name, const QString& program, const QStringList& arguments,
                   const QString& folder) {
    bool succeeded = false;
    const double milliseconds = MedianMilliseconds(1, [&] {
        succeeded = RunAndWait({program, arguments, {}, folder}).Succeeded();
    });
    if (!succeeded)
        std::exit(1);
    Report(name.c_str(), milliseconds, "ms");
    return milliseconds;
}

}  // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const QTemporaryDir root;
    const QString home = root.filePath(u"home"_qs);
    const QString temp = root.filePath(u"temp"_qs);
    Measure("backup_build_course", [&] { Install(home, temp); });

    const Installation installation(home, temp);
    const CourseRecord large = *installation.FindCourse(0, 0);
    const CourseRecord empty = *installation.FindCourse(0, 1);
    const TransferSettings settings{.Interactive = true, .User = {.Id = UserId(1), .IsAdministrator = true}};
    const QString file = root.filePath(u"backup.zip"_qs);
    const SystemClock clock;
    AgreeableTeacher teacher;

    const auto zipping = [&](const std::string& name, const QString& folder, const QString& archive) {
        return Peer{
            name, u"zip"_qs, {u"-q"_qs, u"-r"_qs, root.filePath(archive), u"."_qs}, folder, root.filePath(archive)};
    };
    MeasureBeside(
        "backup_complete",
        [&] {
            Transfer transfer(installation, large, settings, teacher, clock);
            transfer.Selection().SelectAllRecords();
            transfer.BackUpToFile(file);
        },
        zipping("backup_peer_zip_r", large.Folder, u"peer.zip"_qs), "backup_complete_to_zip_r");
    // The packing alone, of the members that the backup left in the work folder.
    MeasureBeside(
        "backup_pack", [&] { PackBackupFile(installation.WorkFolder(), root.filePath(u"again.zip"_qs)); },
        zipping("backup_peer_zip_r_members", installation.WorkFolder(), u"members.zip"_qs), "backup_pack_to_zip_r");
    const double unzipped =
        MeasurePeer("backup_peer_unzip", u"unzip"_qs,
                    {u"-q"_qs, u"-o"_qs, file, u"-d"_qs, root.filePath(u"unzipped"_qs)}, root.path());
    const double unpacked = Measure("backup_unpack", [&] { UnpackBackupFile(installation, file); });
    Report("backup_unpack_to_unzip", unpacked / unzipped, "x");
    Measure("backup_import_into_empty_course", [&] {
        UnpackBackupFile(installation, file);
        std::ignore = Transfer(installation, empty, settings, teacher, clock).DoRestore(installation.WorkFolder());
    });
    const double restored = Measure("backup_restore_over_course", [&] {
        UnpackBackupFile(installation, file);
        std::ignore = Transfer(installation, large, {}, teacher, clock).RestoreTables(installation.WorkFolder());
    });
    Report("backup_restore_to_unzip", restored / unzipped, "x");
    Measure("backup_automatic", [&] { AutoBackupCourse(large.Folder, root.filePath(u"slots"_qs), clock); });
}
