// Reading and writing the five data files of one host directory.
#include "tools/gedcom/data_set.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/platform/whole_file.h"
#include "common/text/text_format.h"

namespace velmora {

const DataFileName kDataFileNames[5] = {
    {PersonRecord::kFileName, PersonRecord::kLength},           {AlphaIndexEntry::kFileName, AlphaIndexEntry::kLength},
    {MarriageRecord::kFileName, MarriageRecord::kLength},       {MessageLineRecord::kFileName, MessageLineRecord::kLength},
    {LocationRecord::kFileName, LocationRecord::kLength},
};

namespace {

bool same_in_capitals(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper_char(a[i]) != upper_char(b[i])) return false;
    return true;
}

// The name on disk of a file in dir whatever its case, or empty.
std::string find_in_dir(const std::string& dir, const std::string& name) {
    std::string found;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* entry = readdir(d)) {
            const std::string candidate = entry->d_name;
            if (candidate == name) { found = candidate; break; }
            if (found.empty() && same_in_capitals(candidate, name)) found = candidate;
        }
        closedir(d);
    }
    return found;
}

template <typename Record>
std::string load_records(const std::string& dir, std::vector<Record>& out) {
    out.clear();
    const std::string on_disk = find_in_dir(dir, Record::kFileName);
    if (on_disk.empty()) return {};
    std::ifstream in(dir + "/" + on_disk, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) return "cannot read " + dir + "/" + on_disk;
    const std::string all = bytes.str();
    const std::size_t length = static_cast<std::size_t>(Record::kLength);
    // The record count is the length divided by the record length, rounded to nearest.
    const std::size_t count = (all.size() + length / 2) / length;
    if (count > 32767) return dir + "/" + on_disk + " holds more than 32767 records";
    out.resize(count);
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t from = n * length;
        if (from < all.size()) out[n].bytes.replace(0, std::min(length, all.size() - from), all, from, length);
    }
    return {};
}

template <typename Record>
std::string serialise(const std::vector<Record>& records) {
    std::string out;
    out.reserve(records.size() * static_cast<std::size_t>(Record::kLength));
    for (const Record& r : records) out += r.bytes;
    return out;
}

// Where the file of that name in dir is written: a link leads to its file (the link stays),
// so the temporary file goes beside that. Anything but a regular file is replaced as it was
// before (a directory makes the rename fail, and the others are put back).
std::string data_file_target(const std::string& dir, const std::string& on_disk_name) {
    const std::string path = dir + "/" + on_disk_name;
    const WholeFileTarget where = resolve_whole_file_target(path);
    return where.error.empty() && !where.in_place ? where.path : path;
}

// Writes the new contents of target to a temporary file beside it (with the mode of the file
// it replaces); the file is not in place until commit_file_whole.
PreparedFile write_temporary(const std::string& target, const std::string& bytes, std::string& why) {
    PreparedFile prepared = prepare_file_whole(target, [&](int fd) {
        const int err = write_all_to(fd, bytes);
        return err == 0 ? std::string() : "cannot write " + target + ": " + std::strerror(err);
    });
    why = prepared.error;
    return prepared;
}

}  // namespace

std::string load_data_set(const std::string& dir, DataSet& out) {
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return dir + " is not a directory";
    if (existing_data_files(dir).empty()) return dir + " holds no data files (FAMLFILE.DT4 and the others)";
    for (const std::string& error : {load_records(dir, out.persons), load_records(dir, out.alpha), load_records(dir, out.marriages),
                                     load_records(dir, out.messages), load_records(dir, out.locations)})
        if (!error.empty()) return error;
    return {};
}

std::vector<std::string> existing_data_files(const std::string& dir) {
    std::vector<std::string> found;
    for (const DataFileName& f : kDataFileNames)
        if (std::string on_disk = find_in_dir(dir, f.name); !on_disk.empty()) found.push_back(on_disk);
    return found;
}

std::string write_data_set(const std::string& dir, const DataSet& data) {
    struct stat st {};
    // The directory and any missing parents are made; on a failure the ones made go again.
    std::vector<std::filesystem::path> made;
    if (stat(dir.c_str(), &st) != 0) {
        for (std::filesystem::path p = std::filesystem::absolute(dir).lexically_normal(); !p.empty() && !std::filesystem::exists(p); p = p.parent_path())
            made.push_back(p);
        std::error_code error;
        if (!std::filesystem::create_directories(dir, error) && error)
            return "cannot make the directory " + dir + ": " + error.message();
    } else if (!S_ISDIR(st.st_mode)) {
        return dir + " is not a directory";
    }
    const std::string contents[5] = {serialise(data.persons), serialise(data.alpha), serialise(data.marriages),
                                     serialise(data.messages), serialise(data.locations)};
    PreparedFile prepared[5];
    std::string target[5], backup[5];
    bool existed[5] = {};
    std::string why;
    for (int i = 0; i < 5 && why.empty(); ++i) {
        const std::string on_disk = find_in_dir(dir, kDataFileNames[i].name);
        target[i] = data_file_target(dir, on_disk.empty() ? std::string(kDataFileNames[i].name) : on_disk);
        existed[i] = ::access(target[i].c_str(), F_OK) == 0;
        if (const WholeFileTarget where = resolve_whole_file_target(target[i]); where.in_place) {
            // Not a regular file: a temporary file beside it, for the rename to refuse.
            prepared[i] = write_temporary(target[i] + ".velmora-new", contents[i], why);
            prepared[i].target = target[i];
        } else {
            prepared[i] = write_temporary(target[i], contents[i], why);
        }
    }
    int renamed = 0;
    for (; why.empty() && renamed < 5; ++renamed) {
        const int i = renamed;
        // The file being replaced keeps a second name until all five are in place, so that
        // a rename failing half-way can put back the ones already replaced.
        if (existed[i]) {
            backup[i] = prepared[i].temporary + ".old";
            if (::link(target[i].c_str(), backup[i].c_str()) != 0) backup[i].clear();
        }
        if (!commit_file_whole(prepared[i]).empty()) {
            why = "cannot put the new " + std::string(kDataFileNames[i].name) + " in place in " + dir +
                  prepared[i].error.substr(prepared[i].error.rfind(':'));
            if (!backup[i].empty()) std::remove(backup[i].c_str());
            backup[i].clear();
            break;
        }
    }
    for (int i = 0; i < renamed && !why.empty(); ++i) {
        if (!backup[i].empty()) std::rename(backup[i].c_str(), target[i].c_str());
        else if (!existed[i]) std::remove(target[i].c_str());
        else why += "; the new " + std::string(kDataFileNames[i].name) + " could not be taken back";  // no second name
        backup[i].clear();
    }
    for (PreparedFile& p : prepared) discard_file_whole(p);
    for (const std::string& b : backup)
        if (!b.empty()) std::remove(b.c_str());
    if (!why.empty())
        for (const std::filesystem::path& p : made) rmdir(p.c_str());
    return why;
}

}  // namespace velmora
