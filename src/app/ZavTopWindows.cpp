// ZavTopWindows over xcb and its EWMH helpers.
#include "app/ZavTopWindows.h"

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace
{
// Lists, finds, restores and activates top-level X windows for callers that hold nothing but a
// window id. A public function opens its own short-lived CXConnection, ZavFindTopWindow by way of
// ZavListTopWindows, and gives up quietly when it is not open. Whether the display offers a client
// list decides between going through the window manager and acting on the window directly. The
// functions that change a window end in Sync, since their connection closes straight after.
constexpr uint32_t kIconicState = 3;
constexpr uint32_t kNormalState = 1;

// One connection to the display with the EWMH atoms; !IsOpen() without X11.
class CXConnection
{
public:
    // Leaves IsOpen() false on each early return. xcb_connect returns an object even when it
    // fails, so the error is asked for separately and Drop still has to disconnect it. m_bEwmh is
    // set only once the atoms are there, so that Drop wipes m_ewmh only when it was filled.
    CXConnection()
    {
        const char* pszDisplay = std::getenv("DISPLAY");
        if (pszDisplay == nullptr || *pszDisplay == '\0')
            return;
        m_pConn = xcb_connect(nullptr, &m_nScreen);
        if (xcb_connection_has_error(m_pConn))
        {
            Drop();
            return;
        }
        std::memset(&m_ewmh, 0, sizeof m_ewmh);
        xcb_intern_atom_cookie_t* pCookies = xcb_ewmh_init_atoms(m_pConn, &m_ewmh);
        if (!xcb_ewmh_init_atoms_replies(&m_ewmh, pCookies, nullptr))
        {
            Drop();
            return;
        }
        m_bEwmh = true;
        // xcb_connect took the screen number from DISPLAY: ":0.1" gives 1, which then picks the
        // second entry of screens.
        m_nRoot = m_ewmh.screens[m_nScreen]->root;
        m_nWmState = Atom("WM_STATE");
    }
    ~CXConnection()
    {
        if (m_pConn)
            xcb_flush(m_pConn);
        Drop();
    }
    CXConnection(const CXConnection&) = delete;
    CXConnection& operator=(const CXConnection&) = delete;

    bool IsOpen() const { return m_pConn != nullptr; }
    xcb_connection_t* Conn() const { return m_pConn; }
    xcb_ewmh_connection_t* Ewmh() { return &m_ewmh; }
    xcb_window_t Root() const { return m_nRoot; }
    int Screen() const { return m_nScreen; }
    xcb_atom_t WmState() const { return m_nWmState; }

    // The window manager's client list; FALSE when there is none.
    bool ClientList(std::vector<xcb_window_t>& out)
    {
        // The reply owns the memory behind list.windows, so the ids are copied before the wipe. On
        // failure out is left as it was.
        xcb_ewmh_get_windows_reply_t list;
        if (!xcb_ewmh_get_client_list_reply(&m_ewmh, xcb_ewmh_get_client_list(&m_ewmh, m_nScreen),
                                            &list, nullptr))
            return false;
        out.assign(list.windows, list.windows + list.windows_len);
        xcb_ewmh_get_windows_reply_wipe(&list);
        return true;
    }
    bool HasWindowManager()
    {
        std::vector<xcb_window_t> ignored;
        // An empty client list still counts as a window manager, as only the return value matters.
        return ClientList(ignored);
    }

private:
    xcb_atom_t Atom(const char* pszName)
    {
        xcb_intern_atom_reply_t* p = xcb_intern_atom_reply(
            m_pConn, xcb_intern_atom(m_pConn, 0, std::strlen(pszName), pszName), nullptr);
        const xcb_atom_t a = p ? p->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(p);
        return a;
    }
    void Drop()
    {
        if (m_bEwmh)
            xcb_ewmh_connection_wipe(&m_ewmh);
        m_bEwmh = false;
        if (m_pConn)
            xcb_disconnect(m_pConn);
        m_pConn = nullptr;
    }

    xcb_connection_t* m_pConn = nullptr;
    xcb_ewmh_connection_t m_ewmh;
    bool m_bEwmh = false;
    int m_nScreen = 0;
    xcb_window_t m_nRoot = XCB_WINDOW_NONE;
    xcb_atom_t m_nWmState = XCB_ATOM_NONE;
};

std::vector<xcb_window_t> RootChildren(CXConnection& x)
{
    std::vector<xcb_window_t> out;
    xcb_query_tree_reply_t* p =
        xcb_query_tree_reply(x.Conn(), xcb_query_tree(x.Conn(), x.Root()), nullptr);
    if (!p)
        return out;
    const xcb_window_t* pChildren = xcb_query_tree_children(p);
    out.assign(pChildren, pChildren + xcb_query_tree_children_length(p));
    std::free(p);
    return out;
}

CString WindowTitle(CXConnection& x, xcb_window_t w)
{
    xcb_ewmh_get_utf8_strings_reply_t name;
    if (xcb_ewmh_get_wm_name_reply(x.Ewmh(), xcb_ewmh_get_wm_name(x.Ewmh(), w), &name, nullptr))
    {
        const CString s = CString::FromUtf8(std::string_view(name.strings, name.strings_len));
        xcb_ewmh_get_utf8_strings_reply_wipe(&name);
        if (!s.IsEmpty())
            return s;
    }
    // The length is in 4-byte units, so 1024 reads at most 4096 bytes. A WM_NAME of another type
    // comes back without its value, and the title then stays empty.
    xcb_get_property_reply_t* p = xcb_get_property_reply(
        x.Conn(), xcb_get_property(x.Conn(), 0, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 1024),
        nullptr);
    CString s;
    if (p && p->format == 8)
    {
        // STRING is Latin-1.
        const auto* pBytes = static_cast<const unsigned char*>(xcb_get_property_value(p));
        std::wstring w2;
        // The bytes are read as unsigned so that 0xE4 becomes U+00E4 and not a negative number.
        for (int i = 0; i < xcb_get_property_value_length(p); ++i)
            w2 += static_cast<wchar_t>(pBytes[i]);
        s = CString(w2);
    }
    std::free(p);
    return s;
}

// Returns the first value of WM_STATE, or 0 if the property is missing or malformed, which matches
// neither constant above.
uint32_t IcccmState(CXConnection& x, xcb_window_t w)
{
    xcb_get_property_reply_t* p = xcb_get_property_reply(
        x.Conn(), xcb_get_property(x.Conn(), 0, w, x.WmState(), x.WmState(), 0, 2), nullptr);
    uint32_t n = 0;
    if (p && p->format == 32 && xcb_get_property_value_length(p) >= 4)
        n = *static_cast<const uint32_t*>(xcb_get_property_value(p));
    std::free(p);
    return n;
}

// A round trip, so that the requests before it have been carried out.
void Sync(CXConnection& x)
{
    // The server handles a connection's requests in order, so this answer, itself unused, shows
    // that the earlier ones were processed.
    std::free(xcb_get_input_focus_reply(x.Conn(), xcb_get_input_focus(x.Conn()), nullptr));
}

bool IsHidden(CXConnection& x, xcb_window_t w)
{
    xcb_ewmh_get_atoms_reply_t states;
    if (!xcb_ewmh_get_wm_state_reply(x.Ewmh(), xcb_ewmh_get_wm_state(x.Ewmh(), w), &states,
                                     nullptr))
        return false;
    bool bHidden = false;
    for (uint32_t i = 0; i < states.atoms_len; ++i)
        bHidden = bHidden || states.atoms[i] == x.Ewmh()->_NET_WM_STATE_HIDDEN;
    xcb_ewmh_get_atoms_reply_wipe(&states);
    return bHidden;
}
} // namespace

