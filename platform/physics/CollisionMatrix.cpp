/*
 * Writes a layer pair as two bits: Set(2, 5, false) clears bit 5 of row 2 and bit 2 of row 5.
 */
#include "platform/physics/CollisionMatrix.h"

namespace rp {

void CollisionMatrix::Set(int a, int b, bool meet) {
    auto set = [&](int row, int column) {
        std::uint32_t bit = 1u << static_cast<unsigned>(column);
        auto& r = rows_[static_cast<std::size_t>(row)];
        r = meet ? (r | bit) : (r & ~bit);
    };
    set(a & 31, b & 31);
    set(b & 31, a & 31);
}

}  // namespace rp
