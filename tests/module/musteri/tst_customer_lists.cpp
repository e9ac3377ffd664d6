// The customer lists against the stand-in: each list with its filters, switches and paging shows
// what the test selects itself from the seeded records; the required choices and a failed choice
// load with its retry; the A-Z letter bar; the query values as they leave the client; the cells;
// and the exports of the rows shown and of all rows, read back from the written file.

#include "core/app_context.h"
#include "media/sheet/sheet_reader.h"
#include "module/musteri/view/report/customer_list_page.h"
#include "report/export/downloads_folder.h"
#include "report/export/report_export.h"
#include "report/filter/core_report_filters_widget.h"
#include "report/model/report_row_model.h"
#include "report/view/report_table_view.h"
#include "shell/api_error_widget.h"
#include "standin/record_store.h"
#include "standin/test_control.h"
#include "support/raw_http_peer.h"
#include "support/signed_in_app.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/dropdown/drop_down_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/dropdown/s_parse_drop_down.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <functional>

using musteri::CustomerListKind;
using musteri::CustomerListPage;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

// Milliseconds, the upper bound of each wait. The QTRY macros return as soon as their condition
// holds, so a long bound costs time only when a test fails.
constexpr int kWait = 15000;
const QString kDemo = StandinFixture::kDemoAccountNo;

// The id doubles as the branch name. The selections compare a member's branchId with this same
// text, so the ids used here must be ones that occur in the seeded records.
core::ServerRecord branchRecord(const char *id)
{
    return core::ServerRecord(QStringLiteral("Sube"),
                              {{QStringLiteral("objectId"), QLatin1String(id)},
                               {QStringLiteral("branchName"), QLatin1String(id)}});
}

// Both flags are needed: ready alone would also hold while a later query is still running. A
// settled page may still carry an error, so tests that need rows check the error separately.
bool settled(CustomerListPage &page)
{
    report::ReportNotifier &engine = page.reportPage()->engine();
    return engine.ready && !engine.loading;
}

// Reads the row model, not the reply, so it covers only the page of the list being shown. The ids
// are sorted to compare with select(), which means the order of the rows is not tested by anything
// that uses this.
QStringList shownIds(CustomerListPage &page)
{
    report::ReportNotifier &engine = page.reportPage()->engine();
    QStringList ids;
    for (qsizetype row = 0; row < engine.shownRowCount(); ++row)
        ids.append(engine.rowModel()->rowAt(int(row)).value(QStringLiteral("objectId")).toString());
    ids.sort();
    return ids;
}

// The test's own reading of a seeded record.
struct Member
{
    // Fields are read straight from the stored record. A missing field reads as an empty text or
    // as false, so the selections below need no separate check for absence.
    standin::Record record;
    QString field(const char *key) const
    {
        return record.fields.value(QLatin1String(key)).toString();
    }
    bool flag(const char *key) const { return record.fields.value(QLatin1String(key)).toBool(); }
    // The base condition of nearly every list: a customer who is neither staff nor deleted. The
    // deleted list cannot build on it and spells out its own condition.
    bool listed() const
    {
        return field("tip") == QLatin1String("musteri") && !flag("isStaff") && !flag("isDeleted");
    }
    // The gender text decides when it is there; the isWoman flag counts only when it is empty. A
    // record with gender "E" and isWoman set is therefore a man, and a company without a gender is
    // neither woman nor man.
    bool woman() const
    {
        const QString gender = field("gender");
        return gender.isEmpty() ? flag("isWoman") && !flag("isCompany")
                                : gender == QLatin1String("K");
    }
    // Not simply the opposite of woman(). Without a gender text, isWoman must really be stored as
    // a boolean false. A record that has neither field is left out of both, where flag() alone
    // would have made it a man.
    bool man() const
    {
        const QString gender = field("gender");
        return gender.isEmpty() ? record.fields.value(QStringLiteral("isWoman")).isBool() &&
                                      !flag("isWoman") && !flag("isCompany")
                                : gender == QLatin1String("E");
    }
    // Takes the first of the three fields that is not blank, in this order. With gsmNo "  " and
    // phone "0212" the result is "0212". Blank fields are skipped, so an empty result means there
    // is no number at all and callers can test it with isEmpty().
    QString phone() const
    {
        for (const char *key : {"gsmNo", "phone", "gsm"}) {
            if (!field(key).trimmed().isEmpty())
                return field(key);
        }
        return {};
    }
    // A reference may be stored as an object holding an objectId or as the bare id text. Both give
    // the id, and a missing reference gives an empty text.
    QString reference(const char *key) const
    {
        const QJsonValue value = record.fields.value(QLatin1String(key));
        return value.isObject() ? value.toObject().value(QStringLiteral("objectId")).toString()
                                : value.toString();
    }
    QString name() const
    {
        return field("uname").isEmpty() ? field("nameSurname") : field("uname");
    }
    // The first ten characters hold the date of an ISO timestamp, so "1990-02-28T00:00:00.000Z"
    // gives 28 February 1990 with no time zone shifting the day. An unreadable birthday falls
    // through to birthDate, and with neither the member has no birthday and drops out of the
    // birthday selections.
    std::optional<QDate> birthday() const
    {
        for (const char *key : {"birthday", "birthDate"}) {
            const QDate date = QDate::fromString(field(key).left(10), Qt::ISODate);
            if (date.isValid())
                return date;
        }
        return std::nullopt;
    }
};

