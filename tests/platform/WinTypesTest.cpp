// Windows type sizes and values that other code and files rely on.
#include "platform/WinTypes.h"

#include <gtest/gtest.h>

// Pins Windows type widths at compile time, and flag values and packing macros at run time.
TEST(WinTypes, SizesValuesAndMacros)
{
    static_assert(sizeof(DWORD) == 4 && sizeof(LONG) == 4 && sizeof(WORD) == 2 &&
                  sizeof(BYTE) == 1);
    static_assert(sizeof(TCHAR) == sizeof(wchar_t));
    EXPECT_EQ(MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, 0x123u);
    EXPECT_EQ(IDYES, 6);
    EXPECT_EQ(IDNO, 7);
    EXPECT_EQ(LOWORD(0x12345678u), 0x5678);
    EXPECT_EQ(HIWORD(0x12345678u), 0x1234);
    EXPECT_EQ(MAKELONG(0x5678, 0x1234), 0x12345678);
    const COLORREF c = RGB(1, 2, 3);
    // Red is the lowest byte: 1 + (2 << 8) + (3 << 16) = 0x030201.
    EXPECT_EQ(c, 0x030201u);
    EXPECT_EQ(GetRValue(c), 1);
    EXPECT_EQ(GetGValue(c), 2);
    EXPECT_EQ(GetBValue(c), 3);
    EXPECT_STREQ(_T("x"), L"x");
}
