// Replacing a file as a whole. A regular file (or a new one) is written to a temporary file
// in its directory, synced and renamed over it, so nobody sees it half-written; a symbolic
// link is followed to its file (the link stays); a device or pipe is written in place, since
// a rename would replace the node itself. Every failure comes back as a text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Writes the whole contents to fd; returns an empty string or what went wrong.
using WholeFileWriter = std::function<std::string(int fd)>;

// Where the bytes for a path end up: the file its chain of links leads to (which may not
// exist yet), and whether that is a device or pipe written in place.
struct WholeFileTarget {
    std::string path;
    bool in_place = false;
    std::string error;
};
WholeFileTarget resolve_whole_file_target(const std::string& path, const std::string& shown = {});

// Whether a new version is synced to the disk before its rename, and its directory after:
// the user's own data and settings are. A derived file, made again from the data files at
// any time (a sort's work files), is not; the rename still keeps a failed write from
// replacing the old version.
enum class FileSync { Synced, Unsynced };

// A new version written beside its target but not yet in place (temporary is empty once
// committed or discarded, and for a device or pipe, which prepare already wrote).
struct PreparedFile {
    std::string target;
    std::string temporary;
    std::string shown;
    std::string error;
    FileSync sync = FileSync::Synced;
};
PreparedFile prepare_file_whole(const std::string& path, const WholeFileWriter& write, const std::string& shown = {},
                                FileSync sync = FileSync::Synced);
// Renames the temporary file over the target; returns an empty string or what went wrong
// (the temporary file is then removed).
std::string commit_file_whole(PreparedFile& prepared);
// Renames each in turn, up to the first failure, whose text it returns; each directory is
// synced once, after the renames (the files of one run stand in place together), where a
// synced file went.
std::string commit_files_whole(std::vector<PreparedFile>& files);
void discard_file_whole(PreparedFile& prepared);

// Both steps at once. shown names the file in messages ("cannot write <shown>: <why>"); it
// defaults to path. The test rig's injected faults count it as one write ("disk full").
std::string replace_file_whole(const std::string& path, const WholeFileWriter& write, const std::string& shown = {},
                               FileSync sync = FileSync::Synced);
std::string replace_file_whole(const std::string& path, std::string_view bytes, const std::string& shown = {});

// Writes all of bytes to fd, retrying short writes; returns 0 or the errno.
int write_all_to(int fd, std::string_view bytes);
// Appends to out what fd holds up to its end; returns 0 or the errno of a failed read.
int read_all_from(int fd, std::string& out);

}  // namespace velmora
