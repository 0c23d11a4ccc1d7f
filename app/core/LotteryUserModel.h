#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/JSON.h"

namespace app {

// A lottery participant on a leader board or among the winners. Held by shared ownership.
class LotteryUserModel {
  public:
    std::string id;
    std::string user;
    std::string ltid;
    std::string total_score;
    bool win = false;

    LotteryUserModel() = default;
    explicit LotteryUserModel(const kit::JSON& json);

    // One participant per element of a list; absent when that gives none.
    static std::optional<std::vector<std::shared_ptr<LotteryUserModel>>> arrayFrom(const kit::JSON& json);
};

}  // namespace app
