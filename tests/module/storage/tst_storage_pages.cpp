// The storage pages and the stored-file picker against the stand-in: what each permission shows,
// the root folder, uploading and deleting from the page, the create form, and how the picker
// opens, picks and closes.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/storage/public/storage_select.h"
#include "module/storage/storage_module.h"
#include "module/storage/view/page/storage_home_page.h"
#include "page/overlay_dialog.h"
#include "standin/record_store.h"
#include "support/event_waits.h"
#include "support/test_app.h"
#include "widget/button/s_button.h"
#include "widget/display/shrink_label.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/upload/storage_upload_widget.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace std::chrono_literals;
using core::Lang;
using core::ServerRecord;
using storage::StorageHomePage;
using storage::StorageManagementPage;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kRoot = QStringLiteral("klasorRoot");
const QString kGaleri = QStringLiteral("klasorGaleri");
const QString kDuyuru = QStringLiteral("klasorDuyuru");
// Milliseconds to wait for something that needs an answer from the server. The waits without a
// limit use Qt's default of five seconds and cover changes in the widgets alone.
constexpr int kLimit = 10000;

// Wraps a ready path as the task a file picker has to return, so no file dialog opens. The path is
// taken by value because a coroutine keeps its own copy of its parameters, while a reference could
// outlive what it points to.
QCoro::Task<std::optional<QString>> answer(std::optional<QString> path)
{
    co_return path;
}

// Clicks the centre of a widget unless a point is given. A null QPoint is (0, 0), so that corner
// cannot be asked for through this helper; the tests that click near a corner call mouseClick
// themselves.
void tap(QWidget *widget, QPoint at = {})
{
    if (at.isNull())
        at = widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

// Builds the staff fields that hold the given rights: grants({"storage-access"}) gives
// {"authorities": {"storage-access": true}}.
QJsonObject grants(const QStringList &keys)
{
    QJsonObject authorities;
    for (const QString &key : keys)
        authorities.insert(key, true);
    return {{QStringLiteral("authorities"), authorities}};
}

} // namespace

class TestStoragePages : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Owns the shown window and, through it, the page under test. Assigning a new window destroys
    // the one before with all its children.
    std::unique_ptr<QWidget> m_window;
    // Holds the pictures written for uploads; the directory is removed with the test object.
    QTemporaryDir m_files;
    // Texts of the messages the page has reported, in order. Tests compare the whole list, so a
    // second or unexpected message fails them.
    QStringList m_messages;

    StandinFixture &standin() { return m_app->standin(); }

    // Puts the content into a fresh window, whose layout takes over ownership, and shows it.
    // Clicks and the isVisible() checks depend on the window being shown.
    QWidget *showWindow(QWidget *content)
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(1100, 800);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
        m_window->show();
        // Dialogs are later searched for beneath this same window, see shownDialog().
        core::AppContext::instance().mainContext = m_window.get();
        return content;
    }

    // Shows a page, records its messages and returns once the root folder's button is there, so
    // callers may go on to select a folder.
    StorageHomePage *openPage(StorageHomePage *page = nullptr)
    {
        if (!page)
            page = new StorageHomePage;
        showWindow(page);
        // Connected before the wait below, so that a message sent while the folders load is
        // recorded too.
        connect(&page->notifier(), &storage::StorageNotifier::messageShown, this,
                [this](const QString &text, bool) { m_messages.append(text); });
        // The QTRY macros leave the function with a plain return, which does not compile in one
        // that returns a pointer; the lambda gives them a void function. After a timeout the
        // failure is recorded, but openPage() still returns the page.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(page->folderButton(kRoot), kLimit); }();
        return page;
    }

    // Taps a folder in the strip and waits for its files.
    void select(StorageHomePage *page, const QString &id)
    {
        // The QPointer turns null if the button is destroyed, which is how the check after the tap
        // can tell. The rebuild must therefore delete the old strip later and not during the
        // click.
        QPointer<QWidget> button(page->folderButton(id));
        QVERIFY(button);
        tap(button);
        // The tap rebuilds the strip holding the button, which outlives its own tap.
        QVERIFY(button);
        // All three conditions are needed: the folder may be selected while its files are still
        // loading, and checking tiles at that point would see the old or an empty list.
        QTRY_VERIFY_WITH_TIMEOUT(page->notifier().selectedFolder() &&
                                     page->notifier().selectedFolder()->objectId() == id &&
                                     !page->notifier().isLoadingFiles(),
                                 kLimit);
    }

    QString writePng(const QString &name)
    {
        const QString path = m_files.filePath(name);
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor(0x43, 0xA0, 0x47));
        image.save(path, "PNG");
        return path;
    }

    // Finds the file count in the header of the selected folder, or null when no folder is open.
    // It searches anew on each call because the detail section is rebuilt when lists reload, so a
    // kept pointer could dangle.
    QLabel *countPill(StorageHomePage *page)
    {
        QWidget *detail = page->managementPage()->detailSection();
        return detail ? detail->findChild<QLabel *>(QStringLiteral("folderCount")) : nullptr;
    }

    // Null means either that there is no such tile or that the tile has no delete button. A test
    // that wants to show the button missing must first make sure the tile is there.
    QWidget *deleteButton(StorageManagementPage *page, const QString &fileId)
    {
        QWidget *tile = page->fileTile(fileId);
        return tile ? tile->findChild<QWidget *>(QStringLiteral("deleteFile")) : nullptr;
    }

    // Waits up to five seconds for a visible dialog of that name and returns null if none appears,
    // so callers check the result before using it. It asks for visibility because a dialog that
    // was just closed can still be a child of the window.
    core::OverlayDialog *shownDialog(const QString &name)
    {
        core::OverlayDialog *found = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                for (auto *dialog : m_window->findChildren<core::OverlayDialog *>(name)) {
                    if (dialog->isVisible())
                        found = dialog;
                }
                return found != nullptr;
            },
            5000);
        return found;
    }

