// CDetailTabView: the bottom tab view of the element window, with the
// property form (page 131, "ZavDatei") and the script page (210, "Makro"),
// whose captions become the language texts 22340 and 22341.
#pragma once

#include "view/CTabView.h"

class CDetailTabView : public CTabView
{
    Q_OBJECT

public:
    explicit CDetailTabView(QWidget* pParent = nullptr);
    void SetTabTexts() override;
};

// CMyTabView: the left tab view, with the element navigator (page 202,
// "Ansicht") and the macro tree (203, "Makro"), whose captions become the
// language texts 22337 and 22338. Bringing the navigator to the front
// brings the property form to the front of the bottom view (2052). The
// pages come from the subsystems that register them; a page nobody
// registered is left out.
class CMyTabView : public CTabView
{
    Q_OBJECT

public:
    static constexpr int kNavigatorPage = 202;
    static constexpr int kMacroTreePage = 203;

    explicit CMyTabView(QWidget* pParent = nullptr);
    // The captions, then every page's UpdatePage in page order.
    void SetTabTexts() override;
    void OnPageActivated(int nIndex, int nPageId) override;
};
