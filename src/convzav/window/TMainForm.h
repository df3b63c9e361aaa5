// The converter window: import file, export folder, members per file, the
// same-position option and seven header texts, with Start, progress bar
// and status bar. A run is the core's; the window supplies its settings,
// shows its progress and reports its outcome.
#pragma once

#include "convzav/core/CConvFrontend.h"
#include "convzav/core/CConvResult.h"
#include "convzav/window/CFormDialogs.h"

#include <QElapsedTimer>
#include <QWidget>

#include <array>
#include <memory>

class CCommandLine;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QToolButton;

class TMainForm : public QWidget, private CConvFrontend
{
    Q_OBJECT

public:
    // pDialogs answers the dialogs; null: the Qt dialogs. The form owns it.
    explicit TMainForm(std::unique_ptr<CFormDialogs> pDialogs = nullptr,
                       QWidget* pParent = nullptr);
    ~TMainForm() override;

    // Takes the same-position option from a command line that named no file.
    void ApplyCommandLine(const CCommandLine& commandLine);

    // AnzEdit's text as a whole number, 10 when it is none; read at every use.
    int GetPartsPerFile() const;

    // Event handlers
    void FormKeyDown();
    void ImportBtnClick();
    void ExportBtnClick();
    void SamePosBoxClick();
    void StartBtnClick();
    void EndBtnClick();

private:
    // CConvFrontend
    void InitProgress(int nRecords) override;
    void ShowProgress(int nIndex, const std::string& strFileName,
                      const std::string& strMemberName) override;
    bool ConfirmOverwrite(const std::string& strQuestion) override;

    void FormCreate();
    void CreateFirstPage();
    void CreateSecondPage();
    void CreateFormControls();
    void SetTabOrder();
    QLineEdit* AddLabelledEdit(QWidget* pPage, const char* pszName, const char* pszLabel,
                               QRect rect);
    QToolButton* AddFolderButton(QWidget* pPage, const char* pszName, QRect rect);
    void ReportResult(const CConvResult& result);

    std::unique_ptr<CFormDialogs> m_pDialogs; // owned
    // Controls, owned by Qt's parent chain
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QLineEdit* ImportEdit = nullptr;
    QToolButton* ImportBtn = nullptr;
    QLineEdit* ExportEdit = nullptr;
    QToolButton* ExportBtn = nullptr;
    QLineEdit* AnzEdit = nullptr;
    QCheckBox* SamePosBox = nullptr;
    std::array<QLineEdit*, 7> m_apHeaderEdits{}; // Edit1 to Edit7
    QPushButton* StartBtn = nullptr;
    QPushButton* EndBtn = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    QString m_strDialogFileName;  // the open dialog's file name, kept between uses
    bool m_bSamePosition = false; // mirrors SamePosBox
    QElapsedTimer m_paintTimer;   // paces the repaints of a run
};
