// The transfer page over the stand-in: the terms read from the package, the period that follows
// the start (a picked day, "bugunden_baslat", the end of a target's package), the target picked
// through the member search and its packages, a transfer that creates the target's package and
// marks the source "devredildi" (reload, on-changed once), the refusals that change nothing
// (the holder as target, more credits than are left, a declined confirmation, no target), and
// the fault this page mends: an answer of the target query that arrives after its member was
// cleared or replaced must not fill the list. With STRAVON_RENDER_DIR set the layout case
// writes the page as PNG files.

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/model/package_detail_rules.h"
#include "module/abonelik/view/profile/sub/paket_devretme_sub.h"
#include "module/usersearch/public/user_select_popup.h"
#include "package_sub_fixture.h"
#include "support/answer_hold.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "template/template.h"
#include "widget/button/s_button.h"
#include "widget/dialog/toast.h"
#include "widget/display/shrink_label.h"
#include "widget/input/s_date_input.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace abonelik;
using core::Lang;
using core::ServerRecord;
using pkgsub::PackageSubFixture;
using testsupport::expectNothingFor;
using namespace std::chrono_literals;

namespace {

// Upper bound in milliseconds for the waits below. They return as soon as their condition holds,
// so the full time is spent only when a case is about to fail.
constexpr int kDevirTestLimit = 10000;
const QString kSource = QStringLiteral("pkUzunGecmis"); // tahsilatOrnek, 25 credits
const QString kHolder = QStringLiteral("tahsilatOrnek");

// Builds a member record like those the search hands to the page. Cases vary the id, name and
// balance; the phone number and branch are fixed, and the member card is later checked for part of
// that branch name.
ServerRecord devirMember(const QString &id, const QString &name, double balance = 0)
{
    return ServerRecord(
        QStringLiteral("_User"),
        QJsonObject{{"objectId", id},
                    {"nameSurname", name},
                    {"gsmNo", "+90 542 710 20 01"},
                    {"avatarUrl", ""},
                    {"balance", balance},
                    {"branch", QJsonObject{{"branchName", "Kadıköy Merkez Şube"}}}});
}

// A search source with one fixed answer: it ignores the typed text and returns `member` as the
// single item. The record is taken by value so the coroutine owns it, whatever becomes of the
// caller's copy.
QCoro::Task<core::RestResult> devirFoundMember(ServerRecord member, QString)
{
    core::RestResult result = core::RestResult::ok();
    result.items = {std::move(member)};
    co_return result;
}

// Texts of the toasts standing at this moment. Messages arrive after the event loop has run, so
// callers poll this rather than read it once.
QStringList devirToasts(QWidget *window)
{
    QStringList texts;
    for (widget::Toast *toast : widget::ToastLayer::of(window)->toasts())
        texts.append(toast->text());
    return texts;
}

// The listed packages as ids in the page's order, so two states of the list can be compared with
// one QCOMPARE.
QStringList devirPacketIds(const PaketDevretmeSub *page)
{
    QStringList ids;
    for (const QJsonObject &packet : page->targetPackets())
        ids.append(packet.value(QStringLiteral("objectId")).toString());
    return ids;
}

// Counts what a refused transfer must leave alone.
struct DevirSnapshot
{
    // Number of packages in the whole class, not just the source's: it would rise if a refused
    // transfer still created one for the target.
    qint64 packs = 0;
    QJsonObject source;
    int movements = 0;
    // Member by member equality, needed by the `!=` in the watching lambda and by QCOMPARE.
    friend bool operator==(const DevirSnapshot &, const DevirSnapshot &) = default;
};

DevirSnapshot devirSnapshot(PackageSubFixture &f)
{
    QJsonObject source = f.pack(kSource);
    // The time stamp is taken out so that two snapshots differ only when the content of the
    // package differs.
    source.remove(QStringLiteral("updatedAt"));
    return {f.count(pkgsub::kPackClass), source, f.movements(kSource)};
}

// Gives an empty string when no label has that name, so a missing label shows up as a failed
// comparison and not as a null pointer access.
QString devirValue(QWidget *page, const QString &name)
{
    auto *label = page->findChild<QLabel *>(name);
    return label ? label->text() : QString();
}

} // namespace

class TestPaketDevretmeSub : public QObject
{
    Q_OBJECT

