#pragma once

#include "form/formservices.h"

namespace plinthor {

// The real drives and folders: mounted volumes as drives, folders opened only when readable.
class SystemFolders : public FolderSystem {
  public:
    std::string currentFolder() override;
    std::vector<std::string> drives() override;
    std::string driveOf(const std::string& path) override;
    Opened openDrive(const std::string& drive) override;
    Opened openFolder(const std::string& base, const std::string& entry) override;
};

}  // namespace plinthor
