// Helpers of the glue planner tests: a drive root with (or without) the
// debug folder, the debug-mode key, board regions handed to the planner
// without the overlap calculation, and a loaded element with one board.
#pragma once

#include "elementcalc/glue/CGlueRegionSource.h"
#include "elementcalc/glue/CZavLeimAnlage.h"
#include "core/CTools.h"
#include "platform/CTestClock.h"
#include "platform/PrivateProfile.h"
#include "platform/TempDir.h"

#include "../../zavfile/ZavTestHelpers.h"

#include <filesystem>
#include <string>
#include <vector>

// The user's drive root in a temporary folder; C:\temp2 exists in it unless
// the test removes it.
class GlueDriveRoot
{
public:
    GlueDriveRoot() : m_env("ZAV_DRIVE_ROOT", m_dir.Path())
    {
        std::filesystem::create_directories(m_dir / "c/temp2");
    }
    std::string Debug(const std::string& name) const { return m_dir / ("c/temp2/" + name); }
    std::string Read(const std::string& name) const { return m_dir.Read("c/temp2/" + name); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Debug(name)); }
    void RemoveDebugFolder() const { std::filesystem::remove_all(m_dir / "c/temp2"); }
    const TempDir& Dir() const { return m_dir; }

private:
    TempDir m_dir;
    ScopedEnv m_env;
};

// LeimDebug in [ZavWorks] of the editor's INI file for one test.
class ScopedLeimDebug
{
public:
    explicit ScopedLeimDebug(const wchar_t* pszValue)
    {
        WritePrivateProfileString(L"ZavWorks", L"LeimDebug", pszValue, CTools::GetEditorIniPath());
    }
    ~ScopedLeimDebug()
    {
        WritePrivateProfileString(L"ZavWorks", L"LeimDebug", nullptr, CTools::GetEditorIniPath());
    }
};

// Regions as the overlap calculation would hand them over.
class FixedRegions : public CGlueRegionSource
{
public:
    std::vector<Contour3D> boards;
    std::vector<Contour3D> psf;

    void CollectBoardRegions(CZavFile*, int, int, int, int, CReal, CReal, int,
                             std::vector<Contour3D>& out) override
    {
        out.insert(out.end(), boards.begin(), boards.end());
    }
    void CollectPSFRegions(CZavFile*, int, int, CReal, CReal, int, BYTE, BYTE, int,
                           std::vector<Contour3D>& out) override
    {
        out.insert(out.end(), psf.begin(), psf.end());
    }
};

// A closed counter-clockwise rectangle at z = 0.
inline Contour3D Rect(double x0, double y0, double x1, double y1)
{
    return {Vec3(x0, y0, 0), Vec3(x1, y0, 0), Vec3(x1, y1, 0), Vec3(x0, y1, 0), Vec3(x0, y0, 0)};
}

// A planner for a 6000 x 3000 table: N nozzles at spacing, bead spacing U,
// edge distance 0, both offsets and the lead distance as given.
inline CZavLeimAnlage* NewPlanner(int nDuesen, double dSpacing, double u, double dOpen = 0,
                                  double dClose = 0, double dLead = 100)
{
    return new CZavLeimAnlage(6000, 3000, nDuesen, dSpacing, 1000, 0, 0, u, dOpen, dClose, dLead);
}

inline const char kOneBoardElement[] = "VERSION 3.2;\r\n"
                                       "ELM     6000,3000,160,1;\r\n"
                                       "PLI1     3000,2800,12.5,0,0,1,Gips;\r\n";
