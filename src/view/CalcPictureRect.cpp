// CalcPictureRect: a picture's rectangle in a target.
#include "view/CalcPictureRect.h"

#include "core/CReal.h"

#include <cmath>

// Scales the picture by one factor so that it fills the target in one direction, comparing the two
// width-to-height ratios to choose which.
QRect CalcPictureRect(const QRect& target, int nPictureWidth, int nPictureHeight, bool bCentre)
{
    const int W = target.width(), H = target.height();
    // A size without an area would lead to a division by zero below.
    if (nPictureWidth <= 0 || nPictureHeight <= 0 || W <= 0 || H <= 0)
        return QRect(0, 0, W, H);
    const double fPicture = static_cast<double>(nPictureWidth) / nPictureHeight;
    const double fTarget = static_cast<double>(W) / H;
    if (CReal(fPicture) == CReal(fTarget))
        return target;
    if (fPicture > fTarget)
    {
        // A 400 by 100 picture in a 200 by 100 target gives h = 50, centred at y = 25.
        const int h =
            static_cast<int>(std::lround(static_cast<double>(W) / nPictureWidth * nPictureHeight));
        return QRect(0, bCentre ? (H - h) / 2 : 0, W, h);
    }
    const int w =
        static_cast<int>(std::lround(static_cast<double>(H) / nPictureHeight * nPictureWidth));
    return QRect(bCentre ? (W - w) / 2 : 0, 0, w, H);
}
