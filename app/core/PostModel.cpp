/*
 * Builds blog posts from the server's JSON: parse makes one PostModel per list element, and the
 * constructor reads each field from its own key.
 */
#include "core/PostModel.h"

namespace app {

// The author is built from whatever json["author"] yields, so testing the optional does not tell
// whether the reply named one; look at the author's fields instead. medium_large comes from three
// nested keys, while thumbnail is read from the top level.
PostModel::PostModel(const kit::JSON& json)
    : id(json["id"].intValue()),
      type(json["type"].stringValue()),
      slug(json["slug"].stringValue()),
      url(json["url"].stringValue()),
      status(json["status"].stringValue()),
      title(json["title"].stringValue()),
      title_plain(json["title_plain"].stringValue()),
      content(json["content"].stringValue()),
      excerpt(json["excerpt"].stringValue()),
      date(json["date"].stringValue()),
      modified(json["modified"].stringValue()),
      author(authorModel(json["author"])),
      thumbnail(json["thumbnail"].stringValue()),
      thumbnail_size(json["thumbnail_size"].stringValue()),
      medium_large(json["thumbnail_images"]["medium_large"]["url"].stringValue()),
      zephlon_video_post(json["zephlon_video_post"].stringValue()),
      post_builder(json["has_post_builder"].boolValue()) {}

std::optional<std::vector<std::shared_ptr<PostModel>>> PostModel::parse(const kit::JSON& json) {
    std::vector<std::shared_ptr<PostModel>> list;
    for (const auto& element : json.arrayValue()) list.push_back(std::make_shared<PostModel>(element));
    // A list without elements becomes nullopt, so a caller that gets a value may rely on at least
    // one post.
    if (list.empty()) return std::nullopt;
    return list;
}

}  // namespace app
