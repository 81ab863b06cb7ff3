// The pedigree charts of generations 1 to 5: one walk over the 31 chart lines, printing a
// name row and one or three following rows per line, shared by the 132-column, 70-column,
// buffered and full-name layouts, which differ in the sheet range, the part of the templates
// they print and the row form.
#include "print/ancestors/chart_layouts.h"

#include "common/data/name_keys.h"
#include "common/options/options.h"
#include "common/text/text_format.h"
#include "print/ancestors/ancestor_state.h"
#include "print/ancestors/chart_rows.h"
#include "print/ancestors/chart_tables.h"
#include "print/shell/report_output.h"

namespace velmora {
namespace {

// Which characters of the templates a sheet prints.
enum class TemplatePart { Whole, Left, Right, Widened };

constexpr std::size_t kRightSheetFrom = 69;
constexpr int kRightSheetOffset = 69;

// Line buffer of a buffered row: the template part, blanks appended, padded to a length.
struct BufferBase {
    std::size_t extra_blanks = 0, min_length = 0;
};

struct SheetPlan {
    SheetRange range{};
    TemplatePart part = TemplatePart::Whole;
    RowForm form = RowForm::Overprinted;
    std::size_t width = 0;  // buffered: characters written per row
    BufferBase name_base{}, following_base{};
    bool closing_row = true;  // one more row after line 31 for the queued lines
};

std::string_view template_row(int line, bool name_row, TemplatePart part) {
    const ChartTables& t = chart_tables();
    const auto l = static_cast<std::size_t>(line);
    if (part == TemplatePart::Widened) return name_row ? t.wide_name_row[l] : t.wide_following_row[l];
    const std::string_view row = name_row ? t.name_row[l] : t.following_row[l];
    if (part == TemplatePart::Left) return row.substr(0, kRightSheetFrom);
    if (part == TemplatePart::Right) return row.size() > kRightSheetFrom ? row.substr(kRightSheetFrom) : std::string_view();
    return row;
}

// STR form of a number: a leading blank (or the sign) and the digits.
std::string str_number(int value) { return value < 0 ? std::to_string(value) : " " + std::to_string(value); }

void name_row(ChartSheet& sheet, ChartRow& row, const SheetPlan& plan, int line, bool here, int col) {
    if (plan.form == RowForm::Overprinted) {
        if (here) row.pass(col, ancestor_settings.full_names ? sheet.person.name : fit_name(sheet.person.name, 30));
        row.pass(0, template_row(line, true, plan.part));
    } else {
        row.start(template_row(line, true, plan.part), plan.name_base.extra_blanks, plan.name_base.min_length);
        if (here && !is_blank(sheet.person.name)) row.pass(col, rtrim(fit_name(sheet.person.name, 30)));
    }
    flush_chart_row(sheet, row, line);
}

void following_row(ChartSheet& sheet, ChartRow& row, const SheetPlan& plan, int line, int g, bool here, bool first, int col) {
    if (plan.form == RowForm::Overprinted) {
        if (here && first) print_chart_number(sheet, row, line, g);
        row.pass(0, template_row(line, false, plan.part));
    } else {
        row.start(template_row(line, false, plan.part), plan.following_base.extra_blanks, plan.following_base.min_length);
        if (here && ancestor_settings.number_mode != 0) row.pass(col + 24, str_number(chart_number(line)));
    }
    flush_chart_row(sheet, row, line);
}

void walk_sheet(const SheetPlan& plan) {
    ChartSheet sheet;
    begin_chart(sheet, plan.range);
    const ChartTables& t = chart_tables();
    ChartRow row(plan.form, plan.width);  // one line buffer for every row of the sheet
    const int following_rows = ancestor_settings.rows_per_line == 4 ? 3 : 1;
    for (int line = 1; line <= kChartLines; ++line) {
        const int g = t.lines[static_cast<std::size_t>(line)].generation;
        const bool here = g >= plan.range.first && g <= plan.range.last;
        const int col = ancestor_settings.info_column[static_cast<std::size_t>(g)] - plan.range.offset;
        if (here) load_chart_person(sheet.person, ancestor_slots[static_cast<std::size_t>(line)]);
        name_row(sheet, row, plan, line, here, col);
        if (here) queue_ancestor_info(sheet, line, g);
        for (int k = 0; k < following_rows; ++k) following_row(sheet, row, plan, line, g, here, k == 0, col);
        // Four rows per line fill two pages: the user may change the paper half way.
        if (line == 15 && ancestor_settings.rows_per_line == 4) pause_when_asked();
    }
    if (plan.closing_row) flush_chart_row(sheet, row, kChartLines);
    out("\f");
}

void empty_rows(int n) {
    for (int k = 0; k < n; ++k) out(options.eol_string);
}

void print_narrow(RowForm form) {
    const bool buffered = form == RowForm::Buffered;
    const BufferBase base{buffered ? 60u : 0u, 0};
    const SheetPlan left{.range = {1, 3, 0}, .part = TemplatePart::Left, .form = form, .width = 78,
                         .name_base = base, .following_base = base, .closing_row = false};
    empty_rows(1);
    walk_sheet(left);
    pause_when_asked();

    const SheetPlan right{.range = {4, 5, kRightSheetOffset}, .part = TemplatePart::Right, .form = form, .width = 78,
                          .name_base = base, .following_base = base, .closing_row = !buffered};
    // With four rows per line the right sheet starts below three empty rows, as the left one
    // does after the format's own two.
    empty_rows(ancestor_settings.rows_per_line == 4 ? 3 : 1);
    walk_sheet(right);
}

}  // namespace

void print_wide_chart() {
    send_compress_codes();
    walk_sheet({});
}

void print_wide_chart_buffered() {
    send_compress_codes();
    walk_sheet({.range = {1, 5, 0}, .form = RowForm::Buffered, .width = 132, .name_base = {0, 132},
                .following_base = {129, 0}, .closing_row = false});
}

void print_narrow_chart() { print_narrow(RowForm::Overprinted); }
void print_narrow_chart_buffered() { print_narrow(RowForm::Buffered); }

void print_full_name_chart() {
    send_compress_codes();
    walk_sheet({.range = {1, 4, 0}, .part = TemplatePart::Widened});
}

}  // namespace velmora
