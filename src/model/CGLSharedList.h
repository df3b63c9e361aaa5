// CGLSharedList: one display list that looks the same for every object of a
// class (a nail cross, a nail shaft), kept once per OpenGL context. It is
// recorded in the context current at its first use there, replayed after
// that, deleted in its context when the last user goes, and forgotten
// when its context is discarded.
#pragma once

#include "model/CGLListJanitor.h"

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CGLSharedList : public CGLListJanitor::Listener
{
public:
    CGLSharedList();
    ~CGLSharedList();
    CGLSharedList(const CGLSharedList&) = delete;
    CGLSharedList& operator=(const CGLSharedList&) = delete;

    // Replays the list of the current context, or records it there with
    // record() in compile-and-execute mode. Returns true when it replayed.
    template <class Record>
    bool CallOrRecord(Record record)
    {
        if (Replay())
            return true;
        Begin();
        record();
        End();
        return false;
    }

    // The same under the pick name nName; returns the list's id in the
    // current context.
    template <class Record>
    int CallOrRecordNamed(unsigned nName, Record record)
    {
        PushName(nName);
        CallOrRecord(record);
        PopName();
        return GetList(CGLListJanitor::GetCurrentContext());
    }

    // The list id of a context, -1 while none is built there.
    int GetList(void* pContext) const;
    std::size_t GetContextCount() const { return m_vLists.size(); }

    // Objects that use the list count themselves in and out; the last one
    // out deletes the list in every context.
    void AddUser() { ++m_nUsers; }
    void RemoveUser();
    int GetUserCount() const { return m_nUsers; }

    void OnContextDiscarded(void* pContext) override;

private:
    static void PushName(unsigned nName);
    static void PopName();
    bool Replay() const;
    void Begin();
    void End();
    void ReleaseAll();

    std::vector<std::pair<void*, int>> m_vLists; // context, list id
    int m_nUsers = 0;
};

// Lists of a drawing that follows from a few values alone (a drill hole's
// body from its radius and depth, a box from its corners), one per set of
// values, replayed by every object that draws with the same values. An
// object holds the shape it drew last in a handle; a shape's lists go when
// its last holder lets go.
template <std::size_t N>
class CGLSharedShapesOf
{
public:
    using Key = std::array<float, N>;
    struct Handle
    {
        Key key{};
        CGLSharedList* pList = nullptr;
    };

    // The list of the key, held by the handle from now on (a shape of
    // other values that it held is let go).
    CGLSharedList& Hold(Handle& h, const Key& key)
    {
        if (h.pList && h.key == key)
            return *h.pList;
        Release(h);
        std::unique_ptr<CGLSharedList>& p = m_shapes[key];
        if (!p)
            p = std::make_unique<CGLSharedList>();
        p->AddUser();
        h = {key, p.get()};
        return *p;
    }
    // Lets the handle's shape go; true when it held one.
    bool Release(Handle& h)
    {
        if (!h.pList)
            return false;
        h.pList->RemoveUser();
        if (h.pList->GetUserCount() == 0)
            m_shapes.erase(h.key);
        h = {};
        return true;
    }
    // Lets every handle's shape go; true when one held a shape.
    template <std::size_t M>
    bool Release(Handle (&handles)[M])
    {
        bool bHeld = false;
        for (Handle& h : handles)
            bHeld = Release(h) || bHeld;
        return bHeld;
    }
    // The key's shape, held by the handle, drawn under the pick name nName
    // (recorded with record() at its first use in the context); returns
    // the list's id in the current context.
    template <class Record>
    int Draw(Handle& h, const Key& key, unsigned nName, Record record)
    {
        return Hold(h, key).CallOrRecordNamed(nName, record);
    }
    std::size_t GetShapeCount() const { return m_shapes.size(); }

private:
    std::map<Key, std::unique_ptr<CGLSharedList>> m_shapes;
};

using CGLSharedShapes = CGLSharedShapesOf<4>;
