// What the fuzz targets share: a finding that aborts with its reason, default libFuzzer
// flags a target sets for itself (its input size), a scratch directory on a memory file
// system, and the cut of one input into the five data files on record boundaries.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/records.h"

namespace velmora::fuzz {

[[noreturn]] inline void fail(const char* target, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", target, what.c_str());
    std::abort();
}

// Adds each flag (such as "-max_len=2048") to the command line unless one of the same name
// was given; libFuzzer reads its flags after LLVMFuzzerInitialize, so CI runs get them too.
inline void add_default_flags(int* argc, char*** argv, std::initializer_list<const char*> flags) {
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    for (const char* flag : flags) {
        const std::size_t name = std::strchr(flag, '=') - flag + 1;
        const bool given = std::any_of(args.begin() + 1, args.end(), [&](const char* a) { return std::strncmp(a, flag, name) == 0; });
        if (!given) args.insert(args.begin() + 1, const_cast<char*>(flag));
    }
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
}

// A new directory for the run's files, on /dev/shm when there is one (no disk writes).
inline std::string make_scratch_dir() {
    std::string dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm/velmora-fuzz-XXXXXX" : "/tmp/velmora-fuzz-XXXXXX";
    if (!mkdtemp(dir.data())) fail("fuzz", "cannot make a scratch directory");
    return dir;
}

// The five data files in the order the programs open them.
struct DataFileSlot {
    const char* name;
    int record_length;
};
inline constexpr std::array<DataFileSlot, 5> kDataFiles = {{{"FAMLFILE.DT4", PersonRecord::kLength},
                                                            {"ALPHFILE.DT4", AlphaIndexEntry::kLength},
                                                            {"MARRFILE.DT4", MarriageRecord::kLength},
                                                            {"MESSFILE.DT4", MessageLineRecord::kLength},
                                                            {"LOCATEFL.DT4", LocationRecord::kLength}}};
constexpr std::size_t kDataCountBytes = kDataFiles.size();

// The input as five data files: the first five bytes are their record counts (in the order
// of kDataFiles), the records follow one file after another. A file gets as many whole
// records as its count asks and the input holds, the last one cut short where the input ends,
// so a mutation inside a record stays in that record.
inline std::array<std::string_view, 5> cut_data_files(const std::uint8_t* bytes, std::size_t size) {
    std::array<std::string_view, 5> files;
    const char* text = reinterpret_cast<const char*>(bytes);
    std::size_t pos = std::min(size, kDataCountBytes);
    for (std::size_t f = 0; f < files.size(); ++f) {
        const std::size_t wanted = f < size ? bytes[f] * static_cast<std::size_t>(kDataFiles[f].record_length) : 0;
        const std::size_t length = std::min(wanted, size - pos);
        files[f] = std::string_view(text + pos, length);
        pos += length;
    }
    return files;
}

}  // namespace velmora::fuzz
