#include "platform/app/WebOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string>

#include "platform/app/Debug.h"
#include "platform/app/Engine.h"

extern char** environ;

namespace rp {

bool WebOpener::IsWebAddress(std::string_view address) {
    std::string_view rest;
    if (address.starts_with("https://")) {
        rest = address.substr(8);
    } else if (address.starts_with("http://")) {
        rest = address.substr(7);
    } else {
        return false;
    }
    if (rest.empty()) return false;
    for (unsigned char c : address) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

bool WebOpener::Open(std::string_view address) {
    if (!IsWebAddress(address)) {
        Debug::LogWarning("Not opening '{}': only http and https addresses are opened", address);
        return false;
    }
    Engine* engine = Engine::TryCurrent();
    if (!engine || engine->settings().headless) {
        Debug::Log("Open address {}", address);
        return true;
    }
    // The opener hands the page to the browser and ends; the frame does not wait for it, so the
    // ones that ended since the last press are reaped here.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    std::string program = "xdg-open";
    std::string argument(address);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Debug::LogWarning("Cannot open '{}': {}", address, std::strerror(error));
        return false;
    }
    return true;
}

}  // namespace rp
