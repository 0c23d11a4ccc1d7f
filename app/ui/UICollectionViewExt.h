#pragma once

#include <string>

#include "uikit/UICollectionView.h"

namespace app::UICollectionViewExt {

// Shows the empty-state picture and message behind the items. optionalY is accepted and not used.
void AddEmptyBackground(kit::UICollectionView& collection, const std::string& message, int optionalY = 0);

}  // namespace app::UICollectionViewExt
