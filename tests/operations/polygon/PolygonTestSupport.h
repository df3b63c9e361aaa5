// An element with one part of each kind the polygon machinings lie on (a
// BT4, a BT6 and an inner board), read from their record lines, and helpers
// that read a polygon machining with its vertex lines onto one of them.
#pragma once

#include "model/CPP.h"
#include "operations/polygon/CPAF.h"
#include "platform/PrivateProfile.h"

#include "../../zavfile/ZavTestHelpers.h"

#include <initializer_list>
#include <string>

class PolygonPartsTest : public ZavFileTest
{
protected:
    void SetUp() override
    {
        ZavFileTest::SetUp();
        ASSERT_TRUE(Load(m_file,
                         "VERSION 3.2;\r\n"
                         "BT4      1000,100,60,0,0,0,100,1000,100,1000,0,7,Balken,0;\r\n"
                         "BT6      1240,80,160,0,80,-20,40,0,0,1200,0,1220,40,1200,80,8,Keil,0;\r\n"
                         "PLI1     3000,2800,12.5,0,0,1,Gips;\r\n"));
        for (POSITION pos = m_file.GetObjectList()->GetHeadPosition(); pos;)
        {
            auto* p = static_cast<C3DObject*>(m_file.GetObjectList()->GetNext(pos));
            (p->GetTyp() == ZavTyp::kBT4   ? m_pBT4
             : p->GetTyp() == ZavTyp::kBT6 ? m_pBT6
                                           : m_pBoard) = p;
        }
        ASSERT_TRUE(m_pBT4 && m_pBT6 && m_pBoard);
    }
    void TearDown() override
    {
        SetPolyProcessWToolIdx(L"0");
        m_file.DeleteContents(false);
        ZavFileTest::TearDown();
    }
    static void SetPolyProcessWToolIdx(const wchar_t* pszValue)
    {
        WritePrivateProfileString(L"General", L"PolyProcessWToolIdx", pszValue,
                                  CTools::GetEditorIniPath());
    }
    // "KEY      rest" as the reader hands it over (the keyword, one blank
    // and the rest of the normal form).
    static CString HandOff(const wchar_t* pszKeyword, const wchar_t* pszRest)
    {
        CString s = pszKeyword;
        while (s.GetLength() < 8)
            s += L" ";
        return s + L" " + pszRest;
    }
    // Reads the vertex lines ("PP 1,2,3;") into the polygon, numbered from 1.
    template <class T>
    void AddVertices(T& poly, std::initializer_list<const wchar_t*> lines,
                     bool bDeactivated = false)
    {
        int n = poly.m_plPP->GetCount();
        for (const wchar_t* psz : lines)
        {
            CString s = psz;
            const int nBlank = s.Find(L' ');
            const int k = ++n;
            poly.AddVertex(
                HandOff(s.Left(nBlank).GetString(), s.Mid(nBlank + 1).GetString()).Mid(nBlank + 1),
                s.Left(nBlank), 0, poly.GetTyp(), k, 900 + k, nullptr, bDeactivated);
        }
    }
    // A new polygon machining of the element (in its master list).
    template <class T, class... Args>
    T* Make(Args... args)
    {
        T* p = new T(&m_file, args...);
        m_file.GetObjectList()->AddTail(p);
        return p;
    }
    // Reads a record line (keyword and rest) onto the part.
    template <class T, class... Args>
    T* Read(const wchar_t* pszKeyword, const wchar_t* pszRest, C3DObject* pPart, Args... args)
    {
        T* p = Make<T>(args...);
        p->SetFromZavLine(HandOff(pszKeyword, pszRest), 0, 0, ZavTyp::kNone, pPart);
        return p;
    }
    CPP* VertexAt(CPPObject& poly, int i)
    {
        POSITION pos = poly.m_plPP->FindIndex(i);
        return pos ? static_cast<CPP*>(poly.m_plPP->GetAt(pos)) : nullptr;
    }
    CZavFile m_file;
    C3DObject* m_pBT4 = nullptr;
    C3DObject* m_pBT6 = nullptr;
    C3DObject* m_pBoard = nullptr;
};
