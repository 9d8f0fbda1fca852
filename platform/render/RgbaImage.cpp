/*
 * Saves an RGBA picture as a PNG, using an stb writer compiled privately into this translation
 * unit.
 */
#include "platform/render/RgbaImage.h"

#include <cerrno>
#include <cstring>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace rp {

bool RgbaImage::WritePng(const std::string& path, std::string& error) const {
    if (empty()) {
        error = "no frame has been drawn";
        return false;
    }
    // Cleared so that an earlier call's error isn't reported; if it stays 0, the message names
    // only the path.
    errno = 0;
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        error = "cannot write '" + path + "'" + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

}  // namespace rp