    struct Opened
    {
        std::unique_ptr<PackageSubFixture> fixture;
        PaketDevretmeSub *page = nullptr;
        // Held through shared pointers because the page's callback keeps its own copies: the
        // counters stay valid while Opened is handed out of open() by value.
        std::shared_ptr<int> changed = std::make_shared<int>(0);
        std::shared_ptr<std::optional<MemberPackage>> reported =
            std::make_shared<std::optional<MemberPackage>>();
    };

    // The page of `packId` in a fresh stand-in, loaded; toasts go to its window.
    static Opened open(const QString &packId = kSource, QSize size = QSize(1000, 720),
                       const QString &language = {})
    {
        Opened opened;
        opened.fixture = std::make_unique<PackageSubFixture>();
        // QVERIFY cannot be used here, since it returns without a value. The failure travels to
        // the case as a null page.
        if (!opened.fixture->start())
            return opened;
        // The fixture starts in Turkish; a layout case asks for its own language.
        if (!language.isEmpty())
            core::Lang::load(language);
        // Local copies for the lambda to capture. Capturing `opened` by reference would leave the
        // callback pointing at a local variable of a finished function.
        auto changed = opened.changed;
        auto reported = opened.reported;
        opened.page = opened.fixture->show(
            new PaketDevretmeSub(packId,
                                 [changed, reported](const MemberPackage &record) {
                                     ++*changed;
                                     *reported = record;
                                 }),
            size);
        core::AppContext::instance().mainContext = opened.fixture->window();
        // A page whose first load did not finish is reported as null, so a case does not go on to
        // read a record that is not there.
        if (!PackageSubFixture::waitFetched(opened.page))
            opened.page = nullptr;
        return opened;
    }

    // Sets the target without going through the search popup and waits for its packages. Both
    // conditions are needed because the member can already be set while the query is still
    // running. Returns false on timeout.
    static bool pickTarget(PaketDevretmeSub *page, const ServerRecord &member)
    {
        core::fireAndForget(page->loadTargetPackets(member), "test target");
        return QTest::qWaitFor(
            [page] { return page->targetMember() && !page->isLoadingTargetPackets(); },
            kDevirTestLimit);
    }

private slots:
    // The layout case loads other languages and the expected texts come from Lang::txt, so each
    // case starts from Turkish again.
    void init() { core::Lang::load(QStringLiteral("tr")); }

    void termsFollowThePackageAndTheStart()
    {
        Opened o = open();
        QVERIFY(o.page);
        const MemberPackage &pack = *o.page->record();
        // Computed with the calendar day rule from the package's own expiry date, so the
        // expectation moves along with the day on which the test runs.
        const qint64 days =
            package_detail::calendarDaysBetween(QDateTime::currentDateTime(), *pack.expiryDate);
        // Guards the fixture: with an expired or nearly expired package the comparisons below
        // would prove little.
        QVERIFY(days > 50);
        QCOMPARE(o.page->terms().days, days);
        QCOMPARE(o.page->terms().credits, qint64(25));
        QCOMPARE(devirValue(o.page, "devirDaysValue"),
                 QString::number(days) + QLatin1Char(' ') + Lang::txt("gun"));
        QCOMPARE(devirValue(o.page, "devirCreditsValue"), QStringLiteral("25"));
        auto *today = o.page->findChild<QPushButton *>("devirTodayButton");
        auto *input = o.page->findChild<widget::SDateInput *>("devirStartInput");
        QVERIFY(today && input);
        // While the start is now there is nothing to bring back, so the button is hidden.
        QVERIFY(!today->isVisible());

        // A day five days ahead: the period starts that day at 00:00 and keeps its length.
        const QDate ahead = QDate::currentDate().addDays(5);
        input->choose(ahead.toString("yyyy-MM-dd"));
        QCOMPARE(o.page->terms().start, QDateTime(ahead, QTime(0, 0)));
        // The end moves with the start. With 60 days left, a start on today + 5 ends on today +
        // 65.
        QCOMPARE(o.page->terms().end.date(), ahead.addDays(days));
        QCOMPARE(devirValue(o.page, "devirEndText"), ahead.addDays(days).toString("dd-MM-yyyy"));
        // The same kind of day appears in three forms: choose() takes yyyy-MM-dd, the input shows
        // dd/MM/yyyy and the end label dd-MM-yyyy.
        QCOMPARE(input->text(), ahead.toString("dd/MM/yyyy"));
        QVERIFY(today->isVisible());

        // "bugunden_baslat" brings the start back to now and goes.
        QTest::mouseClick(today, Qt::LeftButton);
        // The page's "now" was taken at the click, a little before this one, hence the tolerance
        // of a few seconds.
        QVERIFY(qAbs(o.page->terms().start.secsTo(QDateTime::currentDateTime())) < 5);
        QCOMPARE(o.page->terms().days, days);
        QVERIFY(!today->isVisible());

        // Tomorrow at 00:00 lies less than a whole day ahead: nothing to bring back.
        input->choose(QDate::currentDate().addDays(1).toString("yyyy-MM-dd"));
        QVERIFY(!today->isVisible());
    }

