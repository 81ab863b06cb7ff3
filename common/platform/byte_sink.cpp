// Byte sinks for printer ports and report files: an appended host file or a piped command.
#include "common/platform/byte_sink.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <cerrno>

namespace velmora {
namespace {

class FileSink : public ByteSink {
public:
    explicit FileSink(const std::string& path) : path_(path) {
        file_ = std::fopen(path.c_str(), "ab");
        if (!file_) error_ = "cannot open " + path + ": " + std::strerror(errno);
    }
    ~FileSink() override { close(); }
    void write(std::string_view bytes) override {
        if (!file_ || !ok()) return;
        if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
            error_ = "cannot write " + path_ + ": " + std::strerror(errno);
    }
    std::string close() override {
        if (file_) {
            if (std::fclose(file_) != 0 && ok()) error_ = "cannot write " + path_ + ": " + std::strerror(errno);
            file_ = nullptr;
        }
        return error_;
    }

private:
    std::string path_;
    std::FILE* file_ = nullptr;
};

class CommandSink : public ByteSink {
public:
    explicit CommandSink(const std::string& command) : command_(command) {
        std::signal(SIGPIPE, SIG_IGN);
        pipe_ = ::popen(command.c_str(), "w");
        if (!pipe_) error_ = "cannot start printer command: " + command;
    }
    ~CommandSink() override { close(); }
    void write(std::string_view bytes) override {
        if (!pipe_ || !ok()) return;
        if (std::fwrite(bytes.data(), 1, bytes.size(), pipe_) != bytes.size())
            error_ = "printer command stopped taking data: " + command_;
    }
    std::string close() override {
        if (pipe_) {
            const int status = ::pclose(pipe_);
            pipe_ = nullptr;
            if (status != 0 && ok()) error_ = "printer command failed: " + command_;
        }
        return error_;
    }

private:
    std::string command_;
    std::FILE* pipe_ = nullptr;
};

}  // namespace

std::unique_ptr<ByteSink> open_append_sink(const std::string& host_path) {
    return std::make_unique<FileSink>(host_path);
}

std::unique_ptr<ByteSink> open_command_sink(const std::string& command) {
    return std::make_unique<CommandSink>(command);
}

}  // namespace velmora
