// The family members page over the stand-in: the capacity figures of a family package, the
// member picked through the member search, an addition that writes the member's share and the
// new count (reload, on-changed once, the chosen member cleared), and the refusals that write
// nothing: a full package (refused by the page, without asking), the holder and a member already
// in (refused by the server), a declined confirmation. A package that is no family package only
// shows the warning. With STRAVON_RENDER_DIR set the layout case writes the page as PNG files.

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/abonelik/view/profile/sub/paket_aile_sub.h"
#include "module/usersearch/public/user_select_popup.h"
#include "package_sub_fixture.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "widget/button/s_button.h"
#include "widget/dialog/toast.h"
#include "widget/display/shrink_label.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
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

// Milliseconds, as an upper bound: the QTRY macros go on as soon as their condition holds, so a
// high limit costs time only when a check fails.
constexpr int kAileTestLimit = 10000;

// Builds the record in memory and writes nothing to the server. What an addition does depends on
// the id, so the id has to fit the data the case expects; the phone number is the same for all.
ServerRecord aileMember(const QString &id, const QString &name, double balance = 0)
{
    return ServerRecord(QStringLiteral("_User"), QJsonObject{{"objectId", id},
                                                             {"nameSurname", name},
                                                             {"gsmNo", "+90 545 710 20 03"},
                                                             {"avatarUrl", ""},
                                                             {"balance", balance}});
}

// Ignores the searched text and finds the given member for whatever is typed. Both parameters are
// taken by value, so the coroutine owns them while it runs.
QCoro::Task<core::RestResult> aileFoundMember(ServerRecord member, QString)
{
    core::RestResult result = core::RestResult::ok();
    result.items = {std::move(member)};
    co_return result;
}

// Reads the toasts on the window's layer at this moment. They appear after an answer has come in,
// so callers poll this and do not call it once.
QStringList aileToasts(QWidget *window)
{
    QStringList texts;
    for (widget::Toast *toast : widget::ToastLayer::of(window)->toasts())
        texts.append(toast->text());
    return texts;
}

// A missing label gives an empty text, so the caller fails on a comparison and not on a null
// pointer. Whether the label is visible is not looked at.
QString aileValue(QWidget *page, const QString &name)
{
    auto *label = page->findChild<QLabel *>(name);
    return label ? label->text() : QString();
}

// The tiles as shown: capacity, added, left.
QStringList aileFigures(QWidget *page)
{
    // Fixed order, compared as one list: {"3", "1", "2"} is a capacity of 3 with 1 added and 2
    // left.
    return {aileValue(page, "aileCapacityValue"), aileValue(page, "aileAddedValue"),
            aileValue(page, "aileLeftValue")};
}

// Whether a banner with the text of `key` is shown.
bool aileBanner(QWidget *page, const QString &key)
{
    // Several banners can carry this object name, so the text decides which one is meant, and a
    // hidden one does not count.
    for (QLabel *label : page->findChildren<QLabel *>("subInfoBannerText"))
        if (label->isVisible() && label->text() == Lang::txt(key))
            return true;
    return false;
}

// False both for a hidden widget and for one that does not exist, so a negated check accepts
// either.
bool aileVisible(QWidget *page, const QString &name)
{
    for (QWidget *widget : page->findChildren<QWidget *>(name))
        if (widget->isVisible())
            return true;
    return false;
}

// What an addition would change on the server: the number of package records, the family package
// itself and its movements. Two equal snapshots mean that none of the three moved.
struct AileSnapshot
{
    qint64 packs = 0;
    QJsonObject pack;
    int movements = 0;
    // The defaulted comparison also gives the != that the refusal case uses while it watches for a
    // late write.
    friend bool operator==(const AileSnapshot &, const AileSnapshot &) = default;
};

AileSnapshot aileSnapshot(PackageSubFixture &f, const QString &packId)
{
    QJsonObject pack = f.pack(packId);
    // The time stamp is left out, so a snapshot differs by what the package holds and not by when
    // it was touched.
    pack.remove(QStringLiteral("updatedAt"));
    return {f.count(pkgsub::kPackClass), pack, f.movements(packId)};
}

} // namespace

class TestPaketAileSub : public QObject
{
    Q_OBJECT

