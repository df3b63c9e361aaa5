// CPlattenCheck: the board check the element reader runs over the master
// list after the last record line. Boards need no check after reading, so
// it changes nothing.
#pragma once

class CObList;

class CPlattenCheck
{
public:
    virtual ~CPlattenCheck() = default;
    static void Check(CObList* pObjects);
};
