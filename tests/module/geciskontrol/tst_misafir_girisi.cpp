// The member profile's guest-entry page against the stand-in, as a user works it: the empty
// state and its figures; "kaydet" before a reference member is chosen sends nothing; a guest
// pass added through the popup (a double tap on "kaydet" records it once) shows on a card and in
// both figures; a refusal keeps the popup open with its choices; a second popup keeps the branch
// and closing it without saving reloads the list; a cancellation after the confirmation. With
// STRAVON_RENDER_DIR set the page is written as PNG files at 1366×768 and 700×900, and in
// Arabic.
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/geciskontrol/model/member_entry_rules.h"
#include "module/geciskontrol/view/profile/misafir_girisi.h"
#include "page/framed_dialog.h"
#include "page/manager.h"
#include "support/language_scope.h"
#include "support/module_registration.h"
#include "support/render.h"
#include "support/test_app.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/dropdown/drop_down_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace geciskontrol;
using core::Lang;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

// The store is counted and read under this account number below, so the helpers and the cases look
// at the same data.
const QString kDemo = StandinFixture::kDemoAccountNo;

// Builds a record in memory only; nothing is sent. The class name is read as Latin-1, so it has to
// stay plain ASCII, while field values may hold Turkish letters.
core::ServerRecord record(const char *className, QJsonObject fields)
{
    return core::ServerRecord(QString::fromLatin1(className), std::move(fields));
}

// The order matters to the cases: first() is subeMerkez, and last(), which is also row 1 of the
// drop-down, is subeAtashr.
QList<core::ServerRecord> clubBranches()
{
    return {record("Sube", {{"objectId", "subeMerkez"}, {"branchName", "Kadıköy Merkez Şube"}}),
            record("Sube", {{"objectId", "subeAtashr"}, {"branchName", "Ataşehir Şube"}})};
}

// The label "sayi" is looked up inside the named card, because both cards have a label of that
// name. A missing card or label gives an empty string, so a comparison with "0" fails instead of
// reading through a null pointer.
QString figure(QWidget *page, const char *card)
{
    QWidget *box = page->findChild<QWidget *>(QString::fromLatin1(card));
    QLabel *number = box ? box->findChild<QLabel *>("sayi") : nullptr;
    return number ? number->text() : QString();
}

} // namespace

class TestMisafirGirisi : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;
    std::unique_ptr<testsupport::PageWindow> m_window;

    // Returns at once, before the page has its data, so a case waits for !isLoading() before it
    // looks at the content.
    MisafirGirisi *show(const QString &memberId)
    {
        auto *page = new MisafirGirisi(record("_User", {{"objectId", memberId}}), clubBranches());
        // Page and context are parameters, not captures: a coroutine keeps copies of its
        // parameters in its frame, whereas captures would die with the temporary lambda at its
        // first suspension.
        core::fireAndForget(
            [](QWidget *page, QWidget *context) -> QCoro::Task<> {
                QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(page, context, {});
                co_await std::move(opened);
            }(page, m_window->caller),
            "test page");
        return page;
    }
    core::FramedDialog *openedDialog()
    {
        core::FramedDialog *dialog = nullptr;
        // QTRY_VERIFY leaves its function with a plain return, which a function returning a
        // pointer can't have, hence the inner void lambda. After a timeout the result may be null,
        // or a dialog that isn't visible.
        [&] {
            QTRY_VERIFY((dialog = m_window->window->findChild<core::FramedDialog *>()) &&
                        dialog->isVisible());
        }();
        return dialog;
    }
    // A timeout returns from this helper only; the failure is recorded, but the calling case
    // carries on with its next line.
    void confirm(bool yes)
    {
        widget::ConfirmDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = m_window->window->findChild<widget::ConfirmDialog *>()) &&
                    dialog->isVisible());
        (yes ? dialog->confirmButton() : dialog->cancelButton())->click();
    }
    // The store also holds seeded passes, so a case takes this count first and compares the
    // difference.
    qint64 guestRecords() { return m_standin->store().count(kDemo, "MisafirGecis"); }
    // Counts the list requests of musteri003 alone; read before and after an action to see whether
    // the page reloaded.
    int listLoads() const { return m_standin->requestCount("misafir-gecisleri/musteri003", "GET"); }

