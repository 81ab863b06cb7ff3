// Scripted keyboard and recorded screen of the test rig.
#include "common/platform/headless_backend.h"

#include <cstdio>

#include "common/platform/control.h"
#include "common/platform/cp437.h"
#include "common/platform/printer_stall.h"
#include "common/platform/screen.h"

namespace velmora {
namespace {
// Recorded screens all go through snapshot, which writes characters to one stream and attributes
// to the other under the same numbered header, so the two files can be matched screen by screen.
// Blocking reads and polls share one key queue: a read takes whatever stands at its front, a poll
// only a key marked for polls. The run can end by an exception: ScriptExhausted from a read,
// RunawayPolling from polls, ProgramEnd from start_program.
constexpr int kRigStallClockSpeed = 10;

const char* hex_digit = "0123456789abcdef";
}  // namespace

HeadlessBackend::HeadlessBackend(HeadlessConfig config) : config_(std::move(config)) {
    if (!config_.screens_file.empty()) screens_.open(config_.screens_file, std::ios::binary | std::ios::trunc);
    if (!config_.attrs_file.empty()) attrs_.open(config_.attrs_file, std::ios::binary | std::ios::trunc);
    screen().set_monochrome(config_.monochrome);
}

void HeadlessBackend::snapshot(const char* why) {
    ++snapshot_number_;
    if (!screens_.is_open() && !attrs_.is_open()) return;
    const Screen& s = screen();
    char header[160];
    std::snprintf(header, sizeof header, "--- screen %d %s row %d col %d beeps %d\n", snapshot_number_, why, s.row(),
                  s.col(), s.beeps());
    if (screens_.is_open()) {
        screens_ << header;
        for (int r = 1; r <= kScreenRows; ++r) {
            std::string line;
            for (int c = 1; c <= kScreenCols; ++c) {
                const unsigned char ch = s.cell(r, c).ch;
                // Codes 0 and 255 look blank on a PC screen, so both become plain spaces in the
                // text file.
                append_utf8(line, ch == 0 || ch == 255 ? U' ' : cp437_to_unicode(ch));
            }
            screens_ << line << '\n';
        }
        // Flushed at each screen, so the file is complete up to here if the run ends abruptly.
        screens_.flush();
    }
    if (attrs_.is_open()) {
        attrs_ << header;
        for (int r = 1; r <= kScreenRows; ++r) {
            std::string line;
            for (int c = 1; c <= kScreenCols; ++c) {
                const unsigned char a = s.cell(r, c).attr;
                // High half first: attribute 0x1F is written "1f", so column c takes characters
                // 2c-1 and 2c of its line.
                line.push_back(hex_digit[a >> 4]);
                line.push_back(hex_digit[a & 15]);
            }
            attrs_ << line << '\n';
        }
        attrs_.flush();
    }
}

Key HeadlessBackend::read_key(EscWindow window) {
    last_esc_window_ = window;
    // Recorded before the test for an empty script, so the screen that waited for the missing key
    // is kept.
    snapshot("key");
    empty_polls_ = 0;
    if (config_.keys.empty()) throw ScriptExhausted{};
    const Key key = config_.keys.front().key;
    config_.keys.pop_front();
    return key;
}

std::optional<Key> HeadlessBackend::poll_key() {
    if (!config_.keys.empty() && config_.keys.front().for_polls) {
        empty_polls_ = 0;
        ScriptKey& head = config_.keys.front();
        // {~3:Esc} arrives with 2 to skip: two polls return nothing, the third takes the key.
        if (head.polls_to_skip > 0) {
            --head.polls_to_skip;
            return std::nullopt;
        }
        const Key key = head.key;
        config_.keys.pop_front();
        return key;
    }
    // Polls count only once the script is empty; while a key for a blocking read is at the front,
    // they return nothing without limit.
    if (config_.keys.empty() && ++empty_polls_ >= config_.runaway_polls) throw RunawayPolling{};
    return std::nullopt;
}

bool HeadlessBackend::wait_ms(int /*ms*/) {
    snapshot("wait");
    return false;
}

std::unique_ptr<ByteSink> HeadlessBackend::open_printer(int port) {
    // A printer command's stall counts ten times faster than real time: waits take no time here.
    return open_port_sink(port == 2 ? config_.lpt2 : config_.lpt1,
                          config_.printer_dir + (port == 2 ? "/LPT2.PRN" : "/LPT1.PRN"),
                          PortWaits{printer_stall_watch(port), kRigStallClockSpeed});
}

std::string HeadlessBackend::start_program(const std::string& /*host_path*/) {
    std::fputs("started VELMORA.EXE\n", stderr);
    // Set before the throw, since the function never returns normally.
    program_started_ = true;
    throw ProgramEnd{0};
}

}  // namespace velmora
