// Polygon machining and nail-row lines as files hold them: each reads back
// byte for byte, gives its values by index and rebuilds from them.
#include "sawcuts/SawCutTestSupport.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"

namespace
{
// Drives single record lines through a whole file load and compares texts at four stages. Check
// wraps the part, the line and its vertices into an element, loads it and compares what the file
// writes out; that output is then loaded and written once more. After that it finds the record by
// its type, collects its values by index, recalculates it and compares its text. The two tests
// supply tables of cases: polygon machinings come with vertex lines behind them, nail rows
// without.
struct LineCase
{
    const char* pszPart; // the part the line follows
    const char* pszLine;
    int nTyp;               // the record read from it
    // A leading "TXT // " marks a record that is written deactivated. The record's own text,
    // compared with pszRebuilt, never carries it in these tables.
    const char* pszWritten; // the line(s) as the element writes them
    // Each index gives "number/text " with a blank behind it, so a numeric field looks like "120/
    // " and a text field like "0/P1 ". Indexes past the record's own fields give "0/ ".
    const char* pszValues;  // its values by index 1 to 8
    const char* pszRebuilt; // its line after Recalculate
};

const char kBoard[] = "PLI1     3000,2800,12.5,0,0,1,Gips;\r\n";
// Two vertices: a machining without them is written deactivated.
const char kVertices[] = "PP       10,0,-10,0;\r\nPP       100,0,-10,0;\r\n";

class MachiningLineTest : public SawCutFileTest
{
protected:
    // pszBehind: the lines that follow the record's line (its vertices).
    void Check(const LineCase& c, const std::string& strBehind = std::string())
    {
        // The line break is added here, so an unterminated line such as "PAF 3" ends there and
        // does not run into the vertices behind it.
        const std::string bytes = Element(std::string(c.pszPart) + c.pszLine + "\r\n" + strBehind);
        CZavFile file;
        ASSERT_TRUE(Load(file, bytes)) << c.pszLine;
        // Built with the same part, the same Element call and the same lines behind, so a
        // difference in the comparison can only come from the line under test.
        const std::string written =
            Element(std::string(c.pszPart) + c.pszWritten + "\r\n" + strBehind);
        EXPECT_EQ(Output(file), written) << c.pszLine;
        // What the element writes, it reads back and writes byte for byte.
        CZavFile again;
        ASSERT_TRUE(Load(again, written)) << c.pszLine;
        EXPECT_EQ(Output(again), written) << c.pszLine;
        again.DeleteContents(false);
        C3DObject* p = nullptr;
        // Stops at the first object of the wanted type. GetNext moves pos on before the type is
        // compared, so the part, and the NR line in front of an NBR, are passed over.
        for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos && !p;)
        {
            auto* q = static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos));
            if (q->GetTyp() == c.nTyp)
                p = q;
        }
        ASSERT_NE(p, nullptr) << c.pszLine;
        std::string values;
        for (int i = 1; i <= 8; ++i)
            values += CTools::DoubleToString(p->GetPropertyValue(i).GetValue()).ToUtf8() + "/" +
                      p->GetPropertyString(i).ToUtf8() + " ";
        // The values are collected before this call because the rebuild may change the fields:
        // "PAF      3,120;" gives 120 at index 2, yet its rebuilt line is "PAF      3;".
        p->Recalculate();
        EXPECT_EQ(values, c.pszValues) << c.pszLine;
        EXPECT_EQ(Utf8(p->GetText()), c.pszRebuilt) << c.pszLine;
        // Stays last because p points into this file's object list and is used up to the line
        // above.
        file.DeleteContents(false);
    }
};
} // namespace

