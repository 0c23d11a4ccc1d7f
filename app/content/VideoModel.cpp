/*
 * Fills a video record from one JSON element, key by key; whether video_url can be played is
 * decided later, in VideoTableViewCell::showVideo.
 */
#include "content/VideoModel.h"

namespace app {

namespace {

constexpr const char* kAparatURL = "aparat_url";
constexpr const char* kVideoURL = "video_url";
constexpr const char* kThumbnail = "thumbnail";

}  // namespace

VideoModel::VideoModel(const kit::JSON& json)
    : aparat_url(json[kAparatURL].stringValue()),
      video_url(json[kVideoURL].stringValue()),
      thumbnail(json[kThumbnail].stringValue()) {}

}  // namespace app
