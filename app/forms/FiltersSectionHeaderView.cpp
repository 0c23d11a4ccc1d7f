/*
 * Registers a nib that builds a 40 point high header with one right-aligned label, and does
 * nothing when the name is already registered.
 */
#include "forms/FiltersSectionHeaderView.h"

#include "uikit/UINib.h"

namespace app {

namespace {

constexpr const char* kNib = "FiltersSectionHeaderView";

}  // namespace

void FiltersSectionHeaderView::registerNib() {
    if (kit::UINib::exists(kNib)) return;
    kit::UINib::registerNib(kNib, {.build =
                                       [](const std::shared_ptr<kit::Object>&) {
                                           auto view = kit::make<FiltersSectionHeaderView>(kit::Coder{});
                                           view->setFrame({0, 0, 375, 40});
                                           // Centred in the header: 16 + 343 + 16 = 375 across and
                                           // 8 + 24 + 8 = 40 down. A change to the frame above
                                           // needs a matching change here.
                                           auto text = kit::make<kit::UILabel>(kit::CGRect{16, 8, 343, 24});
                                           text->setTextAlignment(kit::NSTextAlignment::right);
                                           view->addSubview(text);
                                           view->label = text;
                                           return kit::NibContents::Objects{view};
                                       },
                                   .connect = {}});
}

}  // namespace app
