#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/ImageHeader.h"
#include "uikit/Geometry.h"
#include "uikit/UIImage.h"

namespace kit {

class UIImageView;

// Where a loaded image came from.
enum class ImageCacheType { none, memory };

// Runs on the main run loop, never inside setImage(). On success `image` is set and `error` is empty; on
// failure `image` is empty and `error` says why. `url` is the address asked for, when there was one.
using ImageCompletion = std::function<void(std::shared_ptr<UIImage> image, std::optional<std::string> error,
                                           ImageCacheType cacheType, std::optional<std::string> url)>;

// Sets image views from remote addresses (http and https only), with a placeholder until the image is
// there. The fetch goes through the shared HTTP client with no headers of ours, under its size cap. An
// image carries its address and its point size (the pixel size at scale 1); its pixels are not decoded.
// Images are kept in a memory cache bounded in bytes, the least recently used going first; an image costs
// what its bitmap would take, width x height x 4. Main thread only; the test reset empties the cache.
class ImageLoader {
  public:
    static constexpr std::size_t kDefaultMemoryLimit = 64u * 1024 * 1024;
    // How long an address that failed is not asked for again, in seconds of the main run loop's clock.
    static constexpr double kFailureMemory = 60;

    static ImageLoader& shared();
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    // Shows the placeholder at once, then the image at `url`; a cached image shows at once instead. Without
    // an address, or with one that is not http(s), nothing loads: the placeholder stays and the completion
    // gets an error. A failed load keeps the placeholder too, and its address is not asked for again for
    // kFailureMemory (or until forgetFailures()): the completion gets the error at once. Views that ask for
    // an address already on its way share its one request. A later call for the same view supersedes
    // this one: its completion never runs and its image never shows.
    void setImage(const std::shared_ptr<UIImageView>& view, const std::optional<std::string>& url,
                  std::shared_ptr<UIImage> placeholder = {}, ImageCompletion completion = {});
    // Drops the view's pending load: its completion never runs, the view keeps what it shows.
    void cancel(const std::shared_ptr<UIImageView>& view);
    // Whether the view's pending load is one for this address.
    bool isLoading(const UIImageView& view, const std::string& url) const;

    // The cached image for an address, which then counts as just used.
    std::shared_ptr<UIImage> cachedImage(const std::string& url);
    // Shrinking the limit evicts at once; an image costing more than the limit is not kept.
    void setMemoryLimit(std::size_t bytes);
    std::size_t memoryLimit() const { return limit_; }
    std::size_t memoryUsage() const { return usage_; }
    std::size_t cachedCount() const { return entries_.size(); }
    void removeAll();
    // Addresses that failed may be asked for again (a screen's pull to refresh).
    void forgetFailures() { failures_.clear(); }
    // Addresses with a request on its way.
    std::size_t loadingCount() const { return waiting_.size(); }

    static std::size_t costOf(const UIImage& image);

  private:
    struct Entry {
        std::string url;
        std::shared_ptr<UIImage> image;
        std::size_t cost = 0;
    };
    class Load;
    struct Outcome;
    // A view's load waiting for a request on its way; the completion stays here, not with the view.
    struct Waiter {
        std::weak_ptr<Load> load;
        ImageCompletion completion;
    };
    struct Failure {
        std::string error;
        double at = 0;
    };

    ImageLoader();
    void fetch(const std::shared_ptr<Load>& load, const std::string& url, ImageCompletion completion);
    void arrived(const std::string& url, const Outcome& outcome);
    void remember(const std::string& url, const std::string& error);
    const Failure* recentFailure(const std::string& url);
    void store(const std::string& url, const std::shared_ptr<UIImage>& image);
    void evictTo(std::size_t limit);
    void reset();

    std::list<Entry> entries_;  // most recently used first
    std::map<std::string, std::list<Entry>::iterator, std::less<>> index_;
    std::size_t usage_ = 0;
    std::size_t limit_ = kDefaultMemoryLimit;
    std::map<std::string, std::vector<Waiter>, std::less<>> waiting_;
    std::map<std::string, Failure, std::less<>> failures_;
};

}  // namespace kit
