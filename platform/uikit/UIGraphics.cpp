/*
 * Keeps one shared stack of bitmap contexts: begin pushes, end pops, and the getters read the top.
 * Each begin needs its own end, even a refused one. The stack registers its own test reset on
 * first use.
 */
#include "uikit/UIGraphics.h"

#include <cmath>
#include <vector>

#include "foundation/Testing.h"

namespace kit {

namespace {

std::vector<std::shared_ptr<CGContext>>& contextStack() {
    static std::vector<std::shared_ptr<CGContext>> stack = [] {
        testing::registerReset("kit.uikit.graphics", [] { contextStack().clear(); });
        return std::vector<std::shared_ptr<CGContext>>{};
    }();
    return stack;
}

}  // namespace

void UIGraphicsBeginImageContextWithOptions(CGSize size, bool opaque, CGFloat scale) {
    if (scale <= 0) scale = kMainScreenScale;
    // Rounds up to whole pixels: 10.2 points at scale 2 become 21.
    CGFloat w = std::ceil(size.width * scale);
    CGFloat h = std::ceil(size.height * scale);
    // The negated test also refuses NaN sizes.
    if (!(w >= 1 && h >= 1 && w <= kMaxContextSide && h <= kMaxContextSide)) {
        // The null entry gives the matching end something to pop, sparing the context below.
        contextStack().push_back(nullptr);
        return;
    }
    contextStack().push_back(std::make_shared<CGContext>(static_cast<int>(w), static_cast<int>(h), scale));
}

void UIGraphicsBeginImageContext(CGSize size) {
    UIGraphicsBeginImageContextWithOptions(size, false, 1);
}

std::shared_ptr<CGContext> UIGraphicsGetCurrentContext() {
    auto& stack = contextStack();
    return stack.empty() ? nullptr : stack.back();
}

std::shared_ptr<UIImage> UIGraphicsGetImageFromCurrentImageContext() {
    auto context = UIGraphicsGetCurrentContext();
    if (!context) return nullptr;
    return std::make_shared<UIImage>(context->makeImage(), context->scale());
}

void UIGraphicsEndImageContext() {
    auto& stack = contextStack();
    if (!stack.empty()) stack.pop_back();
}

}  // namespace kit
