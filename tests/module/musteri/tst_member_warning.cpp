// The member profile's warning and deletion pages against the stand-in: the warning loads,
// saves exactly as typed and reads back; a failed load offers only the retry (saving then would
// overwrite the stored warning); a failed save keeps the typed text; a deletion closes the
// profile and moves the member to the deleted list; staff records are refused by the server
// even when the client is bypassed, and the refusal is shown.

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/musteri/api/musteri_provider.h"
#include "module/musteri/view/profile/member_delete_page.h"
#include "module/musteri/view/profile/member_warning_page.h"
#include "standin/record_store.h"
#include "support/await_within.h"
#include "support/render.h"
#include "support/test_app.h"
#include "widget/button/s_button.h"
#include "widget/dialog/toast.h"

#include <QJsonArray>
#include <QPlainTextEdit>
#include <QTest>

using core::Lang;
using core::RestResult;
using core::ServerRecord;
using musteri::UserProfileDelete;
using musteri::UserUyariGuncelle;
using testsupport::awaitWithin;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kUsers = QStringLiteral("_User");

bool run(QCoro::Task<> task)
{
    bool done = false;
    auto wrapped = [](QCoro::Task<> inner, bool *flag) -> QCoro::Task<bool> {
        co_await std::move(inner);
        *flag = true;
        co_return true;
    }(std::move(task), &done);
    return awaitWithin(std::move(wrapped)).has_value() && done;
}

} // namespace

class TestMemberWarning : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;
    std::unique_ptr<core::Navigator> m_navigator;

    standin::RecordStore &store() { return m_standin->store(); }

    ServerRecord storeUser(QJsonObject fields)
    {
        fields.insert(QStringLiteral("tip"), QStringLiteral("musteri"));
        fields.insert(QStringLiteral("nameSurname"), QStringLiteral("AYŞE YILMAZ"));
        const standin::Record stored = store().create(kDemo, kUsers, fields);
        return ServerRecord(kUsers, stored.toJson());
    }

    QJsonObject stored(const QString &id)
    {
        const std::optional<standin::Record> record = store().get(kDemo, kUsers, id);
        return record ? record->fields : QJsonObject();
    }

    void refuseOnce(const QByteArray &method, const QString &path)
    {
        standin::Injection refusal;
        refusal.method = method;
        refusal.path = QStringLiteral("/api/") + kDemo + QStringLiteral("/musteri/") + path;
        refusal.status = 500;
        refusal.body = {{QStringLiteral("success"), false},
                        {QStringLiteral("error"), QStringLiteral("Sunucu hatası")}};
        refusal.times = 1;
        m_standin->server().inject(refusal);
    }

    // Puts `page` on a page stack above a root page, as the member profile is shown.
    void showOnStack(QWidget *page)
    {
        m_navigator = std::make_unique<core::Navigator>(new QWidget);
        m_navigator->resize(900, 700);
        m_navigator->show();
        core::Navigator::setRoot(m_navigator.get());
        core::fireAndForget(
            [](core::Navigator *navigator, QWidget *shown) -> QCoro::Task<> {
                auto pushed = navigator->push(shown);
                co_await std::move(pushed);
            }(m_navigator.get(), page),
            "test push");
    }

    QStringList toastTexts() { return testsupport::toastTexts(m_navigator.get()); }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void init()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .sharedServer = m_standin.get()}));
    }
    void cleanup()
    {
        core::Navigator::setRoot(nullptr);
        m_navigator.reset();
        m_app.reset();
        m_standin->server().resetTestControl();
    }
    void cleanupTestCase() { m_standin.reset(); }

    void savesAsTyped();
    void failedLoadBlocksSaving();
    void failedSaveKeepsTypedText();
    void deletionClosesProfile();
    void staffDeletionRefusedByServer_data();
    void staffDeletionRefusedByServer();
};

// The stored warning loads; what is typed is stored with its blanks and read back; an empty
// text clears it.
void TestMemberWarning::savesAsTyped()
{
    const ServerRecord member = storeUser({{QStringLiteral("uyari"), QStringLiteral("eski")}});
    auto page = std::make_unique<UserUyariGuncelle>(member);
    QTRY_VERIFY(page->isShowingContent());
    QCOMPARE(page->editor()->toPlainText(), QStringLiteral("eski"));

    const QString typed = QStringLiteral("  Borcu var,\nkartı alınmasın.  ");
    page->editor()->setPlainText(typed);
    QVERIFY(run(page->save()));
    QCOMPARE(stored(member.objectId()).value(QStringLiteral("uyari")).toString(), typed);
    QVERIFY(page->isShowingContent());
    QCOMPARE(page->editor()->toPlainText(), typed);

    page->editor()->clear();
    QVERIFY(run(page->save()));
    QCOMPARE(stored(member.objectId()).value(QStringLiteral("uyari")).toString(), QString());

    // A member without a warning opens empty.
    const ServerRecord plain = storeUser({});
    UserUyariGuncelle other(plain);
    QTRY_VERIFY(other.isShowingContent());
    QVERIFY(other.editor()->toPlainText().isEmpty());
}

