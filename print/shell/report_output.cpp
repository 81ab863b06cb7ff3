// Report channel, page control and printer code sets.
#include "print/shell/report_output.h"

#include "common/data/records.h"
#include "common/options/field_editor.h"
#include "common/options/options.h"
#include "common/platform/backend.h"
#include "common/platform/console.h"
#include "common/platform/control.h"
#include "common/platform/dos_files.h"
#include "common/platform/screen.h"
#include "common/text/text_format.h"
#include "print/shell/report_control.h"

namespace velmora {

// Carries a report from opening to closing. open_report_output sets the line end, margin and page
// length for the chosen device; text then goes to output.channel, or to the screen when there is
// no channel. page_end and report_end finish a page and set line_count back to 0, so code that
// writes uncounted lines has to keep that count itself. A channel that fails is dropped, and
// ReturnToMenu ends the report.
OutputState output;

namespace {

// Three letters a month, found at 3 * month; the stars at offset 0 stand for a month that can't be
// read.
constexpr const char* kMonths = "***JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC***";
const std::string kTenBlanks(10, ' ');

// What failed: the printer port or the disk file, in the words of the message's first row.
std::string channel_name() {
    if (device_is_disk())
        return "The disk file " + rtrim(output.disk_file_name);
    return printer_port() == 2 ? "The printer LPT2" : "The printer LPT1";
}

// Rows 24 and 25 hold the message, each cut to its row; the menu's redraw clears them.
void show_channel_failure(const std::string& headline, const std::string& why) {
    set_colour(options.FormF, options.FormB);
    print_at(24, 1, fit_width(" " + headline, 79));
    print_at(25, 1, fit_width(" " + why, 79));
    beep();
    wait_seconds(4);
}

// `why` is taken by value: it is often the error text of the channel dropped here.
[[noreturn]] void channel_failed(std::string why) {
    // The channel leaves output before it is closed, so neither a later flush before a key wait
    // nor the close at the menu touches the failed one.
    std::unique_ptr<ByteSink> channel = std::move(output.channel);
    output.open = false;
    if (channel) channel->close();
    show_channel_failure(channel_name() + " can not take the report, which is stopped:", why);
    throw ReturnToMenu{};
}

// The files the programs keep their records and settings in, by where they lie: appending a
// report to one would break its fixed records.
struct OwnFile {
    const char* name;
    bool in_data_path;  // false: the current directory
};
constexpr OwnFile kOwnFiles[] = {{PersonRecord::kFileName, true},      {AlphaIndexEntry::kFileName, true},
                                 {MarriageRecord::kFileName, true},    {MessageLineRecord::kFileName, true},
                                 {LocationRecord::kFileName, true},    {kAltKeysFileName, true},
                                 {kOptionsFileName, false}};

bool is_own_file(const std::string& dos_name) {
    for (const OwnFile& own : kOwnFiles)
        if (same_file(dos_name, (own.in_data_path ? options.data_path : std::string()) + own.name)) return true;
    return false;
}

// The left margin on the printer and on disk with codes: 10 blanks, or none.
std::string margin_of(const ChannelLayout& layout) { return layout.left_margin ? kTenBlanks : std::string(); }

// Before every wait for a key the channel hands on what it holds.
void hand_on_buffered_output() {
    if (output.channel && !output.channel->flush()) channel_failed(output.channel->error());
}

void send_code_set(const std::array<int, 7>& codes) {
    // A first value of 0 or less switches the whole set off; the screen and disk without
    // codes never get control codes.
    if (codes[0] <= 0 || !device_with_codes()) return;
    // Once the first value is positive all seven go out, zeros included: 15 followed by six zeros
    // sends seven bytes. Only the low 8 bits of each are kept.
    std::string bytes;
    for (int code : codes) bytes.push_back(static_cast<char>(code & 0xFF));
    out(bytes);
}

// The screen's page end waits for Enter; in a report that polls for ESC, ESC ends the
// report here as the poll would.
void wait_for_screen_page() {
    if (!output.esc_ends_report) {
        wait_for_enter();
        return;
    }
    if (wait_for_enter_or_escape()) printout_interrupted();
}

// These lines are not counted, because both callers set line_count to 0 straight afterwards.
void write_page_message() {
    if (!output.page_message_on) return;
    out(output.line_end);
    for (const std::string& line : output.page_message) {
        out(line);
        out(output.line_end);
    }
}

}  // namespace

int printer_port() { return printer_port_of(options); }

std::string default_disk_file_name(const std::string& dos_date) {
    const int month = integer_value(dos_date.substr(0, 2));
    const std::string day = dos_date.substr(3, 2);
    const std::string year = dos_date.size() >= 10 ? dos_date.substr(8, 2) : "00";
    // Month 03 gives offset 9, which is MAR; a month outside 1 to 12 gives offset 0. The blanks
    // added to the name are trimmed off before the file is opened.
    const int at = (month >= 1 && month <= 12) ? 3 * month : 0;
    return day + std::string(kMonths + at, 3) + year + ".TXT" + kTenBlanks;
}

void open_report_output(const ChannelLayout& layout) {
    // A report still open is closed first, while output still describes it.
    close_report_output();
    set_before_wait(hand_on_buffered_output);
    output.line_count = 0;
    // The page message and the ESC flag start afresh, so a report must set them after opening, not
    // before.
    output.page_message_on = false;
    output.page_message = {};
    output.esc_ends_report = false;
    switch (output.output_device) {
        case device::kScreen:
            // No channel is made for the screen, and that is what sends the text to print_text in
            // out_to_channel.
            output.line_end = "\r";
            output.left_margin.clear();
            output.page_length = layout.screen_page_length;
            output.open = true;
            return;
        case device::kDiskWithCodes:
        case device::kDiskWithoutCodes:
            choose_output_file(layout);
            return;
        default:
            output.line_end = options.eol_string;
            output.left_margin = margin_of(layout);
            output.page_length = layout.printer_page_length;
            output.channel = backend().open_printer(printer_port());
            output.open = true;
            // open is already true here; channel_failed clears it again before it throws.
            if (!output.channel->ok()) channel_failed(output.channel->error());
            return;
    }
}

void choose_output_file(const ChannelLayout& layout) {
    clear_screen();
    print_line();
    print_text(" Output will go to file: ");
    output.disk_file_name = ask_field(2, 26, output.disk_file_name);
    const std::string name = rtrim(output.disk_file_name);
    // No channel exists yet at these two checks, so channel_failed only shows the message and
    // returns to the menu.
    if (name.empty()) channel_failed("No file name was given");
    if (is_own_file(name)) channel_failed(name + " is one of the program's own files");
    output.channel = open_append_sink(host_path(name));
    output.open = true;
    if (!output.channel->ok()) channel_failed(output.channel->error());
    output.line_count = 0;
    output.line_end = options.eol_string;
    if (output.output_device == device::kDiskWithCodes) {
        output.left_margin = margin_of(layout);
        output.page_length = layout.disk_with_codes_page_length;
    } else {
        output.left_margin.clear();
        output.page_length = layout.disk_without_codes_page_length;
    }
}

// Harmless to call twice, since open is cleared before anything else. A failure while closing is
// shown but not thrown, so the menu or the next report can go on.
void close_report_output() {
    if (!output.open) return;
    output.open = false;
    std::unique_ptr<ByteSink> channel = std::move(output.channel);
    if (!channel) return;
    const std::string error = channel->close();
    if (!error.empty()) show_channel_failure(channel_name() + " failed at the end of the report:", error);
}

void out_to_channel(std::string_view text) {
    if (ByteSink* channel = output.channel.get()) {
        channel->write(text);
        // Checking after each write stops the report at the first failure instead of at its end.
        if (!channel->ok()) channel_failed(channel->error());
        return;
    }
    if (!text.empty()) print_text(text);  // an empty view may carry no data pointer at all
}

void out_line(std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) out(piece);
    out_line();
}

