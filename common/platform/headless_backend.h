// The headless back-end of the test rig: keys come from a script, waits take no time, the
// date is given, printer ports append to LPT1.PRN / LPT2.PRN in the run's directory (or go
// where the rig's --lpt1 / --lpt2 map them), and the screen is recorded to a screens file at
// every key read, timed wait, clear and at the end.
#pragma once

#include <deque>
#include <fstream>
#include <string>

#include "common/platform/backend.h"
#include "common/platform/key_script.h"

namespace velmora {

struct HeadlessConfig {
    std::deque<ScriptKey> keys;
    std::string date = "01-01-2000";
    bool monochrome = false;
    std::string screens_file;  // empty: none
    std::string attrs_file;    // empty: none
    std::string printer_dir = ".";
    std::string lpt1, lpt2;  // port settings as VELMORA_LPT1/2 take them; empty: printer_dir/LPTn.PRN
    // Polls in a row with the script used up that count as a report that never ends.
    long runaway_polls = 1000000;
};

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(HeadlessConfig config);

    Key read_key(EscWindow window) override;
    std::optional<Key> poll_key() override;
    bool keys_can_come() const override { return !config_.keys.empty(); }
    bool wait_ms(int ms) override;
    void before_clear() override { snapshot("clear"); }
    // The program shows a screen while it waits for a printer: recorded as a wait.
    void present() override { snapshot("wait"); }
    std::string dos_date() override { return config_.date; }
    bool monochrome() override { return config_.monochrome; }
    std::unique_ptr<ByteSink> open_printer(int port) override;
    std::string start_program(const std::string& host_path) override;

    // Writes the final screen.
    void finish() { snapshot("end"); }
    bool keys_left() const { return !config_.keys.empty(); }
    bool program_started() const { return program_started_; }
    // The window the last blocking read asked for (keys from a script need none).
    EscWindow last_esc_window() const { return last_esc_window_; }

private:
    void snapshot(const char* why);

    HeadlessConfig config_;
    std::ofstream screens_;
    std::ofstream attrs_;
    int snapshot_number_ = 0;
    long empty_polls_ = 0;
    bool program_started_ = false;
    EscWindow last_esc_window_ = EscWindow::kSequence;
};

}  // namespace velmora
