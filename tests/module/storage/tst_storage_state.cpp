// The storage state against the stand-in: loading folders and a folder's files, the folder
// selected last winning over a late reply, creating folders, deleting files, the reload after
// an upload with the header's count following it, and the client's own refusals.

#include "core/i18n/lang.h"
#include "module/storage/api/storage_api.h"
#include "module/storage/notifier/storage_notifier.h"
#include "standin/record_store.h"
#include "support/answer_hold.h"
#include "support/await_within.h"
#include "support/event_waits.h"
#include "support/signed_in_app.h"
#include "widget/model/text_controller.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using core::Lang;
using core::ServerRecord;
using storage::StorageApi;
using storage::StorageNotifier;
using testsupport::awaitWithin;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kRoot = QStringLiteral("klasorRoot");
const QString kGaleri = QStringLiteral("klasorGaleri");
const QString kDuyuru = QStringLiteral("klasorDuyuru");
// Used both to count GETs and as the path of the injected failure, so the same text has to suit
// the two uses.
const QString kFolders = QStringLiteral("/api/100200/storage/folders");

// Reduces a task without a result to one bool. An empty optional from awaitWithin() gives false,
// and the flag is raised only once the inner task has run to its end.
bool run(QCoro::Task<> task)
{
    bool done = false;
    // The lambda captures nothing and takes the task and the flag as parameters. A coroutine keeps
    // its parameters in its own frame, whereas captures would stay in this temporary lambda, which
    // is gone after this statement while the coroutine may still be suspended.
    auto wrapped = [](QCoro::Task<> inner, bool *flag) -> QCoro::Task<bool> {
        co_await std::move(inner);
        *flag = true;
        co_return true;
    }(std::move(task), &done);
    return awaitWithin(std::move(wrapped)).has_value() && done;
}

// Keeps the order of the records, so comparing the result with a list checks the sorting as well
// as the content.
QStringList ids(const QList<ServerRecord> &records)
{
    QStringList out;
    for (const ServerRecord &record : records)
        out.append(record.objectId());
    return out;
}

} // namespace

class TestStorageState : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInApp> m_app;
    // Declared after m_app, so it is destroyed before it even where cleanup() has not run.
    std::unique_ptr<StorageNotifier> m_notifier;
    QWidget m_context;
    QStringList m_messages;

    StandinFixture &standin() { return m_app->standin(); }

    // Replaces m_notifier with a fresh one whose folders are loaded. The context is set and the
    // signal connected before init() runs, so a message shown during that first load is recorded
    // too. The reference is valid until cleanup() or the next call.
    StorageNotifier &loaded()
    {
        m_notifier = std::make_unique<StorageNotifier>();
        m_notifier->setContext(&m_context);
        connect(m_notifier.get(), &StorageNotifier::messageShown, this,
                [this](const QString &text, bool) { m_messages.append(text); });
        // QVERIFY leaves the enclosing function with a plain return, which does not compile in a
        // function returning a reference, hence the void lambda. A failure is recorded, but
        // loaded() still goes on to return the notifier.
        [&] { QVERIFY(run(m_notifier->init())); }();
        return *m_notifier;
    }

    // Looks the record up in the folders loaded at the moment of the call and returns a copy. An
    // unknown id gives an empty record rather than a failure.
    ServerRecord folder(const QString &id) const
    {
        for (const ServerRecord &record : m_notifier->folders()) {
            if (record.objectId() == id)
                return record;
        }
        return {};
    }

