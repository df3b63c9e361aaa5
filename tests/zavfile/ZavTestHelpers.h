// Helpers of the ZAV file tests: a temporary folder, loading bytes into an
// element, its written bytes, and record classes registered for a test.
#pragma once

#include "../model/ModelTestObjects.h"
#include "platform/CRecordingMessageSink.h"
#include "zavfile/CZavRecordRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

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
class ScopedTestClasses
{
public:
    explicit ScopedTestClasses(std::initializer_list<int> types) : m_types(types)
    {
        for (int t : m_types)
        {
            CZavRecordClass cls;
            cls.pfnCreate = &Create;
            cls.pfnRead = &Read;
            CZavRecordRegistry::Register(t, cls);
        }
    }
    ~ScopedTestClasses()
    {
        for (int t : m_types)
            CZavRecordRegistry::Unregister(t);
    }
    static C3DObject* Create(CZavFile* pFile, int nTyp, int)
    {
        if (nTyp >= 2 && nTyp <= 8)
            return new TestBeam(pFile, nTyp);
        if ((nTyp >= 19 && nTyp <= 54) || nTyp >= 99)
            return new TestBoard(pFile, nTyp);
        return new TestOp(pFile, nTyp);
    }
    static BOOL Read(C3DObject* p, const CZavReadArgs& args)
    {
        p->SetText(args.strText);
        p->SetParentBauteil(args.pParent);
        // The first field stands for the record's index.
        CString rest = args.strRest;
        p->SetIndex(CTools::NextTokenInt(rest));
        return TRUE;
    }

private:
    std::vector<int> m_types;
};
