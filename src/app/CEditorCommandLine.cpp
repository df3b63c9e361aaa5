// CEditorCommandLine: splitting the arguments.
#include "app/CEditorCommandLine.h"

#include "core/ZavConstants.h"

// Splits the arguments: Parse keeps the first one unchanged as the file and passes each later one
// through MacroArgument, whose empty result for anything without the macro extension makes Parse
// drop it.
CString CEditorCommandLine::MacroArgument(const CString& strArgument)
{
    CString str = strArgument;
    str.MakeUpper();
    str.Trim();
    str.Trim(L'"');
    const CString strExt(ZavText::kExtWmk);
    if (str.GetLength() < strExt.GetLength() || str.Right(strExt.GetLength()).Str() != strExt.Str())
        return CString();
    return str;
}

CEditorCommandLine CEditorCommandLine::Parse(const std::vector<CString>& args)
{
    CEditorCommandLine cmd;
    // Counts the dropped arguments as well.
    cmd.m_nArguments = static_cast<int>(args.size());
    if (args.empty())
        return cmd;
    cmd.m_strFile = args[0];
    for (size_t i = 1; i < args.size(); ++i)
    {
        const CString strMacro = MacroArgument(args[i]);
        if (!strMacro.IsEmpty())
            cmd.m_macros.push_back(strMacro);
    }
    return cmd;
}
