// What a run asks of the side that started it (the window or the command
// line): progress display and the overwrite question.
#pragma once

#include <string>

class CConvFrontend
{
public:
    virtual ~CConvFrontend() = default;

    // Start of each file's member block: the bar runs over the whole list.
    virtual void InitProgress(int nRecords) { (void)nRecords; }
    // Record nIndex of the whole list is being written into strFileName.
    virtual void ShowProgress(int nIndex, const std::string& strFileName,
                              const std::string& strMemberName)
    {
        (void)nIndex;
        (void)strFileName;
        (void)strMemberName;
    }
    // Asked once per run, only for an existing first file in window mode;
    // true replaces it and every later file of the run.
    virtual bool ConfirmOverwrite(const std::string& strQuestion)
    {
        (void)strQuestion;
        return true;
    }
};
