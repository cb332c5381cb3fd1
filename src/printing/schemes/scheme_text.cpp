/*
 * Turns print settings into XML text and back. Both directions run through VisitSettings, a single
 * table that hands each key, its member and its limits to a visitor. SchemeWriter appends the
 * values as they are, while SchemeReader looks up each key and checks what it finds.
 * ParsePrintScheme then restores the rules that hold between options. PrintOptions also compares
 * these texts to notice edits, so a setting that is not in the table does not count as a change to
 * a scheme.
 */
#include "printing/schemes/scheme_text.h"

#include <algorithm>

#include "common/tag_xml.h"
#include "platform/system/numbers.h"
#include "printing/schemes/option_rules.h"

namespace {

const QString kRootTag = u"printopt"_qs;
const QString kStateTreeKey = u"selected_state_treeid"_qs;

// A pointer to a member, so that one table entry can read from the defaults and write to the
// settings alike.
template <class Value>
using SettingOf = Value PrintSettings::*;

/// Names every stored setting, in stored order. A key must stand before the keys that begin with it.
template <class Visitor>
void VisitSettings(Visitor& v) {
    using S = PrintSettings;
    v.Flag("print_exam", &S::PrintExam);
    // The last argument is the highest value that the reader accepts, so it has to move along when
    // a value is added at the end of the enum. The text holds the bare number: reordering an enum
    // would change the meaning of stored schemes.
    v.Choice("exam_columns", &S::Columns, ExamColumns::Worksheet);
    v.Flag("bold_correct_answers", &S::BoldCorrectAnswers);
    v.Choice("lang_switch", &S::Language, LanguageSwitch::Second);
    v.Flag("student_answer_sheet", &S::StudentAnswerSheet);
    v.Flag("teacher_answer_key", &S::TeacherAnswerKey);
    // What is stored is the place in this list: 4 columns are written as 2. New values belong at
    // the end, or stored places would point to others.
    v.Position("answer_page_columns", &S::AnswerPageColumns, {1, 2, 4});
    v.Flag("reference_tables", &S::ReferenceTables);
    v.Flag("quest_id_list_by_num", &S::QuestIdListByNumber);
    v.Flag("quest_id_list_by_exam", &S::QuestIdListByExam);
    v.Flag("quest_gen_by_quest", &S::GenealogyByQuestion);
    v.Flag("quest_gen_by_cat", &S::GenealogyByCategory);
    v.Flag("quest_gen_summary", &S::QuestionSummary);
    v.Count("num_versions", &S::Versions, kMaxVersions);
    v.Count("num_copies", &S::Copies, kMaxCopies);
    v.Count("first_quest_num", &S::FirstQuestionNumber, kMaxFirstNumber);
    v.Count("first_page_num", &S::FirstPageNumber, kMaxFirstNumber);
    v.Choice("question_order", &S::Order, QuestionOrder::ByCategories);
    v.Flag("mult_choice_first", &S::MultipleChoiceFirst);
    v.Choice("answer_order", &S::Answers, AnswerOrdering::Reset);
    v.Flag("print_standards_above", &S::PrintStandardsAbove);
    v.Cells("header1", &S::Header1);
    v.Cells("header2", &S::Header2);
    v.Choice("headers_after_page_1", &S::HeadersAfterFirstPage, LaterHeaders::None);
    v.Cells("footer", &S::Footer);
    v.Flag("draw_header_footer_lines", &S::HeaderFooterLines);
    v.Choice("version_labels", &S::VersionLabelStyle, VersionLabels::Numbers);
    v.Flag("go_on_stop_enabled", &S::GoOnStop);
    v.Choice("quest_num_format", &S::NumberFormat, QuestNumFormat::GreyBox);
    v.Flag("show_answer_blanks", &S::ShowAnswerBlanks);
    v.Flag("show_question_id", &S::ShowQuestionId);
    v.Choice("answer_choices", &S::LabelStyle, AnswerLabelStyle::Digits);
    v.Choice("answer_layout", &S::ChoicesLayout, AnswerLayout::OneALine);
    v.Choice("answer_choice_format", &S::ChoiceFormat, AnswerChoiceFormat::Parentheses);
    v.Flag("image_answers_above_choices", &S::ImageAnswersAboveChoices);
    // Here the number of lines itself is stored, and the list only says which numbers are
    // accepted.
    v.Spacing("question_spacing", &S::QuestionSpacing, {0, 0.5, 1, 2, 3});
    v.Spacing("answer_spacing", &S::AnswerSpacing, {0, 0.5, 1, 1.5, 2});
    v.Lines("free_resp_answer_lines", &S::FreeResponseSpace);
    v.Lines("mult_choice_answer_lines", &S::WorkSpace);
    v.Flag("answer_lines_on_test", &S::AnswerLinesOnTest);
    v.Flag("answer_lines_on_sheet", &S::AnswerLinesOnSheet);
    // Ruled belongs to the same AnswerSpace as the line count above, but has a key of its own.
    v.Ruled("draw_answer_lines", &S::FreeResponseSpace);
    v.Ruled("draw_mc_answer_lines", &S::WorkSpace);
    v.Font("quest_font", &S::QuestFont);
    v.Font("quest_num_font", &S::QuestNumberFont);
    v.Font("answer_font", &S::AnswerFont);
    v.Font("answer_choice_font", &S::AnswerChoiceFont);
    v.Font("header_font", &S::HeaderFont);
    v.Flag("diagonal_fractions", &S::DiagonalFractions);
    // One number carries two settings, whether state standards are printed and from which tree.
    v.StateTree();
    v.Flag("zorvane_print", &S::PrintZorvaneClassification);
}

class SchemeWriter {
public:
    explicit SchemeWriter(const PrintSettings& settings) : settings_(settings) {}

