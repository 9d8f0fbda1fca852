#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

namespace rp {

/// Timed input for a scenario played without hands. One event a line, `#` starts a comment:
///
///     <seconds> key down|up <KeyName>        e.g.  0.5 key down Space
///     <seconds> axis <AxisName> <value>      holds the axis at value (-1..1) until changed;
///                                            Horizontal, Vertical, "Mouse X" or "Mouse Y"
///     <seconds> tap <x> <y>                  press and release at a screen point
///     <seconds> drag <x0> <y0> <x1> <y1> <duration>
///     <seconds> scroll <notches>             turns the mouse wheel, positive away from the player
///     <seconds> quit                         end the run
///
/// Times are seconds of real time from the start; points are fractions of the screen, x from the
/// left edge and y from the bottom edge, 0 to 1. A drag that starts and ends at the same point
/// holds a press there for its duration (holding the fire button). A word in double quotes may
/// hold spaces. The first scene is built at the end of the first frame, so a tap at time 0 finds
/// no widgets yet.
class InputScript {
public:
    enum class Kind { Key, Axis, Tap, Drag, Scroll, Quit };
    struct Event {
        double time = 0;
        Kind kind = Kind::Key;
        KeyCode key = KeyCode::None;
        bool down = false;
        std::string axis;
        float value = 0;     ///< an axis value, or wheel notches
        Vector2 from, to;    ///< screen fractions
        float duration = 0;  ///< seconds, for drags
        int line = 0;
    };

    /// Parses `text`; on a malformed line returns nothing and sets `error` to
    /// "<name>:<line>: expected ..., found '...'", the found text cut short and escaped.
    [[nodiscard]] static std::optional<InputScript> Parse(std::string_view text, std::string_view name,
                                                          std::string& error);
    /// Reads and parses the file at `path`; a directory or an unreadable file is an error.
    [[nodiscard]] static std::optional<InputScript> Load(const std::string& path, std::string& error);

    /// Events by time; events of the same time keep their order in the file.
    const std::vector<Event>& events() const { return events_; }

private:
    std::vector<Event> events_;
};

}  // namespace rp
