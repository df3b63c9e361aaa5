// One conversion run, as Start in the window or the command line triggers
// it: read the BTL file's members, then write the ZAV files.
#pragma once

#include "convzav/core/CConvResult.h"
#include "convzav/core/CConvSettings.h"

#include <string_view>

class CConvFrontend;

class CConvRun
{
public:
    // The members per file from the count field's text: a whole number
    // (leading blanks and a sign allowed, nothing after the digits), else 10.
    static int GetPartsPerFile(std::string_view strText);

    // Runs one conversion; the frontend shows progress and answers the
    // overwrite question. The result names only this run's files.
    static CConvResult Run(const CConvSettings& settings, CConvFrontend& frontend);
};
