#include "services/ImageLoader.h"

#include <limits>

#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "net/HTTPClient.h"
#include "net/URL.h"
#include "uikit/UIImageView.h"

namespace kit {

namespace {

constexpr const char* kNoAddress = "There is no image address";
constexpr const char* kNotWeb = "The image address is not a valid http or https URL";
constexpr const char* kNotImage = "The reply is not a PNG, JPEG, GIF or WebP image";
constexpr const char* kTooLarge = "The image is larger than 40 megapixels";
constexpr std::size_t kMaxFailures = 1024;

}  // namespace

struct ImageLoader::Outcome {
    std::shared_ptr<UIImage> image;
    std::optional<std::string> error;
    ImageCacheType cacheType = ImageCacheType::none;
};

// The view's claim on its newest load. The view holds it; a reply or a posted completion holds it weakly
// and applies only while the view still holds this one. The completion travels with the reply, not here,
// so a completion that holds the view's cell makes no cycle.
class ImageLoader::Load {
  public:
    Load(const std::shared_ptr<UIImageView>& view, std::optional<std::string> url)
        : view_(view), url_(std::move(url)) {}

    // The view, while this is still its newest load.
    bool isFor(const std::string& url) const { return url_ == url; }

    std::shared_ptr<UIImageView> view() const {
        auto view = view_.lock();
        return view && view->pendingLoad().get() == this ? view : nullptr;
    }

    // On a later turn of the main run loop, only if nothing superseded the load by then.
    static void finishLater(const std::shared_ptr<Load>& load, Outcome outcome, ImageCompletion completion) {
        RunLoop::main().post([weak = std::weak_ptr<Load>(load), outcome = std::move(outcome),
                              completion = std::move(completion)] {
            if (auto alive = weak.lock()) alive->finish(outcome, completion);
        });
    }

    void finish(const Outcome& outcome, const ImageCompletion& completion) {
        auto view = this->view();
        if (!view) return;
        auto self = std::static_pointer_cast<Load>(view->pendingLoad());  // outlives the view letting go
        view->setPendingLoad(nullptr);
        if (outcome.image) view->setImage(outcome.image);
        if (completion) completion(outcome.image, outcome.error, outcome.cacheType, url_);
    }

