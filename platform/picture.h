// picture.h: the ten cell pictures, named as the game names them.
#pragma once

#include <array>
#include <string_view>

// The pictures, in the order in which the window loads them.
enum class Picture {
    Wall,
    Wall2,
    Wall3,
    Block,
    AntiBlock,
    Star,
    Door,
    Orange,
    Green,
    Button,
};
inline constexpr int kPictureCount = 10;

// The file and the transparency of one picture.
struct PictureFile {
    Picture picture;
    std::string_view file;
    bool transparent;
};

// The files, in loading order; a transparent picture leaves out the colour of its bottom-left pixel.
inline constexpr std::array<PictureFile, kPictureCount> kPictureFiles{{
    {Picture::Wall, "muur.bmp", false},
    {Picture::Wall2, "muur2.bmp", false},
    {Picture::Wall3, "muur3.bmp", false},
    {Picture::Block, "blok.bmp", false},
    {Picture::AntiBlock, "ablok.bmp", false},
    {Picture::Star, "ster.bmp", true},
    {Picture::Door, "deur.bmp", true},
    {Picture::Orange, "pop1.bmp", true},
    {Picture::Green, "pop2.bmp", true},
    {Picture::Button, "knop.bmp", true},
}};

// Loads a run's pictures from wherever a front end keeps them.
class PictureLoader {
  public:
    virtual ~PictureLoader() = default;
    // Loads one picture; throws the platform's error when it cannot, leaving it empty.
    virtual void Load(const PictureFile& file) = 0;
};
