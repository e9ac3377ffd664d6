// The multi-criteria customer query: the criteria map and its "customFields" text, the date mask,
// the panel's inputs over redraws, the range toggle and the close control; over the stand-in the
// query with two custom criteria, a quoted text matched literally, a criterion the server refuses
// shown in place of the rows, and a failed or odd option list.

#include "module/musteri/view/report/custom_field_criteria.h"
#include "module/musteri/view/report/musteri_sorgula_page.h"
#include "report/filter/core_report_filters_widget.h"
#include "report/view/report_table_view.h"
#include "shell/api_error_widget.h"
#include "standin/record_store.h"
#include "standin/test_control.h"
#include "support/signed_in_app.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/dropdown/drop_down_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <functional>

using musteri::CriterionField;
using musteri::CustomFieldCriteria;
using musteri::CustomFieldCriteriaPanel;
using musteri::MusteriSorgula;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

// Milliseconds. The waits return as soon as their condition holds, so this bound costs time in a
// failing run and not in a passing one.
constexpr int kWait = 15000;
const QString kDemo = StandinFixture::kDemoAccountNo;

using Steps = std::function<void(CustomFieldCriteria &)>;

// Comparing parsed objects leaves key order and spacing out of the comparison. Text that is not a
// JSON object gives an empty object, so it cannot match a filled expectation.
QJsonObject parsed(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// One field for each of the types text, number, dropdown, checkbox and date. The labels go through
// fromUtf8 because they hold Turkish letters; the keys and types are plain ASCII.
QList<CriterionField> seededFields()
{
    const auto field = [](const char *key, const char *label, const char *type) {
        CriterionField f;
        f.key = QLatin1String(key);
        f.label = QString::fromUtf8(label);
        f.type = QLatin1String(type);
        return f;
    };
    CriterionField goal = field("hedef_program", "Hedef program", "dropdown");
    // Each pair is value, then label. The middle entry has an empty value on purpose. Behind the
    // panel's leading "hepsi" entry these three sit at indices 1, 2 and 3, which panel() relies on
    // when it picks 2 and 3.
    goal.options = {{QStringLiteral("kilo_verme"), QStringLiteral("Kilo verme")},
                    {QString(), QStringLiteral("Değeri yok")},
                    {QStringLiteral("kondisyon"), QStringLiteral("Kondisyon")}};
    return {field("veli_adi", "Veli adı", "text"), field("boy_cm", "Boy (cm)", "number"), goal,
            field("kvkk_onay", "KVKK onayı", "checkbox"),
            field("saglik_raporu_tarihi", "Sağlık raporu tarihi", "date")};
}

// Right after refresh() this tells the new rows from the old ones on the condition that loading is
// already set when refresh() returns.
bool settled(MusteriSorgula &page)
{
    report::ReportNotifier &engine = page.reportPage()->engine();
    return engine.ready && !engine.loading;
}

// Sorted, as in select(), so that the two lists compare whatever the order of the rows. It reads
// the rows the engine holds, so a list limit below the number of matches would shorten the result.
QStringList shownIds(MusteriSorgula &page)
{
    QStringList ids;
    for (const QJsonObject &row : page.reportPage()->engine().items)
        ids.append(row.value(QStringLiteral("objectId")).toString());
    ids.sort();
    return ids;
}

} // namespace

// QTest keeps a data column's values by meta type, so the std::function has to be declared as one
// before addColumn and QFETCH can carry it. The macro specialises a Qt template and therefore
// stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Steps)

class TestCustomerQuery : public QObject
{
    Q_OBJECT

    StandinFixture m_standin;
    // Made anew in init() and dropped in cleanup(), while the server above it runs through the
    // whole class. Being declared after m_standin, it is also destroyed before it.
    std::unique_ptr<SignedInApp> m_app;
    // Shared by the pages of all tests through the pointer given in open(), so init() has to put
    // it back to its empty state.
    widget::BranchNotifier m_branches;

    // Shown because the tests check visibility, clicks and focus. It returns before the page has
    // its rows, so the callers wait for settled() first. The caller owns the page, which thereby
    // goes before cleanup() drops the signed-in app.
    std::unique_ptr<MusteriSorgula> open()
    {
        auto page = std::make_unique<MusteriSorgula>(&m_branches);
        page->resize(1366, 700);
        page->show();
        return page;
    }

