// The package group page over the stand-in: the change is confirmed, stored once, read back and
// reported once; the current group and a declined confirmation send nothing; a group the server
// no longer knows is refused and nothing is written; the search and the two filters narrow the
// cards; a failed group list says so with a retry (never "no groups yet"), and the retry loads.
// With STRAVON_RENDER_DIR set the layout case writes the page as PNG files.

#include "module/abonelik/view/profile/sub/paket_grubu_sub.h"
#include "package_sub_fixture.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "widget/dropdown/drop_down_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/model/text_controller.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

using abonelik::MemberPackage;
using abonelik::PackageGroupCard;
using abonelik::PaketGrubuGuncelleSub;
using core::Lang;
using pkgsub::kLimit;
using pkgsub::kPackClass;
using pkgsub::kTenant;
using testsupport::expectNothingFor;
using namespace std::chrono_literals;

namespace {

const QString kGrpTestPack = QStringLiteral("pkDevralinan");
const QString kGrpTestWomen = QStringLiteral("grupKadinSabah");
const QString kGrpTestMen = QStringLiteral("grupErkek");
const QString kGrpTestAll = QStringLiteral("grupHerkes");
const QString kGrpTestClass = QStringLiteral("AbonelikPacketGroup");

QString grpTestCardId(const PackageGroupCard *card)
{
    return card->group().value(QStringLiteral("objectId")).toString();
}

QStringList grpTestShownIds(const PaketGrubuGuncelleSub *page)
{
    QStringList ids;
    for (const PackageGroupCard *card : page->cards())
        ids.append(grpTestCardId(card));
    return ids;
}

//! `ids` in the order the server listed the groups: the cards keep that order.
QStringList grpTestInListOrder(const PaketGrubuGuncelleSub *page, const QStringList &ids)
{
    QStringList ordered;
    for (const QJsonObject &group : page->groups())
        if (ids.contains(group.value(QStringLiteral("objectId")).toString()))
            ordered.append(group.value(QStringLiteral("objectId")).toString());
    return ordered;
}

PackageGroupCard *grpTestCard(const PaketGrubuGuncelleSub *page, const QString &id)
{
    for (PackageGroupCard *card : page->cards())
        if (grpTestCardId(card) == id)
            return card;
    return nullptr;
}

QString grpTestSelected(const PaketGrubuGuncelleSub *page)
{
    QStringList selected;
    for (const PackageGroupCard *card : page->cards())
        if (card->isSelected())
            selected.append(grpTestCardId(card));
    return selected.join(QLatin1Char(','));
}

void grpTestChoose(widget::SDropDown *dropDown, const QString &id)
{
    const QList<widget::SDropDownModel> &entries = dropDown->shownEntries();
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).objectId == id) {
            dropDown->button()->setCurrentIndex(i);
            emit dropDown->button()->activated(i);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no entry ") + id));
}

} // namespace

class TestPaketGrubuSub : public QObject
{
    Q_OBJECT

    // A fixture of its own per case: a second start() on one fixture would let the old theme's
    // teardown clear the new one.
    std::unique_ptr<pkgsub::PackageSubFixture> m_fixture;
    QList<MemberPackage> m_reported;

    //! A fresh stand-in whose test package is in the men's group.
    bool startWithGroup()
    {
        if (!m_fixture->start())
            return false;
        m_fixture->store().update(kTenant, kPackClass, kGrpTestPack,
                                  {{QStringLiteral("packetGroupId"), kGrpTestMen}});
        return true;
    }

    PaketGrubuGuncelleSub *showPage(QSize size = QSize(1000, 720))
    {
        m_reported.clear();
        auto *page = m_fixture->show(
            new PaketGrubuGuncelleSub(
                kGrpTestPack, [this](const MemberPackage &record) { m_reported.append(record); }),
            size);
        return page;
    }

