// The user's folders of an installed program: first-start copies of the
// shipped defaults.
#include "platform/UserFolders.h"

#include "platform/Paths.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
constexpr fs::perms kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

// Copies each regular file of from that to lacks; the copy is the owner's to
// write even when the shipped file is read-only.
bool CopyMissingFiles(const fs::path& from, const fs::path& to, CString& strWhy)
{
    std::error_code ec;
    const bool bNew = fs::symlink_status(to, ec).type() == fs::file_type::not_found;
    fs::create_directories(to, ec);
    if (ec)
    {
        strWhy = CString::FromUtf8(to.string() + ": " + ec.message());
        return false;
    }
    // A new folder is the user's alone, as the registry stand-in's is.
    if (bNew)
        fs::permissions(to, fs::perms::owner_all, fs::perm_options::replace, ec);
    for (fs::directory_iterator it(from, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
    {
        const fs::path target = to / it->path().filename();
        if (!it->is_regular_file() || fs::symlink_status(target).type() != fs::file_type::not_found)
            continue;
        std::error_code copyError;
        if (!fs::copy_file(it->path(), target, fs::copy_options::skip_existing, copyError) ||
            copyError)
        {
            strWhy = CString::FromUtf8(target.string() + ": " + copyError.message());
            return false;
        }
        fs::permissions(target, kOwnerOnly, fs::perm_options::replace, copyError);
    }
    if (ec)
        strWhy = CString::FromUtf8(from.string() + ": " + ec.message());
    return !ec;
}
} // namespace

bool ZavPrepareUserFolders(CString& strWhy)
{
    const CString installed = ZavInstalledDir();
    const char* pszProgramDir = std::getenv("ZAV_PROGRAM_DIR");
    if (installed.IsEmpty() || (pszProgramDir != nullptr && *pszProgramDir != 0))
        return true;
    const fs::path shared(installed.ToUtf8());
    if (!CopyMissingFiles(shared, ZavProgramDir().ToUtf8(), strWhy))
        return false;
    const CString macros = ZavMacroDir();
    if (macros.IsEmpty() || fs::exists(fs::path(macros.ToUtf8())))
        return true;
    return CopyMissingFiles(shared / "examples" / "macros", macros.ToUtf8(), strWhy);
}
