// The copy of a beam read from an element: which of its operations it
// takes, and that the copy's block writes back into the element.
#include "../../zavfile/ZavTestHelpers.h"

#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "zavfile/CZavFile.h"

#include <algorithm>
#include <sstream>

namespace
{
// One beam with one record of each operation kind behind it. The PP lines are the points of the
// record before them, two each for PAF, PZF and PSG, so the copy should show only the two of the
// PZF.
const std::string kElement = "VERSION 3.2;\r\n"
                             "BT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,"
                             "Sturz,2200;\r\n"
                             "BOX      60,60,10,40;\r\n"
                             "FRY      1250,80,-60.5,0.123;\r\n"
                             "KN       630,2,W1,60,0,7;\r\n"
                             "REFKER   125.5,A,3;\r\n"
                             "SZ       500,120;\r\n"
                             "MPL      1250,0,1250,80,0,3;\r\n"
                             "TXT // NC       P1,P2,P3,P4,P5,Bezeichnung;\r\n"
                             "PAF      3,120;\r\n"
                             "PP       0,0,-10,121;\r\n"
                             "PP       100,0,-10,121;\r\n"
                             "PZF      6;\r\n"
                             "PP       0,30,-20,111;\r\n"
                             "PP       0,90,-20,111;\r\n"
                             "PFY      -12.5;\r\n" // deactivated on a beam: "TXT // PFY"
                             "PSG      2;\r\n"
                             "PP       10,0,-30,0;\r\n"
                             "PP       10,120,-30,0;\r\n"
                             "SG       630,0,160,90,90,160,2,1,0,0;\r\n"
                             "RBE      900,0,160,90,90,2,0;\r\n";

// Splits the written text into lines without their CR. A line that has no CR stays whole, since
// find then gives npos.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.substr(0, line.find('\r')));
    return lines;
}

class BeamCopyTest : public ZavFileTest
{
protected:
    void TearDown() override
    {
        m_file.DeleteContents(false);
        ZavFileTest::TearDown();
    }
    CZavFile m_file;
};
} // namespace

// Mended: the copy took every operation of its beam, the RBE saw-cut
// reference, the PAF milling and the PSG saw geometry included.
TEST_F(BeamCopyTest, CopyOfABeamTakesTheOperationsOfTheCopiedKindsOnly)
{
    ASSERT_TRUE(Load(m_file, kElement));
    C3DObject* pBeam = static_cast<C3DObject*>(m_file.GetObjectList()->GetHead());
    ASSERT_EQ(pBeam->GetTyp(), ZavTyp::kBT4);
    C3DObject* pCopy = m_file.CloneObject(pBeam);
    ASSERT_NE(pCopy, nullptr);
    // nCount is what the copy should hold: one of each kind, but none of PAF, PSG and RBE. The
    // member pointer lets one loop read the same list on copy and source.
    const struct
    {
        const char* pszKind;
        CChildListPtr C3DObject::*pList;
        int nCount;
    } kinds[] = {{"BO", &C3DObject::m_plBO, 1},   {"FR", &C3DObject::m_plFR, 1},
                 {"KN", &C3DObject::m_plKN, 1},   {"KER", &C3DObject::m_plKER, 1},
                 {"SZ", &C3DObject::m_plSZ, 1},   {"MPL", &C3DObject::m_plMPL, 1},
                 {"NC", &C3DObject::m_plNC, 1},   {"PZF", &C3DObject::m_plPZF, 1},
                 {"PF", &C3DObject::m_plPF, 1},   {"SG", &C3DObject::m_plSG, 1},
                 {"PAF", &C3DObject::m_plPAF, 0}, {"PSG", &C3DObject::m_plPSG, 0},
                 {"RBE", &C3DObject::m_plRBE, 0}};
    for (const auto& k : kinds)
    {
        EXPECT_EQ((pCopy->*k.pList)->GetCount(), k.nCount) << k.pszKind;
        // A count of 1 here proves that the reader did store the record, so a 0 in the copy comes
        // from the cloning and not from a line that was never read.
        EXPECT_EQ((pBeam->*k.pList)->GetCount(), 1) << k.pszKind << ": the source keeps its own";
    }
    // The PZF has points of its own, so it shows whether the copy goes one level deeper: a new
    // object, not the source's pointer, with both PP vertices.
    C3DObject* pMilling = static_cast<C3DObject*>(pCopy->m_plPZF->GetHead());
    ASSERT_NE(pMilling, nullptr);
    EXPECT_EQ(pMilling->GetVertexList()->GetCount(), 2);
    EXPECT_NE(pMilling, pBeam->m_plPZF->GetHead());
    // The copy's block, placed behind the element, writes the lines of the
    // copied operations.
    ASSERT_TRUE(m_file.InsertObject(ZavEdit::kInsert, nullptr, pCopy, nullptr, false));
    const std::vector<std::string> lines = Lines(Output(m_file));
    // Starts behind the version line and the source beam, so the first BT4 found is the copy.
    const auto second = std::find_if(lines.begin() + 2, lines.end(),
                                     [](const std::string& s) { return s.rfind("BT4", 0) == 0; });
    ASSERT_NE(second, lines.end()) << Output(m_file);
    std::vector<std::string> keywords;
    // A deactivated line counts by the keyword behind its prefix.
    const std::string kOff = "TXT // ";
    // Runs to the end of the output, which works because the copy's block is the last one in the
    // file.
    for (auto it = second + 1; it != lines.end(); ++it)
    {
        // The search for the blank starts behind the prefix: "TXT // NC       P1" gives "TXT //
        // NC". From the start of the line it would stop at "TXT", and NC and PFY would look alike.
        const size_t n0 = it->rfind(kOff, 0) == 0 ? kOff.size() : 0;
        keywords.push_back(it->substr(0, it->find(' ', n0)));
    }
    // Sorted because the order within the block is not under test. Duplicates stay, so the list
    // still counts: ten operations and two PP, and a point left over from PAF or PSG would make it
    // fail.
    std::sort(keywords.begin(), keywords.end());
    EXPECT_EQ(keywords, (std::vector<std::string>{"BOX", "FRY", "KN", "MPL", "PP", "PP", "PZF",
                                                  "REFKER", "SG", "SZ", "TXT // NC", "TXT // PFY"}))
        << Output(m_file);
}