    struct Opened
    {
        // Owns the server and window side of a case. The page beside it is a plain pointer that
        // nothing in this struct deletes, so use it while the fixture is alive.
        std::unique_ptr<PackageSubFixture> fixture;
        PaketAileSub *page = nullptr;
        // Shared pointers because the page's callback keeps copies of them. The struct is returned
        // from open, and a callback holding the address of a plain member could be left pointing
        // at the old object.
        std::shared_ptr<int> changed = std::make_shared<int>(0);
        std::shared_ptr<std::optional<MemberPackage>> reported =
            std::make_shared<std::optional<MemberPackage>>();
    };

    // Starts the fixture, shows the page and waits for its first fetch. A failure at any of these
    // steps leaves `page` null, which is why callers check it before anything else.
    static Opened open(const QString &packId, QSize size = QSize(1000, 720),
                       const QString &language = {})
    {
        Opened opened;
        opened.fixture = std::make_unique<PackageSubFixture>();
        if (!opened.fixture->start())
            return opened;
        // The fixture starts in Turkish; a layout case asks for its own language.
        if (!language.isEmpty())
            core::Lang::load(language);
        auto changed = opened.changed;
        auto reported = opened.reported;
        opened.page =
            opened.fixture->show(new PaketAileSub(packId,
                                                  [changed, reported](const MemberPackage &record) {
                                                      // Counts the calls and keeps the last reported
                                                      // package, so a case can check both that the
                                                      // callback ran once and what it was given.
                                                      ++*changed;
                                                      *reported = record;
                                                  }),
                                 size);
        core::AppContext::instance().mainContext = opened.fixture->window();
        // Returning before the first fetch is done would let a case read figures that are not
        // there yet.
        if (!PackageSubFixture::waitFetched(opened.page))
            opened.page = nullptr;
        return opened;
    }

private slots:
    // Runs before every data row, so a row starts in Turkish whatever language the one before it
    // loaded.
    void init() { core::Lang::load(QStringLiteral("tr")); }

