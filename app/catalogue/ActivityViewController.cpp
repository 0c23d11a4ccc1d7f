/*
 * Loads a product list into a collection view, either page by page from a product address or in
 * one request for the customer's wish list. createProducts is the entry to both; the arrival
 * handlers append products and refresh the view, and the failure handlers schedule a retry. The
 * pair page and requestedPage decides whether a request is due. Each request carries the
 * generation it was started in, and resetList raises that number, so answers to an abandoned list
 * are dropped.
 */
#include "catalogue/ActivityViewController.h"

#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "core/StringExt.h"
#include "foundation/Localize.h"
#include "foundation/Timer.h"
#include "models/CustomerModel.h"
#include "ui/UICollectionViewExt.h"
#include "ui/UIViewOverlays.h"

namespace app {

namespace {

constexpr const char* kNoProducts = "کالایی یافت نشد.";
constexpr const char* kNoWishes = "کالایی پیدا نشد.";
constexpr int kMaxRetries = 3;

}  // namespace

// The two price entries share one key and differ only in their names. pageParameters takes the
// direction from the Persian word in the name, so rewording a name can lose the sort order.
const char* const ActivityViewController::kSortList =
    R"([{"key":"default","name":"پیشفرض","selected":true},{"key":"recent","name":"جدیدترین ها"},)"
    R"({"key":"bestseller","name":"پرفروشترین ها"},{"key":"price","name":"قیمت - نزولی"},)"
    R"({"key":"price","name":"قیمت - صعودی"}])";

// Page 1 against a requested page of 0 makes the next createProducts send a request. The container
// becomes none and not an empty list, which pageArrived reads as nothing having arrived yet.
void ActivityViewController::resetList() {
    ++generation_;
    page = 1;
    requestedPage = 0;
    ProductContainer.reset();
}

void ActivityViewController::createProducts(bool restart) {
    if (restart) {
        resetList();
        retry = 1;
    }
    // Stops a second request for the same page. Requesting page 1 sets both numbers to 1, and its
    // products move page to 2, so the next call goes ahead. A reply without products leaves them
    // equal, which ends the paging.
    if (requestedPage == page) return;
    if (showWishList) {
        LoadWishProduct();
        return;
    }
    auto parameters = pageParameters();
    requestedPage = page;
    // The handlers hold the screen, so it lives at least until the request is answered.
    auto self = sharedAs<ActivityViewController>();
    auto generation = generation_;
    FeedbackModel::shared().getRequest(
        pageAddress(), parameters,
        [self, generation](const kit::JSON& reply) { self->pageArrived(generation, reply); },
        [self, generation](const std::string&) { self->pageFailed(generation); });
}

std::map<std::string, std::string> ActivityViewController::pageParameters() const {
    std::map<std::string, std::string> parameters{{"page", std::to_string(page)}};
    if (SortOptions) {
        for (const auto& option : *SortOptions) {
            // The first selected option wins. Key "price" with the name "قیمت - صعودی" sends
            // sortby=price and order=asc; a name with neither direction word sends no order.
            if (!option.selected) continue;
            parameters["sortby"] = option.key;
            if (option.name.find("نزولی") != std::string::npos) parameters["order"] = "desc";
            if (option.name.find("صعودی") != std::string::npos) parameters["order"] = "asc";
            break;
        }
    }
    if (CategoryModel) parameters["category_id"] = std::to_string(CategoryModel->id);
    if (searchParameter) {
        auto found = searchParameter->find("Search");
        parameters["q"] = found == searchParameter->end() ? std::string() : found->second;
    }
    return parameters;
}

// A custom address takes precedence over the choice between credit products and all products; the
// page and filter parameters are sent with it as well.
std::string ActivityViewController::pageAddress() const {
    if (!StringExt::isBlank(customURL)) return customURL;
    return fullURL(creditsList ? GlobalVariables::Addresses::CreditProductsURL
                               : GlobalVariables::Addresses::ProductsURL);
}

void ActivityViewController::addProducts(std::vector<std::shared_ptr<ProductsModel>> products) {
    if (!ProductContainer) ProductContainer.emplace();
    for (auto& product : products) ProductContainer->push_back(std::move(product));
    // An empty view replaces the text that showEmpty may have put behind the list.
    if (auto collection = collectionView.lock())
        collection->setBackgroundView(kit::make<kit::UIView>(kit::CGRect::zero()));
}

void ActivityViewController::showEmpty(const std::string& text) {
    if (auto collection = collectionView.lock()) UICollectionViewExt::AddEmptyBackground(*collection, text);
}

void ActivityViewController::pageArrived(int generation, const kit::JSON& reply) {
    if (generation != generation_) return;
    auto products = ProductsModel::parse(reply["products"]);
    // The products may sit under "products", or the reply itself may be the list.
    if (!products) products = ProductsModel::parse(reply);
    if (products) {
        addProducts(std::move(*products));
        ++page;
    } else if (!ProductContainer) {
        // Shown just when no page has brought products; running out on a later page leaves the
        // list as it is.
        showEmpty(kit::localized(kNoProducts));
    }
    if (!CategoryModel && !searchParameter) addShoppingCart(false);
    UIViewExt::deleteActivityIndicatory(view());
    if (auto collection = collectionView.lock()) collection->reloadData();
    showMoreLoading(false);
}

void ActivityViewController::pageFailed(int generation) {
    if (generation != generation_) return;
    UIViewExt::deleteActivityIndicatory(view());
    showMoreLoading(false);
    if (!CategoryModel && !searchParameter) addShoppingCart(false);
    // Without this, createProducts would take the failed page for one already requested and the
    // retry would do nothing.
    requestedPage = 0;
    scheduleRetry(generation);
}

// Starting from 1, the count rises before the delay is worked out, so the waits are 4, 6 and 8
// seconds and a fourth failure is not retried. A successful page does not reset the count; a
// restart does.
void ActivityViewController::scheduleRetry(int generation) {
    if (retry > kMaxRetries) return;
    ++retry;
    // The timer holds the screen, so a retry still runs on a screen already left.
    auto self = sharedAs<ActivityViewController>();
    kit::Timer::scheduledTimer(retry * 2.0, false, [self, generation](kit::Timer&) {
        if (generation == self->generation_) self->createProducts(false);
    });
}

void ActivityViewController::LoadWishProduct() {
    // Ids 12 and 7 become "12,7", sent as one form field. With no ids there is nothing to ask for,
    // so the empty text is shown without a request.
    std::string ids;
    for (auto id : currentCustomer().WishList) {
        if (!ids.empty()) ids += ",";
        ids += std::to_string(id);
    }
    if (ids.empty()) {
        showEmpty(kit::localized(kNoWishes));
        UIViewExt::deleteActivityIndicatory(view());
        return;
    }
    auto self = sharedAs<ActivityViewController>();
    auto generation = generation_;
    FeedbackModel::shared().postRequest(
        fullURL(GlobalVariables::Addresses::ProductsListURL), kit::JSON::object({{"ids", kit::JSON(ids)}}),
        kit::ParameterEncoding::form,
        [self, generation](const kit::JSON& reply) { self->wishArrived(generation, reply); },
        [self, generation](const std::string&) { self->wishFailed(generation); });
}

void ActivityViewController::wishArrived(int generation, const kit::JSON& reply) {
    if (generation != generation_) return;
    if (reply["success"].exists() && reply["success"].boolValue()) {
        if (auto products = ProductsModel::parse(reply["data"])) {
            addProducts(std::move(*products));
            // The wish list comes in one piece and page is not advanced, so marking it as
            // requested keeps createProducts from appending the same products again.
            requestedPage = page;
            if (auto collection = collectionView.lock()) collection->reloadData();
        }
    }
    if (!ProductContainer || ProductContainer->empty()) showEmpty(kit::localized(kNoWishes));
    UIViewExt::deleteActivityIndicatory(view());
}

// requestedPage needs no reset here, because LoadWishProduct does not set it before the reply.
void ActivityViewController::wishFailed(int generation) {
    if (generation != generation_) return;
    if (!ProductContainer || ProductContainer->empty()) showEmpty(kit::localized(kNoWishes));
    UIViewExt::deleteActivityIndicatory(view());
    scheduleRetry(generation);
}

void ActivityViewController::showMoreLoading(bool show) {
    auto loading = activityindicatorContainer.lock();
    if (!loading) return;
    if (show) {
        // The view must be visible before the fade starts, or the animation would not be seen.
        loading->setHidden(false);
        kit::UIView::animate(0.1, [loading] { loading->setAlpha(1); });
        return;
    }
    std::weak_ptr<kit::UIView> weak = loading;
    kit::UIView::animate(
        0.1, [loading] { loading->setAlpha(0); },
        [weak](bool) {
            auto shown = weak.lock();
            // If the indicator was shown again during the fade, its alpha is no longer 0 and it
            // must not be hidden.
            if (shown && shown->alpha() == 0) shown->setHidden(true);
        });
}

}  // namespace app
