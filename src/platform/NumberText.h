// Locale-independent number texts: formatting as "%.Nlf" and "%i" and the
// CRT's reading functions (_wtof, _wtoi, _wtol, wcstod, wcstol), always under
// the C number rules whatever locale the user interface set.
#pragma once

#include "platform/CString.h"

// d as "%.<nDecimals>lf" (nDecimals clamped to 0..30), e.g. "-1.2500".
CString ZavFormatDouble(double d, int nDecimals);
// n as "%i".
CString ZavFormatInt(long long n);

// The leading number of psz as wcstod reads it (blanks skipped, sign,
// decimals, exponent); *pnUsed gets the characters consumed, 0 if none.
double ZavWcstod(const wchar_t* psz, int* pnUsed = nullptr);
// The leading integer as wcstol reads it in the given base, saturated.
long long ZavWcstol(const wchar_t* psz, int* pnUsed = nullptr, int nBase = 10);

// The CRT's simple readers: 0 when no number leads the text.
double ZavWtof(const wchar_t* psz);
int ZavWtoi(const wchar_t* psz);  // saturated to the int range
LONG ZavWtol(const wchar_t* psz); // a Windows long: 32 bits, saturated
// Narrow (ASCII/UTF-8) counterparts.
double ZavAtof(const char* psz);
int ZavAtoi(const char* psz);
