// Fuzz target: any bytes as ALTKEYS.DT4. Loading keeps every text at its 40 columns and
// replaces a file shorter than 35 records by 35 empty ones; then each of Alt-A to Alt-Z is
// typed into a field of its own width (1 to 26 columns), which must keep that width.
#include <cstdint>
#include <string>

#include "common/options/field_editor.h"
#include "common/options/options.h"
#include "common/platform/backend.h"
#include "common/platform/control.h"
#include "common/platform/dos_files.h"
#include "common/platform/headless_backend.h"
#include "common/platform/screen.h"
#include "tools/fuzz/fuzz_support.h"

namespace {

using velmora::fuzz::fail;

// Runs after load_alt_keys: the texts in memory are checked for every input, the file on disk only
// when the input was too short.
void check_loaded(std::size_t size) {
    using namespace velmora;
    for (const std::string& text : alt_texts)
        if (text.size() != static_cast<std::size_t>(kAltTextWidth)) fail("alt keys", "an Alt text not 40 wide");
    // Sizes from one whole file up stop here. A record is 43 bytes (40 of text, then * and CR LF),
    // so 35 make 1505: 1504 bytes goes on to the check below, 1505 returns.
    if (size > static_cast<std::size_t>(kAltKeyRecords * kAltKeyLength - 1)) return;
    const std::optional<std::string> now = read_whole_file(kAltKeysFileName);
    const std::string empty = std::string("<") + std::string(kAltTextWidth - 1, ' ') + "*\r\n";
    // The length is checked first because compare throws when its start lies past the end of the
    // string.
    if (!now || now->size() < static_cast<std::size_t>(kAltKeyRecords * kAltKeyLength)) fail("alt keys", "a short file was not made whole");
    for (int r = 0; r < kAltKeyRecords; ++r)
        if (now->compare(static_cast<std::size_t>(r * kAltKeyLength), kAltKeyLength, empty) != 0)
            fail("alt keys", "a short file was not filled with empty texts");
}

void type_alt_letters() {
    using namespace velmora;
    std::string keys;
    // One letter and one Enter for each pass of the loop below, so Alt-A meets width 1 and Alt-Z
    // width 26.
    for (char letter = 'a'; letter <= 'z'; ++letter) keys += std::string("{A-") + letter + "}{Enter}";
    HeadlessConfig config;
    config.keys = parse_key_script(keys);
    HeadlessBackend backend(std::move(config));
    install_backend(&backend);
    // The screen outlives the call, so it is blanked to keep one input's drawing out of the next.
    screen() = Screen{};
    for (int width = 1; width <= 26; ++width) {
        field_row = 10;
        field_col = 5;
        field_text = std::string(static_cast<std::size_t>(width), ' ');
        edit_field();
        if (field_text.size() != static_cast<std::size_t>(width)) fail("alt keys", "an Alt text changed the field's width");
    }
    // The backend is a local object; uninstalling it here leaves no pointer to it after the
    // return.
    install_backend(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // 1600 is above the 1505 bytes of a whole file, so inputs can fall on both sides of the limit
    // in check_loaded.
    velmora::fuzz::set_up_command_line(argc, argv, {"-max_len=1600"});
    velmora::fuzz::enter_scratch_dir("alt keys");
    velmora::options = velmora::default_options(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    // Written anew each time, since the load may have replaced the previous input's file.
    fuzz::write_file(kAltKeysFileName, std::string_view(reinterpret_cast<const char*>(data), size));
    load_alt_keys();
    check_loaded(size);
    type_alt_letters();
    return 0;
}
