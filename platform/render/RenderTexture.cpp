/*
 * Gives each render texture a unique id, counted from 1, and raises sizes below 1 to 1.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <atomic>

namespace rp {

namespace {
std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), id_(NextId()) {}

}  // namespace rp
