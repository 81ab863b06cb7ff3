// A raw byte sink: a printer port, a piped command or a report file. Nothing is translated.
// write() reports failure once through error(); later writes are dropped.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace velmora {

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void write(std::string_view bytes) = 0;
    // Flushes and closes; returns an empty string or what went wrong.
    virtual std::string close() = 0;
    const std::string& error() const { return error_; }
    bool ok() const { return error_.empty(); }

protected:
    std::string error_;
};

// Appends to a host file (created when missing).
std::unique_ptr<ByteSink> open_append_sink(const std::string& host_path);
// Pipes into a shell command, started now.
std::unique_ptr<ByteSink> open_command_sink(const std::string& command);

}  // namespace velmora
