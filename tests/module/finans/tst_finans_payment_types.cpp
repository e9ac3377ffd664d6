// The payment types page: reading the whole default amount ("150,5" refused beside the field,
// never sent as 0), the form's required fields and confirmation, a refused save that keeps the
// dialog and its values, an accepted save that stays saved when the reload after it fails, a
// failed load with its retry, the latest load, the read-only page; and over the stand-in: create,
// edit, delete and the server's own rules (direction, whole amount, known branch, permission).

#include "core/api/api_request.h"
#include "core/i18n/lang.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/model/currency_rules.h"
#include "module/finans/notifier/payment_types_notifier.h"
#include "module/finans/view/page/payment_types_page.h"
#include "support/answer_hold.h"
#include "support/language_scope.h"
#include "support/recording_routes.h"
#include "support/signed_in_app.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <tuple>

using core::Lang;
using core::RestResult;
using finans::PaymentTypeCard;
using finans::PaymentTypeFields;
using finans::PaymentTypeFormDialog;
using finans::PaymentTypesNotifier;
using finans::PaymentTypesPage;
using finans::WholeAmountError;
using testsupport::AnswerHold;
using testsupport::awaitOutcome;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

constexpr int kLimit = 10000;

// A notice as the tests record it: the text and whether it reports a failure.
using Notice = std::pair<QString, bool>;

QCoro::Task<RestResult> reply(RestResult result)
{
    co_return result;
}

// A load as a task with a value, so that awaitOutcome can run it to its end.
QCoro::Task<bool> ended(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

QJsonObject paymentType(const QString &id, const QString &name, const QString &direction,
                        QJsonValue amount, const QString &branch = QStringLiteral("b1"))
{
    return QJsonObject{{QStringLiteral("objectId"), id},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("standartYon"), direction},
                       {QStringLiteral("tutar"), amount},
                       {QStringLiteral("branchId"), branch}};
}

RestResult listOf(const QList<QJsonObject> &records)
{
    RestResult result = RestResult::ok();
    for (const QJsonObject &record : records)
        result.results.append(record);
    return result;
}

QList<core::ServerRecord> branches()
{
    return {core::ServerRecord(QStringLiteral("Sube"),
                               {{QStringLiteral("objectId"), QStringLiteral("subeMerkez")},
                                {QStringLiteral("branchName"), QStringLiteral("Kadıköy")}}),
            core::ServerRecord(QStringLiteral("Sube"),
                               {{QStringLiteral("objectId"), QStringLiteral("subeAtashr")},
                                {QStringLiteral("branchName"), QStringLiteral("Ataşehir")}})};
}

template <typename T> T *waitForTopLevel(const QString &objectName = {})
{
    T *found = nullptr;
    std::ignore = QTest::qWaitFor(
        [&] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *typed = qobject_cast<T *>(widget);
                if (typed && typed->isVisible() &&
                    (objectName.isEmpty() || typed->objectName() == objectName)) {
                    found = typed;
                    return true;
                }
            }
            return false;
        },
        5000);
    return found;
}

bool noVisible(const QString &objectName)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->objectName() == objectName)
            return false;
    }
    return true;
}

// Stand-in calls that count what was sent; the list answers what `list` holds.
struct StagedServer
{
    QList<QJsonObject> list;
    bool listFails = false;
    std::optional<QString> refuseSaveWith;
    QList<std::pair<QString, PaymentTypeFields>> saves;
    int lists = 0;

    PaymentTypesNotifier::Calls calls()
    {
        return {
            .list =
                [this] {
                    ++lists;
                    return reply(listFails ? RestResult::failure(QStringLiteral("Sunucu meşgul"))
                                           : listOf(list));
                },
            .create =
                [this](PaymentTypeFields fields) {
                    saves.append({QString(), fields});
                    return reply(refuseSaveWith ? RestResult::failure(*refuseSaveWith)
                                                : RestResult::ok());
                },
            .update =
                [this](QString id, PaymentTypeFields fields) {
                    saves.append({id, fields});
                    return reply(refuseSaveWith ? RestResult::failure(*refuseSaveWith)
                                                : RestResult::ok());
                },
            .remove = [](QString) { return reply(RestResult::ok()); },
        };
    }
};

} // namespace

