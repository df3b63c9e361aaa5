// The reader and writer round trip on raw bytes.
#include "zavfile/ZavRoundTrip.h"

#include "zavfile/CZavFile.h"

#include <cstdio>
#include <vector>

std::string ZavReadWrite(const std::string& bytes, const std::string& strFolder, bool bMergeBtl)
{
    const std::string path = strFolder + "/roundtrip.zav";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return std::string();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    CZavFile file;
    std::string out;
    // Read directly, as Load does, without the display work around it.
    file.m_strFilePath = CString::FromUtf8(path);
    file.GetParVar().SetLoaded(true);
    if (!bMergeBtl)
        CZavFile::SetBTLMergeHook([](CZavFile*, CStringList&, CString&) -> BOOL { return TRUE; });
    const BOOL bRead = file.Read(nullptr);
    CZavFile::SetBTLMergeHook(nullptr);
    if (bRead)
        out = file.EncodeFile(true);
    file.DeleteContents(false);
    std::remove(path.c_str());
    return out;
}
