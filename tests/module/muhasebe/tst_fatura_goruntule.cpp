// The invoice view against the stand-in: a draft's lines in its currency, a line corrected
// (a decimal comma read as such, the amount capped at its maximum), the last line kept, a missing
// order line added, a refused party choice put back, a party added in the form and chosen at
// once, the party check blocking the sending, an e-invoice sent once and moved on, a zero-VAT
// e-archive draft that needs its exemption reason, the PDF fetched with the session, and a reply
// without an invoice shown as not found. With STRAVON_RENDER_DIR set the layout case writes its
// screens.

#include "module/muhasebe/view/page/fatura/fatura_bilgi_form.h"
#include "module/muhasebe/view/page/fatura/fatura_goruntule.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace muhasebe;
using testsupport::SignedInApp;
using testsupport::Staff;

class TestFaturaGoruntule : public QObject
{
    Q_OBJECT
    std::unique_ptr<SignedInApp> m_app;

    // Returns a page that is shown and has finished its first load, whichever view that load led
    // to. The caller owns it, and as a local it is destroyed before cleanup() stops the server.
    std::unique_ptr<FaturaGoruntule> open(const QString &id)
    {
        auto page = std::make_unique<FaturaGoruntule>(id);
        // Answers each confirmation with yes, so that a deletion runs through instead of waiting
        // for a dialog nobody will click.
        page->setConfirm([](QWidget *, QString) -> QCoro::Task<bool> { co_return true; });
        page->resize(1366, 768);
        page->show();
        // The QTRY_ macros leave the function with a plain return when they fail, which doesn't
        // compile in a function that returns a value, hence the void lambda. A timeout is recorded
        // as a failure, but the page is still returned.
        [&] { QTRY_VERIFY(page->view() != FaturaGoruntule::View::Loading); }();
        return page;
    }
    // Fetches the invoice again and waits for the reply, so the checks after it see what the
    // server holds and not what the page has kept.
    static void reload(FaturaGoruntule &page) { QCoro::waitFor(page.load()); }
    // A missing label gives an empty text, so the comparison in the caller fails instead of a null
    // pointer being followed.
    static QString text(FaturaGoruntule &page, const char *name)
    {
        auto *l = page.findChild<QLabel *>(QString::fromLatin1(name));
        return l ? l->text() : QString();
    }
    // Looks the dialog up anew on each try, since it may not exist yet when the wait begins, and
    // needs it visible too. After a timeout the result may be null.
    QDialog *waitDialog(QWidget *parent, const char *name)
    {
        QDialog *dialog = nullptr;
        [&] {
            QTRY_VERIFY((dialog = parent->findChild<QDialog *>(QString::fromLatin1(name))) &&
                        dialog->isVisible());
        }();
        return dialog;
    }

private slots:
    // Starts a new server for each case, so a draft sent or corrected in one case is untouched in
    // the next.
    void init()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }
    void cleanup() { m_app.reset(); }

    // Covers how a draft is presented: lines, total, currency sign, party check and direction. A
    // second draft in another currency follows, so a fixed sign would be noticed.
    void draftInItsCurrency()
    {
        auto page = open("faturaTaslakEF1");
        QCOMPARE(page->view(), FaturaGoruntule::View::Invoice);
        QVERIFY(page->isDraft());
        QCOMPARE(page->lineModel()->rowCount(), 2);
        {
            // The line model keeps the item-model contract when its lines are replaced.
            FaturaKalemModel *lines = page->lineModel();
            // The tester follows the model's signals and fails the case if they don't match its
            // rows. The steps below shrink the list from two lines to one, empty it and fill it
            // again.
            QAbstractItemModelTester tester(lines,
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
            // A copy, because the first setLines() replaces the lines the model holds and the last
            // step needs the original two.
            const QList<QJsonObject> shown = lines->lines();
            lines->setLines(shown.mid(0, 1), QStringLiteral("TRY"), true);
            QCOMPARE(lines->rowCount(), 1);
            lines->setLines({}, QStringLiteral("TRY"), true);
            QCOMPARE(lines->rowCount(), 0);
            lines->setLines(shown, QStringLiteral("TRY"), true);
            QCOMPARE(lines->rowCount(), 2);
        }
        // Amounts are in Turkish notation: the dot groups thousands and the comma starts the
        // decimals, so this is 1365.
        QVERIFY(text(*page, "genel_toplam").startsWith(QStringLiteral("1.365,00")));
        QVERIFY(text(*page, "genel_toplam").contains(QStringLiteral("₺")));
        // An empty party check means that nothing is wrong with the chosen party, and it goes with
        // an enabled send button.
        QVERIFY(page->partyCheck().isEmpty());
        QVERIFY(page->sendButton() && page->sendButton()->isEnabled());
        bool direction = false;
        // Searches all labels for the composed text, as it is found by its content and not by an
        // object name.
        for (const QLabel *l : page->findChildren<QLabel *>())
            direction = direction || l->text() == core::Lang::txt(QStringLiteral("yön")) +
                                                      QStringLiteral(": ") +
                                                      core::Lang::txt(QStringLiteral("satis"));
        QVERIFY(direction);

        auto foreign = open("faturaTaslakEA1");
        QVERIFY(text(*foreign, "genel_toplam").startsWith(QStringLiteral("370,00")));
        QVERIFY(text(*foreign, "genel_toplam").contains(QStringLiteral("$")));
        // The sign must reach the line amounts as well, which come from the model's role and not
        // from the total's label.
        QVERIFY(foreign->lineModel()
                    ->index(0)
                    .data(FaturaKalemModel::AmountRole)
                    .toString()
                    .contains(QStringLiteral("$")));
    }

    void notFound()
    {
        auto page = open("yok");
        QCOMPARE(page->view(), FaturaGoruntule::View::NotFound);
        QVERIFY(page->findChild<QWidget *>("faturaBulunamadi")->isVisible());
    }

    void successWithoutAnInvoiceIsNotFound()
    {
        FaturaGoruntule page("x", [](QString) -> QCoro::Task<core::RestResult> {
            core::RestResult reply = core::RestResult::ok();
            reply.result =
                QJsonObject{{"items", QJsonArray()}, {"fatura", QJsonObject{{"objectId", "x"}}}};
            co_return reply;
        });
        QTRY_COMPARE(page.view(), FaturaGoruntule::View::NotFound);
    }

    // Walks one edit through its limits: too much is capped while typing, zero is refused with the
    // editor left open, and a valid amount closes it. editAmount() returns null when no line is
    // being edited, which is how the case tells the two states apart.
    void correctALine()
    {
        auto page = open("faturaTaslakEF1");
        page->startEdit(0);
        QVERIFY(page->editAmount());
        page->editAmount()->clear();
        // Typed key by key, as a user would. The text ends at the line's maximum of 1.500,00 and
        // is already formatted.
        QTest::keyClicks(page->editAmount(), QStringLiteral("1600"));
        QCOMPARE(page->editAmount()->text(), QStringLiteral("1.500,00"));
        page->editAmount()->setText(QStringLiteral("0"));
        QCoro::waitFor(page->saveEdit());
        // The editor is still there, so the zero was refused and the user can correct it.
        QVERIFY(page->editAmount());
        // The comma must be read as the decimal sign. If it were dropped, the line would be saved
        // with 125 and not 12.5.
        page->editAmount()->setText(QStringLiteral("12,5"));
        page->editQuantity()->setText(QStringLiteral("2"));
        QCoro::waitFor(page->saveEdit());
        QVERIFY(!page->editAmount());
        const QJsonObject line = page->lineModel()->lines().first();
        QCOMPARE(line.value("total").toDouble(), 12.5);
        QCOMPARE(line.value("quantity").toDouble(), 2.0);
        // The page's total follows the corrected line, down from 1.365,00 when the draft was
        // opened.
        QVERIFY(text(*page, "genel_toplam").startsWith(QStringLiteral("177,50")));
    }

    // An invoice can't lose its only line, even when the deletion has been confirmed.
    void theLastLineIsKept()
    {
        auto page = open("faturaTaslakKagit");
        QCoro::waitFor(page->deleteLine(0));
        // Reloading matters here: a line removed on the server but still shown in the page would
        // otherwise pass.
        reload(*page);
        QCOMPARE(page->lineModel()->rowCount(), 1);
        auto two = open("faturaTaslakFis");
        QCoro::waitFor(two->deleteLine(0));
        QCOMPARE(two->lineModel()->rowCount(), 1);
    }

    // Two calls must change nothing before the third one adds the line: one with nothing selected,
    // and one with the line selected but an amount of zero.
    void addAMissingLine()
    {
        auto page = open("faturaTaslakEF1");
        QCoro::waitFor(page->addMissingLines());
        QCOMPARE(page->lineModel()->rowCount(), 2);
        page->setMissingSelected("sipMuhKalem3", true);
        page->missingAmount("sipMuhKalem3")->setText("0");
        QCoro::waitFor(page->addMissingLines());
        QCOMPARE(page->lineModel()->rowCount(), 2);
        page->missingAmount("sipMuhKalem3")->setText("800");
        QCoro::waitFor(page->addMissingLines());
        QCOMPARE(page->lineModel()->rowCount(), 3);
        // The old total of 1.365,00 plus the 800 entered for the added line gives 2.165,00.
        QVERIFY(text(*page, "genel_toplam").startsWith(QStringLiteral("2.165,00")));
    }

    // The server refuses this party, so after the call the page must show the one chosen before.
    // Keeping the new choice on screen would show a party the invoice doesn't have.
    void refusedChoiceIsPutBack()
    {
        auto page = open("faturaTaslakEF1");
        QCoro::waitFor(page->chooseParty(QJsonObject{{"objectId", "fbDemoAS"}, {"name", "Demo"}}));
        QCOMPARE(page->selectedParty()->value("objectId").toString(), QStringLiteral("fbAyse"));
    }

    // Choosing a party that lacks what an e-invoice needs is allowed, but it disables sending
    // until the check is satisfied.
    void partyCheckBlocksSending()
    {
        auto page = open("faturaTaslakEF1");
        QDialog *chooser = page->openPartyChooser();
        // The party the invoice uses can't be deleted from the chooser, so it has no such button,
        // while another party in the list has one.
        QVERIFY(!chooser->findChild<QPushButton *>("sil_fbAyse"));
        QVERIFY(chooser->findChild<QPushButton *>("sil_fbAyseEv"));
        chooser->findChild<QPushButton *>("sec_fbAyseEv")->click();
        // The click only starts the change, so the case polls until the invoice itself carries the
        // new id, and reads the selection and the check after that.
        QTRY_COMPARE(page->fatura().value("faturaBilgisiId").toString(),
                     QStringLiteral("fbAyseEv"));
        QCOMPARE(page->selectedParty()->value("objectId").toString(), QStringLiteral("fbAyseEv"));
        QVERIFY(!page->partyCheck().isEmpty());
        // The label's name is built from the key of the failed check, here the e-mail.
        QVERIFY(page->findChild<QLabel *>("partyCheck_email"));
        QVERIFY(!page->sendButton()->isEnabled());
    }

    // The party is created through the real form inside the page's dialog. After the save the case
    // chooses nothing: the page has to select the new party on its own.
    void addAPartyChosenAtOnce()
    {
        auto page = open("faturaTaslakEF1");
        page->openPartyForm(std::nullopt);
        QDialog *dialog = waitDialog(page.get(), "faturaBilgisiFormu");
        auto *form = dialog->findChild<FaturaBilgiEkleGuncelleWidget *>();
        form->field("name")->setText("Can");
        form->field("receiverPersonSurName")->setText("Demir");
        form->field("identificationNumber")->setText("10000000146");
        form->field("receiverStreet")->setText("Kuşdili Cd.");
        form->field("receiverDistrict")->setText("Kadıköy");
        form->field("receiverCity")->setText("İstanbul");
        // Closing may delete the dialog, and a QPointer turns null when that happens. Reading the
        // plain pointer below could touch freed memory, so the wait accepts both a deleted and a
        // hidden dialog.
        QPointer<QDialog> guard(dialog);
        QCoro::waitFor(form->save());
        QTRY_VERIFY(!guard || !guard->isVisible());
        QTRY_COMPARE(page->selectedParty()->value("name").toString(), QStringLiteral("Can"));
    }

    // Follows an e-invoice from the draft through sending and approval to its PDF. The steps build
    // on each other: the PDF button is there only once the draft has been sent, and the approved
    // status appears only after a reload.
    void sendAnEInvoiceOnce()
    {
        auto page = open("faturaTaslakEF1");
        QDialog *dialog = page->openSending();
        auto *send = dialog->findChild<QPushButton *>("gonder");
        // The button isn't necessarily enabled when the dialog opens, and a click on a disabled
        // button does nothing, so the case waits first.
        QTRY_VERIFY(send->isEnabled());
        // The list of exemption reasons is absent for this draft, in contrast to the zero-VAT
        // draft in the next case.
        QVERIFY(!dialog->findChild<QComboBox *>("istisnalar"));
        dialog->findChild<QCheckBox *>("temel")->click();
        QVERIFY(dialog->findChild<QLabel *>("senaryoUyari")->text().contains("reddedilemez"));
        QSignalSpy loaded(page.get(), &FaturaGoruntule::loaded);
        send->click();
        // The second click follows with no event loop in between, so it arrives before the first
        // sending has ended. The request count below must still be one, as a second request would
        // send the invoice twice.
        send->click();
        QTRY_VERIFY(!page->isDraft());
        QCOMPARE(m_app->standin().requestCount("e-fatura-gonder/faturaTaslakEF1", "POST"), 1);
        // Status 20 is shown to the user as "Kuyruk", and the profile "0" is the result of ticking
        // the box above.
        QCOMPARE(page->fatura().value("eFaturaStatus").toInt(), 20);
        QCOMPARE(page->fatura().value("invoiceProfileType").toString(), QStringLiteral("0"));
        QCOMPARE(text(*page, "faturaDurumu"), QStringLiteral("Kuyruk"));
        QVERIFY(page->findChild<QPushButton *>("pdfGoruntule"));
        // Once sent, the invoice can no longer be deleted, so the button for it is gone.
        QVERIFY(!page->findChild<QPushButton *>("faturayiSil"));

        // Moves the invoice to status 60 on the server behind the page's back, the way a status
        // changes without any action by the user. The page learns of it only through the reload
        // that follows.
        testsupport::StandinClient control;
        QCOMPARE(control
                     .postNow(m_app->standin().controlUrl("muhasebe-efatura-durum"),
                              {{"accountNo", testsupport::StandinFixture::kDemoAccountNo},
                               {"faturaId", "faturaTaslakEF1"},
                               {"eFaturaStatus", 60}})
                     .status,
                 200);
        reload(*page);
        QCOMPARE(text(*page, "faturaDurumu"), QStringLiteral("Onaylandı"));

        // openPdf() comes before savePdf(): the first fetches the document and shows it, the
        // second writes it to the given path.
        QDialog *pdfDialog = QCoro::waitFor(page->openPdf());
        QVERIFY(pdfDialog);
        const QString saved = QDir::temp().filePath(QStringLiteral("muhasebe-fatura-test.pdf"));
        QVERIFY(page->savePdf(saved));
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Checks the signature at the start of the file, so an error reply saved under a .pdf name
        // would not pass.
        QVERIFY(file.readAll().startsWith("%PDF-"));
        file.remove();
        pdfDialog->close();

        EfaturaGidenApi api;
        const PdfBytes pdf = QCoro::waitFor(
            api.pdfIndir("faturaTaslakEF1", page->fatura().value("eInvoiceId").toString()));
        QVERIFY(!pdf.error);
        QVERIFY(pdf.bytes.startsWith("%PDF-"));
        // The invoice exists but the second id doesn't belong to it, so the download must fail:
        // both ids have to fit together.
        const PdfBytes wrong = QCoro::waitFor(api.pdfIndir("faturaTaslakEF1", "baska"));
        QVERIFY(wrong.error);
    }

    // An invoice without VAT has to state why. The dialog offers the reasons, refuses to send
    // while none is chosen, and passes the chosen one's code on with the invoice.
    void zeroVatNeedsItsReason()
    {
        auto page = open("faturaTaslakEA1");
        QDialog *dialog = page->openSending();
        auto *send = dialog->findChild<QPushButton *>("gonder");
        QTRY_VERIFY(send->isEnabled());
        auto *reasons = dialog->findChild<QComboBox *>("istisnalar");
        QVERIFY(reasons);
        QCOMPARE(reasons->count(), 4);
        // Clicked with the selection the dialog opened with, which doesn't count as a reason. The
        // draft stays a draft and the dialog stays open for the choice.
        send->click();
        QVERIFY(page->isDraft());
        QVERIFY(dialog->isVisible());
        // The second entry, index 1, is the one that gives code 301 in the sent invoice.
        reasons->setCurrentIndex(1);
        send->click();
        QTRY_VERIFY(!page->isDraft());
        QCOMPARE(page->fatura().value("vatExemptionReasonCode").toString(), QStringLiteral("301"));
        QCOMPARE(page->fatura().value("invoiceType").toString(), QStringLiteral("3"));
    }

    void layout_data() { testsupport::addScreenRows(); }
    // Shows the page at each size and language with a line being edited, the state in which the
    // line list and the editor must both fit.
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        const testsupport::LanguageScope scope(language);
        auto page = open("faturaTaslakEF1");
        page->resize(size);
        reload(*page);
        // The edit starts after the reload, so it works on the lines the page has just fetched.
        page->startEdit(0);
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QTRY_VERIFY(page->lineList()->isVisible() && page->editAmount()->isVisible());
        // Size and language are part of the file name, so the rows don't overwrite each other's
        // pictures.
        if (const QString renders = testsupport::renderDir(); !renders.isEmpty()) {
            page->grab().save(renders + QStringLiteral("/fatura-goruntule-%1x%2-%3.png")
                                            .arg(size.width())
                                            .arg(size.height())
                                            .arg(language));
        }
    }
};

// Supplies main() for this test program. The include after it brings in the meta-object code that
// lets Qt Test find the slots of the class.
QTEST_MAIN(TestFaturaGoruntule)
#include "tst_fatura_goruntule.moc"