    // The seeded members the test picks itself.
    QStringList select(const std::function<bool(const QJsonObject &values)> &wanted)
    {
        // The high limit keeps the store's listing from being cut short, since the result serves
        // as the full expected set.
        standin::ListQuery query;
        query.limit = 100000;
        QStringList ids;
        for (const standin::Record &user :
             m_standin.store().list(kDemo, QStringLiteral("_User"), query)) {
            const QJsonObject &fields = user.fields;
            // The criteria tests expect the page to list customers that are neither staff nor
            // deleted, so the same records are left out here. A missing flag reads as false and
            // keeps the record in.
            if (fields.value(QStringLiteral("tip")).toString() != QLatin1String("musteri") ||
                fields.value(QStringLiteral("isStaff")).toBool() ||
                fields.value(QStringLiteral("isDeleted")).toBool())
                continue;
            // A member without custom fields hands over an empty object, in which a missing tick
            // reads as false and a missing text as empty.
            if (wanted(fields.value(QStringLiteral("customFields")).toObject()))
                ids.append(user.objectId);
        }
        ids.sort();
        return ids;
    }

    // The option list fails `times` times with the server's "Sunucu hatası".
    void failOptions(int times)
    {
        // Call this before open(), because the page asks for the option list while it opens.
        standin::Injection failure;
        failure.method = "GET";
        failure.path =
            QStringLiteral("/api/") + kDemo + QStringLiteral("/musteri/get-user-list-query");
        failure.status = 500;
        failure.body = {{QStringLiteral("success"), false},
                        {QStringLiteral("error"), QStringLiteral("Sunucu hatası")}};
        // Counts the answers to be replaced: with 1 the first retry already gets the real lists,
        // with 2 the first retry fails as well and the second one loads them.
        failure.times = times;
        m_standin.server().inject(failure);
    }

private slots:
    void initTestCase() { QVERIFY2(m_standin.start(), qPrintable(m_standin.errorString())); }
    void init()
    {
        m_app = SignedInApp::withServer(m_standin, Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        // With no branches and no chosen branch, what an earlier test left here cannot narrow the
        // customer list.
        m_branches.setTesisler({});
        m_branches.presetTesis(std::nullopt);
    }
    void cleanup()
    {
        // A test that stops early may leave an injected answer unused; without this reset the next
        // test would receive it.
        m_standin.server().resetTestControl();
        m_app.reset();
    }

    // Each lambda is wrapped in Steps by name, because the stream operator takes the type from its
    // argument and that type must equal the column's.
    void encoding_data()
    {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QString>("encoded");
        QTest::addColumn<bool>("boyInRange");

        QTest::newRow("nothing filled") << Steps([](CustomFieldCriteria &) {}) << "" << false;
        // The part that was not typed is left out of the object: there is no "min" key with an
        // empty text.
        QTest::newRow("range with max only") << Steps([](CustomFieldCriteria &c) {
            c.toggleRange(QStringLiteral("boy_cm"));
            c.setRangePart(QStringLiteral("boy_cm"), QStringLiteral("max"), QStringLiteral("170"));
        }) << R"({"boy_cm":{"max":"170"}})" << true;
        // When the last part is emptied the field itself goes, so the result is an empty text and
        // not {"boy_cm":{}}. The range mode is a separate state and stays on.
        QTest::newRow("a range emptied part by part") << Steps([](CustomFieldCriteria &c) {
            c.toggleRange(QStringLiteral("boy_cm"));
            c.setRangePart(QStringLiteral("boy_cm"), QStringLiteral("min"), QStringLiteral("1,5"));
            c.setRangePart(QStringLiteral("boy_cm"), QStringLiteral("max"), QStringLiteral("2"));
            c.setRangePart(QStringLiteral("boy_cm"), QStringLiteral("min"), QString());
            c.setRangePart(QStringLiteral("boy_cm"), QStringLiteral("max"), QString());
        }) << "" << true;
        // The first toggle drops the date and the second does not bring it back. The toggled field
        // is the date, so boy_cm stays out of range mode.
        QTest::newRow("a filled date to range and back") << Steps([](CustomFieldCriteria &c) {
            c.setText(QStringLiteral("saglik_raporu_tarihi"), QStringLiteral("12/04/2026"));
            c.toggleRange(QStringLiteral("saglik_raporu_tarihi"));
            c.toggleRange(QStringLiteral("saglik_raporu_tarihi"));
        }) << "" << false;
        QTest::newRow("the close control keeps the range mode")
            << Steps([](CustomFieldCriteria &c) {
                   c.toggleRange(QStringLiteral("boy_cm"));
                   c.setRangePart(QStringLiteral("boy_cm"), QStringLiteral("min"),
                                  QStringLiteral("160"));
                   c.setChecked(QStringLiteral("kvkk_onay"), true);
                   c.setText(QStringLiteral("veli_adi"), QStringLiteral("Ali"));
                   c.clear();
               })
            << "" << true;
        // An empty option value takes the earlier choice "kondisyon" back; it is not stored as an
        // empty text.
        QTest::newRow("an option without value") << Steps([](CustomFieldCriteria &c) {
            c.setOption(QStringLiteral("hedef_program"), QStringLiteral("kondisyon"));
            c.setOption(QStringLiteral("hedef_program"), QString());
        }) << "" << false;
        // setText keeps the half-typed date "12/0" as it is; the masking belongs to the panel's
        // input. The box ends ticked after on, off, on. The expected text is built with
        // QJsonDocument so that the inner quotes are escaped by the JSON writer and not by hand.
        QTest::newRow("texts as typed, a ticked box as true")
            << Steps([](CustomFieldCriteria &c) {
                   c.setText(QStringLiteral("veli_adi"), QStringLiteral("Ali \"Usta\" \x27); --"));
                   c.setText(QStringLiteral("saglik_raporu_tarihi"), QStringLiteral("12/0"));
                   c.setChecked(QStringLiteral("kvkk_onay"), true);
                   c.setChecked(QStringLiteral("kvkk_onay"), false);
                   c.setChecked(QStringLiteral("kvkk_onay"), true);
               })
            << QString::fromUtf8(QJsonDocument(QJsonObject{{"veli_adi", "Ali \"Usta\" \x27); --"},
                                                           {"saglik_raporu_tarihi", "12/0"},
                                                           {"kvkk_onay", true}})
                                     .toJson(QJsonDocument::Compact))
            << false;
    }
    void encoding()
    {
        QFETCH(Steps, steps);
        QFETCH(QString, encoded);
        QFETCH(bool, boyInRange);
        CustomFieldCriteria criteria;
        steps(criteria);
        // The empty case is compared as raw text: parsed() turns both "" and "{}" into an empty
        // object, so it would not notice an empty object being sent.
        if (encoded.isEmpty())
            QCOMPARE(criteria.encoded(), QString());
        else
            QCOMPARE(parsed(criteria.encoded()), parsed(encoded));
        QCOMPARE(criteria.rangeMode(QStringLiteral("boy_cm")), boyInRange);
        // This is the key under which the panel's input for one part of a range is found, as
        // panel() does with "boy_cm__max".
        QCOMPARE(CustomFieldCriteria::rangeKey(QStringLiteral("boy_cm"), QStringLiteral("max")),
                 QStringLiteral("boy_cm__max"));
    }

    // The mask keeps digits, at most eight, and puts a slash before the third and the fifth:
    // 1234567890 is cut to 12345678 and becomes 12/34/5678. Day and month are not checked. No
    // slash trails, so "1a2b" gives "12" and not "12/".
    void dateMask_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("masked");
        QTest::newRow("whole") << "12042026"
                               << "12/04/2026";
        QTest::newRow("partly typed") << "12/0"
                                      << "12/0";
        QTest::newRow("letters dropped") << "1a2b"
                                         << "12";
        QTest::newRow("too many digits") << "1234567890"
                                         << "12/34/5678";
        // A masked text comes back unchanged, so masking the same input again at a later keystroke
        // does no harm.
        QTest::newRow("slashes typed") << "12/04/2026"
                                       << "12/04/2026";
        QTest::newRow("empty") << ""
                               << "";
    }
    void dateMask()
    {
        QFETCH(QString, typed);
        QFETCH(QString, masked);
        QCOMPARE(musteri::maskDate(typed), masked);
    }

