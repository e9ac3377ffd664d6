// The customer fields page: rules ticked on the stand-in, the field dialog's checks and its wait
// for the server, what a new or edited field sends, the active switch and the delete, the
// failures they report, and the load that only counts when it is the latest.

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/musteri/api/musteri_provider.h"
#include "module/musteri/notifier/customer_bodies.h"
#include "module/musteri/view/setting/customer_fields_page.h"
#include "support/answer_hold.h"
#include "support/event_waits.h"
#include "support/render.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "template/template.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <tuple>

using namespace std::chrono_literals;
using core::Lang;
using core::RestResult;
using core::ServerRecord;
using musteri::CustomerFieldsPage;
using musteri::CustomField;
using musteri::CustomFieldFormDialog;
using musteri::CustomFieldType;
using testsupport::AnswerHold;
using testsupport::expectNothingFor;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;
using testsupport::waitVisible;

namespace {

constexpr int kLimit = 10000;

// Lets a fake call hand back a ready result through the same task type as a real one. The result
// is taken by value, so it lives in the coroutine's own frame and not in the caller's.
QCoro::Task<RestResult> fieldsReply(RestResult result)
{
    co_return result;
}

// The name given here is what the scope note is expected to quote, see
// newFieldStartsOnThePagesBranch.
ServerRecord fieldsBranch(const QString &id, const QString &name)
{
    return ServerRecord(QStringLiteral("Sube"),
                        {{QStringLiteral("objectId"), id}, {QStringLiteral("branchName"), name}});
}

// A load reply holding `fields` and no rules.
RestResult fieldsLoad(const QList<CustomField> &fields)
{
    // The fields go in as JSON, as a server reply would carry them, so the page has to read them
    // back itself and a fault in that reading shows up in the tests too.
    QJsonArray list;
    for (const CustomField &field : fields)
        list.append(field.toJson());
    RestResult result = RestResult::ok();
    // Both keys are there even when `fields` is empty: the page then gets two empty arrays, not
    // missing values.
    result.result = QJsonObject{{QStringLiteral("customFields"), list},
                                {QStringLiteral("requiredFields"), QJsonArray()}};
    return result;
}

// The id "f1" gives the key "alan_f1" and the label "Alan f1", so samples with different ids never
// clash. What is not set here keeps the defaults of CustomField, and a test overrides what it
// needs.
CustomField fieldsSample(const QString &id, int order)
{
    CustomField field;
    field.objectId = id;
    field.fieldKey = QStringLiteral("alan_") + id;
    field.fieldLabel = QStringLiteral("Alan ") + id;
    field.order = order;
    return field;
}

// Null means that the card or the box is not on the page, and tests use that to assert that a
// sub-flag box is hidden. They look the box up again for each use and hold no pointer over a rule
// change, after which the card may have other boxes. The inner QCheckBox is returned because the
// mouse click has to land on it.
QCheckBox *ruleBox(CustomerFieldsPage *page, const QString &key, const QString &name)
{
    QWidget *card = page->ruleCard(key);
    if (!card)
        return nullptr;
    auto *box = card->findChild<widget::SCheckbox *>(name);
    return box ? box->box() : nullptr;
}

} // namespace

class TestCustomerFieldsPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;
    std::unique_ptr<QWidget> m_window;
    // Fields given to the fake save, in the order of the calls. Its size therefore counts the
    // requests, and last() is the newest one.
    QList<CustomField> m_saved;

    // Shows a page in a fresh window and returns once its first load is over. `prepare` is the
    // place to replace calls, since it runs before start(). The page belongs to the window, so
    // tests do not delete it unless its loss is what they check.
    CustomerFieldsPage *open(QList<ServerRecord> branches = {},
                             std::function<void(CustomerFieldsPage *)> prepare = {})
    {
        auto *page = new CustomerFieldsPage(std::move(branches));
        if (prepare)
            prepare(page);
        m_window = std::make_unique<QWidget>();
        m_window->resize(1100, 800);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // Adding it to the window's layout makes the window the page's parent, which is what frees
        // it in cleanup().
        layout->addWidget(page);
        m_window->show();
        core::AppContext::instance().mainContext = m_window.get();
        // Must stay behind `prepare`: the first load already has to go through the replaced calls,
        // as onlyTheLatestLoadIsShown relies on when it reads "hepsi" right after open().
        page->start();
        // The QTRY macro leaves with a bare `return;`, which does not compile in a function that
        // returns a pointer, so it sits in a lambda of its own. After a timeout the failure is
        // recorded and the page is still returned.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit); }();
        return page;
    }

    // A page over fixed fields whose saves are captured and taken.
    CustomerFieldsPage *openCapturing(QList<CustomField> fields, QList<ServerRecord> branches = {})
    {
        return open(std::move(branches), [this, fields](CustomerFieldsPage *page) {
            // Starting from the page's own calls replaces just the load and the save. Rule changes
            // and deletions keep going where they went before.
            CustomerFieldsPage::Calls calls = page->calls();
            // Every load gives the same list whatever the branch, so a captured save never shows
            // up on the page. `fields` is captured by copy because loads run long after this
            // helper has returned.
            calls.load = [fields](std::optional<QString>) {
                return fieldsReply(fieldsLoad(fields));
            };
            // The field is recorded before the reply is made, so a test that sees the dialog close
            // can count on finding it in m_saved.
            calls.saveField = [this](CustomField field) {
                m_saved.append(field);
                return fieldsReply(RestResult::ok());
            };
            page->setCalls(calls);
        });
    }

    // Opens the dialog for a new field, or for `field` when one is given. The task is not awaited,
    // because the test itself has to work the dialog before that task can end. Callers keep the
    // result in a QPointer, since the dialog may be deleted once it closes, and check it for null
    // first.
    CustomFieldFormDialog *openDialog(CustomerFieldsPage *page,
                                      std::optional<CustomField> field = std::nullopt)
    {
        core::fireAndForget(page->showCustomFieldDialog(std::move(field)), "test dialog");
        return waitVisible<CustomFieldFormDialog>();
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        // A failure here makes Qt Test skip the test functions, so none of them runs without a
        // server.
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void init()
    {
        // init() runs before each data row as well, not just before each function. Without this
        // the row "three" would start with the save of the row "none" and its wait for one save
        // would pass at once.
        m_saved.clear();
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .sharedServer = m_standin.get()}));
    }
    void cleanup()
    {
        // The window goes first, so the page and what hangs on it are destroyed while the app is
        // still signed in.
        m_window.reset();
        m_app.reset();
    }
    void cleanupTestCase() { m_standin.reset(); }

    // Ticking "zorunlu" on a key without a rule stores it required for both account types;
    // a sub-flag changes alone; unticking keeps the sub-flags and hides their boxes.
    void rulesAgainstTheStandin()
    {
        CustomerFieldsPage *page = open();
        const QString key = QStringLiteral("kan_grubu");
        // The starting point the rest depends on: with a rule already stored, the first click
        // would untick it instead of creating one.
        QVERIFY(!page->requiredFields().contains(key));
        QVERIFY(ruleBox(page, key, QStringLiteral("ruleRequired")));
        // While the key is not required there is no sub-flag box at all, so ruleBox() gives null.
        QVERIFY(!ruleBox(page, key, QStringLiteral("ruleIndividual")));

        QTest::mouseClick(ruleBox(page, key, QStringLiteral("ruleRequired")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(page->requiredFields().contains(key), kLimit);
        // A copy of the stored rule. It does not follow later changes, which is why it is fetched
        // again after the last click.
        musteri::RequiredFieldConfig rule = page->requiredFields().value(key);
        QVERIFY(rule.isRequired);
        QVERIFY(rule.requiredForIndividual);
        QVERIFY(rule.requiredForCompany);
        // The box belongs to the redrawn card, which may come after the rule itself has changed,
        // hence a second wait.
        QTRY_VERIFY(ruleBox(page, key, QStringLiteral("ruleIndividual")));
        QVERIFY(ruleBox(page, key, QStringLiteral("ruleRequired"))->isChecked());

        // The first tick set both account types, so this click clears the individual one and must
        // leave the company one alone.
        QTest::mouseClick(ruleBox(page, key, QStringLiteral("ruleIndividual")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->requiredFields().value(key).requiredForIndividual, kLimit);
        QVERIFY(page->requiredFields().value(key).requiredForCompany);

        // The uneven state, individual off and company on, is what gives the next checks their
        // force. Had unticking reset the sub-flags, or ticking's defaults been written again, both
        // would come back equal.
        QTest::mouseClick(ruleBox(page, key, QStringLiteral("ruleRequired")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->requiredFields().value(key).isRequired, kLimit);
        rule = page->requiredFields().value(key);
        QVERIFY(!rule.requiredForIndividual);
        QVERIFY(rule.requiredForCompany);
        QTRY_VERIFY(!ruleBox(page, key, QStringLiteral("ruleIndividual")));
    }

    // A new field goes at 10 × the number of fields listed; blank texts are sent as null.
    void newFieldOrderAndBlankTexts_data()
    {
        // The column names have to match the variables in QFETCH exactly, as the values are looked
        // up by name.
        QTest::addColumn<int>("listed");
        QTest::addColumn<int>("order");
        QTest::newRow("none") << 0 << 0;
        // The listed samples have the orders 0, 1 and 2, so 10 × 3 = 30 can only come from the
        // count. One more than the highest order would give 3, ten more would give 12.
        QTest::newRow("three") << 3 << 30;
    }
    void newFieldOrderAndBlankTexts()
    {
        QFETCH(int, listed);
        QFETCH(int, order);
        QList<CustomField> fields;
        for (int i = 0; i < listed; ++i)
            fields.append(fieldsSample(QString::number(i), i));
        CustomerFieldsPage *page = openCapturing(fields);
        // The empty state has to exist exactly when nothing is listed, so each row checks one side
        // of it.
        QCOMPARE(page->emptyState() != nullptr, listed == 0);
        QPointer<CustomFieldFormDialog> dialog = openDialog(page);
        QVERIFY(dialog);
        // Key and label are typed with blanks around them and must arrive trimmed.
        dialog->keyController()->setText(QStringLiteral("  uyelik_no "));
        dialog->labelController()->setText(QStringLiteral(" Üyelik No "));
        dialog->placeholderController()->setText(QStringLiteral("   "));
        // A blank pattern counts as no pattern: it has to pass the dialog's check and end as null.
        dialog->regexController()->setText(QStringLiteral("  "));
        dialog->messageController()->setText(QStringLiteral(" \t "));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(m_saved.size(), 1);
        // A reference into the list stays good here because no further save is made in this test.
        const CustomField &saved = m_saved.first();
        QCOMPARE(saved.order, order);
        QCOMPARE(saved.fieldKey, QStringLiteral("uyelik_no"));
        QCOMPARE(saved.fieldLabel, QStringLiteral("Üyelik No"));
        QVERIFY(saved.isActive);
        // Without an id the save creates a field, and without a branch the field applies to all of
        // them.
        QVERIFY(!saved.objectId);
        QVERIFY(!saved.branchId);
        // The nulls are checked in the JSON body. A key left out would read as Undefined, which is
        // not equal to Null, so these lines also prove that the keys are sent.
        const QJsonObject body = musteri::customFieldSaveBody(saved).toObject();
        QCOMPARE(body.value(QStringLiteral("placeholder")), QJsonValue(QJsonValue::Null));
        QCOMPARE(body.value(QStringLiteral("validationRegex")), QJsonValue(QJsonValue::Null));
        QCOMPARE(body.value(QStringLiteral("validationMessage")), QJsonValue(QJsonValue::Null));
        QCOMPARE(body.value(QStringLiteral("order")), QJsonValue(order));
        // The dialog may be hidden or already deleted by now. The QPointer turns null in the
        // second case, so both count as closed.
        QTRY_VERIFY(!dialog || !dialog->isVisible());
    }

    // The dialog's checks, in order; a failing one keeps the dialog and sends nothing.
    void dialogChecksKeepTheDialogAndItsValues()
    {
        CustomerFieldsPage *page = openCapturing({});
        QPointer<CustomFieldFormDialog> dialog = openDialog(page);
        QVERIFY(dialog);
        // Clicks save and expects the text for `key` in the error line. From the second use on
        // that line is visible already, so the new text has to be there by the time the click
        // returns. A failed check leaves only the lambda, not the test.
        const auto saveAndExpect = [&](const QString &key) {
            QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
            QTRY_VERIFY(dialog->errorLine()->isVisible());
            QCOMPARE(dialog->errorLine()->text(), Lang::txt(key));
            QVERIFY(dialog->isVisible());
            QVERIFY(m_saved.isEmpty());
        };
        // Key and label are both empty here and the key is reported, which shows that it is
        // checked first. Each following step mends only what was just reported, so that the next
        // check in line comes up.
        saveAndExpect(QStringLiteral("alan_anahtar_bos_olamaz"));
        dialog->keyController()->setText(QStringLiteral("tc"));
        saveAndExpect(QStringLiteral("alan_etiketi_bos_olamaz"));
        dialog->labelController()->setText(QStringLiteral("TC"));

        // A drop-down needs an option; a blank value or label adds none.
        dialog->selectType(CustomFieldType::dropdown);
        // Asked relative to the dialog, so the answer depends on the section and what lies between
        // the two, not on the window system.
        QVERIFY(dialog->optionsSection()->isVisibleTo(dialog));
        saveAndExpect(QStringLiteral("dropdown_en_az_bir_secenek"));
        dialog->optionValueController()->setText(QStringLiteral("a"));
        dialog->optionLabelController()->setText(QStringLiteral("   "));
        dialog->addOption();
        // The refused option leaves its inputs as they were: the value "a" is still there and only
        // the label is replaced before the next try.
        QVERIFY(dialog->workingOptions().isEmpty());
        dialog->optionLabelController()->setText(QStringLiteral(" A seçeneği "));
        dialog->addOption();
        QCOMPARE(dialog->workingOptions().size(), 1);
        QCOMPARE(dialog->workingOptions().first().label, QStringLiteral("A seçeneği"));
        // An option that was taken empties the value input, ready for the next one.
        QVERIFY(dialog->optionValueController()->text().isEmpty());

        // A pattern that does not compile is refused before anything is sent.
        dialog->regexController()->setText(QStringLiteral("^[0-9{11}$"));
        saveAndExpect(QStringLiteral("dogrulama_deseni_gecersiz"));
        // After four refusals the inputs and the one option are still what was entered.
        QCOMPARE(dialog->keyController()->text(), QStringLiteral("tc"));
        QCOMPARE(dialog->labelController()->text(), QStringLiteral("TC"));
        QCOMPARE(dialog->regexController()->text(), QStringLiteral("^[0-9{11}$"));
        QCOMPARE(dialog->workingOptions().size(), 1);

        // Options reach the server only while the type is drop-down.
        dialog->regexController()->setText(QStringLiteral("^[0-9]{11}$"));
        dialog->selectType(CustomFieldType::text);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        // One save in total, which also confirms that the refused tries sent nothing late.
        QTRY_COMPARE(m_saved.size(), 1);
        QVERIFY(!m_saved.first().options);
        QCOMPARE(m_saved.first().validationRegex,
                 std::optional<QString>(QStringLiteral("^[0-9]{11}$")));
    }

    // The stand-in refuses a pattern that does not compile as well.
    void standinRefusesABrokenPattern()
    {
        // Goes straight through the provider, because the dialog would stop such a pattern itself
        // and the server's answer would never be seen.
        CustomField field = fieldsSample(QStringLiteral("x"), 0);
        // Without the sample's id this is a request for a new field, not a change to one that does
        // not exist.
        field.objectId.reset();
        field.fieldKey = QStringLiteral("desen_bozuk");
        // The group is opened and never closed.
        field.validationRegex = QStringLiteral("(ab");
        musteri::MusteriProvider provider;
        // Waiting this way keeps the event loop turning, so the request and its answer can be
        // handled while the test stands here.
        const RestResult result =
            QCoro::waitFor(provider.saveCustomField(musteri::customFieldSaveBody(field)));
        QVERIFY(!result.success);
        // The fallback given to messageOr is empty, so a text that is not empty must have come
        // with the result.
        QVERIFY(!result.messageOr(QString()).isEmpty());
    }

    // The dialog waits for the server: open while the reply is on its way, open with the
    // server's message after a refusal, closed after a success.
    void dialogWaitsAndKeepsItsValuesOnARefusal()
    {
        CustomerFieldsPage *page = open();
        // A field whose key the next one repeats.
        QPointer<CustomFieldFormDialog> first = openDialog(page);
        QVERIFY(first);
        first->keyController()->setText(QStringLiteral("okul_adi"));
        first->labelController()->setText(QStringLiteral("Okul Adı"));
        QTest::mouseClick(first->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!first || !first->isVisible(), kLimit);
        // The closed dialog shows that the save was taken, and this shows that the page has loaded
        // the list again. Only then are the calls replaced, so the reload does not get mixed up
        // with what follows.
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(page->customFields().begin(),
                                             page->customFields().end(),
                                             [](const CustomField &f) {
                                                 return f.fieldKey == QStringLiteral("okul_adi");
                                             }),
                                 kLimit);

        AnswerHold hold;
        CustomerFieldsPage::Calls calls = page->calls();
        // Copied out before the member is replaced. A lambda that called calls.saveField through
        // the page would end up calling itself.
        const auto realSave = calls.saveField;
        // The real save still runs; it is its answer that passes through the hold and can be kept
        // back there.
        calls.saveField = [&hold, realSave](CustomField field) {
            return hold.pass(realSave(std::move(field)));
        };
        page->setCalls(calls);
        QPointer<CustomFieldFormDialog> dialog = openDialog(page);
        QVERIFY(dialog);
        dialog->keyController()->setText(QStringLiteral("okul_adi"));
        dialog->labelController()->setText(QStringLiteral("İkinci Okul"));
        // Has to be set before the click, otherwise the answer could pass. It covers one answer,
        // so the corrected save further down is not held.
        hold.holdNext();
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), kLimit);
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->isSaving());
        // With the button disabled a second click cannot send the field twice while the first
        // answer is pending.
        QVERIFY(!dialog->saveButton()->isEnabled());
        hold.release();
        QTRY_VERIFY(!dialog->isSaving());
        QVERIFY(dialog->isVisible());
        // Compared as written and not through Lang, because this text is the server's own message.
        QCOMPARE(dialog->errorLine()->text(),
                 QStringLiteral("Bu alan anahtarı zaten kullanılıyor."));
        QCOMPARE(dialog->labelController()->text(), QStringLiteral("İkinci Okul"));
        // Corrected, it goes through and the dialog closes.
        dialog->keyController()->setText(QStringLiteral("okul_adi_2"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog || !dialog->isVisible(), kLimit);
    }

    // A dialog whose page went has nowhere to save to: it stays with the failure in its row
    // instead of closing as if the field was taken.
    void dialogWithoutItsPageStaysWithTheFailure()
    {
        CustomerFieldsPage *page = openCapturing({});
        QPointer<CustomFieldFormDialog> dialog = openDialog(page);
        QVERIFY(dialog);
        dialog->keyController()->setText(QStringLiteral("okul_adi"));
        dialog->labelController()->setText(QStringLiteral("Okul Adı"));
        // Deleting the page also takes it out of its window, so cleanup() does not free it again.
        // The check after it proves that the dialog was not destroyed along with the page.
        delete page;
        QVERIFY(dialog);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->errorLine()->isVisible(), kLimit);
        QCOMPARE(dialog->errorLine()->text(), Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
        QVERIFY(dialog->isVisible());
        // Leaving the saving state matters as much as the message: stuck in it, the dialog could
        // not be used any further.
        QVERIFY(!dialog->isSaving());
        QCOMPARE(dialog->labelController()->text(), QStringLiteral("Okul Adı"));
        QVERIFY(m_saved.isEmpty());
        // Still open at this point by design, so the test closes it.
        dialog->reject();
    }

    // The switch and the dialog keep what the dialog does not show: the field's own branch
    // (also one the page's list lacks) and its active flag.
    void editedFieldKeepsBranchAndActiveFlag()
    {
        // Branch, active flag and order are all set to values that a field built from the dialog's
        // inputs alone would not have, so losing one of them shows.
        CustomField field = fieldsSample(QStringLiteral("f1"), 20);
        field.branchId = QStringLiteral("subeGizli");
        field.branchName = QStringLiteral("Gizli Şube");
        field.isActive = false;
        // The field's branch "subeGizli" is left out on purpose: the page can offer only "Merkez".
        const QList<ServerRecord> branches{
            fieldsBranch(QStringLiteral("subeMerkez"), QStringLiteral("Merkez"))};
        CustomerFieldsPage *page = openCapturing({field}, branches);
        QWidget *card = page->fieldCard(QStringLiteral("f1"));
        QVERIFY(card);
        auto *toggle = card->findChild<musteri::FieldActiveSwitch *>();
        QVERIFY(toggle);
        QVERIFY(!toggle->isOn());
        // Switching on must send the whole field with one flag changed, so branch and order are
        // compared as well.
        QTest::mouseClick(toggle, Qt::LeftButton);
        QTRY_COMPARE(m_saved.size(), 1);
        QVERIFY(m_saved.first().isActive);
        QCOMPARE(m_saved.first().branchId, std::optional<QString>(QStringLiteral("subeGizli")));
        QCOMPARE(m_saved.first().order, 20);

        // Opened with the original, still inactive field. The captured save did not change the
        // list or this copy.
        QPointer<CustomFieldFormDialog> dialog = openDialog(page, field);
        QVERIFY(dialog);
        QVERIFY(dialog->scopeNoteIsBranch());
        // The name can only come from the field's own branchName, as the page's branch list does
        // not hold it.
        QVERIFY(dialog->scopeNote()->text().contains(QStringLiteral("Gizli Şube")));
        QVERIFY(!dialog->keyInput()->isEnabled());
        dialog->labelController()->setText(QStringLiteral("Yeni Etiket"));
        // The input is disabled, so the text is set through its controller. The saved key must
        // still be the old one, which shows that an edit takes the key from the field and not from
        // the input.
        dialog->keyController()->setText(QStringLiteral("degisemez"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(m_saved.size(), 2);
        // Not to be used after the next save, since appending to m_saved may move its elements.
        const CustomField &edited = m_saved.last();
        QCOMPARE(edited.objectId, field.objectId);
        QCOMPARE(edited.fieldKey, field.fieldKey);
        QCOMPARE(edited.fieldLabel, QStringLiteral("Yeni Etiket"));
        QCOMPARE(edited.branchId, std::optional<QString>(QStringLiteral("subeGizli")));
        QVERIFY(!edited.isActive);
        QCOMPARE(edited.order, 20);

        // Choosing all branches is what moves it.
        dialog = openDialog(page, field);
        QVERIFY(dialog);
        // No branch stands for all branches. This explicit choice is the one way in this test by
        // which the stored branch goes away.
        dialog->selectBranch(std::nullopt);
        QVERIFY(!dialog->scopeNoteIsBranch());
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(m_saved.size(), 3);
        QVERIFY(!m_saved.last().branchId);
    }

    // A new field starts on the page's branch; the note follows the choice.
    void newFieldStartsOnThePagesBranch()
    {
        const ServerRecord merkez =
            fieldsBranch(QStringLiteral("subeMerkez"), QStringLiteral("Merkez"));
        CustomerFieldsPage *page = openCapturing({}, {merkez});
        // Choosing a branch starts another load, so the dialog is opened only after that load has
        // ended.
        page->selectBranch(merkez);
        QTRY_VERIFY(!page->isLoading());
        QPointer<CustomFieldFormDialog> dialog = openDialog(page);
        QVERIFY(dialog);
        QVERIFY(dialog->scopeNoteIsBranch());
        // The whole sentence is compared: the two translated parts with the quoted branch name and
        // its blanks in between.
        QCOMPARE(dialog->scopeNote()->text(),
                 Lang::txt(QStringLiteral("bu_alan_sadece")) + QStringLiteral(" \"Merkez\" ") +
                     Lang::txt(QStringLiteral("subesi_icin_gecerli_olacak")));
        dialog->selectBranch(std::nullopt);
        QCOMPARE(dialog->scopeNote()->text(),
                 Lang::txt(QStringLiteral("bu_alan_tum_subeler_icin_gecerli_olacak")));
        dialog->reject();
    }

    // Refused rule changes, switches and deletions are shown in red; the list is reloaded.
    void failuresAreShown()
    {
        // Counted by reference inside the fake load, so the total is still right when the page
        // loads again on its own.
        int loads = 0;
        CustomerFieldsPage *page = open({}, [&loads](CustomerFieldsPage *p) {
            CustomerFieldsPage::Calls calls;
            calls.load = [&loads](std::optional<QString>) {
                ++loads;
                return fieldsReply(fieldsLoad({fieldsSample(QStringLiteral("f1"), 0)}));
            };
            const auto refuse = [] {
                return fieldsReply(RestResult::failure(QStringLiteral("Reddedildi")));
            };
            calls.saveField = [refuse](CustomField) { return refuse(); };
            calls.deleteField = [refuse](QString) { return refuse(); };
            calls.updateRule = [refuse](std::optional<QString>, QString, bool, bool, bool) {
                return refuse();
            };
            p->setCalls(calls);
        });
        // Taken after open(), so the first load is not part of the count below.
        const int before = loads;
        // False is how the page tells its caller that the change was refused. The user sees the
        // toast, made of the translated text, a colon and the server's message.
        QVERIFY(!QCoro::waitFor(page->changeRule(QStringLiteral("adres"),
                                                 CustomerFieldsPage::RuleFlag::required, true)));
        QVERIFY(testsupport::toastTexts(page).contains(
            Lang::txt(QStringLiteral("zorunlu_alan_guncellenemedi")) +
            QStringLiteral(": Reddedildi")));
        QVERIFY(!QCoro::waitFor(page->setFieldActive(page->customFields().first(), false)));
        QVERIFY(testsupport::toastTexts(page).contains(
            Lang::txt(QStringLiteral("ozel_alan_kaydedilemedi")) + QStringLiteral(": Reddedildi")));
        for (widget::Toast *toast : widget::ToastLayer::of(page)->toasts())
            QCOMPARE(toast->color(), tmpl::Template::colorRed());

        // The wrapper drops the bool, as the helper takes a task without a result. The page is
        // passed as an argument because arguments are copied into the coroutine's frame, while
        // captures would stay in the lambda object, which is gone after this statement. Waiting
        // for the deletion here would block, since it first needs the confirmation clicked below.
        core::fireAndForget(
            [](CustomerFieldsPage *p) -> QCoro::Task<> {
                QCoro::Task<bool> deleting = p->deleteCustomField(p->customFields().first());
                co_await std::move(deleting);
            }(page),
            "test delete");
        auto *confirm = waitVisible<widget::ConfirmDialog>();
        QVERIFY(confirm);
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(testsupport::toastTexts(page).contains(
            Lang::txt(QStringLiteral("ozel_alan_silinemedi")) + QStringLiteral(": Reddedildi")));
        // One reload each for the rule, the switch and the deletion, although all three were
        // refused: the page goes back to what the server holds.
        QTRY_COMPARE(loads, before + 3);
    }

    // Delete on the stand-in: "iptal" keeps the field, "sil" removes it.
    void deleteAsksFirst()
    {
        CustomerFieldsPage *page = open();
        QPointer<CustomFieldFormDialog> dialog = openDialog(page);
        QVERIFY(dialog);
        dialog->keyController()->setText(QStringLiteral("silinecek_alan"));
        dialog->labelController()->setText(QStringLiteral("Silinecek"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        // Gives back a copy, so the result does not point into a list that a reload may replace.
        const auto find = [page]() -> std::optional<CustomField> {
            for (const CustomField &f : page->customFields())
                if (f.fieldKey == QStringLiteral("silinecek_alan"))
                    return f;
            return std::nullopt;
        };
        QTRY_VERIFY_WITH_TIMEOUT(find().has_value(), kLimit);
        QWidget *card = page->fieldCard(find()->objectId.value_or(QString()));
        QVERIFY(card);
        // The button is found by its object name within this card, so the click cannot hit another
        // field's button.
        QTest::mouseClick(card->findChild<QWidget *>(QStringLiteral("customFieldDelete")),
                          Qt::LeftButton);
        auto *confirm = waitVisible<widget::ConfirmDialog>();
        QVERIFY(confirm);
        QTest::mouseClick(confirm->cancelButton(), Qt::LeftButton);
        // Nothing is expected to happen after cancelling, so there is no event to wait for. The
        // field is watched for 150 ms instead.
        QVERIFY(expectNothingFor(150ms, [&] { return !find(); }));
        // Looked up again, as the card may have been rebuilt since the first click.
        card = page->fieldCard(find()->objectId.value_or(QString()));
        QTest::mouseClick(card->findChild<QWidget *>(QStringLiteral("customFieldDelete")),
                          Qt::LeftButton);
        confirm = waitVisible<widget::ConfirmDialog>();
        QVERIFY(confirm);
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!find(), kLimit);
    }

    // A slow load for an earlier branch choice must not replace the later one's.
    void onlyTheLatestLoadIsShown()
    {
        AnswerHold hold;
        const ServerRecord merkez =
            fieldsBranch(QStringLiteral("subeMerkez"), QStringLiteral("Merkez"));
        // The fake load tells by the field's id which choice it answered: "sube" for a branch,
        // "hepsi" for all of them.
        CustomerFieldsPage *page = open({merkez}, [&hold](CustomerFieldsPage *p) {
            CustomerFieldsPage::Calls calls = p->calls();
            calls.load = [&hold](std::optional<QString> branch) {
                return hold.pass(fieldsReply(fieldsLoad(
                    {fieldsSample(branch ? QStringLiteral("sube") : QStringLiteral("hepsi"), 0)})));
            };
            p->setCalls(calls);
        });
        QCOMPARE(page->customFields().first().objectId,
                 std::optional<QString>(QStringLiteral("hepsi")));
        // The order here is the test: the answer for "Merkez" is kept back, the load for all
        // branches comes later but finishes first, and then the old answer is let go. If it were
        // taken, the list would turn from "hepsi" to "sube".
        hold.holdNext();
        page->selectBranch(merkez);
        QTRY_VERIFY(hold.isHolding());
        page->selectBranch(std::nullopt);
        // Loading has to end with the newer answer even though the older one is still out.
        QTRY_VERIFY(!page->isLoading());
        hold.release();
        QVERIFY(expectNothingFor(100ms, [&] {
            return page->customFields().first().objectId !=
                   std::optional<QString>(QStringLiteral("hepsi"));
        }));
        // The dropped answer must not touch the loading state either.
        QVERIFY(!page->isLoading());
    }
};

// Creates the QApplication the widgets need. The moc file is included below because the class with
// Q_OBJECT is declared in this source file.
QTEST_MAIN(TestCustomerFieldsPage)
#include "tst_customer_fields_page.moc"
