// CManual: the operator's manual, a PDF file in the user-interface
// language shown by a viewer program (Doku_viewer, else the program the
// system registers for ".PDF"). The viewer and the manual each go to the
// viewer as one whole argument; paths are found whatever their case.
#pragma once

#include "platform/CString.h"

#include <vector>

class CEinstellungen;

class CManual
{
public:
    // "DEU", "ENU" or "FRA" for the language index (every other: "ENU").
    static CString LanguageCode(int nLanguage);
    // Doku_sheet adapted to the language: the text before the first
    // "_DEU.PDF" (any case), "_", the code and ".PDF"; without a folder,
    // in the program folder.
    static CString SheetForLanguage(const CString& strSheet, int nLanguage);
    // The viewer's argument vector; empty when nothing is to be started
    // (no manual file, or no viewer).
    static std::vector<CString> BuildCommand(const CString& strViewer, const CString& strSheet,
                                             int nLanguage);
    // Starts the viewer (a bounded wait for it to get ready); silent on
    // every failure.
    static void ShowManual(const CEinstellungen& settings, int nLanguage);
};
