// CalcPictureRect: the largest rectangle with a picture's proportions inside
// a rectangle of the target's width and height placed at (0, 0): a
// relatively wider picture spans the full width (at the top, or centred
// vertically with bCentre), a relatively taller one the full height (at the
// left, or centred horizontally); equal proportions give the target itself.
#pragma once

#include <QRect>

QRect CalcPictureRect(const QRect& target, int nPictureWidth, int nPictureHeight, bool bCentre);
