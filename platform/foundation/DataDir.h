#pragma once

#include <string>

namespace kit {

// The folder where the app keeps its files: the folder set by setPath() (the host's --data-dir), else
// $XDG_DATA_HOME/tulvenmark, else ~/.local/share/tulvenmark. It is created owner-only (0700) when missing.
class DataDir {
  public:
    static std::string path();
    // An empty path goes back to the environment's folder.
    static void setPath(std::string dir);
};

}  // namespace kit
