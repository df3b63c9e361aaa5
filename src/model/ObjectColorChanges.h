// One count for the colours of all objects: it moves with every object made
// and every change of an object's colours, so that an element can tell
// whether the colours it last gave its objects still stand. The objects of
// the latest notes are kept too, so that an element can tell which of its
// objects were made or recoloured since.
#pragma once

#include <cstdint>
#include <vector>

namespace ObjectColorChanges
{
void Note(const void* pObject);
uint64_t Count();
// The objects of the notes after the count nFrom up to nTo (counts that
// Count gave); false when some of them are no longer kept.
bool NotedBetween(uint64_t nFrom, uint64_t nTo, std::vector<const void*>& objects);
} // namespace ObjectColorChanges