// For callers that keep line_count themselves, as include_text_file does.
void write_uncounted(std::string_view text) {
    out(text);
    out(output.line_end);
}

void report_polls_for_escape() { output.esc_ends_report = true; }

void send_regular_codes() { send_code_set(options.Reg); }
void send_compress_codes() { send_code_set(options.Comp); }
void send_bold_on_codes() { send_code_set(options.Bold); }
void send_bold_off_codes() { send_code_set(options.Boff); }

// The prompt is overwritten with as many blanks, and the cursor goes back to where the report had
// it.
void paper_pause(std::string_view prompt) {
    const int row = cursor_row(), col = cursor_col();
    print_at(23, 40, prompt);
    wait_for_enter();
    print_at(23, 40, std::string(prompt.size(), ' '));
    locate(row, col);
}

void page_end() {
    // The message must go out before the form feed, or it would land on the next page.
    write_page_message();
    output.line_count = 0;
    if (!device_is_screen()) {
        out("\f");
        if (device_is_printer() && options.Pause == 1) paper_pause();
        return;
    }
    const int row = cursor_row(), col = cursor_col();
    print_at(25, 65, "Push Enter ");
    wait_for_screen_page();
    // Clears columns 62 to 76, which covers the prompt at 65 to 75.
    print_at(25, 62, std::string(15, ' '));
    locate(row, col);
}

