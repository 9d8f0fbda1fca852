#pragma once

namespace rp {

class SceneObject;
class Transform;
struct CityLayout;
struct PhoneCallTimes;

/// Free play's phone calls on `holder` (the gameplay flow's phoneManager object): the call panel
/// on `hud`, the city's run points the missions draw their spots from, and the templates of a
/// mission's area, tracker and minimap mark.
void AddPhoneMissions(SceneObject& holder, Transform& hud, const CityLayout& city, const PhoneCallTimes& times);

}  // namespace rp