// A failed load shows the error with a retry instead of an empty editor, and nothing is sent
// until a load succeeded.
void TestMemberWarning::failedLoadBlocksSaving()
{
    const ServerRecord member = storeUser({{QStringLiteral("uyari"), QStringLiteral("Kalp")}});
    refuseOnce("GET", QStringLiteral("get-warning/") + member.objectId());
    UserUyariGuncelle page(member);
    page.resize(900, 700);
    page.show();
    QTRY_VERIFY(page.retryButton() != nullptr);
    QVERIFY(!page.isShowingContent());
    QVERIFY(!page.isShowingSpinner());
    QVERIFY(!page.notifier()->canSave());

    // Neither the page nor the notifier saves the empty input over the stored warning.
    QVERIFY(run(page.save()));
    const RestResult refused =
        awaitWithin(page.notifier()->update(QString())).value_or(RestResult::ok());
    QVERIFY(!refused.success);
    QCOMPARE(
        m_standin->requestCount(QStringLiteral("update-warning/") + member.objectId(), "PATCH"), 0);
    QCOMPARE(stored(member.objectId()).value(QStringLiteral("uyari")).toString(),
             QStringLiteral("Kalp"));

    // The retry loads the stored warning and opens the editor.
    QTest::mouseClick(page.retryButton(), Qt::LeftButton);
    QTRY_VERIFY(page.isShowingContent());
    QCOMPARE(page.editor()->toPlainText(), QStringLiteral("Kalp"));
    QVERIFY(page.notifier()->canSave());
}

// A refused save keeps what was typed in the editor, ready for another try.
void TestMemberWarning::failedSaveKeepsTypedText()
{
    const ServerRecord member = storeUser({{QStringLiteral("uyari"), QStringLiteral("eski")}});
    UserUyariGuncelle page(member);
    QTRY_VERIFY(page.isShowingContent());
    refuseOnce("PATCH", QStringLiteral("update-warning/") + member.objectId());
    const QString typed = QStringLiteral("yeni uyarı");
    page.editor()->setPlainText(typed);
    QVERIFY(run(page.save()));
    QVERIFY(page.isShowingContent());
    QCOMPARE(page.editor()->toPlainText(), typed);
    QCOMPARE(stored(member.objectId()).value(QStringLiteral("uyari")).toString(),
             QStringLiteral("eski"));

    // The next try goes through.
    QVERIFY(run(page.save()));
    QCOMPARE(stored(member.objectId()).value(QStringLiteral("uyari")).toString(), typed);
}

// A deletion closes the profile's route and the member moves to the deleted list.
void TestMemberWarning::deletionClosesProfile()
{
    const ServerRecord member = storeUser({});
    auto *page = new UserProfileDelete(member);
    QPointer<UserProfileDelete> watch = page;
    showOnStack(page);
    QCOMPARE(m_navigator->depth(), 2);
    QVERIFY(!page->isShowingSpinner());

    QCOMPARE(awaitWithin(page->deleteConfirmed()), std::optional<bool>(true));
    QTRY_COMPARE(m_navigator->depth(), 1);
    QVERIFY(stored(member.objectId()).value(QStringLiteral("isDeleted")).toBool());

    musteri::MusteriProvider provider;
    const RestResult deleted =
        awaitWithin(provider.getSilinenMusteriler(0, 0, QString(), QString()))
            .value_or(RestResult::failure(QStringLiteral("timed out")));
    QVERIFY2(deleted.success, qPrintable(deleted.messageOr(QString())));
    QStringList ids;
    for (const QJsonValue &row : deleted.result.toObject().value(QStringLiteral("items")).toArray())
        ids.append(row.toObject().value(QStringLiteral("objectId")).toString());
    QVERIFY2(ids.contains(member.objectId()), qPrintable(ids.join(u',')));

    // A second deletion of the same member finds nothing.
    musteri::MusteriProvider again;
    const RestResult twice =
        awaitWithin(again.musteriSil(member.objectId())).value_or(RestResult::ok());
    QVERIFY(!twice.success);
}

void TestMemberWarning::staffDeletionRefusedByServer_data()
{
    QTest::addColumn<QString>("flag");
    for (const char *flag : {"isAdmin", "isStaff", "isCoach", "isTemsilci", "isDietician"})
        QTest::newRow(flag) << QString::fromLatin1(flag);
}

// The module never builds the deletion page for staff; built anyway, the server refuses, the
// refusal is shown and the page stays.
void TestMemberWarning::staffDeletionRefusedByServer()
{
    QFETCH(QString, flag);
    const ServerRecord member = storeUser({{flag, true}});
    auto *page = new UserProfileDelete(member);
    showOnStack(page);
    QCOMPARE(m_navigator->depth(), 2);

    QCOMPARE(awaitWithin(page->deleteConfirmed()), std::optional<bool>(false));
    QCOMPARE(m_navigator->depth(), 2);
    QVERIFY(!page->isShowingSpinner());
    QVERIFY(!stored(member.objectId()).value(QStringLiteral("isDeleted")).toBool());
    const QStringList toasts = toastTexts();
    QVERIFY2(toasts.size() == 1 &&
                 toasts.first().startsWith(Lang::txt(QStringLiteral("abone_silinemedi")) +
                                           QStringLiteral(": ")) &&
                 toasts.first().size() > Lang::txt(QStringLiteral("abone_silinemedi")).size() + 2,
             qPrintable(toasts.join(u'|')));
}

QTEST_MAIN(TestMemberWarning)
#include "tst_member_warning.moc"
