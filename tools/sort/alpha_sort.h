// The sort of the alphabetical name list: the lines of ALPHA1.DTA, or of the split files
// ALPHA3.DTA to ALPHA7.DTA merged, sorted into ALPHA2.DTA. Lines compare byte by byte through
// the fold table (a-z as A-Z, accented letters as their plain capitals, every other byte by
// its value); equal lines keep their order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// True when line a sorts before line b.
bool alpha_line_before(std::string_view a, std::string_view b);

// The length of a work record: 57 characters and CR LF.
constexpr int kWorkRecordLength = 59;
// The 57-character lines of a work file's bytes (one Ctrl-Z at the very end is dropped), or
// nothing with error set (a text to follow the file name) when the bytes are not whole
// records ending in CR LF, as after a write that stopped on a full disk.
std::vector<std::string_view> work_file_lines(std::string_view bytes, std::string& error);
// The lines sorted (equal lines in their order), each ended by CR LF.
std::string sorted_text(const std::vector<std::string_view>& lines);

struct AlphaSortResult {
    std::string error;                 // empty on success
    std::vector<std::string> sources;  // the files sorted, as found on disk
    std::string target;                // the ALPHA2.DTA written
    long lines = 0;
};

// Sorts the work files in the data directory (a DOS name prefix such as "C:\VELMORA\", a
// host directory ending in "/", or empty for the current directory). ALPHA2.DTA is written
// whole under another name and then renamed, so it is never left half written.
AlphaSortResult sort_alpha_files(const std::string& data_dir);

// The data directory of FOPTIONS.DT4 in the current directory (its path, possibly empty);
// the current directory when there is no FOPTIONS.DT4. Sets error for a damaged one.
std::string options_data_dir(std::string& error);

}  // namespace velmora
