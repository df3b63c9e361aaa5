// The tables of the constant vocabulary.
#include "core/ZavConstants.h"

namespace ZavText
{
// ORDER KEYWORDS
const KeywordEntry kKeywords[kKeywordCount] = {
    {L"MODUL", 9},   {L"ENDMODUL", 11}, {L"OG", 2},      {L"UG", 3},      {L"QS", 5},
    {L"LS", 4},      {L"BT4", 7},       {L"BT6", 8},     {L"EBT", 6},     {L"SZ", 81},
    {L"BOZ", 14},    {L"BOY", 13},      {L"BOX", 12},    {L"FRZ", 16},    {L"FRY", 15},
    {L"PFZ", 18},    {L"PFY", 17},      {L"SG", 10},     {L"KN", 68},     {L"MPL", 67},
    {L"REFKER", 82}, {L"NC", 69},       {L"PLI1", 19},   {L"PLI2", 20},   {L"PLI3", 21},
    {L"PLI4", 22},   {L"PLI5", 23},     {L"PLI6", 24},   {L"PLI7", 25},   {L"PLI8", 26},
    {L"PLI9", 27},   {L"PLA1", 28},     {L"PLA2", 29},   {L"PLA3", 30},   {L"PLA4", 31},
    {L"PLA5", 32},   {L"PLA6", 33},     {L"PLA7", 34},   {L"PLA8", 35},   {L"PLA9", 36},
    {L"SLI1", 37},   {L"SLI2", 38},     {L"SLI3", 39},   {L"SLI4", 40},   {L"SLI5", 41},
    {L"SLI6", 42},   {L"SLI7", 43},     {L"SLI8", 44},   {L"SLI9", 45},   {L"SLA1", 46},
    {L"SLA2", 47},   {L"SLA3", 48},     {L"SLA4", 49},   {L"SLA5", 50},   {L"SLA6", 51},
    {L"SLA7", 52},   {L"SLA8", 53},     {L"SLA9", 54},   {L"PSF", 55},    {L"PAF", 57},
    {L"PSG", 56},    {L"NR", 60},       {L"NBR", 61},    {L"PSZ", 59},    {L"PML", 58},
    {L"PP", 63},     {L"MP", 64},       {L"KB", 65},     {L"TXT", 83},    {L"PZF", 95},
    {L"UNIT", 96},   {L"ENDUNIT", 97},  {L"RBE", 98},    {L"PRESSE", 88}, {L"NOTPRESSE", 89},
    {L"PLI10", 99},  {L"PLA10", 100},   {L"SLI10", 101}, {L"SLA10", 102},
};

int FindKeywordType(std::wstring_view keyword)
{
    for (const KeywordEntry& entry : kKeywords)
    {
        if (keyword == std::wstring_view(entry.keyword))
            return entry.type;
    }
    return -1;
}

const wchar_t* const kLanguageCodes[kLanguageCount] = {
    L"deu", L"enu", L"fra", L"nld", L"esp", L"ita", L"fin", L"rus", L"chs", L"dan", L"ell",
    L"jpn", L"lav", L"lit", L"nor", L"pol", L"ptg", L"ron", L"sve", L"slk", L"slv", L"hun",
};
} // namespace ZavText
