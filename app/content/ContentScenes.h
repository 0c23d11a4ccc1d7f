#pragma once

namespace app {

// The scenes of the blog list, the single post page and the shop page. Each call registers what is not
// registered yet, so it may run again after a test reset.
void registerContentScenes();

}  // namespace app
