// ZavTyp: the type codes of the ZAV records, by name. Every record object
// carries one; it names its record keyword (the keyword table is
// ZavText::kKeywords). 104 stands for any type in filters and for "none" in
// the reader's running values. No other file compares against or switches
// on a literal type code: use these names and the range tests below.
#pragma once

namespace ZavTyp
{
// ---- parts ------------------------------------------------------------------
inline constexpr int kOG = 2;  // top plate
inline constexpr int kUG = 3;  // bottom plate
inline constexpr int kLS = 4;  // longitudinal stud
inline constexpr int kQS = 5;  // cross stud
inline constexpr int kEBT = 6; // built-in part
inline constexpr int kBT4 = 7; // beam with four corner points
inline constexpr int kBT6 = 8; // beam with six corner points

// ---- grouping -----------------------------------------------------------------
inline constexpr int kModul = 9;
inline constexpr int kEndModul = 11;
inline constexpr int kUnit = 96;
inline constexpr int kEndUnit = 97;

// ---- processings of parts -----------------------------------------------------
inline constexpr int kSG = 10; // saw cut
inline constexpr int kBOX = 12;
inline constexpr int kBOY = 13;
inline constexpr int kBOZ = 14;
inline constexpr int kFRY = 15;
inline constexpr int kFRZ = 16;
inline constexpr int kPFY = 17;
inline constexpr int kPFZ = 18;
inline constexpr int kPSF = 55;
inline constexpr int kPSG = 56;
inline constexpr int kPAF = 57;
inline constexpr int kPML = 58;
inline constexpr int kPSZ = 59;
inline constexpr int kNR = 60;  // nail row
inline constexpr int kNBR = 61; // one nail of a nail row
inline constexpr int kMPL = 67;
inline constexpr int kKN = 68;
inline constexpr int kNC = 69;
inline constexpr int kSZ = 81;
inline constexpr int kREFKER = 82;
inline constexpr int kPresse = 88;
inline constexpr int kNotPresse = 89;
inline constexpr int kPZF = 95;
inline constexpr int kRBE = 98;

// ---- polygon vertices ---------------------------------------------------------
inline constexpr int kPP = 63;
inline constexpr int kMP = 64;
inline constexpr int kKB = 65;

// ---- boards and sheathing panels: layers 1 to 9, then layer 10 ------------------
inline constexpr int kPLI1 = 19;
inline constexpr int kPLI9 = 27;
inline constexpr int kPLA1 = 28;
inline constexpr int kPLA9 = 36;
inline constexpr int kSLI1 = 37;
inline constexpr int kSLI9 = 45;
inline constexpr int kSLA1 = 46;
inline constexpr int kSLA9 = 54;
inline constexpr int kPLI10 = 99;
inline constexpr int kPLA10 = 100;
inline constexpr int kSLI10 = 101;
inline constexpr int kSLA10 = 102;

// ---- texts, unknown records and codes without a record keyword ------------------
inline constexpr int kTXT = 83;
inline constexpr int kUnknown = 84;
inline constexpr int kSGOnBoard = 62; // last type after an SG line on a board
inline constexpr int kSG76 = 76;      // saw-cut codes filed with SG (no keyword)
inline constexpr int kSG77 = 77;
inline constexpr int kSG78 = 78;
inline constexpr int kBefest = 79; // fastening (no keyword)
inline constexpr int kFree85 = 85; // free operation (no keyword)
inline constexpr int kMarking90 = 90;
inline constexpr int kCornerPoint = 91; // colour cells of the editor INI
inline constexpr int kColorPLX = 92;
inline constexpr int kColorSLX = 93;
inline constexpr int kDrawn94 = 94;
inline constexpr int kNone = 104; // any type (filters), none (reader)

// Codes 0 .. kCount - 1 index the per-code tables (colours, classes).
inline constexpr int kCount = 104;

inline constexpr bool IsValid(int t) { return t >= 0 && t < kCount; }

// ---- range tests ----------------------------------------------------------------
inline constexpr bool IsPLI(int t) { return (t >= kPLI1 && t <= kPLI9) || t == kPLI10; }
inline constexpr bool IsPLA(int t) { return (t >= kPLA1 && t <= kPLA9) || t == kPLA10; }
inline constexpr bool IsSLI(int t) { return (t >= kSLI1 && t <= kSLI9) || t == kSLI10; }
inline constexpr bool IsSLA(int t) { return (t >= kSLA1 && t <= kSLA9) || t == kSLA10; }
// Boards (PLI, PLA) and sheathing panels (SLI, SLA) of any layer.
inline constexpr bool IsBoard(int t) { return IsPLI(t) || IsPLA(t); }
inline constexpr bool IsPanel(int t) { return IsSLI(t) || IsSLA(t); }
inline constexpr bool IsLayer(int t) { return IsBoard(t) || IsPanel(t); }
// Layers of the inner (PLI, SLI) and of the outer face (PLA, SLA).
inline constexpr bool IsInner(int t) { return IsPLI(t) || IsSLI(t); }
inline constexpr bool IsOuter(int t) { return IsPLA(t) || IsSLA(t); }
// Layer number 1 .. 10 of a board or panel code, 0 for any other code.
inline constexpr int LayerOf(int t)
{
    if (t >= kPLI10 && t <= kSLA10)
        return 10;
    if (t >= kPLI1 && t <= kSLA9)
        return (t - kPLI1) % 9 + 1;
    return 0;
}
// Plates and studs (OG, UG, LS, QS, EBT): the members of the frame.
inline constexpr bool IsMember(int t) { return t >= kOG && t <= kEBT; }
// Beams with corner points.
inline constexpr bool IsBeam(int t) { return t == kBT4 || t == kBT6; }
// Frame parts: members and beams.
inline constexpr bool IsFramePart(int t) { return t >= kOG && t <= kBT6; }
inline constexpr bool IsVertex(int t) { return t >= kPP && t <= kKB; }
inline constexpr bool IsDrilling(int t) { return t >= kBOX && t <= kBOZ; }
inline constexpr bool IsMilling(int t) { return t == kFRY || t == kFRZ; }
inline constexpr bool IsPocket(int t) { return t == kPFY || t == kPFZ; }
// Saw cut and the saw-cut codes filed with it.
inline constexpr bool IsSawCut(int t) { return t == kSG || (t >= kSG76 && t <= kSG78); }
inline constexpr bool IsModulRecord(int t) { return t == kModul || t == kEndModul; }
inline constexpr bool IsUnitRecord(int t) { return t == kUnit || t == kEndUnit; }
inline constexpr bool IsPressRecord(int t) { return t == kPresse || t == kNotPresse; }
} // namespace ZavTyp
