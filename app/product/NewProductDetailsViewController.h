/*
 * Declares the product page's state and the steps that several source files carry out on it. Views
 * are held weakly because the view tree owns them, so each use locks the pointer first and copes
 * with an empty one. The product, the detached header and the bar's gradient are held strongly.
 * Binding reads the product and fills the views, and the table callbacks then read the same
 * product and flags to size the rows. A change to one of those flags therefore shows only after
 * the table asks for its heights again.
 */
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "home/MainSlideShowView.h"
#include "models/ProductsModel.h"
#include "services/MKMapView.h"
#include "services/StarRatingView.h"
#include "strips/SpecialOfferTimer.h"
#include "ui/MyUITableViewController.h"
#include "uikit/CAGradientLayer.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIStackView.h"
#include "uikit/UITextView.h"
#include "uikit/UIWebView.h"

namespace app {

// The product page: a static table under a stretchy image header. The opener sets `product` (at least its
// id) before the view loads; the page fetches the whole product by that id and binds it.
// Scene "NewProductDetailsViewController" of the main storyboard.
class NewProductDetailsViewController : public MyUITableViewController, public kit::UIWebViewDelegate {
  public:
    NewProductDetailsViewController();
    explicit NewProductDetailsViewController(const kit::Coder& coder);

    std::weak_ptr<kit::UIButton> btn_specs;
    std::weak_ptr<kit::UIButton> btn_compare;
    std::weak_ptr<kit::UIButton> btn_comments;
    std::weak_ptr<kit::UILabel> lbl_off;
    std::weak_ptr<kit::UILabel> lbl_ct_1, lbl_ct_2, lbl_ct_3, lbl_ct_4, lbl_ct_5;
    std::weak_ptr<kit::UILabel> lbl_ct_sellerTitle;
    std::weak_ptr<kit::UITextView> txv_ct_1, txv_ct_2, txv_ct_3, txv_ct_4, txv_ct_5;
    std::weak_ptr<kit::UITextView> txv_ct_sellerdesc;
    std::weak_ptr<kit::MKMapView> txv_ct_sellerMap;
    std::weak_ptr<kit::UIStackView> txv_ct_sellerTels;
    std::weak_ptr<SpecialOfferTimer> vw_specialOffer;
    std::weak_ptr<MainSlideShowView> slideShow;
    // Used as the description row's height once showDescriptionMore is true; until then the row is
    // 200 or 0.
    kit::CGFloat descriptionHeight = 200;
    // These numbers are positions in the static table and are not declared in order: description
    // is 3 and other buttons 2. heightForRow compares against them, so moving a section in the
    // scene means changing its number here.
    const int productNameInfoSection = 0;
    const int specificationsButtonSection = 1;
    const int descriptionSection = 3;
    const int otherButtonsSection = 2;
    const int shopInfoSection = 6;
    const int customTabSection = 5;
    const int starRatingSection = 4;
    // Opens row 5 of the custom tab section, which is otherwise collapsed when there are fewer
    // than six tabs.
    bool hasAddres = false;
    // Null until viewDidLoad has taken the header from the table. The strong pointer matters
    // because the table stops holding it as its header at that point.
    std::shared_ptr<kit::UIView> HeaderView;
    std::weak_ptr<kit::UILabel> lbl_price;
    std::weak_ptr<kit::UILabel> lbl_oldPrice;
    std::weak_ptr<kit::UIButton> btn_showMore;
    std::weak_ptr<kit::UILabel> lbl_title;
    std::weak_ptr<kit::UIWebView> txv_desc;
    std::weak_ptr<kit::UILabel> lbl_starRate;
    std::weak_ptr<kit::StarRatingView> str_rating;
    // What the star view is given: the rating less 5, or 2 when unrated.
    double starRating() const { return starRating_; }
    // Shared, not copied, with the pages opened from here: the more-information page, the reviews
    // page and the option sheet get this same object. Adding to the cart may also write the cart's
    // quantity into it.
    std::shared_ptr<ProductsModel> product;
    const std::string SliderSegueId = "ProductSliderSegueId";
    const std::string ShowCommetnsSegueId = "ShowCommentsSegue";
    const std::string AddToCartSegueId = "AddToCartSegueId";
    const std::string RelatedProductsSegueId = "RelatedProductsSegueId";
    // The top inset, the starting offset and the header's resting frame all depend on this height,
    // so they stay in step when it changes.
    const kit::CGFloat tableheaderHeight = 300;
    // Switches descriptionRowHeight from the collapsed height to descriptionHeight.
    bool showDescriptionMore = false;
    std::shared_ptr<kit::CAGradientLayer> navigationbarGradiant;
    std::weak_ptr<kit::UIView> pn_relatedProducts;
    std::optional<std::vector<std::shared_ptr<ProductsModel>>> RelatedProducts;
    // Its state has two separate switches: the sale window sets whether it is enabled, while the
    // stock check and the free download set whether it takes touches. A tap needs both to be on.
    std::weak_ptr<kit::UIButton> btn_addToCart;