    void transferCreatesTheTargetsPackage()
    {
        Opened o = open();
        QVERIFY(o.page);
        PackageSubFixture &f = *o.fixture;
        const qint64 packsBefore = f.count(pkgsub::kPackClass);
        const int sourceMovesBefore = f.movements(kSource);

        // The target comes from the member search, as a tap on the bar and a choice give it.
        const ServerRecord target = devirMember("musteriBulk01", "Hakan Yurt", 150);
        usersearch::UserSelectPopup *search = o.page->memberSearch();
        QVERIFY(search && search->isVisible());
        // Replaces the query behind the search, so the choice below yields exactly `target`,
        // balance and branch included.
        search->setSearchSource(
            [target](QString text) { return devirFoundMember(target, std::move(text)); });
        QTest::mouseClick(search->child(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(search->dialog() != nullptr, kDevirTestLimit);
        QVERIFY(PackageSubFixture::pickFirstMember(QStringLiteral("hakan")));
        // The member is set before its packages arrive, so the case waits for both before it reads
        // the list.
        QTRY_VERIFY_WITH_TIMEOUT(o.page->targetMember() && !o.page->isLoadingTargetPackets(),
                                 kDevirTestLimit);
        QCOMPARE(o.page->targetMember()->objectId(), QStringLiteral("musteriBulk01"));
        QVERIFY(!search->isVisible());
        // The card shows the balance with its sign turned: 150 in the record reads -150.00 here,
        // and the -20 of a later case reads 20.00.
        QVERIFY(devirValue(o.page, "memberCardBalance").contains(QStringLiteral("-150.00")));
        QVERIFY(devirValue(o.page, "memberCardBalance").contains(QStringLiteral("Kadıköy")));

        // The target's open packages, each with its placement against the start.
        QVERIFY2(devirPacketIds(o.page).contains("pkDevralinan"),
                 qPrintable(devirPacketIds(o.page).join(',')));
        // The check above has shown that the package is listed, so the empty object is not reached
        // and its end date can be read below.
        const QJsonObject devralinan = [&] {
            for (const QJsonObject &p : o.page->targetPackets())
                if (p.value("objectId").toString() == "pkDevralinan")
                    return p;
            return QJsonObject();
        }();
        const QDateTime targetEnd = *package_detail::targetPackageEnd(devralinan);
        // The rows that are shown: one per package, the one of pkDevralinan among them.
        const auto shownRows = [&] {
            QList<QFrame *> shown;
            // findChildren also returns hidden rows. Filtering by visibility leaves those the user
            // sees, which is the number compared with the list.
            for (QFrame *candidate : o.page->findChildren<QFrame *>("devirTargetPacket"))
                if (candidate->isVisible())
                    shown.append(candidate);
            return shown;
        };
        // The list may be filled before its rows are on screen, so the row count is polled.
        QTRY_COMPARE_WITH_TIMEOUT(shownRows().size(), o.page->targetPackets().size(),
                                  kDevirTestLimit);
        QFrame *row = nullptr;
        // Rows are matched by the package name they show, since that is what ties a row to its
        // package here. Without a match `row` stays null and the next check stops the case.
        for (QFrame *candidate : shownRows())
            if (candidate->findChild<QLabel *>("devirTargetPacketName")->text() ==
                devralinan.value("packName").toString())
                row = candidate;
        QVERIFY(row);
        auto *append = row->findChild<QPushButton *>("devirAppendButton");
        QVERIFY(append);
        QTest::mouseClick(append, Qt::LeftButton);
        // Appending takes the end of the target's package as the start and keeps the number of
        // days: with 60 days to transfer, the new end lies 60 days after `targetEnd`.
        QCOMPARE(o.page->terms().start, targetEnd);
        QCOMPARE(o.page->terms().end, targetEnd.addDays(o.page->terms().days));
        // The row now shows the period placed after that package.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // The rows are looked up afresh at every poll instead of through `row`, so the
                // check does not rely on the clicked row surviving the change.
                for (QFrame *candidate : shownRows())
                    if (candidate->findChild<QWidget *>("devirPlaced"))
                        return true;
                return false;
            }(),
            kDevirTestLimit);

        // Both days are noted before the transfer, because after the reload the page's terms start
        // from now again and no longer describe what was sent.
        const QString startDay = package_detail::transferDateText(o.page->terms().start);
        const QString endDay = package_detail::transferDateText(o.page->terms().end);
        auto *button = o.page->findChild<widget::SButtonGrandient *>("devirTransferButton");
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(PackageSubFixture::answerConfirm(true));
        QTRY_COMPARE_WITH_TIMEOUT(*o.changed, 1, kDevirTestLimit);
        // The first fetch belongs to opening the page. The second is the reload after the
        // transfer, and the record is read only once that has ended.
        QVERIFY(PackageSubFixture::waitFetched(o.page, 2));

        // The source is marked and emptied; the target holds the rest as its own package.
        const QJsonObject source = f.pack(kSource);
        QCOMPARE(source.value("devredildi").toBool(), true);
        QCOMPARE(source.value("creditCount").toInt(), 0);
        QCOMPARE(f.count(pkgsub::kPackClass), packsBefore + 1);
        // The source names the package created from it, so the test reads exactly that one and
        // need not guess which of the target's packages is new.
        const QString createdId = source.value("devredilenUserPackId").toString();
        const QJsonObject created = f.pack(createdId);
        QCOMPARE(created.value("userId").toString(), QStringLiteral("musteriBulk01"));
        QCOMPARE(created.value("creditCount").toInt(), 25);
        // The stored start is accepted as written or read as a local day. Local midnight at UTC+3
        // is stored as 21:00 UTC of the day before, so its first ten characters name the wrong day
        // while the local reading matches.
        QVERIFY(created.value("startDate").toString().startsWith(startDay) ||
                tmpl::Template::local(
                    QDateTime::fromString(created.value("startDate").toString(), Qt::ISODateWithMs))
                        .date()
                        .toString("yyyy-MM-dd") == startDay);
        QCOMPARE(tmpl::Template::local(QDateTime::fromString(created.value("expiryDate").toString(),
                                                             Qt::ISODateWithMs))
                     .date()
                     .toString("yyyy-MM-dd"),
                 endDay);
        // One movement is booked on each side: one more on the source and the first one on the new
        // package.
        QCOMPARE(f.movements(kSource), sourceMovesBefore + 1);
        QCOMPARE(f.movements(createdId), 1);

        // Reloaded and reported once, with the record the page then holds.
        QVERIFY(o.reported->has_value());
        QVERIFY((*o.reported)->devredildi);
        QVERIFY(o.page->record()->devredildi);
        // The 25 credits have gone, so the reloaded terms offer none. The start falls back to now
        // although it had been set to the end of the target's package, while the target stays
        // chosen.
        QCOMPARE(o.page->terms().credits, qint64(0));
        QVERIFY(qAbs(o.page->terms().start.secsTo(QDateTime::currentDateTime())) < 10);
        QVERIFY(o.page->targetMember().has_value());
        QCOMPARE(button->label()->text(), Lang::txt("paketi_devret"));
    }