    [[nodiscard]] const QString& Text() const { return text_; }

    void Flag(const QString& key, SettingOf<bool> flag) { Write(key, settings_.*flag); }
    // The writer ignores the limits from the table. They are checked when the text is read.
    void Count(const QString& key, SettingOf<int> count, int) { Write(key, settings_.*count); }
    void Lines(const QString& key, SettingOf<AnswerSpace> space) { Write(key, (settings_.*space).Lines); }
    void Ruled(const QString& key, SettingOf<AnswerSpace> space) { Write(key, (settings_.*space).Ruled); }
    void Spacing(const QString& key, SettingOf<double> lines, const QList<double>&) { Write(key, settings_.*lines); }
    // 0 stands for switched off, so the selected tree itself is not stored in that case.
    void StateTree() { Write(kStateTreeKey, settings_.PrintStateStandards ? settings_.SelectedStateTree : 0); }

    template <class Enum>
    void Choice(const QString& key, SettingOf<Enum> choice, Enum) {
        Write(key, static_cast<int>(settings_.*choice));
    }

    void Position(const QString& key, SettingOf<int> value, const QList<int>& values) {
        // A value outside the list gives -1.
        Write(key, static_cast<int>(values.indexOf(settings_.*value)));
    }

    void Cells(const QString& key, SettingOf<RunningText> line) {
        const RunningText& cells = settings_.*line;
        // The three cells become elements inside the one for the key, which the reader takes apart
        // in two steps.
        Write(key, MakeXmlElement(u"left"_qs, cells.Left) + MakeXmlElement(u"center"_qs, cells.Center) +
                       MakeXmlElement(u"right"_qs, cells.Right));
    }

    void Font(const QString& key, SettingOf<PageFont> font) {
        // The family must come first, because its key is the beginning of the other two.
        Write(key, (settings_.*font).Family);
        Write(key + u"_size"_qs, (settings_.*font).Size);
        Write(key + u"_bold"_qs, (settings_.*font).Bold);
    }

private:
    template <class Value>
    void Write(const QString& key, const Value& value) {
        text_ += MakeXmlLine(key, value);
    }

    const PrintSettings& settings_;
    QString text_;
};

// Changes the settings it was given as the table is visited. A missing key gives the default of a
// new PrintSettings, apart from the running text, which is read without defaults. A number that
// Choice, Position or Spacing turns down leaves the value that the settings already had.
class SchemeReader {
public:
    SchemeReader(QString text, PrintSettings& settings) : text_(std::move(text)), settings_(settings) {}

    void Flag(const QString& key, SettingOf<bool> flag) { settings_.*flag = ReadFlag(key, defaults_.*flag); }

    void Count(const QString& key, SettingOf<int> count, int limit) {
        // A count below 1 becomes 1 and one above the limit becomes the limit, so 0 versions are
        // read as 1.
        settings_.*count = std::clamp(ReadInteger(key, defaults_.*count), 1, limit);
    }

    void Lines(const QString& key, SettingOf<AnswerSpace> space) {
        (settings_.*space).Lines = std::clamp(ReadInteger(key, (defaults_.*space).Lines), 0, kMaxAnswerLines);
    }

