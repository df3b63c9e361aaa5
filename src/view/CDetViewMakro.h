// CDetViewMakro: the script page (page 210, the "Makro" tab of the bottom
// tab view). It holds the script engine through which the element window
// runs its macros, and shows the preview picture of the selected macro
// scaled into the whole page, keeping its proportions, with white margins.
#pragma once

#include "view/CChildDialog.h"

#include "platform/CString.h"

#include <QImage>

#include <memory>

class ScriptEngine;

class CDetViewMakro : public CChildDialog
{
    Q_OBJECT

public:
    static constexpr unsigned kPageId = 210;

    explicit CDetViewMakro(QWidget* pParent = nullptr);
    ~CDetViewMakro() override;
    // Makes the tab views create this page for page id 210.
    static void RegisterPage();

    ScriptEngine* GetScriptControl() const { return m_pEngine.get(); }
    // Shows the picture in the file; a missing file clears the preview.
    void ShowPreview(const CString& strPath);
    void ClearPreview();
    bool HasPicture() const { return !m_picture.isNull(); }
    const CString& GetPicturePath() const { return m_strPicturePath; }
    // Where the picture is drawn in the page's current size.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    std::unique_ptr<ScriptEngine> m_pEngine;
    QImage m_picture;
    int m_cx = 0, m_cy = 0;
    CString m_strPicturePath;
};
