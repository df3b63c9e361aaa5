// CObList's run-time class information.
#include "platform/CObList.h"

IMPLEMENT_DYNAMIC(CObList, CObject)