private slots:
    void initTestCase()
    {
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
    void cleanup()
    {
        // Reverse of init(): the window and the pages in it go while the sign-in they were opened
        // under still stands.
        m_window.reset();
        m_app.reset();
    }

    void addDoubleTapAndCancel()
    {
        MisafirGirisi *page = show("musteri003");
        QTRY_VERIFY(!page->isLoading());
        QVERIFY(page->findChild<QWidget *>("misafirBos"));
        QCOMPARE(figure(page, "toplamGecis"), QStringLiteral("0"));
        QCOMPARE(figure(page, "buAy"), QStringLiteral("0"));

        // "kaydet" before a reference member: told, nothing sent.
        const qint64 before = guestRecords();
        QTest::mouseClick(page->findChild<QWidget *>("gecis_ekle"), Qt::LeftButton);
        core::FramedDialog *dialog = openedDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->findChild<QWidget *>("referans_abone_secin"));
        QTest::mouseClick(dialog->findChild<QWidget *>("kaydet"), Qt::LeftButton);
        // The toast shows that the press was handled. Counting the records before it appeared
        // could pass merely because nothing had happened yet.
        QTRY_VERIFY(testsupport::toastTexts(m_window->window.get())
                        .contains(Lang::txt("tum_alanlari_secin")));
        QCOMPARE(guestRecords(), before);

        // The choices the member search and the drop-down would make; the body follows them.
        page->setReferans(
            record("_User", {{"objectId", "musteri002"}, {"nameSurname", "Emre Şahin"}}));
        // The popup's body follows the choice a little later, so the label is awaited and not read
        // straight away.
        QTRY_VERIFY(dialog->findChild<QLabel *>("referansAdi"));
        QCOMPARE(dialog->findChild<QLabel *>("referansAdi")->text(), QStringLiteral("Emre Şahin"));
        page->setBranch(clubBranches().first());
        // No date was picked in this case, so the popup must already hold one; the card further
        // down shows it as today's.
        QVERIFY(page->date().has_value());

        // Two taps before the answer: one guest pass.
        QWidget *save = dialog->findChild<QWidget *>("kaydet");
        // Turns null when the popup is deleted, which is how the case sees it close by itself; the
        // raw pointers dialog and save must not be used after that.
        QPointer<core::FramedDialog> guard(dialog);
        QTest::mouseClick(save, Qt::LeftButton);
        // No event loop runs between the two clicks, so the second one falls while the first
        // request is still unanswered.
        QVERIFY(page->isSaving());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(!guard);
        // Both conditions are needed: isLoading() is also false in the moment before the reload
        // starts, when the list is still empty.
        QTRY_VERIFY(!page->isLoading() && page->gecisler().size() == 1);
        QCOMPARE(guestRecords(), before + 1);
        // Counted apart from the records, to tell a second tap that was never sent from one that
        // the server turned down.
        QCOMPARE(m_standin->requestCount("misafir-gecisi-ekle", "POST"), 1);
        QVERIFY(testsupport::toastTexts(m_window->window.get())
                    .contains(Lang::txt("misafir_gecisi_eklendi")));
        // The pass carries today's date, so it raises the total and the "buAy" figure alike, each
        // from 0 to 1.
        QCOMPARE(figure(page, "toplamGecis"), QStringLiteral("1"));
        QCOMPARE(figure(page, "buAy"), QStringLiteral("1"));
        const QString id = page->gecisler().first().value("objectId").toString();
        QWidget *card = page->findChild<QWidget *>("misafir_" + id);
        QVERIFY(card);
        // The avatar takes the first letter of both words: "Emre Şahin" gives "EŞ", with the
        // Turkish letter kept.
        QCOMPARE(card->findChild<QPushButton *>("misafirAvatar")->text(), QStringLiteral("EŞ"));
        QCOMPARE(card->findChild<QPushButton *>("misafirAdi")->text(),
                 QStringLiteral("Emre Şahin"));
        // Day first with leading zeros: 5 March 2026 reads 05-03-2026 within what
        // leftToRightText() returns.
        QCOMPARE(card->findChild<QLabel *>("misafirTarih")->text(),
                 leftToRightText(QDate::currentDate().toString("dd-MM-yyyy")));
        QCOMPARE(card->findChild<QLabel *>("misafirSube")->text(),
                 QStringLiteral("Kadıköy Merkez Şube"));

        // Cancelling needs the confirmation; refusing it keeps the pass.
        QTest::mouseClick(card->findChild<QWidget *>("misafirSil"), Qt::LeftButton);
        confirm(false);
        // The dialog may be deleted later than it is hidden, so either state counts as closed.
        QTRY_VERIFY(!m_window->window->findChild<widget::ConfirmDialog *>() ||
                    !m_window->window->findChild<widget::ConfirmDialog *>()->isVisible());
        QCOMPARE(page->gecisler().size(), 1);
        // The card found earlier is clicked again, which relies on a refused confirmation leaving
        // the list's widgets as they are.
        QTest::mouseClick(card->findChild<QWidget *>("misafirSil"), Qt::LeftButton);
        confirm(true);
        QTRY_VERIFY(!page->isLoading() && page->gecisler().isEmpty());
        // A cancelled pass stays in the store under its id with "cancel" set; it only drops out of
        // the page's list.
        QVERIFY(m_standin->store().get(kDemo, "MisafirGecis", id)->fields["cancel"].toBool());
        QVERIFY(page->findChild<QWidget *>("misafirBos"));
    }

    // A branch chosen in the popup's drop-down keeps that drop-down, and the focus in it, and the
    // popup's button; the guest pass goes out for that branch. A branch chosen elsewhere shows in
    // the same drop-down.
    void branchChoiceKeepsTheDropDown()
    {
        MisafirGirisi *page = show("musteri003");
        QTRY_VERIFY(!page->isLoading());
        // hasFocus() below can be true only in an active window, so the case waits for that first.
        QVERIFY(QTest::qWaitForWindowActive(m_window->window.get()));
        QTest::mouseClick(page->findChild<QWidget *>("gecis_ekle"), Qt::LeftButton);
        core::FramedDialog *dialog = openedDialog();
        QVERIFY(dialog);
        page->setReferans(
            record("_User", {{"objectId", "musteri002"}, {"nameSurname", "Emre Şahin"}}));
        QTRY_VERIFY(dialog->findChild<widget::SParseDropDown *>("misafirSube"));
        // Widgets given to deleteLater() live on until their event is delivered. Delivering it
        // here lets the QPointers turn null if the body was rebuilt, and keeps findChild() from
        // returning an old widget.
        const auto settled = [] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        };
        // Settled before the pointers are taken, so they don't point at a drop-down already due
        // for deletion by the choice of the reference member.
        settled();
        auto *drop = dialog->findChild<widget::SParseDropDown *>("misafirSube");
        const QPointer<widget::DropDownButton> button = drop->button();
        const QPointer<QWidget> save = dialog->findChild<QWidget *>("kaydet");
        QVERIFY(button && save);
        button->setFocus();
        // A user's choice in two halves: the index moves to row 1, subeAtashr, and activated is
        // emitted by hand.
        button->setCurrentIndex(1);
        emit button->activated(1);
        settled();
        QVERIFY(button && save);
        // A live pointer alone would not show that the button is still the one in use, so the
        // popup is searched again and must give the same button.
        QCOMPARE(dialog->findChild<widget::SParseDropDown *>("misafirSube")->button(),
                 button.data());
        QVERIFY(button->hasFocus());
        QCOMPARE(page->branch()->objectId(), QStringLiteral("subeAtashr"));
        QCOMPARE(button->currentText(), QStringLiteral("Ataşehir Şube"));

        page->setBranch(clubBranches().first());
        settled();
        QCOMPARE(dialog->findChild<widget::SParseDropDown *>("misafirSube")->button(),
                 button.data());
        QCOMPARE(button->currentText(), QStringLiteral("Kadıköy Merkez Şube"));
        // Chosen once more after setBranch() put the first branch in, so the stored branchId tells
        // which of the two choices the pass went out with.
        button->setCurrentIndex(1);
        emit button->activated(1);

        QPointer<core::FramedDialog> guard(dialog);
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(!guard);
        QTRY_VERIFY(!page->isLoading() && page->gecisler().size() == 1);
        const QString id = page->gecisler().first().value("objectId").toString();
        QCOMPARE(m_standin->store().get(kDemo, "MisafirGecis", id)->fields["branchId"].toString(),
                 QStringLiteral("subeAtashr"));
        // Leaves the member's guest passes as the other cases expect them.
        core::fireAndForget(page->onDelete(id), "test cancel");
        // onDelete() asks for the confirmation itself, so it was started without waiting; awaiting
        // it before this press would leave the dialog unanswered.
        confirm(true);
        QTRY_VERIFY(!page->isLoading() && page->gecisler().isEmpty());
    }

    // A refusal keeps the popup and its choices; the next popup keeps the branch only; closing
    // without saving reloads the list.
    void refusalAndReopen()
    {
        MisafirGirisi *page = show("musteri003");
        QTRY_VERIFY(!page->isLoading());
        QTest::mouseClick(page->findChild<QWidget *>("gecis_ekle"), Qt::LeftButton);
        core::FramedDialog *dialog = openedDialog();
        page->setReferans(record("_User", {{"objectId", "musteri003"}, {"nameSurname", "Elif"}}));
        page->setBranch(clubBranches().last());
        // The member is named as their own guest, which the server refuses. waitFor() runs the
        // event loop until save() has ended, so the checks after it see the final state.
        QCoro::waitFor(page->save());
        QTRY_VERIFY(testsupport::toastTexts(m_window->window.get())
                        .contains(QStringLiteral("Üye kendisine misafir olarak eklenemez.")));
        QVERIFY(dialog->isVisible());
        QVERIFY(!page->isSaving());
        QCOMPARE(page->referans()->objectId(), QStringLiteral("musteri003"));
        QVERIFY(dialog->findChild<QWidget *>("misafirSube"));

        // Taken just before closing, so the comparison with loads + 1 covers the reload made by
        // the close and no earlier one.
        const int loads = listLoads();
        QPointer<core::FramedDialog> guard(dialog);
        dialog->closeButton()->click();
        QTRY_VERIFY(!guard);
        QTRY_COMPARE(listLoads(), loads + 1);
        QTest::mouseClick(page->findChild<QWidget *>("gecis_ekle"), Qt::LeftButton);
        dialog = openedDialog();
        // The reference member belongs to one popup and is empty in the next, while the branch set
        // to last() before the refusal carries over.
        QVERIFY(!page->referans());
        QCOMPARE(page->branch()->objectId(), QStringLiteral("subeAtashr"));
        dialog->closeButton()->click();
    }

    // The seeded member: the pass that stands, not the cancelled one; initials of its
    // reference member.
    void seededPasses()
    {
        MisafirGirisi *page = show("musteri001");
        QTRY_VERIFY(!page->isLoading());
        QCOMPARE(page->gecisler().size(), 1);
        QCOMPARE(page->gecisler().first().value("uname").toString(), QStringLiteral("Emre Şahin"));
        QCOMPARE(figure(page, "toplamGecis"), QStringLiteral("1"));
    }

    void renders()
    {
        for (const char *language : {"tr", "ar"}) {
            testsupport::LanguageScope scope(QString::fromLatin1(language));
            // This page lives on the stack and is rendered without the manager or a window; the
            // popup needs both, so a second page is opened through show().
            MisafirGirisi page(record("_User", {{"objectId", "musteri001"}}), clubBranches());
            QTRY_VERIFY(!page.isLoading());
            for (const QSize size : {QSize(1366, 768), QSize(700, 900)})
                testsupport::renderAt(page, QStringLiteral("misafir-") + QLatin1String(language),
                                      size);
            // The popup with its choices made, over the page.
            MisafirGirisi *shown = show("musteri001");
            QTRY_VERIFY(!shown->isLoading());
            QTest::mouseClick(shown->findChild<QWidget *>("gecis_ekle"), Qt::LeftButton);
            core::FramedDialog *dialog = openedDialog();
            QVERIFY(dialog);
            shown->setReferans(
                record("_User", {{"objectId", "musteri002"}, {"nameSurname", "Emre Şahin"}}));
            shown->setBranch(clubBranches().first());
            testsupport::renderAt(*dialog,
                                  QStringLiteral("misafir-popup-") + QLatin1String(language),
                                  QSize(1024, 700));
            dialog->closeButton()->click();
            // openedDialog() takes the first dialog found, so this one must be gone before the
            // next language opens its own.
            QTRY_VERIFY(!m_window->window->findChild<core::FramedDialog *>());
        }
    }
};

QTEST_MAIN(TestMisafirGirisi)
#include "tst_misafir_girisi.moc"
