#pragma once

#include <QString>

#include <optional>

#include "platform/pages/page_canvas.h"

class IniFile;
class Installation;

// The enumerators have the values under which print schemes store them.

enum class ExamColumns { AsIs = 0, FullWidth = 1, Worksheet = 2 };
enum class LanguageSwitch { AsIs = 0, First = 1, Second = 2 };
enum class QuestionOrder { AsIs = 0, BestFit = 1, Scramble = 2, ByCategories = 3 };
enum class AnswerOrdering { AsIs = 0, Scramble = 1, Reset = 2 };
enum class LaterHeaders { TopCenter = 0, Full = 1, None = 2 };
enum class VersionLabels { Letters = 0, Numbers = 1 };
enum class QuestNumFormat { Bare, Period, Parenthesis, Parentheses, FilledCircle, OutlinedCircle, GreyBox };
/// The two alternating styles give A to E to every other question.
enum class AnswerLabelStyle { Letters = 0, AlternateFGHJK = 1, AlternateFGHIJ = 2, Digits = 3 };
enum class AnswerLayout { ByRows = 0, ByColumns = 1, OneALine = 2 };
enum class AnswerChoiceFormat { Bare = 0, Period = 1, Parenthesis = 2, Parentheses = 3 };
enum class PaperSize { Letter = 1, Legal = 5 };

/// Room left for writing.
struct AnswerSpace {
    int Lines = 0;
    bool Ruled = false;

    bool operator==(const AnswerSpace&) const = default;
};

/// Every choice that decides what a print looks like. The defaults are those of a scheme that lacks the key.
struct PrintSettings {
    static inline const PageFont kBodyFont{u"Times New Roman"_qs, 10};

    // What is printed

    bool PrintExam = true;
    ExamColumns Columns = ExamColumns::AsIs;
    bool BoldCorrectAnswers = false;  ///< A teacher's copy: it also shows model answers and dictation.
    LanguageSwitch Language = LanguageSwitch::AsIs;
    bool StudentAnswerSheet = false;
    bool TeacherAnswerKey = true;
    int AnswerPageColumns = 4;  ///< 1, 2 or 4.
    bool ReferenceTables = true;
    bool QuestIdListByNumber = false;
    bool QuestIdListByExam = false;
    bool GenealogyByQuestion = false;
    bool GenealogyByCategory = false;
    bool QuestionSummary = false;
    int Versions = 1;
    int Copies = 1;
    int FirstQuestionNumber = 1;
    int FirstPageNumber = 1;

    // Order

    QuestionOrder Order = QuestionOrder::AsIs;
    bool MultipleChoiceFirst = false;
    AnswerOrdering Answers = AnswerOrdering::AsIs;
    bool PrintStandardsAbove = false;

    // Headers and footers. Any cell may hold <Page#>, <VerABC> and <Ver123>.

    RunningText Header1;
    RunningText Header2;
    LaterHeaders HeadersAfterFirstPage = LaterHeaders::TopCenter;
    RunningText Footer;
    bool HeaderFooterLines = true;
    VersionLabels VersionLabelStyle = VersionLabels::Letters;
    bool GoOnStop = false;

    // Questions and answers

    QuestNumFormat NumberFormat = QuestNumFormat::Period;
    bool ShowAnswerBlanks = false;
    bool ShowQuestionId = false;
    AnswerLabelStyle LabelStyle = AnswerLabelStyle::Digits;
    AnswerLayout ChoicesLayout = AnswerLayout::ByColumns;
    AnswerChoiceFormat ChoiceFormat = AnswerChoiceFormat::Parenthesis;
    bool ImageAnswersAboveChoices = true;
    double QuestionSpacing = 1;  ///< Lines after each question.
    double AnswerSpacing = 1;    ///< Lines after the question's text and after each choice.
    AnswerSpace FreeResponseSpace{1, true};
    AnswerSpace WorkSpace{0, false};  ///< After a question with choices.
    bool AnswerLinesOnTest = true;
    bool AnswerLinesOnSheet = true;

    // Fonts: family, size and bold count.

    PageFont QuestFont = kBodyFont;
    PageFont QuestNumberFont = kBodyFont;
    PageFont AnswerFont = kBodyFont;
    PageFont AnswerChoiceFont = kBodyFont;  ///< Of the labels.
    PageFont HeaderFont{kBodyFont.Family, 14};
    bool DiagonalFractions = false;

    // Classification

    int SelectedStateTree = 0;  ///< 0 for none.
    bool PrintZorvaneClassification = false;

    // What no scheme stores

    bool PrintStateStandards = false;
    bool QuestionsOnly = false;  ///< Leaves the descriptions out.
    int MaxAnswerChoices = 5;
    int LineSpacing = 100;                      ///< Percent.
    PageFont SecondaryFont{u"Zorvane"_qs, 10};  ///< Of <f1>.
    bool SummaryShowGradeLevel = false;
    bool SummaryShowPValue = false;
    bool SummaryBothAttributes = false;
    bool ExportSummary = false;
    QString GoOnImagePath;  ///< Empty for the built-in picture.
    QString StopImagePath;
    QString PrinterName;  ///< Empty for the default printer.
    PaperSize Paper = PaperSize::Letter;
    /// The teacher's own choice of the answer key while several versions force it on; it comes back with one version.
    std::optional<bool> KeyChosenForOneVersion;

    /// One font for questions, numbers, answers and labels. The secondary font takes its size.
    void SetCommonFont(const PageFont& font);

    /// "7.  " or "(7)  ", with the blanks that part it from the text; the bare digits in the drawn formats.
    [[nodiscard]] QString NumberText(int number) const;
    /// "B)" or "(B)" for the label "B".
    [[nodiscard]] QString LabelText(QChar label) const;
    [[nodiscard]] QSize PaperTwips() const { return Paper == PaperSize::Legal ? kLegalPaper : kLetterPaper; }

    bool operator==(const PrintSettings&) const = default;
};

// What a cell of a header or footer may hold.
inline const QString kPageNumberTag = u"<Page#>"_qs;
inline const QString kVersionLetterTag = u"<VerABC>"_qs;
inline const QString kVersionNumberTag = u"<Ver123>"_qs;

[[nodiscard]] bool HasPageNumber(const QString& cell);
[[nodiscard]] bool HasVersionLabel(const QString& cell);
/// "Version <VerABC>" or "Version <Ver123>".
[[nodiscard]] QString VersionLabelCell(VersionLabels style);

/// The five labels of the choices of a test's `ordinal`th numbered question, counted from 1.
[[nodiscard]] QString AnswerLabels(AnswerLabelStyle style, int ordinal);

/// The settings that a program starts with, until a scheme is loaded: the fonts of the settings file, choices labelled
/// "(A)" and no spacing between them.
[[nodiscard]] PrintSettings StartingPrintSettings(const Installation& installation);

/// "Add extra header space", which is kept in the settings file.
[[nodiscard]] bool GetExtraHeader(const Installation& installation);
/// The same, from the settings file as it was read.
[[nodiscard]] bool GetExtraHeader(const IniFile& settings);
[[nodiscard]] bool SetExtraHeader(const Installation& installation, bool on);

/// For start-up: what to tell the teacher if the font of the special signs cannot be used; else empty.
[[nodiscard]] QString SignFontProblem();
