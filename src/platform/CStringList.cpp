// CStringList's run-time class information.
#include "platform/CStringList.h"

IMPLEMENT_DYNAMIC(CStringList, CObject)