    // The panel: typing fills the criteria, texts survive redraws, the range toggle empties the
    // field, the close control everything but the modes.
    void panel()
    {
        // The panel writes into this object through the pointer, so it is declared first and
        // outlives the panel.
        CustomFieldCriteria criteria;
        CustomFieldCriteriaPanel panel(seededFields(), &criteria);
        panel.resize(280, 700);
        panel.show();
        QVERIFY(!panel.closeControl()->isVisible());

        QTest::keyClicks(panel.input(QStringLiteral("veli_adi")), QStringLiteral("Ali"));
        // Eight digits are typed and the slashes come from the mask. The 31st of February is kept,
        // since the panel does not check the calendar.
        QTest::keyClicks(panel.input(QStringLiteral("saglik_raporu_tarihi")),
                         QStringLiteral("31022024"));
        QCOMPARE(panel.input(QStringLiteral("saglik_raporu_tarihi"))->text(),
                 QStringLiteral("31/02/2024"));
        panel.checkBox(QStringLiteral("kvkk_onay"))->click();
        QCOMPARE(
            parsed(criteria.encoded()),
            parsed(R"({"veli_adi":"Ali","saglik_raporu_tarihi":"31/02/2024","kvkk_onay":true})"));
        // The input is looked up again after the redraw and not held from before, so the check is
        // on the text the panel shows now.
        panel.redraw();
        QCOMPARE(panel.input(QStringLiteral("veli_adi"))->text(), QStringLiteral("Ali"));
        QVERIFY(panel.closeControl()->isVisible());

        // The drop-down: "hepsi" first, an option without value sets nothing.
        QComboBox *goal = panel.dropDown(QStringLiteral("hedef_program"));
        // The three seeded options and "hepsi" in front of them.
        QCOMPARE(goal->count(), 4);
        // Setting the index from code does not emit activated(), which Qt keeps for a choice made
        // by the user, so the signal is sent by hand. The entry at 2 has no value: the criterion
        // stays unset and the control falls back to index 0.
        goal->setCurrentIndex(2);
        emit goal->activated(2);
        QVERIFY(!criteria.values().contains(QStringLiteral("hedef_program")));
        QCOMPARE(goal->currentIndex(), 0);
        goal->setCurrentIndex(3);
        emit goal->activated(3);
        QCOMPARE(criteria.values().value(QStringLiteral("hedef_program")).toString(),
                 QStringLiteral("kondisyon"));

        // The number field to a range: emptied, "Max" alone sent as a range.
        QTest::keyClicks(panel.input(QStringLiteral("boy_cm")), QStringLiteral("180"));
        // The button names the mode the next click leads to: "Aralık" while the field is single,
        // "Tekli" once it is a range.
        QToolButton *toggle = panel.rangeToggle(QStringLiteral("boy_cm"));
        QCOMPARE(toggle->text(), QStringLiteral("Aralık"));
        toggle->click();
        QCOMPARE(toggle->text(), QStringLiteral("Tekli"));
        QVERIFY(!criteria.values().contains(QStringLiteral("boy_cm")));
        // The plain key must still find an input in range mode, and the 180 typed before the
        // toggle must be gone from it as well as from the criteria.
        QVERIFY(panel.input(QStringLiteral("boy_cm"))->text().isEmpty());
        QTest::keyClicks(panel.input(QStringLiteral("boy_cm__max")), QStringLiteral("170"));
        QCOMPARE(criteria.values().value(QStringLiteral("boy_cm")).toObject(),
                 (QJsonObject{{"max", "170"}}));

        // The close control: all emptied, the range mode kept.
        panel.closeControl()->click();
        QCOMPARE(criteria.encoded(), QString());
        // The range input is among the keys because the field stays a range after closing. The key
        // doubles as the failure message, to tell which input kept its text.
        for (const char *key : {"veli_adi", "saglik_raporu_tarihi", "boy_cm__max"})
            QVERIFY2(panel.input(QLatin1String(key))->text().isEmpty(), key);
        QVERIFY(!panel.checkBox(QStringLiteral("kvkk_onay"))->isChecked());
        // The drop-down was fetched before the toggle and the close click, so both must keep this
        // control alive and not build a new one.
        QCOMPARE(goal->currentIndex(), 0);
        QVERIFY(criteria.rangeMode(QStringLiteral("boy_cm")));
        // The control's visibility follows the filled values: a range mode that is still on does
        // not keep it showing.
        QVERIFY(!panel.closeControl()->isVisible());
    }