    void refusalsChangeNothing_data()
    {
        QTest::addColumn<QString>("target");
        // -1 leaves the stored credits alone. A value of 0 or more is written to the store before
        // the transfer, behind the page's back.
        QTest::addColumn<int>("creditsLeftOnServer");
        QTest::addColumn<bool>("confirm");
        QTest::newRow("to the holder") << kHolder << -1 << true;
        QTest::newRow("more credits than left") << QStringLiteral("musteriBulk01") << 3 << true;
        QTest::newRow("confirmation declined") << QStringLiteral("musteriBulk01") << -1 << false;
    }

    void refusalsChangeNothing()
    {
        QFETCH(QString, target);
        QFETCH(int, creditsLeftOnServer);
        QFETCH(bool, confirm);
        Opened o = open();
        QVERIFY(o.page);
        PackageSubFixture &f = *o.fixture;
        QVERIFY(pickTarget(o.page, devirMember(target, "Hedef Üye")));
        // For the holder, picking the target already brings a refusal as a toast. It must have
        // arrived before the transfer starts, because the wait further down counts toasts.
        if (target == kHolder) {
            // The query already says no: its message, and no packages listed.
            QVERIFY(o.page->targetPackets().isEmpty());
            bool noPacketsBanner = false;
            for (QLabel *label : o.page->findChildren<QLabel *>("subInfoBannerText"))
                noPacketsBanner = noPacketsBanner ||
                                  (label->isVisible() &&
                                   label->text() == Lang::txt("hedef_kullanicinin_paketi_yok"));
            QVERIFY(noPacketsBanner);
            QTRY_VERIFY_WITH_TIMEOUT(!devirToasts(f.window()).isEmpty(), kDevirTestLimit);
        }
        // The store is changed directly, so the page still offers 25 credits while 3 are left.
        if (creditsLeftOnServer >= 0) {
            // Sessions used at the desk since the page loaded its 25.
            QVERIFY(f.store()
                        .update(pkgsub::kTenant, pkgsub::kPackClass, kSource,
                                {{"creditCount", creditsLeftOnServer}})
                        .has_value());
        }
        // Taken after the credits were lowered above; otherwise the test's own write would count
        // as a change made by the refused transfer.
        const DevirSnapshot before = devirSnapshot(f);
        const int fetches = o.page->finishedFetches();
        const package_detail::TransferTerms terms = o.page->terms();

        auto *button = o.page->findChild<widget::SButtonGrandient *>("devirTransferButton");
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(PackageSubFixture::answerConfirm(confirm));
        // A confirmed transfer is refused with a toast. For the holder that is the second one,
        // after the query's, so waiting for one would end too early. A declined confirmation has
        // no message to wait for.
        if (confirm)
            QTRY_VERIFY_WITH_TIMEOUT(devirToasts(f.window()).size() >= (target == kHolder ? 2 : 1),
                                     kDevirTestLimit);
        // The snapshot is worth comparing only when no transfer is still on its way.
        QTRY_VERIFY_WITH_TIMEOUT(!o.page->isSaving(), kDevirTestLimit);
        // Watches a short while for a late write or report. The comparisons after it repeat the
        // check so that a failure prints the differing values.
        QVERIFY(
            expectNothingFor(50ms, [&] { return devirSnapshot(f) != before || *o.changed != 0; }));
        QCOMPARE(devirSnapshot(f), before);
        QCOMPARE(*o.changed, 0);
        // The fetch count is unchanged, so a refusal does not reload the page either.
        QCOMPARE(o.page->finishedFetches(), fetches);
        // The page keeps what was chosen.
        QCOMPARE(o.page->targetMember()->objectId(), target);
        QCOMPARE(o.page->terms().start, terms.start);
        QCOMPARE(button->label()->text(), Lang::txt("paketi_devret"));
    }