using Selection = std::function<bool(const Member &)>;
using Setup = std::function<void(CustomerListPage &)>;

// Writes the range into the model directly, so it counts only from the next refresh. The end is
// the last second of the day; with midnight instead, everything later on the final day would fall
// outside the range.
void chooseRange(CustomerListPage &page, QDate from, QDate to)
{
    const report::ReportModelPtr &model = page.reportPage()->engine().model();
    model->startDate = QDateTime(from, QTime(0, 0));
    model->endDate = QDateTime(to, QTime(23, 59, 59));
}

// A day of the year between two days of the year, the test's way: 29 February on 28 February
// in a common year.
bool birthdayBetween(QDate birthday, QDate from, QDate to)
{
    // The birthday is tried in each year the range touches, which is what carries it over New
    // Year. For 30-12-2026 to 02-01-2027, a birthday on 1 January misses as 01-01-2026 and matches
    // as 01-01-2027, while 31 December already matches in the first round.
    for (int year = from.year(); year <= to.year(); ++year) {
        QDate day(year, birthday.month(), birthday.day());
        // The month and day come from a valid date, so the only day that can fail here is 29
        // February in a common year. In 2027 it becomes 28-02-2027.
        if (!day.isValid())
            day = QDate(year, 2, 28);
        if (day >= from && day <= to)
            return true;
    }
    return false;
}

// Sends nothing anywhere: the downloads folder of an export.
class TemporaryDownloads final : public report::DownloadsFolder
{
public:
    explicit TemporaryDownloads(QString path)
        : m_path(std::move(path))
    {}
    std::optional<QString> path() const override { return m_path; }

private:
    QString m_path;
};

} // namespace

// QtTest passes data columns through the meta-type system, so these types must be declared before
// addColumn and QFETCH can use them. The macro specialises a Qt template and therefore has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Selection)
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(musteri::CustomerListKind)

class TestCustomerLists : public QObject
{
    Q_OBJECT

    StandinFixture m_standin;
    std::unique_ptr<SignedInApp> m_app;
    // Pages receive a plain pointer to this notifier. As a member of the test object it outlives
    // each page opened in a test.
    widget::BranchNotifier m_branches;

    // The caller owns the page. Held in a local variable, it is destroyed when the test function
    // returns, before cleanup() takes the signed-in app away. Showing it is enough to start the
    // first load: the tests wait for that without asking for a refresh.
    std::unique_ptr<CustomerListPage> open(CustomerListKind kind)
    {
        auto page = std::make_unique<CustomerListPage>(kind, &m_branches);
        page->resize(1366, 700);
        page->show();
        return page;
    }

    // Reads the store directly, past the endpoints the page uses, so the expected ids do not
    // depend on the query code being tested. The high limit keeps the store from cutting the list
    // short.
    QList<Member> members()
    {
        standin::ListQuery query;
        query.limit = 100000;
        QList<Member> all;
        for (const standin::Record &record :
             m_standin.store().list(kDemo, QStringLiteral("_User"), query))
            all.append({record});
        return all;
    }

    // Applies one condition to all seeded members and sorts the ids the same way as shownIds(), so
    // that the two lists can be compared as they are.
    QStringList select(const Selection &selection)
    {
        QStringList ids;
        for (const Member &member : members()) {
            if (selection(member))
                ids.append(member.record.objectId);
        }
        ids.sort();
        return ids;
    }

