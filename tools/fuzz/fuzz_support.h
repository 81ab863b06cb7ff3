// What the fuzz targets share: a finding that aborts with its reason, default libFuzzer
// flags a target sets for itself (its input size), a scratch directory on a memory file
// system, and the cut of one input into the five data files on record boundaries.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

// A path of the command line made absolute, so that a target may change its directory.
inline std::string absolute_path(const std::string& path, const std::string& cwd) {
    return path.empty() || path[0] == '/' ? path : cwd + "/" + path;
}

// Sets up the command line before libFuzzer reads it (it does so after LLVMFuzzerInitialize,
// so CI runs get this too): each flag (such as "-max_len=2048") is added unless one of the
// same name was given, and the corpus directories, the dictionary and where findings go are
// made absolute (findings to the starting directory), because some targets run their
// programs in a scratch directory of their own.
inline void set_up_command_line(int* argc, char*** argv, std::initializer_list<const char*> flags) {
    static std::vector<std::string> texts;
    static std::vector<char*> args;
    char* here = getcwd(nullptr, 0);
    const std::string cwd = here ? here : ".";
    free(here);
    texts.assign(*argv, *argv + *argc);
    const auto given = [&](std::string_view name) {
        return std::any_of(texts.begin() + 1, texts.end(), [&](const std::string& a) { return a.starts_with(name); });
    };
    for (const char* flag : flags)
        if (!given(std::string_view(flag, std::strchr(flag, '=') - flag + 1))) texts.insert(texts.begin() + 1, flag);
    if (!given("-artifact_prefix=")) texts.push_back("-artifact_prefix=" + cwd + "/");
    for (std::size_t i = 1; i < texts.size(); ++i) {
        std::string& a = texts[i];
        if (a[0] != '-') a = absolute_path(a, cwd);
        for (const char* name : {"-dict=", "-artifact_prefix=", "-exact_artifact_path="})
            if (a.starts_with(name)) a = name + absolute_path(a.substr(std::strlen(name)), cwd);
    }
    args.clear();
    for (std::string& a : texts) args.push_back(a.data());
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
}

// A new directory for the run's files, on /dev/shm when there is one (no disk writes),
// removed when the run ends normally (a crash leaves it, beside its crash file's input).
inline std::string make_scratch_dir() {
    static std::string dir;
    dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm/velmora-fuzz-XXXXXX" : "/tmp/velmora-fuzz-XXXXXX";
    if (!mkdtemp(dir.data())) fail("fuzz", "cannot make a scratch directory");
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    });
    return dir;
}

// Makes the scratch directory the current one, for a target whose programs use relative names.
inline void enter_scratch_dir(const char* target) {
    if (::chdir(make_scratch_dir().c_str()) != 0) fail(target, "cannot enter the scratch directory");
}

// Puts bytes in a file of the current directory, replacing what it held: one open, write and
// close (the scratch files are rewritten for every input, so the stream layer's buffers and
// locale are not worth their cost here).
inline void write_file(const char* name, std::string_view bytes) {
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) fail("fuzz", std::string("cannot write ") + name);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) fail("fuzz", std::string("cannot write ") + name);
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

// The five data files in the order the programs open them.
struct DataFileSlot {
    const char* name;
    int record_length;
};
inline constexpr std::array<DataFileSlot, 5> kDataFiles = {{{PersonRecord::kFileName, PersonRecord::kLength},
                                                            {AlphaIndexEntry::kFileName, AlphaIndexEntry::kLength},
                                                            {MarriageRecord::kFileName, MarriageRecord::kLength},
                                                            {MessageLineRecord::kFileName, MessageLineRecord::kLength},
                                                            {LocationRecord::kFileName, LocationRecord::kLength}}};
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
