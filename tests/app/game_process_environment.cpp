#include <cstdlib>

namespace {

// The leak check that ends each sanitized run of the game scans the dynamic thread-local storage
// of every thread. For the GL driver's blocks this toolchain's sanitizer runtime sometimes derives
// a bogus range (it depends on where the heap placed the block) and its scan crashes, failing a
// sound run. Games started by these tests inherit this setting and skip that one scan; the heap
// and the stacks are still checked. The test program itself started before it is set.
const bool kGamesSkipThreadStorageScan = [] {
    setenv("LSAN_OPTIONS", "use_tls=0", 0);
    return true;
}();

}  // namespace
