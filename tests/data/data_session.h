// A headless session whose data path is a scratch directory holding a family written by
// the fixture builder (or files a test writes itself), with the data files open.
#pragma once

#include <memory>
#include <string>

#include "common/data/alpha_index.h"
#include "common/data/data_files.h"
#include "common/options/field_editor.h"
#include "common/options/options.h"
#include "common/platform/backend.h"
#include "common/platform/headless_backend.h"
#include "common/platform/key_script.h"
#include "common/platform/screen.h"
#include "tests/support/rig.h"
#include "tools/make_demo/family_builder.h"

namespace velmora::test {

class DataSession {
public:
    explicit DataSession(const std::string& keys = "") {
        HeadlessConfig config;
        config.keys = parse_key_script(keys);
        config.screens_file = dir_.file("screens.txt");
        backend_ = std::make_unique<HeadlessBackend>(std::move(config));
        install_backend(backend_.get());
        screen() = velmora::Screen{};
        options = default_options(false);
        options.data_path = dir_.path() + "/";
    }
    DataSession(const FamilyBuilder& family, const std::string& keys) : DataSession(keys) {
        family.write(dir_.path());
        open();
    }
    ~DataSession() {
        close_data_files();
        install_backend(nullptr);
    }
    DataSession(const DataSession&) = delete;
    DataSession& operator=(const DataSession&) = delete;

    // Opens the data files and loads the alpha index and the Alt keys, then clears the screen.
    void open() {
        open_data_files(options.data_path);
        load_alpha_index();
        read_alt_key_file();
        screen().clear();
    }
    const ScratchDir& dir() const { return dir_; }
    static std::string row(int r) { return screen().row_text(r); }
    std::vector<Screen> screens() const { return read_screens_file(dir_.file("screens.txt")); }
    bool keys_left() const { return backend_->keys_left(); }

private:
    ScratchDir dir_;
    std::unique_ptr<HeadlessBackend> backend_;
};

}  // namespace velmora::test