std::vector<ZavTopWindow> ZavListTopWindows()
{
    std::vector<ZavTopWindow> out;
    CXConnection x;
    if (!x.IsOpen())
        return out;
    std::vector<xcb_window_t> windows;
    // The root's children are used only if ClientList failed; an empty client list gives an empty
    // result.
    if (!x.ClientList(windows))
        windows = RootChildren(x);
    for (xcb_window_t w : windows)
        out.push_back({w, WindowTitle(x, w)});
    return out;
}

// Among equal titles the first in list order wins, and an empty strTitle matches the first
// untitled window.
uint32_t ZavFindTopWindow(const CString& strTitle)
{
    for (const ZavTopWindow& w : ZavListTopWindows())
    {
        if (w.m_strTitle.Str() == strTitle.Str())
            return w.m_nId;
    }
    return 0;
}

bool ZavIsWindowMinimised(uint32_t nWindow)
{
    CXConnection x;
    if (!x.IsOpen() || nWindow == 0)
        return false;
    return IcccmState(x, nWindow) == kIconicState || IsHidden(x, nWindow);
}

void ZavRestoreWindow(uint32_t nWindow)
{
    CXConnection x;
    if (!x.IsOpen() || nWindow == 0)
        return;
    if (!x.HasWindowManager())
    {
        // No window manager keeps WM_STATE: the window is normal again.
        const uint32_t state[2] = {kNormalState, XCB_WINDOW_NONE};
        // The two values are the state and the icon window, here none.
        xcb_change_property(x.Conn(), XCB_PROP_MODE_REPLACE, nWindow, x.WmState(), x.WmState(), 32,
                            2, state);
    }
    xcb_map_window(x.Conn(), nWindow);
    Sync(x);
}

void ZavActivateWindow(uint32_t nWindow)
{
    CXConnection x;
    if (!x.IsOpen() || nWindow == 0)
        return;
    if (x.HasWindowManager())
    {
        xcb_ewmh_request_change_active_window(x.Ewmh(), x.Screen(), nWindow,
                                              XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, XCB_CURRENT_TIME,
                                              XCB_WINDOW_NONE);
    }
    else
    {
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(x.Conn(), nWindow, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        // X rejects the focus for a window that is not viewable, so a minimised window has to go
        // through ZavRestoreWindow first.
        xcb_set_input_focus(x.Conn(), XCB_INPUT_FOCUS_POINTER_ROOT, nWindow, XCB_CURRENT_TIME);
    }
    Sync(x);
}
