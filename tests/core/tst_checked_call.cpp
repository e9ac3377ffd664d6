// The checked form of a server call the throwing clients share: a refusal with and without the
// server's message (each fallback), a refusal written once or twice, a success with and without
// its info line, something else thrown passing through unchanged, and a call not sent. Each
// case checks what is thrown and every line written, with its level.
#include "core/api/api_request.h"
#include "core/api/checked_call.h"
#include "core/i18n/lang.h"
#include "support/log_capture.h"

#include <QJsonObject>
#include <QLoggingCategory>
#include <QTest>
#include <functional>
#include <optional>
#include <stdexcept>

// A table of cases drives core::checkedCall and core::notSent with no server behind them. cases()
// pairs a client's checks and line texts with a Run, a closure that builds the coroutine under
// test when the test body calls it. keep() awaits that coroutine and turns its ending into plain
// values in an Ending, which the test body compares with the row, together with the captured log.
// The language catalogue has to be loaded before cases() is called, since some of the expected
// texts come from it.
Q_LOGGING_CATEGORY(lcCheckedTest, "stravon.test.checked")

using core::CallChecks;
using core::CallLines;
using core::RestResult;
using testsupport::LogCapture;

namespace {

const QString kCategory = QStringLiteral("stravon.test.checked");

// Taken by value, so the reply lives in the coroutine's own frame and not in a temporary of the
// caller.
QCoro::Task<RestResult> reply(RestResult result)
{
    co_return result;
}

// The throw happens inside the coroutine, so QCoro stores it in the task and rethrows it where the
// task is awaited. The co_return is not reached when raise throws, but it makes this function a
// coroutine; a plain function would throw while the argument of checkedCall is still being built.
QCoro::Task<RestResult> throwing(std::function<void()> raise)
{
    raise();
    co_return RestResult::ok();
}

//! How a call ended: its reply, or the kind and text of what it threw.
struct Ending
{
    // Set only when the call came back with a reply; after a caught exception it stays empty.
    std::optional<RestResult> result;
    QString thrownKind;
    QString thrownText;
};

// Writes through the pointer, so the Ending must outlive the task.
QCoro::Task<> keep(QCoro::Task<RestResult> call, Ending *ending)
{
    // Handlers are tried from the top, so the narrower ApiException has to stand before
    // std::exception.
    try {
        ending->result = co_await std::move(call);
    } catch (const core::ApiException &error) {
        ending->thrownKind = QStringLiteral("ApiException");
        ending->thrownText = error.message();
    } catch (const std::exception &error) {
        ending->thrownKind = QStringLiteral("std::exception");
        ending->thrownText = QString::fromUtf8(error.what());
    }
}

using Run = std::function<QCoro::Task<RestResult>(const CallChecks &, const CallLines &)>;

// The reply is captured by copy and copied again at each run, so a Run may outlive the expression
// that made it and be called more than once.
Run answering(RestResult result)
{
    return [result](const CallChecks &checks, const CallLines &lines) {
        return core::checkedCall(checks, reply(result), lines);
    };
}

Run raising(std::function<void()> raise)
{
    return [raise](const CallChecks &checks, const CallLines &lines) {
        return core::checkedCall(checks, throwing(raise), lines);
    };
}

// Without a message the expected text is the catalogue's, even in the row whose checks carry an
// empty fallback: the fallback counts when the server refuses, not when nothing was sent.
Run notSent(std::optional<QString> message = std::nullopt)
{
    return [message](const CallChecks &checks, const CallLines &lines) {
        return core::notSent(checks, lines, message);
    };
}

// The accepted rows answer with this value and the test compares what came back with a newly built
// one, so a reply that lost its result object on the way is noticed.
RestResult acceptedReply()
{
    RestResult accepted = RestResult::ok();
    accepted.result = QJsonObject{{QStringLiteral("id"), QStringLiteral("k1")}};
    return accepted;
}

//! One ending of a call: the client's checks and lines, how the call goes, what it throws and
//! the lines it writes.
struct Case
{
    const char *name;
    CallChecks checks;
    CallLines lines;
    Run run;
    QString thrownKind; // empty: the reply comes back
    QString thrownText;
    // Each entry is level, colon, blank and text, in the order written; an empty list means that
    // nothing may be logged.
    QStringList log;
};

QList<Case> cases()
{
    const QString generic = core::Lang::txt(QStringLiteral("islem_basarisiz_oldu"));
    // No fallback is named here, so a refusal without a message takes the catalogue's text. A
    // fallback that is set but empty, as in the next one, is used as it stands.
    const CallChecks catalogue{lcCheckedTest};
    const CallChecks empty{.category = lcCheckedTest, .fallback = QString()};
    const CallChecks null{.category = lcCheckedTest, .fallback = QStringLiteral("null")};
    // With refusalAsError off, a refusal such as "Yetki yok" is written after the first prefix
    // only. A thrown exception is not affected and still gets its error line.
    const CallChecks once{
        .category = lcCheckedTest, .fallback = QString(), .refusalAsError = false};
    // In order: the prefix of the failure line, the prefix of the error line, the whole info line.
    // A refusal writes the first two, a throw only the second, an accepted reply only the third.
    const CallLines lines{QStringLiteral("Kasa ekleme hatası: "),
                          QStringLiteral("Kasa ekleme API hatası: "),
                          QStringLiteral("Kasa başarıyla eklendi: Ana kasa")};
    const CallLines quiet{QStringLiteral("Kasa listesi hatası: "),
                          QStringLiteral("Kasa listesi API hatası: ")};
    // An empty error prefix switches that line off instead of writing the bare text, so a refusal
    // leaves one line and a throw none.
    const CallLines refusalOnly{QStringLiteral("Şifre güncelleme hatası: "), QString()};
    const RestResult accepted = acceptedReply();

    return {
        {"refused with the server's message",
         catalogue,
         lines,
         answering(RestResult::failure(QStringLiteral("Kasa adı zaten var"))),
         QStringLiteral("ApiException"),
         QStringLiteral("Kasa adı zaten var"),
         {QStringLiteral("warning: Kasa ekleme hatası: Kasa adı zaten var"),
          QStringLiteral("warning: Kasa ekleme API hatası: Kasa adı zaten var")}},
        {"refused without a message: the catalogue's text",
         catalogue,
         lines,
         answering(RestResult()),
         QStringLiteral("ApiException"),
         generic,
         {QStringLiteral("warning: Kasa ekleme hatası: ") + generic,
          QStringLiteral("warning: Kasa ekleme API hatası: ") + generic}},
        {"refused without a message: empty",
         empty,
         lines,
         answering(RestResult()),
         QStringLiteral("ApiException"),
         QString(),
         {QStringLiteral("warning: Kasa ekleme hatası: "),
          QStringLiteral("warning: Kasa ekleme API hatası: ")}},
        {"refused without a message: \"null\"",
         null,
         lines,
         answering(RestResult()),
         QStringLiteral("ApiException"),
         QStringLiteral("null"),
         {QStringLiteral("warning: Kasa ekleme hatası: null"),
          QStringLiteral("warning: Kasa ekleme API hatası: null")}},
        {"refused, an empty message kept as given",
         catalogue,
         lines,
         answering(RestResult::failure(QString())),
         QStringLiteral("ApiException"),
         QString(),
         {QStringLiteral("warning: Kasa ekleme hatası: "),
          QStringLiteral("warning: Kasa ekleme API hatası: ")}},
        {"refused, written after the failure line only",
         once,
         lines,
         answering(RestResult::failure(QStringLiteral("Yetki yok"))),
         QStringLiteral("ApiException"),
         QStringLiteral("Yetki yok"),
         {QStringLiteral("warning: Kasa ekleme hatası: Yetki yok")}},
        {"refused without an error line",
         catalogue,
         refusalOnly,
         answering(RestResult::failure(QStringLiteral("Eski şifre yanlış"))),
         QStringLiteral("ApiException"),
         QStringLiteral("Eski şifre yanlış"),
         {QStringLiteral("warning: Şifre güncelleme hatası: Eski şifre yanlış")}},
        {"accepted with an info line",
         catalogue,
         lines,
         answering(accepted),
         QString(),
         QString(),
         {QStringLiteral("info: Kasa başarıyla eklendi: Ana kasa")}},
        {"accepted without an info line",
         catalogue,
         quiet,
         answering(accepted),
         QString(),
         QString(),
         {}},
        {"something else thrown passes through as it is",
         catalogue,
         lines,
         raising([] { throw std::runtime_error("bağlantı koptu"); }),
         QStringLiteral("std::exception"),
         QStringLiteral("bağlantı koptu"),
         {QStringLiteral("warning: Kasa ekleme API hatası: bağlantı koptu")}},
        {"thrown, and written although a refusal would be written once",
         once,
         lines,
         raising([] { throw core::ApiException(QStringLiteral("Oturum kapandı")); }),
         QStringLiteral("ApiException"),
         QStringLiteral("Oturum kapandı"),
         {QStringLiteral("warning: Kasa ekleme API hatası: Oturum kapandı")}},
        {"thrown without an error line: nothing written",
         catalogue,
         refusalOnly,
         raising([] { throw std::runtime_error("bağlantı koptu"); }),
         QStringLiteral("std::exception"),
         QStringLiteral("bağlantı koptu"),
         {}},
        {"not sent: the catalogue's text",
         empty,
         lines,
         notSent(),
         QStringLiteral("ApiException"),
         generic,
         {QStringLiteral("warning: Kasa ekleme hatası: ") + generic,
          QStringLiteral("warning: Kasa ekleme API hatası: ") + generic}},
        {"not sent: the client's own text",
         null,
         lines,
         notSent(QStringLiteral("Kayıt numarası boş olduğu için istek gönderilmedi.")),
         QStringLiteral("ApiException"),
         QStringLiteral("Kayıt numarası boş olduğu için istek gönderilmedi."),
         {QStringLiteral("warning: Kasa ekleme hatası: Kayıt numarası boş olduğu için istek "
                         "gönderilmedi."),
          QStringLiteral("warning: Kasa ekleme API hatası: Kayıt numarası boş olduğu için "
                         "istek gönderilmedi.")}},
    };
}

} // namespace

