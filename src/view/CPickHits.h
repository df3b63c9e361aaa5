// Processing of the OpenGL selection buffer after a pick: which pick names
// the click may select. Each hit record is its name count, the minimum and
// maximum depth (unsigned 32-bit) and the names; records are walked by
// their own name count.
#pragma once

#include <cstdint>

struct CPickChoice
{
    bool bWalked = false;       // the hit records were walked (the view redraws)
    int nHits = 0;              // hit records reported
    uint32_t nBestName = 0;     // first name of the nearest record without a 0 name
    uint32_t nPreviousBest = 0; // first name of the best before it, 0 when none
    uint32_t nFirstOther = 0;   // first non-zero first name of the other walked records
};

// nHits as glRenderMode returned it (negative: overflow, nothing chosen);
// nWords the buffer's size in words.
CPickChoice ProcessHitRecords(const uint32_t* pBuffer, int nWords, int nHits);
