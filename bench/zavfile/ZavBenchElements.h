// Generated elements for the reader benchmarks: the eight header records,
// then a table of records repeated in order to about n lines (each record's
// one %d, if any, takes its line number), written to a temporary file.
#pragma once

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace ZavBench
{
// Normal-form records of real elements: a unit holding a module with a
// lintel beam and its drillings, plates, studs, a board with its outline,
// a second board with a nail row, and a text.
inline const std::initializer_list<const char*> kNormalFormBlock = {
    "UNIT     U%d;",
    "MODUL    1200,400,160,%d,1000,Kasten,0;",
    "BT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,Sturz,2200;",
    "BOZ      600,60,12,-80;",
    "BOX      60,60,10,40;",
    "ENDMODUL    1200,400,160,%d,1000,Kasten,0;",
    "ENDUNIT     U%d;",
    "UG       6000,60,160,0,0,2,Schwelle;",
    "OG       6000,60,160,0,2740,1,Rahmen;",
    "QS       2680,60,160,%d,60,3,Stiel;",
    "QS       2680,60,160,%d,60,3,Stiel;",
    "BOZ      600,60,12,-80;",
    "PLI1     3000,2800,12.5,%d,0,2,Gips;",
    "PP       3000,0,0;",
    "PP       6000,0,0;",
    "PP       6000,2800,0;",
    "PP       3000,2800,0;",
    "PLI1     3000,2800,12.5,0,0,1,Gips;",
    "NR       50,50,2950,50,75,1;",
    "NBR      12.5,30,4;",
    "TXT     note %d;",
};

inline std::string MakeElement(int n, std::initializer_list<const char*> records = kNormalFormBlock)
{
    std::string s =
        "VERSION 3.2;\r\nANR     1;\r\nELB     Wall;\r\nELN     bench;\r\nZNR     1;\r\n"
        "REIHE   ;\r\nELA     INNEN;\r\nELM     6000,2800,160,1;\r\n";
    const int nRecords = static_cast<int>(records.size());
    char buf[160];
    for (int i = 8; i < n; ++i)
    {
        std::snprintf(buf, sizeof buf, records.begin()[(i - 8) % nRecords], i);
        s += buf;
        s += "\r\n";
    }
    return s;
}

// The text as a file of the temporary folder; returns its path.
inline std::string WriteTempFile(const std::string& strName, const std::string& text)
{
    const std::string path = (std::filesystem::temp_directory_path() / strName).string();
    if (FILE* f = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    return path;
}
} // namespace ZavBench