TEST_F(MachiningLineTest, PolygonMachiningLines)
{
    // Loading keeps the fields as they stand and only normalises the frame: the gap behind the
    // keyword becomes the fixed blanks and a missing ";" is added. So "PML\t2,\t3;" loses its
    // first tab but keeps the second. Values are parsed apart from the text: "PSG      1e3;" gives
    // 1 and an empty PSG gives 2. A rebuilt PAF or PSG writes its first value alone, while PML and
    // PSF keep their fields as text, so "PSF      0, 999;" still shows 0 although its value is 2.
    const LineCase cases[] = {
        {kBeam4, "PAF      3,120;", ZavTyp::kPAF, "PAF      3,120;", "3/ 120/ 0/ 0/ 0/ 0/ 0/ 0/ ",
         "PAF      3;"},
        {kBeam4, "PAF 3", ZavTyp::kPAF, "PAF      3;", "3/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ ", "PAF      3;"},
        {kBeam4, "PAF      99999999999,-5", ZavTyp::kPAF, "TXT // PAF      99999999999,-5;",
         "2/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ ", "PAF      2;"},
        {kBeam4, "PZF      6 ;", ZavTyp::kPZF, "PZF      6 ;", "6/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ ",
         "PZF      6;"},
        {kBeam4, "PSG      4, 7;", ZavTyp::kPSG, "PSG      4, 7;", "4/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ ",
         "PSG      4;"},
        {kBeam4, "PSG      ;", ZavTyp::kPSG, "PSG      ;", "2/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ ",
         "PSG      2;"},
        {kBeam4, "PSG      1e3;", ZavTyp::kPSG, "PSG      1e3;", "1/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ ",
         "PSG      1;"},
        {kBeam4, "PFY      -12.5;", ZavTyp::kPFY, "PFY      -12.5;", "-12.5/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ ",
         "PFY      -12.5;"},
        {kBeam4, "PFY      1.50", ZavTyp::kPFY, "PFY      1.50;", "1.5/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ ",
         "PFY      1.5;"},
        {kBeam4, "PFZ      -0;", ZavTyp::kPFZ, "PFZ      -0;", "0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ ",
         "PFZ      0;"},
        {kBeam4, "PFZ      ,8;", ZavTyp::kPFZ, "PFZ      ,8;", "8/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ ",
         "PFZ      8;"},
        {kBoard, "PML      2;", ZavTyp::kPML, "PML      2;", "2/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ ",
         "PML      2;"},
        {kBoard, "PML\t2,\t3;", ZavTyp::kPML, "PML      2,\t3;", "2/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ ",
         "PML      2,\t3;"},
        {kBoard, "PSF      2, 25;", ZavTyp::kPSF, "PSF      2, 25;", "2/ 25/ 0/ 0/ 0/ 0/ 0/ 0/ ",
         "PSF      2, 25;"},
        {kBoard, "PSF      0, 999;", ZavTyp::kPSF, "PSF      0, 999;", "2/ 999/ 0/ 0/ 0/ 0/ 0/ 0/ ",
         "PSF      0, 999;"},
        {kBoard, "PSF      7", ZavTyp::kPSF, "TXT // PSF      7;", "2/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ ",
         "PSF      7;"},
        {kBoard, "PSF      2.9,1.5;", ZavTyp::kPSF, "PSF      2.9,1.5;", "2/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ ",
         "PSF      2.9,1.5;"},
    };
    // Every row gets the same two vertices, so a "TXT // " expected in the table comes from the
    // line's own fields and not from missing vertices.
    for (const LineCase& c : cases)
        Check(c, kVertices);
    // Fault mended: a deactivated machining with no field rebuilt as "PSG2;",
    // a record of no known keyword; it keeps the blanks behind its keyword,
    // as the machining read active does.
    Check({kBeam4, "PSG      ;", ZavTyp::kPSG, "TXT // PSG      ;", "2/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ ",
           "PSG      2;"});
    // A PSZ is read deactivated, with its vertices.
    const char kPSZ[] =
        "TXT // PSZ      3;\r\nTXT // PP       10,0,-10,0;\r\nTXT // PP       100,0,-10,0;";
    // The two vertices are part of the case's line here, as they too carry "TXT // ", so nothing
    // is passed behind it. The value 3 is read although the record is deactivated, and the rebuilt
    // text is the PSZ line alone.
    Check({kBoard, kPSZ, ZavTyp::kPSZ, kPSZ, "3/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ ", "PSZ      3;"});
}

