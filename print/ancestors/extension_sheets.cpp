// The sheets that carry generations 6 and 7 beside the main chart: four rows per
// generation-5 person (its parents, with record numbers), or eight (its parents with their
// birth and death lines and their parents). Rows are overprinted passes.
#include "common/data/name_keys.h"
#include "common/text/text_format.h"
#include "print/ancestors/ancestor_state.h"
#include "print/ancestors/chart_layouts.h"
#include "print/ancestors/chart_rows.h"
#include "print/shell/report_output.h"

namespace velmora {
namespace {

const std::string kUnderscores30(30, '_');

int slot(int position) { return ancestor_slots[static_cast<std::size_t>(position)]; }

std::string load_fitted(ChartPerson& c, int position) {
    load_chart_person(c, slot(position));
    return fit_name(c.name, 30);
}

// Rows 1-4 (father's half, lead " " above and "|" below) or 5-8 (mother's half, the other
// way round) of a group: the generation-7 couple and the generation-6 person between them.
void print_half_group(int person, char upper_lead, char lower_lead) {
    ChartPerson loaded;
    InfoQueue info;
    info.fill(std::string());
    const int father = 2 * person, mother = 2 * person + 1;
    const std::string upper(1, upper_lead), lower(1, lower_lead);
    ChartRow row(RowForm::Overprinted);

    const std::string father_name = load_fitted(loaded, father);
    row.pass(0, upper + std::string(blanks(32)) + father_name);
    row.end_with(33, kUnderscores30);

    std::string name(30, ' ');
    if (slot(person) != 0) name = load_fitted(loaded, person);
    row.pass(0, upper + name + std::string(blanks(21)) + number_text(slot(father)));
    row.end_with(0, " " + std::string(31, '_') + "|");
    if (slot(person) != 0) fill_info_queue(loaded, info, true, 0, false);

    const std::string mother_name = load_fitted(loaded, mother);
    row.pass(0, lower + info[0]);
    row.pass(21, number_text(slot(person)));
    row.pass(32, "|" + mother_name);
    row.end_with(33, kUnderscores30);

    row.pass(0, lower + info[1]);
    row.end_with(52, number_text(slot(mother)));
}

}  // namespace

void print_generation_6_sheet() {
    ChartRow row(RowForm::Overprinted);
    ChartPerson loaded;
    for (int q = 16; q <= 31; ++q) {
        const int f = 2 * q, m = 2 * q + 1;
        row.pass(1, load_fitted(loaded, f));
        row.end_with(0, std::string(31, '_'));
        row.end_with(0, "|" + std::string(blanks(20)) + number_text(slot(f)));
        row.pass(1, load_fitted(loaded, m));
        row.end_with(0, "|" + kUnderscores30);
        row.end_with(21, number_text(slot(m)));
    }
    out("\f");
}

void print_generation_6_7_sheets() {
    for (int q = 16; q <= 31; ++q) {
        print_half_group(2 * q, ' ', '|');
        print_half_group(2 * q + 1, '|', ' ');
        if (q == 23) pause_when_asked();
    }
    out("\f");
}

}  // namespace velmora
