// Message boxes: default answers, the recording sink and sink replacement.
#include "platform/CRecordingMessageSink.h"
#include "platform/MessageSink.h"

#include "platform/CStringPrint.h"

#include <gtest/gtest.h>

// Ties a box's type flags to the answer it returns. The flags alone fix a default answer; the sink
// in force at the call then returns that default or, if one was scripted, the scripted answer. The
// current sink is shared state, so the tests depend on every recording sink putting back the one
// it found, and the test of standard error needs no recording sink in force.
TEST(MessageSink, DefaultAnswers)
{
    struct Case
    {
        UINT type;
        int want;
    };
    // MB_DEFBUTTONn picks the nth button of the set, so MB_OKCANCEL | MB_DEFBUTTON2 gives
    // IDCANCEL; icon bits must not change the result.
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OK | MB_ICONERROR, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNO | MB_DEFBUTTON3, IDYES}, // no third button: the first
        {MB_YESNOCANCEL, IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONWARNING, IDCANCEL},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
        {MB_CANCELTRYCONTINUE | MB_DEFBUTTON2, IDTRYAGAIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZavDefaultAnswer(c.type), c.want) << std::hex << c.type;
}

TEST(MessageSink, HeadlessSinkWritesToStandardErrorAndNeverBlocks)
{
    // Capturing has to begin before the first box, since the text is written during the call.
    testing::internal::CaptureStderr();
    EXPECT_EQ(
        AfxMessageBox(L"Datei gespeichert \u00E4 - [ZavEditorDoc 1]", MB_YESNO | MB_DEFBUTTON2),
        IDNO);
    EXPECT_EQ(ZavMessageBox(L"Text", L"Caption", MB_OKCANCEL), IDOK);
    // Text goes out as UTF-8, one line per box, and only a box with a caption gets a bracketed
    // prefix.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Datei gespeichert \xC3\xA4 - [ZavEditorDoc 1]\n[Caption] Text\n");
}

TEST(MessageSink, RecordingSinkScriptsAnswersAndRestoresThePrevious)
{
    CMessageSink* before = GetMessageSink();
    {
        CRecordingMessageSink sink;
        EXPECT_EQ(GetMessageSink(), &sink);
        sink.Answer(IDNO);
        // The scripted IDNO differs from the default IDYES, which proves the script was used. It
        // serves one box: the next falls back to its third button, Cancel.
        EXPECT_EQ(AfxMessageBox(L"first?", MB_YESNO), IDNO);
        EXPECT_EQ(AfxMessageBox(L"second?", MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
        {
            CRecordingMessageSink inner;
            AfxMessageBox(L"inner");
            EXPECT_EQ(inner.Boxes().size(), 1u);
        }
        EXPECT_EQ(GetMessageSink(), &sink);
        const auto boxes = sink.Boxes();
        // Still two: the box shown while the inner sink was in force went to that sink alone.
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].m_strText, L"first?");
        EXPECT_EQ(boxes[0].m_nAnswer, IDNO);
        EXPECT_EQ(boxes[1].m_nType, MB_YESNOCANCEL | MB_DEFBUTTON3);
        EXPECT_EQ(sink.LastText(), L"second?");
    }
    EXPECT_EQ(GetMessageSink(), before);
    EXPECT_EQ(SetMessageSink(nullptr), before);
}
