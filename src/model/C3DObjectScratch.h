// Scratch copies: objects that left their element (C3DObject::LeaveOwner)
// to be worked on and thrown away. Their invalid codes stay their own, so
// that no part's invalid list or count keeps a copy after its end.
#pragma once

class C3DObject;

void MarkScratchObject(const C3DObject* p);
bool IsScratchObject(const C3DObject* p);
void ForgetScratchObject(const C3DObject* p);
