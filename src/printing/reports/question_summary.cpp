/*
 * Builds a table of the numbered questions and writes it twice, as comma-separated text into the
 * job and as a section on the canvas. SummaryColumns decides from the settings which columns there
 * are, and each column carries the function that makes its cells, so both outputs share the same
 * cell texts. The text is complete before the section starts. The columns are widened after that,
 * because their widths depend on the font set for the section.
 */
#include "printing/reports/question_summary.h"

#include <algorithm>
#include <functional>
#include <map>

#include "database/open_course.h"
#include "platform/pages/page_table.h"
#include "platform/system/csv.h"
#include "printing/print_job.h"
#include "printing/reports/question_lists.h"
#include "trees/classifications.h"
#include "trees/node_labels.h"

namespace {

constexpr int kCellPadding = 140;
constexpr int kAttributeA = 0;
constexpr int kAttributeB = 1;

const QString kNotAvailable = u"N/A"_qs;

// Width is a minimum, as WidenColumns can only raise it. Title heads the column on the page,
// CsvTitle in the exported text.
struct SummaryColumn {
    QString Title;
    QString CsvTitle;
    int Width;
    std::function<QString(const PrintItem&)> Cell;
};

/// By its place among the printed choices, however those are labelled.
QString CorrectAnswerLetter(const PrintItem& item) {
    // CorrectChoice counts from zero, so 2 gives C. Without a choice as the answer, an item that
    // has no choices gets FR, and one that has some gets an empty cell.
    if (item.Answer == AnswerKind::Choice)
        return QChar(u'A' + item.CorrectChoice);
    return item.Choices.isEmpty() ? u"FR"_qs : QString();
}

// The two sums stay apart and are not divided: rows of 30 with weight 40 and 20 with weight 40
// give 50/80. A question without rows gives 0/0.
QString PValueTotals(const CourseDatabase& course, QuestionId question) {
    int values = 0;
    int weights = 0;
    for (const PValueRow& row : course.PValues().Rows(PValueRow::ByQuestion, question)) {
        values += row.PValue;
        weights += row.Weight;
    }
    return u"%1/%2"_qs.arg(values).arg(weights);
}

QString Goal(const OpenCourse& course, int tree, QuestionId question) {
    const std::optional<int> node = GetQuestionNodeInTree(course, question, tree);
    if (!node)
        return kNotAvailable;
    return tree == kClassificationTree ? GetNodeNumberPrefix(course, {tree, *node}, Outline::Full, true)
                                       : NodeLabelText(course, {tree, *node}, LabelStyle::Number);
}

/// The top-level category above the last of the question's state standards.
QString Grade(const CourseDatabase& course, QuestionId question) {
    QString grade;
    // Later standards replace earlier ones. One outside the state trees, or without a path,
    // changes nothing, so the last usable standard decides, and without any the cell stays empty.
    for (const StandardKey standard : GetQuestionStandards(course, question)) {
        const NodePath path = standard.Tree > kClassificationTree ? GetNodePath(course, standard) : NodePath();
        // A path may or may not begin with the root. Root, 7, 12 and plain 7, 12 both give 7; a
        // path of the root alone gives the root.
        if (!path.empty())
            grade = GetNodeText(course, {standard.Tree, path[path.size() > 1 && path[0] == kRootNode ? 1 : 0]});
    }
    return grade;
}

/// A column of the names that `nameOf` gives to taxonomy values. Each is looked up once, as that reads a file.
SummaryColumn AttributeColumn(const QString& title, std::function<QString(int)> nameOf) {
    // The names found so far live inside the function object, which is why it is mutable. Copying
    // the column copies them as well, and each copy then fills its own.
    return {title, title, 1500, [nameOf, names = std::map<int, QString>()](const PrintItem& item) mutable {
                const auto [name, isNew] = names.try_emplace(item.Source.Taxonomy);
                if (isNew)
                    name->second = nameOf(item.Source.Taxonomy);
                return name->second;
            }};
}

std::vector<SummaryColumn> AttributeColumns(const PrintJob& job) {
    const CourseSettings& course = job.Course.Settings();
    const QString titleA = job.Course.Bank().HasTaxonomy() ? course.TaxonomyTitle(kAttributeA) : QString();
    if (titleA.isEmpty())
        return {};

    const QString titleB = course.TaxonomyTitle(kAttributeB);
    if (titleB.isEmpty() || !job.Settings.SummaryBothAttributes) {
        return {AttributeColumn(
            titleA, [&](int value) { return course.TaxonomyName(value < 10 ? value : value / 10, kAttributeA); })};
    }
    // One taxonomy value holds both attributes here, the units for the first and the tens for the
    // second. 42 is looked up as 2 and 4; 7 gives a name in the first column and an empty cell in
    // the second; 0 gives N/A in both.
    const auto nameA = [&](int value) {
        return value == 0 ? kNotAvailable : course.TaxonomyName(value % 10, kAttributeA);
    };
    const auto nameB = [&](int value) {
        return value == 0 ? kNotAvailable : value < 10 ? QString() : course.TaxonomyName(value / 10, kAttributeB);
    };
    return {AttributeColumn(titleA, nameA), AttributeColumn(titleB, nameB)};
}

/// The titles differ from one set of columns to the next, and spreadsheets that read the export go by them.
std::vector<SummaryColumn> SummaryColumns(const PrintJob& job) {
    const OpenCourse& course = job.Course;
    const std::vector<SummaryColumn> attributes = AttributeColumns(job);
    const bool withPValue = job.Settings.SummaryShowPValue;
    // These two choose the titles. With neither attributes nor P values, page and export both say
    // Answer. With one attribute and P values, the page says Ans and PV but the export Answer and
    // P Value. Otherwise both use the short forms.
    const bool shortest = attributes.empty() && !withPValue;
    const bool longCsvTitles = attributes.size() == 1 && withPValue;
    // Zero stands for no selected state tree, and the goals then come from the classification
    // tree.
    const int tree = job.Settings.SelectedStateTree != 0 ? job.Settings.SelectedStateTree : kClassificationTree;

    // The first column reads the number without checking it, so its cells may be asked for
    // numbered items only. PrintQuestionSummary skips the others.
    std::vector<SummaryColumn> columns{
        {u"#"_qs, u"#"_qs, 500, [](const PrintItem& item) { return QString::number(*item.Number); }},
        {u"QID#"_qs, u"QID#"_qs, 1000, [](const PrintItem& item) { return QString::number(item.Source.Id.Number()); }},
        {shortest ? u"Answer"_qs : u"Ans"_qs, shortest || longCsvTitles ? u"Answer"_qs : u"Ans"_qs, 600,
         CorrectAnswerLetter},
        {u"Diff."_qs, u"Diff"_qs, 600, [](const PrintItem& item) { return QString::number(item.Source.Difficulty); }},
    };
    columns.insert(columns.end(), attributes.begin(), attributes.end());
    if (withPValue) {
        columns.push_back({u"PV"_qs, longCsvTitles ? u"P Value"_qs : u"PV"_qs, 1500,
                           [&course](const PrintItem& item) { return PValueTotals(course, item.Source.Id); }});
    }
    columns.push_back({u"Goals"_qs, u"Goals"_qs, 1000,
                       [&course, tree](const PrintItem& item) { return Goal(course, tree, item.Source.Id); }});
    if (job.Settings.SummaryShowGradeLevel) {
        columns.push_back({u"Grade"_qs, u"Grade"_qs, 1000,
                           [&course](const PrintItem& item) { return Grade(course, item.Source.Id); }});
    }
    return columns;
}

/// Makes each column as wide as its longest cell. PrintTable narrows the widest again if the page is too small.
void WidenColumns(PageTable& table, PageFont font) {
    // Measured in bold whatever the weight of the font passed in, so that the widths suffice for
    // bold text too.
    font.Bold = true;
    const FontFace& face = FontFace::Of(font);
    const auto widen = [&](const QStringList& cells) {
        // Goes through columns and cells in step, so each row needs a cell for every column, empty
        // ones included.
        for (qsizetype index = 0; PageTableColumn & column : table.Columns)
            column.Width = std::max(column.Width, static_cast<int>(face.Width(cells[index++])) + kCellPadding);
    };
    widen(table.Header);
    std::ranges::for_each(table.Rows, widen);
}

}  // namespace

