/*
 * Pairs a checked image address with its placeholder and hands both to the shared loader; make()
 * parses the address first, so load() has no error to report.
 */
#include "services/RemoteImageSource.h"

#include "net/URL.h"
#include "services/ImageLoader.h"

namespace kit {

std::optional<RemoteImageSource> RemoteImageSource::make(const std::string& urlText,
                                                         std::shared_ptr<UIImage> placeholder) {
    if (urlText.empty() || !URL::parse(urlText)) return std::nullopt;
    return RemoteImageSource(urlText, std::move(placeholder));
}

void RemoteImageSource::load(const std::shared_ptr<UIImageView>& view) const {
    ImageLoader::shared().setImage(view, url_, placeholder_);
}

}  // namespace kit
