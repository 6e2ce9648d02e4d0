// picture_set.cpp: pictures read within a size limit, decoded by our own bitmap reader.
#include "platform/picture_set.h"

#include <span>

#include "platform/file_bytes.h"
#include "platform/raster/bmp_reader.h"

namespace {

size_t IndexOf(Picture picture) { return static_cast<size_t>(picture); }

}  // namespace

void PictureSet::Load(Picture picture, const std::string& path, bool transparent) {
    Raster& slot = rasters_[IndexOf(picture)];
    slot = Raster();
    // A pipe, a device or a huge file is refused before a byte is read: none is a picture.
    const std::string bytes = ReadFileBytes(path, kMaxFileBytes);
    Raster image =
        DecodeBmp(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (transparent) KeyBottomLeft(image);
    slot = std::move(image);
}

void PictureSet::LoadAll(const std::string& dir) {
    for (const PictureFile& entry : kPictureFiles) {
        // In the current folder the bare file name is used, so the message shows a clean path.
        std::string path(entry.file);
        if (dir != ".") path = dir + "/" + path;
        Load(entry.picture, path, entry.transparent);
    }
}

const Raster& PictureSet::Image(Picture picture) const { return rasters_[IndexOf(picture)]; }