  private:
    std::weak_ptr<UIImageView> view_;
    std::optional<std::string> url_;
};

ImageLoader& ImageLoader::shared() {
    static ImageLoader loader;
    return loader;
}

ImageLoader::ImageLoader() {
    testing::registerReset("services.ImageLoader", [] { shared().reset(); });
}

void ImageLoader::setImage(const std::shared_ptr<UIImageView>& view, const std::optional<std::string>& url,
                           std::shared_ptr<UIImage> placeholder, ImageCompletion completion) {
    if (!view) return;
    auto load = std::make_shared<Load>(view, url);
    view->setPendingLoad(load);
    view->setImage(std::move(placeholder));
    if (!url) return Load::finishLater(load, {nullptr, kNoAddress}, std::move(completion));
    if (auto cached = cachedImage(*url)) {
        view->setImage(cached);
        return Load::finishLater(load, {cached, std::nullopt, ImageCacheType::memory}, std::move(completion));
    }
    const auto parsed = URL::parse(*url);
    if (!parsed || !parsed->isWeb())
        return Load::finishLater(load, {nullptr, kNotWeb}, std::move(completion));
    // An address that just failed would fail again; asking each time its view comes on screen costs a
    // request and a turn of the table for nothing.
    if (const auto* failure = recentFailure(*url))
        return Load::finishLater(load, {nullptr, failure->error}, std::move(completion));
    fetch(load, *url, std::move(completion));
}

void ImageLoader::fetch(const std::shared_ptr<Load>& load, const std::string& url,
                        ImageCompletion completion) {
    auto& waiters = waiting_[url];
    const bool onItsWay = !waiters.empty();
    waiters.push_back({load, std::move(completion)});
    if (onItsWay) return;
    // No header of ours: the shop's credentials are for the shop's origin, never for an image host.
    HTTPClient::shared()
        .request(PreparedRequest{url, HTTPMethod::GET, {}, {}})
        .validate()
        .responseData([url](const DataResponse& reply) {
            Outcome outcome;
            if (!reply.error.empty()) {
                outcome.error = reply.error;
            } else if (auto header = ImageHeader::read(reply.data.value_or(""));
                       header && header->isOverCap()) {
                outcome.error = kTooLarge;  // never decoded, never cached: the placeholder stays
            } else if (header) {
                outcome.image = make<UIImage>(
                    UIImageDescriptor{.url = url, .size = {CGFloat(header->width), CGFloat(header->height)}});
                shared().store(url, outcome.image);
            } else {
                outcome.error = kNotImage;
            }
            shared().arrived(url, outcome);
        });
}

void ImageLoader::arrived(const std::string& url, const Outcome& outcome) {
    auto found = waiting_.find(url);
    if (found == waiting_.end()) return;
    auto waiters = std::move(found->second);
    waiting_.erase(found);
    if (outcome.error) remember(url, *outcome.error);
    for (const auto& waiter : waiters) {
        if (auto alive = waiter.load.lock()) alive->finish(outcome, waiter.completion);
    }
}

void ImageLoader::remember(const std::string& url, const std::string& error) {
    const double now = RunLoop::main().now();
    // Expired entries go only when looked up; a shop full of broken addresses must not grow this forever.
    if (failures_.size() >= kMaxFailures)
        std::erase_if(failures_,
                      [now](const auto& entry) { return now - entry.second.at >= kFailureMemory; });
    if (failures_.size() >= kMaxFailures) failures_.erase(failures_.begin());
    failures_[url] = {error, now};
}

const ImageLoader::Failure* ImageLoader::recentFailure(const std::string& url) {
    auto found = failures_.find(url);
    if (found == failures_.end()) return nullptr;
    if (RunLoop::main().now() - found->second.at < kFailureMemory) return &found->second;
    failures_.erase(found);
    return nullptr;
}

// Only this loader gives views a pending load, so it is one of ours.
bool ImageLoader::isLoading(const UIImageView& view, const std::string& url) const {
    const auto* load = static_cast<const Load*>(view.pendingLoad().get());
    return load && load->isFor(url);
}

void ImageLoader::cancel(const std::shared_ptr<UIImageView>& view) {
    if (view) view->setPendingLoad(nullptr);
}

std::shared_ptr<UIImage> ImageLoader::cachedImage(const std::string& url) {
    auto found = index_.find(url);
    if (found == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->image;
}

std::size_t ImageLoader::costOf(const UIImage& image) {
    const auto size = image.size();
    const auto limit = static_cast<double>(std::numeric_limits<std::size_t>::max() / 4);
    const double pixels = std::max(0.0, double(size.width)) * std::max(0.0, double(size.height));
    return pixels >= limit ? std::numeric_limits<std::size_t>::max() : static_cast<std::size_t>(pixels) * 4;
}

void ImageLoader::store(const std::string& url, const std::shared_ptr<UIImage>& image) {
    if (auto found = index_.find(url); found != index_.end()) {
        usage_ -= found->second->cost;
        entries_.erase(found->second);
        index_.erase(found);
    }
    const std::size_t cost = costOf(*image);
    if (cost > limit_) return;
    evictTo(limit_ - cost);
    entries_.push_front(Entry{url, image, cost});
    index_.emplace(url, entries_.begin());
    usage_ += cost;
}

void ImageLoader::evictTo(std::size_t limit) {
    while (usage_ > limit && !entries_.empty()) {
        usage_ -= entries_.back().cost;
        index_.erase(entries_.back().url);
        entries_.pop_back();
    }
}

void ImageLoader::setMemoryLimit(std::size_t bytes) {
    limit_ = bytes;
    evictTo(limit_);
}

void ImageLoader::removeAll() {
    entries_.clear();
    index_.clear();
    usage_ = 0;
}

void ImageLoader::reset() {
    removeAll();
    waiting_.clear();
    failures_.clear();
    limit_ = kDefaultMemoryLimit;
}

}  // namespace kit
