// What every ancestor chart layout prints with: one row-writing mechanism in two forms
// (overprinted passes sent at once, each ended by overprint_return; or a line buffer written
// in one pass), the chart person just loaded, and the information queues of the generations
// whose lines follow a person's name.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/data/record_codes.h"

namespace velmora {

enum class RowForm { Overprinted, Buffered };

// A printed row. Overprinted: each pass goes to the channel at once as col blanks, the text
// and overprint_return. Buffered: passes replace the characters of a line buffer they cover
// (the buffer keeps its length) and the row is written when it ends.
class ChartRow {
public:
    explicit ChartRow(RowForm form, std::size_t width = 0) : form_(form), width_(width) {}

    // Buffered: the buffer becomes base, extra blanks appended, then padded to min_length.
    void start(std::string_view base, std::size_t extra_blanks, std::size_t min_length = 0);
    void pass(int col, std::string_view text);
    // Ends the row with eol_string (buffered: its first `width` characters first).
    void end();
    // A last pass that is not followed by overprint_return, then eol_string.
    void end_with(int col, std::string_view text);

private:
    RowForm form_;
    std::size_t width_;
    std::string buffer_;
};

// Blanks to write, without building a string each time (n up to 255).
std::string_view blanks(int n);

struct ChartPerson {
    int record_number = 0;
    std::string name = std::string(40, ' ');
    std::string birth_date = std::string(15, ' ');
    std::string death_date = std::string(15, ' ');
    RecordCode birth_place, death_place;
};

// Polls for ESC (which ends the chart), then reads the person into c, or a blank person for
// a record number outside the person file.
void load_chart_person(ChartPerson& c, int record_number);

// Generations whose queues a row prints, and the column offset of the sheet.
struct SheetRange {
    int first = 1, last = 5;
    int offset = 0;
};

using InfoQueue = std::array<std::string, 8>;

// The information lines of the person p (" Born ", place lines, " Marr " of marriage, " Died
// "): last_generation gives birth and death lines only; chosen: the empty entries carry the
// bar of column 7 instead.
void fill_info_queue(const ChartPerson& p, InfoQueue& queue, bool last_generation, int marriage, bool chosen);

// One sheet being printed: the person of the line just loaded, and the queues of the
// generations of its range (1..5).
struct ChartSheet {
    ChartPerson person;
    SheetRange range;
    std::array<InfoQueue, 6> queue;
};

// The sheet's queues all empty, for the range.
void begin_chart(ChartSheet& sheet, const SheetRange& range);
// For chart line `line` and generation g: fills queue g with the information of sheet.person.
void queue_ancestor_info(ChartSheet& sheet, int line, int g);
// The number as the first pass of the next row (overprinted charts), when numbers are asked
// for and the printer can overprint; full-name chart: even lines only.
void print_chart_number(const ChartSheet& sheet, ChartRow& row, int line, int g);
// Writes entry 1 of each queue of the range as a pass and moves the queue up, then ends the row.
void flush_chart_row(ChartSheet& sheet, ChartRow& row, int line);

// The number a line prints by number_mode: the record number, or the line's position.
int chart_number(int line);

void pause_when_asked();
// Whether the printer can overprint: by backspacing or by a return without line feed.
bool printer_overprints();

}  // namespace velmora
