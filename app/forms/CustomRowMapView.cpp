/*
 * Registers a nib that builds a 375 by 200 view filled by a map. The first call registers it;
 * later calls find the name and return.
 */
#include "forms/CustomRowMapView.h"

#include "uikit/UINib.h"

namespace app {

namespace {

constexpr const char* kNib = "CustomRowMapView";

}  // namespace

void CustomRowMapView::registerNib() {
    if (kit::UINib::exists(kNib)) return;
    kit::UINib::registerNib(kNib, {.build =
                                       [](const std::shared_ptr<kit::Object>&) {
                                           auto view = kit::make<CustomRowMapView>(kit::Coder{});
                                           view->setFrame({0, 0, 375, 200});
                                           auto shown = kit::make<kit::MKMapView>(view->bounds());
                                           // Being a subview keeps the map alive once the builder
                                           // returns, as the member set next is only a weak
                                           // reference.
                                           view->addSubview(shown);
                                           view->map = shown;
                                           return kit::NibContents::Objects{view};
                                       },
                                   .connect = {}});
}

}  // namespace app
