// A raw byte sink: a printer port, a piped command or a report file. Nothing is translated.
// Bytes are gathered into whole blocks and handed on with few system calls: when a block is
// full, on flush() (before every wait for the person at the keyboard) and on close(). A
// failure is reported once through error(); later writes are dropped.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace velmora {

class ByteSink {
public:
    static constexpr std::size_t kBlockBytes = 64 * 1024;

    ByteSink(const ByteSink&) = delete;
    ByteSink& operator=(const ByteSink&) = delete;
    virtual ~ByteSink();

    void write(std::string_view bytes) {
        if (!try_buffer(bytes)) write_through(bytes);
    }
    // The fast part of write: true when the bytes were added to the block with room left.
    bool try_buffer(std::string_view bytes) {
        if (bytes.size() >= kBlockBytes - used_ || !ok()) return false;
        if (!bytes.empty()) std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());  // empty: maybe no pointer
        used_ += bytes.size();
        return true;
    }
    // Hands the buffered bytes on; false (with error()) when that failed.
    bool flush();
    // Flushes and closes; returns an empty string or what went wrong. Closing twice is harmless.
    std::string close();
    const std::string& error() const { return error_; }
    bool ok() const { return error_.empty(); }

protected:
    ByteSink();
    // Writes the bytes on; sets error_ and returns false when that failed.
    virtual bool write_block(std::string_view bytes) = 0;
    // Releases the file or the command; sets error_ when that reports a failure.
    virtual void release() = 0;
    // The program ends (by a signal) with the sink still open, after its last flush: a sink
    // whose output appears only when it closes makes it now.
    virtual void at_program_end() {}

    std::string error_;

private:
    friend void flush_open_sinks();
    void leave_open_list();
    // The slow path of write: the block fills, or the sink has failed.
    void write_through(std::string_view bytes);

    std::unique_ptr<char[]> buffer_;  // kBlockBytes
    std::size_t used_ = 0;
    bool closed_ = false;
    ByteSink* next_open_ = nullptr;  // the sinks not yet closed, for flush_open_sinks
    ByteSink* previous_open_ = nullptr;
};

// Bytes written to an open file in blocks of ByteSink::kBlockBytes, cut at every multiple
// of the block size from the start, each block one write for the test rig's file faults (an
// injected failure reads as a full disk). The first error is kept and later bytes dropped.
class BlockWriter {
public:
    explicit BlockWriter(int fd) : fd_(fd) {}
    void put(std::string_view bytes);
    // Writes what the last block holds; 0 or the errno of the first failure.
    int finish();

private:
    void write_block(std::string_view bytes);

    int fd_;
    int error_ = 0;
    std::string block_;
};

// What a piped printer command's sink does while the command neither takes bytes nor ends.
class StallWatch {
public:
    virtual ~StallWatch() = default;
    // Asked after every short wait of a stall with the time it has lasted; true gives up on
    // the command, which is then ended. Must not throw (a sink may close in a destructor).
    virtual bool gives_up(const std::string& command, int stalled_ms) = 0;
    // The command took bytes or ended after a stall had begun.
    virtual void resumed() {}
};

// How a port waits for its printer command: the watch (none: a stall is waited out) and how
// fast a stall's time counts (the rig's clock runs 10 times faster, so that its tests see a
// stall of seconds in a fraction of one).
struct PortWaits {
    std::shared_ptr<StallWatch> watch;
    int clock_speed = 1;
};

// Appends to a host file (created when missing).
std::unique_ptr<ByteSink> open_append_sink(const std::string& host_path);
// Pipes into a shell command, started now, in a process group of its own (a Ctrl-C meant
// for this program does not cut off what the command was given; a command given up on is
// ended with everything it started).
std::unique_ptr<ByteSink> open_command_sink(const std::string& command, PortWaits waits = {});

// A printer port mapped by a setting: a file path (appended), "|command" (piped to a shell
// command, its own output sent to /dev/null), "pdf:FILE" (the virtual printer, see
// pdf_port.h), or when empty the default path. Never null.
std::unique_ptr<ByteSink> open_port_sink(const std::string& setting, const std::string& default_path,
                                         PortWaits waits = {});

// Hands on what every open sink holds (and lets each finish its output): the program's last
// act before it ends by a signal.
void flush_open_sinks();

}  // namespace velmora