    static bool waitReady(PaketGrubuGuncelleSub *page)
    {
        if (!pkgsub::PackageSubFixture::waitFetched(page))
            return false;
        return QTest::qWaitFor([page] { return !page->isLoadingGroups(); }, kLimit);
    }

    QString storedGroup()
    {
        return m_fixture->pack(kGrpTestPack).value(QStringLiteral("packetGroupId")).toString();
    }
    int patches()
    {
        return m_fixture->app().standin().requestCount(
            QStringLiteral("paket-grubu-guncelle/") + kGrpTestPack, "PATCH");
    }

private slots:
    void init() { m_fixture = std::make_unique<pkgsub::PackageSubFixture>(); }
    void cleanup() { m_fixture.reset(); }

    // The current group is marked and tapping it does nothing; a declined confirmation sends
    // nothing; a confirmed change is stored once, with its movement, and the page reads the
    // package back, moves the mark and reports once.
    void changesGroupOnceAndReportsOnce()
    {
        QVERIFY2(startWithGroup(), qPrintable(m_fixture->error()));
        PaketGrubuGuncelleSub *page = showPage();
        QVERIFY(waitReady(page));
        QCOMPARE(page->groups().size(), 3);
        QCOMPARE(grpTestShownIds(page),
                 grpTestInListOrder(page, {kGrpTestWomen, kGrpTestMen, kGrpTestAll}));
        QCOMPARE(page->currentGroupId(), std::optional<QString>(kGrpTestMen));
        QCOMPARE(grpTestSelected(page), kGrpTestMen);

        QTest::mouseClick(grpTestCard(page, kGrpTestMen), Qt::LeftButton);
        QVERIFY(expectNothingFor(
            100ms, [&] { return pkgsub::PackageSubFixture::shownConfirm() != nullptr; }));
        QVERIFY(!pkgsub::PackageSubFixture::shownConfirm());

        const int movesBefore = m_fixture->movements(kGrpTestPack);
        QTest::mouseClick(grpTestCard(page, kGrpTestWomen), Qt::LeftButton);
        QVERIFY(m_fixture->answerConfirm(false));
        QVERIFY(expectNothingFor(100ms,
                                 [&] { return patches() != 0 || storedGroup() != kGrpTestMen; }));
        QCOMPARE(patches(), 0);
        QCOMPARE(storedGroup(), kGrpTestMen);

        QTest::mouseClick(grpTestCard(page, kGrpTestWomen), Qt::LeftButton);
        QVERIFY(m_fixture->answerConfirm(true));
        QVERIFY(pkgsub::PackageSubFixture::waitFetched(page, 2));
        QCOMPARE(patches(), 1);
        QCOMPARE(storedGroup(), kGrpTestWomen);
        QCOMPARE(m_fixture->movements(kGrpTestPack), movesBefore + 1);
        QCOMPARE(m_reported.size(), 1);
        QCOMPARE(m_reported.first().raw.value(QStringLiteral("packetGroupId")).toString(),
                 kGrpTestWomen);
        QCOMPARE(page->currentGroupId(), std::optional<QString>(kGrpTestWomen));
        QTRY_COMPARE_WITH_TIMEOUT(grpTestSelected(page), kGrpTestWomen, kLimit);
    }

    // A group deleted since the list was loaded: the server refuses it, nothing is written, the
    // mark stays and nobody is told of a change.
    void unknownGroupIsRefused()
    {
        QVERIFY2(startWithGroup(), qPrintable(m_fixture->error()));
        PaketGrubuGuncelleSub *page = showPage();
        QVERIFY(waitReady(page));
        QVERIFY(m_fixture->store().remove(kTenant, kGrpTestClass, kGrpTestAll));
        const int movesBefore = m_fixture->movements(kGrpTestPack);

        QTest::mouseClick(grpTestCard(page, kGrpTestAll), Qt::LeftButton);
        QVERIFY(m_fixture->answerConfirm(true));
        QTRY_COMPARE_WITH_TIMEOUT(patches(), 1, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isSaving(), kLimit);
        QCOMPARE(storedGroup(), kGrpTestMen);
        QCOMPARE(m_fixture->movements(kGrpTestPack), movesBefore);
        QCOMPARE(page->finishedFetches(), 1);
        QVERIFY(m_reported.isEmpty());
        QCOMPARE(grpTestSelected(page), kGrpTestMen);
    }

