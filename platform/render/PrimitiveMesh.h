#pragma once

#include <memory>

#include "platform/render/Mesh.h"

namespace rp {

/// The built-in shapes, centred on their object's origin: a 1 m cube; a cylinder and a capsule
/// 2 m tall and 1 m across along Y; a sphere 1 m across; a 10 m square plane facing up; a 1 m
/// square quad facing -Z (towards a camera that looks along +Z at it).
enum class PrimitiveType { Box, Cylinder, Capsule, Sphere, Plane, Quad };

/// One shared mesh per shape for the whole run, so every renderer of a shape batches together.
std::shared_ptr<const Mesh> PrimitiveMesh(PrimitiveType type);
/// The same shape with a fraction of the triangles, for things too far away to show its curves
/// (a tenth of the sphere's, a sixth of the capsule's); flat shapes are their own coarse version.
std::shared_ptr<const Mesh> CoarsePrimitiveMesh(PrimitiveType type);

}  // namespace rp
