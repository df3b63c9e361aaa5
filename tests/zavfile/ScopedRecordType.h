// A stand-in record type for one test: its descriptor takes the codes from
// the classes that hold them and gives them back at the end. A displaced
// class is out of the table whole while the stand-in is in place (a stand-in
// for MODUL frees ENDMODUL too). The codes keep their own data, and the
// new-record tail and beam host come from the first displaced class: codes of
// classes with different tails need a stand-in each.
#pragma once

#include "zavfile/CZavRecordType.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

class ScopedRecordType
{
public:
    explicit ScopedRecordType(std::initializer_list<int> codes, const CZavRecordType& type = {})
        : m_type(type)
    {
        RegisterAllRecords(); // the classes first, so that no element registers over us
        for (int t : codes)
        {
            // the code's own data (text, read option) goes with it
            const CZavRecordCode* pCode = CZavRecordTypes::FindCode(t);
            m_codes.push_back(pCode ? *pCode : CZavRecordCode{t});
            const CZavRecordType* pOld = CZavRecordTypes::Find(t);
            if (pOld &&
                std::find(m_displaced.begin(), m_displaced.end(), pOld) == m_displaced.end())
                m_displaced.push_back(pOld);
        }
        for (const CZavRecordType* pOld : m_displaced)
            CZavRecordTypes::Unregister(*pOld);
        m_type.codes = m_codes;
        TakeOverRecordLine();
        if (!m_type.pfnCreate)
            m_type.pfnCreate = [](CZavFile*, int, int) -> C3DObject* { return nullptr; };
        CZavRecordTypes::Register(m_type);
    }
    ScopedRecordType(const ScopedRecordType&) = delete;
    ScopedRecordType& operator=(const ScopedRecordType&) = delete;
    ~ScopedRecordType()
    {
        CZavRecordTypes::Unregister(m_type);
        for (const CZavRecordType* pOld : m_displaced)
            CZavRecordTypes::Register(*pOld);
    }
    // The registered descriptor; a test may set its entries.
    CZavRecordType& Type() { return m_type; }

private:
    // Unless the test says otherwise, new objects and the reader treat the
    // stand-in's codes as they treat the displaced class's.
    void TakeOverRecordLine()
    {
        if (m_displaced.empty())
            return;
        const CZavRecordType& old = *m_displaced.front();
        if (!m_type.pszNewRecordTail)
            m_type.pszNewRecordTail = old.pszNewRecordTail;
        if (m_type.eBeamHost == CZavBeamHost::kNone)
            m_type.eBeamHost = old.eBeamHost;
    }

    std::vector<CZavRecordCode> m_codes;
    CZavRecordType m_type;
    std::vector<const CZavRecordType*> m_displaced;
};
