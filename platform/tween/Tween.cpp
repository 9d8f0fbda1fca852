/*
 * Forwards each call on a handle to its runner, naming the tween by id because entries move in
 * memory as the runner's list changes. An empty handle has a null runner, so its setters do
 * nothing and still chain.
 */
#include "platform/tween/Tween.h"

#include <utility>

#include "platform/tween/TweenRunner.h"

namespace rp {

Tween& Tween::SetEase(Ease ease) {
    if (runner_) runner_->SetEase(id_, ease);
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (runner_) runner_->SetDelay(id_, seconds);
    return *this;
}
Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (runner_) runner_->SetUnscaledTime(id_, unscaled);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> action) {
    if (runner_) runner_->SetOnComplete(id_, std::move(action));
    return *this;
}
void Tween::Kill(bool complete) {
    if (runner_) runner_->Kill(id_, complete);
}
bool Tween::IsActive() const { return runner_ && runner_->IsActive(id_); }

}  // namespace rp
