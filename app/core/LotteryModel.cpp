/*
 * Builds lotteries from JSON, passing the leader_board and winners members on to
 * LotteryUserModel::arrayFrom, so one reply object becomes a small tree of shared records.
 */
#include "core/LotteryModel.h"

namespace app {

LotteryModel::LotteryModel(const kit::JSON& json)
    : id(json["id"].stringValue()),
      name(json["name"].stringValue()),
      start_date(json["start_date"].stringValue()),
      end_date(json["end_date"].stringValue()),
      active(json["active"].boolValue()),
      total_codes(json["total_codes"].intValue()),
      used_codes(json["used_codes"].intValue()),
      unused_codes(json["unused_codes"].intValue()),
      leader_board(LotteryUserModel::arrayFrom(json["leader_board"])),
      winners(LotteryUserModel::arrayFrom(json["winners"])) {}

std::optional<std::vector<std::shared_ptr<LotteryModel>>> LotteryModel::arrayFrom(const kit::JSON& json) {
    std::vector<std::shared_ptr<LotteryModel>> list;
    for (const auto& element : json.arrayValue()) list.push_back(std::make_shared<LotteryModel>(element));
    // Turns an empty result into nullopt, so a caller that receives a list may read its first
    // element without a size check.
    if (list.empty()) return std::nullopt;
    return list;
}

}  // namespace app
