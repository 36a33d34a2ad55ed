#include "mapfile/mapwriter.h"

#include <QFileDevice>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

#include <algorithm>

#include "files/regularfile.h"
#include "mapfile/encoding.h"
#include "mapfile/maptext.h"

namespace plinthor {

namespace {

class SaveFileTarget : public AtomicTarget {
  public:
    explicit SaveFileTarget(const std::string& path) : file_(QString::fromStdString(path)) {
        // An existing file the user may write, in a folder where no temporary file can be made,
        // is still replaced: in place, as a plain save would.
        file_.setDirectWriteFallback(true);
    }
    QIODevice& device() override { return file_; }
    bool commit() override { return file_.commit(); }
    std::string commitError() const override { return file_.errorString().toStdString(); }
    void cancel() override { file_.cancelWriting(); }

  private:
    QSaveFile file_;
};

}  // namespace

EncodedFile encodeMapFile(const MapInfo& info) {
    char32_t bad = 0;
    auto bytes = toWindows1252(renderMapText(info, TextLayout::File), &bad);
    if (!bytes) {
        return {{},
                "the character " + encodeUtf8(bad) +
                    " can not be stored in the game's code page (Windows-1252)"};
    }
    return {std::move(*bytes), {}};
}

WriteResult writeBytes(QIODevice& device, std::string_view bytes) {
    // Unbuffered, so a failed write (a full disk) reaches us here: a buffered one would only be
    // flushed when the file is committed or closed, too late to keep the old file.
    if (!device.isOpen() && !device.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return {false, device.errorString().toStdString()};
    }
    const auto size = static_cast<qint64>(bytes.size());
    const qint64 written = device.write(bytes.data(), size);
    if (written == size) {
        return {true, {}};
    }
    // A file says by its error whether the system gave a reason; a short write sets none, so say
    // what happened rather than "Unknown error".
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    const bool reasonGiven = file != nullptr ? file->error() != QFileDevice::NoError : written < 0;
    if (reasonGiven) {
        return {false, device.errorString().toStdString()};
    }
    return {false, "only " + std::to_string(std::max<qint64>(written, 0)) + " of " +
                       std::to_string(size) + " bytes could be written (the disk may be full)"};
}

WriteResult writeThrough(AtomicTarget& target, std::string_view bytes) {
    WriteResult result = writeBytes(target.device(), bytes);
    if (!result.ok) {
        target.cancel();
        return result;
    }
    if (!target.commit()) {
        return {false, target.commitError()};
    }
    return {true, {}};
}

WriteResult writeFileAtomically(const std::string& path, std::string_view bytes) {
    // Checked before the save file is made: it would replace a device or a pipe with a file.
    if (std::string refusal = refusalToWrite(path); !refusal.empty()) {
        return {false, std::move(refusal)};
    }
    SaveFileTarget target(path);
    return writeThrough(target, bytes);
}

WriteResult writeMapFile(const std::string& path, const MapInfo& info) {
    const EncodedFile encoded = encodeMapFile(info);
    if (!encoded.error.empty()) {
        return {false, encoded.error};
    }
    return writeFileAtomically(path, encoded.bytes);
}

}  // namespace plinthor
