// Replacing a file as a whole: links followed, regular files by temporary file, fsync (not
// for derived files) and rename (keeping the mode of the file replaced), devices and pipes written in place.
#include "common/platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/platform/dos_files.h"

namespace velmora {
namespace {

constexpr int kMaxLinks = 40;  // as the kernel allows in a path

std::string failure(const std::string& shown, int err) { return "cannot write " + shown + ": " + std::strerror(err); }

std::string directory_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string base_name_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates a new file of a name no one uses, beside target; the mode is 0666 less the umask.
int create_temporary(const std::string& target, std::string& name) {
    static unsigned counter = 0;
    const std::string stem = directory_of(target) + "/." + base_name_of(target) + ".velmora-" + std::to_string(::getpid()) + "-";
    for (;;) {
        name = stem + std::to_string(++counter);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
}

std::string write_in_place(const WholeFileTarget& where, const WholeFileWriter& write, const std::string& shown) {
    const int fd = ::open(where.path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return failure(shown, errno);
    std::string why = write(fd);
    // A pipe or terminal cannot be synced; that is no failure of the write.
    if (why.empty() && ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EROFS) why = failure(shown, errno);
    if (::close(fd) != 0 && why.empty()) why = failure(shown, errno);
    return why;
}

}  // namespace

int write_all_to(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        if (put == 0) return ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return 0;
}

int read_all_from(int fd, std::string& out) {
    char block[65536];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return 0;
        out.append(block, static_cast<std::size_t>(got));
    }
}

WholeFileTarget resolve_whole_file_target(const std::string& path, const std::string& shown_name) {
    const std::string& shown = shown_name.empty() ? path : shown_name;
    WholeFileTarget where;
    where.path = path;
    // A device or pipe is written through the name given: /dev/stdout leads to a link of
    // /proc whose text ("pipe:[…]") is no path, but which the kernel follows when opening.
    if (struct stat st {}; ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        where.in_place = true;
        return where;
    }
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(where.path.c_str(), &st) != 0) {
            if (errno != ENOENT) where.error = failure(shown, errno);
            return where;  // a new file of that name
        }
        if (!S_ISLNK(st.st_mode)) {
            where.in_place = !S_ISREG(st.st_mode);
            return where;
        }
        if (hops == kMaxLinks) {
            where.error = failure(shown, ELOOP);
            return where;
        }
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(where.path.c_str(), link.data(), link.size());
        if (n < 0) {
            where.error = failure(shown, errno);
            return where;
        }
        link.resize(static_cast<std::size_t>(n));
        where.path = link.starts_with('/') ? link : directory_of(where.path) + "/" + link;
    }
}

PreparedFile prepare_file_whole(const std::string& path, const WholeFileWriter& write, const std::string& shown_name,
                                FileSync sync) {
    PreparedFile prepared;
    prepared.sync = sync;
    prepared.shown = shown_name.empty() ? path : shown_name;
    const WholeFileTarget where = resolve_whole_file_target(path, prepared.shown);
    prepared.target = where.path;
    if (!where.error.empty()) {
        prepared.error = where.error;
        return prepared;
    }
    if (where.in_place) {
        prepared.error = write_in_place(where, write, prepared.shown);
        return prepared;
    }
    const int fd = create_temporary(where.path, prepared.temporary);
    if (fd < 0) {
        prepared.error = failure(prepared.shown, errno);
        prepared.temporary.clear();
        return prepared;
    }
    std::string why = write(fd);
    struct stat old {};
    if (why.empty() && ::stat(where.path.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) why = failure(prepared.shown, errno);
    if (why.empty() && sync == FileSync::Synced && ::fsync(fd) != 0) why = failure(prepared.shown, errno);
    if (::close(fd) != 0 && why.empty()) why = failure(prepared.shown, errno);
    if (!why.empty()) {
        discard_file_whole(prepared);
        prepared.error = why;
    }
    return prepared;
}

namespace {

// Renames the temporary file over the target; the directory is left to the caller to sync.
std::string rename_into_place(PreparedFile& prepared) {
    if (!prepared.error.empty() || prepared.temporary.empty()) return prepared.error;
    if (::rename(prepared.temporary.c_str(), prepared.target.c_str()) != 0) {
        prepared.error = failure(prepared.shown, errno);
        discard_file_whole(prepared);
        return prepared.error;
    }
    prepared.temporary.clear();
    return {};
}

// The directory is synced so the new names survive a crash; the files are in place by now,
// so a directory that cannot be synced is not reported as a failed write.
void sync_directory(const std::string& directory) {
    if (const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace

std::string commit_file_whole(PreparedFile& prepared) {
    const bool renamed = !prepared.temporary.empty() && prepared.sync == FileSync::Synced;
    if (std::string why = rename_into_place(prepared); !why.empty()) return why;
    if (renamed) sync_directory(directory_of(prepared.target));
    return {};
}

std::string commit_files_whole(std::vector<PreparedFile>& files) {
    std::vector<std::string> directories;
    std::string why;
    for (PreparedFile& prepared : files) {
        const bool renamed = !prepared.temporary.empty() && prepared.sync == FileSync::Synced;
        if (why = rename_into_place(prepared); !why.empty()) break;
        const std::string directory = directory_of(prepared.target);
        if (renamed && std::find(directories.begin(), directories.end(), directory) == directories.end())
            directories.push_back(directory);
    }
    for (const std::string& directory : directories) sync_directory(directory);
    return why;
}

void discard_file_whole(PreparedFile& prepared) {
    if (!prepared.temporary.empty()) ::unlink(prepared.temporary.c_str());
    prepared.temporary.clear();
}

std::string replace_file_whole(const std::string& path, const WholeFileWriter& write, const std::string& shown,
                               FileSync sync) {
    if (injected_write_failure()) return "disk full";
    PreparedFile prepared = prepare_file_whole(path, write, shown, sync);
    return commit_file_whole(prepared);
}

std::string replace_file_whole(const std::string& path, std::string_view bytes, const std::string& shown) {
    const std::string& name = shown.empty() ? path : shown;
    return replace_file_whole(
        path, [&](int fd) { const int err = write_all_to(fd, bytes); return err == 0 ? std::string() : failure(name, err); }, name);
}

}  // namespace velmora
