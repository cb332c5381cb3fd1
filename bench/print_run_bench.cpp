// How long a test takes to print, from the course's tables to PDF files, held against pdflatex setting a test of the
// same size (the TeX peer of the shared peers): one PDF of four scrambled versions with their keys, and those eight as
// PDFs of their own.
//
// For the ratios, the bench and the peer take turns on one and the same processor. The peer runs pdflatex one process
// at a time; the bench, whose helpers would otherwise pack pages on other processors, is kept to that processor too,
// so neither side has more of the machine than the other, and neither gains from an idle processor that the other did
// not have. In each round, each side's figure is its fastest of seven runs, the peer's less its fastest start-up once
// for each file it makes, as a busy machine can only ever add time; the start-up, which the peer times apart, is what
// blurred its eight files most when medians were taken. Each ratio is the median of its rounds. Both sides read and
// write their files in one folder in memory, where the system has one: the peer never waits for the disk, as the suite
// does before it says that a file is saved, and a busy machine's disk would make that wait the larger part of ours.

#include <sched.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "measure.h"
#include "platform/pages/page_output.h"
#include "platform/system/failure.h"
#include "printing/job/lay_out_print_job.h"
#include "printing/job/single_question.h"
#include "support/test_print.h"

namespace {

/// None in the quick run: the peer takes minutes.
const int kTexRounds = Sized(7, 0);
/// As many as the peer makes of each of its figures.
constexpr int kRoundRuns = 7;

double Fastest(const std::vector<double>& times) {
    return *std::ranges::min_element(times);
}

/// Keeps every thread of the process, and the processes that it starts from now on, to the processors of `mask`.
void KeepTo(const cpu_set_t& mask) {
    for (const QString& thread : QDir(u"/proc/self/task"_qs).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        sched_setaffinity(thread.toInt(), sizeof mask, &mask);
}

/// Four scrambled versions with their keys, from the tables to one PDF file: the time of each run.
std::vector<double> FourVersionsTimes(TestPrint& print, int runs, bool toPdf = true) {
    print.Settings.Order = QuestionOrder::Scramble;
    print.Settings.Answers = AnswerOrdering::Scramble;
    print.Settings.TeacherAnswerKey = true;
    print.Settings.Header1.Center = u"Final Exam"_qs;
    print.Settings.Footer = {u"Version <VerABC>"_qs, u"Page <Page#>"_qs};
    return Milliseconds(runs, [&] {
        const PrintContext context = print.Context();
        PageDocument document;
        for (print.Request.Version = 0; print.Request.Version < 4; ++print.Request.Version)
            std::ranges::move(LayOutPrintJob(context, print.Request).Document.Pages,
                              std::back_inserter(document.Pages));
        if (toPdf && !WritePdf(document, print.ScratchPath(u"versions.pdf"_qs)))
            throw Failure(u"The PDF could not be written."_qs);
    });
}

/// The median of those runs.
double FourVersions(TestPrint& print, int runs, bool toPdf = true) {
    return Median(FourVersionsTimes(print, runs, toPdf));
}

/// The PDF alone of four versions with their keys: each run lays the pages out afresh, with the pictures loaded
/// again, as a teacher's next printing does, but only the writing is timed.
double FourVersionsWritten(TestPrint& print, int runs) {
    std::vector<double> times;
    for (int run = 0; run < Sized(runs, 1); ++run) {
        const PrintContext context = print.Context();
        PageDocument document;
        for (print.Request.Version = 0; print.Request.Version < 4; ++print.Request.Version)
            std::ranges::move(LayOutPrintJob(context, print.Request).Document.Pages,
                              std::back_inserter(document.Pages));
        times.push_back(MedianMilliseconds(1, [&] {
            if (!WritePdf(document, print.ScratchPath(u"versions.pdf"_qs)))
                throw Failure(u"The PDF could not be written."_qs);
        }));
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

/// The TeX peer's eight files: each of four scrambled versions, and its key, as a PDF of its own, all written at once.
/// The time of each run.
std::vector<double> EightPdfsTimes(TestPrint& print, int runs) {
    print.Settings.Order = QuestionOrder::Scramble;
    print.Settings.Answers = AnswerOrdering::Scramble;
    print.Settings.TeacherAnswerKey = true;
    return Milliseconds(runs, [&] {
        const PrintContext context = print.Context();
        std::vector<PageDocument> documents;
        for (print.Request.Version = 0; print.Request.Version < 4; ++print.Request.Version) {
            PrintResult result = LayOutPrintJob(context, print.Request);
            std::vector<Page>& pages = result.Document.Pages;
            const auto keyStart = pages.begin() + result.TestPageCount;
            documents.push_back({.Title = result.Document.Title,
                                 .Pages = {std::make_move_iterator(pages.begin()), std::make_move_iterator(keyStart)}});
            documents.push_back({.Title = result.Document.Title,
                                 .Pages = {std::make_move_iterator(keyStart), std::make_move_iterator(pages.end())}});
        }
        std::vector<PdfToWrite> files;
        for (const PageDocument& document : documents)
            files.push_back({&document, print.ScratchPath(u"part%1.pdf"_qs.arg(files.size()))});
        if (!WritePdfs(files))
            throw Failure(u"The PDFs could not be written."_qs);
    });
}

/// The median of those runs.
double EightPdfs(TestPrint& print, int runs) {
    return Median(EightPdfsTimes(print, runs));
}

/// Eight versions, each with its key in a PDF of its own, as a teacher who prints them one by one makes them: twice
/// the pages of the TeX peer's eight files, so it has no ratio.
double EightKeyedVersions(TestPrint& print, int runs) {
    print.Settings.Order = QuestionOrder::Scramble;
    print.Settings.Answers = AnswerOrdering::Scramble;
    print.Settings.TeacherAnswerKey = true;
    return MedianMilliseconds(runs, [&] {
        const PrintContext context = print.Context();
        for (int pdf = 0; pdf < 8; ++pdf) {
            print.Request.Version = pdf % 4;
            if (!WritePdf(LayOutPrintJob(context, print.Request).Document,
                          print.ScratchPath(u"version%1.pdf"_qs.arg(pdf))))
                throw Failure(u"The PDF could not be written."_qs);
        }
    });
}

/// Writes the four versions with their keys and an answer sheet as one PDF, and the eight PDFs, into `folder`, from
/// a random source of its own, so that two builds can be compared page by page.
void WriteSamples(TestPrint& print, const QString& folder) {
    print.Random = RandomSource(1);
    print.Settings.StudentAnswerSheet = true;
    std::ignore = FourVersions(print, 1);
    print.Settings.StudentAnswerSheet = false;
    std::ignore = EightPdfs(print, 1);
    for (const QString& name : QDir(print.ScratchPath({})).entryList({u"*.pdf"_qs}))
        QFile::copy(print.ScratchPath(name), folder + u'/' + name);
}

/// The TeX peer's figures in milliseconds, by name: the fastest run of each less the fastest start-up of pdflatex for
/// each file that it makes. None without pdflatex.
std::map<QString, double> TexPeer() {
    const QString script = qEnvironmentVariable("TEX_PEER", u"../shared/peers/latex_baseline.py"_qs);
    if (QStandardPaths::findExecutable(u"pdflatex"_qs).isEmpty() || !QFile::exists(script))
        return {};
    QProcess peer;
    peer.start(u"python3"_qs, {script});
    if (!peer.waitForFinished(600'000) || peer.exitCode() != 0)
        return {};
    std::map<QString, double> fastest;
    const QRegularExpression line(uR"((\w+): median [0-9.]+ s \(([0-9.]+) to [0-9.]+\))"_qs);
    for (auto match = line.globalMatch(QString::fromUtf8(peer.readAllStandardOutput())); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        fastest[found.captured(1)] = found.captured(2).toDouble() * 1000;
    }
    if (!fastest.contains(u"one_pdf"_qs) || !fastest.contains(u"eight_pdfs"_qs) ||
        !fastest.contains(u"startup_only"_qs))
        return {};
    const double startup = fastest[u"startup_only"_qs];
    const double one = fastest[u"one_pdf"_qs] - startup;
    const double eight = fastest[u"eight_pdfs"_qs] - 8 * startup;
    // The start-up of a busy round can still vary more than the work takes; such a round tells nothing.
    if (one <= 0 || eight <= 0) {
        std::printf("print_tex_round skipped: the TeX peer's start-up varied more than its work took\n");
        return {};
    }
    return {{u"one"_qs, one}, {u"eight"_qs, eight}};
}

/// A test of 100 and one of 1000 questions of text from a course of 1000, and the first again: what the large one
/// leaves behind must not slow the small one.
void LargeCourse() {
    RandomSource random(1);
    TestPrint large(TraceableCourse(Sized(1000, 100), random));
    large.ChooseRange(1, 100);
    Report("print_4x100_text_ms", FourVersions(large, 7), "ms");
    large.ChooseRange(1, Sized(1000, 100));
    Report("print_4x1000_text_ms", FourVersions(large, 3), "ms");
    large.ChooseRange(1, 100);
    Report("print_4x100_text_after_4x1000_ms", FourVersions(large, 7), "ms");
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    // "one" or "eight" alone times the one PDF or the eight PDFs many times over, for a profiler; "one" reports its
    // first run, which fills what is kept from one printing to the next, apart. "large" runs the large course alone.
    const bool oneOnly = argc > 1 && qstrcmp(argv[1], "one") == 0;
    const bool eightOnly = argc > 1 && qstrcmp(argv[1], "eight") == 0;
    if (argc > 1 && qstrcmp(argv[1], "large") == 0) {
        LargeCourse();
        return 0;
    }

    TestPrint sample;
    sample.ChooseRange(101, 200);
    if (argc > 2 && qstrcmp(argv[1], "sample") == 0) {
        WriteSamples(sample, QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    if (oneOnly) {
        Report("print_4x100_first_ms", FourVersions(sample, 1), "ms");
        Report("print_4x100_ms", FourVersions(sample, 20), "ms");
        return 0;
    }
    if (eightOnly) {
        Report("print_8_pdfs_ms", EightPdfs(sample, 40), "ms");
        Report("print_8_keyed_versions_ms", EightKeyedVersions(sample, 20), "ms");
        return 0;
    }
    const double fourVersions = FourVersions(sample, 7);
    Report("print_4x100_ms", fourVersions, "ms");
    Report("print_4x100_layout_only_ms", FourVersions(sample, 7, false), "ms");
    Report("print_4x100_pdf_only_ms", FourVersionsWritten(sample, 7), "ms");
    const double eightPdfs = EightPdfs(sample, 5);
    Report("print_8_pdfs_ms", eightPdfs, "ms");
    Report("print_8_keyed_versions_ms", EightKeyedVersions(sample, 5), "ms");
    // Ours and the peer's alternate for a few rounds, as the opening comment says, over a course of the same test in
    // memory.
    const QTemporaryDir memory(u"/dev/shm/print_bench-XXXXXX"_qs);
    const std::optional<QByteArray> temporaryFolder =
        qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
    if (kTexRounds > 0 && memory.isValid())
        qputenv("TMPDIR", QFile::encodeName(memory.path()));
    TestPrint rounds;
    rounds.ChooseRange(101, 200);
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(std::max(sched_getcpu(), 0), &one);
    if (kTexRounds > 0)
        KeepTo(one);
    std::vector<double> texOne, texEight, oneRatios, eightRatios;
    for (int round = 0; round < kTexRounds; ++round) {
        const std::map<QString, double> tex = TexPeer();
        if (tex.empty())
            continue;
        texOne.push_back(tex.at(u"one"_qs));
        texEight.push_back(tex.at(u"eight"_qs));
        oneRatios.push_back(Fastest(FourVersionsTimes(rounds, kRoundRuns)) / texOne.back());
        eightRatios.push_back(Fastest(EightPdfsTimes(rounds, kRoundRuns)) / texEight.back());
    }
    KeepTo(allowed);
    if (temporaryFolder)
        qputenv("TMPDIR", *temporaryFolder);
    else
        qunsetenv("TMPDIR");
    bool peerMeasured = true;
    if (!texOne.empty()) {
        Report("tex_4x100_ms", Median(texOne), "ms");
        Report("print_4x100_tex_ratio", Median(oneRatios), "x");
        Report("tex_8_pdfs_ms", Median(texEight), "ms");
        Report("print_8_pdfs_tex_ratio", Median(eightRatios), "x");
    } else if (!QuickRun()) {
        // The rest is measured, but a run without its peer's figures has failed.
        std::printf("print_tex_ratio missing: %s\n", QStandardPaths::findExecutable(u"pdflatex"_qs).isEmpty()
                                                         ? "no pdflatex"
                                                         : "the TeX peer gave no figure");
        peerMeasured = false;
    }

    const auto preview = [&](int id) {
        return MedianMilliseconds(
            21, [&] { std::ignore = LayOutSingleQuestion(sample.Course(), sample.Settings, QuestionId(id)); });
    };
    Report("preview_question_ms", preview(101), "ms");
    Report("preview_question_with_picture_ms", preview(107), "ms");

    LargeCourse();
    return peerMeasured ? 0 : 1;
}
