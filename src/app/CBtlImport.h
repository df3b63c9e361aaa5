// CBtlImport: the Import command. For each chosen BTL file it runs the
// converter ConvZAV (beside the editor) as a separate process with an
// argument vector, in the BTL file's folder, waits for it at most 30 s, and
// opens the first ZAV file it wrote, named by the converter's own naming
// rule. An existing ZAV file of that name is replaced only after the
// operator agreed; a run that did not end well (time-out, exit code not 0)
// opens nothing.
#pragma once

#include "platform/CString.h"

#include <memory>
#include <vector>

class CZavEditorApp;
class QFileDialog;

class CBtlImport
{
public:
    static constexpr unsigned kTimeoutMs = 30000;

    explicit CBtlImport(CZavEditorApp& app) : m_app(app) {}

    // The file dialog (one or, with Multiple_Files and Multiple_Selection,
    // several BTL files), then Import.
    void OnImportBtl();
    // The file dialog as OnImportBtl shows it, and what it gives once the
    // operator accepted it (nothing after Cancel).
    std::unique_ptr<QFileDialog> CreateFileDialog();
    void ImportChosen(const QFileDialog& dlg);
    // The import of chosen files, in order; stops at the first failure.
    void Import(const std::vector<CString>& files);

    static CString GetConverterPath();
    // The first ZAV file the converter writes for the BTL file.
    static CString PredictZavPath(const CString& strBtl);
    // Runs the converter on the BTL file in the file's folder. TRUE when it
    // started and ended within the time-out (*pnExitCode its exit code);
    // FALSE when it could not start or had to be stopped.
    static BOOL RunConverter(const CString& strConverter, const CString& strBtl,
                             int* pnExitCode = nullptr);

private:
    // One BTL file: FALSE when the import must stop.
    BOOL ImportOne(const CString& strConverter, const CString& strBtl);
    BOOL MakeRoomFor(const CString& strZav, bool& bSkip);

    CZavEditorApp& m_app;
};
