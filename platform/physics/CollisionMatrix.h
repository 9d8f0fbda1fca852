#pragma once

#include <array>
#include <cstdint>

namespace rp {

/// Which of the 32 layers collide with which: row `a` holds bit `b` when layers a and b meet.
/// Always symmetric, and every pair meets until told otherwise. Contacts and triggers follow it:
/// a pair that does not meet never becomes a broadphase pair, so it costs nothing per step. Rays
/// and shape queries take the caller's mask instead; the character mover and the wheels read
/// their own layer's row.
class CollisionMatrix {
public:
    CollisionMatrix() { rows_.fill(0xffffffffu); }

    /// The layers `layer` meets, as bits.
    std::uint32_t Row(int layer) const { return rows_[static_cast<std::size_t>(layer & 31)]; }
    bool Meets(int a, int b) const { return (Row(a) >> static_cast<unsigned>(b & 31)) & 1u; }
    /// Sets the pair both ways round. Both layers must lie in 0..31.
    void Set(int a, int b, bool meet);
    bool operator==(const CollisionMatrix&) const = default;

private:
    std::array<std::uint32_t, 32> rows_;
};

}  // namespace rp
