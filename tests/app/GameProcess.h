#pragma once

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"

namespace rp::test {

struct RunResult {
    int exitCode = -1;
    std::string errors;  ///< what the program printed on standard error
    bool timedOut = false;
};

/// How a program is started: environment variables it starts without (`unset`) or with the
/// given values (`set`), and whether it runs as a user without privileges.
struct LaunchOptions {
    std::vector<std::string> unset;
    std::vector<std::pair<std::string, std::string>> set;
    bool unprivileged = false;
};

/// A program started with `args`, standard error kept in `errors`, in the tests' environment
/// changed by `options`. Wait() or WaitAtMost() collects it.
class Process {
public:
    Process(std::string program, std::vector<std::string> args, std::filesystem::path errors,
            const LaunchOptions& options = {})
        : errors_(std::move(errors)) {
        child_ = fork();
        if (child_ == 0) {
            for (const auto& name : options.unset) unsetenv(name.c_str());
            for (const auto& [name, value] : options.set) setenv(name.c_str(), value.c_str(), 1);
            // Relative paths the game writes land beside the errors, never in the build tree.
            if (chdir(errors_.parent_path().c_str()) != 0) _exit(126);
            int fd = open(errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, STDERR_FILENO);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            if (options.unprivileged && !BecomeUnprivileged()) _exit(126);
            std::vector<char*> argv;
            argv.push_back(program.data());
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    Process(Process&& o) noexcept : errors_(std::move(o.errors_)), child_(std::exchange(o.child_, -1)) {}
    /// A program nobody waited for (a test that stopped at a failed check) is stopped and reaped,
    /// so it neither outlives the test nor writes into a folder being removed.
    ~Process() {
        if (child_ <= 0) return;
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }

    RunResult Wait() {
        int status = 0;
        waitpid(std::exchange(child_, -1), &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(errors_)};
    }
    /// Wait(), but a program still running after `limit` is killed and reported as timed out:
    /// for starts that may hang, which is the fault a test looks for.
    RunResult WaitAtMost(std::chrono::seconds limit) {
        int status = 0;
        auto deadline = std::chrono::steady_clock::now() + limit;
        bool timedOut = false;
        while (waitpid(child_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(child_, SIGKILL);
                waitpid(child_, &status, 0);
                timedOut = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        child_ = -1;
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(errors_), timedOut};
    }

private:
    std::filesystem::path errors_;
    pid_t child_ = -1;
};

inline RunResult RunProgram(const TempDir& dir, std::string program, std::vector<std::string> args,
                            const LaunchOptions& options = {}) {
    return Process(std::move(program), std::move(args), dir.path() / "stderr.txt", options).Wait();
}

/// Runs the game binary itself with `args`, the way a player's shell or a CI job would.
inline RunResult RunGame(const TempDir& dir, std::vector<std::string> args) {
    return RunProgram(dir, RIDGEPORT_BINARY, std::move(args));
}

}  // namespace rp::test
