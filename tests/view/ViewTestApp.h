// The Qt application of the view tests, a temporary program folder for the
// INI files, a document over a loaded element and helpers that read the
// drawn frame. Real windows run on the xcb platform when a display is
// there (Xvfb), else on the offscreen platform.
#pragma once

#include "view/CViewDocument.h"
#include "view/CViewForm.h"

#include "platform/CString.h"
#include "zavfile/CZavFile.h"

#include <QImage>
#include <QPoint>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class CZavEdView;

// Starts the application (once per process) and freeglut.
void EnsureViewApp();
// Waits until the widget is shown and the events are handled.
void WaitShown(class QWidget* pWidget);

class CTestDocument : public CViewDocument
{
public:
    // The document owns the element's objects, as the program's does.
    ~CTestDocument() override { m_file.DeleteContents(false); }
    bool Load(const std::string& strPath);
    CZavFile* GetZavFile() override { return m_bLoaded ? &m_file : nullptr; }
    BOOL HasPathName() override { return m_bLoaded; }
    void SetModifiedFlag(BOOL b) override { m_bModified = b; }
    BOOL IsModified() override { return m_bModified; }
    CString GetTitle() override { return CString(L"test element"); }
    void SetInfoText(const CString& s) override { m_strInfo = s; }
    void SetCursorPosition(double x, double y, double z) override
    {
        m_cursor[0] = x;
        m_cursor[1] = y;
        m_cursor[2] = z;
        ++m_nCursorShown;
    }
    void RunCommand(int nId) override;

    CZavFile m_file;
    bool m_bLoaded = false;
    BOOL m_bModified = FALSE;
    CString m_strInfo;
    double m_cursor[3] = {0, 0, 0}; // the last cursor readout x, y, z
    int m_nCursorShown = 0;
};

// A property form that only says it is there.
class CTestForm : public CViewForm
{
public:
    void SelectObjectById(int nId) override { m_nSelectedId = nId; }
    int m_nSelectedId = -1;
};

class ViewWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    void WriteIni(const std::wstring& section, const std::wstring& key, const std::wstring& v);
    static std::string Example(const std::string& name);
    static std::string Fixture(const std::string& name);

    std::filesystem::path m_root;
};

// A window manager (openbox, its settings in a folder of the test's own)
// on the process's own X server while it lives: windows are activated, and
// the one below gets the activation back when a window over it closes, as
// on a desktop. Started after the windows are shown (one mapped while it
// starts up may be taken and let go again); Manages(w) waits until it has
// framed the window, false without the program or after the timeout.
class CTestWindowManager
{
public:
    explicit CTestWindowManager(const std::filesystem::path& home);
    ~CTestWindowManager();
    CTestWindowManager(const CTestWindowManager&) = delete;
    CTestWindowManager& operator=(const CTestWindowManager&) = delete;
    bool Manages(class QWidget* pWindow);

private:
    int m_nPid = 0;
};

// Pixel helpers: counts of pixels near a colour, and where they lie.
int CountNear(const QImage& img, QRgb rgb, int nTolerance);
QPoint MeanOf(const QImage& img, QRgb rgb, int nTolerance);
// The window point of an element point (x, y, z = 0) in a view without rotation.
QPoint ProjectElementPoint(CZavEdView* pView, double x, double y);
