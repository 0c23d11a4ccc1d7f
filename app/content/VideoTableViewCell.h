#pragma once

#include <memory>
#include <optional>
#include <string>

#include "content/VideoModel.h"
#include "uikit/Coder.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableViewCell.h"

namespace app {

// A video row: the thumbnail with a play button on a rounded plate. Play opens the system player on the
// video's address and starts it once the player is shown.
class VideoTableViewCell : public kit::UITableViewCell {
  public:
    static constexpr const char* kIdentifier = "VideoTableViewCell";

    VideoTableViewCell(kit::UITableViewCellStyle style, std::optional<std::string> reuseIdentifier);
    explicit VideoTableViewCell(const kit::Coder& coder);

    std::weak_ptr<kit::UIImageView> img_viewTbl;
    std::weak_ptr<kit::UIButton> img_viewIconTbl;
    std::weak_ptr<kit::UIButton> btn_playVideo;
    std::shared_ptr<VideoModel> video;
    std::weak_ptr<kit::UINavigationController> navigationController;

    void bind(const std::shared_ptr<VideoModel>& model,
              const std::shared_ptr<kit::UINavigationController>& navigation);
    void showVideo(const kit::Object::Sender& sender);

    static void registerNib();

  protected:
    void postInit() override;
};

}  // namespace app