class TestFinansPaymentTypes : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<QWidget> m_window;
    QList<std::pair<QString, bool>> m_notices;

    void signIn(const QJsonObject &staff, bool withServer)
    {
        m_theme = std::make_unique<ThemeFixture>();
        m_app = std::make_unique<SignedInApp>(
            SignedInApp::Options{.staff = staff, .startServer = withServer, .freshContext = false});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        Lang::load(QStringLiteral("tr"));
    }

    PaymentTypesPage *open(PaymentTypesNotifier *notifier, bool start = true)
    {
        auto *page = new PaymentTypesPage(notifier);
        page->setBranches(branches());
        m_window = std::make_unique<QWidget>();
        m_window->resize(1100, 760);
        // The shell's background, which the page leaves to its frame.
        m_window->setAutoFillBackground(true);
        QPalette palette = m_window->palette();
        palette.setColor(QPalette::Window, QColor(0xf3, 0xf5, 0xfa));
        m_window->setPalette(palette);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        m_window->show();
        connect(notifier, &PaymentTypesNotifier::messageShown, this,
                [this](const QString &text, bool isError) {
                    m_notices.append({text, isError});
                });
        if (start) {
            page->start();
            [&] { QTRY_VERIFY_WITH_TIMEOUT(!notifier->isLoading(), kLimit); }();
        }
        return page;
    }

    // Opens the create form and fills it; an empty branch leaves the choice alone.
    PaymentTypeFormDialog *fillCreateForm(PaymentTypesPage *page, const QString &name,
                                          const QString &direction, const QString &amount,
                                          const QString &branch)
    {
        QTest::mouseClick(page->createButton(), Qt::LeftButton);
        auto *form = waitForTopLevel<PaymentTypeFormDialog>();
        if (!form)
            return nullptr;
        QTest::keyClicks(form->nameInput()->lineEdit(), name);
        QTest::keyClicks(form->amountInput()->lineEdit(), amount);
        choose(form->directionChoice(), direction);
        if (!branch.isEmpty())
            choose(form->branchChoice(), branch);
        return form;
    }

    // Picks the entry `id` of a drop-down as a user would.
    static void choose(widget::SDropDown *dropDown, const QString &id)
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

    // Saves the form and answers the confirmation with "onayla".
    void saveAndConfirm(PaymentTypeFormDialog *form)
    {
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        auto *confirm =
            waitForTopLevel<widget::ConfirmDialog>(QStringLiteral("paymentTypeConfirm"));
        QVERIFY(confirm);
        QCOMPARE(confirm->confirmButton()->text(), Lang::txt(QStringLiteral("onayla")));
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
    }

