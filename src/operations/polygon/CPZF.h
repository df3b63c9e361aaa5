// CPZF: the PZF polygon milling (95), a CPAF kept in its beam's PZF list.
#pragma once

#include "operations/polygon/CPAF.h"

struct CZavRecordType;

class CPZF : public CPAF
{
public:
    static const CZavRecordType& RecordType();
    explicit CPZF(CZavFile* pOwner) : CPAF(pOwner, ZavTyp::kPZF) {}
    CPZF(const CPZF& src) = default;
    ~CPZF() override = default;
    void DetachFromParent() override;
};
