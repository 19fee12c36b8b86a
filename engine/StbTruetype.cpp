// The one place stb_truetype is compiled; labels rasterise TTF text through it.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
