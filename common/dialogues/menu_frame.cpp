// Banner box and record counts of the two menus.
#include "common/dialogues/menu_frame.h"

#include <string>

#include "common/data/data_files.h"
#include "common/options/options.h"
#include "common/platform/console.h"
#include "common/text/text_format.h"

namespace velmora {
namespace {

struct CountLine {
    int row;
    int DataFileState::*count;
    const char* word;
};
const CountLine kCountLines[] = {
    {22, &DataFileState::person_count, "names in file"},
    {23, &DataFileState::marriage_count, "marriages"},
    {24, &DataFileState::message_count, "message lines"},
    {25, &DataFileState::location_count, "locations"},
};

}  // namespace

void draw_menu_frame(int top_row, int bottom_row) {
    set_colour(options.FormB, options.FormF);
    print_at(top_row, 26, std::string(31, '\xDC'));
    for (int row = top_row; row <= bottom_row; ++row) {
        print_at(row, 26, "\xFF");
        print_at(row, 57, "\xFF");
    }
    print_at(bottom_row, 27, std::string(30, '\xDF'));
    print_at(top_row, 33, " VELMORA ");
    print_at(bottom_row, 32, " Choose a letter:   ");
}

void draw_record_counts() {
    // The counts hold the next free record number; the screen shows the records in the file.
    for (const CountLine& line : kCountLines) print_at(line.row, 3, number_text(data.*line.count - 1) + line.word);
}

}  // namespace velmora
