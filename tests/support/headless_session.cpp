// In-process headless sessions for unit tests.
#include "tests/support/headless_session.h"

#include "common/options/options.h"
#include "common/platform/key_script.h"
#include "common/platform/screen.h"

namespace velmora::test {

// Puts a scripted backend, a blank screen and default options into the shared state that code
// under test uses, replacing what an earlier session left there.
HeadlessSession::HeadlessSession(const std::string& keys, const std::string& date) {
    HeadlessConfig config;
    config.keys = parse_key_script(keys);
    config.date = date;
    backend_ = std::make_unique<HeadlessBackend>(std::move(config));
    install_backend(backend_.get());
    screen() = Screen{};
    options = default_options(false);
}

// Uninstalls first, since backend_ is freed only after this body has run.
HeadlessSession::~HeadlessSession() { install_backend(nullptr); }

std::string HeadlessSession::text(int row, int col, int n) {
    return screen().row_text(row).substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(n));
}

}  // namespace velmora::test