private slots:
    void init()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        // Expected messages are mostly looked up through Lang::txt(), so the language is loaded
        // before a test compares any.
        Lang::load(QStringLiteral("tr"));
        m_messages.clear();
    }
    void cleanup()
    {
        // The notifier goes while the app it was created under still exists; the reverse order
        // would leave it without that app for a moment.
        m_notifier.reset();
        m_app.reset();
    }

    void foldersAndSelection()
    {
        StorageNotifier &notifier = loaded();
        QVERIFY(!notifier.isLoading());
        // The root comes first and the others follow, "klasorDuyuru" before "klasorGaleri".
        QCOMPARE(ids(notifier.folders()), (QStringList{kRoot, kDuyuru, kGaleri}));
        QVERIFY(StorageNotifier::isRootFolder(folder(kRoot)));
        QCOMPARE(StorageNotifier::getFolderMediaCount(folder(kGaleri)), QStringLiteral("3"));
        QCOMPARE(StorageNotifier::getFolderCode(folder(kDuyuru)), QStringLiteral("DUYURU"));

        notifier.setSelectedFolder(folder(kGaleri));
        // The flag is up as soon as the setter returns, before the reply. The files arrive only
        // once the event loop runs, which the waiting macro on the next line takes care of.
        QVERIFY(notifier.isLoadingFiles());
        QTRY_VERIFY_WITH_TIMEOUT(!notifier.isLoadingFiles(), 10000);
        QCOMPARE(notifier.files().size(), 3);
        QCOMPARE(notifier.totalCount(), 3);
        QCOMPARE(notifier.selectedFolder()->objectId(), kGaleri);

        // No folder: the list empties without asking the server.
        const int lists = standin().requestCount(QStringLiteral("/list/") + kGaleri, "GET");
        notifier.setSelectedFolder(std::nullopt);
        QVERIFY(notifier.files().isEmpty());
        QCOMPARE(notifier.totalCount(), 0);
        QVERIFY(!notifier.selectedFolder());
        QCOMPARE(standin().requestCount(QStringLiteral("/list/") + kGaleri, "GET"), lists);
        QVERIFY(m_messages.isEmpty());
    }

    // Two quick selections: the folder chosen last stays, with its files, whatever order the
    // replies come in.
    void lastSelectionWins()
    {
        StorageNotifier &notifier = loaded();
        testsupport::AnswerHold hold;
        // The real API still makes the request; the hold only decides when its reply reaches the
        // notifier. That makes the order of the replies fixed instead of a matter of timing.
        notifier.setItemsSource([&hold, &notifier](QString id) {
            return hold.pass(notifier.api().loadFolderItems(std::move(id)));
        });
        hold.holdNext();
        notifier.setSelectedFolder(folder(kGaleri));
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), 10000);
        notifier.setSelectedFolder(folder(kDuyuru));
        // The reply for kGaleri is still held, so the one that passed belongs to kDuyuru.
        QTRY_COMPARE_WITH_TIMEOUT(hold.passed(), 1, 10000);
        QCOMPARE(ids(notifier.files()),
                 (QStringList{QStringLiteral("dosyaKurallar1"), QStringLiteral("dosyaKampanya1")}));
        // Lets the older reply through at once: the next line finds two passed without waiting.
        hold.release();
        QCOMPARE(hold.passed(), 2);
        QCOMPARE(notifier.selectedFolder()->objectId(), kDuyuru);
        // kGaleri has three files and kDuyuru two, so a late reply that was taken over would show
        // here as 3.
        QCOMPARE(notifier.files().size(), 2);
        QCOMPARE(notifier.totalCount(), 2);
        QVERIFY(!notifier.isLoadingFiles());

        // Closing the folder while its files are on their way: the reply brings nothing back.
        hold.holdNext();
        notifier.setSelectedFolder(folder(kGaleri));
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), 10000);
        notifier.setSelectedFolder(std::nullopt);
        hold.release();
        QVERIFY(notifier.files().isEmpty());
        QVERIFY(!notifier.selectedFolder());
        QVERIFY(!notifier.isLoadingFiles());
    }

    // A reply without "totalCount" counts 0; its items become records in order.
    void replyWithoutTotal()
    {
        StorageNotifier &notifier = loaded();
        notifier.setItemsSource([](QString) -> QCoro::Task<core::RestResult> {
            core::RestResult result = core::RestResult::ok();
            // The JSON array is empty while the parsed list below holds one record. Getting "a"
            // back shows that files() is filled from the parsed list, and a total of 0 beside one
            // file shows that the total is not taken from the list's length.
            result.result = QJsonObject{{QStringLiteral("items"), QJsonArray()}};
            result.items = {ServerRecord(QStringLiteral("Storage"),
                                         {{QStringLiteral("objectId"), QStringLiteral("a")}})};
            co_return result;
        });
        notifier.setSelectedFolder(folder(kGaleri));
        QTRY_VERIFY_WITH_TIMEOUT(!notifier.isLoadingFiles(), 5000);
        QCOMPARE(notifier.totalCount(), 0);
        QCOMPARE(ids(notifier.files()), QStringList{QStringLiteral("a")});
    }

    void createFolder()
    {
        StorageNotifier &notifier = loaded();
        const int before = standin().requestCount(QStringLiteral("/storage/create-folder"), "POST");
        // A blank form sends nothing.
        notifier.folderName().setText(QStringLiteral("   "));
        QCOMPARE(awaitWithin(notifier.createFolder(notifier.folderName().text())),
                 std::optional<bool>(false));
        QCOMPARE(m_messages,
                 QStringList{Lang::txt(QStringLiteral("lutfen_tum_alanlari_doldurun"))});
        QCOMPARE(standin().requestCount(QStringLiteral("/storage/create-folder"), "POST"), before);

        m_messages.clear();
        // The blanks around the name are dropped on the way: the folder comes back as "Eğitim". It
        // stands at index 2, between "klasorDuyuru" and "klasorGaleri", so the list is sorted
        // again and not just appended to.
        notifier.folderName().setText(QStringLiteral(" Eğitim "));
        QCOMPARE(awaitWithin(notifier.createFolder(notifier.folderName().text())),
                 std::optional<bool>(true));
        QCOMPARE(notifier.folders().size(), 4);
        QCOMPARE(StorageNotifier::getFolderName(notifier.folders().at(2)),
                 QStringLiteral("Eğitim"));
        QCOMPARE(notifier.folderName().text(), QString());
        QVERIFY(!notifier.isCreatingFolder());
        QCOMPARE(m_messages, QStringList{Lang::txt(QStringLiteral("klasor_basariyla_eklendi"))});

        // A name in use: the server's refusal, and the form keeps the text.
        m_messages.clear();
        // Differs from the existing "Eğitim" only in the case of its first letter and is still
        // refused. The message joins the client's own text, a colon and the server's reason.
        notifier.folderName().setText(QStringLiteral("eğitim"));
        QCOMPARE(awaitWithin(notifier.createFolder(notifier.folderName().text())),
                 std::optional<bool>(false));
        QCOMPARE(m_messages, QStringList{Lang::txt(QStringLiteral("klasor_eklenirken_hata")) +
                                         QStringLiteral(": Bu adla bir klasör zaten var.")});
        QCOMPARE(notifier.folderName().text(), QStringLiteral("eğitim"));
        QCOMPARE(notifier.folders().size(), 4);
    }

    // A deletion takes the tile away, lowers the count and reloads the folders, so the selected
    // folder's header shows the new count at once; a refusal keeps everything.
    void deleteFile()
    {
        StorageNotifier &notifier = loaded();
        notifier.setSelectedFolder(folder(kGaleri));
        QTRY_VERIFY_WITH_TIMEOUT(notifier.files().size() == 3, 10000);
        QCOMPARE(awaitWithin(notifier.deleteFile(QStringLiteral("dosyaHavuz1"))),
                 std::optional<bool>(true));
        QVERIFY(!ids(notifier.files()).contains(QStringLiteral("dosyaHavuz1")));
        QCOMPARE(notifier.totalCount(), 2);
        // selectedFolder() has to follow the reloaded folder list; a record kept from the moment
        // of selection would still say 3.
        QCOMPARE(StorageNotifier::getFolderMediaCount(*notifier.selectedFolder()),
                 QStringLiteral("2"));
        QVERIFY(!notifier.isDeletingFile());
        QVERIFY(!notifier.deletingFileId());
        QCOMPARE(m_messages, QStringList{Lang::txt(QStringLiteral("dosya_basariyla_silindi"))});

        m_messages.clear();
        // Signs in again as a default Staff instead of the administrator, which gets the next
        // deletion refused. Two files were left after the first one, and both must remain.
        m_app->signIn(Staff(), {.userId = StandinFixture::kStaffUserId});
        QCOMPARE(awaitWithin(notifier.deleteFile(QStringLiteral("dosyaSalon1"))),
                 std::optional<bool>(false));
        QCOMPARE(notifier.files().size(), 2);
        QCOMPARE(notifier.totalCount(), 2);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages.first().startsWith(Lang::txt(QStringLiteral("dosya_silinemedi")) +
                                              QStringLiteral(": ")));
    }

    // After an upload the server took: the files and the folders reload, the header's count
    // follows, and the success message shows.
    void uploadReloads()
    {
        StorageNotifier &notifier = loaded();
        notifier.setSelectedFolder(folder(kDuyuru));
        QTRY_VERIFY_WITH_TIMEOUT(notifier.files().size() == 2, 10000);
        // Written straight into the store because no real upload takes place. The notifier still
        // shows two files until onFileUploaded() makes it load again.
        standin().store().create(
            kDemo, QStringLiteral("Storage"),
            {{QStringLiteral("folderId"), kDuyuru},
             {QStringLiteral("fileName"), QStringLiteral("private/100200/klasorDuyuru/yeni.png")},
             {QStringLiteral("type"), QStringLiteral("png")}});
        // Taken after loaded() has made its own request, so the difference of one below counts
        // only the reload.
        const int folderLoads = standin().requestCount(kFolders, "GET");
        QVERIFY(run(notifier.onFileUploaded()));
        QCOMPARE(notifier.files().size(), 3);
        QCOMPARE(standin().requestCount(kFolders, "GET"), folderLoads + 1);
        QCOMPARE(StorageNotifier::getFolderMediaCount(*notifier.selectedFolder()),
                 QStringLiteral("3"));
        QCOMPARE(m_messages, QStringList{Lang::txt(QStringLiteral("dosya_basariyla_yuklendi"))});

        m_messages.clear();
        notifier.onFileUploadFailed();
        QCOMPARE(m_messages, QStringList{Lang::txt(QStringLiteral("dosya_yuklenirken_hata")) +
                                         QStringLiteral(": Dosya yüklenemedi")});
        // Without a selected folder an upload reloads nothing.
        notifier.setSelectedFolder(std::nullopt);
        QVERIFY(run(notifier.onFileUploaded()));
        QCOMPARE(standin().requestCount(kFolders, "GET"), folderLoads + 1);
    }

    // A failed reload keeps the folders it had and says why; messages wait for a page.
    void failedFolderLoad()
    {
        StorageNotifier &notifier = loaded();
        standin::Injection failure;
        failure.path = kFolders;
        failure.status = 500;
        failure.body = {{QStringLiteral("success"), false},
                        {QStringLiteral("error"), QStringLiteral("Arıza")}};
        // Injected after loaded(), so the first load succeeds and there are three folders to keep.
        standin().server().inject(failure);
        // The task finishes normally in spite of the 500: a failed load is reported through
        // messageShown and not by an exception.
        QVERIFY(run(notifier.loadFolders()));
        QCOMPARE(notifier.folders().size(), 3);
        QCOMPARE(m_messages, QStringList{Lang::txt(QStringLiteral("klasorler_yuklenirken_hata")) +
                                         QStringLiteral(": Arıza")});

        // This notifier never gets a context, which is the difference from the one loaded()
        // builds, and its signal stays quiet.
        StorageNotifier silent;
        QSignalSpy shown(&silent, &StorageNotifier::messageShown);
        QVERIFY(run(silent.loadFolders()));
        QCOMPARE(shown.size(), 0);
    }

    // What the client refuses itself, and how a list of files is read.
    void clientRefusalsAndParsing()
    {
        StorageApi api;
        const auto blankFolder = awaitWithin(api.loadFolderItems(QStringLiteral(" ")));
        QVERIFY(blankFolder && !blankFolder->success);
        QCOMPARE(blankFolder->message, QStringLiteral("Klasör ID'si boş olamaz"));
        const auto blankName = awaitWithin(api.createFolder(QStringLiteral("  ")));
        QCOMPARE(blankName->message, Lang::txt(QStringLiteral("klasor_adi_bos_olamaz")));
        const auto blankFile = awaitWithin(api.deleteFile(QStringLiteral(" ")));
        QCOMPARE(blankFile->message, Lang::txt(QStringLiteral("dosya_id_bos_olamaz")));
        QCOMPARE(standin().requestCount(QStringLiteral("/storage/list/"), "GET"), 0);

        // "a" has no class and becomes a "Storage" record, while "b" keeps "Medya". The string and
        // the number 3 are skipped for not being objects, and "c" is dropped because its class is
        // a number instead of text.
        const QJsonArray list{
            QJsonObject{{QStringLiteral("objectId"), QStringLiteral("a")}},
            QStringLiteral("not an object"),
            QJsonObject{{QStringLiteral("__className"), QStringLiteral("Medya")},
                        {QStringLiteral("objectId"), QStringLiteral("b")}},
            QJsonObject{{QStringLiteral("__className"), 7},
                        {QStringLiteral("objectId"), QStringLiteral("c")}},
            QJsonValue(3),
        };
        const QList<ServerRecord> records = StorageApi::toParseItemsList(list);
        QCOMPARE(ids(records), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(records.at(0).className(), QStringLiteral("Storage"));
        QCOMPARE(records.at(1).className(), QStringLiteral("Medya"));
    }
};

// The tests hold a QWidget, so they need the application object this macro creates. The moc file
// is included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestStorageState)
#include "tst_storage_state.moc"
