#include "services/MKLocalSearch.h"

#include "foundation/RunLoop.h"
#include "services/PlaceGazetteer.h"

namespace kit {

void MKLocalSearch::start(Completion completion) {
    searching_ = true;
    auto self = sharedAs<MKLocalSearch>();
    RunLoop::main().post([self, completion = std::move(completion)] {
        self->searching_ = false;
        const auto found =
            PlaceGazetteer::shared().search(self->request_.naturalLanguageQuery, self->request_.region);
        if (!completion) return;
        if (found.empty()) {
            completion(nullptr, std::string(kNotFound));
            return;
        }
        auto response = std::make_shared<MKLocalSearchResponse>();
        for (const auto& placemark : found) response->mapItems.push_back(make<MKMapItem>(placemark));
        completion(response, std::nullopt);
    });
}

}  // namespace kit
