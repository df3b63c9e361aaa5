// The platform and core types the element object model is written in.
#pragma once

#include "platform/CObList.h"
#include "platform/CObject.h"
#include "platform/CPtrList.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

#include "core/CObListChecked.h"
#include "core/CPosition.h"
#include "core/CReal.h"
#include "core/CTools.h"

#include "core/CElementText.h"