TEST_F(MachiningLineTest, NailRowLines)
{
    // Empty fields are skipped, not counted: in "1.50,-0,1e3,,2.50,2e20" the 2.50 is the fourth
    // value, 2e20 the fifth and the sixth is 0. An NBR shows just its third field by index, as a
    // whole number (2.9 gives 2), but rebuilds from all three, with 1.23456 rounded to 1.235. NC
    // fields are texts, so 1.50 and 1e3 stay as typed; blanks part them as commas do, fields past
    // the sixth are dropped, and the rebuild pads to six: "X Y,Z" becomes "X,Y,Z,,,".
    const LineCase cases[] = {
        {kBoard, "NR       50,50,2950,50,75,1;", ZavTyp::kNR, "NR       50,50,2950,50,75,1;",
         "50/ 50/ 2950/ 50/ 75/ 1/ 0/ 0/ ", "NR       50,50,2950,50,75,1;"},
        {kBoard, "NR 100.9,-20.7,240.2,25,15.5,3;", ZavTyp::kNR,
         "NR       100.9,-20.7,240.2,25,15.5,3;", "100.9/ -20.7/ 240.2/ 25/ 15.5/ 3/ 0/ 0/ ",
         "NR       100.9,-20.7,240.2,25,15.5,3;"},
        {kBoard, "NR       1.50,-0,1e3,,2.50,2e20", ZavTyp::kNR, "NR       1.50,-0,1e3,,2.50,2e20;",
         "1.5/ 0/ 1000/ 2.5/ 200000000000000000000/ 0/ 0/ 0/ ",
         "NR       1.5,0,1000,2.5,200000000000000000000,0;"},
        {kBoard, "NR 10,20;", ZavTyp::kNR, "NR       10,20;", "10/ 20/ 0/ 0/ 0/ 0/ 0/ 0/ ",
         "NR       10,20,0,0,0,0;"},
        {kBoard, "NR       0,0,100,0,10,2;\r\nNBR      1.23456,2,3;", ZavTyp::kNBR,
         "NR       0,0,100,0,10,2;\r\nNBR      1.23456,2,3;", "0/ 0/ 3/ 0/ 0/ 0/ 0/ 0/ ",
         "NBR      1.235,2,3;"},
        {kBoard, "NR       0,0,100,0,10,2;\r\nNBR 1,,2,3;", ZavTyp::kNBR,
         "NR       0,0,100,0,10,2;\r\nNBR      1,,2,3;", "0/ 0/ 3/ 0/ 0/ 0/ 0/ 0/ ",
         "NBR      1,2,3;"},
        {kBoard, "NR       0,0,100,0,10,2;\r\nNBR      -0,1e3,2.9", ZavTyp::kNBR,
         "NR       0,0,100,0,10,2;\r\nNBR      -0,1e3,2.9;", "0/ 0/ 2/ 0/ 0/ 0/ 0/ 0/ ",
         "NBR      0,1000,2;"},
        {kBoard, "NC       P1,P2,P3,P4,P5,Bezeichnung;", ZavTyp::kNC,
         "TXT // NC       P1,P2,P3,P4,P5,Bezeichnung;",
         "0/P1 0/P2 0/P3 0/P4 0/P5 0/Bezeichnung 0/ 0/ ", "NC       P1,P2,P3,P4,P5,Bezeichnung;"},
        {kBoard, "NC X Y,Z;", ZavTyp::kNC, "TXT // NC       X Y,Z;", "0/X 0/Y 0/Z 0/ 0/ 0/ 0/ 0/ ",
         "NC       X,Y,Z,,,;"},
        {kBoard, "NC 1,2,3,4,5,6,7,8;", ZavTyp::kNC, "TXT // NC       1,2,3,4,5,6,7,8;",
         "0/1 0/2 0/3 0/4 0/5 0/6 0/ 0/ ", "NC       1,2,3,4,5,6;"},
        {kBoard, "NC       1.50,,-0,1e3, ,Marke", ZavTyp::kNC,
         "TXT // NC       1.50,,-0,1e3, ,Marke;", "0/1.50 0/-0 0/1e3 0/Marke 0/ 0/ 0/ 0/ ",
         "NC       1.50,-0,1e3,Marke,,;"},
    };
    // No lines follow the record here; unlike the polygon machinings, an NR or NBR is written
    // active without vertices.
    for (const LineCase& c : cases)
        Check(c);
}
