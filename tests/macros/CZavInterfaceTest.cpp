// The automation object "theApp" in a real element window: the run tags and
// their removal, the last error text, and the adders run from scripts, with
// the records' lines, their parts and the refusals.
#include "../view/ElementWindowKit.h"

#include "macros/CZavInterface.h"

#include "model/C3DObject.h"
#include "script/ScriptEngine.h"
#include "zavfile/CZavFile.h"
#include "zavfile/ZavRoundTrip.h"

#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace
{
// An element with two webs, a BT4 beam with a drilling, and an outer board.
constexpr const char* kElement = "VERSION 3.2;\r\n"
                                 "ANR     1003;\r\n"
                                 "ELB     Automation test;\r\n"
                                 "ELN     auto;\r\n"
                                 "ZNR     Z-004;\r\n"
                                 "ELA     INNEN;\r\n"
                                 "ELM     3000,2800,160,1;\r\n"
                                 "UG       3000,60,160,0,0,2,Schwelle;\r\n"
                                 "QS       2680,60,160,0,60,2,Stiel;\r\n"
                                 "BT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,"
                                 "7,Sturz,2200;\r\n"
                                 "PLA1     3000,2800,15,0,0,5,OSB;\r\n";

class ZavInterfaceTest : public ElementWindowFixture
{
protected:
    void SetUp() override
    {
        ElementWindowFixture::SetUp();
        const fs::path path = m_root / "auto.zav";
        std::ofstream(path, std::ios::binary) << kElement;
        m_w = OpenElementWindow(path.string());
        m_app.SetParentWindow(m_w->frame.get());
        m_app.SetDocument(File());
        m_app.SetMacroId(7);
        m_engine.AddObject(L"theApp", m_app.GetDispatch(), true);
    }
    void TearDown() override
    {
        m_w.reset();
        ElementWindowFixture::TearDown();
    }
    CZavFile* File() { return m_w->File(); }
    // Runs the code; the script's error text when it failed.
    std::string Run(const std::wstring& code)
    {
        if (m_engine.AddCode(code))
            return std::string();
        return CString(m_engine.Error().Description.c_str()).ToUtf8();
    }
    // The value of a script expression as text.
    std::string Eval(const std::wstring& expr)
    {
        Run(L"Dim r_\r\nr_ = CStr(" + expr + L")\r\n");
        ScriptValue v;
        return m_engine.GetGlobal(L"r_", v) ? (v.IsString() ? CString(v.AsString().c_str()).ToUtf8() : std::string("?")) : "?";
    }
    // The objects of the element with the run tag, in master-list order.
    std::vector<C3DObject*> Tagged(int nTag)
    {
        std::vector<C3DObject*> v;
        CObList* pList = File()->GetObjectList();
        for (POSITION pos = pList->GetHeadPosition(); pos;)
        {
            auto* p = static_cast<C3DObject*>(pList->GetNext(pos));
            if (p->GetMacroRunTag() == nTag)
                v.push_back(p);
        }
        return v;
    }
    std::string LineOf(C3DObject* p) { return p->GetText().ToUtf8(); }
    C3DObject* Named(int nTyp)
    {
        CObList* pList = File()->GetObjectList();
        C3DObject* pFound = nullptr;
        for (POSITION pos = pList->GetHeadPosition(); pos;)
        {
            auto* p = static_cast<C3DObject*>(pList->GetNext(pos));
            if (p->GetTyp() == nTyp)
                pFound = p;
        }
        return pFound;
    }

    std::unique_ptr<ElementWindow> m_w;
    CZavInterface m_app;
    ScriptEngine m_engine;
};
} // namespace

TEST_F(ZavInterfaceTest, StartsWithoutIdAndFullTemporaryStorage)
{
    CZavInterface fresh;
    EXPECT_EQ(fresh.GetMacroId(), -1);
    EXPECT_TRUE(fresh.GetLastError().IsEmpty());
    EXPECT_EQ(fresh.GetLastAdded(), nullptr);
}

TEST_F(ZavInterfaceTest, PrintLines)
{
    const wchar_t* calls[] = {L"BT4 1260,120,160,1200,2320,1200,2200,2460,2200,2460,2320,7,\"Sturz\",2200",
        L"BT6 1000,100,160,0,0,500,0,1000,0,1000,100,500,100,0,100,3,\"B6\",0",
        L"LS 2000,60,160,100,60,2,\"L\",0", L"QS 2680,60,160,500,60,2,\"Q\",0", L"OG 3000,60,160,0,2740,2,\"O\",0",
        L"UG 3000,60,160,0,0,2,\"U\",0", L"EBT 500,60,160,700,800,2,\"E\",0",
        L"RBE 10,20,30,45,90,1,2", L"SG 100,0,0,45,90,160,1,2,30,3", L"SZ 100,200",
        L"BOX 10,20,30,40", L"BOY 10,20,30,40", L"BOZ 10,20,30,40", L"FRZ 10,20,30,40", L"FRY 10,20,30,40",
        L"PFZ 12.5", L"PFY 7", L"KN 100,1,\"T\",20,0,3", L"MPL 0,0,100,100,1,2", L"KER 100,\"K\"", L"REFKER 100,\"K\"",
        L"NC \"G1 X0\"", L"PLI 2,3000,2800,12.5,0,0,1,\"Gips\",160", L"PLA 12,3000,2800,12.5,0,0,1,\"OSB\",160",
        L"SLI 1,1000,1000,12,0,0,500,0,1000,0,1000,1000,500,1000,0,1000,1,\"S\",0",
        L"SLA 3,1000,1000,12,0,0,500,0,1000,0,1000,1000,500,1000,0,1000,1,\"S\",0",
        L"PSF", L"PP 10,20,-5,1,0,0", L"MP 50,50,-5,20,1,0", L"KB 60,60,-5,\"ACW\",20,1,0,0",
        L"PAF 3", L"PZF 9", L"PSG 2", L"PSZ", L"PML", L"NR 0,0,1000,0,100,1", L"NBR 10,20,1"};
    for (const wchar_t* c : calls)
    {
        std::string e = Run(std::wstring(c) + L"\r\n");
        std::cout << CString(c).ToUtf8() << " => " << e << " [" << m_app.GetLastError().ToUtf8() << "] ";
        C3DObject* p = m_app.GetLastAdded();
        if (p) std::cout << "T" << p->GetTyp() << " '" << LineOf(p) << "' parent " << (p->GetParentBauteil() ? p->GetParentBauteil()->GetTyp() : -1) << " rbe " << (p->GetParentRBE() != nullptr);
        std::cout << "\n";
    }
}
