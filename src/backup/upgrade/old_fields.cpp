/*
 * Turns values of old table layouts into their present form: a row of bit-flag print options into
 * one XML print scheme, and a single name field into first and last names. The print conversion
 * reads fields as trimmed text, tests their bits through Flags, and strings the resulting elements
 * together inside one printopt element. Both conversions work on their arguments alone and keep no
 * state.
 */
#include "backup/upgrade/old_fields.h"

#include "common/installation.h"
#include "common/tag_xml.h"
#include "platform/dbf/error.h"
#include "platform/system/numbers.h"
#include "platform/system/text_encoding.h"

namespace {

/// A field that the old layout lacks counts as blank.
QString TextOf(const dbf::Row& row, const char* field) {
    try {
        return FromWindows1252(row.Text(field)).trimmed();
    } catch (const dbf::Error& error) {
        // Other errors pass on, so that a row that can't be read is not converted as if it were
        // blank.
        if (error.Kind() != dbf::ErrorKind::NoSuchField)
            throw;
        return {};
    }
}

class Flags {
public:
    Flags(const dbf::Row& row, const char* field) : bits_(LeadingInteger(TextOf(row, field))) {}

    // With a mask of several bits they must all be set: Has(0x108) needs both 0x100 and 0x008.
    bool Has(int mask) const { return (bits_ & mask) == mask; }

    /// The setting that the masked bits stand for.
    int Choice(int mask, std::initializer_list<std::pair<int, int>> settings, int otherwise = 0) const {
        // The masked bits must equal a pair's bits exactly. With mask 0x21 and pairs for 0x20 and
        // 0x01, a value with both bits set matches neither and gives `otherwise`.
        for (const auto& [bits, setting] : settings) {
            if ((bits_ & mask) == bits)
                return setting;
        }
        return otherwise;
    }

private:
    int bits_;
};

QString Cells(const QString& left, const QString& center, const QString& right) {
    return MakeXmlLine(u"left"_qs, left) + MakeXmlLine(u"center"_qs, center) + MakeXmlLine(u"right"_qs, right);
}

// Gives three elements, such as quest_font, quest_font_size and quest_font_bold. The key Primary
// reads the settings "Primary FontName" and "Primary FontSize".
QString Font(const QString& element, const Installation& installation, const QString& key, int size, bool bold) {
    const QString section = u"Printing"_qs;
    return MakeXmlLine(element, installation.Setting(section, key + u" FontName"_qs, u"Times New Roman"_qs)) +
           MakeXmlLine(element + u"_size"_qs, installation.IntSetting(section, key + u" FontSize"_qs, size)) +
           MakeXmlLine(element + u"_bold"_qs, bold);
}

}  // namespace

QString ConvertPrintOptionsToXml(const dbf::Row& oldOptions, const Installation& installation) {
    const auto text = [&](const char* field) { return TextOf(oldOptions, field); };
    const Flags test(oldOptions, "testOpt");
    const Flags print(oldOptions, "printType");
    const Flags print2(oldOptions, "printType2");
    const Flags appendices(oldOptions, "appendice");
    const int spacing = LeadingInteger(text("numbspcmc"));

    QString xml;
    // Generic, so that the type of the value reaches MakeXmlLine unchanged; that is why some flags
    // below are turned into int first.
    const auto add = [&xml](const char* element, const auto& value) {
        xml += MakeXmlLine(QString::fromLatin1(element), value);
    };
    // A negative bit: the exam is printed unless 0x400 is set.
    add("print_exam", !print.Has(0x400));
    add("exam_columns", test.Choice(0x21, {{0x20, 1}, {0x01, 2}}));
    add("bold_correct_answers", test.Has(0x04));
    add("lang_switch", 0);
    add("student_answer_sheet", print.Has(0x01));
    add("teacher_answer_key", print.Has(0x04));
    // Only 0x10 alone and both bits together are listed, so 0x00 and 0x20 both give 2.
    add("answer_page_columns", appendices.Choice(0x30, {{0x10, 1}, {0x30, 4}}, 2));
    add("reference_tables", test.Has(0x10));
    add("quest_id_list_by_num", appendices.Has(0x04));
    add("quest_id_list_by_exam", appendices.Has(0x08));
    add("quest_gen_by_quest", appendices.Has(0x01));
    add("quest_gen_by_cat", appendices.Has(0x02));
    for (const char* element : {"num_versions", "num_copies", "first_quest_num", "first_page_num"})
        add(element, 1);
    // Two bits hold two settings: 0x100 alone gives order 1 and 0x008 alone order 2, while both
    // together give order 0 and switch on mult_choice_first in the next element.
    add("question_order", test.Choice(0x108, {{0x100, 1}, {0x008, 2}}));
    add("mult_choice_first", test.Has(0x108));
    add("answer_order", int{print.Has(0x200)});
    add("header1", Cells(text("headerl1"), text("headerc1"), text("headerr1")));
    add("header2", Cells(text("headerl2"), text("headerc2"), text("headerr2")));
    add("headers_after_page_1", int{print.Has(0x100)});
    add("footer", Cells(text("footer1"), {}, text("footer2")));
    add("version_labels", int{print2.Has(0x04)});
    add("go_on_stop_enabled", false);
    add("quest_num_format", 1);
    add("show_answer_blanks", print.Has(0x800));
    add("show_question_id", test.Has(0x80));
    // Both bits give 1 and neither gives 3; one of them alone falls through to 0.
    add("answer_choices", print.Choice(0xC0, {{0xC0, 1}, {0, 3}}));
    add("answer_layout", 1);
    add("answer_choice_format", 3);
    // Only 0 to 2 are carried over; a stored 5 becomes 0.
    add("question_spacing", spacing >= 0 && spacing <= 2 ? spacing : 0);
    add("answer_spacing", 0);
    add("free_resp_answer_lines", LeadingInteger(text("numbspcfr")));
    add("answer_lines_on_test", print2.Has(0x01));
    add("answer_lines_on_sheet", print2.Has(0x02));
    add("draw_answer_lines", test.Has(0x02));
    for (const QString& font : {u"quest_font"_qs, u"quest_num_font"_qs, u"answer_font"_qs, u"answer_choice_font"_qs})
        xml += Font(font, installation, u"Primary"_qs, 10, false);
    xml += Font(u"header_font"_qs, installation, u"First Test Page Header"_qs, 14, true);
    return MakeXmlLine(u"printopt"_qs, xml);
}

StudentName SplitStudentName(const QString& name) {
    const QString text = name.trimmed();
    // Only the first comma splits: "Doe, Jane, Jr" gives first name "Jane, Jr" and last name
    // "Doe".
    if (text.contains(u','))
        return {text.section(u',', 1).trimmed(), text.section(u',', 0, 0).trimmed()};
    // "Mary Ann Doe" gives "Mary" and "Ann Doe". A single word becomes the first name and leaves
    // the last name empty.
    return {text.section(u' ', 0, 0), text.section(u' ', 1).trimmed()};
}
