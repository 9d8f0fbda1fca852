#pragma once

#include <cstdint>
#include <utility>

namespace rp {

/// Shared record of whether an engine object still exists. Handles keep the record alive after
/// the object is gone so they can answer "destroyed" safely. Single-threaded by design: every
/// game object lives on the main thread, so the count is a plain integer.
struct LifeToken {
    std::uint32_t refs = 1;
    bool alive = true;
};

/// Counted reference to a LifeToken.
class LifeHandle {
public:
    LifeHandle() = default;
    static LifeHandle Create() { return LifeHandle(new LifeToken{}); }

    LifeHandle(const LifeHandle& o) : token_(o.token_) {
        if (token_) ++token_->refs;
    }
    LifeHandle(LifeHandle&& o) noexcept : token_(std::exchange(o.token_, nullptr)) {}
    LifeHandle& operator=(LifeHandle o) noexcept {
        std::swap(token_, o.token_);
        return *this;
    }
    ~LifeHandle() {
        if (token_ && --token_->refs == 0) delete token_;
    }

    bool alive() const { return token_ != nullptr && token_->alive; }
    void MarkDead() {
        if (token_) token_->alive = false;
    }
    bool operator==(const LifeHandle& o) const { return token_ == o.token_; }

private:
    explicit LifeHandle(LifeToken* t) : token_(t) {}
    LifeToken* token_ = nullptr;
};

}  // namespace rp