class TestCheckedCall : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before the data function, which already calls cases().
    void initTestCase() { QVERIFY(core::Lang::load(QStringLiteral("tr"))); }

    void eachEndingThrowsAndWritesItsLines_data()
    {
        // With an empty catalogue text, the rows for the catalogue's fallback and for the empty
        // fallback would expect the same, and mixing the two up would go unnoticed.
        QVERIFY(!core::Lang::txt(QStringLiteral("islem_basarisiz_oldu")).isEmpty());
        // Only the index goes through the table; the test body builds the list again, so cases()
        // must give the same rows in the same order at each call.
        QTest::addColumn<int>("index");
        const QList<Case> all = cases();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all[i].name) << i;
    }

    void eachEndingThrowsAndWritesItsLines()
    {
        QFETCH(int, index);
        // A copy, because the list is a temporary that is gone after this statement. It also keeps
        // the checks and lines, which the Run takes by reference, alive until the call has ended.
        const Case c = cases().at(index);
        // In place before the call starts, because a QCoro task begins to run as soon as it is
        // created.
        LogCapture capture(LogCapture::Forward::No, LogCapture::Levels::AsConfigured);
        Ending ending;
        QCoro::waitFor(keep(c.run(c.checks, c.lines), &ending));
        QCOMPARE(ending.thrownKind, c.thrownKind);
        QCOMPARE(ending.thrownText, c.thrownText);
        if (c.thrownKind.isEmpty()) {
            QVERIFY(ending.result && ending.result->success);
            QCOMPARE(ending.result->result, acceptedReply().result);
        } else {
            // When the await throws, the assignment in keep() never takes place.
            QVERIFY(!ending.result);
        }
        // Compares the whole list, so an extra line, a missing one, a wrong level or a changed
        // order fails.
        QCOMPARE(capture.levelledLinesOf(kCategory), c.log);
    }
};

QTEST_GUILESS_MAIN(TestCheckedCall)
#include "tst_checked_call.moc"
