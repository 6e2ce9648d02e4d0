// no_png_writer.cpp: the core under Node draws nothing, so it has no pictures to write.
#include "platform/raster/png_writer.h"

bool WritePng(const Raster&, const std::string&) { return false; }