    void transferWithoutTargetAsksForOne()
    {
        Opened o = open();
        QVERIFY(o.page);
        const DevirSnapshot before = devirSnapshot(*o.fixture);
        // Calls the transfer directly, because without a target the section with the button is
        // hidden and there is nothing to click.
        core::fireAndForget(o.page->devret(), "test transfer");
        QTRY_VERIFY_WITH_TIMEOUT(
            devirToasts(o.fixture->window()).contains(Lang::txt("devir_musteri_sec")),
            kDevirTestLimit);
        // The missing target is noticed before the question is asked, so no confirmation may be
        // open.
        QVERIFY(!PackageSubFixture::shownConfirm());
        QCOMPARE(devirSnapshot(*o.fixture), before);
        // No target: neither its packages nor the confirmation are offered.
        QVERIFY(!o.page->findChild<QWidget *>("devirConfirmSection")->isVisible());
        QVERIFY(!o.page->findChild<QWidget *>("devirPacketsSection")->isVisible());
    }

    void clearingTheTargetKeepsThePeriod()
    {
        Opened o = open();
        QVERIFY(o.page);
        QVERIFY(pickTarget(o.page, devirMember("musteriBulk01", "Hakan Yurt", -20)));
        // U+2066 and U+2069 are the Unicode marks that isolate a left-to-right run. They keep the
        // amount in order inside right-to-left text and are part of the label's text.
        QVERIFY(devirValue(o.page, "memberCardBalance")
                    .startsWith(QStringLiteral("\u206620.00\u2069")));
        o.page->setStart(QDateTime(QDate::currentDate().addDays(3), QTime(0, 0)));
        // A copy of the terms from before the clearing. The period belongs to the page and not to
        // the target, so start and end must come out the same.
        const package_detail::TransferTerms terms = o.page->terms();
        QVERIFY(o.page->findChild<QWidget *>("devirConfirmSection")->isVisible());

        auto *clear = o.page->findChild<QToolButton *>("memberCardClear");
        QVERIFY(clear);
        QTest::mouseClick(clear, Qt::LeftButton);
        QVERIFY(!o.page->targetMember());
        QVERIFY(o.page->targetPackets().isEmpty());
        QVERIFY(!o.page->findChild<QWidget *>("devirConfirmSection")->isVisible());
        QVERIFY(!o.page->findChild<QWidget *>("devirPacketsSection")->isVisible());
        QVERIFY(o.page->memberSearch()->isVisible());
        QCOMPARE(o.page->terms().start, terms.start);
        QCOMPARE(o.page->terms().end, terms.end);
    }

