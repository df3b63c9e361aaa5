// The command ids, text ids and location tags of the application shell.
#pragma once

#include "view/CommandIds.h"

namespace AppId
{
// The command ids (CommandIds.h).
using namespace CommandId;

// The tool bars' control ids.
inline constexpr int kMainBar = 59392;
// A name defined directly in AppId hides one of the same name in CommandId when code writes
// AppId::name, so a clash here changes the value without a compiler error.
inline constexpr int kZoomBar = 147;
inline constexpr int kViewBar = 149;
inline constexpr int kMinMaxBar = 150;
inline constexpr int kLayerBar = 151;
inline constexpr int kRotateBar = 155;
inline constexpr int kMoveBar = 157;
inline constexpr int kModelBar = 161;

// Status panes.
inline constexpr int kPaneInfo = 59142;
inline constexpr int kPaneCaps = 59137;
inline constexpr int kPaneNum = 59138;
inline constexpr int kPaneScroll = 59139;
inline constexpr int kPaneCursor = 59143;

// Pending modes of the property form.
inline constexpr int kPendingCut = 11;
inline constexpr int kPendingCopy = 12;
// The idle state is 15 and not 0, so a mode has to be set to it explicitly; a zeroed variable
// would match none of the three values.
inline constexpr int kPendingNone = 15;
} // namespace AppId

// Text ids of section "Editor-Texte" in the language files.
namespace AppTextId
{
// Each number is the key of a line in the text files, such as "21011=" for the title of the About
// dialog. Renumbering a constant therefore means changing the files as well. AppText::Get returns
// an empty string if neither the language file nor the built-in one has a text.
inline constexpr int kAboutCaption = 21011;
// AppText::Box takes its caption as an id and looks it up itself, but expects the message as
// finished text.
inline constexpr int kErrorCaption = 21013;
inline constexpr int kQuestionCaption = 21062;
inline constexpr int kAskNewFile = 21099;
inline constexpr int kNewFileTitle = 21100;
inline constexpr int kFileExists = 21101;
inline constexpr int kFileNotWritable = 21102;
inline constexpr int kNotAZavFile = 21103;
inline constexpr int kAskSave = 21104;
inline constexpr int kAskLeaveCut = 21105;
inline constexpr int kCutCaption = 21106;
inline constexpr int kSaveFailed = 21900;
inline constexpr int kRefuseLevelUnreadable = 21901;
inline constexpr int kRefuseDatabase = 21902;
inline constexpr int kRefuseLevelTooLow = 21903;
inline constexpr int kBatchMacroFailed = 21904;
inline constexpr int kBatchOpenFailed = 21905;
inline constexpr int kBatchSaveFailed = 21906;
inline constexpr int kSaveAsTitle = 21907;
inline constexpr int kOpenTitle = 21908;
inline constexpr int kMissingFile = 21909;
inline constexpr int kMenuFile = 21910;
inline constexpr int kMenuNew = 21911;
inline constexpr int kMenuOpen = 21912;
inline constexpr int kMenuSave = 21913;
inline constexpr int kMenuSaveAs = 21914;
inline constexpr int kMenuClose = 21915;
inline constexpr int kMenuExit = 21916;
inline constexpr int kMenuHelp = 21917;
inline constexpr int kMenuAbout = 21918;
inline constexpr int kMenuRecent = 21919;
inline constexpr int kMakerNotice = 21920;
inline constexpr int kRefusalCaption = 21921;
inline constexpr int kStatusReady = 21922;
// The numbers do not rise steadily through the list, so search the whole namespace before choosing
// a new one. Two constants with the same number compile without complaint and would show the same
// text.
inline constexpr int kAskOverwriteOther = 21954;
inline constexpr int kAskOverwriteChange = 21955;
inline constexpr int kOpenElsewhere = 21956;
inline constexpr int kAskOpenAnyway = 21957;
inline constexpr int kFrameTitle = 21115;
// Ids in the 20000 range go through the same lookup and section as the others.
inline constexpr int kWindowMenu = 20008;
inline constexpr int kMoreWindowsText = 21117;
inline constexpr int kComboPliNone = 21107;
inline constexpr int kComboPlaNone = 21108;
// Import, window finder, hand-over, settings, calculator.
inline constexpr int kMenuCalculator = 20075;
inline constexpr int kWindowListCaption = 21116;
inline constexpr int kImportError = 21857;
inline constexpr int kAskReplaceZav = 21972;
inline constexpr int kConverterFailed = 21973;
inline constexpr int kHandOverPathNotSendable = 21974;
inline constexpr int kHandOverNotSaved = 21975;
inline constexpr int kHandOverWriteFailed = 21964;
inline constexpr int kMenuImport = 21966;
} // namespace AppTextId
