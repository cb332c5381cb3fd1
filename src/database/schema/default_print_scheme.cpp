/*
 * Builds the XML text of a print scheme from a constant list of setting names and values. The
 * function walks the list in its order, turns each pair into one element named after the setting,
 * and wraps the lot in a single printopt element. There is no state besides the constants, so each
 * call gives the same text.
 */
#include <utility>

#include "database/schema/construction.h"

namespace {

// Three empty parts of one line, used as the value of both headers and of the footer. They go into
// the result as child elements, because values are inserted without escaping.
constexpr const char* kBlankLine = "<left></left><center></center><right></right>";

// Each name becomes an element name, so it must be valid as one, and the order here is the order
// in the result. Numbers and switches are kept as text.
constexpr std::pair<const char*, const char*> kSettings[] = {
    {"print_exam", "True"},
    {"exam_columns", "0"},
    {"bold_correct_answers", "False"},
    {"lang_switch", "0"},
    {"student_answer_sheet", "False"},
    {"teacher_answer_key", "True"},
    {"answer_page_columns", "2"},
    {"reference_tables", "False"},
    {"quest_id_list_by_num", "False"},
    {"quest_id_list_by_exam", "False"},
    {"quest_gen_by_quest", "False"},
    {"quest_gen_by_cat", "False"},
    {"num_versions", "1"},
    {"num_copies", "1"},
    {"first_quest_num", "1"},
    {"first_page_num", "1"},
    {"question_order", "0"},
    {"mult_choice_first", "False"},
    {"answer_order", "0"},
    {"header1", kBlankLine},
    {"header2", kBlankLine},
    {"headers_after_page_1", "0"},
    {"footer", kBlankLine},
    {"version_labels", "0"},
    {"go_on_stop_enabled", "False"},
    {"quest_num_format", "1"},
    {"show_answer_blanks", "False"},
    {"show_question_id", "False"},
    {"answer_choices", "3"},
    {"answer_layout", "1"},
    {"answer_choice_format", "3"},
    {"question_spacing", "1"},
    {"answer_spacing", "0"},
    {"free_resp_answer_lines", "1"},
    {"answer_lines_on_test", "False"},
    {"answer_lines_on_sheet", "False"},
    {"draw_answer_lines", "False"},
    {"quest_font", "Times New Roman"},
    {"quest_font_size", "12"},
    {"quest_font_bold", "False"},
    {"quest_num_font", "Times New Roman"},
    {"quest_num_font_size", "12"},
    {"quest_num_font_bold", "False"},
    {"answer_font", "Times New Roman"},
    {"answer_font_size", "12"},
    {"answer_font_bold", "False"},
    {"answer_choice_font", "Times New Roman"},
    {"answer_choice_font_size", "12"},
    {"answer_choice_font_bold", "False"},
    {"header_font", "Times New Roman"},
    {"header_font_size", "14"},
    {"header_font_bold", "True"},
};

}  // namespace

QString DefaultPrintSchemeXml() {
    QString settings;
    // Both arguments are filled in by one call, and the name is used twice, to open and to close:
    // num_copies and 1 become a num_copies element that holds 1.
    for (const auto& [name, value] : kSettings)
        settings += u"<%1>%2</%1>"_qs.arg(QLatin1StringView(name), QLatin1StringView(value));
    return u"<printopt>%1</printopt>"_qs.arg(settings);
}
