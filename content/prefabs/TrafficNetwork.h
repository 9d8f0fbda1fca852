#pragma once

namespace rp {

class Scene;
struct CityLayout;

/// Gives a built district's traffic markers their working parts: a Node on every traffic node,
/// a WaysControl with its signal cycle on every junction, and a TrafficLight with three lamps on
/// every signal.
void WireTrafficNetwork(Scene& district, const CityLayout& layout);

}  // namespace rp
