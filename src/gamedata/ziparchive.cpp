#include "gamedata/ziparchive.h"

#include <QString>

#include "files/regularfile.h"

namespace plinthor {

Archive openArchive(const QString& path, std::string* reason) {
    OpenedForReading opened = openRegularFileForReading(pathBytes(path));
    if (opened.descriptor < 0) {
        if (reason != nullptr) {
            *reason = std::move(opened.error);
        }
        return nullptr;
    }
    int code = ZIP_ER_OK;
    Archive archive(zip_fdopen(opened.descriptor, 0, &code));
    if (!archive) {
        closeDescriptor(opened.descriptor);
    }
    if (!archive && reason != nullptr) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        *reason = zip_error_strerror(&error);
        zip_error_fini(&error);
    }
    return archive;
}

}  // namespace plinthor
