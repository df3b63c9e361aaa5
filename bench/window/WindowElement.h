// A generated element for the window benchmark: the wall sections of the
// speed benchmarks (ZavWallElement.h: every record class in the
// proportions of real walls) laid out side by side in rows, each section
// 6 m by 2.8 m at its own place, so that the view shows them all and a
// click in it hits the parts of one section, as in a real element.
#pragma once

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>

namespace WindowBench
{
// One section of 67 lines; %1$d is its x offset, %2$d its y offset (in mm),
// added to every field that places a part in the element. The parts'
// operations and polygon vertices are placed on their parts. A nail row's
// points are the element's: the rows are given here on their boards and
// moved to the boards' places as the element is made.
inline const std::initializer_list<const char*> kSection = {
    "UNIT     1-001-1 Wall;",
    "MODUL    1200,400,160,%3$d,%4$d,Kasten,0;",
    "BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;",
    "ENDMODUL    1200,400,160,%3$d,%4$d,Kasten,0;",
    "ENDUNIT     1-001-1 Wall;",
    "UG       6000,60,160,%1$d,%2$d,2,Schwelle,0;",
    "OG       6000,60,160,%1$d,%5$d,1,Rahmen,0;",
    "QS       2680,60,160,%6$d,%7$d,3,Stiel,0;",
    "QS       2680,60,160,%8$d,%7$d,3,Stiel,0;",
    "LS       565,60,160,%9$d,%10$d,4,Riegel,0;",
    "BT4      1260,120,160,%11$d,%12$d,%11$d,%13$d,%14$d,%13$d,%14$d,%12$d,7,Sturz,0;",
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
    "PLI1     3000,2800,12.5,%15$d,%2$d,2,Gips;",
    "PP       %15$d,%2$d,0;",
    "PP       %16$d,%2$d,0;",
    "PP       %16$d,%17$d,0;",
    "PP       %15$d,%17$d,0;",
    "PSF      2;",
    "PP       %18$d,%19$d,0,0;",
    "PP       %20$d,%19$d,0,0;",
    "PP       %20$d,%21$d,0,0;",
    "PP       %18$d,%21$d,0,0;",
    "PP       %18$d,%19$d,0,0;",
    "NR       50,50,2950,50,75,1;",
    "NR       50,650,2950,650,75,1;",
    "NR       50,1250,2950,1250,75,1;",
    "NR       50,1850,2950,1850,75,1;",
    "NR       50,2450,2950,2450,75,1;",
    "NBR      12.5,30,4;",
    "PLA1     6000,2800,15,%1$d,%2$d,3,OSB;",
    "PP       %1$d,%2$d,0;",
    "PP       %16$d,%2$d,0;",
    "PP       %16$d,%17$d,0;",
    "PP       %1$d,%17$d,0;",
    "PSF      2;",
    "PP       %22$d,%23$d,0,0;",
    "PP       %24$d,%23$d,0,0;",
    "PP       %24$d,%25$d,0,0;",
    "PP       %22$d,%25$d,0,0;",
    "PP       %22$d,%23$d,0,0;",
    "MP       %27$d,%28$d,40,0,0;",
    "PML      2;",
    "PP       %29$d,%30$d,0,112;",
    "PP       %31$d,%30$d,0,112;",
    "NR       50,50,5950,50,75,1;",
    "NR       50,500,5950,500,75,1;",
    "NR       50,950,5950,950,75,1;",
    "NR       50,1400,5950,1400,75,1;",
    "NR       50,1850,5950,1850,75,1;",
    "NR       50,2300,5950,2300,75,1;",
    "NR       50,2750,5950,2750,75,1;",
    "NBR      12.5,30,4;",
    "TXT     section %26$d;",
};

// Sections of about n lines in all (whole sections), in rows about as wide
// as they are high: 6.4 m apart along a row, 3.2 m between rows.
inline std::string MakeWindowElement(int nLines)
{
    const int nSections = std::max(1, (nLines - 8 + static_cast<int>(kSection.size()) - 1) /
                                          static_cast<int>(kSection.size()));
    const int nColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(nSections / 2.0))));
    const int nRows = (nSections + nColumns - 1) / nColumns;
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "VERSION 3.2;\r\nANR     1;\r\nELB     Wall;\r\nELN     bench;\r\nZNR     1;\r\n"
                  "REIHE   ;\r\nELA     INNEN;\r\nELM     %d,%d,160,1;\r\n",
                  nColumns * 6400, nRows * 3200);
    std::string s = buf;
    for (int i = 0; i < nSections; ++i)
    {
        const int x = (i % nColumns) * 6400, y = (i / nColumns) * 3200;
        int nBoardX = 0, nBoardY = 0; // the last board's place
        for (const char* pszRecord : kSection)
        {
            std::snprintf(buf, sizeof buf, pszRecord, x, y, x + 3600, y + 1000, y + 2740, x + 1000,
                          y + 60, x + 2000, x + 3185, y + 1400, x + 1200, y + 2320, y + 2200,
                          x + 2460, x + 3000, x + 6000, y + 2800, x + 3200, y + 200, x + 3800,
                          y + 700, x + 1200, y + 1000, x + 2400, y + 2200, i, x + 1500, y + 1400,
                          x + 100, y + 100, x + 2900);
            int v[6];
            (void)std::sscanf(buf, "PL%*[IA]%*d %*[^,],%*[^,],%*[^,],%d,%d", &nBoardX, &nBoardY);
            if (std::sscanf(buf, "NR %d,%d,%d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3], &v[4],
                            &v[5]) == 6)
                std::snprintf(buf, sizeof buf, "NR       %d,%d,%d,%d,%d,%d;", v[0] + nBoardX,
                              v[1] + nBoardY, v[2] + nBoardX, v[3] + nBoardY, v[4], v[5]);
            s += buf;
            s += "\r\n";
        }
    }
    return s;
}
} // namespace WindowBench
