// The stall notice of a printer port, drawn into the screen grid and presented at once (the
// rig records it as a wait). With no back-end left (the program is ending), or no key to
// come (the rig's script is used up), nobody can be asked, and the command is given up on
// once the notice is shown.
#include "common/platform/printer_stall.h"

#include <array>

#include "common/platform/backend.h"
#include "common/platform/console.h"
#include "common/platform/control.h"
#include "common/platform/screen.h"
#include "common/text/text_format.h"

namespace velmora {
namespace {

constexpr int kFirstRow = 24;
using SavedRows = std::array<std::array<Cell, kScreenCols>, 2>;

class ScreenStallWatch : public StallWatch {
public:
    explicit ScreenStallWatch(int port) : port_(port == 2 ? 2 : 1) {}

    bool gives_up(const std::string& command, int stalled_ms) override {
        if (stalled_ms < kPrinterStallNoticeMs) return false;
        if (!backend_installed()) return true;
        show(command, stalled_ms / 1000);
        if (!backend().keys_can_come()) return true;
        try {
            return esc_pressed();
        } catch (const ProgramEnd&) {
            return true;  // a quit signal: the program ends at its next key read
        } catch (const RunawayPolling&) {
            return true;  // the rig's script is used up: its next poll says so again
        }
    }

    void resumed() override {
        if (shown_seconds_ < 0) return;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < kScreenCols; ++c) screen().cell(kFirstRow + r, c + 1) = saved_[r][c];
        shown_seconds_ = -1;
    }

private:
    void show(const std::string& command, int seconds) {
        if (seconds == shown_seconds_) return;
        if (shown_seconds_ < 0) save_rows();
        shown_seconds_ = seconds;
        const int row = cursor_row(), col = cursor_col();
        print_at(kFirstRow, 1,
                 fit_width(" The printer LPT" + std::to_string(port_) + " is not taking the report: Esc stops the report", 79));
        print_at(kFirstRow + 1, 1,
                 fit_width(" the printer command has neither read nor ended for " + std::to_string(seconds) +
                               " seconds: " + command,
                           79));
        locate(row, col);
        backend().present();
    }
    void save_rows() {
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < kScreenCols; ++c) saved_[r][c] = screen().cell(kFirstRow + r, c + 1);
    }

    int port_;
    int shown_seconds_ = -1;  // -1: no notice on the screen
    SavedRows saved_{};
};

}  // namespace

std::shared_ptr<StallWatch> printer_stall_watch(int port) { return std::make_shared<ScreenStallWatch>(port); }

}  // namespace velmora
