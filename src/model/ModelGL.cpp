// Drawing palette colours through the core colour helpers.
#include "model/ModelGL.h"

#include "core/CTools.h"
#include "core/ZavPalette.h"

void ModelGL::SetPaletteColor(int nIndex)
{
    const ZavPalette::Rgb& c = ZavPalette::Get(nIndex);
    CTools::SetColor3ub(c.r, c.g, c.b);
}

void ModelGL::SetPaletteColor4(int nIndex, int nAlpha)
{
    const ZavPalette::Rgb& c = ZavPalette::Get(nIndex);
    // The cast keeps only the low eight bits: 0 to 255 pass unchanged, 256 wraps to 0 and -1
    // becomes 255.
    CTools::SetColor4ub(c.r, c.g, c.b, static_cast<unsigned char>(nAlpha));
}
