#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rp {

/// Grid position of a tile; y counts along world Z.
struct NavTileKey {
    int x = 0;
    int y = 0;
    bool operator==(const NavTileKey&) const = default;
    std::uint64_t packed() const {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
    }
};

/// What one tile's build needs: the triangles near the tile, copied so a worker thread owns them.
struct NavTileInput {
    NavTileKey key;
    std::uint64_t generation = 0;  ///< stale results (geometry changed since) are dropped
    float bmin[3] = {};            ///< tile bounds without the border, metres
    float bmax[3] = {};
    std::vector<float> verts;                ///< x, y, z per vertex
    std::vector<int> tris;                   ///< three per triangle
    std::vector<unsigned char> walkable;     ///< per triangle: 1 may be walked, 0 only blocks
    std::vector<float> volumeVerts;          ///< x, y, z per footprint corner of every volume
    std::vector<int> volumeSizes;            ///< corners per volume, in order
    std::vector<float> volumeHeights;        ///< ymin, ymax per volume
    std::vector<unsigned char> volumeAreas;  ///< per volume: 0 walked by nobody, else its ground's area
};

/// Finished tile in Detour's format. Owns the buffer until the navigation mesh takes it.
class NavTileData {
public:
    NavTileData() = default;
    NavTileData(unsigned char* data, int size) : data_(data), size_(size) {}
    NavTileData(NavTileData&& o) noexcept : data_(o.data_), size_(o.size_) {
        o.data_ = nullptr;
        o.size_ = 0;
    }
    NavTileData& operator=(NavTileData&& o) noexcept;
    NavTileData(const NavTileData&) = delete;
    NavTileData& operator=(const NavTileData&) = delete;
    ~NavTileData();

    bool empty() const { return data_ == nullptr; }
    int size() const { return size_; }
    /// Hands the buffer over; the caller frees it (or lets the navigation mesh do so).
    unsigned char* Release() {
        unsigned char* d = data_;
        data_ = nullptr;
        size_ = 0;
        return d;
    }

private:
    unsigned char* data_ = nullptr;
    int size_ = 0;
};

/// A tile as it comes back from a builder.
struct NavTileResult {
    NavTileKey key;
    std::uint64_t generation = 0;
    NavTileData data;     ///< empty when nothing on the tile can be walked
    std::string failure;  ///< set when the build failed; the tile then stays as it was
};

}  // namespace rp
