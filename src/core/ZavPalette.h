// The 64 fixed colours of the 3D drawing, selected by colour index 0 to 63
// and passed to glColor3ub / glColor4ub. Index 15 (black) is the edges colour.
#pragma once

namespace ZavPalette
{
inline constexpr int kCount = 64;
inline constexpr int kEdgesColour = 15;

struct Rgb
{
    unsigned char r;
    unsigned char g;
    unsigned char b;
};

extern const Rgb kColours[kCount];

// The colour of an index; indexes outside 0 to 63 give index 0.
const Rgb& Get(int nIndex);
} // namespace ZavPalette