// Unlike page_end it never pauses for paper, and on the screen it clears everything instead of
// restoring the cursor. The channel stays open.
void report_end() {
    write_page_message();
    output.line_count = 0;
    if (!device_is_screen()) {
        out("\f");
        return;
    }
    print_at(25, 65, "Push Enter ");
    wait_for_screen_page();
    clear_screen();
}

// Skips the two-character "$$" mark and takes at most 30 characters, so "$$NOTES.TXT" gives
// "NOTES.TXT". Text of two characters or fewer gives an empty name, which include_text_file
// reports as missing.
std::string text_file_name(const std::string& message_text) {
    return rtrim(message_text.size() > 2 ? message_text.substr(2, 30) : std::string());
}

void text_file_missing(const std::string& name) {
    beep();
    print_line();
    print_text("Error trying to open textfile called: " + name);
    wait_seconds(3);
}

void include_text_file(const std::string& message_text, IncludeStyle style, std::string_view continued_heading) {
    const std::string name = text_file_name(message_text);
    const auto lines = name.empty() ? std::nullopt : read_text_lines(name);
    if (!lines) {
        text_file_missing(name);
        return;
    }
    const bool compress = style == IncludeStyle::Compressed && options.EXTRA == 1 && device_with_codes();
    for (const std::string& line : *lines) {
        // The line is counted before it is written: with a page length of 60, the one that would
        // make 61 ends the page first.
        if (++output.line_count > output.page_length) {
            page_end();
            if (!device_is_screen() && !continued_heading.empty()) {
                write_uncounted(continued_heading);
                write_uncounted();
                output.line_count += 2;
            }
        }
        // Plain leaves the type to the caller and adds only the margin.
        if (style == IncludeStyle::Plain) {
            out(output.left_margin);
            write_uncounted(line);
            continue;
        }
        // Each margin is sent in regular type to keep its full width. Compressed type stays on
        // after the last line, so the caller has to switch back. Without compression this style
        // writes no margin.
        if (compress) {
            send_regular_codes();
            out(output.left_margin);
            send_compress_codes();
        }
        write_uncounted(line);
    }
}

void check_escape() {
    // From the first poll on, ESC also ends the report at the screen's page waits.
    report_polls_for_escape();
    if (esc_pressed()) printout_interrupted();
}

}  // namespace velmora
