#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace korva::plantdb {

// A folder of our own under the temporary folder, for a plant file the tool makes only to use and
// throw away; removed with everything in it. Only its owner may enter it.
struct ScratchFolder {
  std::filesystem::path path;
  ScratchFolder() {
    std::random_device entropy;
    path = std::filesystem::temp_directory_path() /
           ("korva-plantdb-" + std::to_string(entropy()) + std::to_string(entropy()));
    std::filesystem::create_directory(path);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }
  ~ScratchFolder() { std::filesystem::remove_all(path); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
};

}  // namespace korva::plantdb