    // The search (trimmed, case ignored) and the two drop-downs narrow the cards together; a
    // search of blanks filters nothing but, with nothing left, counts as a search.
    void searchAndFiltersNarrowTheCards()
    {
        QVERIFY2(startWithGroup(), qPrintable(m_fixture->error()));
        PaketGrubuGuncelleSub *page = showPage();
        QVERIFY(waitReady(page));

        struct Case
        {
            const char *name;
            QString search;
            QString gender; // drop-down entry id, "" clears
            QString timeLimit;
            QStringList shown;
            QString noticeKey;
        };
        const QList<Case> cases{
            {"everything",
             QString(),
             QString(),
             QString(),
             {kGrpTestWomen, kGrpTestMen, kGrpTestAll},
             QString()},
            {"search ignores case",
             QStringLiteral("ERKEK"),
             QString(),
             QString(),
             {kGrpTestMen},
             QString()},
            {"blanks filter nothing",
             QStringLiteral("   "),
             QString(),
             QString(),
             {kGrpTestWomen, kGrpTestMen, kGrpTestAll},
             QString()},
            {"women leave out everybody's group",
             QString(),
             QStringLiteral("true"),
             QString(),
             {kGrpTestWomen},
             QString()},
            {"men", QString(), QStringLiteral("false"), QString(), {kGrpTestMen}, QString()},
            {"without time limit",
             QString(),
             QString(),
             QStringLiteral("false"),
             {kGrpTestMen, kGrpTestAll},
             QString()},
            {"women without time limit: none",
             QString(),
             QStringLiteral("true"),
             QStringLiteral("false"),
             {},
             QStringLiteral("arama_sonucu_bulunamadi")},
            {"blanks and a filter",
             QStringLiteral("   "),
             QString(),
             QStringLiteral("true"),
             {kGrpTestWomen},
             QString()},
            {"search without match",
             QStringLiteral("yok boyle"),
             QString(),
             QString(),
             {},
             QStringLiteral("arama_sonucu_bulunamadi")},
        };
        for (const Case &c : cases) {
            page->searchController()->setText(c.search);
            grpTestChoose(page->genderFilter(), c.gender);
            grpTestChoose(page->timeLimitFilter(), c.timeLimit);
            QCOMPARE(grpTestShownIds(page), grpTestInListOrder(page, c.shown));
            QCOMPARE(page->noticeText(),
                     c.noticeKey.isEmpty() ? QString() : Lang::txt(c.noticeKey));
            QVERIFY2(!page->retryButton(), c.name);
        }

        // The cards tell the gender and the time limit.
        grpTestChoose(page->genderFilter(), QString());
        grpTestChoose(page->timeLimitFilter(), QString());
        page->searchController()->setText(QString());
        const auto tagKeys = [page](const QString &id) {
            QStringList keys;
            for (QWidget *chip :
                 grpTestCard(page, id)->findChildren<QWidget *>(QStringLiteral("packageGroupChip")))
                keys.append(chip->property("key").toString());
            return keys;
        };
        QCOMPARE(tagKeys(kGrpTestWomen),
                 (QStringList{QStringLiteral("kadin"), QStringLiteral("zaman_limiti_var")}));
        QCOMPARE(tagKeys(kGrpTestMen),
                 (QStringList{QStringLiteral("erkek"), QStringLiteral("zaman_limiti_yok")}));
        QCOMPARE(tagKeys(kGrpTestAll),
                 (QStringList{QStringLiteral("herkes"), QStringLiteral("zaman_limiti_yok")}));
    }

