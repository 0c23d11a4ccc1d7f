// The delivery day and time pickers of the checkout: the receive choices, and the send choices asked for
// with the chosen receive slot.
#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "forms/NewRegisterVC.h"
#include "foundation/Localize.h"
#include "ui/UIColorExt.h"
#include "ui/UIFontExt.h"
#include "ui/UIViewOverlays.h"

namespace app {

namespace {

using UIColorExt::my;
using UIFontExt::mediumFont;

// The tags of one direction's two rows. Receiving and sending share the methods below, and the
// receive flag picks the tags, the reply and the stored choices together.
struct DeliveryTags {
    const char* day;
    const char* time;
};
constexpr DeliveryTags kReceive{"row_shop_receive_days", "row_shop_receive_time"};
constexpr DeliveryTags kSend{"row_shop_send_days", "row_shop_send_time"};

const DeliveryTags& tagsFor(bool receive) {
    return receive ? kReceive : kSend;
}

const ShopSettings& settings() {
    return GlobalVariables::shared().ShopSetting;
}

// The titles come from the shop settings, not from the replies, so they are there before a request
// is answered. If the settings lack the model, both rows of that direction get the same fallback
// title.
std::string rowTitle(bool receive, bool day) {
    const auto& model = receive ? settings().shop_receive_time : settings().shop_send_time;
    if (!model) return kit::localized("زمان رجوع مسئول ");
    return day ? model->day_label : model->time_label;
}

// A missing reply and a reply without options both become an empty list, so callers need only
// check the size or search it. The result is a copy and stays valid when a later reply replaces
// the model.
std::vector<ShopSendReceiveTimeOptionsModel> optionsOf(const std::optional<ShopSendReceiveTimeModel>& model) {
    return model && model->options ? *model->options : std::vector<ShopSendReceiveTimeOptionsModel>{};
}

std::vector<ShopSendReceiveTimeTimesModel> timesOf(const ShopSendReceiveTimeOptionsModel& option) {
    return option.times.value_or(std::vector<ShopSendReceiveTimeTimesModel>{});
}

// Rows know only the chosen text, so positions are recovered by name. With equal names the first
// wins: in "A", "B", "A" the name "A" gives 0 even if the third was tapped. A missing or unknown
// name gives no position.
template <class Item>
std::optional<int> firstNamed(const std::vector<Item>& items, const std::optional<std::string>& name) {
    if (!name) return std::nullopt;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == *name) return static_cast<int>(i);
    }
    return std::nullopt;
}

}  // namespace

void NewRegisterVC::appendDeliveryRows(bool receive) {
    std::weak_ptr<NewRegisterVC> weak = sharedAs<NewRegisterVC>();
    for (const bool day : {true, false}) {
        const char* tag = day ? tagsFor(receive).day : tagsFor(receive).time;
        auto row =
            kit::make<kit::PickerInlineRow>(std::nullopt, [receive, day, tag](kit::PickerInlineRow& row) {
                row.setTitle(rowTitle(receive, day));
                row.setTag(tag);
            });
        row->cellSetup([weak, receive, day](const auto& cell, const auto& row) {
            row->add(kit::RuleRequired<std::string>());
            // The required rule is checked when validation is asked for, not while the customer is
            // still choosing.
            row->setValidationOptions(kit::ValidationOptions::onDemand);
            row->setTitle(rowTitle(receive, day));
            // A reply may arrive before the cell exists, so the day row takes its options from
            // what is already loaded. The time row gets none here, because its slots depend on the
            // chosen day and are set in receiveDayChanged.
            if (auto screen = weak.lock(); screen && day) {
                std::vector<std::string> names;
                for (const auto& option :
                     optionsOf(receive ? screen->shop_receive_times : screen->shop_send_times))
                    names.push_back(option.name);
                row->setOptions(std::move(names));
            }
            cell->titleLabel()->setFont(mediumFont());
            cell->detailTextLabel()->setFont(mediumFont());
        });
        row->cellUpdate([](const auto& cell, const auto&) {
            cell->titleLabel()->setFont(mediumFont());
            cell->titleLabel()->setTextColor(UIColorExt::color(my::blacklight, "88"));
            cell->detailTextLabel()->setFont(mediumFont());
        });
        // A day change refills the time row; a time change stores the slot and, when receiving,
        // asks for new send times.
        row->onChange([weak, receive, day](const auto&) {
            auto screen = weak.lock();
            if (!screen) return;
            if (day) {
                screen->receiveDayChanged(receive);
            } else {
                screen->receiveTimeChanged(receive);
            }
        });
        form()->lastSection()->append(row);
    }
}

void NewRegisterVC::ShopReceiveTime() {
    if (auto row = form()->rowBy(kReceive.day)) UIViewExt::showActivityIndicatory(row->baseCell());
    // The strong pointer keeps the screen alive until the request is over.
    auto screen = sharedAs<NewRegisterVC>();
    FeedbackModel::shared().getRequest(
        fullURL(GlobalVariables::Addresses::CheckoutReceiveTime), {},
        [screen](const kit::JSON& reply) {
            // Stored before it is applied, because receiveDayChanged reads the days from this
            // member and not from the model passed along.
            screen->shop_receive_times = ShopSendReceiveTimeModel(reply["data"]);
            screen->applyDeliveryReply(true, *screen->shop_receive_times);
        },
        [](const std::string&) {});
}