    // A definition without a type is a text; an option entry that is not an object has neither.
    void definitions()
    {
        const CriterionField plain = CriterionField::read(core::ServerRecord(
            QStringLiteral("MusteriOzelAlan"),
            {{"fieldKey", "not"}, {"fieldLabel", "Not"}, {"options", QJsonArray{1, "x"}}}));
        QCOMPARE(plain.type, QStringLiteral("text"));
        QVERIFY(!plain.hasRange());
        // The entries 1 and "x" are kept as pairs with empty parts, so the list is as long as the
        // one the definition holds.
        QCOMPARE(plain.options.size(), 2);
        QCOMPARE(plain.options.first().first, QString());
        const musteri::CustomerQueryOptions options = musteri::CustomerQueryOptions::read(
            {{"meslekler", QJsonArray{QJsonObject{{"objectId", "m1"}, {"name", "Doktor"}}, 5}},
             {"gruplar", "yok"}});
        // Here, unlike in a field's options, an entry that is not an object is skipped: 5 is
        // dropped and m1 stays. A text in place of a list, or a missing list, reads as an empty
        // one.
        QCOMPARE(options.meslekler.size(), 1);
        QCOMPARE(options.meslekler.first().objectId(), QStringLiteral("m1"));
        QVERIFY(options.gruplar.isEmpty() && options.customFields.isEmpty());
    }

