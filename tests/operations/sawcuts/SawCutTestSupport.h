// A fixture for the saw-cut tests: element files read and written by the
// real reader and writer with the real beam, web and saw-cut classes, and
// the objects of a class in file order.
#pragma once

#include "operations/sawcuts/CRBE.h"
#include "operations/sawcuts/CSG.h"
#include "platform/CRecordingMessageSink.h"
#include "zavfile/CZavFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class SawCutFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zavsaw-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        m_file.DeleteContents(false);
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    BOOL Load(const std::string& bytes) { return Load(m_file, bytes); }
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
    std::string Output() { return Output(m_file); }
    template <class T>
    std::vector<T*> ObjectsOf()
    {
        std::vector<T*> out;
        CObList* pList = m_file.GetObjectList();
        for (POSITION pos = pList->GetHeadPosition(); pos;)
        {
            auto* p = static_cast<C3DObject*>(pList->GetNext(pos));
            if (T* t = dynamic_cast<T*>(p); t && typeid(*p) == typeid(T))
                out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* First()
    {
        std::vector<T*> v = ObjectsOf<T>();
        return v.empty() ? nullptr : v.front();
    }
    // An element with the given record lines behind its header.
    static std::string Element(const std::string& lines)
    {
        return "VERSION 3.2;\r\nELM     3000,2800,160,1;\r\n" + lines;
    }
    static std::string Utf8(const CString& s) { return s.ToUtf8(); }
    static double D(const CReal& r) { return r.GetValue(); }

    std::filesystem::path m_dir;
    CZavFile m_file;
    CRecordingMessageSink m_sink;
};

// A beam 1000 long, 80 wide and 200 high at the origin, and the same as a
// web (LS) and as a six-corner beam.
inline const char kBeam4[] = "BT4      1000,80,200,0,80,0,0,1000,0,1000,80,1,B1,0;\r\n";
inline const char kWeb[] = "LS       1000,80,200,0,0,4,W1;\r\n";
inline const char kBeam6[] =
    "BT6      1040,80,200,0,80,-20,40,0,0,1000,0,1020,40,1000,80,8,K1,0;\r\n";
