// One count for the colours of all objects: it moves with every object made
// and every change of an object's colours, so that an element can tell
// whether the colours it last gave its objects still stand.
#pragma once

#include <cstdint>

namespace ObjectColorChanges
{
void Note();
uint64_t Count();
} // namespace ObjectColorChanges
