// CMprToolData: what an object keeps of its tool assignment beyond the tool
// number and the tool-database entry, and the numbers its machine-program
// components carry.
#pragma once

#include "core/CReal.h"
#include "platform/CString.h"

struct CMprToolData
{
    bool bFlag = false;
    int nOffset = 0;
    CString strTool;
    int nFeed = 0;  // Vorschub, 0 unset
    int nSpeed = 0; // Drehzahl, 0 unset
    CReal value;
    int nComponent = 0; // number in the component name
    int nNp = 0;        // np number of a part
};
