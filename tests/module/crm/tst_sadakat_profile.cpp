// The member profile's blacklist and tags pages against the stand-in's loyalty club, as a new
// user would try them: a blank reason refused with nothing sent, an entry added (its reason on
// the profile home) and lifted after the question (gone from the home, kept as lifted), a
// dismissed question sending nothing; tags added, refused and saved as one set, a tag of a third
// kind surviving the save, and a failed load that keeps saving off.

#include "module/crm/view/profile/sadakat/crm_musteri_etiket_page.h"
#include "module/crm/view/profile/sadakat/profil_karaliste.h"
#include "standin/standin_server.h"
#include "support/sadakat_seed.h"
#include "support/signed_in_app.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/model/text_controller.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace testsupport;

namespace {

constexpr int kWait = 15000;
const QString kDemo = StandinFixture::kDemoAccountNo;

core::ServerRecord member(const QString &id)
{
    return core::ServerRecord(QStringLiteral("_User"), {{"objectId", id}});
}

QStringList storedTags(StandinFixture &standin, const QString &userId)
{
    QStringList tags;
    for (const standin::Record &tag :
         standin.store().list(kDemo, "MusteriEtiket", {.equals = {{"userId", userId}}}))
        tags.append(tag.fields.value("etiketTipi").toString() + u':' +
                    tag.fields.value("etiket").toString());
    tags.sort();
    return tags;
}

// Answers the open confirmation question.
bool answerQuestion(QWidget *window, bool yes)
{
    widget::ConfirmDialog *dialog = nullptr;
    if (!QTest::qWaitFor([&] { return (dialog = window->findChild<widget::ConfirmDialog *>()); },
                         kWait))
        return false;
    yes ? dialog->accept() : dialog->reject();
    return true;
}

} // namespace

class TestSadakatProfile : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<SignedInApp> m_app;

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        QString error;
        QVERIFY2(seedSadakatClub(m_standin->store(), &error), qPrintable(error));
    }
    void init()
    {
        m_app = SignedInApp::withServer(*m_standin, Staff::admin());
        QVERIFY(m_app->isReady());
    }
    void cleanup() { m_app.reset(); }
    void cleanupTestCase() { m_standin.reset(); }

    void blacklistAddAndLift()
    {
        crm::ProfilKaraliste page(member("vipUye07"));
        page.resize(700, 900);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading(), kWait);
        QVERIFY(page.findChild<QWidget *>("karalisteBos"));
        const QString add = "/api/" + kDemo + "/crm/black-list/add";
        page.reason()->setText("   ");
        QCoro::waitFor(page.add());
        QCOMPARE(m_standin->requestCount(add, "POST"), 0); // blank: nothing sent

        page.reason()->setText("  Borcunu ödemedi  ");
        QCoro::waitFor(page.add());
        QTRY_COMPARE_WITH_TIMEOUT(page.inForceCount(), 1, kWait);
        QCOMPARE(page.reason()->text(), QString());
        const QList<standin::Record> stored =
            m_standin->store().list(kDemo, "KaraListe", {.equals = {{"user", "vipUye07"}}});
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().fields.value("reason").toString(),
                 QStringLiteral("Borcunu ödemedi"));
        const auto home = [this] {
            return m_app->standin().store().list(
                kDemo, "KaraListe", {.equals = {{"user", "vipUye07"}, {"remove", false}}});
        };
        QCOMPARE(home().size(), 1);

        // A dismissed question sends nothing; a confirmed one lifts the entry.
        auto *remove = page.findChild<QToolButton *>("karalisteSil");
        QVERIFY(remove);
        QTest::mouseClick(remove, Qt::LeftButton);
        QVERIFY(answerQuestion(page.window(), false));
        QTest::qWait(50);
        QCOMPARE(page.inForceCount(), 1);
        QTest::mouseClick(page.findChild<QToolButton *>("karalisteSil"), Qt::LeftButton);
        QVERIFY(answerQuestion(page.window(), true));
        QTRY_COMPARE_WITH_TIMEOUT(page.removedCount(), 1, kWait);
        QCOMPARE(page.inForceCount(), 0);
        QVERIFY(home().isEmpty());
    }

    void tagsSavedAsOneSetKeepingOtherKinds()
    {
        crm::CrmMusteriEtiketPage page(member("vipUye01"));
        page.show();
        crm::CrmMusteriEtiketNotifier &tags = page.notifier();
        QTRY_VERIFY_WITH_TIMEOUT(tags.canSave(), kWait);
        QCOMPARE(tags.hobiler().size(), 1); // Pilates; "Caz" of another kind is not shown
        page.hobiField()->setText("  pilates ");
        page.submit(true);
        QCOMPARE(tags.hobiler().size(), 1); // the same text in another case is refused
        QCOMPARE(page.hobiField()->text(), QString());
        page.ilgiField()->setText(" Pilates ");
        page.submit(false);
        QCOMPARE(tags.ilgiAlanlari().size(), 2); // Okuma and Pilates
        QCOMPARE(tags.ilgiAlanlari().last().value, QStringLiteral("Pilates"));
        tags.removeIlgiAlani(0);
        QTest::mouseClick(page.saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(tags.canSave(), kWait);
        QCOMPARE(storedTags(*m_standin, "vipUye01"),
                 (QStringList{"hobi:Pilates", "ilgialani:Pilates", "muzik:Caz"}));
    }

    // A failed load once let a save replace the stored tags with what the page held.
    void aFailedLoadKeepsSavingOff()
    {
        const QStringList before = storedTags(*m_standin, "vipUye02");
        standin::Injection failure;
        failure.method = "GET";
        failure.path = "/api/" + kDemo + "/crm/musteri-etiketler/liste/vipUye02";
        failure.status = 500;
        failure.times = 1;
        m_standin->server().inject(failure);
        crm::CrmMusteriEtiketPage page(member("vipUye02"));
        page.show();
        crm::CrmMusteriEtiketNotifier &tags = page.notifier();
        QTRY_VERIFY_WITH_TIMEOUT(!tags.loadFailure().isEmpty(), kWait);
        QVERIFY(!page.saveButton()->isEnabled());
        QVERIFY(page.findChild<QWidget *>("etiketYuklemeHatasi"));
        tags.addHobi("Yüzme");
        const QString save = "/api/" + kDemo + "/crm/musteri-etiketler/guncelle/vipUye02";
        QCOMPARE(QCoro::waitFor(tags.saveEtiketler()), false);
        QCOMPARE(m_standin->requestCount(save, "PUT"), 0);
        QCOMPARE(storedTags(*m_standin, "vipUye02"), before);

        // The retry loads, and saving is on again.
        QCoro::waitFor(tags.loadEtiketler());
        QVERIFY(tags.canSave());
        QVERIFY(tags.loadFailure().isEmpty());

        // A save the server took is saved, even when the reload after it fails.
        m_standin->server().inject(failure);
        tags.addHobi("Kürek");
        QCOMPARE(QCoro::waitFor(tags.saveEtiketler()), true);
        QVERIFY(storedTags(*m_standin, "vipUye02").contains("hobi:Kürek"));
        QVERIFY(!tags.loadFailure().isEmpty());
    }
};

QTEST_MAIN(TestSadakatProfile)
#include "tst_sadakat_profile.moc"
