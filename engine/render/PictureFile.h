#pragma once
// Pictures read with stb_image, checked first: stb believes what a file claims (a PNG chunk
// of 2 GB in a file of a few bytes, a picture of 60000 by 60000) and allocates it before it
// finds out, so a damaged or hostile file could take gigabytes or end the game.
#include <string>

namespace engine::PictureFile {

constexpr int kMaxSide = 8192;
constexpr long long kMaxPixels = 4096LL * 4096;

// Decodes the file into `channels` per pixel (0: as stored, then `channels` says how many),
// rows top first; null with `error` saying why when it cannot be read. Free with Free.
unsigned char* Load(const std::string& file, int& width, int& height, int& channels, std::string& error);
void Free(unsigned char* pixels);
// Everything Load checks but the pixels themselves: a file cut inside its pixel data passes.
// Empty when nothing was found.
std::string Check(const std::string& file);

}  // namespace engine::PictureFile