    void addsAMemberOnce()
    {
        Opened o = open(QStringLiteral("pkAileBos"));
        QVERIFY(o.page);
        PackageSubFixture &f = *o.fixture;
        QCOMPARE(aileFigures(o.page), (QStringList{"3", "1", "2"}));
        QVERIFY(!aileVisible(o.page, "aileConfirmSection"));
        // Taken before the addition, because the checks below look for growth by one and not for
        // fixed totals.
        const qint64 packsBefore = f.count(pkgsub::kPackClass);
        const int movesBefore = f.movements("pkAileBos");

        // Picked through the member search, as a tap on the bar and a choice give it.
        const ServerRecord member = aileMember("musteriBulk01", "Hakan Yurt", 150);
        usersearch::UserSelectPopup *search = o.page->memberSearch();
        QVERIFY(search && search->isVisible());
        // Set before the bar is clicked, so the search that the click opens already uses this
        // source and finds the one member.
        search->setSearchSource(
            [member](QString text) { return aileFoundMember(member, std::move(text)); });
        QTest::mouseClick(search->child(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(search->dialog() != nullptr, kAileTestLimit);
        QVERIFY(PackageSubFixture::pickFirstMember(QStringLiteral("hakan")));
        QTRY_VERIFY_WITH_TIMEOUT(o.page->chosenMember().has_value(), kAileTestLimit);
        // The bar and the confirmation section take turns: choosing a member hides the first and
        // shows the second, and clearing the choice turns that round again.
        QVERIFY(!search->isVisible());
        QVERIFY(aileVisible(o.page, "aileConfirmSection"));
        QVERIFY(aileBanner(o.page, "aile_uyesi_uyari"));
        // The card shows the balance with its sign turned: 150 reads as -150.00 here, and -20
        // reads as 20.00 in the case on choosing and clearing.
        QVERIFY(aileValue(o.page, "memberCardBalance").contains(QStringLiteral("-150.00")));

        auto *add = o.page->findChild<widget::SButtonGrandient *>("aileAddButton");
        QTest::mouseClick(add, Qt::LeftButton);
        QVERIFY(PackageSubFixture::answerConfirm(true));
        QTRY_COMPARE_WITH_TIMEOUT(*o.changed, 1, kAileTestLimit);
        // The first fetch came from opening the page, so the second is the reload after the
        // addition. The figures below would be the old ones without this wait.
        QVERIFY(PackageSubFixture::waitFetched(o.page, 2));

        // The share is written with the new count; the page shows the reloaded figures.
        QCOMPARE(f.count(pkgsub::kPackClass), packsBefore + 1);
        // One addition leaves three traces: a new package record for the share, the family
        // package's count going from 1 to 2, and one more movement.
        QCOMPARE(f.pack("pkAileBos").value("aileKatilanKullaniciSayisi").toInt(), 2);
        QCOMPARE(f.movements("pkAileBos"), movesBefore + 1);
        QVERIFY(o.reported->has_value());
        QCOMPARE((*o.reported)->aileKatilanKullaniciSayisi, qint64(2));
        QCOMPARE(aileFigures(o.page), (QStringList{"3", "2", "1"}));
        QVERIFY(!o.page->chosenMember());
        QTRY_VERIFY_WITH_TIMEOUT(search->isVisible(), kAileTestLimit);
        QVERIFY(!aileVisible(o.page, "aileConfirmSection"));
        QCOMPARE(add->label()->text(), Lang::txt("pakete_ekle"));

        // The same member again: the server says no, and nothing more is written.
        const AileSnapshot after = aileSnapshot(f, "pkAileBos");
        // Goes past the search dialog, which was covered above, and sets the same member directly.
        o.page->chooseMember(member);
        QTest::mouseClick(add, Qt::LeftButton);
        QVERIFY(PackageSubFixture::answerConfirm(true));
        QTRY_VERIFY_WITH_TIMEOUT(!aileToasts(f.window()).isEmpty(), kAileTestLimit);
        // The snapshot is compared after saving has ended, so a write made during the refused save
        // would be caught.
        QTRY_VERIFY_WITH_TIMEOUT(!o.page->isSaving(), kAileTestLimit);
        QCOMPARE(aileSnapshot(f, "pkAileBos"), after);
        QCOMPARE(*o.changed, 1);
    }

    // The answer is coded as a number: -1 expects no confirmation at all, 1 accepts it and 0
    // declines it. The figures are those of the opened package and have to be the same after the
    // refusal, so a row needs just one set.
    void refusalsWriteNothing_data()
    {
        QTest::addColumn<QString>("packId");
        QTest::addColumn<QString>("memberId");
        // none: the page refuses without asking; true/false: the answer to the confirmation.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("figures");
        QTest::newRow("full package") << "pkAileDolu"
                                      << "musteriBulk02" << -1 << QStringList{"2", "2", "0"};
        QTest::newRow("the holder") << "pkAileBos"
                                    << "tahsilatOrnek" << 1 << QStringList{"3", "1", "2"};
        QTest::newRow("already in") << "pkAileBos"
                                    << "musteriBulk03" << 1 << QStringList{"3", "1", "2"};
        QTest::newRow("confirmation declined")
            << "pkAileBos"
            << "musteriBulk01" << 0 << QStringList{"3", "1", "2"};
    }

    void refusalsWriteNothing()
    {
        QFETCH(QString, packId);
        QFETCH(QString, memberId);
        QFETCH(int, answer);
        QFETCH(QStringList, figures);
        Opened o = open(packId);
        QVERIFY(o.page);
        PackageSubFixture &f = *o.fixture;
        QCOMPARE(aileFigures(o.page), figures);
        o.page->chooseMember(aileMember(memberId, "Seçilen Üye"));
        // One of the two banners shows, decided as soon as a member is chosen: the full package
        // says so before the button is pressed, the others show the usual warning.
        QCOMPARE(aileBanner(o.page, "aile_kapasitesi_doldu"), answer < 0);
        QCOMPARE(aileBanner(o.page, "aile_uyesi_uyari"), answer >= 0);
        const AileSnapshot before = aileSnapshot(f, packId);
        // A refusal must not reload the page either, so the number of finished fetches is kept for
        // the end.
        const int fetches = o.page->finishedFetches();

        QTest::mouseClick(o.page->findChild<widget::SButtonGrandient *>("aileAddButton"),
                          Qt::LeftButton);
        if (answer < 0) {
            QTRY_VERIFY_WITH_TIMEOUT(
                aileToasts(f.window()).contains(Lang::txt("aile_kapasitesi_doldu")),
                kAileTestLimit);
            // Checked after the toast has come, when the page has already reacted to the click. A
            // confirmation still open here would mean that it asked first.
            QVERIFY(!PackageSubFixture::shownConfirm());
        } else {
            QVERIFY(PackageSubFixture::answerConfirm(answer == 1));
            // An accepted confirmation goes to the server, whose refusal comes back as a toast. A
            // declined one ends on the page, so there is no toast to wait for.
            if (answer == 1)
                QTRY_VERIFY_WITH_TIMEOUT(!aileToasts(f.window()).isEmpty(), kAileTestLimit);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!o.page->isSaving(), kAileTestLimit);
        // Watches for another 50 milliseconds, because a wrong write or callback could come after
        // saving has ended and a single look would miss it.
        QVERIFY(expectNothingFor(
            50ms, [&] { return aileSnapshot(f, packId) != before || *o.changed != 0; }));
        QCOMPARE(aileSnapshot(f, packId), before);
        QCOMPARE(*o.changed, 0);
        QCOMPARE(o.page->finishedFetches(), fetches);
        // The choice survives a refusal, unlike a successful addition, which clears it.
        QCOMPARE(o.page->chosenMember()->objectId(), memberId);
    }

    // The page opens without a search and without a visible add button, so nothing can be added to
    // such a package from here.
    void notAFamilyPackageOnlyWarns()
    {
        Opened o = open(QStringLiteral("pkUzunGecmis"));
        QVERIFY(o.page);
        QVERIFY(aileBanner(o.page, "paket_aile_paketi_degil"));
        QVERIFY(!o.page->memberSearch());
        QVERIFY(!aileVisible(o.page, "aileAddButton"));
    }

    void choosingAndClearingTheMember()
    {
        Opened o = open(QStringLiteral("pkAileBos"));
        QVERIFY(o.page);
        o.page->chooseMember(aileMember("musteriBulk01", "Hakan Yurt", -20));
        // The number stands between U+2066 and U+2069, which keep it left to right inside
        // right-to-left text. The check looks at the start, so what follows the number is left
        // open.
        QVERIFY(
            aileValue(o.page, "memberCardBalance").startsWith(QStringLiteral("\u206620.00\u2069")));
        QCOMPARE(aileValue(o.page, "memberCardName"), QStringLiteral("Hakan Yurt"));
        // A record without an id cannot be added: it is not taken.
        o.page->chooseMember(ServerRecord(QStringLiteral("_User"), {{"nameSurname", "Kimsesiz"}}));
        // The earlier member is still chosen: a record without an id is ignored and does not clear
        // the choice.
        QCOMPARE(o.page->chosenMember()->objectId(), QStringLiteral("musteriBulk01"));
        QTest::mouseClick(o.page->findChild<QToolButton *>("memberCardClear"), Qt::LeftButton);
        QVERIFY(!o.page->chosenMember());
        QVERIFY(o.page->memberSearch()->isVisible());
        QVERIFY(!aileVisible(o.page, "aileConfirmSection"));
    }

    void layout_data() { testsupport::addScreenRows(); }

    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // The scope sets the language for the whole row, and open gets it as well because starting
        // the fixture loads Turkish again.
        const testsupport::LanguageScope scope(language);
        // A size of 1000 by 720 in Turkish gives "1000x720-tr", so pictures of different rows do
        // not overwrite one another.
        const QString suffix =
            QStringLiteral("%1x%2-%3").arg(size.width()).arg(size.height()).arg(language);
        {
            // Each page state has a block of its own, so one fixture is gone before the next one
            // starts.
            Opened o = open(QStringLiteral("pkAileBos"), size, language);
            QVERIFY(o.page);
            o.fixture->render(QStringLiteral("aile-secimsiz-") + suffix);
            o.page->chooseMember(aileMember("musteriBulk01", "Hakan Yurt", 150));
            // Handles the pending layout events, so the measured widths and the picture include
            // the newly shown member card.
            QApplication::processEvents();
            auto *scroll = o.page->findChild<QScrollArea *>("subPageScroll");
            // Content wider than the page would have to be scrolled sideways or be cut off.
            QVERIFY(scroll && scroll->widget()->width() <= o.page->width());
            o.fixture->render(QStringLiteral("aile-") + suffix);
        }
        {
            Opened o = open(QStringLiteral("pkAileDolu"), size, language);
            QVERIFY(o.page);
            o.page->chooseMember(aileMember("musteriBulk02", "Gizem Ak"));
            QApplication::processEvents();
            o.fixture->render(QStringLiteral("aile-dolu-") + suffix);
        }
        {
            Opened o = open(QStringLiteral("pkUzunGecmis"), size, language);
            QVERIFY(o.page);
            QApplication::processEvents();
            o.fixture->render(QStringLiteral("aile-degil-") + suffix);
        }
    }
};

// Supplies main with a QApplication, which the widgets need. The include below it brings in the
// moc output, since the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestPaketAileSub)
#include "tst_paket_aile_sub.moc"
