// The converter window's run: Start, its progress display and its reports.
#include "convzav/window/TMainForm.h"

#include "convzav/core/CConvRun.h"
#include "convzav/core/CConvSettings.h"
#include "convzav/window/CFormDialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QStatusBar>

namespace
{

constexpr int kRepaintMs = 50; // progress repaints during a run, at most this often

QString FromBytes(const std::string& str)
{
    return QString::fromLocal8Bit(str.data(), static_cast<qsizetype>(str.size()));
}

// Message boxes need no carriage returns.
QString BoxText(const std::string& str)
{
    // Removing the carriage returns turns CR LF into a plain line feed, so line breaks stay.
    // Trimming then drops blanks and empty lines at both ends.
    QString strText = FromBytes(str);
    strText.remove(QLatin1Char('\r'));
    return strText.trimmed();
}

} // namespace

// The run is synchronous: CConvRun::Run calls back into this object through CConvFrontend for
// progress and overwrite questions, and the result is reported only after it has returned.
void TMainForm::StartBtnClick()
{
    CConvSettings settings;
    // Paths go through Qt's file name encoding, the header texts below through the local 8-bit
    // encoding.
    settings.m_importPath =
        std::filesystem::path(QFile::encodeName(ImportEdit->text()).toStdString());
    settings.m_exportFolder =
        std::filesystem::path(QFile::encodeName(ExportEdit->text()).toStdString());
    settings.m_nPartsPerFile = GetPartsPerFile();
    settings.m_bSamePosition = m_bSamePosition;
    settings.m_bCommandLine = false;
    for (std::size_t i = 0; i < m_apHeaderEdits.size(); ++i)
        settings.m_astrHeader[i] = m_apHeaderEdits[i]->text().toLocal8Bit().toStdString();

    // The timer must be started before the run, because ShowProgress reads its elapsed time.
    m_paintTimer.start();
    const CConvResult result = CConvRun::Run(settings, *this);
    ReportResult(result);
    // The display is reset only after the report's box has been closed.
    ProgressBar1->setValue(0);
    StatusBar1->clearMessage();
}

void TMainForm::ReportResult(const CConvResult& result)
{
    switch (result.m_eStatus)
    {
    case CConvResult::EStatus::Written:
        m_pDialogs->Information(this, BoxText(result.SummaryText()));
        break;
    case CConvResult::EStatus::NoMembers:
        // Without skipped entries this outcome ends with no message box.
        if (!result.SkippedText().empty())
            m_pDialogs->Warning(this, BoxText(result.SkippedText()));
        break;
    case CConvResult::EStatus::Declined: break;
    case CConvResult::EStatus::Refused:
    case CConvResult::EStatus::Failed:
    {
        // The message comes first. The summary follows if files were already written; otherwise
        // any skipped entries are listed.
        std::string strText = result.m_strMessage;
        if (!result.m_astrWritten.empty())
            strText += "\n\n" + result.SummaryText();
        else if (!result.SkippedText().empty())
            strText += "\n\n" + result.SkippedText();
        m_pDialogs->Warning(this, BoxText(strText));
        break;
    }
    }
}

void TMainForm::InitProgress(int nRecords)
{
    // Progress counts from 0, so 5 records give the range 0 to 4 and the last index fills the bar.
    // The lower bound of 0 keeps an empty run from asking for -1.
    ProgressBar1->setRange(0, std::max(nRecords - 1, 0));
    ProgressBar1->setValue(0);
}

void TMainForm::ShowProgress(int nIndex, const std::string& strFileName,
                             const std::string& strMemberName)
{
    ProgressBar1->setValue(nIndex);
    StatusBar1->showMessage(FromBytes(strFileName) + QStringLiteral(" : ") +
                            FromBytes(strMemberName));
    // Paint the progress now and then; the run takes no input meanwhile.
    if (m_paintTimer.elapsed() >= kRepaintMs || nIndex == ProgressBar1->maximum())
    {
        // User input stays queued and is not lost, so a click on Start cannot begin a second run
        // inside this one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_paintTimer.restart();
    }
}

bool TMainForm::ConfirmOverwrite(const std::string& strQuestion)
{
    // The run waits inside this call until the question is answered.
    return m_pDialogs->Question(this, FromBytes(strQuestion));
}
