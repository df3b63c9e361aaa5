// Locale-independent number texts and parses of the record lines: fixed
// decimals as printf's "%.Nf" gives them, and the "%lf" / atoi scans,
// whatever numeric locale the process runs under.
#pragma once

#include <string>
#include <string_view>

namespace ZavNumber
{
// x with exactly `decimals` decimals (0 to 40), rounded as printf does;
// every integer digit is kept, no exponent.
std::wstring FormatFixed(double x, int decimals);

// Removes every trailing '0' and then every trailing '.'.
void TrimZerosAndPoint(std::wstring& text);

// Appends the record text of x with `decimals` decimals: FormatFixed's,
// a negative value that rounds to zero without its sign, and with bTrim
// the decimals trimmed of zeros and point (CTools::FormatDouble's text);
// the text is made on the stack, so that only `out` may grow.
void AppendFixed(std::wstring& out, double x, int decimals, bool bTrim);

// The value AppendFixed's text of x reads back as (ScanDouble), found
// without making the text: x rounded to `decimals` decimals as the record
// line carries it.
double ReadBackFixed(double x, int decimals);

// "%.4lf" trimmed of zeros and point, "-0" written as "0".
std::wstring FormatTrimmed(double x);

// Leading white space, optional sign, digits, point, exponent; stops at the
// first character that does not fit; 0.0 when nothing was scanned.
double ScanDouble(std::wstring_view text);

// Leading white space, optional sign, decimal digits; 0 without digits;
// saturates at the int limits.
int ScanInt(std::wstring_view text);

// x truncated toward zero, saturated at the int limits; 0 for NaN. An int
// field of a record read as a number.
int TruncatedInt(double x);
} // namespace ZavNumber
