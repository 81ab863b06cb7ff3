// Byte sinks for printer ports and report files: the block buffer, an appended host file,
// and a port's mapping (the piped command is in command_sink.cpp, the PDF in pdf_port.cpp).
// File writes count as writes for the file fault injection of the tests (dos_files.h), so
// a full disk can be shown for report files as for record files.
#include "common/platform/byte_sink.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/platform/dos_files.h"
#include "common/platform/pdf_port.h"
#include "common/platform/printer_spec.h"
#include "common/platform/whole_file.h"

namespace velmora {
namespace {

ByteSink* first_open_sink = nullptr;

class FileSink : public ByteSink {
public:
    explicit FileSink(const std::string& path) : path_(path) {
        fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) error_ = "can not open " + path + ": " + std::strerror(errno);
    }
    ~FileSink() override { close(); }

protected:
    bool write_block(std::string_view bytes) override {
        if (fd_ < 0) return false;
        if (injected_write_failure()) return failed("disk full writing " + path_);
        if (const int err = write_all_to(fd_, bytes); err != 0)
            return failed("can not write " + path_ + ": " + std::strerror(err));
        return true;
    }
    void release() override {
        if (fd_ < 0) return;
        if (::close(fd_) != 0 && ok()) error_ = "can not close " + path_ + ": " + std::strerror(errno);
        fd_ = -1;
    }

private:
    bool failed(std::string why) {
        error_ = std::move(why);
        return false;
    }
    std::string path_;
    int fd_ = -1;
};

}  // namespace

void BlockWriter::put(std::string_view bytes) {
    while (!bytes.empty() && error_ == 0) {
        const std::size_t take = std::min(bytes.size(), ByteSink::kBlockBytes - block_.size());
        if (block_.empty() && take == ByteSink::kBlockBytes) {
            write_block(bytes.substr(0, take));  // a whole block goes on without a copy
        } else {
            if (block_.capacity() < ByteSink::kBlockBytes) block_.reserve(ByteSink::kBlockBytes);
            block_.append(bytes.substr(0, take));
            if (block_.size() == ByteSink::kBlockBytes) {
                write_block(block_);
                block_.clear();
            }
        }
        bytes.remove_prefix(take);
    }
}

int BlockWriter::finish() {
    if (!block_.empty()) write_block(block_);
    block_.clear();
    return error_;
}

void BlockWriter::write_block(std::string_view bytes) {
    if (error_ == 0) error_ = injected_write_failure() ? ENOSPC : write_all_to(fd_, bytes);
}

ByteSink::ByteSink() {
    next_open_ = first_open_sink;
    if (first_open_sink) first_open_sink->previous_open_ = this;
    first_open_sink = this;
    buffer_ = std::make_unique_for_overwrite<char[]>(kBlockBytes);
}

// Derived sinks close in their own destructors; here the sink only leaves the open list.
ByteSink::~ByteSink() { leave_open_list(); }

void ByteSink::leave_open_list() {
    if (previous_open_) previous_open_->next_open_ = next_open_;
    else if (first_open_sink == this) first_open_sink = next_open_;
    if (next_open_) next_open_->previous_open_ = previous_open_;
    next_open_ = previous_open_ = nullptr;
}

void ByteSink::write_through(std::string_view bytes) {
    if (!ok()) return;
    // Fill the block, hand it on, and keep the rest (a long text goes on whole).
    const std::size_t room = kBlockBytes - used_;
    std::memcpy(buffer_.get() + used_, bytes.data(), room);
    used_ = kBlockBytes;
    bytes.remove_prefix(room);
    if (!flush()) return;
    if (bytes.size() >= kBlockBytes) {
        write_block(bytes);
        return;
    }
    if (!bytes.empty()) std::memcpy(buffer_.get(), bytes.data(), bytes.size());
    used_ = bytes.size();
}

bool ByteSink::flush() {
    if (used_ == 0 || !ok()) return ok();
    const bool written = write_block(std::string_view(buffer_.get(), used_));
    used_ = 0;
    return written;
}

std::string ByteSink::close() {
    if (closed_) return error_;
    flush();
    release();
    closed_ = true;
    leave_open_list();
    return error_;
}

void flush_open_sinks() {
    for (ByteSink* sink = first_open_sink; sink; sink = sink->next_open_) {
        sink->flush();
        sink->at_program_end();
    }
}

std::unique_ptr<ByteSink> open_append_sink(const std::string& host_path) {
    return std::make_unique<FileSink>(host_path);
}

std::unique_ptr<ByteSink> open_port_sink(const std::string& setting, const std::string& default_path,
                                         PortWaits waits) {
    if (setting.empty()) return open_append_sink(default_path);
    const PrinterSpec spec = parse_printer_spec(setting);
    switch (spec.kind) {
        case PrinterSpecKind::Pdf: return open_pdf_sink(spec.target);
        case PrinterSpecKind::Command: return open_command_sink(spec.target, std::move(waits));
        case PrinterSpecKind::File: break;
    }
    return open_append_sink(spec.target);
}

}  // namespace velmora