    // Someone with two active cards appears twice. That does no harm as long as the result is only
    // searched with contains() and not compared or counted.
    QStringList cardHolders()
    {
        standin::ListQuery query;
        query.limit = 1000;
        QStringList holders;
        for (const standin::Record &card :
             m_standin.store().list(kDemo, QStringLiteral("RfidKart"), query)) {
            if (card.fields.value(QStringLiteral("active")).toBool())
                holders.append(card.fields.value(QStringLiteral("userId")).toString());
        }
        return holders;
    }

private slots:
    void initTestCase() { QVERIFY2(m_standin.start(), qPrintable(m_standin.errorString())); }
    void init()
    {
        // QtTest calls init() before each data row too, so a row starts with a fresh sign-in and
        // with no branch preset. Rows that need a branch apply it in their setup.
        m_app = SignedInApp::withServer(m_standin, Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        m_branches.setTesisler({branchRecord("subeMerkez"), branchRecord("subeAtashr")});
        m_branches.presetTesis(std::nullopt);
    }
    void cleanup()
    {
        // cleanup() also runs after a failed test. A test that stops before its injected failure
        // was used up would otherwise hand that failure to the next one.
        m_standin.server().resetTestControl();
        m_app.reset();
    }

    // Each list with its filters and switches shows exactly what the test selects from the seed.
    void listsShowTheirSelection_data()
    {
        QTest::addColumn<CustomerListKind>("kind");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<Selection>("selection");

        // The setup of rows that test a list with the filters it opens with.
        const auto nothing = [](CustomerListPage &) {};
        QTest::newRow("all customers") << CustomerListKind::Tumu << Setup(nothing)
                                       << Selection([](const Member &m) { return m.listed(); });
        QTest::newRow("all customers: women of Kadıköy with a phone")
            << CustomerListKind::Tumu << Setup([](CustomerListPage &page) {
                   page.reportPage()->filters()->chooseGender(QStringLiteral("kadin"));
                   page.reportPage()->filters()->applyBranches({branchRecord("subeMerkez")});
                   page.setOnlyWithGsm(true);
               })
            << Selection([](const Member &m) {
                   return m.listed() && m.woman() && m.field("branchId") == "subeMerkez" &&
                          !m.phone().isEmpty();
               });
        // Several branches widen the list: a man of either one belongs to it. The gender still
        // narrows the result of both.
        QTest::newRow("all customers: men of both branches")
            << CustomerListKind::Tumu << Setup([](CustomerListPage &page) {
                   page.reportPage()->filters()->chooseGender(QStringLiteral("erkek"));
                   page.reportPage()->filters()->applyBranches(
                       {branchRecord("subeMerkez"), branchRecord("subeAtashr")});
               })
            << Selection([](const Member &m) {
                   return m.listed() && m.man() &&
                          (m.field("branchId") == "subeMerkez" ||
                           m.field("branchId") == "subeAtashr");
               });
        // The potansiyel flag alone is not enough. Someone who carries it and is also marked
        // isCustomer no longer counts as a prospect.
        QTest::newRow("prospects")
            << CustomerListKind::Potansiyel << Setup(nothing) << Selection([](const Member &m) {
                   return m.listed() && m.flag("potansiyel") && !m.flag("isCustomer");
               });
        QTest::newRow("prospects with a phone")
            << CustomerListKind::Potansiyel
            << Setup([](CustomerListPage &page) { page.setOnlyWithGsm(true); })
            << Selection([](const Member &m) {
                   return m.listed() && m.flag("potansiyel") && !m.flag("isCustomer") &&
                          !m.phone().isEmpty();
               });
        QTest::newRow("deleted") << CustomerListKind::Silinen << Setup(nothing)
                                 << Selection([](const Member &m) {
                                        return m.field("tip") == "musteri" && !m.flag("isStaff") &&
                                               m.flag("isDeleted");
                                    });
        QTest::newRow("mobile-app users")
            << CustomerListKind::MobilTanimli << Setup(nothing)
            << Selection([](const Member &m) { return m.listed() && m.flag("isPremium"); });
        QTest::newRow("mobile-app users of Ataşehir")
            << CustomerListKind::MobilTanimli << Setup([](CustomerListPage &page) {
                   page.reportPage()->filters()->applyBranches({branchRecord("subeAtashr")});
               })
            << Selection([](const Member &m) {
                   return m.listed() && m.flag("isPremium") && m.field("branchId") == "subeAtashr";
               });
        QTest::newRow("by profession")
            << CustomerListKind::Meslekler << Setup([](CustomerListPage &page) {
                   // The setup runs after the first load has settled, so the choices are already
                   // there. If the id were not among them, nothing would be chosen and the list
                   // would answer the refresh with its message instead of rows, which fails the
                   // error check.
                   for (const core::ServerRecord &record : page.choices()) {
                       if (record.objectId() == QLatin1String("meslekDoktor"))
                           page.choose(record);
                   }
               })
            << Selection([](const Member &m) {
                   return m.listed() && m.reference("meslek") == "meslekDoktor";
               });
        QTest::newRow("by group, women")
            << CustomerListKind::Gruplardan << Setup([](CustomerListPage &page) {
                   for (const core::ServerRecord &record : page.choices()) {
                       if (record.objectId() == QLatin1String("grupKurumsal"))
                           page.choose(record);
                   }
                   page.reportPage()->filters()->chooseGender(QStringLiteral("kadin"));
               })
            << Selection([](const Member &m) {
                   // The group can be stored under either of two fields. musteriGrubu counts only
                   // when group is empty; with both filled, group decides.
                   const QString group = m.reference("group").isEmpty()
                                             ? m.reference("musteriGrubu")
                                             : m.reference("group");
                   return m.listed() && group == "grupKurumsal" && m.woman();
               });
        QTest::newRow("by blood group")
            << CustomerListKind::KanGrubu << Setup([](CustomerListPage &page) {
                   page.chooseBloodGroup(QStringLiteral("A RH +"));
               })
            << Selection(
                   [](const Member &m) { return m.listed() && m.field("kanGrubu") == "A RH +"; });
        QTest::newRow("A-Z under Ş") << CustomerListKind::AZ << Setup([](CustomerListPage &page) {
            page.chooseLetter(QStringLiteral("Ş"));
        }) << Selection([](const Member &m) {
            return m.listed() && musteri::azLetterOf(m.name()) == "Ş";
        });
        // Turkish has two separate letters here. "Irmak" belongs to this list and "İlker" does
        // not, which goes wrong as soon as names are folded with ordinary case rules.
        QTest::newRow("A-Z: İ is not I")
            << CustomerListKind::AZ
            << Setup([](CustomerListPage &page) { page.chooseLetter(QStringLiteral("I")); })
            << Selection([](const Member &m) {
                   return m.listed() && musteri::azLetterOf(m.name()) == "I";
               });
        // The range crosses New Year, so its last day comes earlier in the year than its first.
        // Comparing only month and day would find nobody.
        const QDate yearEnd(2026, 12, 30);
        const QDate newYear(2027, 1, 2);
        QTest::newRow("birthdays over the year end")
            << CustomerListKind::DogumTarihi
            << Setup([=](CustomerListPage &page) { chooseRange(page, yearEnd, newYear); })
            << Selection([=](const Member &m) {
                   return m.listed() && m.birthday() &&
                          birthdayBetween(*m.birthday(), yearEnd, newYear);
               });
        // 2027 is a common year, so this one-day range must bring both those born on 28 February
        // and those born on 29 February.
        const QDate commonFebruary(2027, 2, 28);
        QTest::newRow("29 February on 28 February")
            << CustomerListKind::DogumTarihi << Setup([=](CustomerListPage &page) {
                   chooseRange(page, commonFebruary, commonFebruary);
               })
            << Selection([=](const Member &m) {
                   return m.listed() && m.birthday() &&
                          birthdayBetween(*m.birthday(), commonFebruary, commonFebruary);
               });
        QTest::newRow("registered in the last ten days")
            << CustomerListKind::KayitTarihi << Setup([](CustomerListPage &page) {
                   chooseRange(page, QDate::currentDate().addDays(-10), QDate::currentDate());
               })
            << Selection([](const Member &m) {
                   // The registration day is worked out from the creation time less the stored
                   // number of days, 0 if the field is missing. With a creation time of today, 10
                   // gives a day still inside the range and 12 one outside it. The local date is
                   // taken because the range is built from the local current date.
                   const qint64 days = qint64(
                       m.record.fields.value(QStringLiteral("createdDaysBeforeSeed")).toDouble(0));
                   const QDate registered = m.record.createdAt.toLocalTime().addDays(-days).date();
                   return m.listed() && registered >= QDate::currentDate().addDays(-10);
               });
    }
    void listsShowTheirSelection()
    {
        QFETCH(CustomerListKind, kind);
        QFETCH(Setup, setup);
        QFETCH(Selection, selection);
        auto page = open(kind);
        // The setup has to wait for the first load: it picks from choices that only arrive with
        // it, and a reply still on its way could otherwise be taken for the answer to the refresh
        // below.
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        setup(*page);
        // shownIds() sees a single page, so the limit must be large enough to hold a whole
        // selection. A selection of more than 100 members would fail the comparison. The A-Z list
        // keeps the limit it opens with.
        if (kind != CustomerListKind::AZ)
            page->reportPage()->filters()->chooseListLimit(QStringLiteral("100"));
        page->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        QVERIFY2(!page->reportPage()->engine().error,
                 qPrintable(page->reportPage()->engine().error.value_or(QString())));
        const QStringList expected = select(selection);
        // Without this, a seed with no matching record would let an empty list pass as correct.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(shownIds(*page), expected);
        // The total comes with the reply, apart from the rows, so a filter applied to the rows but
        // not to the count shows up here.
        QCOMPARE(page->reportPage()->engine().totalCount, expected.size());
    }

    // The RFID list: members holding an active card.
    void cardUsers()
    {
        auto page = open(CustomerListKind::RfidKart);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        const QStringList holders = cardHolders();
        // The card records only name a user. The member must also pass the base condition, so a
        // deleted customer or a staff member with an active card is not expected.
        const QStringList expected = select([&holders](const Member &m) {
            return m.listed() && holders.contains(m.record.objectId);
        });
        QVERIFY(!expected.isEmpty());
        QCOMPARE(shownIds(*page), expected);
    }

    // Pages of ten are disjoint and together the whole list.
    void paging()
    {
        auto page = open(CustomerListKind::Tumu);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        page->reportPage()->filters()->chooseListLimit(QStringLiteral("10"));
        page->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        report::ReportNotifier &engine = page->reportPage()->engine();
        const QStringList expected = select([](const Member &m) { return m.listed(); });
        QCOMPARE(engine.totalCount, expected.size());
        // With a single page there would be no overlap to find and the test would prove nothing.
        QVERIFY(engine.pageCount >= 2);
        QStringList seen;
        // Pages count from 0. With 23 members the rounds would bring 10, 10 and 3 rows.
        for (qint64 index = 0; index < engine.pageCount; ++index) {
            engine.page = index;
            engine.fetch();
            QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
            QVERIFY(engine.items.size() <= 10);
            for (const QJsonObject &row : std::as_const(engine.items)) {
                const QString id = row.value(QStringLiteral("objectId")).toString();
                // An id seen twice means that two pages overlap, as they would if the order of the
                // rows changed between queries. Together with the comparison after the loop this
                // also rules out gaps.
                QVERIFY2(!seen.contains(id), qPrintable(id));
                seen.append(id);
            }
        }
        seen.sort();
        QCOMPARE(seen, expected);
    }

    // A group or profession must be chosen: until then the message, and no list query.
    void choiceRequired()
    {
        for (CustomerListKind kind : {CustomerListKind::Gruplardan, CustomerListKind::Meslekler}) {
            // The professions list has no endpoint of its own and queries the one for all
            // customers, so that is the one to count.
            const QString endpoint = kind == CustomerListKind::Gruplardan
                                         ? QStringLiteral("musteri/gruplardan-musteriler")
                                         : QStringLiteral("musteri/tumu");
            // Counted before the page opens, so that a query sent by its very first load is caught
            // as well.
            const int before = m_standin.requestCount(endpoint);
            auto page = open(kind);
            // A missing choice ends in an error and not in rows, so either outcome ends this wait.
            // The next one makes sure nothing is still running before the requests are counted.
            QTRY_VERIFY_WITH_TIMEOUT(settled(*page) || page->reportPage()->engine().error, kWait);
            QTRY_VERIFY_WITH_TIMEOUT(!page->reportPage()->engine().loading, kWait);
            QVERIFY(page->reportPage()->engine().error.has_value());
            QVERIFY(!page->choices().isEmpty());
            QCOMPARE(m_standin.requestCount(endpoint), before);
            // Choosing and then the "hepsi" entry again: the message once more.
            page->choose(page->choices().first());
            // No value stands for the "hepsi" entry. Taking the choice back must bring the message
            // again, not a query for everyone or for the earlier choice.
            page->choose(std::nullopt);
            page->refresh();
            QTRY_VERIFY_WITH_TIMEOUT(!page->reportPage()->engine().loading, kWait);
            QVERIFY(page->reportPage()->engine().error.has_value());
            QCOMPARE(m_standin.requestCount(endpoint), before);
        }
    }

    // A choice in a list's drop-down keeps the filters' controls, and the focus in the one
    // chosen in; the choice reaches the query. A choice made elsewhere shows in the same control.
    void filterChoiceKeepsTheControls()
    {
        for (CustomerListKind kind : {CustomerListKind::Gruplardan, CustomerListKind::KanGrubu}) {
            const bool group = kind == CustomerListKind::Gruplardan;
            auto page = open(kind);
            page->activateWindow();
            // Keyboard focus is only given in an active window, and the test checks hasFocus()
            // later on.
            QVERIFY(QTest::qWaitForWindowActive(page.get()));
            QTRY_VERIFY_WITH_TIMEOUT(
                !page->reportPage()->engine().loading &&
                    (group ? !page->choices().isEmpty() : !page->bloodGroups().isEmpty()),
                kWait);
            const char *name = group ? "customerListChoice" : "customerListBloodGroup";
            const auto find = [&page, name] {
                return page->findChild<QWidget *>(QLatin1String(name));
            };
            QTRY_VERIFY_WITH_TIMEOUT(find(), kWait);
            // processEvents() does not carry out deleteLater(), so those events are sent by hand.
            // Controls replaced while the choices were loading are then really gone, and find()
            // cannot return one about to disappear.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            // A QPointer turns null when its object is destroyed. That is how the test notices a
            // control built anew, even if the new one has the same name and looks alike.
            const QPointer<QWidget> control = find();
            const QPointer<QComboBox> box =
                group ? qobject_cast<widget::SParseDropDown *>(control.data())->button()
                      : qobject_cast<widget::SDropDown *>(control.data())->button();
            // The first entry alone would leave nothing to choose; the last one is picked below.
            QVERIFY(box && box->count() > 1);
            const int index = box->count() - 1;
            box->setFocus();
            box->setCurrentIndex(index);
            // Setting the index from code does not emit activated(), which QComboBox sends only
            // for a choice by the user. It is emitted here to stand for that choice.
            emit box->activated(index);
            // Carries out any deletion the choice may have queued. Without this, a control due to
            // be replaced would still be alive and the check after it would pass wrongly.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            QVERIFY2(control && box, "the drop-down chosen in was built anew");
            QCOMPARE(find(), control.data());
            QVERIFY(box->hasFocus());
            QCOMPARE(box->currentIndex(), index);
            if (group)
                QCOMPARE(page->chosen().value_or(core::ServerRecord()).objectId(),
                         page->choices().last().objectId());
            else
                QCOMPARE(page->bloodGroup().value_or(QString()), page->bloodGroups().last());

            // The choice reaches the query: the list asks for it without the message.
            page->refresh();
            QTRY_VERIFY_WITH_TIMEOUT(!page->reportPage()->engine().loading, kWait);
            QVERIFY(!page->reportPage()->engine().error.has_value());

            if (group) {
                // The choice now comes from outside the drop-down. The first group sits at index 1
                // because the "hepsi" entry is at 0. The blood group below is checked by its text,
                // so its position does not matter.
                page->choose(page->choices().first());
                QCOMPARE(find(), control.data());
                QCOMPARE(box->currentIndex(), 1);
            } else {
                page->chooseBloodGroup(page->bloodGroups().first());
                QCOMPARE(find(), control.data());
                QCOMPARE(box->currentText(), page->bloodGroups().first());
            }
        }
    }

    // A failed choice load says so at the left with a retry; the retry loads the choices and
    // queries again.
    void choiceLoadFailure_data()
    {
        QTest::addColumn<CustomerListKind>("kind");
        QTest::addColumn<QString>("endpoint");
        QTest::newRow("groups") << CustomerListKind::Gruplardan << "musteri/gruplar";
        QTest::newRow("professions") << CustomerListKind::Meslekler << "musteri/meslekler";
        QTest::newRow("blood groups") << CustomerListKind::KanGrubu << "musteri/kan-gruplari";
    }
    void choiceLoadFailure()
    {
        QFETCH(CustomerListKind, kind);
        QFETCH(QString, endpoint);
        standin::Injection failure;
        failure.method = "GET";
        failure.path = QStringLiteral("/api/") + kDemo + u'/' + endpoint;
        failure.status = 500;
        failure.body = {{QStringLiteral("success"), false},
                        {QStringLiteral("error"), QStringLiteral("Sunucu hatası")}};
        failure.times = 1;
        m_standin.server().inject(failure);
        auto page = open(kind);
        QTRY_VERIFY_WITH_TIMEOUT(!page->reportPage()->engine().loading, kWait);
        QVERIFY(page->choiceError().has_value());
        auto *view =
            page->findChild<shell::ApiErrorWidget *>(QStringLiteral("customerListChoiceError"));
        // The widget is found by its object name, and its text must contain the error from the
        // injected body, not just a general failure line.
        QVERIFY(view);
        QTRY_VERIFY_WITH_TIMEOUT(view->isVisible(), kWait);
        QVERIFY(view->messageLabel()->text().contains(QStringLiteral("Sunucu hatası")));
        auto *retry = view->findChild<widget::SButton *>();
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(!page->choiceError().has_value(), kWait);
        // Eight blood groups: A, B, AB and 0, each with a positive and a negative Rh factor.
        if (kind == CustomerListKind::KanGrubu)
            QCOMPARE(page->bloodGroups().size(), 8);
        else
            QVERIFY(!page->choices().isEmpty());
        // The error view must be gone altogether, not just hidden: findChild() would still find a
        // hidden one.
        QTRY_VERIFY_WITH_TIMEOUT(
            !page->findChild<shell::ApiErrorWidget *>(QStringLiteral("customerListChoiceError")),
            kWait);
    }

    // The bar: 29 letters, İ before I, none for Q, W and X; the total and the highlight change
    // with the reply; a failed reply shows the failure and no total.
    void letterBar()
    {
        const QStringList &letters = musteri::azLetters();
        QCOMPARE(letters.size(), 29);
        // İ has to stand directly before I, with no letter between them.
        QVERIFY(letters.indexOf(QStringLiteral("İ")) + 1 == letters.indexOf(QStringLiteral("I")));
        for (const char *missing : {"Q", "W", "X"})
            QVERIFY(!letters.contains(QLatin1String(missing)));

        auto page = open(CustomerListKind::AZ);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        auto *total = page->letterBar()->findChild<QLabel *>(QStringLiteral("azTotal"));
        QVERIFY(total);
        // The list opens on A without anything being chosen, so the first total and highlight are
        // those of A.
        const QStringList underA = select(
            [](const Member &m) { return m.listed() && musteri::azLetterOf(m.name()) == "A"; });
        QCOMPARE(total->text(), musteri::azTotalLine(QString::number(underA.size())));
        auto *shown = page->letterBar()->findChild<QPushButton *>(QStringLiteral("azLetter_A"));
        QVERIFY(shown && shown->property("selectedLetter").toBool());
        auto *umlaut = page->letterBar()->findChild<QPushButton *>(QStringLiteral("azLetter_Ü"));
        QVERIFY(umlaut);
        QTest::mouseClick(umlaut, Qt::LeftButton);
        // The highlight moves with the reply and not with the click, so it is waited for. Once it
        // is on Ü, the rows are expected to be those of Ü as well, and are read without another
        // wait.
        QTRY_VERIFY_WITH_TIMEOUT(umlaut->property("selectedLetter").toBool(), kWait);
        QVERIFY(!shown->property("selectedLetter").toBool());
        QCOMPARE(shownIds(*page), select([](const Member &m) {
                     return m.listed() && musteri::azLetterOf(m.name()) == "Ü";
                 }));
        // A letter nobody is under: an empty list, the total 0, the bar still there.
        page->chooseLetter(QStringLiteral("J"));
        QTRY_COMPARE_WITH_TIMEOUT(total->text(), musteri::azTotalLine(QStringLiteral("0")), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(page->letterBar()->isVisible(), kWait);

        standin::Injection failure;
        failure.method = "GET";
        failure.path = QStringLiteral("/api/") + kDemo + QStringLiteral("/musteri/a-z");
        failure.status = 500;
        // Only the next A-Z query fails, which is the one for B.
        failure.times = 1;
        m_standin.server().inject(failure);
        page->chooseLetter(QStringLiteral("B"));
        QTRY_VERIFY_WITH_TIMEOUT(page->reportPage()->engine().error.has_value(), kWait);
        // The total of the previous letter must not stay beside the error, so the line is built
        // from an empty text.
        QCOMPARE(total->text(), musteri::azTotalLine(QString()));
    }

    // The filing of the A-Z bar, the Turkish way.
    void azFiling_data()
    {
        // The A-Z rows above use azLetterOf() to select their own expected members, so a mistake
        // in it could cancel out there. These rows check it against fixed letters.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("letter");
        QTest::newRow("dotted capital") << "İlker"
                                        << "İ";
        // The case that plain upper-casing gets wrong: QString::toUpper() makes "I" of "i", which
        // would file "ilker" under the dotless letter.
        QTest::newRow("dotted small") << "ilker"
                                      << "İ";
        QTest::newRow("dotless capital") << "Irmak"
                                         << "I";
        QTest::newRow("dotless small") << "ırmak"
                                       << "I";
        QTest::newRow("ç") << "çağrı"
                           << "Ç";
        QTest::newRow("ğ") << "ğ"
                           << "Ğ";
        QTest::newRow("ö") << "öykü"
                           << "Ö";
        // The leading blank is skipped, so the name is filed under its first real letter.
        QTest::newRow("ş") << " şule"
                           << "Ş";
        QTest::newRow("ü") << "Ümran"
                           << "Ü";
        // A name whose first letter has no button gives an empty text, as a blank name does, and
        // so belongs to none of the 29 letters.
        QTest::newRow("no button for Q") << "Quentin"
                                         << "";
        QTest::newRow("blank") << "  "
                               << "";
    }
    void azFiling()
    {
        QFETCH(QString, name);
        QFETCH(QString, letter);
        QCOMPARE(musteri::azLetterOf(name), letter);
    }

    // What leaves the client: gender "all" as the key alone, "kadin" as it is; the switch as "ok".
    void queryValues()
    {
        testsupport::RawHttpPeer peer;
        QVERIFY(peer.listen());
        // A successful reply with an empty list is enough for the page to settle. Only the
        // requests matter here, and the peer keeps their targets as they were sent.
        peer.setAnswer(200, QByteArrayLiteral(
                                "{\"success\":true,\"result\":{\"items\":[],\"totalCount\":0}}"));
        core::AppContext &context = core::AppContext::instance();
        // The context is a single object for the whole process, so its addresses are kept here and
        // put back at the end.
        const QString primary = context.primaryApiUrl;
        const QString backup = context.backupApiUrl;
        context.primaryApiUrl = peer.baseUrl().toString() + QStringLiteral("/api");
        context.backupApiUrl = context.primaryApiUrl;
        {
            // The inner block destroys both pages before the addresses are put back, so none of
            // them can send to the restored address.
            auto page = open(CustomerListKind::Tumu);
            QTRY_VERIFY_WITH_TIMEOUT(!peer.requests().isEmpty() && settled(*page), kWait);
            const QUrlQuery first(QUrl(QString::fromUtf8(peer.requests().last().target)));
            // "all": the key without a value (the request layer writes it as "gender=").
            QVERIFY(first.hasQueryItem(QStringLiteral("gender")));
            QCOMPARE(first.queryItemValue(QStringLiteral("gender")), QString());
            QCOMPARE(first.queryItemValue(QStringLiteral("sadeceGsmNoIle")), QStringLiteral("non"));
            QCOMPARE(first.queryItemValue(QStringLiteral("personeliDahilEt")),
                     QStringLiteral("no"));
            QCOMPARE(first.queryItemValue(QStringLiteral("limit")), QStringLiteral("30"));
            QCOMPARE(first.queryItemValue(QStringLiteral("orderBy")), QStringLiteral("ASC"));
            page->reportPage()->filters()->chooseGender(QStringLiteral("kadin"));
            page->setOnlyWithGsm(true);
            // The page is already settled at this point. Waiting for the number of requests to
            // grow keeps the test from reading the first request again.
            const int sent = peer.requests().size();
            page->refresh();
            QTRY_VERIFY_WITH_TIMEOUT(peer.requests().size() > sent && settled(*page), kWait);
            const QUrlQuery second(QUrl(QString::fromUtf8(peer.requests().last().target)));
            QCOMPARE(second.queryItemValue(QStringLiteral("gender")), QStringLiteral("kadin"));
            QCOMPARE(second.queryItemValue(QStringLiteral("sadeceGsmNoIle")), QStringLiteral("ok"));

            // The deleted list: numbers, and no branch as the key alone.
            auto deleted = open(CustomerListKind::Silinen);
            const int before = peer.requests().size();
            QTRY_VERIFY_WITH_TIMEOUT(peer.requests().size() > before && settled(*deleted), kWait);
            // The target is checked as raw text, for the path of the deleted list and for a
            // parameter that must not occur in it at all.
            const QString target = QString::fromUtf8(peer.requests().last().target);
            QVERIFY2(target.contains(QStringLiteral("silinen-musteriler")), qPrintable(target));
            QVERIFY2(!target.contains(QStringLiteral("orderBy")), qPrintable(target));
        }
        context.primaryApiUrl = primary;
        context.backupApiUrl = backup;
    }

    // The cells: a missing number shows "-", the last contact follows its switch, an unreadable
    // date is empty; the blood group's badges fall back to man and prospect.
    void cells()
    {
        auto page = open(CustomerListKind::Tumu);
        // Each field has its own purpose: an empty number, a creation date that is no date, and a
        // last contact with a readable date and a message but no user name. All the flags are left
        // out.
        const QJsonObject row{{"objectId", "m1"},
                              {"uname", "Şule Ak"},
                              {"gsmNo", ""},
                              {"createdAt", "yarın"},
                              {"gorusmetarih", "2026-11-02T10:30:00.000Z"},
                              {"songorusmekayitusername", ""},
                              {"songorusmekayitmesaji", "Arayacak"}};
        QList<report::CellView> cells = page->sItemCells(row);
        QCOMPARE(cells.size(), 8);
        QCOMPARE(cells.at(3).text, QStringLiteral("-"));
        QCOMPARE(cells.at(0).text, QString());
        // The timestamp is shown as day, month and year, and the message goes into the cell's
        // detail.
        QCOMPARE(cells.at(5).text, QStringLiteral("02-11-2026"));
        QCOMPARE(cells.at(5).detail, QStringLiteral("Arayacak"));
        page->setShowMeetings(false);
        // The cells are asked for again because the earlier list was built before the switch
        // changed.
        cells = page->sItemCells(row);
        QVERIFY(cells.at(5).text.isEmpty() && cells.at(5).detail.isEmpty());

        // The output: flags missing count as false, texts as empty.
        const QStringList printed = page->printRow(row);
        // The output has 13 values where the table shows 8 cells, so the two have separate
        // indexes. The row has no flags, which gives the man, prospect and inactive-app words at 9
        // to 11.
        QCOMPARE(printed.size(), 13);
        QCOMPARE(printed.at(9), QStringLiteral("ERKEK"));
        QCOMPARE(printed.at(10), QStringLiteral("potansiyel"));
        QCOMPARE(printed.at(11), QStringLiteral("mobil_pasif"));
        QCOMPARE(printed.at(12), QString());

        auto blood = open(CustomerListKind::KanGrubu);
        // With nothing but a name, the two badge cells must still be badges, and the missing blood
        // group shows "-" in the cell as well as in the output below.
        const QList<report::CellView> badges = blood->sItemCells(QJsonObject{{"uname", "X"}});
        QVERIFY(badges.at(6).badge && badges.at(7).badge);
        QCOMPARE(badges.at(5).text, QStringLiteral("-"));
        QCOMPARE(blood->printRow(QJsonObject{}).at(2), QStringLiteral("-"));

        // The lists' widths beyond their columns are kept, and add no column.
        auto prospects = open(CustomerListKind::Potansiyel);
        // Seven widths and eight mobile widths stand against six headings. The number of columns
        // follows the headings, so the sizes are not meant to match.
        QCOMPARE(prospects->sColumnWidths().size(), 7);
        QCOMPARE(prospects->sMobileColumnWidths().size(), 8);
        QCOMPARE(prospects->sTableHeader().size(), 6);
        auto professions = open(CustomerListKind::Meslekler);
        QCOMPARE(professions->sColumnWidths().size(), 6);
        QCOMPARE(professions->sMobileColumnWidths().size(), 7);
    }

    // The export of the rows shown and of all rows, read back from the spreadsheet.
    void exportsReadBack()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Replaces the output folder for the whole process until reset() at the end. The temporary
        // folder is declared before the page, so it still exists for as long as the page does.
        report::ReportOutputSeams::setDownloads(
            std::make_shared<TemporaryDownloads>(folder.path()));
        auto page = open(CustomerListKind::Tumu);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        page->reportPage()->filters()->chooseListLimit(QStringLiteral("10"));
        page->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        const qint64 total = page->reportPage()->engine().totalCount;
        // Needs more rows than one page holds; otherwise both scopes would write the same file and
        // the test could not tell them apart.
        QVERIFY(total > 10);
        QPointer<report::ReportNotifier> engine(&page->reportPage()->engine());
        for (const report::RowScope scope : {report::RowScope::Shown, report::RowScope::All}) {
            // The export is a coroutine. waitFor() keeps an event loop running until it finishes,
            // so network replies can still arrive while the test waits.
            const report::OutputResult written = QCoro::waitFor(report::ReportExport::exportReport(
                page.get(), engine, report::OutputKind::Excel, scope));
            QVERIFY2(written.ok, qPrintable(written.error));
            const media::SheetReadResult sheet = media::readFirstSheet(written.path);
            QVERIFY2(sheet.ok(), qPrintable(sheet.error));
            // One heading row plus the data. With a total of 23, the shown rows give 11 lines and
            // all rows give 24, although the page itself still holds only ten.
            QCOMPARE(sheet.rows.size(), 1 + (scope == report::RowScope::Shown ? 10 : total));
            // The heading has as many cells as printRow() has values, so each value has its
            // heading.
            QCOMPARE(sheet.rows.first().size(), 13);
        }
        report::ReportOutputSeams::reset();
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output is
// included below. Without it the test's meta-object would be missing at link time.
QTEST_MAIN(TestCustomerLists)
#include "tst_customer_lists.moc"
