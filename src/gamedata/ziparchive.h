#pragma once

// A .pk3 archive opened read-only through the one rule for paths, so that nothing blocks on a
// named pipe or a device that takes an archive's name.

#include <zip.h>

#include <QString>

#include <memory>
#include <string>

namespace plinthor {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

// The archive, or null with the reason in *reason when one is asked for.
Archive openArchive(const QString& path, std::string* reason = nullptr);

}  // namespace plinthor
