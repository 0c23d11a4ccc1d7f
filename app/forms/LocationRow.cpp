/*
 * Connects a location row to its map chooser: the row makes the controller when it is shown, and
 * the controller's dismiss callback pops it from the navigation stack.
 */
#include "forms/LocationRow.h"

#include "uikit/UINavigationController.h"

namespace app {

LocationRow::LocationRow(std::optional<std::string> tag, Build build)
    : PresenterRow(std::move(tag), std::move(build)) {
    presentationMode = kit::PresentationMode<MapViewController>::show(
        [] { return kit::make<MapViewController>(kit::RowControllerType::DismissCallback{}); },
        [](const std::shared_ptr<kit::UIViewController>& controller) {
            if (auto navigation = controller ? controller->navigationController() : nullptr)
                navigation->popViewController(true);
        });
    setDisplayValueFor(
        [](const std::optional<kit::CLLocationCoordinate2D>& value) -> std::optional<std::string> {
            // An unset row gives an empty text rather than no text.
            return value ? coordinateText(*value) : std::string();
        });
}

}  // namespace app
