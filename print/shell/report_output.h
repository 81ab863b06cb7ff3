// The report channel every report writes to: the printer port, the screen or a disk file
// appended to, with the line end, left margin, page count and printer code sets of the
// chosen device, page breaks with the personal page message, the paper pause and included
// text files. Every way the channel can fail ends the report with a message on rows 24-25
// and the main menu.
#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "common/platform/byte_sink.h"

namespace velmora {

// The letters of output_device, the devices F9 cycles through on the main menu.
namespace device {
constexpr char kPrinter = 'P';           // the printer port of the option 80orW
constexpr char kScreen = 'D';
constexpr char kDiskWithCodes = 'A';     // a disk file that gets the printer's codes
constexpr char kDiskWithoutCodes = 'B';  // a disk file of plain text
}  // namespace device

struct OutputState {
    char output_device = device::kPrinter;
    std::string disk_file_name;
    std::string line_end = "\r\n";
    std::string left_margin;
    int line_count = 0;
    int page_length = 56;

    // The footer printed at every page end when switched on (set by the group sheets).
    bool page_message_on = false;
    std::array<std::string, 4> page_message;

    // Set by a report that polls for ESC: ESC at the screen's "Push Enter " ends it too.
    bool esc_ends_report = false;

    std::unique_ptr<ByteSink> channel;  // null for the screen, or when closed
    bool open = false;
};

extern OutputState output;

// Printer port of the option 80orW: 2 for LPT2, otherwise 1.
int printer_port();
// The printer and disk with codes may get control codes; the screen and disk without not.
inline bool device_with_codes() {
    return output.output_device == device::kPrinter || output.output_device == device::kDiskWithCodes;
}
inline bool device_is_screen() { return output.output_device == device::kScreen; }
inline bool device_is_printer() { return output.output_device == device::kPrinter; }
inline bool device_is_disk() {
    return output.output_device == device::kDiskWithCodes || output.output_device == device::kDiskWithoutCodes;
}

// The default disk file name of a date mm-dd-yyyy: day, month abbreviation, two-digit year,
// ".TXT" and ten blanks (21DEC88.TXT for 12-21-1988).
std::string default_disk_file_name(const std::string& dos_date);

// What a report asks of its channel: its page length on each device and whether it writes
// the left margin (10 blanks on the printer and on disk with codes, none elsewhere). The line
// end is eol_string, or CR on the screen.
struct ChannelLayout {
    int printer_page_length = 56;
    int screen_page_length = 21;
    int disk_with_codes_page_length = 54;
    int disk_without_codes_page_length = 30000;
    bool left_margin = true;
};

// Opens the channel for output_device with the report's layout, every other field of the
// output state reset (line count 0, no page message); for disk devices asks for the file
// name. A channel that cannot be opened shows why and returns to the main menu.
void open_report_output(const ChannelLayout& layout);
// Asks for the disk file name and opens it for appending (page length and margin of the
// layout for "A" or "B").
void choose_output_file(const ChannelLayout& layout);
// Closes the channel if open; a failure found on closing (the last block, the printer
// command's exit status) is shown on rows 24 and 25 for a few seconds.
void close_report_output();

// Writes text to the channel (for the screen: at the cursor). The bytes are handed on in
// blocks and before every wait for a key. A failing channel shows why on rows 24 and 25 and
// returns to the main menu. Inline: most pieces only go into the block.
void out_to_channel(std::string_view text);  // the rest of out: a full block, the screen
inline void out(std::string_view text) {
    if (ByteSink* channel = output.channel.get(); channel && channel->try_buffer(text)) return;
    out_to_channel(text);
}
// Writes text and line_end, and counts the line.
inline void out_line(std::string_view text = {}) {
    out(text);
    out(output.line_end);
    ++output.line_count;
}
// A line assembled from pieces, without building it first: out_line({"    Born: ", date}).
void out_line(std::initializer_list<std::string_view> pieces);
// Writes text and line_end without counting the line.
void write_uncounted(std::string_view text = {});

// For a report that polls for ESC between persons: from now on ESC at the screen's
// "Push Enter " ends the report as the poll does (Enter goes on, other keys are discarded).
void report_polls_for_escape();

void send_regular_codes();
void send_compress_codes();
void send_bold_on_codes();
void send_bold_off_codes();

void page_end();
void report_end();
// Shows the prompt at row 23, column 40 and waits for Enter; the cursor stays where it was.
void paper_pause(std::string_view prompt = "Insert next page and push Enter ");

// The file name in characters 3-32 of a "$$" message line, blanks trimmed.
std::string text_file_name(const std::string& message_text);
// A beep and "Error trying to open textfile called: NAME" on the next line for 3 seconds.
void text_file_missing(const std::string& name);

enum class IncludeStyle { Compressed, Plain };
// Prints the text file named by characters 3-32 of a "$$" message line. After each page
// break inside the file, except on the screen, the caller's continuation heading is
// written with two line ends (nothing when it is empty).
void include_text_file(const std::string& message_text, IncludeStyle style, std::string_view continued_heading);

// Polls the keyboard; ESC interrupts the printout (back to the main menu). A report that
// polls also ends at ESC on a screen page end (report_polls_for_escape).
void check_escape();

}  // namespace velmora
