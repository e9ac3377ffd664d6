// The member's documents on the profile, over the stand-in: the counts and the search by name,
// the create dialog's checks, its wait for the server (a refusal keeps every value and shows
// the message; the dialog closed before sending and lost them), the unticked alert sent with an
// empty date and message (a hidden date and an earlier message went with it), and, as a new user
// would go: a document with an uploaded PDF viewed from its card, found in the alerts report,
// its alert confirmed with nothing sent and deleted; a document without an upload among those
// missing a file. The uploaded file shown in the form by name or thumbnail, a refusal in sight
// however the form is scrolled, the special code required by the form and the server alike, and
// the cards past their end date marked as the expired report lists them. Screens at 1366 x 768,
// 700 x 900 and in Arabic.

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "media/pdf/pdf_view_page.h"
#include "module/evraktakip/model/evrak_rules.h"
#include "module/evraktakip/view/pages/profile/profil_evrak_islemleri.h"
#include "module/evraktakip/view/pages/rapor/evrak_raporlari.h"
#include "module/evraktakip/view/pages/widgets/evrak_dosya.h"
#include "page/record_list/record_card_delegate.h"
#include "page/record_list/record_list_model.h"
#include "page/record_list/record_list_notifier.h"
#include "report/model/report_row_model.h"
#include "support/await_within.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/visible_widgets.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"
#include "widget/theme_fixture.h"
#include "widget/upload/storage_upload_widget.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace evraktakip;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::visible;
using testsupport::waitVisible;

namespace {

// Milliseconds allowed for one wait. The waits return as soon as their condition holds, so a
// larger value lengthens only the runs that fail.
constexpr int kWait = 10000;
const QString kDemo = StandinFixture::kDemoAccountNo;

// Both flags are asked, so a list that was loaded before and is now being fetched again does not
// pass as ready.
bool loaded(ProfilEvrakIslemleri &page)
{
    return page.page()->notifier().isLoaded() && !page.page()->notifier().isLoading();
}

// The names in row order as the model holds them now, after any search. The position of a name is
// also its row, which the tests pass to actionArea and deleteArea; it has to be looked up again
// after the list changes.
QStringList shownNames(ProfilEvrakIslemleri &page)
{
    QStringList names;
    QAbstractItemModel *model = page.page()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0)
                     .data(recordlist::RecordListModel::RecordRole)
                     .toJsonObject()
                     .value("name")
                     .toString();
    return names;
}

// Looks in the server's own store, not in the page, so it proves what was really written. It gives
// the first document of that name among at most 1000 of the account, of whichever member, so a
// test needs a name of its own. Without a match it gives nullopt, which the tests use to prove
// that nothing was written.
std::optional<standin::Record> documentNamed(StandinFixture &standin, const QString &name)
{
    for (const standin::Record &doc :
         standin.store().list(kDemo, QStringLiteral("Evrak"), {.limit = 1000})) {
        if (doc.fields.value("name").toString() == name)
            return doc;
    }
    return std::nullopt;
}

} // namespace

// A test signs in with start(), puts the member's page in a window with show(), waits for loaded()
// and opens the dialog with openForm(). init() and cleanup() run around every test and every data
// row, so each begins with a new theme and, through start(), a new signed-in app.
class TestProfilEvraklari : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;
    // Holds the page under test. Each show() puts a new window here, and the old one goes with
    // what is in it.
    std::unique_ptr<QWidget> m_window;
    // One temporary folder for the whole run, removed with the test object. Tests that write the
    // same name, such as "kimlik.png", overwrite each other's file.
    QTemporaryDir m_files;

    // Opens the documents page of one member in a window of the given size. A page from an earlier
    // call must not be used afterwards, since its window is replaced here.
    ProfilEvrakIslemleri *show(const QString &member, QSize size = {1366, 768})
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        // Without margins the page gets the full window, so the sizes the tests ask for are the
        // sizes the page is laid out in.
        layout->setContentsMargins(0, 0, 0, 0);
        auto *page = new ProfilEvrakIslemleri(core::ServerRecord("_User", {{"objectId", member}}));
        // The profile is a page of the window's navigator, where a PDF page is pushed.
        layout->addWidget(new core::Navigator(page, m_window.get()));
        m_window->show();
        return page;
    }
    //! Opens the dialog and answers its form once shown.
    EvrakForm *openForm(ProfilEvrakIslemleri &page)
    {
        // createEvrak lasts as long as the dialog is open, so it is started and not awaited;
        // awaiting it here would leave nobody to fill in the form. If no form shows up within
        // kWait the result is null, which the callers check before going on.
        core::fireAndForget(page.createEvrak(), "test dialog");
        return waitVisible<EvrakForm>(QStringLiteral("evrakForm"), kWait);
    }
    // Signs in as an administrator unless the test gives its own staff. Pages load from the
    // server, so this comes before show().
    void start(const QJsonObject &staff = Staff::admin())
    {
        m_app = SignedInApp::withServer(staff);
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }

private slots:
    void init() { m_theme = std::make_unique<ThemeFixture>(); }
    void cleanup()
    {
        // The picker is set for all upload widgets at once, and the tests give it lambdas that may
        // refer to their own local variables. It has to be emptied before the next test, or a
        // later upload would call into a test that has ended.
        widget::StorageUploadWidget::setFilePicker({});
        // Closes dialogs and viewers that a failed test may have left open, so the next test does
        // not find them by name. The main window is left out because it is destroyed right below.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget != m_window.get())
                widget->close();
        // Taken down in the reverse order of creation: the widgets go while the app and the theme
        // they use are still there.
        m_window.reset();
        m_app.reset();
        m_theme.reset();
    }

    // Both counts, the search over the names (case ignored), the special codes and templates
    // loaded beside the documents without the removed ones.
    void countsAndSearch()
    {
        start();
        ProfilEvrakIslemleri *page = show(QStringLiteral("musteri001"));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(*page), kWait);
        QCOMPARE(page->totalCount()->text(), QStringLiteral("2"));
        QCOMPARE(page->shownCount()->text(), QStringLiteral("2"));
        // The capitals find "Sağlık Raporu 2026". The shown count falls to 1 while the total stays
        // at 2, since the search narrows the list and not what was loaded.
        page->page()->searchController()->setText(QStringLiteral("SAĞ"));
        QTRY_COMPARE_WITH_TIMEOUT(shownNames(*page), QStringList{"Sağlık Raporu 2026"}, kWait);
        QCOMPARE(page->shownCount()->text(), QStringLiteral("1"));
        QCOMPARE(page->totalCount()->text(), QStringLiteral("2"));
        page->page()->searchController()->setText(QString());
        QTRY_COMPARE_WITH_TIMEOUT(page->shownCount()->text(), QStringLiteral("2"), kWait);
        // The codes and templates arrive on their own, apart from the documents, so a loaded list
        // does not mean they are there and they need a wait of their own.
        QTRY_VERIFY_WITH_TIMEOUT(!page->codes().isEmpty() && !page->templates().isEmpty(), kWait);
        for (const QJsonObject &code : page->codes())
            QVERIFY(!code.value("remove").toBool());
        QCOMPARE(page->codes().size(), 24);

        // A second member in a new window; "page" is not used from here on. This member has no
        // documents, so the count is 0 and the empty panel stands in place of the cards.
        ProfilEvrakIslemleri *empty = show(QStringLiteral("musteri007"));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(*empty), kWait);
        QCOMPARE(empty->totalCount()->text(), QStringLiteral("0"));
        QVERIFY(empty->page()->emptyPanel()->isVisible());
    }

    // The eye button shows a picture in the photo viewer; a document without a file opens
    // nothing. The keys of a record are listed in its own dialog.
    void viewersAndDetails()
    {
        start();
        ProfilEvrakIslemleri *page = show(QStringLiteral("musteri001"));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(*page), kWait);
        QWidget *cards = page->page()->listView()->viewport();
        // indexOf gives -1 when the name is missing, hence the check before it is used as a row.
        const int picture = int(shownNames(*page).indexOf("Sağlık Raporu 2026"));
        QVERIFY(picture >= 0);
        // The cards are painted in the list and have no button widgets, so the click goes to the
        // viewport at the centre of the area where the action is drawn.
        QTest::mouseClick(cards, Qt::LeftButton, {},
                          page->page()->actionArea(picture, page->parts()->viewAction()).center());
        QVERIFY(waitVisible<QWidget>(QStringLiteral("evrakPhotoViewer"), kWait));
        // The viewer is closed before the next click, so the details dialog opens over the page
        // again.
        visible<QWidget>(QStringLiteral("evrakPhotoViewer"))->close();
        QTest::mouseClick(
            cards, Qt::LeftButton, {},
            page->page()->actionArea(picture, page->parts()->detailsAction()).center());
        QWidget *keys = waitVisible<QWidget>(QStringLiteral("evrakTumAlanlar"), kWait);
        QVERIFY(keys);
        QStringList texts;
        for (const QLabel *label : keys->findChildren<QLabel *>())
            texts << label->text();
        // The dialog shows a record's keys and values as labels: "objectId" is a key and
        // "evrakBelge02" its value. "editable" must not be listed.
        QVERIFY(texts.contains("objectId") && texts.contains("evrakBelge02"));
        QVERIFY(!texts.contains("editable"));
        visible<QPushButton>(QStringLiteral("detayKapat"))->click();

        // Three values that no viewer opens: no file at all, a Word document, and one typed "pdf"
        // that has nothing but its type. The type alone is not enough to choose the PDF viewer.
        QCOMPARE(viewerOf(QJsonValue()), EvrakViewer::none);
        QCOMPARE(viewerOf(QJsonObject{{"type", "document"}, {"fileName", "a.docx"}}),
                 EvrakViewer::none);
        QCOMPARE(viewerOf(QJsonObject{{"type", "pdf"}}), EvrakViewer::none);
        QCOMPARE(openEvrakFile(page, QJsonValue()), EvrakViewer::none);
    }

    // The checks in order, each stopping the save with nothing sent.
    void formChecks()
    {
        start();
        ProfilEvrakIslemleri *page = show(QStringLiteral("musteri002"));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(*page), kWait);
        EvrakForm *form = openForm(*page);
        QVERIFY(form);
        // refusal() gives the text key of the first check that fails, or nullopt when the form may
        // be sent. Each step below mends one fault so that the next check in line comes up: name,
        // special code, alert date, alert message.
        QCOMPARE(form->refusal(), std::optional<QString>("evrak_adi_zorunlu"));
        page->formTexts().name->setText(QStringLiteral("   "));
        // A name of blanks counts as no name.
        QCOMPARE(form->refusal(), std::optional<QString>("evrak_adi_zorunlu"));
        page->formTexts().name->setText(QStringLiteral("Rapor"));
        QCOMPARE(form->refusal(), std::optional<QString>("ozel_kod_zorunlu"));
        form->chooseCode(QStringLiteral("evrakKod02"));
        QCOMPARE(form->refusal(), std::nullopt);
        // Ticking the alert makes its date and message required, so a form that was ready is
        // refused again.
        form->setAlert(true);
        QCOMPARE(form->refusal(), std::optional<QString>("uyari_tarihi_zorunlu"));
        form->setAlertDate(QDateTime(QDate(2027, 1, 5), QTime(0, 0)));
        QCOMPARE(form->refusal(), std::optional<QString>("uyari_mesaji_zorunlu"));
        page->formTexts().alertMessage->setText(QStringLiteral("Yenile"));
        QCOMPARE(form->refusal(), std::nullopt);
        // Unticked again, so that the missing name set below is the only thing that can stop the
        // save.
        form->setAlert(false);
        // The count is taken before the click and compared after it, which proves that the refused
        // save sent nothing for this member.
        const int before = m_app->standin().requestCount("olustur/musteri002");
        page->formTexts().name->clear();
        visible<QPushButton>(QStringLiteral("evrakKaydet"))->click();
        // Compared without waiting: the message is set within the click itself, as no server is
        // asked.
        QCOMPARE(form->messageLine()->text(), core::Lang::txt(QStringLiteral("evrak_adi_zorunlu")));
        QCOMPARE(m_app->standin().requestCount("olustur/musteri002"), before);
        // The upload goes to the member's folder under one encoded segment of the date-time.
        QVERIFY(form->uploadEndpoint().startsWith(u"evrak/musteri002/"));
        // The date-time contains a space and colons, which must arrive as %20 and %3A.
        QVERIFY(form->uploadEndpoint().contains(u"%20") && form->uploadEndpoint().contains(u"%3A"));
        // Two slashes give exactly three segments: "evrak", the member and the date-time. A slash
        // inside the date-time would add a folder.
        QCOMPARE(form->uploadEndpoint().count(u'/'), 2);
    }

    // The server refuses the code (removed meanwhile): the dialog stays with every value and the
    // message; once the code is back the same dialog saves, closes and the list shows it.
    void refusalKeepsTheDialog()
    {
        start();
        ProfilEvrakIslemleri *page = show(QStringLiteral("musteri002"));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(*page), kWait);
        EvrakForm *form = openForm(*page);
        QVERIFY(form);
        page->formTexts().name->setText(QStringLiteral("Veli İzni"));
        page->formTexts().description->setText(QStringLiteral("Yaz okulu"));
        form->chooseCode(QStringLiteral("evrakKod03"));
        form->setExpiryDate(QDateTime(QDate(2027, 6, 30), QTime(0, 0)));
        // Changed in the store behind the page's back, so the page still offers the code and the
        // form's own check lets it through. Only the server can refuse it.
        m_app->standin().store().update(kDemo, QStringLiteral("EvrakOzelKod"),
                                        QStringLiteral("evrakKod03"), {{"remove", true}});
        visible<QPushButton>(QStringLiteral("evrakKaydet"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_app->standin().requestCount("olustur/musteri002"), 1, kWait);
        // The form is disabled while the answer is awaited; enabled again with the message in
        // view, the refusal has been dealt with.
        QTRY_VERIFY_WITH_TIMEOUT(form->isEnabled() && form->messageLine()->isVisible(), kWait);
        // The sentence is the server's own and is shown as it came, not replaced by a general
        // error.
        QCOMPARE(form->messageLine()->text(), QStringLiteral("Özel kod bulunamadı."));
        QVERIFY(form->isVisible());
        // Texts, code and date are checked one by one, because the texts are held by the page and
        // the other two by the form's model; either could be lost without the other.
        QCOMPARE(page->formTexts().name->text(), QStringLiteral("Veli İzni"));
        QCOMPARE(page->formTexts().description->text(), QStringLiteral("Yaz okulu"));
        QCOMPARE(form->model().ozelKodId, QStringLiteral("evrakKod03"));
        QCOMPARE(form->model().expiryDate,
                 std::optional(QDateTime(QDate(2027, 6, 30), QTime(0, 0))));

        // The code is put back and the same dialog is sent again without touching a field, so the
        // second save can succeed only with the values it kept.
        m_app->standin().store().update(kDemo, QStringLiteral("EvrakOzelKod"),
                                        QStringLiteral("evrakKod03"), {{"remove", false}});
        visible<QPushButton>(QStringLiteral("evrakKaydet"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!visible<EvrakForm>(QStringLiteral("evrakForm")), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(shownNames(*page).contains("Veli İzni"), kWait);
        const std::optional<standin::Record> stored =
            documentNamed(m_app->standin(), QStringLiteral("Veli İzni"));
        QVERIFY(stored);
        // Local midnight goes out without a zone and without being shifted: 30 June stays 30 June.
        // A conversion to UTC could move the end date to the day before.
        QCOMPARE(stored->fields.value("expiryDate").toString(),
                 QStringLiteral("2027-06-30T00:00:00.000"));
    }

    // Ticked, dated and worded, then unticked: the document goes without an alert date or
    // message; the message stays typed for the next opening.
    void untickedAlertSendsNothingOfIt()
    {
        start();
        ProfilEvrakIslemleri *page = show(QStringLiteral("musteri002"));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(*page), kWait);
        EvrakForm *form = openForm(*page);
        QVERIFY(form);
        page->formTexts().name->setText(QStringLiteral("Uyarısız"));
        form->chooseCode(QStringLiteral("evrakKod01"));
        form->setAlert(true);
        form->setAlertDate(QDateTime(QDate(2027, 1, 5), QTime(0, 0)));
        page->formTexts().alertMessage->setText(QStringLiteral("Eski mesaj"));
        form->setAlert(false);
        // The model already leaves out the date and message while the alert is off, so the save
        // has nothing to filter.
        QCOMPARE(form->model().alertDate, std::nullopt);
        QCOMPARE(form->model().alertMessage, QString());
        visible<QPushButton>(QStringLiteral("evrakKaydet"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!visible<EvrakForm>(QStringLiteral("evrakForm")), kWait);
        const std::optional<standin::Record> stored =
            documentNamed(m_app->standin(), QStringLiteral("Uyarısız"));
        QVERIFY(stored);
        // The stored state is "disable". toString() gives an empty string for a missing key as
        // well, so the next two lines accept a document that has the fields empty or not at all.
        QCOMPARE(stored->fields.value("alertStatus").toString(), QStringLiteral("disable"));
        QCOMPARE(stored->fields.value("alertDate").toString(), QString());
        QCOMPARE(stored->fields.value("alertMessage").toString(), QString());
        QCOMPARE(stored->fields.value("status").toString(), QStringLiteral("waiting"));
        // The save makes the list load again; the second dialog is opened only when that has
        // ended.
        QTRY_VERIFY_WITH_TIMEOUT(loaded(*page), kWait);
        EvrakForm *again = openForm(*page);
        QVERIFY(again);
        QVERIFY(!again->alertOn());
        // The typed texts belong to the page, so the message outlives the dialog. The tick and the
        // code belong to the form and start afresh with each opening.
        QCOMPARE(page->formTexts().alertMessage->text(), QStringLiteral("Eski mesaj"));
        QCOMPARE(again->model().ozelKodId, QString());
    }

    // As a new user: a document with its PDF, viewed, in the alerts report, confirmed and
    // deleted; one without an upload among those missing a file.
    void documentWithAFileEndToEnd()
    {
        // A user with just these three rights and not an administrator: the profile page and the
        // two reports opened below must work with them alone.
        start(Staff()
                  .grant("evraktakip-profilEvraklari")
                  .grant("evraktakip-evrakUyarilari")
                  .grant("evraktakip-dosyasiEksikEvraklar"));
        const QString pdf = m_files.filePath(QStringLiteral("saglik.pdf"));
        {
            // The inner block matters: the PDF is finished only when painter and writer are
            // destroyed, the painter first. Without it the upload would read an incomplete file.
            QPdfWriter writer(pdf);
            QPainter painter(&writer);
            painter.drawText(QPointF(100, 100), QStringLiteral("Sağlık raporu"));
        }
        widget::StorageUploadWidget::setFilePicker(
            [pdf](QWidget *, QStringList extensions, bool) -> QCoro::Task<std::optional<QString>> {
                // Answers with the file only if the form asks for exactly these extensions in this
                // order. Any other list is treated as a cancelled choice, and the wait for the
                // upload below would then fail.
                if (extensions != QStringList{"jpg", "png", "pdf"})
                    co_return std::nullopt;
                co_return pdf;
            });
        ProfilEvrakIslemleri *page = show(QStringLiteral("musteri003"));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(*page), kWait);
        // The form needs the codes for chooseCode, and they load apart from the list.
        QTRY_VERIFY_WITH_TIMEOUT(!page->codes().isEmpty(), kWait);
        EvrakForm *form = openForm(*page);
        QVERIFY(form);
        bool uploaded = false;
        // Connected before start(), so the signal cannot be missed. The flag is true only for a
        // stored file; a refused upload leaves it false and the wait runs out.
        connect(form->upload(), &widget::StorageUploadWidget::finished, this,
                [&uploaded](bool stored) { uploaded = stored; });
        form->upload()->start();
        QTRY_VERIFY_WITH_TIMEOUT(uploaded, kWait);
        page->formTexts().name->setText(QStringLiteral("Yüzme Sağlık Raporu"));
        form->chooseCode(QStringLiteral("evrakKod02"));
        form->setAlert(true);
        // Yesterday, so the alert is already due and needs confirming when the report is read.
        form->setAlertDate(QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)));
        page->formTexts().alertMessage->setText(QStringLiteral("Rapor yenilenmeli"));
        visible<QPushButton>(QStringLiteral("evrakKaydet"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!visible<EvrakForm>(QStringLiteral("evrakForm")), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(shownNames(*page).contains("Yüzme Sağlık Raporu"), kWait);

        QJsonObject created;
        // Taken from the page's loaded records, so it has what the server added: the objectId used
        // below to find it in the report and to delete it, and the stored file under "evrak".
        for (const QJsonObject &record : page->page()->notifier().records())
            if (record.value("name").toString() == u"Yüzme Sağlık Raporu")
                created = record;
        QCOMPARE(created.value("evrak").toObject().value("type").toString(), QStringLiteral("pdf"));
        QCOMPARE(viewerOf(created.value("evrak")), EvrakViewer::pdf);
        // The address needs its token in the query to open the file, and the viewer below has to
        // be given exactly this address.
        QVERIFY(evrakFileAddress(created.value("evrak")).contains(u"?token="));
        // Its card's eye button opens the PDF page.
        const int cardRow = int(shownNames(*page).indexOf("Yüzme Sağlık Raporu"));
        QWidget *cards = page->page()->listView()->viewport();
        QTest::mouseClick(cards, Qt::LeftButton, {},
                          page->page()->actionArea(cardRow, page->parts()->viewAction()).center());
        auto *viewer = waitVisible<media::PdfViewPage>(QStringLiteral("evrakPdfViewer"), kWait);
        QVERIFY(viewer);
        QCOMPARE(viewer->url(), evrakFileAddress(created.value("evrak")));
        // First the end of loading, whatever the result, then the result itself. Waiting for Pages
        // directly would run into the time limit on an error and hide the viewer's error text.
        QTRY_VERIFY_WITH_TIMEOUT(viewer->state() != media::PdfViewPage::State::Loading, kWait);
        QVERIFY2(viewer->state() == media::PdfViewPage::State::Pages,
                 qPrintable(viewer->errorText()));

        // Found in the alerts report, past and active; confirmed with nothing sent.
        auto *alerts = new EvrakRaporPage(EvrakReport::alerts);
        alerts->resize(1366, 768);
        alerts->show();
        // "ready" alone could hold while rows are still being fetched, so both are asked, as for
        // the list.
        QTRY_VERIFY_WITH_TIMEOUT(
            alerts->reportPage()->engine().ready && !alerts->reportPage()->engine().loading, kWait);
        QJsonObject row;
        QAbstractItemModel *rows = alerts->reportPage()->cellsModel();
        for (int i = 0; i < rows->rowCount(); ++i) {
            const QJsonObject candidate =
                rows->index(i, 0).data(report::ReportRowModel::RowRole).toJsonObject();
            // Matched by objectId, since other documents in the report could have the same name.
            if (candidate.value("objectId").toString() == created.value("objectId").toString())
                row = candidate;
        }
        QVERIFY(!row.isEmpty());
        QVERIFY(alertNeedsConfirmation(row, QDateTime::currentDateTime()));
        // The length of the whole request log, not the count of one path, so a request of any kind
        // during the confirmation would show.
        const qsizetype sent = m_app->standin().requestLog().size();
        // confirmAlert waits for the answer to its question, so it is started and not awaited, and
        // the button is pressed from here.
        core::fireAndForget(alerts->confirmAlert(row), "test confirm");
        QPushButton *yes = waitVisible<QPushButton>(QStringLiteral("onayla"), kWait);
        QVERIFY(yes);
        yes->click();
        // The notice marks the end of the confirmation; only then does the unchanged log prove
        // that nothing was sent.
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::toastTexts(alerts).contains(
                                     core::Lang::txt(QStringLiteral("uyari_onaylandi"))),
                                 kWait);
        QCOMPARE(m_app->standin().requestLog().size(), sent);
        delete alerts;

        // Deleted from its card.
        const QString id = created.value("objectId").toString();
        // The row is looked up anew, since the list may have been loaded again since the eye
        // button was pressed.
        QTest::mouseClick(cards, Qt::LeftButton, {},
                          page->page()
                              ->deleteArea(int(shownNames(*page).indexOf("Yüzme Sağlık Raporu")))
                              .center());
        widget::ConfirmDialog *ask =
            waitVisible<widget::ConfirmDialog>(QStringLiteral("evrakSilDialog"), kWait);
        QVERIFY(ask);
        QTest::mouseClick(ask->confirmButton(), Qt::LeftButton);
        // Counted by path and method, so only one DELETE for this very document passes. The card
        // must then leave the list too.
        QTRY_COMPARE_WITH_TIMEOUT(m_app->standin().requestCount("sil/" + id, "DELETE"), 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!shownNames(*page).contains("Yüzme Sağlık Raporu"), kWait);

        // A document without an upload is missing its file.
        EvrakForm *second = openForm(*page);
        QVERIFY(second);
        page->formTexts().name->setText(QStringLiteral("Dosyasız Belge"));
        second->chooseCode(QStringLiteral("evrakKod01"));
        visible<QPushButton>(QStringLiteral("evrakKaydet"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!visible<EvrakForm>(QStringLiteral("evrakForm")), kWait);
        // The second document was saved without touching the upload, and the report of missing
        // files has to list it. Its rows are read by name, which is this test's own.
        auto *missing = new EvrakRaporPage(EvrakReport::missingFile);
        missing->show();
        QTRY_VERIFY_WITH_TIMEOUT(missing->reportPage()->engine().ready &&
                                     !missing->reportPage()->engine().loading,
                                 kWait);
        QStringList names;
        for (int i = 0; i < missing->reportPage()->cellsModel()->rowCount(); ++i)
            names << missing->reportPage()
                         ->cellsModel()
                         ->index(i, 0)
                         .data(report::ReportRowModel::RowRole)
                         .toJsonObject()
                         .value("name")
                         .toString();
        QVERIFY(names.contains("Dosyasız Belge"));
        delete missing;
    }

    // The file picked through "evrak_yukle" shows in the form once stored: a picture with its
    // thumbnail, a PDF by its name; a file the server refuses shows why, in the error colour.
    void uploadShowsTheFile()
    {
        start();
        const QString picture = m_files.filePath(QStringLiteral("kimlik.png"));
        // A real picture, however plain: the thumbnail is checked below, so the bytes have to
        // decode.
        QImage image(120, 80, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(picture));
        const QString pdf = m_files.filePath(QStringLiteral("sağlık raporu.pdf"));
        {
            // In a block of its own so that the file is complete before it is uploaded.
            QPdfWriter writer(pdf);
            QPainter painter(&writer);
            painter.drawText(QPointF(100, 100), QStringLiteral("Rapor"));
        }
        const QString fake = m_files.filePath(QStringLiteral("sahte.png"));
        {
            QFile file(fake);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The extension is right but the content is text, so the picker's filter lets it
            // through and the refusal comes from the server.
            file.write("bu bir resim değil");
        }
        // The picker refers to this variable, so one picker serves three uploads; the helper below
        // sets the path before each.
        QString picked;
        widget::StorageUploadWidget::setFilePicker(
            [&picked](QWidget *, QStringList, bool) -> QCoro::Task<std::optional<QString>> {
                co_return picked;
            });
        ProfilEvrakIslemleri *page = show(QStringLiteral("musteri003"));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(*page), kWait);
        EvrakForm *form = openForm(*page);
        QVERIFY(form);
        QVERIFY(!form->uploadedName()->isVisible());
        QSignalSpy finished(form->upload(), &widget::StorageUploadWidget::finished);
        // Uploads one file and tells whether it was stored. The spy is emptied first so that the
        // signal of the previous upload is not read again. No signal within kWait gives false as
        // well, which is why the refused file is also checked by its text and colour.
        const auto upload = [&](const QString &path) {
            picked = path;
            finished.clear();
            form->upload()->start();
            return finished.wait(kWait) ? finished.first().first().toBool() : false;
        };

        QVERIFY(upload(picture));
        QVERIFY(form->uploadedName()->isVisible());
        QCOMPARE(form->uploadedName()->text(), QStringLiteral("kimlik.png"));
        QVERIFY(form->thumbnail()->isVisible());
        QVERIFY(!form->thumbnail()->pixmap().isNull());

        QVERIFY(upload(pdf));
        // Spaces and Turkish letters are shown as they are in the file name, not in the encoded
        // form of an address.
        QCOMPARE(form->uploadedName()->text(), QStringLiteral("sağlık raporu.pdf"));
        // The thumbnail of the picture uploaded before must go, or the PDF would seem to have that
        // image.
        QVERIFY(!form->thumbnail()->isVisible());

        QVERIFY(!upload(fake));
        QVERIFY(form->uploadedName()->isVisible());
        QVERIFY(!form->uploadedName()->text().isEmpty());
        // The line that held the name now holds the reason. It must be neither empty nor the
        // file's name, or the refused file would look stored.
        QVERIFY(form->uploadedName()->text() != QStringLiteral("sahte.png"));
        QCOMPARE(form->uploadedName()->palette().color(QPalette::WindowText),
                 widget::style::scheme().error);
    }

    void refusalIsInSight_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("tr") << QStringLiteral("tr");
        QTest::newRow("ar") << QStringLiteral("ar");
    }
    // In a window too low for the whole form, scrolled to its top or its end, "kaydet" with a
    // missing special code shows its refusal in full sight, over the buttons.
    void refusalIsInSight()
    {
        QFETCH(QString, language);
        // The language is set before the page is built, because the texts are compared in it.
        const testsupport::LanguageScope scope(language);
        start();
        ProfilEvrakIslemleri *page = show(QStringLiteral("musteri002"), {1000, 520});
        QTRY_VERIFY_WITH_TIMEOUT(loaded(*page), kWait);
        EvrakForm *form = openForm(*page);
        QVERIFY(form);
        // The alert is ticked but has no date, and still the refusal expected below is the special
        // code's: that check comes before those of the alert.
        form->setAlert(true);
        page->formTexts().name->setText(QStringLiteral("Rapor"));
        // In a QScrollArea the form's parent is the viewport and the viewport's parent the scroll
        // area. A further widget between them would make the cast null, which the check below
        // reports.
        auto *scroll = qobject_cast<QScrollArea *>(form->parentWidget()->parentWidget());
        QVERIFY(scroll);
        // The bar has a range only once the layout is done; without one there would be nothing to
        // scroll and both positions would be the same.
        QTRY_VERIFY_WITH_TIMEOUT(scroll->verticalScrollBar()->maximum() > 0, kWait);
        // Three conditions, as isVisible() is true even for a widget scrolled out of view: it is
        // shown, its visible region covers it whole, so no parent cuts it off, and it lies within
        // its window.
        const auto inSight = [](QWidget *widget) {
            return widget->isVisible() &&
                   widget->visibleRegion().boundingRect() == widget->rect() &&
                   widget->window()->rect().contains(
                       QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()));
        };
        for (const int position : {0, scroll->verticalScrollBar()->maximum()}) {
            scroll->verticalScrollBar()->setValue(position);
            // Emptied before each click, so the second round cannot pass with the message left
            // from the first.
            form->showMessage(QString());
            visible<QPushButton>(QStringLiteral("evrakKaydet"))->click();
            QCOMPARE(form->messageLine()->text(),
                     core::Lang::txt(QStringLiteral("ozel_kod_zorunlu")));
            QTRY_VERIFY_WITH_TIMEOUT(inSight(form->messageLine()), kWait);
        }
        QCOMPARE(m_app->standin().requestCount("olustur/musteri002"), 0);
    }

    // The special code is required on both sides: the form refuses without one, and so does the
    // server with the same sentence when a document comes without it, writing nothing.
    void specialCodeRequiredOnBothSides()
    {
        start();
        EvrakModel model;
        model.name = QStringLiteral("Kodsuz");
        model.status = QStringLiteral("waiting");
        model.alertStatus = QStringLiteral("disable");
        // Calls the interface directly with a model that has no special code, which the form would
        // never let through. This way the server's own check is reached.
        EvrakIslemleriApi api;
        const std::optional<core::RestResult> answer =
            testsupport::awaitWithin(api.createEvrak(model, QStringLiteral("musteri002")));
        // Empty when no answer came in time, which is a different failure from a refusal.
        QVERIFY(answer);
        QVERIFY(!answer->success);
        // Only the beginning is compared, as the server's message may go on after the sentence. A
        // failure prints the whole message.
        QVERIFY2(answer->message.value_or(QString()).startsWith(
                     core::Lang::txt(QStringLiteral("ozel_kod_zorunlu"))),
                 qPrintable(answer->message.value_or(QString())));
        QVERIFY(!documentNamed(m_app->standin(), QStringLiteral("Kodsuz")));
    }

    void expiredIsMarked_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("tr") << QStringLiteral("tr");
        QTest::newRow("ar") << QStringLiteral("ar");
    }
    // The cards past their end date are the member's rows of the expired report, marked in the
    // report's urgency colour with "suresi_dolan"; a document still valid is not.
    void expiredIsMarked()
    {
        QFETCH(QString, language);
        const testsupport::LanguageScope scope(language);
        start();
        ProfilEvrakIslemleri *page = show(QStringLiteral("musteri001"));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(*page), kWait);
        auto *cards = qobject_cast<recordlist::RecordCardDelegate *>(
            page->page()->listView()->itemDelegate());
        QVERIFY(cards);
        // Taken once, so all the cards are measured against the same moment.
        const QDateTime now = QDateTime::currentDateTime();
        const QString mark = core::Lang::txt(QStringLiteral("suresi_dolan"));
        QStringList marked;
        QStringList valid;
        for (const QJsonObject &record : page->page()->notifier().records()) {
            const QString id = record.value("objectId").toString();
            const recordlist::CardContent content = page->page()->descriptor().readCard(record);
            // The mark is looked for in the language of the run, in the subtitle that the page's
            // own reading of the record gives.
            if (content.subtitle.contains(mark)) {
                marked << id;
                // The accent is read only for marked cards. Its colour is worked out from the days
                // since the end date with the model's functions, so no colour is written into the
                // test.
                QCOMPARE(content.accent->color, urgencyColour(expiredDays(record, now)));
            } else {
                valid << id;
            }
        }
        QCOMPARE(marked, QStringList{"evrakBelge02"});
        // The two lists together hold both documents of this member, so one that is wrongly marked
        // or wrongly left unmarked fails here.
        QCOMPARE(valid, QStringList{"evrakBelge01"});

        auto *report = new EvrakRaporPage(EvrakReport::expired);
        report->resize(1366, 768);
        report->show();
        QTRY_VERIFY_WITH_TIMEOUT(
            report->reportPage()->engine().ready && !report->reportPage()->engine().loading, kWait);
        QStringList reported;
        QAbstractItemModel *rows = report->reportPage()->cellsModel();
        for (int i = 0; i < rows->rowCount(); ++i) {
            const QJsonObject row =
                rows->index(i, 0).data(report::ReportRowModel::RowRole).toJsonObject();
            // The report covers all members, so its rows are narrowed to this one before the lists
            // are compared.
            if (row.value("userId").toString() == u"musteri001")
                reported << row.value("objectId").toString();
        }
        // Deleted before the comparison, because a failing QCOMPARE leaves the function at once
        // and would leave the report behind.
        delete report;
        QCOMPARE(reported, marked);
    }

    void screens_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screens()
    {
        // The pictures are made only on request; an ordinary run skips both rows.
        if (!testsupport::rendering())
            QSKIP("STRAVON_RENDER_DIR not set");
        QFETCH(bool, dark);
        if (dark) {
            // The light theme of init() is let go first. Assigning directly would build the dark
            // one while the light one still exists, and the light one's teardown would then come
            // last.
            m_theme.reset();
            m_theme = std::make_unique<ThemeFixture>(QStringLiteral("standart"), true);
        }
        // Keeps the pictures of the dark run from overwriting those of the light one.
        const QString mode = dark ? QStringLiteral("-koyu") : QString();
        start();
        const QString picture = m_files.filePath(QStringLiteral("kimlik.png"));
        QImage image(120, 80, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(picture));
        widget::StorageUploadWidget::setFilePicker(
            [picture](QWidget *, QStringList, bool) -> QCoro::Task<std::optional<QString>> {
                co_return picture;
            });
        // Saves two pictures for one size: the member's list, then the dialog with an uploaded
        // picture and a refusal. The second name has "-form" at its end, for example
        // "profil-evraklar-700x900-koyu-form".
        const auto shoot = [&](QSize size, const QString &plain) {
            const QString name = plain + mode;
            ProfilEvrakIslemleri *page = show(QStringLiteral("musteri001"), size);
            QTRY_VERIFY_WITH_TIMEOUT(loaded(*page), kWait);
            QVERIFY(testsupport::saveLaidOut(m_window.get(), name));
            QTRY_VERIFY_WITH_TIMEOUT(!page->codes().isEmpty(), kWait);
            EvrakForm *form = openForm(*page);
            QVERIFY(form);
            form->setAlert(true);
            // With a picture uploaded and the special code's refusal over the buttons.
            QSignalSpy finished(form->upload(), &widget::StorageUploadWidget::finished);
            // The wait follows so that the thumbnail is in the picture.
            form->upload()->start();
            QVERIFY(finished.wait(kWait));
            page->formTexts().name->setText(QStringLiteral("Kimlik"));
            // No special code is chosen, so the click brings the refusal and leaves the dialog
            // open to be saved as a picture.
            visible<QPushButton>(QStringLiteral("evrakKaydet"))->click();
            QVERIFY(testsupport::saveLaidOut(form->window(), name + QStringLiteral("-form")));
            // Cancelled, so the next call finds its own dialog and not this one by the same object
            // names.
            visible<QPushButton>(QStringLiteral("evrakIptal"))->click();
        };
        shoot({1366, 768}, QStringLiteral("profil-evraklar-1366x768"));
        shoot({700, 900}, QStringLiteral("profil-evraklar-700x900"));
        testsupport::LanguageScope arabic(QStringLiteral("ar"));
        // The direction holds for the whole application and is set by hand beside the language,
        // then put back below for the tests and rows that follow. A failed check in "shoot" leaves
        // only the lambda, so the direction is put back even then.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        shoot({1366, 768}, QStringLiteral("profil-evraklar-ar"));
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }
};

// The tests need the QApplication this macro sets up, as they show real widgets and wait in its
// event loop. The .moc include must stay, since the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestProfilEvraklari)
#include "tst_profil_evraklari.moc"
