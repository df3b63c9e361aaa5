// What the element tests walk: the objects of the master list, the lines
// they hold, the lines of a snapshot, and a generated element of repeated
// sections.
#pragma once

#include "model/C3DObject.h"
#include "zavfile/CZavFile.h"

#include <random>
#include <string>
#include <vector>

inline std::vector<C3DObject*> Listed(CZavFile& file)
{
    std::vector<C3DObject*> v;
    for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
        v.push_back(static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos)));
    return v;
}

// One listed object, of the type nTyp if it is not negative, at random.
inline C3DObject* RandomOf(CZavFile& file, std::mt19937& rng, int nTyp = -1)
{
    std::vector<C3DObject*> v;
    for (C3DObject* p : Listed(file))
    {
        if (nTyp < 0 || p->GetTyp() == nTyp)
            v.push_back(p);
    }
    return v.empty() ? nullptr : v[rng() % v.size()];
}

inline std::vector<std::wstring> WalkedLines(CZavFile& file)
{
    std::vector<std::wstring> v;
    CZavObjectList* pList = file.GetObjectList();
    for (POSITION pos = pList->GetHeadPosition(); pos;)
        v.push_back(static_cast<C3DObject*>(pList->GetNext(pos))->GetOrgString().Str());
    return v;
}

inline std::vector<std::wstring> LinesOf(const CZavSnapshot& snapshot)
{
    CStringList lines;
    snapshot.GetLines(lines);
    std::vector<std::wstring> v;
    for (POSITION pos = lines.GetHeadPosition(); pos;)
        v.push_back(lines.GetNext(pos).Str());
    return v;
}

// Sections of parts with their operations, vertices, nail rows, a module
// and texts, with header records before and between them.
inline std::string SectionedElement(int nSections)
{
    std::string s = "VERSION 3.51;\r\nELB     Wand Nord;\r\nELM     6000,2800,160,1;\r\n";
    for (int i = 0; i < nSections; ++i)
    {
        const std::string x = std::to_string(100 + 400 * i);
        s += "QS       2680,60,160," + x + ",60,3,Stiel,0;\r\n";
        s += "BOZ      600,30,12,-80;\r\n";
        s += "FRZ      400,120,20,30;\r\n";
        s += "TXT     section " + std::to_string(i) + ";\r\n";
        if (i % 3 == 1)
        {
            s += "MODUL    1200,400,160," + x + ",1000,Kasten,0;\r\n";
            s += "BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;\r\n";
            s += "ENDMODUL    1200,400,160," + x + ",1000,Kasten,0;\r\n";
        }
        s += "PLI1     3000,2800,12.5," + x + ",0,2,Gips;\r\n";
        s += "PP       0,0,0;\r\nPP       3000,0,0;\r\nPP       3000,2800,0;\r\nPP       "
             "0,2800,0;\r\n";
        s += "NR       50,50,2950,50,75,1;\r\nNR       50,650,2950,650,75,1;\r\n";
        s += "NBR      12.5,30,4;\r\n";
        if (i == nSections / 2)
            s += "WNP     1;\r\n";
    }
    return s;
}
