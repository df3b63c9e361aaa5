// Undo and redo across a change of the element's side turn the objects in
// place: the view draws, and picks, what it draws for the element read
// with that side.
#include "ElementWindowKit.h"

#include "view/CZavEdView.h"

#include "zavfile/CZavFile.h"

#include <QApplication>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
bool HasDisplay()
{
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

QImage Settled(PlainWindow& w)
{
    w.View()->Redraw(false, true);
    (void)w.View()->grabFramebuffer();
    QApplication::processEvents();
    return w.Grab();
}

// Fault mended: the parts the turn moved kept the display lists of their
// old place, so that the view drew a board of the other side in front
// and a click there picked it.
TEST_F(ViewWindowTest, StepsAcrossASideChangeDrawWhatTheElementReadWithThatSideDraws)
{
    if (!HasDisplay())
        GTEST_SKIP() << "needs an X display (Xvfb)";
    std::ifstream in(Example("wall.zav"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string outside = text.str();
    const std::string inner = "ELA     INNEN;";
    const std::size_t nAt = outside.find(inner);
    ASSERT_NE(nAt, std::string::npos);
    outside.replace(nAt, inner.size(), "ELA     AUSSEN;");
    const std::string strInside = (m_root / "inside.zav").string();
    const std::string strOutside = (m_root / "outside.zav").string();
    std::ofstream(strInside, std::ios::binary) << text.str();
    std::ofstream(strOutside, std::ios::binary) << outside;
    QImage pictures[2];
    for (int nSide = 0; nSide < 2; ++nSide)
    {
        auto w = OpenPlainWindow(nSide ? strOutside : strInside);
        pictures[nSide] = Settled(*w);
    }
    ASSERT_NE(pictures[0], pictures[1]) << "the side shows in the picture";
    auto w = OpenPlainWindow(strInside);
    CZavFile* pFile = w->doc.GetZavFile();
    CZavHeaderRecords h = pFile->GetHeaderRecords();
    h.m_astrText[6] = CString(L"ELA     AUSSEN;");
    pFile->PushUndo();
    pFile->SetHeaderRecords(h);
    for (int nStep = 0; nStep < 4; ++nStep)
    {
        SCOPED_TRACE(nStep);
        const bool bUndo = nStep % 2 == 0;
        bUndo ? pFile->Undo() : pFile->Redo();
        EXPECT_EQ(pFile->GetSide(), bUndo ? 0 : 1);
        EXPECT_EQ(Settled(*w), pictures[bUndo ? 0 : 1]);
    }
}
} // namespace
