/*
 * Declares a plain value record in which even the points are text, so code that calculates with
 * them must convert them first.
 */
#pragma once

#include <string>

#include "net/JSON.h"

namespace app {

// The refer-a-friend texts and points.
struct IntroduceTofriendsModel {
    std::string status;
    std::string sidebar_title;
    std::string shared_text;
    std::string share_page_text;
    std::string referrer_point;
    std::string referred_user_point;

    IntroduceTofriendsModel() = default;
    explicit IntroduceTofriendsModel(const kit::JSON& json);
};

}  // namespace app
