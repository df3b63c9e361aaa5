// Test output hooks of the calculation library: they accept geometry data
// for a trace and write nothing.
#include "calc/CCalculat.h"

int TestOutputSixPoints(CPosition, CPosition, CPosition, CPosition, CPosition, CPosition, CString,
                        int, CString)
{
    return 0;
}

int TestOutputElement(BOOL, CPosition, CPosition, CString, int, CString, int, CString) { return 0; }

int TestOutputTwoPoints(BOOL, CPosition, CPosition, CString, int, CString) { return 0; }
