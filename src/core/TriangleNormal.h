// Single-precision normals of the drawing code: the unit normal of a
// triangle given as nine floats, without allocation.
#pragma once

// Divides by the Euclidean length; a length of exactly 0 counts as 1, so a
// zero vector stays zero.
void NormalizeVector3f(float v[3]);

// (P0 - P1) x (P1 - P2) of the points P0, P1, P2, normalised.
void TriangleNormal(const float points[9], float normal[3]);

// Copies vertex i, then j, then k (three floats each) into out.
void CopyTriangleVertices(const float* vertices, int i, int j, int k, float out[9]);
