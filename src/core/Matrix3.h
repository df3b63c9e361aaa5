// Matrix3: a 3 x 3 matrix of CReal stored row by row, and the face
// rotations that carry points between element and machining coordinates.
// Points are row vectors: a matrix M maps p to p * M.
#pragma once

#include "core/CReal.h"

struct Matrix3
{
    CReal& operator()(int i, int j) { return m[i][j]; }
    const CReal& operator()(int i, int j) const { return m[i][j]; }

    CReal m[3][3]; // m[row][column], 0.0 after construction
};

// c = a * b; c must be a third matrix.
void Matrix3Multiply(Matrix3& c, const Matrix3& a, const Matrix3& b);
// out = v * m; out must be another array than v.
void VectorTimesMatrix3(CReal out[3], const CReal v[3], const Matrix3& m);
// Transposes m in place.
void Matrix3Transpose(Matrix3& m);

// The rotation of a machining tilted and turned against a part face; the
// angles a1 (rotation), a2 (turn) and a3 (tilt) are degrees. Returns 0 and
// leaves out untouched when face differs from face2 or names no face 1 to 4.
int BuildSideMatrix(Matrix3& out, int face, CReal a1, CReal a2, CReal a3, int face2);

// out = in * M + origin; 0 (out untouched) when the matrix is refused.
int TransformToSidePlain(const CReal origin[3], int face, CReal a1, CReal a2, CReal a3, int face2,
                         CReal out[3], const CReal in[3]);
// out = (in - origin) * transpose(M); 0 (out untouched) when refused.
int TransformFromSidePlain(const CReal origin[3], int face, CReal a1, CReal a2, CReal a3, int face2,
                           const CReal in[3], CReal out[3]);

// The forward transform for the target sides 5 and 6, with the half turn
// about y; negates x and z of `in` in place on the way. 0 for other sides.
int TransformToSide(const CReal origin[3], int face, CReal a1, CReal a2, CReal a3, int side,
                    CReal out[3], CReal in[3]);
// The inverse of TransformToSide; 0 for other sides (out may be written).
int TransformFromSide(const CReal origin[3], int face, CReal a1, CReal a2, CReal a3, int side,
                      const CReal in[3], CReal out[3]);