void PrintQuestionSummary(PrintJob& job) {
    const std::vector<SummaryColumn> columns = SummaryColumns(job);
    PageTable table;
    QStringList csvTitles;
    for (const SummaryColumn& column : columns) {
        table.Columns.push_back({column.Width, TextAlignment::Center});
        table.Header << column.Title;
        csvTitles << column.CsvTitle;
    }

    // Replaces whatever text the job held. This break and the one put before each row both fall
    // between the titles and the first row, while later rows are parted by one.
    job.QuestionSummary = CsvLine(csvTitles) + u"\r\n"_qs;
    for (const PrintItem& item : job.Items) {
        if (!item.Number)
            continue;
        // This reference holds only until the next row is added, which may move the rows in
        // memory.
        QStringList& cells = table.Rows.emplace_back();
        for (const SummaryColumn& column : columns)
            cells << column.Cell(item).trimmed();
        job.QuestionSummary += u"\r\n"_qs + CsvLine(cells);
    }

    StartListSection(job, u"Exam Question Summary"_qs, u"Displaying STANDARDS  QUESTION ID"_qs);
    job.Canvas.Style.Alignment = TextAlignment::Center;
    job.Canvas.Style.Font.Bold = job.Settings.QuestNumberFont.Bold;
    // Reads the font of the canvas, so the section has to be started and its style set before.
    WidenColumns(table, job.Canvas.Style.Font);
    PrintTable(job.Canvas, table);
}
