// Stand-ins for the parts that carry drillings, millings, marking texts,
// notches and beam zones: a beam and a board derived from CWBauteil with
// the sizes and the lower z the operations read, the reader classes that
// make them from BT4 and PLI1 lines, and a fixture with one of each.
#pragma once

#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "model/CWBauteil.h"
#include "model/ModelGL.h"
#include "platform/CRecordingMessageSink.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordType.h"

#include "../zavfile/ScopedRecordType.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class HostPart : public CWBauteil
{
public:
    HostPart(CZavFile* pOwner, int nTyp) : CWBauteil(pOwner, nTyp) {}
    void Recalculate() override {}
    CReal GetZLU() override { return m_dZ; }
    CReal GetXLU() override { return m_dX; }
    bool IsUprightEBT() override { return m_bUpright; }
    // Property 1 is the part's length, as the turn-over reads it.
    CReal GetPropertyValue(int nIndex) override { return nIndex == 1 ? nLaenge : CReal(0); }
    void SetSize(double l, double b, double h, double z)
    {
        nLaenge = l;
        nBreite = b;
        nHoehe = h;
        m_dZ = z;
    }
    // Draws every operation list, as a part draws its children.
    void Render() override
    {
        for (CObList* p : {static_cast<CObList*>(m_plBO), static_cast<CObList*>(m_plFR),
                           static_cast<CObList*>(m_plKN), static_cast<CObList*>(m_plKER),
                           static_cast<CObList*>(m_plSZ)})
            RenderList(p);
    }
    bool m_bUpright = false;
};

class HostBeam : public HostPart
{
public:
    explicit HostBeam(CZavFile* pOwner, int nTyp = ZavTyp::kBT4) : HostPart(pOwner, nTyp) {}
    bool IsBalken() override { return true; }
};

class HostBoard : public HostPart
{
public:
    explicit HostBoard(CZavFile* pOwner, int nTyp = ZavTyp::kPLI1) : HostPart(pOwner, nTyp) {}
    bool IsPlatte() override { return true; }
    bool IsPLI() override { return CTools::IsPLI(m_nTyp); }
    bool IsPLA() override { return CTools::IsPLA(m_nTyp); }
};

// BT4 and PLI1 lines read as x, y, z, length, width, height while the test
// runs; the text is kept as read.
class ScopedHostClasses
{
public:
    ScopedHostClasses() : m_types({ZavTyp::kBT4, ZavTyp::kPLI1}, Type()) {}

private:
    static CZavRecordType Type()
    {
        CZavRecordType type;
        type.pszClass = L"test host part";
        type.pfnCreate = &Create;
        type.pfnRead = &Read;
        return type;
    }
    static C3DObject* Create(CZavFile* pFile, int nTyp, int)
    {
        if (nTyp == ZavTyp::kBT4)
            return new HostBeam(pFile);
        return new HostBoard(pFile, nTyp);
    }
    static BOOL Read(C3DObject* p, const CZavReadArgs& args)
    {
        p->SetText(args.Text());
        CString rest = args.Rest();
        double v[6] = {};
        CTools::NextTokenDoubles(rest, 6, v);
        p->SetPosX(v[0]);
        p->SetPosY(v[1]);
        static_cast<HostPart*>(p)->SetSize(v[3], v[4], v[5], v[2]);
        return TRUE;
    }
    ScopedRecordType m_types;
};

// One element with a beam 1000 long, 60 wide and 80 high at z 0 and a
// board 15 thick at z 160.
class OperationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pBeam = Adopt(new HostBeam(&m_file));
        m_pBeam->SetSize(1000, 60, 80, 0);
        m_pBoard = Adopt(new HostBoard(&m_file));
        m_pBoard->SetSize(2500, 1200, 15, 160);
    }
    void TearDown() override { m_file.DeleteContents(false); }
    template <class T>
    T* Adopt(T* p)
    {
        m_file.GetObjectList()->AddTail(p);
        return p;
    }
    static std::string Utf8(const CString& s) { return s.ToUtf8(); }

    CZavFile m_file;
    HostBeam* m_pBeam = nullptr;
    HostBoard* m_pBoard = nullptr;
};

// A temporary folder for element files read by the real reader.
class OperationFileTest : public OperationTest
{
protected:
    void SetUp() override
    {
        OperationTest::SetUp();
        char pattern[] = "/tmp/zavops-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        OperationTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    BOOL Load(CZavFile& file, const std::string& bytes)
    {
        const std::filesystem::path path = m_dir / "e.zav";
        std::ofstream(path, std::ios::binary) << bytes;
        return file.Load(CString(path.wstring()), nullptr, nullptr);
    }
    static std::string Output(CZavFile& file)
    {
        std::vector<CString> lines;
        file.GetOutputLines(lines, true);
        BOOL bUnicode = file.m_bUnicode;
        for (const CString& line : lines)
            CZavFile::NeedsUnicode(&bUnicode, line);
        return CZavFile::EncodeLines(lines, bUnicode);
    }
    template <class T>
    static std::vector<T*> ObjectsOf(CZavFile& file)
    {
        std::vector<T*> out;
        CObList* pList = file.GetObjectList();
        for (POSITION pos = pList->GetHeadPosition(); pos;)
        {
            if (T* p = dynamic_cast<T*>(static_cast<C3DObject*>(pList->GetNext(pos))))
                out.push_back(p);
        }
        return out;
    }
    std::filesystem::path m_dir;
    ScopedHostClasses m_hosts;
    CRecordingMessageSink m_sink;
};
