#pragma once

#include <string>
#include <vector>

namespace kit {

// The effects log as the front end shows it and scripts check it. Opened addresses are "open", refused
// ones "refused"; every other kind keeps its own name ("share", "banner", …).
//
//   open "<address>" <destination>
//   refused "<address>"
//   <kind> <field> "<value>" …
class HostEffects {
  public:
    static std::vector<std::string> lines();
    // Whether some effect of the kind has a field equal to the text.
    static bool holds(const std::string& name, const std::string& text);
    // Whether `expect effect` knows the kind: "open", "refused" or a kind the effects log records.
    static bool isKind(const std::string& name);
};

}  // namespace kit
