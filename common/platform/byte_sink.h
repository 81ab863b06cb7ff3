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

// Appends to a host file (created when missing).
std::unique_ptr<ByteSink> open_append_sink(const std::string& host_path);
// Pipes into a shell command, started now.
std::unique_ptr<ByteSink> open_command_sink(const std::string& command);

// A printer port mapped by a setting: a file path (appended), "|command" (piped to a shell
// command, its own output sent to /dev/null), "pdf:FILE" (the virtual printer, see
// printer_spec.h), or when empty the default path. Never null.
std::unique_ptr<ByteSink> open_port_sink(const std::string& setting, const std::string& default_path);

// Hands on what every open sink holds (and lets each finish its output): the program's last
// act before it ends by a signal.
void flush_open_sinks();

}  // namespace velmora