    // The mended fault: an earlier query's answer, arriving after its member was replaced or
    // cleared, used to fill the list of the member now on the page.
    void lateTargetAnswerIsDropped_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("target replaced") << true;
        QTest::newRow("target cleared") << false;
    }

    void lateTargetAnswerIsDropped()
    {
        QFETCH(bool, replaced);
        Opened o = open();
        QVERIFY(o.page);
        testsupport::AnswerHold hold;
        auto client = std::make_shared<AbonelikApi>();
        o.page->setTargetQuery([&hold, client](QString pack, QString member) {
            return hold.pass(client->paketDevirSorgula(std::move(pack), std::move(member)));
        });

        // Has to come before the load, as it applies to the next query that passes through.
        hold.holdNext();
        core::fireAndForget(o.page->loadTargetPackets(devirMember("musteriBulk01", "Hakan Yurt")),
                            "held query");
        // Goes on only when the first answer is really being held; replacing or clearing the
        // target earlier would not test a late answer.
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), kDevirTestLimit);
        QVERIFY(o.page->isLoadingTargetPackets());

        // Stays empty when the target is cleared, so the comparison after the release then demands
        // an empty list.
        QStringList shown;
        if (replaced) {
            // This second query is not held and ends normally while the first still waits.
            QVERIFY(pickTarget(o.page, devirMember("musteriBulk03", "Ozan Tekin")));
            shown = devirPacketIds(o.page);
            // Makes the two lists tell apart: pkDevralinan belongs to the first member, so seeing
            // it later would mean the old answer got in.
            QVERIFY(!shown.contains("pkDevralinan"));
        } else {
            o.page->resetTarget();
        }
        hold.release();
        // Shows that the late answer did go through the hold. Without this an unchanged list could
        // simply mean that nothing had arrived.
        QCOMPARE(hold.passed(), replaced ? 2 : 1);

        QCOMPARE(devirPacketIds(o.page), shown);
        QVERIFY(!o.page->isLoadingTargetPackets());
        if (replaced) {
            QCOMPARE(o.page->targetMember()->objectId(), QStringLiteral("musteriBulk03"));
            QCOMPARE(o.page->findChildren<QFrame *>("devirTargetPacket").size() > 0,
                     !shown.isEmpty());
        } else {
            QVERIFY(!o.page->targetMember());
            QVERIFY(!o.page->findChild<QWidget *>("devirPacketsSection")->isVisible());
        }
    }

    void layout_data() { testsupport::addScreenRows(); }

    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        const testsupport::LanguageScope scope(language);
        // The language is passed on as well, because starting the fixture would put Turkish back
        // over the scope's choice.
        Opened o = open(kSource, size, language);
        QVERIFY(o.page);
        const QString suffix =
            QStringLiteral("%1x%2-%3").arg(size.width()).arg(size.height()).arg(language);
        o.fixture->render(QStringLiteral("devret-hedefsiz-") + suffix);
        QVERIFY(pickTarget(o.page, devirMember("musteriBulk01", "Hakan Yurt", 150)));
        o.page->setStart(QDateTime(QDate::currentDate().addDays(5), QTime(0, 0)));
        // Lets the pending layout work run before widths are measured and the page is drawn.
        QApplication::processEvents();
        // Nothing runs off the page's width.
        auto *scroll = o.page->findChild<QScrollArea *>("subPageScroll");
        QVERIFY(scroll);
        QVERIFY(scroll->widget()->width() <= o.page->width());
        o.fixture->render(QStringLiteral("devret-") + suffix);
        // The page can be taller than the window, so its lower part gets a picture of its own.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        o.fixture->render(QStringLiteral("devret-bottom-") + suffix);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPaketDevretmeSub)
#include "tst_paket_devretme_sub.moc"