    // Over the stand-in: nothing chosen lists everyone; two custom criteria narrow it as the
    // test's own selection does; a quoted text matches itself; a criterion the server cannot
    // judge is refused with the field's name in place of the rows.
    void queryOverStandin()
    {
        auto page = open();
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        // The panel has to exist by the time the rows have settled; only its becoming visible is
        // waited for.
        QVERIFY(page->criteriaPanel());
        QTRY_VERIFY_WITH_TIMEOUT(page->criteriaPanel()->isVisible(), kWait);
        QVERIFY(!page->optionsError());
        // An untouched panel adds no custom criteria, so the first query is not narrowed by them.
        QCOMPARE(page->currentCriteria(*page->reportPage()->engine().model()).customFields,
                 QJsonObject());
        // The matches must fit into the loaded rows, because shownIds() does not see what lies
        // beyond the limit.
        page->reportPage()->filters()->chooseListLimit(QStringLiteral("100"));

        CustomFieldCriteriaPanel *panel = page->criteriaPanel();
        panel->checkBox(QStringLiteral("kvkk_onay"))->click();
        QComboBox *goal = panel->dropDown(QStringLiteral("hedef_program"));
        const int kondisyon = goal->findData(QStringLiteral("kondisyon"));
        // findData gives -1 for a missing value, and index 0 is the "hepsi" entry, so a real
        // option lies above 0.
        QVERIFY(kondisyon > 0);
        goal->setCurrentIndex(kondisyon);
        emit goal->activated(kondisyon);
        page->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        const QStringList expected = select([](const QJsonObject &values) {
            return values.value(QStringLiteral("kvkk_onay")).toBool() &&
                   values.value(QStringLiteral("hedef_program")).toString() == "kondisyon";
        });
        // With fewer than two matches the comparison below would say little; an empty result on
        // both sides would even pass.
        QVERIFY(expected.size() >= 2);
        QCOMPARE(shownIds(*page), expected);
        // The server's columns follow the fixed name column.
        QCOMPARE(page->reportPage()->engine().rowModel()->columns().first().name,
                 QStringLiteral("uname"));

        // Without this the tick and the option chosen above would still narrow the next query. The
        // quotes typed next are part of the searched text and must reach the server as ordinary
        // characters.
        panel->closeControl()->click();
        QTest::keyClicks(panel->input(QStringLiteral("veli_adi")), QStringLiteral("\"Usta\""));
        page->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        QCOMPARE(shownIds(*page), QStringList{QStringLiteral("listeIlker")});

        panel->closeControl()->click();
        // The number input accepts letters, so the text travels to the server and the refusal
        // comes from there.
        QTest::keyClicks(panel->input(QStringLiteral("boy_cm")), QStringLiteral("abc"));
        page->refresh();
        // Waits for the error itself, since settled() does not tell a refused query from an
        // answered one.
        QTRY_VERIFY_WITH_TIMEOUT(page->reportPage()->engine().error.has_value() &&
                                     !page->reportPage()->engine().loading,
                                 kWait);
        // The message must carry the label the user sees, not the key boy_cm.
        QVERIFY2(page->reportPage()->engine().error->contains(QStringLiteral("Boy (cm)")),
                 qPrintable(*page->reportPage()->engine().error));
    }

