// CBT6 corner tables: outline order, check order, corner access and the
// middle line's angle.
#include "parts/beams/CBT6.h"

#include "parts/beams/BeamRecordTools.h"

// The corner tables are member pointers, so that no table is built per call.
CPosition& CBT6::OutlineCorner(int k)
{
    // CalcGeometry relies on this order: it pairs corner 2 - j with corner 3 + j, giving the
    // right, middle and left columns for j = 0, 1, 2. k must be 0 to 5, as it is not checked.
    static constexpr CPosition CBT6::*kCorners[] = {&CBT6::LinksUnten,  &CBT6::MitteUnten,
                                                    &CBT6::RechtsUnten, &CBT6::RechtsOben,
                                                    &CBT6::MitteOben,   &CBT6::LinksOben};
    return this->*kCorners[k];
}

CPosition& CBT6::OutlineCorner2(int k)
{
    static constexpr CPosition CBT6::*kCorners[] = {&CBT6::LinksUnten2,  &CBT6::MitteUnten2,
                                                    &CBT6::RechtsUnten2, &CBT6::RechtsOben2,
                                                    &CBT6::MitteOben2,   &CBT6::LinksOben2};
    return this->*kCorners[k];
}

// Runs round the outline the other way from the same start: check corner i is outline corner (6 -
// i) % 6, so i = 1 gives LinksOben, outline corner 5.
CPosition& CBT6::CheckCorner(int i)
{
    static constexpr CPosition CBT6::*kCorners[] = {&CBT6::LinksUnten,  &CBT6::LinksOben,
                                                    &CBT6::MitteOben,   &CBT6::RechtsOben,
                                                    &CBT6::RechtsUnten, &CBT6::MitteUnten};
    return this->*kCorners[i];
}

// The labels follow OutlineCorner's order. The returned pointer is to a string literal, so it
// outlives the local array.
const wchar_t* CBT6::CornerLabel(int k) const
{
    const wchar_t* labels[] = {L"lu", L"mu", L"ru", L"ro", L"mo", L"lo"};
    return labels[k];
}

// Adds only the middle corners and leaves the other numbers to the base. The result is a copy;
// changing it does not move the beam.
CPosition CBT6::GetCorner(int nIndex)
{
    switch (nIndex)
    {
    case 4: return MitteUnten;
    case 5: return MitteOben;
    default: return CBT4::GetCorner(nIndex);
    }
}

CPosition CBT6::GetCorner2(int nIndex)
{
    switch (nIndex)
    {
    case 4: return MitteUnten2;
    case 5: return MitteOben2;
    default: return CBT4::GetCorner2(nIndex);
    }
}

float CBT6::GetMiddleLineAngle()
{
    return float(
        BeamRecordTools::CalcAngleBetweenLines(MitteUnten, MitteUnten, MitteOben, MitteOben));
}
