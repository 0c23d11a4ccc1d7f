#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/MKMapItem.h"
#include "services/MapCoordinates.h"
#include "uikit/Object.h"

namespace kit {

struct MKLocalSearchRequest {
    std::string naturalLanguageQuery;
    MKCoordinateRegion region;
};

struct MKLocalSearchResponse {
    std::vector<std::shared_ptr<MKMapItem>> mapItems;
};

// A place search by name inside a region, over the bundled gazetteer. As on the phone, a search that finds
// nothing ends with an error and no response.
class MKLocalSearch : public Object {
  public:
    // Exactly one of the two is set.
    using Completion = std::function<void(const std::shared_ptr<const MKLocalSearchResponse>& response,
                                          const std::optional<std::string>& error)>;

    explicit MKLocalSearch(MKLocalSearchRequest request) : request_(std::move(request)) {}

    const MKLocalSearchRequest& request() const { return request_; }
    // The completion runs on a later turn of the main run loop; the search keeps itself alive until then.
    // Searches started one after another are independent: none cancels another.
    void start(Completion completion);
    bool isSearching() const { return searching_; }

    static constexpr const char* kNotFound = "The operation couldn't be completed. (MKErrorDomain error 4.)";

  private:
    MKLocalSearchRequest request_;
    bool searching_ = false;
};

}  // namespace kit
