// CPlattenCheck: the board check after reading; boards need none, so it
// leaves the list as it is.
#include "parts/boards/CPlattenCheck.h"

void CPlattenCheck::Check(CObList*) {}
