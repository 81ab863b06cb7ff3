// The row mechanism of the ancestor charts in its overprinted and buffered forms, the chart
// person, and the information queues: the not yet printed lines of the last person of each
// generation's column, one of which each row prints below the names.
#include "print/ancestors/chart_rows.h"

#include "common/data/data_files.h"
#include "common/data/name_keys.h"
#include "common/data/views.h"
#include "common/options/options.h"
#include "common/text/text_format.h"
#include "print/ancestors/ancestor_state.h"
#include "print/ancestors/chart_tables.h"
#include "print/shell/report_output.h"

namespace velmora {

namespace {

// blanks() hands out views into this string, so it must outlive them and never be changed.
const std::string kBlanks(512, ' ');
// The chosen person's empty entries carry the bar of column 7 down past its information.
const std::string kChosenBar = "       |";

bool in_range(const SheetRange& range, int g) { return g >= range.first && g <= range.last; }

// A place cut to 24 characters after the 6 of "   in " makes 30, which ends before the bar one
// column left of the next generation's text: 8 + 30 = 38. With full names nothing is cut; a place
// of 35 characters or more gives up the lead-in instead.
std::string place_line(const std::string& place_name) {
    if (!ancestor_settings.full_names) return "   in " + place_name.substr(0, 24);
    return rtrim(place_name).size() < 35 ? "   in " + place_name : place_name;
}

std::string place_name_of(RecordCode code) {
    std::string name, check;
    look_up_place(code, name, check);
    return name;
}

}  // namespace

// Zero or a negative count gives an empty view.
std::string_view blanks(int n) { return std::string_view(kBlanks).substr(0, n > 0 ? static_cast<std::size_t>(n) : 0); }

void ChartRow::start(std::string_view base, std::size_t extra_blanks, std::size_t min_length) {
    buffer_.assign(base);
    buffer_.append(extra_blanks, ' ');
    if (buffer_.size() < min_length) buffer_.resize(min_length, ' ');
}

void ChartRow::pass(int col, std::string_view text) {
    if (form_ == RowForm::Overprinted) {
        out(blanks(col));
        out(text);
        out(options.overprint_return);
        return;
    }
    // A pass outside the buffer is dropped and one running over its end is cut, so start() must
    // make the row long enough for text beyond a short template.
    const auto at = static_cast<std::size_t>(col);
    if (col < 0 || at >= buffer_.size()) return;
    const std::size_t n = std::min(text.size(), buffer_.size() - at);
    buffer_.replace(at, n, text.substr(0, n));
}

void ChartRow::end() {
    if (form_ == RowForm::Buffered) {
        out(std::string_view(buffer_).substr(0, width_));
        // Until the next start() the buffer is empty and a buffered pass writes nothing.
        buffer_.clear();  // keeps its capacity for the next row
    }
    out(options.eol_string);
}

void ChartRow::end_with(int col, std::string_view text) {
    if (form_ == RowForm::Buffered) {
        pass(col, text);
    } else {
        out(blanks(col));
        out(text);
    }
    end();
}

void load_chart_person(ChartPerson& c, int record_number) {
    check_escape();
    c.record_number = record_number;
    if (!known_person(record_number)) {
        c.name.assign(40, ' ');
        c.birth_date.assign(15, ' ');
        c.death_date.assign(15, ' ');
        c.birth_place = c.death_place = kNoRecord;
        return;
    }
    // Copied from the record buffer into the strings already there.
    const PersonRecord& p = read_person(record_number);
    c.name.assign(p.name_view());
    c.birth_date.assign(p.date_view(kBirth));
    c.death_date.assign(p.date_view(kDeath));
    c.birth_place = p.place(kBirth);
    c.death_place = p.place(kDeath);
}

// Entries are packed from the front without gaps, because flush_chart_row takes an empty first
// entry as the end of the queue. At most six of the eight are used: birth, marriage and death,
// each with a place.
void fill_info_queue(const ChartPerson& p, InfoQueue& queue, bool last_generation, int marriage, bool chosen) {
    queue.fill(chosen ? kChosenBar : std::string());
    std::size_t k = 0;
    const auto add = [&](std::string entry) { queue[k++] = std::move(entry); };
    const std::string born_in = place_name_of(p.birth_place);
    const std::string died_in = place_name_of(p.death_place);

    // A known place with a blank date still gets its line, so the places are looked up for the
    // last generation too, which doesn't print them.
    if (!is_blank(p.birth_date) || !is_blank(born_in)) add(" Born " + p.birth_date);
    if (!last_generation && !is_blank(born_in)) add(place_line(born_in));
    if (!last_generation && marriage > 0) {
        const MarriageRecord& m = read_marriage(marriage);
        const std::string date = m.marriage_date();
        const std::string married_in = place_name_of(m.marriage_place());
        if (!is_blank(date) || !is_blank(married_in)) add(" Marr " + date);
        if (!is_blank(married_in)) add(place_line(married_in));
    }
    if (!is_blank(p.death_date) || !is_blank(died_in)) add(" Died " + p.death_date);
    if (!last_generation && !is_blank(died_in)) add(place_line(died_in));
}

void begin_chart(ChartSheet& sheet, const SheetRange& range) {
    sheet.range = range;
    // All six queues are cleared, not just those of the range, so nothing is carried over from
    // another sheet.
    for (InfoQueue& q : sheet.queue) q.fill(std::string());
}

void queue_ancestor_info(ChartSheet& sheet, int line, int g) {
    // A generation the sheet does not print (generation 5 of the full-name chart) is not queued.
    if (!in_range(sheet.range, g)) return;
    // This replaces the whole queue: lines of the generation's previous person that are still
    // waiting are lost.
    fill_info_queue(sheet.person, sheet.queue[static_cast<std::size_t>(g)], g == ancestor_settings.last_generation,
                    ancestor_marriages[static_cast<std::size_t>(line)], g == 1);
}

void print_chart_number(const ChartSheet& sheet, ChartRow& row, int line, int g) {
    if (ancestor_settings.number_mode == 0 || !printer_overprints()) return;
    // The in-order walk puts generation 5 on the odd lines, so this leaves out just the generation
    // that the full-name chart doesn't print.
    if (ancestor_settings.full_names && line % 2 != 0) return;
    const int col = ancestor_settings.info_column[static_cast<std::size_t>(g)] - sheet.range.offset + 23;
    row.pass(col, number_text(chart_number(line)));
}

void flush_chart_row(ChartSheet& sheet, ChartRow& row, int line) {
    for (int g = sheet.range.first; g <= sheet.range.last; ++g) {
        InfoQueue& q = sheet.queue[static_cast<std::size_t>(g)];
        if (q[0].empty()) continue;
        row.pass(ancestor_settings.info_column[static_cast<std::size_t>(g)] - sheet.range.offset, q[0]);
        for (std::size_t k = 0; k + 1 < q.size(); ++k) q[k] = std::move(q[k + 1]);
        q.back() = (g == 1 && line == kChosenLine) ? kChosenBar : std::string();
    }
    row.end();
}

int chart_number(int line) {
    const auto l = static_cast<std::size_t>(line);
    return ancestor_settings.number_mode == 2 ? chart_tables().lines[l].position : ancestor_slots[l];
}

void pause_when_asked() {
    if (options.Pause == 1) paper_pause();
}

bool printer_overprints() { return options.Bcksp != 0 || options.CRw_o != 0; }

}  // namespace velmora
