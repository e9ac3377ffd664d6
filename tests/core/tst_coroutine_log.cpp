// The log streams a coroutine writes through: each line reaches the message handler at its level
// and under its category, unquoted text stays unquoted, and a level the category's rules switch
// off writes nothing.
#include "core/async/coroutine_log.h"

#include <QLoggingCategory>
#include <QTest>

// Lines are written through core::logDebug, core::logInfo and core::logWarning while keepLine is
// installed as Qt's message handler, and the tests read them back from g_lines. init() and
// cleanup() run around each test, so that neither kept lines nor filter rules pass from one to the
// next.
Q_LOGGING_CATEGORY(lcLogTest, "stravon.test.log")

namespace {

struct Line
{
    QtMsgType type;
    QString category;
    QString text;
};

// Global because Qt's message handler is a plain function pointer and can carry no object.
QList<Line> g_lines;

void keepLine(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    g_lines.append({type, QString::fromUtf8(context.category), text});
}

} // namespace

class TestCoroutineLog : public QObject
{
    Q_OBJECT

private slots:
    // The rules are reset before the test sets its own.
    void init()
    {
        g_lines.clear();
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(keepLine);
    }

    void cleanup()
    {
        // A null handler brings back Qt's default one.
        qInstallMessageHandler(nullptr);
        QLoggingCategory::setFilterRules(QString());
    }

    void eachLevelUnderItsCategory()
    {
        // Named explicitly, so the debug line does not hang on the category's default.
        QLoggingCategory::setFilterRules(QStringLiteral("stravon.test.log.debug=true"));
        core::logDebug(lcLogTest).noquote() << "Şube" << 3;
        core::logInfo(lcLogTest) << "info";
        // The sum is a QString, which a QDebug stream puts in quotation marks unless noquote() is
        // set.
        core::logWarning(lcLogTest).noquote() << QStringLiteral("Kayıt hatası: ") + "zaman aşımı";

        QCOMPARE(g_lines.size(), 3);
        QCOMPARE(g_lines[0].type, QtDebugMsg);
        QCOMPARE(g_lines[0].text, QStringLiteral("Şube 3"));
        QCOMPARE(g_lines[1].type, QtInfoMsg);
        QCOMPARE(g_lines[1].text, QStringLiteral("info"));
        QCOMPARE(g_lines[2].type, QtWarningMsg);
        QCOMPARE(g_lines[2].text, QStringLiteral("Kayıt hatası: zaman aşımı"));
        for (const Line &line : g_lines)
            QCOMPARE(line.category, QStringLiteral("stravon.test.log"));
    }

    void levelSwitchedOffWritesNothing()
    {
        // Info is not named and stays on; its line shows that the handler still receives messages
        // while the other two are held back.
        QLoggingCategory::setFilterRules(
            QStringLiteral("stravon.test.log.debug=false\nstravon.test.log.warning=false"));
        core::logDebug(lcLogTest) << "debug";
        core::logWarning(lcLogTest) << "warning";
        core::logInfo(lcLogTest) << "info";

        QCOMPARE(g_lines.size(), 1);
        QCOMPARE(g_lines[0].type, QtInfoMsg);
    }
};

QTEST_GUILESS_MAIN(TestCoroutineLog)
#include "tst_coroutine_log.moc"
