/*
 * One parameterised test takes an exam through being written, printed, backed up, deleted and
 * restored, and compares what the course holds before and after. The step methods send keys and
 * wait for windows, and each leaves the screen where the next one starts, so their order is fixed.
 * What the programs stored is read apart from the screen, by opening the course under the
 * desktop's program folder. Those stored versions also tell what the printed PDFs must say.
 */
#include <gmock/gmock.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QThread>

#include "common/installation.h"
#include "database/open_course.h"
#include "exams/exam_store.h"
#include "journeys/virtual_desktop.h"
#include "support/program_output.h"
#include "support/sound_tables.h"

// The built programs on a real X server, from a first start to a restored backup, with nothing but the keyboard.

namespace {

using testing::FieldsAre;

const QString kTovrelMessage = u"Tovrel Test Maker"_qs;
const QString kStudy = u"Tovrel Test Maker - [The Study]"_qs;
const QString kSelection = u"Tovrel Test Maker - [The Select Questions Suite]"_qs;
const QString kVault = u"Tovrel Test Maker - [The Vault]"_qs;
const QString kSaveExam = u"Tovrel Test Maker - [Save Exam]"_qs;
const QString kEditor = u"The Tovrel Test Maker - [The Editing Suite]"_qs;
const QString kHennsvik = u"Zorvane Backup/Restore and Import/Export System"_qs;
const QString kHennsvikMessage = u"Zorvane Backup and Restore System"_qs;

const QString kExamName = u"Cells Quiz"_qs;
const QString kOwnQuestion = u"Which organ pumps blood?"_qs;
// The order matters: the test expects the second answer, "heart", to be stored as the correct one.
const QStringList kOwnAnswers{u"lung"_qs, u"heart"_qs, u"liver"_qs, u"kidney"_qs};
// PrintVersionsAndKeepThem types this number as a literal 2 among its keys, so the two must change
// together.
constexpr int kVersions = 2;

// A question by its texts, without its id, so that an exam restored under other numbers can still
// compare equal.
struct StoredQuestion {
    QString Text;
    QStringList Choices;  ///< In this version's order.
    QString CorrectAnswer;

