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
// "Ansicht") and the macro tree (203, "Makro").
class CMyTabView : public CTabView
{
    Q_OBJECT

public:
    explicit CMyTabView(QWidget* pParent = nullptr);
};
