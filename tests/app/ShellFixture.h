// A started editor (offscreen Qt, no file open) in a fresh temporary
// machine, with the recording message sink, and helpers for fake programs.
#pragma once

#include "AppTestEnv.h"

#include "app/CMainFrame.h"
#include "app/CZavEditorApp.h"
#include "app/CZavEditorDoc.h"
#include "platform/CRecordingMessageSink.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <filesystem>
#include <memory>

class ShellFixture : public ::testing::Test
{
protected:
    ShellFixture()
    {
        TestQtApp();
        m_app = std::make_unique<CZavEditorApp>();
        m_app->InitInstance({});
        m_sink = std::make_unique<CRecordingMessageSink>();
    }
    ~ShellFixture() override
    {
        for (CZavEditorDoc* p : std::vector<CZavEditorDoc*>(m_app->GetDocuments()))
            p->OnCloseDocument();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_sink.reset();
        m_app.reset();
    }

    CMainFrame* Frame() const { return m_app->GetMainFrame(); }
    // A shell script with the body, made executable.
    static void WriteScript(const std::string& path, const std::string& body)
    {
        AppTestEnv::Write(path, "#!/bin/sh\n" + body);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    std::vector<CString> BoxTexts() const
    {
        std::vector<CString> out;
        for (const auto& b : m_sink->Boxes())
            out.push_back(b.m_strText);
        return out;
    }

    AppTestEnv m_env;
    std::unique_ptr<CZavEditorApp> m_app;
    std::unique_ptr<CRecordingMessageSink> m_sink;
};
