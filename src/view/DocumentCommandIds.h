// The ids of the document commands that the element window and its view
// forward to the document.
#pragma once

namespace DocumentCommand
{
inline constexpr int kFileClose = 57602;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 32895;
inline constexpr int kDown = 166;
inline constexpr int kUp = 167;
inline constexpr int kSecondView = 168;
inline constexpr int kToggleText = 174;
inline constexpr int kCopy = 57634;
inline constexpr int kCut = 57635;
inline constexpr int kPaste = 57637;
inline constexpr int kEditHeader = 57639;
inline constexpr int kDeleteObject = 57641;
inline constexpr int kEditObject = 57642;
inline constexpr int kUndo = 57643;
inline constexpr int kRedo = 57644;
inline constexpr int kInsertObject = 57696;
} // namespace DocumentCommand
