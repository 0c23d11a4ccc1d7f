/*
 * Turns JSON elements into lottery participants, each in its own shared_ptr; the score stays text,
 * while win is read as a flag.
 */
#include "core/LotteryUserModel.h"

namespace app {

LotteryUserModel::LotteryUserModel(const kit::JSON& json)
    : id(json["id"].stringValue()),
      user(json["user"].stringValue()),
      ltid(json["ltid"].stringValue()),
      total_score(json["total_score"].stringValue()),
      win(json["win"].boolValue()) {}

std::optional<std::vector<std::shared_ptr<LotteryUserModel>>> LotteryUserModel::arrayFrom(
    const kit::JSON& json) {
    std::vector<std::shared_ptr<LotteryUserModel>> list;
    for (const auto& element : json.arrayValue()) list.push_back(std::make_shared<LotteryUserModel>(element));
    // This is what keeps the leader_board and winners of a parsed lottery from ever holding an
    // empty list.
    if (list.empty()) return std::nullopt;
    return list;
}

}  // namespace app
