#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

    static ImageLoader& shared();
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    // Shows the placeholder at once, then the image at `url`; a cached image shows at once instead. Without
    // an address, or with one that is not http(s), nothing loads: the placeholder stays and the completion
    // gets an error. A failed load keeps the placeholder too. A later call for the same view supersedes
    // this one: its completion never runs and its image never shows.
    void setImage(const std::shared_ptr<UIImageView>& view, const std::optional<std::string>& url,
                  std::shared_ptr<UIImage> placeholder = {}, ImageCompletion completion = {});
    // Drops the view's pending load: its completion never runs, the view keeps what it shows.
    void cancel(const std::shared_ptr<UIImageView>& view);

    // The cached image for an address, which then counts as just used.
    std::shared_ptr<UIImage> cachedImage(const std::string& url);
    // Shrinking the limit evicts at once; an image costing more than the limit is not kept.
    void setMemoryLimit(std::size_t bytes);
    std::size_t memoryLimit() const { return limit_; }
    std::size_t memoryUsage() const { return usage_; }
    std::size_t cachedCount() const { return entries_.size(); }
    void removeAll();

    static std::size_t costOf(const UIImage& image);

  private:
    struct Entry {
        std::string url;
        std::shared_ptr<UIImage> image;
        std::size_t cost = 0;
    };
    class Load;

    ImageLoader();
    void fetch(const std::shared_ptr<Load>& load, const std::string& url, ImageCompletion completion);
    void store(const std::string& url, const std::shared_ptr<UIImage>& image);
    void evictTo(std::size_t limit);
    void reset();

    std::list<Entry> entries_;  // most recently used first
    std::map<std::string, std::list<Entry>::iterator, std::less<>> index_;
    std::size_t usage_ = 0;
    std::size_t limit_ = kDefaultMemoryLimit;
};

}  // namespace kit
