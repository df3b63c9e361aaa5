// The least saw-cut depth: a fixed value of the kernel, not a tolerance.
// The saw-cut geometry gives the blade's cross-section this depth (with the
// cut depth's sign) where the depth worked out from the cut is zero.
#pragma once

inline constexpr double ZV_LEAST_SAW_CUT_DEPTH = 0.1; // caller's length units

inline double GetLeastSawCutDepth() { return ZV_LEAST_SAW_CUT_DEPTH; }
