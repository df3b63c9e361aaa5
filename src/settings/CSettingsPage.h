// CSettingsPage: one page of the settings sheet. The page object lives as
// long as the sheet and holds the page's values: its constructor reads them
// from the editor INI, WriteSettings writes them back. Its controls exist
// only while the sheet shows it: Create builds them on a parent widget,
// gives them their language texts and fills them from the values; OnOK reads
// them back; Destroy deletes them.
#pragma once

#include "core/CDialogTextTarget.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <map>

class QWidget;

class CSettingsPage : public CDialogTextTarget
{
public:
    // The page change report a confirmed page sends to its sheet.
    static constexpr int kLightSettingsChanged = 2024;

    // The page's dialog template and the string id of its default caption.
    CSettingsPage(int nTemplateId, int nCaptionId, const CString& strCaption);
    ~CSettingsPage() override;
    CSettingsPage(const CSettingsPage&) = delete;
    CSettingsPage& operator=(const CSettingsPage&) = delete;

    int GetTemplateId() const { return m_nTemplateId; }
    int GetCaptionId() const { return m_nCaptionId; }
    const CString& GetCaption() const { return m_strCaption; }
    void SetCaption(const CString& strCaption) { m_strCaption = strCaption; }

    // The sheet the page reports to; any object with the report handler.
    class CReportTarget
    {
    public:
        virtual ~CReportTarget() = default;
        virtual void OnPageReport(int nMessage) = 0;
    };
    void SetReportTarget(CReportTarget* pTarget) { m_pReportTarget = pTarget; }

    // The language (index into the language codes) of the control texts.
    void SetLanguage(int nLanguage) { m_nLanguage = nLanguage; }
    int GetLanguage() const { return m_nLanguage; }

    virtual BOOL IsChanged() const { return m_bChanged; }
    void SetChanged(BOOL bChanged) { m_bChanged = bChanged; }
    // The page's keys into the editor INI.
    virtual void WriteSettings() = 0;

    // The controls on pParent (owned by pParent), texts from the language
    // file ("ZavWorks" files, section "Editor-Texte", text id = control id;
    // a control keeps its built-in text where the file has none), then
    // filled from the values. Returns the page widget.
    QWidget* Create(QWidget* pParent);
    // Forgets the controls (the sheet deletes the widgets).
    void Destroy();
    QWidget* GetWidget() const { return m_pWidget; }
    BOOL HasControls() const { return m_pWidget != nullptr; }

    // OK or Apply: the controls' values into the page. FALSE keeps the
    // sheet open (a value was refused; the page has said why).
    virtual BOOL OnOK() { return TRUE; }
    virtual void OnCancel() {}
    // The operator leaves the page (another tab, OK or Apply): FALSE keeps
    // the page active (a value was refused; the page has said why).
    virtual BOOL OnKillActive() { return TRUE; }

    // CDialogTextTarget: the text of the registered control with that id.
    BOOL SetItemText(int nControlId, LPCTSTR pszText) override;

protected:
    // Builds the controls on the page widget and registers each control that
    // has a text or is read back with AddItem.
    virtual void BuildControls(QWidget* pPage) = 0;
    // Fills the controls from the values.
    virtual void OnInitPage() {}
    void AddItem(int nControlId, QWidget* pControl);
    QWidget* Item(int nControlId) const;
    template <class T>
    T* ItemAs(int nControlId) const
    {
        return static_cast<T*>(Item(nControlId));
    }
    // Sends the page change report (2024) to the sheet, when there is one.
    void ReportChange();

    // Data exchange of a text field (QLineEdit, or the field of a spin box).
    // Reading takes the whole text as an integer or a number (white space
    // around it allowed, a point as decimal separator, whatever the locale),
    // within [min, max] when bRange; on failure it shows "Geben Sie eine
    // ganze Zahl ein." / "Geben Sie eine Zahl ein." (or the "zwischen %1 und
    // %2" forms), gives the field the focus and returns FALSE.
    BOOL ReadInt(int nControlId, int& nValue, bool bRange = false, int nMin = 0, int nMax = 0);
    BOOL ReadDouble(int nControlId, double& dValue, bool bRange = false, double dMin = 0,
                    double dMax = 0);
    // Writing shows an integer as "%d" and a number with nDigits significant
    // digits ("%.*g": 15 for a double, 6 for a float value).
    void ShowInt(int nControlId, int nValue);
    void ShowDouble(int nControlId, double dValue, int nDigits = 15);

    BOOL m_bChanged = FALSE;

private:
    void TranslateTexts();

    int m_nTemplateId;
    int m_nCaptionId;
    CString m_strCaption;
    int m_nLanguage = 0;
    CReportTarget* m_pReportTarget = nullptr;
    QWidget* m_pWidget = nullptr;
    std::map<int, QWidget*> m_items;
};
