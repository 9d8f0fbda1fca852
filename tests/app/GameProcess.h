#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/TempDir.h"

namespace rp::test {

struct RunResult {
    int exitCode = -1;
    std::string errors;  ///< what the program printed on standard error
};

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A program started with `args`, standard error kept in `errors`, without the environment
/// variables named in `unset`. Wait() collects it.
class Process {
public:
    Process(std::string program, std::vector<std::string> args, std::filesystem::path errors,
            const std::vector<std::string>& unset = {})
        : errors_(std::move(errors)) {
        child_ = fork();
        if (child_ == 0) {
            for (const auto& name : unset) unsetenv(name.c_str());
            // Relative paths the game writes land beside the errors, never in the build tree.
            if (chdir(errors_.parent_path().c_str()) != 0) _exit(126);
            int fd = open(errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, STDERR_FILENO);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            std::vector<char*> argv;
            argv.push_back(program.data());
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
    }
    RunResult Wait() {
        int status = 0;
        waitpid(child_, &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(errors_)};
    }

private:
    std::filesystem::path errors_;
    pid_t child_ = -1;
};

inline RunResult RunProgram(const TempDir& dir, std::string program, std::vector<std::string> args,
                            const std::vector<std::string>& unset = {}) {
    return Process(std::move(program), std::move(args), dir.path() / "stderr.txt", unset).Wait();
}

/// Runs the game binary itself with `args`, the way a player's shell or a CI job would.
inline RunResult RunGame(const TempDir& dir, std::vector<std::string> args) {
    return RunProgram(dir, RIDGEPORT_BINARY, std::move(args));
}

}  // namespace rp::test
