// The progress of an element being read, shown while a large file loads.
// It lives for one read: made before it, gone after it.
#pragma once

#include "platform/CString.h"

#include <memory>

class QProgressDialog;

class CLoadProgressDialog
{
public:
    static constexpr size_t kLeastLines = 5000; // a smaller file reads at once

    explicit CLoadProgressDialog(const CString& strPath);
    ~CLoadProgressDialog();
    CLoadProgressDialog(const CLoadProgressDialog&) = delete;
    CLoadProgressDialog& operator=(const CLoadProgressDialog&) = delete;

private:
    void Show(size_t nDone, size_t nTotal);

    CString m_strPath;
    std::unique_ptr<QProgressDialog> m_pDialog;
};