void NewRegisterVC::ShopSendBackTime() {
    // With sending switched off this does nothing, so receiveTimeChanged can call it without a
    // check of its own.
    if (!settings().time_to_send_order_enable) return;
    FeedbackModel::QueryParameters parameters;
    const auto days = optionsOf(shop_receive_times);
    // Both positions must lie inside the loaded lists; otherwise the request goes out without
    // parameters. Day 1 and time 0, for example, send the second option's day_of_week with the
    // "from" and "to" of its first slot.
    if (checkout_receiveDay && checkout_receiveTime && *checkout_receiveDay >= 0 &&
        *checkout_receiveDay < static_cast<int>(days.size())) {
        const auto& day = days[static_cast<std::size_t>(*checkout_receiveDay)];
        const auto slots = timesOf(day);
        if (*checkout_receiveTime >= 0 && *checkout_receiveTime < static_cast<int>(slots.size())) {
            const auto& slot = slots[static_cast<std::size_t>(*checkout_receiveTime)];
            parameters = {
                {"day_of_week", std::to_string(day.day_of_week)}, {"from", slot.form}, {"to", slot.to}};
        }
    }
    if (auto row = form()->rowBy(kSend.day)) UIViewExt::showActivityIndicatory(row->baseCell());
    auto screen = sharedAs<NewRegisterVC>();
    // Two quick receive choices send requests 1 and 2 and leave the counter at 2. Reply 1 is
    // dropped whether it comes before or after reply 2.
    const std::uint64_t serial = ++sendRequestSerial_;
    FeedbackModel::shared().getRequest(
        fullURL(GlobalVariables::Addresses::CheckoutSendTime), parameters,
        [screen, serial](const kit::JSON& reply) {
            // A reply to an older receive choice would fill the rows with the wrong days.
            if (serial != screen->sendRequestSerial_) return;
            screen->shop_send_times = ShopSendReceiveTimeModel(reply["data"]);
            screen->applyDeliveryReply(false, *screen->shop_send_times);
        },
        [](const std::string&) {});
}

// Puts a reply's days in the day row and selects the first, which leads on to the slots through
// receiveDayChanged. If the form has no such row, the reply stays stored but nothing is selected.
void NewRegisterVC::applyDeliveryReply(bool receive, const ShopSendReceiveTimeModel& model) {
    auto row = form()->rowBy<kit::PickerInlineRow>(tagsFor(receive).day);
    if (!row) return;
    std::vector<std::string> names;
    for (const auto& option : model.options.value_or(std::vector<ShopSendReceiveTimeOptionsModel>{}))
        names.push_back(option.name);
    // Copied out before the move below gives the list away.
    const std::string first = names.empty() ? std::string() : names.front();
    row->setOptions(std::move(names));
    // The same first name again still refreshes the slots and positions from the new reply.
    if (row->value() == first) {
        receiveDayChanged(receive);
    } else {
        // The row's change handler calls receiveDayChanged from here, so the method isn't called
        // directly in this branch.
        row->setValue(first);
    }
    row->updateCell();
    UIViewExt::deleteActivityIndicatory(row->baseCell());
}

// Turns the chosen day's name into its position, selects that day's first slot and refills the
// time row. An unknown name or a missing row returns before the stored choices are touched.
void NewRegisterVC::receiveDayChanged(bool receive) {
    const auto days = optionsOf(receive ? shop_receive_times : shop_send_times);
    auto dayRow = form()->rowBy<kit::PickerInlineRow>(tagsFor(receive).day);
    auto position = firstNamed(days, dayRow ? dayRow->value() : std::nullopt);
    if (!position) return;
    auto timeRow = form()->rowBy<kit::PickerInlineRow>(tagsFor(receive).time);
    if (!timeRow) return;
    const auto slots = timesOf(days[static_cast<std::size_t>(*position)]);
    auto& dayChoice = receive ? checkout_receiveDay : checkout_sendDay;
    auto& timeChoice = receive ? checkout_receiveTime : checkout_sendTime;
    // Both choices are written before the time row changes, because its handler,
    // receiveTimeChanged, looks up the slot under the stored day. Picking the third day with slots
    // "9-12" and "12-15" stores day 2 and time 0, then shows "9-12". A day without slots stores no
    // time and shows an empty text.
    dayChoice = position;
    timeChoice = slots.empty() ? std::nullopt : std::optional<int>(0);
    std::vector<std::string> names;
    for (const auto& slot : slots) names.push_back(slot.name);
    const std::string first = names.empty() ? std::string() : names.front();
    // Days often name their slots alike; the new day's first slot still counts as a new choice.
    const bool sameName = timeRow->value() == first;
    // The old text had to be compared before this point, as setValue below makes the two equal. If
    // both days begin with "9-12", the explicit call at the end stands in for the change, and the
    // send times follow the new day.
    timeRow->setOptions(names);
    timeRow->setValue(first);
    timeRow->reload();
    if (sameName) receiveTimeChanged(receive);
}

// Stores the position of the chosen slot within the stored day. A day outside the current list or
// a name that the day doesn't have leaves the earlier choice in place.
void NewRegisterVC::receiveTimeChanged(bool receive) {
    const auto& dayChoice = receive ? checkout_receiveDay : checkout_sendDay;
    if (!dayChoice) return;
    const auto days = optionsOf(receive ? shop_receive_times : shop_send_times);
    if (*dayChoice < 0 || *dayChoice >= static_cast<int>(days.size())) return;
    auto timeRow = form()->rowBy<kit::PickerInlineRow>(tagsFor(receive).time);
    auto position = firstNamed(timesOf(days[static_cast<std::size_t>(*dayChoice)]),
                               timeRow ? timeRow->value() : std::nullopt);
    if (!position) return;
    (receive ? checkout_receiveTime : checkout_sendTime) = position;
    // Only a receive slot asks for send times. A send reply also passes through here when its
    // first slot is selected, so asking for both directions would turn each reply into another
    // request.
    if (receive) ShopSendBackTime();
}

}  // namespace app
