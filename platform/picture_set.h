// picture_set.h: the ten cell pictures, loaded from Windows bitmap files.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "platform/picture.h"
#include "platform/raster/picture_rasters.h"

// Holds one raster per picture; a picture not loaded is an empty raster and draws nothing.
class PictureSet final : public PictureLoader {
  public:
    // The largest picture file read: a bitmap at the reader's largest size with 32 bits a
    // pixel, plus room for its headers and palette. Anything larger is no picture of ours.
    static constexpr std::size_t kMaxFileBytes = 4u * 1024 * 1024 + 64 * 1024;

    // Makes an empty set whose pictures are read from `folder`.
    explicit PictureSet(std::string folder = ".") : folder_(std::move(folder)) {}

    // Loads one picture from its file in the set's folder.
    void Load(const PictureFile& file) override;
    // Loads one picture from a file; throws EFOpenError or EInvalidGraphic, leaving it empty.
    void Load(Picture picture, const std::string& path, bool transparent);
    // Loads all ten from a folder in their order, stopping at the first failure and rethrowing.
    void LoadAll(const std::string& dir);
    // Returns a picture's raster, ready to draw; transparent ones are keyed.
    const Raster& Image(Picture picture) const;
    // Returns all ten, for the canvases that draw them.
    const PictureRasters& Rasters() const { return rasters_; }

  private:
    std::string folder_;
    PictureRasters rasters_;
};
