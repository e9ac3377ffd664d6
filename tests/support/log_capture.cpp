/*
 * Records Qt's log messages through one static handler, which finds the capture to fill through
 * the global s_active. A capture remembers the handler and the capture it replaced and puts both
 * back when it ends, so overlapping captures must end in reverse order of creation. The category
 * filter is shared between captures and counted separately. Handler and readers take the capture's
 * mutex, so other threads may log while a test reads.
 */
#include "support/log_capture.h"

#include <QLoggingCategory>
#include <QMutexLocker>

namespace testsupport {

namespace {

LogCapture *s_active = nullptr;
QLoggingCategory::CategoryFilter s_previousFilter = nullptr;
int s_filterUsers = 0;

// Qt's own categories stay as configured; everything else logs at every level.
void enableOwnCategories(QLoggingCategory *category)
{
    // Still null while installFilter runs this over the categories that already exist, because its
    // return value is stored only afterwards.
    if (s_previousFilter)
        s_previousFilter(category);
    if (!QByteArray(category->categoryName()).startsWith("qt.")) {
        category->setEnabled(QtDebugMsg, true);
        category->setEnabled(QtInfoMsg, true);
        category->setEnabled(QtWarningMsg, true);
        category->setEnabled(QtCriticalMsg, true);
    }
}

} // namespace

LogCapture::LogCapture(Forward forward, Levels levels)
    : m_forward(forward)
    , m_filtering(levels == Levels::AllOn)
{
    // s_active is set before the handler goes in, so the first message already finds its capture.
    m_outer = s_active;
    s_active = this;
    m_previousHandler = qInstallMessageHandler(&LogCapture::handleMessage);
    if (m_filtering && s_filterUsers++ == 0)
        s_previousFilter = QLoggingCategory::installFilter(&enableOwnCategories);
}

LogCapture::~LogCapture()
{
    // The last filtering capture to end restores the filter; an earlier one leaves it for the
    // others.
    if (m_filtering && --s_filterUsers == 0) {
        QLoggingCategory::installFilter(s_previousFilter);
        s_previousFilter = nullptr;
    }
    qInstallMessageHandler(m_previousHandler);
    s_active = m_outer;
}

QStringList LogCapture::lines() const
{
    QMutexLocker lock(&m_mutex);
    return m_lines;
}

QStringList LogCapture::linesOf(const QString &category) const
{
    const QString prefix = category + QStringLiteral(": ");
    QStringList ours;
    // lines() locks and returns a copy; holding the mutex here as well would deadlock, as it is
    // not recursive.
    for (const QString &line : lines()) {
        if (line.startsWith(prefix))
            ours.append(line.mid(prefix.size()));
    }
    return ours;
}

QStringList LogCapture::levelledLinesOf(const QString &category) const
{
    const QString prefix = category + QStringLiteral(": ");
    QMutexLocker lock(&m_mutex);
    QStringList ours;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (!m_lines[i].startsWith(prefix))
            continue;
        const QtMsgType type = m_types[i];
        // Whatever is none of the first three, a fatal message included, reads "critical".
        const QString level = type == QtDebugMsg     ? QStringLiteral("debug")
                              : type == QtInfoMsg    ? QStringLiteral("info")
                              : type == QtWarningMsg ? QStringLiteral("warning")
                                                     : QStringLiteral("critical");
        ours.append(level + QStringLiteral(": ") + m_lines[i].mid(prefix.size()));
    }
    return ours;
}

bool LogCapture::contains(const QString &text) const
{
    QMutexLocker lock(&m_mutex);
    for (const QString &line : m_lines) {
        if (line.contains(text))
            return true;
    }
    return false;
}

void LogCapture::clear()
{
    QMutexLocker lock(&m_mutex);
    m_lines.clear();
    m_types.clear();
}

void LogCapture::handleMessage(QtMsgType type, const QMessageLogContext &context,
                               const QString &message)
{
    LogCapture *capture = s_active;
    if (!capture)
        return;
    const QString category =
        context.category ? QString::fromLatin1(context.category) : QStringLiteral("default");
    {
        // One lock spans both appends, so the same index in m_lines and m_types means the same
        // message.
        QMutexLocker lock(&capture->m_mutex);
        capture->m_lines.append(category + QStringLiteral(": ") + message);
        capture->m_types.append(type);
    }
    if (capture->m_forward == Forward::Yes && capture->m_previousHandler)
        capture->m_previousHandler(type, context, message);
}

} // namespace testsupport
