#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kit {

// One line of the terminal front end or of a script.
struct HostCommand {
    enum class Kind {
        nothing,  // a blank line or a comment
        dump,
        tapText,
        tapTag,
        tapNumber,
        type,
        focus,
        enter,  // the return key of the focused field
        select,
        scroll,  // text "down" or "up"; number: rows, 0 for a page
        pull,    // the pull-to-refresh of the top list
        back,
        tab,
        menu,  // opens the side drawer, or closes the one that is open
        wait,
        push,
        activate,  // the app comes back to the front, as from the browser
        effects,
        quit,
        help,
        expectScreen,
        expectText,
        expectNoText,
        expectEffect,  // name: the effect ("open", "refused", "share", …); text: a value of it
        scan,          // text: a code, or an image file to read one from
        pick,          // number: the picker sheet's row; text "cancel" cancels it
        swipe,         // section and number: the row; text: the action's title, or its number from 1
        locate,        // latitude and longitude: a position fix; text "fail": the fix fails
        pan,           // text "down" or "up": a drag of the view that takes drags
        rate,          // number: the star of the settable rating on screen a finger taps
    };

    Kind kind = Kind::nothing;
    // The text, class name or file the command names.
    std::string text;
    // The effect `expect effect` names.
    std::string name;
    // The tag, control number, tab index, or the row of `select`, `pick` and `swipe`.
    int number = 0;
    // The section of `select` and `swipe`; 0 when only the row was given.
    int section = 0;
    double seconds = 0;
    // The fix of `locate`, in degrees.
    double latitude = 0;
    double longitude = 0;

    bool operator==(const HostCommand&) const = default;
};

struct HostCommandResult {
    HostCommand command;
    std::optional<std::string> error;
};

// Parses one line. Words are split on spaces; a text in double quotes may hold spaces, and \" and \\ stand
// for a quote and a backslash inside it. A line whose first word starts with '#' is a comment.
[[nodiscard]] HostCommandResult parseHostCommand(std::string_view line);

// The commands, one a line, for `help`.
std::string hostCommandHelp();

}  // namespace kit
