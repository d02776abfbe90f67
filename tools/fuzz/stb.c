// The decoders the game reads pictures and fonts with, built with the fuzzer's instrumentation.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