    // Sections have no visible header or footer gap.
    static constexpr kit::CGFloat kNoGap = std::numeric_limits<kit::CGFloat>::min();

    // Derives the header's frame from the current offset, so it must run again after each change
    // of the offset. It returns early without a header or a table.
    void updateTableViewHeader();
    void ChangeNavigationColors();
    void BindProduct();
    void LoadRelatedProduct(const std::vector<std::int64_t>& ids);
    void LoadRelatedProduct();
    // Calls the private bind steps in a fixed order, as some of them overwrite what earlier ones
    // set on the same views. It needs a product to be present.
    void SetProductDetails();
    void CreateDownloadsLink();
    // Fills the text tab of the position (0 to 4), or the seller row for a tab of any other type.
    void setupCustomTabs(int position, const custom_tabsModel& tab);
    void LoadDescription();
    void Call_(const kit::Object::Sender& sender);
    void btn_showMoree();
    kit::CGRect rectForText(const std::string& text, const kit::UIFont& font,
                            const kit::CGSize& maxSize) const;
    void btn_compare_(const kit::Object::Sender& sender);
    void btn_comments_(const kit::Object::Sender& sender);
    void btn_specs_(const kit::Object::Sender& sender) {}
    void btn_addWishList_(const kit::Object::Sender& sender);
    // Replaces the heart in the bar with one tinted for the current state. It relies on
    // viewWillAppear having put both bar items in place; with fewer than two it changes nothing.
    void CheckIfInWishlist();
    void btn_share_(const kit::Object::Sender& sender);
    void btn_AddToCart_(const kit::Object::Sender& sender);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void willMove(const std::shared_ptr<kit::UIViewController>& parent) override;

    // Returns 0 for rows to hide. The table asks again on reloadData, which SetProductDetails
    // calls once the product is bound.
    std::optional<kit::CGFloat> heightForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                             const kit::IndexPath& indexPath) override;
    std::optional<kit::CGFloat> heightForHeader(const std::shared_ptr<kit::UITableView>& tableView,
                                                int section) override;
    std::optional<kit::CGFloat> heightForFooter(const std::shared_ptr<kit::UITableView>& tableView,
                                                int section) override;
    void scrollViewDidScroll(const std::shared_ptr<kit::UIScrollView>& scrollView) override;
    void willDisplay(const std::shared_ptr<kit::UITableView>& tableView,
                     const std::shared_ptr<kit::UITableViewCell>& cell,
                     const kit::IndexPath& indexPath) override;

    // Taps on links go to the in-app browser when they are web addresses and are dropped otherwise; in
    // place only the wrapper document and web addresses load.
    bool webViewShouldStartLoadWith(const std::shared_ptr<kit::UIWebView>& webView,
                                    const kit::URLRequest& request,
                                    kit::UIWebViewNavigationType navigationType) override;
    void webViewDidFinishLoad(const std::shared_ptr<kit::UIWebView>& webView) override;

    static void registerScene();
    // What the icon-only bar buttons are called for accessibility.
    static constexpr const char* kShareLabel = "اشتراک گذاری";
    static constexpr const char* kHeartLabel = "علاقه مندی";

  protected:
    void postInit() override;

  private:
    // Holds the value handed to the stars, which differs from the figure in the label: an average
    // of 4.5 is kept here as -0.5.
    double starRating_ = 0;
    // Turns true as SetProductDetails begins, before any view has been filled.
    bool productBound_ = false;
    // Gives either the automatic height or 0, and 0 while there is no product or it has no tabs.
    kit::CGFloat customTabHeight(int row) const;
    kit::CGFloat descriptionRowHeight() const;
    void setBarGradient(const kit::UIColor& top, const kit::UIColor& bottom);
    // Called with true when the page leaves its container and with false when it is about to
    // disappear.
    void resetBarLook(bool translucent);
    void removeIndicators();
    // Reads the product without testing it, so the caller has to check first, as btn_AddToCart_
    // does.
    void addOnServer();
    // This and the other bind steps use the product without a null test. They are meant to run
    // from SetProductDetails, after the product has arrived.
    void bindSaleWindow();
    void bindPrices();
    void bindRating();
    void bindButtons();
    void bindSpecialOffer();
    void bindSlideshow();
    // Must come after the stock check in SetProductDetails, since it replaces the title, colour
    // and touch setting made there.
    void bindFreeDownload();
    std::shared_ptr<kit::UIButton> phoneButton(const std::string& number);
    // For products of a type other than "simple", which go to a sheet instead of straight to the
    // cart.
    void presentOptionSheet();
};

}  // namespace app
