// CPtrList's run-time class information.
#include "platform/CPtrList.h"

IMPLEMENT_DYNAMIC(CPtrList, CObject)