private slots:
    void init()
    {
        // Tests start as an administrator with the server running; those about other users sign in
        // again on top of this.
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        m_messages.clear();
    }
    void cleanup()
    {
        // The picker is set on the class and would stay in force for the next test. The one in
        // upload() also refers to a local variable of that function, so it has to be taken out
        // here.
        widget::StorageUploadWidget::setFilePicker({});
        // The window goes before the application, so that the widgets are destroyed while the
        // session and server they work with still exist.
        m_window.reset();
        m_app.reset();
    }

    void moduleContributions()
    {
        storage::StorageModule module;
        QStringList codes;
        for (const core::CoreAuthModel &entry : module.authorizations())
            codes.append(entry.code);
        QCOMPARE(codes,
                 (QStringList{QStringLiteral("access"), QStringLiteral("upload"),
                              QStringLiteral("renameFolder"), QStringLiteral("moveFile"),
                              QStringLiteral("removeFile"), QStringLiteral("removeFolder")}));
        const auto entries = module.tumIslemButtonlari();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().groupKey, QStringLiteral("ayar_sistem"));
        QCOMPARE(entries.first().title, QStringLiteral("dosya_yoneticisi"));
        QVERIFY(!entries.first().isHide());
        // Replaces the administrator by staff without any right. The entry was created before
        // this, so its isHide() has to look at the current user when called and not at the one
        // signed in when the list was made.
        m_app->signIn(Staff(), {.userId = StandinFixture::kStaffUserId});
        QVERIFY(entries.first().isHide());
        // Built without a parent, so the unique_ptr is the only owner and deletes the page.
        std::unique_ptr<QWidget> page(entries.first().builder(nullptr));
        QVERIFY(qobject_cast<StorageHomePage *>(page.get()));
    }

    // What a user sees by permission: the entry needs "access", the upload area "upload", the
    // delete buttons "removeFile"; the whole module, managers and administrators pass all.
    void permissions_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("entry");
        QTest::addColumn<bool>("upload");
        QTest::addColumn<bool>("remove");
        QTest::newRow("administrator") << QJsonObject(Staff::admin()) << true << true << true;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << true << true << true;
        // Shows that the page does not check "access" itself: opened directly, it still lists the
        // files, and only the entry, the upload area and the delete buttons are missing.
        QTest::newRow("no storage key") << QJsonObject() << false << false << false;
        QTest::newRow("access only")
            << grants({QStringLiteral("storage-access")}) << true << false << false;
        QTest::newRow("access and upload")
            << grants({QStringLiteral("storage-access"), QStringLiteral("storage-upload")}) << true
            << true << false;
        QTest::newRow("access and removeFile")
            << grants({QStringLiteral("storage-access"), QStringLiteral("storage-removeFile")})
            << true << false << true;
        QTest::newRow("whole module")
            << grants({QStringLiteral("storage-full")}) << true << true << true;
        // A right that is present but false counts as not granted. A test for the mere presence of
        // the key would show the delete button here.
        QTest::newRow("removeFile false")
            << QJsonObject{{QStringLiteral("authorities"),
                            QJsonObject{{QStringLiteral("storage-access"), true},
                                        {QStringLiteral("storage-removeFile"), false}}}}
            << true << false << false;
    }
    void permissions()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, entry);
        QFETCH(bool, upload);
        QFETCH(bool, remove);
        // Must come before the page is built, since the rights decide which parts it creates.
        m_app->signIn(staff, {.userId = StandinFixture::kStaffUserId});
        storage::StorageModule module;
        QCOMPARE(!module.tumIslemButtonlari().first().isHide(), entry);
        StorageHomePage *page = openPage();
        select(page, kGaleri);
        StorageManagementPage *management = page->managementPage();
        // The tiles have to be there first, otherwise a missing delete button below would prove
        // nothing.
        QCOMPARE(management->fileTiles().size(), 3);
        QCOMPARE(management->uploadArea() != nullptr, upload);
        QCOMPARE(deleteButton(management, QStringLiteral("dosyaSalon1")) != nullptr, remove);
    }

    // The root folder: its notice, no upload area, and an empty state without the upload hint.
    void rootFolder()
    {
        StorageHomePage *page = openPage();
        select(page, kRoot);
        StorageManagementPage *management = page->managementPage();
        QVERIFY(management->rootNotice());
        QVERIFY(!management->uploadArea());
        QWidget *empty =
            management->detailSection()->findChild<QWidget *>(QStringLiteral("folderEmpty"));
        QVERIFY(empty);
        QVERIFY(!empty->findChild<QWidget *>(QStringLiteral("emptyHint")));
        // The selected folder's button is red, the others the primary colour.
        auto *selected = qobject_cast<widget::SButton *>(page->folderButton(kRoot));
        auto *other = qobject_cast<widget::SButton *>(page->folderButton(kGaleri));
        QVERIFY(selected && other);
        QVERIFY(selected->baseColor() != other->baseColor());

        // Leaving the root folder must undo its special state. The management page is the same
        // object throughout, and only what it shows changes.
        select(page, kDuyuru);
        QVERIFY(!management->rootNotice());
        QVERIFY(management->uploadArea());
    }

    // An upload the server took reloads the files and the folders: the new tile shows and the
    // header counts it; a 2xx without a record is taken as stored too; a refusal says so and
    // reloads nothing.
    void upload_data()
    {
        QTest::addColumn<int>("injectedStatus"); // 0: the normal answer
        QTest::addColumn<bool>("stored");
        QTest::newRow("stored") << 0 << true;
        QTest::newRow("201 without a record") << 201 << true;
        QTest::newRow("refused") << 500 << false;
    }
    void upload()
    {
        QFETCH(int, injectedStatus);
        QFETCH(bool, stored);
        const QString uploadPath = QStringLiteral("/api/100200/storage/upload/") + kDuyuru;
        if (injectedStatus) {
            standin::Injection injection;
            injection.path = uploadPath;
            injection.status = injectedStatus;
            injection.rawBody = QByteArray();
            standin().server().inject(injection);
        }
        const QString file = writePng(QStringLiteral("kapak.png"));
        QStringList asked;
        // Takes the place of the file dialog: it notes the extensions it was offered and answers
        // with the prepared file. The path is copied into the closure, while "asked" is a
        // reference so that the test can read it afterwards.
        widget::StorageUploadWidget::setFilePicker(
            [file, &asked](QWidget *, QStringList extensions, bool) {
                asked = extensions;
                return answer(file);
            });
        StorageHomePage *page = openPage();
        select(page, kDuyuru);
        QCOMPARE(countPill(page)->text(), QStringLiteral("2 dosya"));
        // Used only for the tap. A stored upload rebuilds the section, so the later checks fetch
        // the area again instead of using this pointer.
        widget::StorageUploadWidget *area = page->managementPage()->uploadArea();
        QVERIFY(area);
        // Selecting the folder has already listed its files, so the reload is measured against
        // this count and not against zero.
        const int lists = standin().requestCount(QStringLiteral("/storage/list/") + kDuyuru, "GET");
        tap(area->label());
        // The message marks the end of the upload. The checks after it do not wait, so they hold
        // only if the files and folders are reloaded before the message is sent.
        QTRY_VERIFY_WITH_TIMEOUT(!m_messages.isEmpty(), kLimit);
        QCOMPARE(asked,
                 (QStringList{QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("pdf"),
                              QStringLiteral("jpeg"), QStringLiteral("gif"), QStringLiteral("bmp"),
                              QStringLiteral("webp")}));
        QCOMPARE(standin().requestCount(uploadPath, "POST"), 1);
        if (stored) {
            QCOMPARE(m_messages,
                     QStringList{Lang::txt(QStringLiteral("dosya_basariyla_yuklendi"))});
            QCOMPARE(standin().requestCount(QStringLiteral("/storage/list/") + kDuyuru, "GET"),
                     lists + 1);
            // Duyuru starts with two files. The normal answer adds one, giving 3; the injected 201
            // counts as success for the page, but the server stored nothing, so the reloaded list
            // still has 2.
            const int expected = injectedStatus ? 2 : 3;
            QCOMPARE(page->managementPage()->fileTiles().size(), expected);
            QCOMPARE(countPill(page)->text(), QStringLiteral("%1 dosya").arg(expected));
        } else {
            QCOMPARE(m_messages, QStringList{Lang::txt(QStringLiteral("dosya_yuklenirken_hata")) +
                                             QStringLiteral(": Dosya yüklenemedi")});
            // Gives a late reload 100 ms to show itself; comparing the count once, right after the
            // message, could miss it.
            QVERIFY(testsupport::expectNothingFor(100ms, [&] {
                return standin().requestCount(QStringLiteral("/storage/list/") + kDuyuru, "GET") !=
                       lists;
            }));
        }
        // The control is ready for the next file.
        QVERIFY(!page->managementPage()->uploadArea()->isBusy());
        // The rebuilt section is shown on the next turn of the event loop.
        QTRY_VERIFY(page->managementPage()->uploadArea()->label()->isVisible());
        QVERIFY(!page->managementPage()->uploadArea()->progressBar()->isVisible());
    }

    // "klasor_olustur" with a blank name sends nothing and says nothing; a name makes the folder,
    // which shows in the strip, and empties the field.
    void createFolderForm()
    {
        StorageHomePage *page = openPage();
        StorageManagementPage *management = page->managementPage();
        // Nothing is selected when the page opens, and the form for a new folder is usable without
        // a selection.
        QVERIFY(!management->detailSection());
        QLineEdit *field = management->folderNameInput()->lineEdit();
        QVERIFY(field);
        QTest::keyClicks(field, QStringLiteral("   "));
        tap(management->createButton());
        // Watches for both a request and a message, since a blank name must cause neither.
        QVERIFY(testsupport::expectNothingFor(100ms, [&] {
            return standin().requestCount(QStringLiteral("/storage/create-folder"), "POST") > 0 ||
                   !m_messages.isEmpty();
        }));

        // Removes the three blanks typed before, so that the name is entered into an empty field.
        field->clear();
        QTest::keyClicks(field, QStringLiteral("Kampanyalar"));
        tap(management->createButton());
        // The three seeded folders and the new one make 4.
        QTRY_COMPARE_WITH_TIMEOUT(page->folderButtons().size(), 4, kLimit);
        // In the server's order: by name, after "Duyuru Görselleri".
        QCOMPARE(page->folderButtons().at(2)->property("folderId").toString(),
                 page->notifier().folders().at(2).objectId());
        QCOMPARE(qobject_cast<widget::SButton *>(page->folderButtons().at(2))->label()->text(),
                 QStringLiteral("Kampanyalar"));
        // The same field object is read as before the folder was made, so reloading the strip must
        // not replace the form.
        QCOMPARE(field->text(), QString());
        QCOMPARE(m_messages, QStringList{Lang::txt(QStringLiteral("klasor_basariyla_eklendi"))});
        QVERIFY(management->createButton());
        QVERIFY(field->isEnabled());
    }

    // The header's close button removes the detail and empties the list; a file without a
    // kind shows "FILE"; a tap on a picture outside the picker does nothing.
    void folderDetail()
    {
        StorageHomePage *page = openPage();
        // Set after openPage(), so the folders still come from the server and only the file list
        // is replaced. The source ignores the folder id and returns one record with an unfamiliar
        // MIME type and no file name, a case the seeded files do not offer.
        page->notifier().setItemsSource([](QString) -> QCoro::Task<core::RestResult> {
            core::RestResult result = core::RestResult::ok();
            result.result = QJsonObject{{QStringLiteral("totalCount"), 1}};
            result.items = {ServerRecord(
                QStringLiteral("Storage"),
                {{QStringLiteral("objectId"), QStringLiteral("x1")},
                 {QStringLiteral("mimeType"), QStringLiteral("application/x-garip")}})};
            co_return result;
        });
        select(page, kGaleri);
        StorageManagementPage *management = page->managementPage();
        QWidget *tile = management->fileTile(QStringLiteral("x1"));
        QVERIFY(tile);
        QCOMPARE(tile->findChild<QLabel *>(QStringLiteral("fileType"))->text(),
                 QStringLiteral("FILE"));
        tap(tile->findChild<QWidget *>(QStringLiteral("filePicture")));
        // Nothing should come of the tap, so the test can only look on for a moment and see that
        // the window stays.
        QVERIFY(testsupport::expectNothingFor(50ms, [&] { return !m_window->isVisible(); }));

        tap(management->detailSection()->findChild<QToolButton *>(QStringLiteral("closeFolder")));
        // There is no wait after the tap: closing has to clear the section, the files and the
        // selection within the click.
        QVERIFY(!management->detailSection());
        QVERIFY(page->notifier().files().isEmpty());
        QVERIFY(!page->notifier().selectedFolder());
    }

    // The delete dialog: a tap outside keeps it, "iptal" deletes nothing, "sil" deletes.
    void deleteDialog()
    {
        StorageHomePage *page = openPage();
        select(page, kGaleri);
        StorageManagementPage *management = page->managementPage();
        tap(deleteButton(management, QStringLiteral("dosyaStudyo1")));
        core::OverlayDialog *dialog = shownDialog(QStringLiteral("deleteFileDialog"));
        QVERIFY(dialog);
        // The dialog covers more than its box, so a click near its corner lands outside the box
        // but is still received by the dialog.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(dialog->isVisible());
        tap(dialog->findChild<QPushButton *>(QStringLiteral("cancelDelete")));
        QTRY_VERIFY(!dialog->isVisible());
        // The cancelled dialog is closed, yet a request could still follow, so the test watches a
        // little longer.
        QVERIFY(testsupport::expectNothingFor(50ms, [&] {
            return standin().requestCount(QStringLiteral("/storage/remove-file/dosyaStudyo1"),
                                          "DELETE") > 0;
        }));

        // Opens the dialog a second time from the same tile, which shows that cancelling left the
        // file and its button in place.
        tap(deleteButton(management, QStringLiteral("dosyaStudyo1")));
        dialog = shownDialog(QStringLiteral("deleteFileDialog"));
        QVERIFY(dialog);
        tap(dialog->findChild<QPushButton *>(QStringLiteral("confirmDelete")));
        QTRY_VERIFY_WITH_TIMEOUT(!management->fileTile(QStringLiteral("dosyaStudyo1")), kLimit);
        QCOMPARE(management->fileTiles().size(), 2);
        // The count comes from the folder list and not from the tiles, so it may change later than
        // they do and needs its own wait.
        QTRY_COMPARE_WITH_TIMEOUT(countPill(page)->text(), QStringLiteral("2 dosya"), kLimit);
        // Looks into the server's store, because a tile that vanished would not prove that the
        // record is gone.
        QVERIFY(!standin().store().get(kDemo, QStringLiteral("Storage"),
                                       QStringLiteral("dosyaStudyo1")));
    }

    // The picker: a tap outside and the close button pick nothing; an upload inside keeps it
    // open; a tap on a picture picks that file once and closes it; every opening starts afresh.
    void picker()
    {
        auto *trigger = new QPushButton(QStringLiteral("Resim seç"));
        // The local name hides the member function select(), which is why the calls below are
        // written this->select().
        auto *select = new storage::StorageSelectWidget(trigger);
        showWindow(select);
        // Lives through all three openings, so its size is the total number of picks and not the
        // number for one dialog.
        QSignalSpy picked(select, &storage::StorageSelectWidget::selected);

        trigger->click();
        // The dialog has to exist as soon as click() returns. A QPointer is used because closing
        // may delete it, and the checks below must notice that.
        QPointer<QWidget> dialog = select->openDialog();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        auto *page = dialog->findChild<StorageHomePage *>();
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->folderButton(kGaleri), kLimit);
        this->select(page, kGaleri);
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(2, 2));
        // A closed dialog may be hidden first or already deleted, and either will do.
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(picked.size(), 0);
        // The next click may come only when the old dialog is forgotten; until then openDialog()
        // would return the one being closed.
        QTRY_VERIFY(!select->openDialog());

        // Again: no folder selected; the close button picks nothing either.
        trigger->click();
        dialog = select->openDialog();
        QVERIFY(dialog);
        page = dialog->findChild<StorageHomePage *>();
        QTRY_VERIFY_WITH_TIMEOUT(page->folderButton(kGaleri), kLimit);
        QVERIFY(!page->notifier().selectedFolder());
        tap(dialog->findChild<QToolButton *>(QStringLiteral("dialogClose")));
        QTRY_VERIFY(!select->openDialog());
        QCOMPARE(picked.size(), 0);

        // An upload inside keeps the picker open; a picture tap picks once and closes.
        const QString file = writePng(QStringLiteral("yeni.png"));
        widget::StorageUploadWidget::setFilePicker(
            [file](QWidget *, QStringList, bool) { return answer(file); });
        trigger->click();
        dialog = select->openDialog();
        page = dialog->findChild<StorageHomePage *>();
        // A newly opened dialog has a page and notifier of its own, so the messages must be
        // connected again.
        connect(&page->notifier(), &storage::StorageNotifier::messageShown, this,
                [this](const QString &text, bool) { m_messages.append(text); });
        QTRY_VERIFY_WITH_TIMEOUT(page->folderButton(kDuyuru), kLimit);
        this->select(page, kDuyuru);
        tap(page->managementPage()->uploadArea()->label());
        // Two seeded files and the uploaded one. The message is awaited separately, so that the
        // upload is over before the test checks that the picker stayed open.
        QTRY_COMPARE_WITH_TIMEOUT(page->managementPage()->fileTiles().size(), 3, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!m_messages.isEmpty(), kLimit);
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(picked.size(), 0);

        // Tracked with a QPointer because the tap closes the dialog and may destroy the picture.
        QPointer<QWidget> picture = page->managementPage()
                                        ->fileTile(QStringLiteral("dosyaKampanya1"))
                                        ->findChild<QWidget *>(QStringLiteral("filePicture"));
        QVERIFY(picture);
        tap(picture);
        // The pick is reported during the click itself, before the dialog has finished closing.
        QCOMPARE(picked.size(), 1);
        // The first emission and its first argument: the signal carries the whole record of the
        // file, not just its id.
        const QJsonObject record = picked.first().first().toJsonObject();
        QCOMPARE(record.value(QStringLiteral("objectId")).toString(),
                 QStringLiteral("dosyaKampanya1"));
        QCOMPARE(record.value(QStringLiteral("fileName")).toString(),
                 QStringLiteral("private/100200/klasorDuyuru/demo-kampanya.png"));
        // A quick second tap while the dialog is closing must not pick again. It is made only if
        // both widgets still exist.
        if (dialog && picture)
            tap(picture);
        QCOMPARE(picked.size(), 1);
        QTRY_VERIFY(!select->openDialog());
    }
};

QTEST_MAIN(TestStoragePages)
#include "tst_storage_pages.moc"
