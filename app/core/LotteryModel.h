#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/LotteryUserModel.h"
#include "net/JSON.h"

namespace app {

// A lottery with its dates, code counts, leader board and winners. Held by shared ownership.
class LotteryModel {
  public:
    std::string id;
    std::string name;
    std::string start_date;
    std::string end_date;
    bool active = false;
    std::int64_t total_codes = 0;
    std::int64_t used_codes = 0;
    std::int64_t unused_codes = 0;
    // Never empty: absent when there is nobody.
    std::optional<std::vector<std::shared_ptr<LotteryUserModel>>> leader_board;
    std::optional<std::vector<std::shared_ptr<LotteryUserModel>>> winners;

    LotteryModel() = default;
    // Any value that is not an object (the layout readers pass "") gives all defaults.
    explicit LotteryModel(const kit::JSON& json);

    // One lottery per element of a list; absent when that gives none.
    static std::optional<std::vector<std::shared_ptr<LotteryModel>>> arrayFrom(const kit::JSON& json);
};

}  // namespace app