    // A failed group list is shown as a failure with a retry, not as a club without groups; the
    // retry loads the list. A club that really has no groups says so, without a retry.
    void failedListShowsErrorAndRetryLoads()
    {
        QVERIFY2(startWithGroup(), qPrintable(m_fixture->error()));
        standin::Injection failure;
        failure.method = "GET";
        failure.path = QStringLiteral("/api/") + kTenant +
                       QStringLiteral("/stravon-panel/abonelik-packet-group/list");
        failure.status = 500;
        failure.times = 1;
        m_fixture->app().standin().server().inject(failure);

        PaketGrubuGuncelleSub *page = showPage();
        QVERIFY(waitReady(page));
        QVERIFY(page->groupsError().has_value());
        QVERIFY(page->cards().isEmpty());
        QVERIFY(page->retryButton());
        QVERIFY(page->noticeText() != Lang::txt(QStringLiteral("henuz_paket_grubu_eklenmemis")));
        QVERIFY(page->noticeText().contains(QStringLiteral("Test için üretilen hata.")));
        m_fixture->render(QStringLiteral("paket-grubu-error-1000x720-tr"));

        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->cards().size(), 3, kLimit);
        QVERIFY(!page->groupsError());
        QVERIFY(!page->retryButton());
        QCOMPARE(grpTestSelected(page), kGrpTestMen);

        // No groups at all: the notice of an empty club; blanks in the search count as a
        // search there.
        for (const QString &id : {kGrpTestWomen, kGrpTestMen, kGrpTestAll})
            QVERIFY(m_fixture->store().remove(kTenant, kGrpTestClass, id));
        m_fixture->closeWindow();
        page = showPage();
        QVERIFY(waitReady(page));
        QVERIFY(!page->groupsError());
        QVERIFY(!page->retryButton());
        QCOMPARE(page->noticeText(), Lang::txt(QStringLiteral("henuz_paket_grubu_eklenmemis")));
        page->searchController()->setText(QStringLiteral("  "));
        QCOMPARE(page->noticeText(), Lang::txt(QStringLiteral("arama_sonucu_bulunamadi")));
    }

    // A package the server does not know: the centred "paket_bulunamdi", no list.
    void missingPackageShowsNotFound()
    {
        QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
        m_reported.clear();
        auto *page =
            m_fixture->show(new PaketGrubuGuncelleSub(QStringLiteral("yokBoylePaket"), {}));
        QVERIFY(pkgsub::PackageSubFixture::waitFetched(page));
        QCOMPARE(page->placeholderText(), Lang::txt(QStringLiteral("paket_bulunamdi")));
    }

    // Renders: wide, narrow and Arabic, with the current group marked.
    void layout_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::newRow("tr-wide") << QStringLiteral("tr") << QSize(1366, 768);
        QTest::newRow("tr-narrow") << QStringLiteral("tr") << QSize(700, 900);
        QTest::newRow("ar-wide") << QStringLiteral("ar") << QSize(1366, 768);
        QTest::newRow("ar-narrow") << QStringLiteral("ar") << QSize(700, 900);
    }
    void layout()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QVERIFY2(startWithGroup(), qPrintable(m_fixture->error()));
        const testsupport::LanguageScope scope(language);
        PaketGrubuGuncelleSub *page = showPage(size);
        QVERIFY(waitReady(page));
        QCOMPARE(page->cards().size(), 3);
        // Nothing runs past the page's width.
        for (const PackageGroupCard *card : page->cards())
            QVERIFY(card->width() <= page->width());
        QCOMPARE(page->layoutDirection(), scope.rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        m_fixture->render(QStringLiteral("paket-grubu-%1x%2-%3")
                              .arg(size.width())
                              .arg(size.height())
                              .arg(language));
    }
};

QTEST_MAIN(TestPaketGrubuSub)
#include "tst_paket_grubu_sub.moc"