    void Ruled(const QString& key, SettingOf<AnswerSpace> space) {
        (settings_.*space).Ruled = ReadFlag(key, (defaults_.*space).Ruled);
    }

    void Spacing(const QString& key, SettingOf<double> lines, const QList<double>& values) {
        bool isNumber = false;
        const double value = GetXmlValue(text_, key, QString::number(defaults_.*lines)).toDouble(&isNumber);
        // The allowed values, such as 0.5 and 1.5, are exact in binary, so comparing for equality
        // works. A spacing of 0.75 is turned down.
        if (isNumber && values.contains(value))
            settings_.*lines = value;
    }

    void StateTree() {
        const int tree = ReadInteger(kStateTreeKey, 0);
        settings_.PrintStateStandards = tree != 0;
        // With standards off, the tree that the caller had selected stays, ready for when they are
        // switched on again.
        if (tree != 0)
            settings_.SelectedStateTree = tree;
    }

    template <class Enum>
    void Choice(const QString& key, SettingOf<Enum> choice, Enum last) {
        const int value = ReadInteger(key, static_cast<int>(defaults_.*choice));
        if (value >= 0 && value <= static_cast<int>(last))
            settings_.*choice = static_cast<Enum>(value);
    }

    void Position(const QString& key, SettingOf<int> value, const QList<int>& values) {
        const int position = ReadInteger(key, static_cast<int>(values.indexOf(defaults_.*value)));
        // QList::value returns its second argument for a place outside the list, -1 included, so
        // the setting then stays as it was.
        settings_.*value = values.value(position, settings_.*value);
    }

    void Cells(const QString& key, SettingOf<RunningText> line) {
        const QString cells = GetXmlValue(text_, key);
        settings_.*
            line = {GetXmlValue(cells, u"left"_qs), GetXmlValue(cells, u"center"_qs), GetXmlValue(cells, u"right"_qs)};
    }

    void Font(const QString& key, SettingOf<PageFont> font) {
        const PageFont& usual = defaults_.*font;
        // CheckedFontSize applies to stored sizes too: a size of 40 is read as 8.
        settings_.*font = {GetXmlValue(text_, key, usual.Family),
                           CheckedFontSize(GetXmlValue(text_, key + u"_size"_qs, QString::number(usual.Size))),
                           ReadFlag(key + u"_bold"_qs, usual.Bold)};
    }

private:
    bool ReadFlag(const QString& key, bool fallback) const {
        const QString value = GetXmlValue(text_, key, QString::number(fallback)).trimmed();
        // Takes "True" in any case as well as numbers other than 0. Other words, such as "yes",
        // convert to 0 and count as false, not as the fallback.
        return value.compare(u"True", Qt::CaseInsensitive) == 0 || value.toDouble() != 0;
    }

    int ReadInteger(const QString& key, int fallback) const {
        const int value = LeadingInteger(GetXmlValue(text_, key, QString::number(fallback)));
        // A number beyond 16 bits gives the fallback before a caller can clamp it: 40000 copies
        // are read as the default count, not as the limit.
        return std::in_range<qint16>(value) ? value : fallback;
    }

    const QString text_;
    // A separate object, since settings_ changes while the table is visited and starts out with
    // the caller's values.
    const PrintSettings defaults_;
    PrintSettings& settings_;
};

}  // namespace

QString FormatPrintScheme(const PrintSettings& settings) {
    SchemeWriter writer(settings);
    VisitSettings(writer);
    return MakeXmlLine(kRootTag, u"\r\n"_qs + writer.Text());
}

// The settings come in by value and serve as the base: what the text does not store, such as
// LineSpacing and MaxAnswerChoices, passes through from the caller unchanged.
PrintSettings ParsePrintScheme(const QString& text, PrintSettings settings) {
    SchemeReader reader(GetXmlValue(text, kRootTag), settings);
    VisitSettings(reader);
    // The secondary font has no key in the text, so its size is derived, as FollowOptionChange
    // does after an edit.
    settings.SecondaryFont.Size = settings.QuestFont.Size;
    // A text may ask for 3 versions with the key off. Several versions need one, so it is switched
    // on; with one version the stored choice stands.
    settings.TeacherAnswerKey |= settings.Versions > 1;
    // The footer may hold tags of one style while version_labels names the other. The stored style
    // wins, so this has to wait until both have been read.
    RestyleVersionLabels(settings);
    return settings;
}
