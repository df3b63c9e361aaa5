#include "parts/boards/CPlattenCheck.h"

void CPlattenCheck::Check(CObList*) {}
