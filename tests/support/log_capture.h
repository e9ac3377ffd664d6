#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace testsupport {

//! Collects every log line written while it lives, then restores the previous message handler.
//! Debug output of all of our categories is switched on meanwhile, so that a secret hidden in a
//! debug line is caught too; Levels::AsConfigured keeps the rules a user's console runs with,
//! for checks of what the console shows by default. Lines read "<category>: <message>".
class LogCapture
{
public:
    enum class Forward { Yes, No };
    enum class Levels { AllOn, AsConfigured };

    //! With Forward::Yes the lines still reach the previous handler (the test's output).
    explicit LogCapture(Forward forward = Forward::No, Levels levels = Levels::AllOn);
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const;
    //! The lines of one category ("stravon.finans.api"), without the "<category>: " before them.
    QStringList linesOf(const QString &category) const;
    //! The lines of one category as "<level>: <message>", the level one of "debug", "info",
    //! "warning" and "critical", for checks of the level a line is written at.
    QStringList levelledLinesOf(const QString &category) const;
    //! True if any line contains the text (case-sensitive).
    bool contains(const QString &text) const;
    void clear();

private:
    static void handleMessage(QtMsgType type, const QMessageLogContext &context,
                              const QString &message);

    Forward m_forward;
    bool m_filtering = false;
    QtMessageHandler m_previousHandler = nullptr;
    LogCapture *m_outer = nullptr;
    mutable QMutex m_mutex;
    QStringList m_lines;
    QList<QtMsgType> m_types;
};

} // namespace testsupport