    // The order of Choices counts, so the same question with its answers scrambled differently is
    // unequal.
    bool operator==(const StoredQuestion&) const = default;
};

using Version = std::vector<StoredQuestion>;

// value() throws if the bank lacks the question or no answer is marked correct. A free-response
// question leaves Choices empty, which ExpectOnPaper takes as having nothing to number.
StoredQuestion Describe(const SelectedQuestion& entry, const QuestionBank& bank) {
    const Question question = bank.Find(entry.Id).value();
    StoredQuestion stored{question.Text, {}, question.Answers[question.CorrectIndex.value()].Text};
    // AnswerOrder holds digits that count from 1: "3142" takes Answers[2], [0], [3] and [1], in
    // that order.
    for (const QChar answer : entry.IsFreeResponse() ? QString() : entry.AnswerOrder)
        stored.Choices << question.Answers[answer.digitValue() - 1].Text;
    return stored;
}

/// The questions and choices are printed as the Vault has them, and the key names the correct ones.
void ExpectOnPaper(const Version& version, const QString& name, const QString& pdf) {
    // The checks below fail inside one shared lambda, so the trace is what tells the versions
    // apart.
    SCOPED_TRACE(name.toStdString());
    // simplified() turns each run of spaces and line breaks into one space, so a question that
    // wraps on paper still matches its stored text.
    const QString text = OutputOf(u"pdftotext"_qs, {u"-raw"_qs, pdf, u"-"_qs}).simplified();
    // The first "Answer Key" divides the paper. If it is missing, key is empty and the search for
    // the name in it fails.
    const QString test = text.section(u"Answer Key"_qs, 0, 0);
    const QString key = text.section(u"Answer Key"_qs, 1);
    const auto expectIn = [](const QString& pages, const QString& wanted) {
        EXPECT_THAT(pages.toStdString(), testing::HasSubstr(wanted.toStdString()));
    };
    expectIn(test, name);
    expectIn(key, name);
    int number = 0;
    for (const StoredQuestion& question : version) {
        const QString heading = u"%1. %2"_qs.arg(++number).arg(question.Text);
        expectIn(test, heading);
        // The choices are looked for between this heading and the next number: for question 2,
        // from its text up to " 3. ". After the last question no such number follows, and
        // section() gives the whole rest.
        const QString choices = test.section(heading, 1).section(u" %1. "_qs.arg(number + 1), 0, 0);
        for (int choice = 0; choice < question.Choices.size(); ++choice)
            expectIn(choices, u"(%1) %2"_qs.arg(choice + 1).arg(question.Choices[choice]));
        // The key gives the place in this version's order: if the correct answer to question 5 is
        // printed third, " 5. 3 " must be there.
        if (!question.Choices.isEmpty())
            expectIn(key, u" %1. %2 "_qs.arg(number).arg(question.Choices.indexOf(question.CorrectAnswer) + 1));
    }
}

/// The teacher's desk: a small laptop, the usual one, and a large monitor.
constexpr QSize kDeskScreens[] = {VirtualDesktop::kUsualScreen, {1280, 800}, {1920, 1080}};

class FirstExam : public testing::TestWithParam<QSize> {
protected:
    /// Presses the keys in the window with this title, once it has the keyboard.
    void In(const QString& title, const char* keys) {
        // Keys go to whichever window has the keyboard, so pressing before the wait could work the
        // previous one. The picture is taken first, to show the window before the keys change it.
        desktop_.AwaitWindow(title);
        Snap(title);
        desktop_.Press(QString::fromLatin1(keys));
    }

    // Type() sends text as characters, where a tab moves to the next field; Press() takes names of
    // keys.
    void EnterIn(const QString& title, const QString& text) {
        desktop_.AwaitWindow(title);
        Snap(title);
        desktop_.Type(text);
        desktop_.Press(u"Return"_qs);
    }

