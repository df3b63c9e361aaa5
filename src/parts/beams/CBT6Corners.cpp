// CBT6 corner tables: outline order, check order, corner access and the
// middle line's angle.
#include "parts/beams/CBT6.h"

#include "parts/beams/BeamRecordTools.h"

CPosition& CBT6::OutlineCorner(int k)
{
    CPosition* corners[] = {&LinksUnten, &MitteUnten, &RechtsUnten,
                            &RechtsOben, &MitteOben,  &LinksOben};
    return *corners[k];
}

CPosition& CBT6::OutlineCorner2(int k)
{
    CPosition* corners[] = {&LinksUnten2, &MitteUnten2, &RechtsUnten2,
                            &RechtsOben2, &MitteOben2,  &LinksOben2};
    return *corners[k];
}

CPosition& CBT6::CheckCorner(int i)
{
    CPosition* corners[] = {&LinksUnten, &LinksOben,   &MitteOben,
                            &RechtsOben, &RechtsUnten, &MitteUnten};
    return *corners[i];
}

const wchar_t* CBT6::CornerLabel(int k) const
{
    const wchar_t* labels[] = {L"lu", L"mu", L"ru", L"ro", L"mo", L"lo"};
    return labels[k];
}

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
