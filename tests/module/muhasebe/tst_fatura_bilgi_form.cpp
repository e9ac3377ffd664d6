// The billing-party form against the stand-in: the prefill of a new party, the taxpayer query
// with one, two and no registry entries, candidates taken by a tap, the detail section hidden by
// typing in the identity field, a refused save that sends nothing and keeps the texts, a saved
// new party and an edited one. With STRAVON_RENDER_DIR set the layout case writes its screens.

#include "module/muhasebe/view/page/fatura/fatura_bilgi_form.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/standin_fixture.h"

#include <QCheckBox>
#include <QCoroTask>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace muhasebe;
using testsupport::SignedInApp;
using testsupport::Staff;

namespace {
// A customer record with no isCompany key, so a form built from it starts as a person. It holds no
// district and no city either, which is why a save from this prefill alone is refused until a case
// fills in both.
const QJsonObject kPerson{{"objectId", "musteri001"},
                          {"name", "Ayşe"},
                          {"surname", "Yılmaz"},
                          {"vatandaslikNo", "12345678950"},
                          {"faturaAdres", "Bağdat Caddesi 112"},
                          {"gsmNo", "5321112233"},
                          {"vergiDaire", "Kadıköy"}};
// Carries both a companyName and a name, so the prefill case can tell which of the two ends up in
// the form's name field.
const QJsonObject kCompany{{"objectId", "musteri007"},
                           {"isCompany", true},
                           {"companyName", "Demo Spor Hizmetleri A.Ş."},
                           {"name", "Kerem"},
                           {"vergiNo", "1234567890"},
                           {"vergiDaire", "Kozyatağı"}};
} // namespace

// Each case starts its own server and signed-in session, builds the form directly from a customer
// record, and runs the form's coroutines to their end with QCoro::waitFor before it looks at the
// result. The second constructor argument picks the mode: std::nullopt makes a new party, a stored
// party opens it for editing.
class TestFaturaBilgiForm : public QObject
{
    Q_OBJECT
    std::unique_ptr<SignedInApp> m_app;

