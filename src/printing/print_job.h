#pragma once

#include <map>
#include <unordered_map>

#include "exams/current_exam.h"
#include "platform/system/ini_file.h"
#include "printing/layout/markup_printer.h"
#include "printing/print_item.h"

class OpenCourse;
class RandomSource;

enum class PrintKind {
    Test,
    SingleQuestion,  ///< No header or footer, and of the further sections only dictation and reference tables.
    Catalogue,       ///< Bank questions under a full header on every page, without answer space.
};

/// What is to be printed. A copy: printing never changes the teacher's exam.
struct PrintRequest {
    PrintKind Kind = PrintKind::Test;
    /// Only their ids and answer orders count. Those that the bank does not hold are left out.
    ExamEntries Entries;
    std::vector<ShortAnswerEntry> ShortAnswers;
    std::map<QuestionId, ColumnFormat> ColumnFormats;
    /// Markup to print above a question. Arranging by categories is done by the caller, who orders Entries.
    std::map<QuestionId, QString> Headings;
    ExamId Exam;  ///< Blank for one that was never saved.
    /// For a game's activity, which is no exam: the name that the answer key prints where an exam's name stands,
    /// empty for an activity never saved.
    std::optional<QString> ActivityName;
    int Version = 0;  ///< From 0; it fills <VerABC> and <Ver123>.
    bool OmitPictures = false;
    bool ShowDictation = false;  ///< Also on a student's copy.
    bool OmitNumbers = false;
    /// Printed in place of the bank's question of that id, which need not exist.
    std::optional<Question> Unsaved;

    [[nodiscard]] static PrintRequest ForExam(const CurrentExam& exam, int version = 0);

    /// Null when the question has no entry.
    [[nodiscard]] const ShortAnswerEntry* FindShortAnswer(QuestionId id) const;
    /// Whether "multiple choice first" sends the entry to the end, unless it is one of a group.
    [[nodiscard]] bool GoesAfterMultipleChoice(const SelectedQuestion& entry) const;
};

/// The bank's questions as the first job that asked for them read them, by id; nothing for an id that the bank lacks.
using PrintQuestionCache = std::unordered_map<QuestionId, std::optional<Question>>;

/// The course's pictures. The source and its copies remember what any of them has loaded.
[[nodiscard]] PrintPictureSource CachedPrintPictures(const OpenCourse& course);
/// The program's settings file, read now.
[[nodiscard]] std::shared_ptr<const IniFile> ProgramSettingsOf(const OpenCourse& course);

/// Where the questions come from, and how they are to look. All must outlive the job.
struct PrintContext {
    const OpenCourse& Course;
    const PrintSettings& Settings;
    RandomSource& Random;
    /// Jobs that share a context share its pictures, so a run of versions loads each once and a PDF holds it once. Make
    /// a new context for each command, or an edited picture would print as it was.
    PrintPictureSource Pictures = CachedPrintPictures(Course);
    /// Shared with every command, as pieces depend on nothing but the text and the options: the versions of a test,
    /// and the next printing of the same texts, build each text once.
    std::shared_ptr<PrintPieceCache> Pieces = PrintPieceCache::ForCommand();
    /// How those texts were laid out, shared in the same way: measuring and printing lay a text out once.
    std::shared_ptr<PrintFlowCache> Flows = PrintFlowCache::ForCommand();
    /// Shared by the jobs of the context, so that the versions of a test read each question once.
    std::shared_ptr<PrintQuestionCache> Questions = std::make_shared<PrintQuestionCache>();
    /// The program's settings file as the command found it, read once for all its jobs.
    std::shared_ptr<const IniFile> ProgramSettings = ProgramSettingsOf(Course);
};

/// Watches a job. As it stands it stays silent, allows everything and never cancels.
class PrintMonitor {
public:
    virtual ~PrintMonitor() = default;

    // The job is cancelled when one of these returns false.
    virtual bool Formatting(int /*index*/, int /*count*/) { return true; }
    virtual bool Placing(int /*index*/, int /*count*/) { return true; }

    /// A section after the test begins, such as "Teacher Answer Key".
    virtual void SectionStarted(const QString& /*name*/) {}
    /// Whether the answers of that many questions that ask for permission may be shuffled.
    virtual bool MayShuffle(int /*count*/) { return true; }
    /// Something is amiss, but the job goes on.
    virtual void Warn(const QString& /*message*/) {}
};

enum class PrintStatus { Done, Cancelled, Failed };

struct [[nodiscard]] PrintResult {
    PrintStatus Status = PrintStatus::Done;
    QString Error;  ///< For the user, after a failure.

    // All empty unless it is done: a test is never handed out in part.
    PageDocument Document;
    int TestPageCount = 0;
    PrintItems Items;         ///< In printed order.
    QString QuestionSummary;  ///< Comma-separated, if that section was printed.

    explicit operator bool() const { return Status == PrintStatus::Done; }
    /// The exam as it was printed, for CurrentExam::SetPrintedVersions.
    [[nodiscard]] ExamEntries PrintedEntries() const;
};

/// A job under way, as the code that fills its pages sees it.
class PrintJob {
public:
    PrintJob(const PrintContext& context, const PrintRequest& request, PrintMonitor& monitor);
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    const OpenCourse& Course;
    const PrintSettings& Settings;
    const PrintRequest& Request;
    PrintMonitor& Monitor;

    /// In their final order and numbered, whether or not the test itself is printed.
    PrintItems Items;
    PageCanvas Canvas;
    MarkupPrinter Markup;        ///< In the question font.
    MarkupPrinter AnswerMarkup;  ///< In the answer font.
    QString QuestionSummary;
    /// The program's settings file, as the command found it.
    const IniFile& ProgramSettings;

    /// Goes to a fresh page: one column, margins of 360 at the sides and 720 above and below, the plain question font,
    /// no decorations and no events. The page before is ended with its own. Tells the monitor.
    void StartSection(const QString& name);

    /// The request's unsaved question for its id, else the bank's as this command first read it.
    [[nodiscard]] std::optional<Question> FindQuestion(QuestionId id) const;

    /// The cells with <VerABC> and <Ver123> filled in, and <Page#> with the number of the canvas's page.
    [[nodiscard]] RunningText Resolved(const RunningText& cells) const;
    /// The left and right cells of the footer for the pages after the test; one that holds <Page#> is emptied.
    [[nodiscard]] RunningText SectionFooter() const;

private:
    PrintJob(const PrintContext& context, const PrintRequest& request, PrintMonitor& monitor,
             const MarkupOptions& options);

    std::shared_ptr<PrintQuestionCache> questions_;
    std::shared_ptr<const IniFile> programSettings_;
};