    // A choice in a filter's drop-down keeps the drop-downs, and the focus in the one chosen in;
    // the choice reaches the query. A choice made elsewhere shows in the same control.
    void filterChoiceKeepsTheDropDowns()
    {
        auto page = open();
        page->activateWindow();
        // A widget reports focus only while its window is active, so hasFocus() further down
        // depends on this.
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page) && page->findChild<QWidget *>("query_grup"), kWait);
        // A widget given to deleteLater() is not removed by processEvents() alone here, so the
        // deferred deletions are sent first. After that a QPointer to a replaced control reads
        // null.
        const auto settle = [] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        };
        settle();
        // This drop-down is not touched by the choices below, so its survival shows that they
        // leave the other filters alone. A QPointer is used because a new widget could land at a
        // deleted one's address and pass for it.
        const QPointer<QWidget> profession = page->findChild<QWidget *>("queryMeslek");
        QVERIFY(profession);
        const auto criteria = [&page] {
            return page->currentCriteria(*page->reportPage()->engine().model());
        };
        struct Case
        {
            const char *name;
            // Names the member of the criteria that the drop-down has to fill, so one loop body
            // can check both filters.
            std::optional<QString> musteri::CustomerQueryCriteria::*sent;
        };
        for (const Case &at : {Case{"query_grup", &musteri::CustomerQueryCriteria::grupId},
                               Case{"query_kanal", &musteri::CustomerQueryCriteria::kanalId}}) {
            const QPointer<widget::SParseDropDown> drop =
                page->findChild<widget::SParseDropDown *>(QLatin1String(at.name));
            QVERIFY(drop);
            const QPointer<QComboBox> box = drop->button();
            QVERIFY2(box && box->count() > 1, at.name);
            // More than one entry is required above, so the last one differs from the entry at 0.
            const int index = box->count() - 1;
            box->setFocus();
            box->setCurrentIndex(index);
            emit box->activated(index);
            settle();
            QVERIFY2(drop && box, "the drop-down chosen in was built anew");
            QCOMPARE(page->findChild<widget::SParseDropDown *>(QLatin1String(at.name)),
                     drop.data());
            QCOMPARE(drop->button(), box.data());
            QVERIFY(box->hasFocus());
            QCOMPARE(box->currentIndex(), index);
            // offeredValues() runs parallel to the entries, so the same index gives the value
            // behind the shown label. An unset criterion is compared as an empty text and thus
            // fails against a real value.
            QCOMPARE((criteria().*at.sent).value_or(QString()), drop->offeredValues().value(index));
        }
        QVERIFY(profession);
        QCOMPARE(page->findChild<QWidget *>("queryMeslek"), profession.data());

        // The choices reach the query; one made elsewhere shows in the same drop-down.
        page->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        QVERIFY(!page->reportPage()->engine().error.has_value());
        const QPointer<widget::SParseDropDown> group =
            page->findChild<widget::SParseDropDown *>("query_grup");
        // The choice is withdrawn through the page and not through the control, which must follow
        // without being built anew.
        page->chooseGroup(std::nullopt);
        settle();
        QVERIFY(group);
        QCOMPARE(page->findChild<widget::SParseDropDown *>("query_grup"), group.data());
        QVERIFY(!criteria().grupId);
        // Nothing chosen may show as no current entry or as an entry with an empty value; both are
        // accepted.
        QVERIFY(group->button()->currentIndex() < 0 ||
                group->offeredValues().value(group->button()->currentIndex()).isEmpty());
    }

    // A failed option list: said at the left with a retry, which loads the lists and the panel.
    void optionsFailure()
    {
        failOptions(1);
        auto page = open();
        // The rows must load even though the option list failed, as the two come by separate
        // requests.
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        QVERIFY(page->optionsError().has_value());
        auto *view = page->findChild<shell::ApiErrorWidget *>(QStringLiteral("queryOptionsError"));
        QVERIFY(view);
        QTRY_VERIFY_WITH_TIMEOUT(view->isVisible(), kWait);
        auto *retry = view->findChild<widget::SButton *>();
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
        // The panel does not exist until the lists have loaded, so the pointer is tested before
        // its visibility.
        QTRY_VERIFY_WITH_TIMEOUT(page->criteriaPanel() && page->criteriaPanel()->isVisible(),
                                 kWait);
        QVERIFY(!page->optionsError());
        QVERIFY(!page->options().meslekler.isEmpty());
    }

    // A retry that fails again puts one new view in the old one's place, which leaves the page
    // at once; the next retry still loads the lists.
    void optionsFailureTwice()
    {
        // The two failures are used up by the opening and by the first retry.
        failOptions(2);
        auto page = open();
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        QPointer<shell::ApiErrorWidget> first =
            page->findChild<shell::ApiErrorWidget *>(QStringLiteral("queryOptionsError"));
        QVERIFY(first);
        auto *retry = first->findChild<widget::SButton *>();
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
        // While the old view is still on the page the lookup returns it and equals first, so the
        // wait goes on until it has been replaced.
        QTRY_VERIFY_WITH_TIMEOUT(
            page->findChild<shell::ApiErrorWidget *>(QStringLiteral("queryOptionsError")) != first,
            kWait);
        const QList<shell::ApiErrorWidget *> views =
            page->findChildren<shell::ApiErrorWidget *>(QStringLiteral("queryOptionsError"));
        QCOMPARE(views.size(), 1);
        // The old view may already be deleted or still await its deletion, but then without a
        // parent, so it takes no place on the page.
        QVERIFY(!first || first->parent() == nullptr);
        QVERIFY(page->optionsError().has_value());
        QTRY_VERIFY_WITH_TIMEOUT(views.first()->isVisible(), kWait);
        // Fetched from the new view; the earlier button belongs to the view that was replaced.
        retry = views.first()->findChild<widget::SButton *>();
        QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(page->criteriaPanel() && page->criteriaPanel()->isVisible(),
                                 kWait);
        QVERIFY(!page->optionsError());
        QVERIFY(!page->findChild<shell::ApiErrorWidget *>(QStringLiteral("queryOptionsError")));
    }

    // Entries without "__className" are read as plain objects; a club without custom fields
    // gets no panel.
    void oddOptions()
    {
        // The answer succeeds but is sparse: one profession without a class name, one entry that
        // is a bare text, no groups and an empty list of custom fields.
        standin::Injection odd;
        odd.method = "GET";
        odd.path = QStringLiteral("/api/") + kDemo + QStringLiteral("/musteri/get-user-list-query");
        odd.status = 200;
        odd.body = {{QStringLiteral("success"), true},
                    {QStringLiteral("result"),
                     QJsonObject{{"meslekler", QJsonArray{QJsonObject{{"objectId", "meslekDoktor"},
                                                                      {"name", "Doktor"}},
                                                          "bozuk"}},
                                 {"customFields", QJsonArray()}}}};
        odd.times = 1;
        m_standin.server().inject(odd);
        auto page = open();
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        QVERIFY(!page->optionsError());
        // The text "bozuk" is skipped and the object beside it is kept.
        QCOMPARE(page->options().meslekler.size(), 1);
        QVERIFY(!page->criteriaPanel());
        // An entry read without its class name must still be usable as a choice: its objectId is
        // what the query sends.
        page->chooseProfession(page->options().meslekler.first());
        const musteri::CustomerQueryCriteria sent =
            page->currentCriteria(*page->reportPage()->engine().model());
        QCOMPARE(sent.meslekId, std::optional<QString>(QStringLiteral("meslekDoktor")));
        // A filter left alone stays without a value, which is distinct from sending an empty text.
        QVERIFY(!sent.gender.has_value());
    }
};

// The tests need widgets, so this main creates a QApplication. The class with Q_OBJECT lives in a
// .cpp, which is why the generated .moc is included after it.
QTEST_MAIN(TestCustomerQuery)
#include "tst_customer_query.moc"