    qint64 parties()
    {
        return m_app->standin().store().count(testsupport::StandinFixture::kDemoAccountNo,
                                              "FaturaBilgisi");
    }
    // The field is dereferenced unchecked, so the key must be one the form knows; a misspelt key
    // ends the run instead of failing one case.
    static QString f(FaturaBilgiEkleGuncelleWidget &form, const char *key)
    {
        return form.field(QString::fromLatin1(key))->text();
    }

private slots:
    // Qt Test skips the case when init() fails, so no case runs against a session that did not
    // come up.
    void init()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }
    // Runs after a failed case too. Without the reset the old server would live until the
    // assignment in init(), which starts the new one first.
    void cleanup() { m_app.reset(); }

    // Works on the constructor's result alone, with no query. The company's name comes from
    // companyName although the record has a name too, and the detail section of a new party stays
    // closed.
    void prefill()
    {
        FaturaBilgiEkleGuncelleWidget company(kCompany, std::nullopt);
        QVERIFY(company.isCompany());
        QVERIFY(company.companyBox()->isChecked());
        QCOMPARE(f(company, "name"), QStringLiteral("Demo Spor Hizmetleri A.Ş."));
        QCOMPARE(f(company, "identificationNumber"), QStringLiteral("1234567890"));
        QVERIFY(!company.detailsVisible());
        FaturaBilgiEkleGuncelleWidget person(kPerson, std::nullopt);
        QVERIFY(!person.isCompany());
        QCOMPARE(f(person, "name"), QStringLiteral("Ayşe"));
        QCOMPARE(f(person, "receiverTaxOffice"), QStringLiteral("Kadıköy"));
        // The customer record has no country, so this value is the form's own default for a new
        // party.
        QCOMPARE(f(person, "receiverCountry"), QStringLiteral("Türkiye"));
        // Switching the kind keeps every text.
        person.companyBox()->click();
        QVERIFY(person.isCompany());
        person.companyBox()->click();
        QVERIFY(person.isCompany());
        // The surname was prefilled before the clicks on the box, so it shows that changing the
        // kind leaves the text of a person's field alone.
        QCOMPARE(f(person, "receiverPersonSurName"), QStringLiteral("Yılmaz"));
    }

    // A single registry entry is applied without asking: the kind turns from person to company,
    // name and alias are overwritten with the entry's, and no candidate is left to choose.
    void queryOneEntry()
    {
        FaturaBilgiEkleGuncelleWidget form(kPerson, std::nullopt);
        // The blanks around the number are deliberate: the query must still find the entry for
        // 1234567890.
        form.field("identificationNumber")->setText(" 1234567890 ");
        QCoro::waitFor(form.query());
        QVERIFY(form.detailsVisible());
        QVERIFY(form.isCompany());
        QCOMPARE(f(form, "name"), QStringLiteral("Demo Spor Hizmetleri A.Ş."));
        QCOMPARE(f(form, "alias"), QStringLiteral("urn:mail:defaultpk@demospor.com.tr"));
        QVERIFY(form.candidates().isEmpty());
        // Typing hides the details again; their texts stay.
        QTest::keyClick(form.field("identificationNumber"), Qt::Key_1);
        QVERIFY(!form.detailsVisible());
        QCOMPARE(f(form, "alias"), QStringLiteral("urn:mail:defaultpk@demospor.com.tr"));
    }

    // With two entries the form can't decide, so it offers a card for each and stays a person
    // until one is clicked. With no entry it opens the details for filling in by hand and keeps
    // the kind it had.
    void queryTwoEntriesAndNone()
    {
        FaturaBilgiEkleGuncelleWidget form(kPerson, std::nullopt);
        form.field("identificationNumber")->setText("9876543210");
        QCoro::waitFor(form.query());
        QCOMPARE(form.candidates().size(), 2);
        QCOMPARE(form.candidateCards().size(), 2);
        QVERIFY(!form.isCompany());
        // The second card is clicked, not the first, so a form that took the first entry
        // regardless would fail on the alias below. The click is applied at once, hence no wait
        // before the checks.
        form.candidateCards().at(1)->click();
        QVERIFY(form.isCompany());
        QCOMPARE(f(form, "alias"), QStringLiteral("urn:mail:efatura@kuzeygida.com"));
        QCOMPARE(f(form, "name"), QStringLiteral("Kuzey Gıda Ltd. Şti."));
        QVERIFY(form.candidates().isEmpty());

        FaturaBilgiEkleGuncelleWidget other(kPerson, std::nullopt);
        other.field("identificationNumber")->setText("11111111111");
        QCoro::waitFor(other.query());
        QVERIFY(other.detailsVisible());
        QVERIFY(!other.isCompany());
    }

    // Checks both ends of a refusal: no saved signal reaches the page around the form, and the
    // store holds as many parties as before.
    void refusedSaveSendsNothing()
    {
        FaturaBilgiEkleGuncelleWidget form(kPerson, std::nullopt);
        const qint64 before = parties();
        form.field("receiverDistrict")->setText("");
        // A spy records only what is emitted after it is built, so it must exist before save()
        // runs.
        QSignalSpy saved(&form, &FaturaBilgiEkleGuncelleWidget::saved);
        QCoro::waitFor(form.save());
        QCOMPARE(saved.count(), 0);
        QCOMPARE(parties(), before);
        QCOMPARE(f(form, "name"), QStringLiteral("Ayşe"));
    }

    // The second half feeds the party delivered by the first save back into a form, so the
    // signal's argument must be complete enough to edit from, objectId included.
    void saveNewAndEdit()
    {
        FaturaBilgiEkleGuncelleWidget form(kPerson, std::nullopt);
        // District and city are what the prefill lacks; with these two set the same customer
        // passes the save checks that refuse it in the case above.
        form.field("receiverDistrict")->setText("Kadıköy");
        form.field("receiverCity")->setText("İstanbul");
        const qint64 before = parties();
        QSignalSpy saved(&form, &FaturaBilgiEkleGuncelleWidget::saved);
        QCoro::waitFor(form.save());
        QCOMPARE(saved.count(), 1);
        QCOMPARE(parties(), before + 1);
        const QJsonObject party = saved.first().first().toJsonObject();
        QVERIFY(!party.value("objectId").toString().isEmpty());
        QCOMPARE(party.value("receiverCountry").toString(), QStringLiteral("Türkiye"));
        // The kind is stored as text: "gercek" for a person, as opposed to "tuzel" for a company.
        QCOMPARE(party.value("tip").toString(), QStringLiteral("gercek"));

        // Given a stored party, the form shows the details at once, without a query.
        FaturaBilgiEkleGuncelleWidget edit(kPerson, party);
        QVERIFY(edit.detailsVisible());
        QVERIFY(!edit.isCompany());
        edit.field("receiverZipCode")->setText("34728");
        QSignalSpy updated(&edit, &FaturaBilgiEkleGuncelleWidget::saved);
        QCoro::waitFor(edit.save());
        QCOMPARE(updated.count(), 1);
        QCOMPARE(updated.first().first().toJsonObject().value("receiverZipCode").toString(),
                 QStringLiteral("34728"));
        // Still only one more than at the start: the second save changed the existing row and did
        // not add another.
        QCOMPARE(parties(), before + 1);
    }

    // An edited party must show what is stored, gaps included. Neither the customer's name nor the
    // default country may fill an empty field, or a save would write values nobody entered.
    void editingWithoutStoredTexts()
    {
        FaturaBilgiEkleGuncelleWidget form(kPerson, QJsonObject{{"objectId", "x"}});
        QVERIFY(form.detailsVisible());
        QVERIFY(!form.isCompany());
        QVERIFY(f(form, "name").isEmpty());
        QVERIFY(f(form, "receiverCountry").isEmpty());
    }

    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // Declared before the form, so the form is built in this language and is destroyed before
        // the scope ends.
        const testsupport::LanguageScope scope(language);
        FaturaBilgiEkleGuncelleWidget form(kCompany, std::nullopt);
        // Widths below 768 give the form the whole screen, larger ones a fixed 640 by 720: a width
        // of 767 keeps the row's size, 768 doesn't.
        form.resize(size.width() < 768 ? size : QSize(640, 720));
        form.show();
        // The record's tax number is the one with a single registry entry, so the query opens the
        // details and the picture shows the form at its full length.
        QCoro::waitFor(form.query());
        QVERIFY(form.detailsVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.saveButton()->isVisible());
        QCOMPARE(form.layoutDirection(), scope.rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        // Without a render directory no picture is written and the case ends with the checks
        // above.
        if (const QString renders = testsupport::renderDir(); !renders.isEmpty()) {
            form.grab().save(renders + QStringLiteral("/fatura-bilgi-form-%1x%2-%3.png")
                                           .arg(size.width())
                                           .arg(size.height())
                                           .arg(language));
        }
    }
};

// Supplies main(), which runs the private slots in the order they are declared. The .moc include
// below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestFaturaBilgiForm)
#include "tst_fatura_bilgi_form.moc"
