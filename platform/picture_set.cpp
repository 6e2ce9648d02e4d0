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

void PictureSet::Load(const PictureFile& file) {
    // In the current folder the bare file name is used, so a message shows a clean path.
    std::string path(file.file);
    if (folder_ != ".") path = folder_ + "/" + path;
    Load(file.picture, path, file.transparent);
}

void PictureSet::LoadAll(const std::string& dir) {
    folder_ = dir;
    for (const PictureFile& entry : kPictureFiles) Load(entry);
}

const Raster& PictureSet::Image(Picture picture) const { return rasters_[IndexOf(picture)]; }
