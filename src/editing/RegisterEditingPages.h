// Registers the pages of the property editing with the tab views: the
// property form is page 131 of the element window's bottom tab view.
#pragma once

void RegisterEditingPages();
