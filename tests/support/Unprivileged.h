#pragma once

#include <grp.h>
#include <unistd.h>

namespace rp::test {

/// The user a child process becomes to meet permissions as a player would: root passes every
/// permission check, so a folder the game may not write can only be shown to someone else.
constexpr uid_t kUnprivilegedUser = 65534;

/// In a forked child: leave root for the unprivileged user; a no-op for anyone else already.
/// False when root could not leave, and the test cannot show what it meant to.
inline bool BecomeUnprivileged() {
    if (geteuid() != 0) return true;
    return setgroups(0, nullptr) == 0 && setgid(kUnprivilegedUser) == 0 && setuid(kUnprivilegedUser) == 0;
}

}  // namespace rp::test
