// CalcPictureRect: the picture placement in CReal arithmetic.
#include "core/CalcPictureRect.h"

CPictureRect CalcPictureRect(const CPictureRect& target, const CReal& width, const CReal& height,
                             int nCentre)
{
    CPictureRect r = target;
    const CReal w(target.Width());
    const CReal h(target.Height());
    const CReal rTarget(double(w) / double(h));
    const CReal rPicture(double(width) / double(height));
    if (rPicture > rTarget)
    {
        // Wider than the target: full width, height by the ratio.
        const int nHeight = static_cast<int>(CReal(double(w) / double(width) * double(height)));
        // A 400 x 100 picture in a 200 x 100 target has ratio 4 against 2: nHeight is 200 / 400 *
        // 100 = 50 and, centred, nTop is 25.
        const int nTop = nCentre ? (target.Height() - nHeight) / 2 : 0;
        r = CPictureRect{0, nTop, static_cast<int>(w), nTop + nHeight};
    }
    else if (rPicture < rTarget)
    {
        // A 100 x 100 picture in that target gets nWidth 100 and, centred, nLeft 50.
        const int nWidth = static_cast<int>(CReal(double(h) / double(height) * double(width)));
        const int nLeft = nCentre ? (target.Width() - nWidth) / 2 : 0;
        r = CPictureRect{nLeft, 0, nLeft + nWidth, static_cast<int>(h)};
    }
    // With equal ratios this is still the copy of target, its own left and top included.
    return r;
}
