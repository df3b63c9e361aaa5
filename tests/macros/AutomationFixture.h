// The automation object "theApp" over an element in a real element window,
// driven by scripts of the engine: the fixture of the automation tests.
#pragma once

#include "../view/ElementWindowKit.h"

#include "macros/CZavInterface.h"

#include "model/C3DObject.h"
#include "script/ScriptEngine.h"
#include "zavfile/CZavFile.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

class AutomationFixture : public ElementWindowFixture
{
protected:
    // Opens the element text (as file name in the test folder) with a fresh
    // "theApp" of the macro id.
    void Open(const char* pszElement, const char* pszFileName, int nMacroId)
    {
        m_pApp.reset();
        m_w.reset();
        const std::filesystem::path path = m_root / pszFileName;
        std::ofstream(path, std::ios::binary) << pszElement;
        m_w = OpenElementWindow(path.string());
        m_pApp = std::make_unique<CZavInterface>();
        m_pApp->SetParentWindow(m_w->frame.get());
        m_pApp->SetDocument(File());
        m_pApp->SetMacroId(nMacroId);
        m_engine.Reset();
        m_engine.AddObject(L"theApp", m_pApp->GetDispatch(), true);
    }
    void TearDown() override
    {
        m_pApp.reset();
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
        const std::string e = Run(L"r_ = CStr(" + expr + L")\r\n");
        if (!e.empty())
            return "error: " + e;
        ScriptValue v;
        return m_engine.GetGlobal(L"r_", v) && v.IsString() ? CString(v.AsString().c_str()).ToUtf8()
                                                            : "?";
    }
    // The element's objects in master-list order.
    std::vector<C3DObject*> Objects()
    {
        std::vector<C3DObject*> v;
        CObList* pList = File()->GetObjectList();
        for (POSITION pos = pList->GetHeadPosition(); pos;)
            v.push_back(static_cast<C3DObject*>(pList->GetNext(pos)));
        return v;
    }

    std::unique_ptr<ElementWindow> m_w;
    std::unique_ptr<CZavInterface> m_pApp;
    ScriptEngine m_engine;
};
