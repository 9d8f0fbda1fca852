#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace rp {

/// A text label of the user interface.
class Text : public Component {
public:
    Text() { receivesFrameCalls_ = false; }

    const std::string& text() const { return text_; }
    void SetText(std::string value) { text_ = std::move(value); }
    Color color = Color::white();

private:
    std::string text_;
};

}  // namespace rp
