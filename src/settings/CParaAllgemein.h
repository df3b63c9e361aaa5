// CParaAllgemein: the general page of the settings sheet: the number of
// light sources, the basic ambient light, the selection mode, the
// transparencies, saw, outline and marking line widths, the pointer of the
// 3D view, tool and font size and three switches, kept in section General
// of the editor INI. Light 0 carries most of them to the 3D view.
#pragma once

#include "settings/CSettingsPage.h"

#include <array>
#include <vector>

class CParaLight;
class QAbstractButton;
class QGridLayout;
class QString;

class CParaAllgemein : public CSettingsPage
{
public:
    static constexpr int kTemplateId = 172;
    static constexpr int kCaptionId = 60454; // "General"
    // The sheet's pages before the light pages 2 to 8: ZavWorks, General,
    // Zoom, Material and light page 1.
    static constexpr int kPagesBeforeSecondLight = 5;

    // What the page needs of the sheet while the light count changes.
    class CLightPageHost
    {
    public:
        virtual ~CLightPageHost() = default;
        virtual int GetPageCount() const = 0;
        virtual void RemovePage(int nIndex) = 0;
        // Adds the page at the end of the sheet.
        virtual void AddPage(CSettingsPage* pPage) = 0;
    };

    // Template 172 without a caption.
    CParaAllgemein();
    CParaAllgemein(int nTemplateId, int nCaptionId);

    // Every key but "Light_count"; the sheet reads that one.
    void ReadSettings();
    // All keys, "Light_count" included.
    void WriteSettings() override;

    void SetSheet(CLightPageHost* pSheet) { m_pSheet = pSheet; }
    // The sheet's eight light pages in index order; not owned.
    void SetLightPageList(const std::vector<CParaLight*>* pList) { m_pLightPages = pList; }
    void SetLightCount(int nCount) { m_nLightCount = nCount; }
    int GetLightCount() const { return m_nLightCount; }
    void SetBasicAmbient(float fRed, float fGreen, float fBlue);

    double GetBasicAmbientRed() const { return m_dBasicAmbient[0]; }
    double GetBasicAmbientGreen() const { return m_dBasicAmbient[1]; }
    double GetBasicAmbientBlue() const { return m_dBasicAmbient[2]; }
    int GetSelectionMode() const { return m_nSelectionMode; }
    int GetPlateTransparency() const { return m_nPlateTransparency; }
    int GetModuleTransparency() const { return m_nModuleTransparency; }
    int GetSawWidth() const { return m_nSawWidth; }
    float GetMarkingLineWidth() const { return m_fMarkingLineWidth; }
    float GetMarkingLength() const { return m_fMarkingLength; }
    float GetMarkingWidthPercent() const { return m_fMarkingWidthPercent; }
    int IsPointerOnBegin() const { return m_nPointerOnBegin; }
    float GetOutlineWidth() const { return m_fOutlineWidth; }
    int GetPointerStyle() const { return m_nPointerStyle; }
    int GetPointerTransparency() const { return m_nPointerTransparency; }
    int GetPointerSize() const { return m_nPointerSize; }
    int IsSphereAtStart() const { return m_nSphereAtStart; }
    int GetTxtAll() const { return m_nTxtAll; }
    int GetWerkzeugGroesse() const { return m_nToolSize; }
    int GetSchriftgroesse() const { return m_nFontSize; }
    int GetZAdjusting() const { return m_nZAdjusting; }

    // Leaving the page (also before OK): the controls are read back; FALSE
    // (the refusal shown) keeps the page.
    BOOL OnKillActive();
    // Reads the controls back and reports the change to the sheet.
    BOOL OnOK() override;

protected:
    void BuildControls(QWidget* pPage) override;
    void OnInitPage() override;

private:
    struct SpinValue
    {
        int nField;
        int nSpin;
        int nMin;
        int nMax;
        int* pInt; // or
        float* pFloat;
    };
    std::array<SpinValue, 12> SpinValues();

    // Each builds from row nRow on and gives the first row after it.
    int BuildAmbient(QWidget* pPage, QGridLayout* pGrid, int nRow);
    int BuildNumbers(QWidget* pPage, QGridLayout* pGrid, int nRow);
    int BuildPointer(QWidget* pPage, QGridLayout* pGrid, int nRow);
    void BuildSwitches(QWidget* pPage, QGridLayout* pGrid, int nRow);
    void Label(QWidget* pPage, QGridLayout* pGrid, int nRow, int nId, const QString& text);
    void Spin(QWidget* pPage, QGridLayout* pGrid, int nRow, int nField, int nSpin);
    void Button(QAbstractButton* pButton, QGridLayout* pGrid, int nRow, int nId);
    void ConnectControls();
    void MarkChanged();
    BOOL ReadControls();
    void UpdatePointerControls();
    void OnHScroll(int nSliderId);
    void OnLightCountDeltaPos(int nCount);

    int m_nLightCount = 1;
    int m_nSelectionMode = 0;
    int m_nModuleTransparency = 100;
    int m_nPlateTransparency = 100;
    int m_nSawWidth = 1;
    float m_fMarkingLength = 100;
    float m_fMarkingWidthPercent = 30;
    float m_fMarkingLineWidth = 2;
    int m_nPointerOnBegin = 0;
    float m_fOutlineWidth = 0;
    int m_nPointerTransparency = 50;
    int m_nPointerSize = 5;
    int m_nPointerStyle = 0;
    int m_nSphereAtStart = 1;
    int m_nTxtAll = 1;
    int m_nToolSize = 0;
    int m_nFontSize = 100;
    int m_nZAdjusting = 0;
    int m_nHandleZValuesNew = 0;
    double m_dBasicAmbient[3] = {0, 0, 0};
    const std::vector<CParaLight*>* m_pLightPages = nullptr;
    CLightPageHost* m_pSheet = nullptr;
};
