// Helpers of the ZAV file tests: a temporary folder, loading bytes into an
// element, its written bytes, and record classes registered for a test.
#pragma once

#include "../model/ModelTestObjects.h"
#include "model/CPP.h"
#include "platform/CRecordingMessageSink.h"
#include "ScopedRecordType.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

// The objects of the element's master list that are of class T (or derive
// from it), in file order.
template <class T>
std::vector<T*> ObjectsOfClass(CZavFile& file)
{
    std::vector<T*> found;
    for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
        if (T* p = dynamic_cast<T*>(static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos))))
            found.push_back(p);
    return found;
}

// The objects of the element's master list with type code nTyp, in file
// order.
inline std::vector<C3DObject*> ObjectsOfType(CZavFile& file, int nTyp)
{
    std::vector<C3DObject*> found;
    for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos));
        if (p->GetTyp() == nTyp)
            found.push_back(p);
    }
    return found;
}

// PP vertices outside any element, freed with the list.
struct TempVertices
{
    TempVertices(std::initializer_list<std::pair<double, double>> xy)
    {
        for (const auto& p : xy)
        {
            CPP* v = new CPP(nullptr, ZavTyp::kPP);
            v->SetPM1Both(p.first);
            v->SetPM2Both(p.second);
            list.AddTail(v);
        }
    }
    ~TempVertices()
    {
        for (POSITION pos = list.GetHeadPosition(); pos;)
            delete static_cast<CPP*>(list.GetNext(pos));
    }
    TempVertices(const TempVertices&) = delete;
    TempVertices& operator=(const TempVertices&) = delete;
    CPtrList list;
};

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string DataFile(const char* pszName)
{
    return ReadBytes(std::filesystem::path(ZAV_TEST_DATA) / "zavfile" / "data" / pszName);
}

// A temporary folder with one element file in it.
class ZavFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zavfile-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    CString PathOf(const char* pszName) const { return CString((m_dir / pszName).wstring()); }
    CString Write(const std::string& bytes, const char* pszName = "e.zav") const
    {
        std::ofstream(m_dir / pszName, std::ios::binary) << bytes;
        return PathOf(pszName);
    }
    // Loads the bytes; the element is emptied again by Unload.
    BOOL Load(CZavFile& file, const std::string& bytes)
    {
        return file.Load(Write(bytes), nullptr, nullptr);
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
    static C3DObject* ObjectAt(CZavFile& file, int nIndex)
    {
        POSITION pos = file.GetObjectList()->FindIndex(nIndex);
        return pos ? static_cast<C3DObject*>(file.GetObjectList()->GetAt(pos)) : nullptr;
    }
    std::filesystem::path m_dir;
    CRecordingMessageSink m_sink;
};

// Record classes of the model tests, registered for one test: beams, boards
// and operations keep the reader's text and take the parent they are given.
// Each code gets a descriptor of its own, which a test may extend (Type).
class ScopedTestClasses
{
public:
    explicit ScopedTestClasses(std::initializer_list<int> types)
    {
        CZavRecordType type;
        type.pszClass = L"test stand-in";
        type.pfnCreate = &Create;
        type.pfnRead = &Read;
        for (int t : types)
            m_types.push_back(
                std::make_unique<ScopedRecordType>(std::initializer_list<int>{t}, type));
    }
    ScopedTestClasses(const ScopedTestClasses&) = delete;
    ScopedTestClasses& operator=(const ScopedTestClasses&) = delete;
    // Last in, first out: a displaced class comes back only when none of
    // its codes is held by a stand-in any more.
    ~ScopedTestClasses()
    {
        while (!m_types.empty())
            m_types.pop_back();
    }
    CZavRecordType& Type(int nTyp)
    {
        for (auto& p : m_types)
        {
            if (p->Type().codes[0].nTyp == nTyp)
                return p->Type();
        }
        throw std::out_of_range("no stand-in for the code");
    }
    static C3DObject* Create(CZavFile* pFile, int nTyp, int)
    {
        if (ZavTyp::IsFramePart(nTyp))
            return new TestBeam(pFile, nTyp);
        if (ZavTyp::IsLayer(nTyp))
            return new TestBoard(pFile, nTyp);
        return new TestOp(pFile, nTyp);
    }
    static BOOL Read(C3DObject* p, const CZavReadArgs& args)
    {
        p->SetText(args.Text());
        p->SetParentBauteil(args.pParent);
        // The first field stands for the record's index.
        CString rest = args.Rest();
        p->SetIndex(CTools::NextTokenInt(rest));
        return TRUE;
    }

private:
    std::vector<std::unique_ptr<ScopedRecordType>> m_types;
};
