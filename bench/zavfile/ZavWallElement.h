// A generated wall element for the speed benchmarks: every record class the
// editor reads, in the proportions of real walls (vertices about 40 %, nail
// rows about 20 %, then boards, beams, machinings, a module and a text),
// in the exact layouts of the editor's own files; a bare split of the same
// file into lines and fields to measure the reader against.
#pragma once

#include "core/CTools.h"
#include "platform/CodePage.h"

#include "ZavBenchElements.h"

#include <cstdio>
#include <initializer_list>
#include <string>

namespace ZavBench
{
// One wall section of 67 lines: 27 vertices, 12 nail rows and 2 nail
// records, a unit with a module, frame beams, a lintel with drillings,
// milling, sawcuts, a pocket, two boards with openings and a text.
inline const std::initializer_list<const char*> kWallBlock = {
    "UNIT     1-001-1 Wall;",
    "MODUL    1200,400,160,3600,1000,Kasten,0;",
    "BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;",
    "ENDMODUL    1200,400,160,3600,1000,Kasten,0;",
    "ENDUNIT     1-001-1 Wall;",
    "UG       6000,60,160,0,0,2,Schwelle,0;",
    "OG       6000,60,160,0,2740,1,Rahmen,0;",
    "QS       2680,60,160,%d,60,3,Stiel,0;",
    "QS       2680,60,160,%d,60,3,Stiel,0;",
    "LS       565,60,160,3185,1400,4,Riegel,0;",
    "BT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,Sturz,0;",
    "BOZ      600,60,12,-80;",
    "BOX      60,60,10,40;",
    "FRZ      400,120,20,30;",
    "SZ       500,120;",
    "KN       630,2,W1,60,0,7;",
    "PAF      2;",
    "PP       500,20,-10,0,0,0;",
    "PP       600,20,-10,0,0,0;",
    "PP       600,70,-10,0,0,0;",
    "PP       500,70,-10,0,0,0;",
    "PP       500,20,-10,0,0,0;",
    "SG       630,0,160,90,90,160,2,1,0,0;",
    "RBE      900,0,160,90,90,2,0;",
    "PLI1     3000,2800,12.5,%d,0,2,Gips;",
    "PP       3000,0,0;",
    "PP       6000,0,0;",
    "PP       6000,2800,0;",
    "PP       3000,2800,0;",
    "PSF      2;",
    "PP       3200,200,0,0;",
    "PP       3800,200,0,0;",
    "PP       3800,700,0,0;",
    "PP       3200,700,0,0;",
    "PP       3200,200,0,0;",
    "NR       50,50,2950,50,75,1;",
    "NR       50,650,2950,650,75,1;",
    "NR       50,1250,2950,1250,75,1;",
    "NR       50,1850,2950,1850,75,1;",
    "NR       50,2450,2950,2450,75,1;",
    "NBR      12.5,30,4;",
    "PLA1     6000,2800,15,0,0,3,OSB;",
    "PP       0,0,0;",
    "PP       6000,0,0;",
    "PP       6000,2800,0;",
    "PP       0,2800,0;",
    "PSF      2;",
    "PP       1200,1000,0,0;",
    "PP       2400,1000,0,0;",
    "PP       2400,2200,0,0;",
    "PP       1200,2200,0,0;",
    "PP       1200,1000,0,0;",
    "MP       1500,1400,40,0,0;",
    "PML      2;",
    "PP       100,100,0,112;",
    "PP       2900,100,0,112;",
    "NR       50,50,5950,50,75,1;",
    "NR       50,500,5950,500,75,1;",
    "NR       50,950,5950,950,75,1;",
    "NR       50,1400,5950,1400,75,1;",
    "NR       50,1850,5950,1850,75,1;",
    "NR       50,2300,5950,2300,75,1;",
    "NR       50,2750,5950,2750,75,1;",
    "NBR      12.5,30,4;",
    "TXT     section %d;",
};

// About n lines, rounded up to whole sections: a cut-off section would end
// on a milling without vertices, which a save deactivates.
inline std::string MakeWall(int nLines)
{
    const int nBlock = static_cast<int>(kWallBlock.size());
    return MakeElement(8 + (nLines - 8 + nBlock - 1) / nBlock * nBlock, kWallBlock);
}

// The bare work of a reader: the file's bytes, cut into lines, each line
// converted from the code page and cut into its fields.
inline size_t SplitLinesAndFields(const std::string& bytes)
{
    size_t nFields = 0;
    for (size_t nStart = 0; nStart < bytes.size();)
    {
        size_t nEnd = bytes.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = bytes.size();
        CString line = ZavCodePageToWide(std::string_view(bytes).substr(nStart, nEnd - nStart));
        line.Trim();
        while (!line.IsEmpty())
        {
            CTools::NextToken(line, false);
            ++nFields;
        }
        nStart = nEnd + 1;
    }
    return nFields;
}

inline std::string ReadBytes(const std::string& path)
{
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb"))
    {
        char buf[1 << 16];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
            bytes.append(buf, n);
        std::fclose(f);
    }
    return bytes;
}
} // namespace ZavBench
