#pragma once

#include <cstdint>

namespace rp {

/// A picture a camera draws into instead of the screen, for the user interface to show (a
/// character turning on a stand inside a menu). Its pixels live on the GPU, made the first time
/// a camera draws into it and freed some frames after the last owner lets it go.
class RenderTexture {
public:
    /// `width` and `height` in pixels, at least 1.
    RenderTexture(int width, int height);
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint64_t id() const { return id_; }
    /// The GL texture holding the last picture drawn; 0 until a camera has drawn one.
    std::uint32_t nativeTexture() const { return native_; }

private:
    friend class GlRenderer;
    int width_;
    int height_;
    std::uint64_t id_;
    std::uint32_t native_ = 0;
};

}  // namespace rp
