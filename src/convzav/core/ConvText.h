// Text routines of the converter: blank removal, fixed-width alignment with
// a fill character, trailing folder separators, and the cleaning of texts
// that go into record fields. Texts are 8-bit byte strings; lengths and
// positions count bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Removes every space (code 32) in place; tabs and other characters stay.
void RemoveSpaces(std::string& strText);

// Right-aligns in nWidth with cFill in front; a longer text keeps its last
// nWidth characters.
std::string RightJustify(std::string_view strText, int nWidth, char cFill);

// Appends "\" unless the text is empty or already ends with one.
std::string IncludeBackslash(std::string_view strText);

// As IncludeBackslash with this system's folder separator ("/" on POSIX;
// on Windows a text ending in "/" or "\" stays).
std::string IncludePathDelimiter(std::string_view strText);

// General alignment: a longer text is cut to its first nWidth characters;
// a shorter one is filled up, mode 1 in front, mode 3 alternately starting
// in front (centred), every other mode behind.
std::string AlignText(std::string_view strText, std::uint8_t nWidth, std::uint8_t nMode,
                      char cFill);

// Left-aligned, filled with blanks behind (AlignText mode 2).
std::string PadRight(std::string_view strText, std::uint8_t nWidth);

// Right-aligned, filled with blanks in front (AlignText mode 1).
std::string PadLeft(std::string_view strText, std::uint8_t nWidth);

// Right-aligned with blanks in front, never cut: record fields keep every
// digit, a longer value only widens its field.
std::string PadLeftWhole(std::string_view strText, std::size_t nWidth);

// The text with every character that would end or split a record field or
// line ("," ";" CR LF) replaced by "_", so that a record reads back with the
// fields it was written with.
std::string MakeFieldText(std::string_view strText);
