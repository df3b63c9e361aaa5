// CPlantDatabase: the plant database of the line, an Access file at the
// fixed path "C:\Machine1\A1\anlagedb.mdb" (mapped to the native drive
// folders), read once at start-up, read-only. The level this program
// requires is the BedLevel of the last row of NtProzessTypNA whose
// ProzessID belongs to a Prozess row whose KommandoZeile names this program
// (letter case ignored, as Jet compares) and that is not switched off
// (AusKommentiert false); 5 when no row matches. Both tables are read and
// joined here, no query text is built.
#pragma once

#include "app/COperatorLevelCheck.h"
#include "platform/CString.h"

class CPlantDatabase
{
public:
    static const wchar_t* const kWindowsPath;
    // The native path of the database file.
    static CString GetPath();
    static COperatorLevelCheck::RequiredLevel ReadRequiredLevel(const CString& strDatabasePath,
                                                                const CString& strProgramPath);
};
