// CWinList: the modal dialog "activate a window": the titles of the visible
// element windows in a list box (first row selected); OK ends the dialog
// with 32001 + the chosen row (32000 without a selection), Cancel with
// IDCANCEL.
#pragma once

#include "platform/CString.h"
#include "view/CommandIds.h"

#include <QDialog>

#include <vector>

class QListWidget;

class CWinList : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kFirstRow = CommandId::kWindowFirst;
    static constexpr int kNoRow = CommandId::kWindowFirst - 1;

    CWinList(const std::vector<CString>& titles, QWidget* pParent = nullptr);
    QListWidget* GetList() const { return m_listWindows; }

    void accept() override; // OnOK
    void reject() override;

private:
    void SetCaptionText();

    QListWidget* m_listWindows;
};
