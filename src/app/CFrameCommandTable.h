// CFrameCommandTable: the main frame's commands by id: what runs when the
// command is chosen (from a menu, a toolbar button or a function key) and,
// optionally, its update handler. A command without an update handler is
// enabled. The frame's own commands are registered in one place
// (CMainFrameCommands.cpp).
#pragma once

#include "view/CCmdUI.h"

#include <functional>
#include <unordered_map>

class CFrameCommandTable
{
public:
    using Run = std::function<void()>;
    using Update = std::function<void(CCmdUI&)>;

    void Add(int nId, Run run, Update update = nullptr)
    {
        m_entries[nId] = Entry{std::move(run), std::move(update)};
    }
    bool Has(int nId) const { return m_entries.count(nId) != 0; }
    // FALSE when the table has no handler for the id.
    bool Execute(int nId) const
    {
        const auto it = m_entries.find(nId);
        if (it == m_entries.end() || !it->second.run)
            return false;
        it->second.run();
        return true;
    }
    bool UpdateUI(CCmdUI& ui) const
    {
        const auto it = m_entries.find(ui.GetId());
        if (it == m_entries.end())
            return false;
        if (it->second.update)
            it->second.update(ui);
        else
            ui.Enable(true);
        return true;
    }

private:
    struct Entry
    {
        Run run;
        Update update;
    };
    std::unordered_map<int, Entry> m_entries;
};
