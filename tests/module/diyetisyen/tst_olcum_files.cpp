// The measurement form's two attached files against the stand-in: uploaded files go into the
// saved measurement by their ids and come back as file records; a refused upload leaves its
// slot empty with a message; an edited measurement starts with its files and a removed one is
// sent as none; a save while a file is still on its way sends nothing. With STRAVON_RENDER_DIR
// set the files section is written as PNG files at 1366×768 and 700×900, and in Arabic.
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/diyetisyen/view/page/olcum_ekle.h"
#include "page/manager.h"
#include "support/language_scope.h"
#include "support/module_registration.h"
#include "support/render.h"
#include "support/test_app.h"
#include "widget/dialog/toast.h"
#include "widget/upload/dio_uploader.h"
#include "widget/upload/storage_upload_widget.h"

#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace diyetisyen;
using core::Lang;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
// Every measurement here belongs to this member, and the tests count the stored ones by this id. A
// test that saves one has to remove it again.
const QString kMember = QStringLiteral("musteri001");

// Lets a test decide when the file choice answers.
class PickGate : public QObject
{
    Q_OBJECT
signals:
    // Emitted by the test. The waiting file choice resumes on it and gives its answer.
    void opened();
};

} // namespace

// The server and the temporary folder last for the whole class; the app, the window and the file
// picker are set per test.
class TestOlcumFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;
    std::unique_ptr<testsupport::PageWindow> m_window;
    QTemporaryDir m_files;

    // Gives an empty path when the file cannot be opened. The file is closed as the function
    // returns, so its content is on disk by the time the caller uses the path.
    QString writeFile(const QString &name, const QByteArray &content)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(content);
        return path;
    }

    // Every file choice answers the next of `paths`.
    static void pickInTurn(QStringList paths)
    {
        // The picker is stored statically and outlives this call, so it shares ownership of the
        // queue. Copies of the lambda also draw from this one queue.
        auto queue = std::make_shared<QStringList>(std::move(paths));
        widget::DioUploader::setFilePicker([queue](QWidget *, QStringList,
                                                   bool) -> QCoro::Task<std::optional<QString>> {
            // Two paths answer two choices in order; a third choice gets no file, as when nothing
            // is picked.
            co_return queue->isEmpty() ? std::nullopt : std::optional<QString>(queue->takeFirst());
        });
    }

    // The returned QPointer turns null when the page is destroyed. The tests use this as the sign
    // that a save went through and closed the page.
    QPointer<OlcumEkle> open(OlcumEkle *page)
    {
        QPointer<OlcumEkle> guard(page);
        // Page and context are parameters and not captures, because the coroutine keeps copies of
        // its parameters while the lambda object itself is gone after this statement.
        core::fireAndForget(
            [](QWidget *page, QWidget *context) -> QCoro::Task<> {
                QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(page, context, {});
                co_await std::move(opened);
            }(page, m_window->caller),
            "test page");
        return guard;
    }

    // A real mouse click in the middle of the upload control, so the slot must be visible and not
    // filled already.
    static void tapUpload(OlcumFileSlot *slot)
    {
        QWidget *face = slot->upload()->label();
        QTest::mouseClick(face, Qt::LeftButton, {}, face->rect().center());
    }

    // Both fields are filled before a test expects a save to reach the server.
    static void fillRequired(OlcumEkle *page)
    {
        page->field("boy")->setText("172");
        page->field("kilo")->setText("70");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanupTestCase() { m_standin.reset(); }
    void init()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(),
                              .as = {.userId = StandinFixture::kAdminUserId},
                              .sharedServer = m_standin.get()}));
        m_window = std::make_unique<testsupport::PageWindow>();
    }
    // The picker is cleared first because it may refer to objects of the finished test, such as
    // the gate. The window with its page goes before the app.
    void cleanup()
    {
        widget::DioUploader::setFilePicker({});
        m_window.reset();
        m_app.reset();
    }

    void uploadedFilesAreSavedWithTheMeasurement()
    {
        // The PNG starts with the real file signature and the PDF with its usual header, because
        // the storage goes by the content and not by the name.
        pickInTurn({writeFile("kol.png", QByteArray("\x89PNG\r\n\x1a\n-olcum", 15)),
                    writeFile("tahlil.pdf", QByteArray("%PDF-1.4 olcum"))});
        QPointer<OlcumEkle> page =
            open(new OlcumEkle(core::ServerRecord("_User", {{"objectId", kMember}})));
        QTRY_VERIFY(page && page->isVisible());
        tapUpload(page->fileSlot(0));
        // The second slot is tapped only once the first file has arrived, so the picture surely
        // belongs to slot 0 and the PDF to slot 1.
        QTRY_VERIFY(page->fileSlot(0)->file().has_value());
        tapUpload(page->fileSlot(1));
        QTRY_VERIFY(page->fileSlot(1)->file().has_value());
        QVERIFY(page->fileSlot(0)->removeButton()->isVisible());

        // Taken now, because the page and its slots no longer exist after the save.
        const QString first = page->fileSlot(0)->file()->objectId();
        const QString second = page->fileSlot(1)->file()->objectId();
        QVERIFY(!first.isEmpty() && first != second);
        // Both landed in the measurements' own folder.
        for (const QString &id : {first, second})
            QCOMPARE(m_standin->store().get(kDemo, "Storage", id)->fields["folderId"].toString(),
                     QStringLiteral("olcumler"));
        // A file goes out as its bare id, not as the file record the slot holds.
        const QJsonObject body = page->body();
        QCOMPARE(body["dosya1"].toString(), first);
        QCOMPARE(body["dosya2"].toString(), second);

        fillRequired(page);
        core::fireAndForget(page->save(), "save");
        // The save runs detached, so its success is seen by the page going away.
        QTRY_VERIFY(!page);
        const QList<standin::Record> saved =
            m_standin->store().list(kDemo, "VucutOlcum", {.equals = {{"userId", kMember}}});
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().fields["dosya1"].toString(), first);
        QCOMPARE(saved.first().fields["dosya2"].toString(), second);
        // The test that saves during an upload runs later on the same server and counts this
        // member's measurements from zero.
        m_standin->store().remove(kDemo, "VucutOlcum", saved.first().objectId);
    }

    void editedMeasurementKeepsOrDropsItsFiles()
    {
        const QJsonObject file{{"__className", "Storage"},
                               {"objectId", "dosyaKurallar1"},
                               {"fileName", "private/100200/klasorDuyuru/demo-kurallar.pdf"}};
        // Both slots start with the same file, so emptying one also shows that the other is not
        // touched. Nothing is saved here; the checks read the body the page would send.
        const OlcumModel olcum = OlcumModel::fromJson({{"objectId", "olcumYok"},
                                                       {"userId", kMember},
                                                       {"boy", 172},
                                                       {"kilo", 70},
                                                       {"dosya1", file},
                                                       {"dosya2", file}});
        QPointer<OlcumEkle> page =
            open(new OlcumEkle(core::ServerRecord("_User", {{"objectId", kMember}}), olcum));
        QTRY_VERIFY(page && page->isVisible());
        QCOMPARE(page->body()["dosya1"].toString(), QStringLiteral("dosyaKurallar1"));
        // A filled slot hides its upload control; the control comes back below when the file is
        // removed.
        QVERIFY(!page->fileSlot(0)->upload()->isVisible());
        QTest::mouseClick(page->fileSlot(1)->removeButton(), Qt::LeftButton, {},
                          page->fileSlot(1)->removeButton()->rect().center());
        QTRY_VERIFY(!page->fileSlot(1)->file());
        QVERIFY(page->fileSlot(1)->upload()->isVisible());
        const QJsonObject body = page->body();
        QCOMPARE(body["dosya1"].toString(), QStringLiteral("dosyaKurallar1"));
        // The body is const, so a missing key would read as undefined and not as null. This proves
        // that the emptied slot is sent as an explicit null.
        QVERIFY(body["dosya2"].isNull());
        // Emptying a slot leaves the stored file alone.
        QVERIFY(m_standin->store().get(kDemo, "Storage", "dosyaKurallar1"));
    }

    void refusedUploadLeavesTheSlotEmpty()
    {
        // Not a kind the storage takes, whatever its name says.
        pickInTurn({writeFile("sahte.pdf", QByteArray("yalnizca metin"))});
        QPointer<OlcumEkle> page =
            open(new OlcumEkle(core::ServerRecord("_User", {{"objectId", kMember}})));
        QTRY_VERIFY(page && page->isVisible());
        tapUpload(page->fileSlot(0));
        QTRY_VERIFY(testsupport::toastTexts(m_window->window.get())
                        .contains(Lang::txt("yukleme_basarisiz")));
        // If the text came back as its own key, the wait above could be met by an untranslated
        // message, so the two must differ.
        QVERIFY(Lang::txt("yukleme_basarisiz") != QStringLiteral("yukleme_basarisiz"));
        // The message may show before the slot has finished, so its state is read only once it is
        // no longer busy.
        QTRY_VERIFY(!page->fileSlot(0)->isBusy());
        QVERIFY(!page->fileSlot(0)->file());
        QVERIFY(page->fileSlot(0)->upload()->isVisible());
        QVERIFY(page->body()["dosya1"].isNull());
    }

    void saveWaitsForAFileOnItsWay()
    {
        PickGate gate;
        const QString path = writeFile("bel.jpg", QByteArray("\xff\xd8\xff\xe0-olcum", 10));
        widget::DioUploader::setFilePicker(
            [&gate, path](QWidget *, QStringList, bool) -> QCoro::Task<std::optional<QString>> {
                // The choice stays open here until the test emits the signal, which keeps the slot
                // busy for as long as the test wants. The path is read from the capture after
                // that, so the picker must stay installed until then.
                co_await qCoro(&gate, &PickGate::opened);
                co_return path;
            });
        QPointer<OlcumEkle> page =
            open(new OlcumEkle(core::ServerRecord("_User", {{"objectId", kMember}})));
        QTRY_VERIFY(page && page->isVisible());
        // Filled before the first save, so that the pending file is all that can hold it back.
        fillRequired(page);
        tapUpload(page->fileSlot(0));
        // The slot is busy as soon as the click returns, before any event is processed. This also
        // shows that the picker has been called before the gate opens.
        QVERIFY(page->fileSlot(0)->isBusy());
        core::fireAndForget(page->save(), "save");
        // The early save ends without starting, and the page stays open for a second try.
        QVERIFY(!page->isSaving());
        emit gate.opened();
        QTRY_VERIFY(page->fileSlot(0)->file().has_value());
        QTRY_VERIFY(page->saveButton()->isEnabled());
        const QString id = page->fileSlot(0)->file()->objectId();
        // Zero, although the file has arrived by now: the early save was dropped and not put off
        // until the upload ended.
        QCOMPARE(
            m_standin->store().list(kDemo, "VucutOlcum", {.equals = {{"userId", kMember}}}).size(),
            0);
        core::fireAndForget(page->save(), "save");
        QTRY_VERIFY(!page);
        const QList<standin::Record> saved =
            m_standin->store().list(kDemo, "VucutOlcum", {.equals = {{"userId", kMember}}});
        // One record after two calls of save(): the second alone was stored, with the file that
        // came in between.
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().fields["dosya1"].toString(), id);
        QVERIFY(saved.first().fields["dosya2"].isNull());
        m_standin->store().remove(kDemo, "VucutOlcum", saved.first().objectId);
    }

    void renders_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::newRow("wide") << QSize(1366, 768) << "tr";
        QTest::newRow("narrow") << QSize(700, 900) << "tr";
        QTest::newRow("arabic") << QSize(1366, 768) << "ar";
    }
    void renders()
    {
        const QString folder = testsupport::renderDir();
        if (folder.isEmpty())
            QSKIP("STRAVON_RENDER_DIR is not set");
        QFETCH(QSize, size);
        QFETCH(QString, language);
        const testsupport::LanguageScope scope(language);
        // The stored file record is placed in the measurement as the first file. The second is
        // left out, so the picture shows a filled slot beside an empty one.
        const QJsonObject picture =
            m_standin->store().get(kDemo, "Storage", "dosyaSalon1")->toJson();
        // Built without a parent, so the page is a window of its own and takes the size of the
        // data row.
        OlcumEkle page(core::ServerRecord("_User", {{"objectId", kMember}}),
                       OlcumModel::fromJson({{"objectId", "olcumYok"}, {"dosya1", picture}}));
        page.resize(size);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Layout and deferred events need a few turns of the event loop. The scroll range read
        // below is right only after the layout has settled.
        for (int turn = 0; turn < 4; ++turn)
            QCoreApplication::processEvents();
        // The grab holds just what is visible, so the form is scrolled to its end first.
        if (auto *scroll = page.findChild<QScrollArea *>())
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        // The language and the size are both in the name, as in tr-olcum-dosyalar-700x900.png, so
        // the three rows do not overwrite each other.
        page.grab().save(folder + QStringLiteral("/%1-olcum-dosyalar-%2x%3.png")
                                      .arg(language)
                                      .arg(size.width())
                                      .arg(size.height()));
    }
};

QTEST_MAIN(TestOlcumFiles)
#include "tst_olcum_files.moc"
