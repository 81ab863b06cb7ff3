// The piped printer command: bytes go to `sh -c command` through a pipe that this program
// never blocks on. While the command neither takes bytes nor ends, the sink waits in short
// steps and asks its StallWatch after each; a watch that gives up has the command ended, and
// the port fails with the reason.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include "common/platform/byte_sink.h"
#include "common/platform/child_process.h"

namespace velmora {
namespace {

constexpr int kLongestStepMs = 100;  // how long one wait of a stall lasts at most
constexpr int kEndGraceMs = 1000;    // a command given up on may end by itself this long

// The time a stall has lasted, at the port's clock speed.
class StallClock {
public:
    explicit StallClock(int speed) : speed_(std::max(1, speed)) {}
    void start() {
        if (!running_) began_ = std::chrono::steady_clock::now(), step_ms_ = 1;
        running_ = true;
    }
    bool running() const { return running_; }
    void stop() { running_ = false; }
    int elapsed_ms() const {
        const auto real = std::chrono::steady_clock::now() - began_;
        return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(real).count() * speed_);
    }
    // The next wait in real milliseconds: 1, 2, 4 ... up to the longest step, so a command
    // that ends at once costs a millisecond.
    int next_step_ms() {
        const int step = step_ms_;
        step_ms_ = std::max(1, std::min(2 * step_ms_, kLongestStepMs / speed_));
        return step;
    }

private:
    int speed_;
    bool running_ = false;
    int step_ms_ = 1;
    std::chrono::steady_clock::time_point began_{};
};

class CommandSink : public ByteSink {
public:
    CommandSink(const std::string& command, PortWaits waits)
        : command_(command), watch_(std::move(waits.watch)), clock_(waits.clock_speed) {
        std::signal(SIGPIPE, SIG_IGN);  // a command that stops reading fails the write instead
        child_ = start_child({"/bin/sh", "-c", command}, ChildOptions{.own_process_group = true});
        if (child_.pid < 0) {
            error_ = "the printer command can not start: " + command;
            return;
        }
        ::fcntl(child_.input_fd, F_SETFL, ::fcntl(child_.input_fd, F_GETFL) | O_NONBLOCK);
    }
    ~CommandSink() override { close(); }

protected:
    bool write_block(std::string_view bytes) override {
        if (child_.input_fd < 0) return false;
        while (!bytes.empty()) {
            const ssize_t put = ::write(child_.input_fd, bytes.data(), bytes.size());
            if (put > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(put));
                stall_over();
            } else if (put < 0 && errno == EAGAIN) {
                if (!wait_a_step(child_.input_fd)) return give_up();
            } else if (put < 0 && errno != EINTR) {
                // The command stopped reading: its exit status says why (it has ended, or
                // ends now that its input is closed).
                const int status = finish();
                if (ok()) error_ = status == 0 ? "the printer command stopped taking data: " + command_ : failure_text(status);
                return false;
            }
        }
        return true;
    }
    void release() override {
        if (child_.pid < 0) return;
        const int status = finish();
        if (status != 0 && ok()) error_ = failure_text(status);
    }

private:
    // Waits one step for the pipe to take bytes (fd) or for the command to end (no fd);
    // false when the watch gives up.
    bool wait_a_step(int fd) {
        clock_.start();
        pollfd writable{fd, POLLOUT, 0};
        ::poll(&writable, fd >= 0 ? 1 : 0, clock_.next_step_ms());
        return !(watch_ && watch_->gives_up(command_, clock_.elapsed_ms()));
    }
    void stall_over() {
        if (!clock_.running()) return;
        clock_.stop();
        if (watch_) watch_->resumed();
    }
    // Closes the command's input and waits for it to end; its wait status (0 when given up).
    int finish() {
        if (child_.input_fd >= 0) ::close(child_.input_fd);
        child_.input_fd = -1;
        int status = 0;
        while (!child_has_ended(child_.pid, &status))
            if (!wait_a_step(-1)) return give_up(), 0;
        forget_command();
        return status;
    }
    // Ends the command given up on (and what it started); the port fails with the reason.
    bool give_up() {
        end_child(child_.pid, true, kEndGraceMs);
        forget_command();
        error_ = "the printer command took nothing for a while and was ended: " + command_;
        return false;
    }
    void forget_command() {
        if (child_.input_fd >= 0) ::close(child_.input_fd);
        child_ = Child{};
        stall_over();
    }
    std::string failure_text(int status) const {
        // The shell answers 127 for a command it can not find.
        if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return "the printer command was not found: " + command_;
        if (WIFEXITED(status))
            return "the printer command failed (exit status " + std::to_string(WEXITSTATUS(status)) + "): " + command_;
        return "the printer command failed: " + command_;
    }

    std::string command_;
    std::shared_ptr<StallWatch> watch_;
    StallClock clock_;
    Child child_;
};

}  // namespace

std::unique_ptr<ByteSink> open_command_sink(const std::string& command, PortWaits waits) {
    return std::make_unique<CommandSink>(command, std::move(waits));
}

}  // namespace velmora
