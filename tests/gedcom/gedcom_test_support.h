// Helpers of the GEDCOM tests: reading and importing a text in one step, a line of its report,
// a record code's text, the bytes of the five files of a data set, and a family built with the
// fixture builder as a data set.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/data/record_codes.h"
#include "tests/support/report_helpers.h"
#include "tests/support/rig.h"
#include "tools/gedcom/data_set.h"
#include "tools/gedcom/gedcom_export.h"
#include "tools/gedcom/gedcom_import.h"
#include "tools/gedcom/gedcom_reader.h"
#include "tools/make_demo/family_builder.h"

namespace velmora::test {

inline ImportResult import_text(const std::string& bytes) {
    const GedcomFile file = read_gedcom(bytes);
    EXPECT_TRUE(file.errors.empty()) << (file.errors.empty() ? "" : file.errors.front());
    return import_gedcom(file);
}

// The text of record code n, as a link field holds it.
inline std::string code(int n) { return encode_record_code(n).text(); }

template <typename Record>
std::string file_bytes(const std::vector<Record>& records) {
    std::string out;
    for (const Record& r : records) out += r.bytes;
    return out;
}

// The five files, each as one string, for comparisons with a readable failure.
inline std::vector<std::string> all_files(const DataSet& d) {
    return {file_bytes(d.persons), file_bytes(d.alpha), file_bytes(d.marriages), file_bytes(d.messages), file_bytes(d.locations)};
}

inline DataSet data_set_of(const FamilyBuilder& family, bool with_alpha_index = true) {
    ScratchDir dir;
    family.write(dir.path(), with_alpha_index);
    DataSet d;
    EXPECT_EQ(load_data_set(dir.path(), d), "");
    return d;
}

// True when the import's report holds the line; a failure naming it otherwise.
inline bool reported(const ImportResult& r, const std::string& line) {
    for (const std::string& l : r.losses.lines())
        if (l == line) return true;
    ADD_FAILURE() << "not reported: " << line;
    return false;
}

inline std::string fixture(const std::string& name) {
    return read_file(std::string(VELMORA_SOURCE_DIR) + "/tests/gedcom/fixtures/" + name);
}

}  // namespace velmora::test
