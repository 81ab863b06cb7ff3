// In-process runs on the headless back-end: a key script, a fresh screen and default
// options, for unit tests of code that reads keys or draws on the screen.
#pragma once

#include <memory>
#include <string>

#include "common/platform/headless_backend.h"

namespace velmora::test {

class HeadlessSession {
public:
    explicit HeadlessSession(const std::string& keys, const std::string& date = "12-21-1988");
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    HeadlessBackend& backend() { return *backend_; }
    // Text of screen row r from column c, n bytes (CP437).
    static std::string text(int row, int col, int n);

private:
    std::unique_ptr<HeadlessBackend> backend_;
};

}  // namespace velmora::test
