// C3DObject: the object id, which is the object's line in its element.
#include "model/C3DObject.h"
#include "zavfile/CZavFile.h"

unsigned C3DObject::GetId() const
{
    return m_pZavFile ? m_pZavFile->CurrentObjectId(this, m_nId) : m_nId;
}

void C3DObject::SetId(unsigned nId)
{
    // A listed object given its own id keeps it until the element numbers
    // its lines again: the pending numbering is done first.
    if (m_pZavFile)
        m_pZavFile->SettleIdsBeforeSet(this);
    m_nId = nId;
}