    /// With SCREENSHOT_DIR set, a picture of the screen once it holds still, named after the step, the window and
    /// the screen's size.
    void Snap(const QString& title) {
        const QString folder = qEnvironmentVariable("SCREENSHOT_DIR");
        if (folder.isEmpty() || !QDir().mkpath(folder))
            return;
        // "Tovrel Test Maker - [The Vault]" becomes "the-vault"; a title without a bracket is used
        // whole, and "Warning..." loses its dots on the next line.
        QString name = title.section(u'[', -1).remove(u']').simplified().replace(u' ', u'-').toLower();
        name.removeIf([](QChar c) { return !c.isLetterOrNumber() && c != u'-'; });
        const QString path = QDir(folder).filePath(u"desk-%1x%2-%3-%4.png"_qs.arg(GetParam().width())
                                                       .arg(GetParam().height())
                                                       .arg(++snaps_, 2, 10, QChar(u'0'))
                                                       .arg(name));
        QImage before;
        // Two equal captures in a row mean that the screen holds still. One that keeps changing,
        // as with a blinking cursor, is given up after 1.2 seconds, and the last capture stays in
        // the file.
        for (const QDeadlineTimer deadline(1'200);; QThread::msleep(150)) {
            desktop_.Capture(path);
            QImage now(path);
            if (now == before || deadline.hasExpired())
                return;
            before = std::move(now);
        }
    }

    void OpenTheSampleCourse() {
        desktop_.Start(u"tovrel"_qs);
        EnterIn(u"Tovrel Test Maker - [Sign In]"_qs, u"VIOLIN\tVIOLIN"_qs);
        In(u"Tovrel Test Maker - [The Library]"_qs, "Return");
        In(kStudy, "alt+b");
    }

    void AddTheFirstCategoryAndWriteAQuestion() {
        In(kSelection, "alt+x b");
        In(kTovrelMessage, "Return");
        In(kSelection, "alt+u c");
        desktop_.AwaitWindow(kEditor);
        desktop_.Type(u'\t' + kOwnQuestion);
        desktop_.Press(u"alt+q"_qs);  // No mnemonic of the editor's, so nothing.
        // One answer goes into each field, with a tab between them.
        desktop_.Type(u'\t' + kOwnAnswers.join(u'\t'));
        desktop_.Press(u"Tab Tab Tab space alt+s"_qs);
        In(u"Question Properties"_qs, "alt+c");
        In(u"Family Tree"_qs, "Down Right Down Right Down Right Down Insert Return");
        In(u"Question Properties"_qs, "Return");
        In(kTovrelMessage, "Return");
        In(kEditor, "alt+b");
    }

    // Begins and ends at kSelection, where printing starts.
    void MoveItToTheTopAndSave() {
        In(kSelection, "alt+s r");
        In(u"Hint"_qs, "Return");
        In(u"Reorder Suite"_qs, "ctrl+End alt+m");
        EnterIn(u"Move Question"_qs, u"1"_qs);
        In(u"Reorder Suite"_qs, "alt+b");
        In(kSelection, "ctrl+s");
        EnterIn(kSaveExam, kExamName);
        DeclineACopyOnDisk();
    }

    // Both messages have the same title, so the order of the keys tells them apart: Return answers
    // the first, alt+n the second. Each save of the exam is followed by this pair.
    void DeclineACopyOnDisk() {
        In(kTovrelMessage, "Return");
        In(kTovrelMessage, "alt+n");
    }

    void PrintVersionsAndKeepThem() {
        In(kSelection, "ctrl+p");
        // Two versions, their questions and answers scrambled, each with its key and an answer sheet.
        In(u"Printing Suite"_qs, "alt+n 2 alt+a space alt+q alt+h alt+p");
        // The program asks for a file once per version, so the prompts are answered in the order
        // 0.pdf, 1.pdf.
        for (int version = 0; version < kVersions; ++version)
            EnterIn(u"Select Filename and Location for PDF"_qs, PdfName(version));
        In(kTovrelMessage, "alt+y");
        // Return takes the name as offered, and overwriting leaves the two printed versions as the
        // ones stored under it.
        In(kSaveExam, "Return");
        In(u"Overwrite test"_qs, "alt+y");
        DeclineACopyOnDisk();
        In(u"Printing Suite"_qs, "alt+b");
    }

    void BackUp() {
        In(kSelection, "alt+f b");
        In(kHennsvik, "alt+e");
        In(u"Backup Type"_qs, "alt+c");
        EnterIn(u"Folder Selection"_qs, u"my work"_qs);
        In(kHennsvikMessage, "Return");
    }

    void DeleteTheExam() {
        In(kStudy, "alt+v");
        // The Vault deletes one version at a time, so the exam is gone after kVersions rounds.
        for (int version = 0; version < kVersions; ++version) {
            In(kVault, "alt+d");
            In(u"Warning..."_qs, "alt+y");
        }
        In(kVault, "alt+x");
        // Restore presses its first keys without waiting for a window, and so relies on this wait.
        desktop_.AwaitWindow(kStudy);
    }

    void Restore() {
        desktop_.Press(u"alt+f b"_qs);
        In(kHennsvik, "alt+i");
        In(kHennsvikMessage, "alt+n");  // The classification tree.
        In(u"Folder Selection"_qs, "alt+f space Return");
        In(kHennsvikMessage, "alt+y");  // Look for questions that are there already.
        // The sample exam and class are as they were backed up: no question about overwriting them comes.
        In(u"Results"_qs, "alt+c");
        In(kHennsvikMessage, "Return");
    }

    /// No other file begins like it, so the file dialog drops down no list while it is typed.
    static QString PdfName(int version) { return u"%1.pdf"_qs.arg(version); }

    struct OpenVault {
        explicit OpenVault(const VirtualDesktop& desktop)
            : Home(desktop.ProgramFolder(), desktop.TempFolder()), Course(Home, *Home.FindCourse(0, 0)) {}
        std::vector<StoredExamLine> List(UserId user, bool everyones) const {
            return ExamStore(Course).List(user, everyones);
        }
        // Course is built from Home, and members are initialised in the order declared, so Home
        // must stay first.
        Installation Home;
        OpenCourse Course;
    };
    OpenVault Vault() const { return OpenVault(desktop_); }

    /// None when the Vault does not have the exam.
    std::vector<Version> StoredVersions() const {
        // Opened anew at each call, to read what the programs have written by then.
        Installation installation(desktop_.ProgramFolder(), desktop_.TempFolder());
        const OpenCourse course(installation, *installation.FindCourse(0, 0));
        const ExamStore store(course);
        std::vector<Version> versions;
        // Versions of all exams with this name go into one list, so a second exam left under it
        // would raise the count above kVersions.
        for (const ExamRow& exam : store.All()) {
            if (exam.Name != kExamName)
                continue;
            for (const int number : store.Versions(exam.Id)) {
                Version& version = versions.emplace_back();
                for (const SelectedQuestion& entry : store.Read(exam.Id, number).Entries)
                    version.push_back(Describe(entry, course.Bank()));
            }
        }
        return versions;
    }

    VirtualDesktop desktop_{GetParam()};
    // Raised before use, so the first picture is numbered 01.
    int snaps_ = 0;
};

TEST_P(FirstExam, IsBuiltPrintedBackedUpAndRestored) {
    OpenTheSampleCourse();
    AddTheFirstCategoryAndWriteAQuestion();
    MoveItToTheTopAndSave();
    PrintVersionsAndKeepThem();
    BackUp();

    // Kept as the measure for the comparison after the restore.
    const std::vector<Version> printed = StoredVersions();
    ASSERT_EQ(printed.size(), kVersions);
    ASSERT_EQ(printed[0].size(), 7);
    // The order of the choices is left open, since printing scrambles it.
    EXPECT_THAT(printed[0], testing::Contains(FieldsAre(kOwnQuestion, testing::_, kOwnAnswers[1])));
    // Equal versions would mean that scrambling changed nothing.
    EXPECT_NE(printed[0], printed[1]);
    // The Vault says what the versions scrambled.
    for (const StoredExamLine& line : Vault().List(UserId(1), true)) {
        if (line.Name == kExamName) {
            EXPECT_TRUE(line.HasScrambledQuestions && line.HasScrambledAnswers);
        }
    }
    // Version 0 is "Version A" in 0.pdf, version 1 is "Version B" in 1.pdf.
    for (int version = 0; version < kVersions; ++version)
        ExpectOnPaper(printed[version], u"Version "_qs + QChar(u'A' + version), desktop_.HomePath(PdfName(version)));

    DeleteTheExam();
    // Without this, an exam that was never deleted would pass for a restored one.
    EXPECT_TRUE(StoredVersions().empty());
    Restore();
    In(kStudy, "ctrl+q");
    // The program has ended before the tables are read for the last time, so nothing is still
    // being written.
    EXPECT_EQ(desktop_.AwaitExit(), 0);
    EXPECT_EQ(StoredVersions(), printed);
    ExpectSoundTables(desktop_.ProgramFolder() + u"/Databases/Zorvane"_qs);
}

// GoogleTest does not take spaces or punctuation in these names, hence "1280x800".
std::string DeskName(const testing::TestParamInfo<QSize>& screen) {
    return std::to_string(screen.param.width()) + "x" + std::to_string(screen.param.height());
}

INSTANTIATE_TEST_SUITE_P(Desks, FirstExam, testing::ValuesIn(kDeskScreens), DeskName);

}  // namespace