private slots:
    void init() { m_notices.clear(); }
    void cleanup()
    {
        m_window.reset();
        m_app.reset();
        m_theme.reset();
    }

    void wholeAmounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("kurus");
        QTest::addColumn<int>("error");
        const int none = int(WholeAmountError::None);
        QTest::newRow("whole") << "150" << qint64(15000) << none;
        QTest::newRow("zero") << "0" << qint64(0) << none;
        QTest::newRow("blanks around") << " 42 " << qint64(4200) << none;
        QTest::newRow("zero kurus") << "150,00" << qint64(15000) << none;
        QTest::newRow("grouped") << "1.500,00" << qint64(150000) << none;
        QTest::newRow("comma fraction") << "150,5" << qint64(-1) << int(WholeAmountError::NotWhole);
        QTest::newRow("point fraction") << "150.5" << qint64(-1) << int(WholeAmountError::NotWhole);
        QTest::newRow("three decimals")
            << "1,505" << qint64(-1) << int(WholeAmountError::Ambiguous);
        QTest::newRow("letters") << "yüz" << qint64(-1) << int(WholeAmountError::NotANumber);
        QTest::newRow("negative") << "-5" << qint64(-1) << int(WholeAmountError::Negative);
        QTest::newRow("empty") << "" << qint64(-1) << int(WholeAmountError::Empty);
    }
    void wholeAmounts()
    {
        QFETCH(QString, text);
        QFETCH(qint64, kurus);
        QFETCH(int, error);
        const finans::WholeAmountReading reading = finans::readWholeAmount(text);
        QCOMPARE(int(reading.error), error);
        QCOMPARE(reading.amount ? reading.amount->kurus() : qint64(-1), kurus);
        QCOMPARE(finans::wholeAmountErrorMessage(reading.error).isEmpty(), error == none());
    }

    // The fault: "150,5" is refused beside the amount field and nothing is sent; blank
    // fields and a missing branch are refused as required; the name goes out as typed.
    void formRefusesBeforeSending()
    {
        signIn(Staff::admin(), false);
        StagedServer server;
        auto *notifier = new PaymentTypesNotifier;
        notifier->setCalls(server.calls());
        PaymentTypesPage *page = open(notifier);

        PaymentTypeFormDialog *form =
            fillCreateForm(page, QStringLiteral(" Havuz "), QStringLiteral("out"),
                           QStringLiteral("150,5"), QStringLiteral("subeMerkez"));
        QVERIFY(form);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QVERIFY(form->isVisible());
        QVERIFY(!form->amountError()->isHidden());
        QCOMPARE(form->amountError()->text(), Lang::txt(QStringLiteral("tutar_tam_sayi_olmali")));
        QVERIFY(noVisible(QStringLiteral("paymentTypeConfirm")));
        QVERIFY(server.saves.isEmpty());

        // Blank amount: the required-fields refusal, still nothing sent.
        page->notifier().amountInput()->clear();
        QVERIFY(form->amountError()->isHidden());
        QTest::keyClicks(form->amountInput()->lineEdit(), QStringLiteral("  "));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QCOMPARE(form->formError()->text(),
                 Lang::txt(QStringLiteral("lutfen_zorunlu_alanlari_doldurun")));
        QVERIFY(server.saves.isEmpty());

        page->notifier().amountInput()->clear();
        QTest::keyClicks(form->amountInput()->lineEdit(), QStringLiteral("150"));
        saveAndConfirm(form);
        QTRY_VERIFY_WITH_TIMEOUT(noVisible(QStringLiteral("paymentTypeForm")), kLimit);
        QCOMPARE(server.saves.size(), 1);
        const PaymentTypeFields sent = server.saves.first().second;
        QCOMPARE(sent.name, QStringLiteral(" Havuz "));
        QCOMPARE(sent.direction, QStringLiteral("out"));
        QCOMPARE(sent.branch, QStringLiteral("subeMerkez"));
        QCOMPARE(sent.amount.kurus(), qint64(15000));

        // No branch chosen: refused as required.
        form = fillCreateForm(page, QStringLiteral("Kantin"), QStringLiteral("in"),
                              QStringLiteral("10"), QString());
        QVERIFY(form);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QCOMPARE(form->formError()->text(),
                 Lang::txt(QStringLiteral("lutfen_zorunlu_alanlari_doldurun")));
        QCOMPARE(server.saves.size(), 1);
        QTest::mouseClick(form->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(noVisible(QStringLiteral("paymentTypeForm")), kLimit);
        // Cancelling empties the form: the next one starts blank, as income.
        QVERIFY(notifier->nameInput()->text().isEmpty());
        QCOMPARE(notifier->direction(), QStringLiteral("in"));
    }

    // Refused: the dialog stays with its values and the server's words; then accepted with a
    // reload that fails: reported as saved, the form cleared, the failed list offered to retry.
    void refusedSaveKeepsTheDialogAcceptedSaveStaysSaved()
    {
        signIn(Staff::admin(), false);
        StagedServer server;
        server.refuseSaveWith = QStringLiteral("Şube bulunamadı.");
        auto *notifier = new PaymentTypesNotifier;
        notifier->setCalls(server.calls());
        PaymentTypesPage *page = open(notifier);

        PaymentTypeFormDialog *form =
            fillCreateForm(page, QStringLiteral("Havuz"), QStringLiteral("in"),
                           QStringLiteral("75"), QStringLiteral("subeAtashr"));
        QVERIFY(form);
        saveAndConfirm(form);
        QTRY_COMPARE_WITH_TIMEOUT(server.saves.size(), 1, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!form->isSaving(), kLimit);
        QVERIFY(form->isVisible());
        QCOMPARE(form->nameInput()->lineEdit()->text(), QStringLiteral("Havuz"));
        QCOMPARE(form->amountInput()->lineEdit()->text(), QStringLiteral("75"));
        QCOMPARE(notifier->branchId(), QStringLiteral("subeAtashr"));
        const QString refusal = Lang::txt(QStringLiteral("islem_tipi_eklenirken__hata")) +
                                QStringLiteral(":Şube bulunamadı.");
        QCOMPARE(form->formError()->text(), refusal);
        QVERIFY(m_notices.contains(Notice(refusal, true)));

        server.refuseSaveWith.reset();
        server.listFails = true;
        m_notices.clear();
        saveAndConfirm(form);
        QTRY_VERIFY_WITH_TIMEOUT(noVisible(QStringLiteral("paymentTypeForm")), kLimit);
        QCOMPARE(server.saves.size(), 2);
        QCOMPARE(m_notices.value(0),
                 Notice(Lang::txt(QStringLiteral("islem_tipi_eklendi")), false));
        QVERIFY(notifier->nameInput()->text().isEmpty());
        QVERIFY(notifier->amountInput()->text().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(page->shownPanel(), page->errorPanel(), kLimit);
        QCOMPARE(page->errorLabel()->text(), QStringLiteral("Sunucu meşgul"));

        server.listFails = false;
        server.list = {paymentType("t1", "Havuz", "in", 75)};
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->shownPanel(), page->listPanel(), kLimit);
        QCOMPARE(page->cards().size(), 1);
    }

    // An earlier, slower list reply loses to a later one; an empty list is the empty panel.
    void latestLoadWinsAndEmptyIsEmpty()
    {
        signIn(Staff::admin(), false);
        AnswerHold hold;
        int calls = 0;
        auto *notifier = new PaymentTypesNotifier;
        notifier->setCalls({.list = [&hold, &calls] {
            if (++calls == 1) {
                hold.holdNext();
                return hold.pass(reply(listOf({paymentType("old", "Eski", "in", 1)})));
            }
            return reply(listOf({}));
        }});
        PaymentTypesPage *page = open(notifier, false);
        page->start();
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), kLimit);
        QVERIFY(!page->progressBar()->isHidden());
        auto second = awaitOutcome(ended(notifier->getPaymentTypes()));
        QVERIFY(second.finished);
        hold.release();
        QVERIFY(notifier->paymentTypes().isEmpty());
        QCOMPARE(page->shownPanel(), page->emptyPanel());
        QVERIFY(page->progressBar()->isHidden());
    }

    void cardsAndPermission()
    {
        signIn(Staff(), false);
        StagedServer server;
        server.list = {paymentType("t1", "Dolap Kirası", "in", 250),
                       paymentType("t2", "Elektrik", "out", 15000)};
        auto *notifier = new PaymentTypesNotifier;
        notifier->setCalls(server.calls());
        PaymentTypesPage *page = open(notifier);
        QVERIFY(!page->createButton());
        QCOMPARE(page->cards().size(), 2);
        QCOMPARE(page->cards().at(0)->amountLabel()->text(), QStringLiteral("250"));
        QCOMPARE(page->cards().at(1)->amountLabel()->text(), QStringLiteral("15000"));
        for (PaymentTypeCard *card : page->cards())
            QVERIFY(!card->editButton() && !card->deleteButton());
        QVERIFY(page->cards().at(0)->findChild<QWidget *>(QStringLiteral("typeArrowIn")));
        QVERIFY(page->cards().at(1)->findChild<QWidget *>(QStringLiteral("typeArrowOut")));
    }

    // Over the stand-in: create, edit (by its identifier), delete.
    void createEditDeleteOnTheStandin()
    {
        signIn(Staff::admin(), true);
        PaymentTypesPage *page = open(new PaymentTypesNotifier);
        const int seeded = int(page->cards().size());
        QVERIFY(seeded > 0);

        PaymentTypeFormDialog *form =
            fillCreateForm(page, QStringLiteral("Sauna"), QStringLiteral("in"),
                           QStringLiteral("120"), QStringLiteral("subeMerkez"));
        QVERIFY(form);
        saveAndConfirm(form);
        QTRY_VERIFY_WITH_TIMEOUT(noVisible(QStringLiteral("paymentTypeForm")), kLimit);
        QTRY_COMPARE_WITH_TIMEOUT(page->cards().size(), seeded + 1, kLimit);
        PaymentTypeCard *sauna = nullptr;
        for (PaymentTypeCard *card : page->cards()) {
            if (card->record().value(QStringLiteral("name")).toString() == QStringLiteral("Sauna"))
                sauna = card;
        }
        QVERIFY(sauna);
        QCOMPARE(sauna->amountLabel()->text(), QStringLiteral("120"));
        QCOMPARE(sauna->record().value(QStringLiteral("standartYon")).toString(),
                 QStringLiteral("in"));

        // The edit form starts from the record and updates it by its identifier.
        QTest::mouseClick(sauna->editButton(), Qt::LeftButton);
        form = waitForTopLevel<PaymentTypeFormDialog>();
        QVERIFY(form);
        QCOMPARE(form->nameInput()->lineEdit()->text(), QStringLiteral("Sauna"));
        QCOMPARE(form->amountInput()->lineEdit()->text(), QStringLiteral("120"));
        QCOMPARE(form->branchChoice()->currentEntry()->objectId, QStringLiteral("subeMerkez"));
        page->notifier().amountInput()->clear();
        QTest::keyClicks(form->amountInput()->lineEdit(), QStringLiteral("135"));
        choose(form->directionChoice(), QStringLiteral("out"));
        saveAndConfirm(form);
        QTRY_VERIFY_WITH_TIMEOUT(noVisible(QStringLiteral("paymentTypeForm")), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(
            !page->notifier().isLoading() && page->cards().size() == seeded + 1, kLimit);
        for (PaymentTypeCard *card : page->cards()) {
            if (card->record().value(QStringLiteral("name")).toString() ==
                QStringLiteral("Sauna")) {
                sauna = card;
                QCOMPARE(card->amountLabel()->text(), QStringLiteral("135"));
                QCOMPARE(card->record().value(QStringLiteral("standartYon")).toString(),
                         QStringLiteral("out"));
            }
        }

        QTest::mouseClick(sauna->deleteButton(), Qt::LeftButton);
        auto *confirm =
            waitForTopLevel<widget::ConfirmDialog>(QStringLiteral("paymentTypeDeleteConfirm"));
        QVERIFY(confirm);
        QCOMPARE(confirm->confirmButton()->text(), Lang::txt(QStringLiteral("sil")));
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            m_notices.contains(Notice(Lang::txt(QStringLiteral("islem_tipi_silindi")), false)),
            kLimit);
        QTRY_COMPARE_WITH_TIMEOUT(page->cards().size(), seeded, kLimit);
    }

    // The cards fit the window at a laptop and a narrow width; in Arabic the amount is at the
    // left end and the arrow at the right. Renders go to STRAVON_RENDER_DIR when it is set.
    void facesAtWindowSizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::newRow("1366x768 tr") << QSize(1366, 768) << QStringLiteral("tr");
        QTest::newRow("700x900 tr") << QSize(700, 900) << QStringLiteral("tr");
        QTest::newRow("700x900 ar") << QSize(700, 900) << QStringLiteral("ar");
    }
    void facesAtWindowSizes()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        signIn(Staff::admin(), true);
        const testsupport::LanguageScope languageScope(language);
        const bool rightToLeft = languageScope.rightToLeft();
        PaymentTypesPage *page = open(new PaymentTypesNotifier);
        m_window->resize(size);
        QTest::qWait(50);
        auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("paymentTypeScroll"));
        QVERIFY(scroll);
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        QVERIFY(!page->cards().isEmpty());
        PaymentTypeCard *card = page->cards().first();
        const QRect amount = card->amountLabel()->geometry();
        const QRect name = card->findChild<QLabel *>(QStringLiteral("typeName"))->geometry();
        QVERIFY(rightToLeft ? amount.right() < name.left() : name.right() < amount.left());
        QVERIFY(card->geometry().right() <= scroll->viewport()->width());

        const QString renders = qEnvironmentVariable("STRAVON_RENDER_DIR");
        if (!renders.isEmpty()) {
            QDir().mkpath(renders);
            m_window->grab().save(QStringLiteral("%1/payment-types-%2x%3-%4.png")
                                      .arg(renders)
                                      .arg(size.width())
                                      .arg(size.height())
                                      .arg(language));
            QTest::mouseClick(card->editButton(), Qt::LeftButton);
            if (auto *form = waitForTopLevel<PaymentTypeFormDialog>()) {
                page->notifier().amountInput()->setText(QStringLiteral("150,5"));
                QTest::mouseClick(form->saveButton(), Qt::LeftButton);
                QTest::qWait(50);
                form->grab().save(QStringLiteral("%1/payment-types-form-%2x%3-%4.png")
                                      .arg(renders)
                                      .arg(size.width())
                                      .arg(size.height())
                                      .arg(language));
                form->reject();
            }
            QTRY_VERIFY_WITH_TIMEOUT(noVisible(QStringLiteral("paymentTypeForm")), kLimit);
        }
    }

    // The server's rules, whatever a client sends.
    void serverRules()
    {
        signIn(Staff::admin(), true);
        finans::PaymentTypesApi api;
        const auto fields = [](const char *direction, const char *branch, qint64 kurus) {
            PaymentTypeFields fields;
            fields.name = QStringLiteral("Deneme");
            fields.direction = QString::fromLatin1(direction);
            fields.branch = QString::fromLatin1(branch);
            fields.amount = core::Money::fromKurus(kurus);
            return fields;
        };
        const QList<std::tuple<const char *, PaymentTypeFields, QString>> refusals{
            {"fraction", fields("in", "subeMerkez", 15050),
             QStringLiteral("Tutar tam sayı olmalıdır.")},
            {"direction", fields("gelir", "subeMerkez", 100), QString()},
            {"branch", fields("in", "subeYok", 100), QStringLiteral("Şube bulunamadı.")},
            {"no branch", fields("in", "", 100), QString()},
        };
        for (const auto &[what, sent, text] : refusals) {
            auto refused = awaitOutcome(api.createPaymentType(sent));
            QVERIFY2(refused.value && !refused.value->success, what);
            if (!text.isEmpty())
                QCOMPARE(refused.value->message.value_or(QString()), text);
            else
                QVERIFY2(!refused.value->message.value_or(QString()).isEmpty(), what);
        }
        // The quick-add dialog sends the amount as text; a whole one is taken.
        auto quick = awaitOutcome(
            finans::ExtraPaymentTypeApi().addExtraType(fields("out", "subeMerkez", 20000)));
        QVERIFY(quick.value && quick.value->success);
        auto missing = awaitOutcome(
            api.updatePaymentType(QStringLiteral("tipYok"), fields("in", "subeMerkez", 100)));
        QVERIFY(missing.value && !missing.value->success);

        // Reading needs a staff user; changing needs "odemeTipDuzenle".
        m_app->signIn(Staff(), {.userId = StandinFixture::kStaffUserId});
        auto read = awaitOutcome(api.getPaymentTypes());
        QVERIFY(read.value && read.value->success);
        QVERIFY(!read.value->results.isEmpty());
        QVERIFY(read.value->results.first().toObject().contains(QStringLiteral("standartYon")));
        auto change = awaitOutcome(api.deletePaymentType(QStringLiteral("tipKira")));
        QVERIFY(change.value && !change.value->success);
    }

private:
    static int none() { return int(WholeAmountError::None); }
};

QTEST_MAIN(TestFinansPaymentTypes)
#include "tst_finans_payment_types.moc"
