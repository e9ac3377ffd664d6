// The member profile's pass-block page against the stand-in, as a user works it: a block for
// every branch added through the dialog refuses the member's next pass and lifting it after the
// confirmation lets the member through again; a block of one branch names that branch; a
// refused block keeps the typed message; lifting a block already lifted is refused with the
// server's words; the branch texts and the dialog's branch entries. With STRAVON_RENDER_DIR set
// the page is written as PNG files at 1366×768 and 700×900, and in Arabic.
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/geciskontrol/api/turnike_api.h"
#include "module/geciskontrol/notifier/gecis_engel_notifier.h"
#include "module/geciskontrol/view/profile/gecis_engel_page.h"
#include "page/framed_dialog.h"
#include "page/manager.h"
#include "support/language_scope.h"
#include "support/module_registration.h"
#include "support/render.h"
#include "support/test_app.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/dropdown/drop_down_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace geciskontrol;
using core::Lang;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;

core::ServerRecord record(const char *className, QJsonObject fields)
{
    return core::ServerRecord(QString::fromLatin1(className), std::move(fields));
}

QList<core::ServerRecord> clubBranches()
{
    return {record("Sube", {{"objectId", "subeMerkez"}, {"branchName", "Kadıköy Merkez Şube"}}),
            record("Sube", {{"objectId", "subeAtashr"}, {"branchName", "Ataşehir Şube"}})};
}

//! The member's pass through the seeded v3 turnstile of Kadıköy: 1 passed, 2 refused.
int passAtMerkez(const QString &memberId)
{
    const core::RestResult result =
        QCoro::waitFor(TurnstileApi().turnstileUserCommandV3("tk-ana-giris-01", memberId));
    return result.result.toObject().value("status").toInt();
}

QStringList rowTexts(QWidget *page, const QString &name)
{
    QStringList texts;
    for (QLabel *label : page->findChildren<QLabel *>(name))
        texts.append(label->text());
    return texts;
}

} // namespace

class TestGecisEngelPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;
    std::unique_ptr<testsupport::PageWindow> m_window;

    ProfilGecisEngelEkleKaldir *show(const QString &memberId)
    {
        auto *page = new ProfilGecisEngelEkleKaldir(record("_User", {{"objectId", memberId}}),
                                                    clubBranches());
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
        [&] {
            QTRY_VERIFY((dialog = m_window->window->findChild<core::FramedDialog *>()) &&
                        dialog->isVisible());
        }();
        return dialog;
    }
    void confirm(bool yes)
    {
        widget::ConfirmDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = m_window->window->findChild<widget::ConfirmDialog *>()) &&
                    dialog->isVisible());
        (yes ? dialog->confirmButton() : dialog->cancelButton())->click();
    }
    QJsonObject stored(const QString &id)
    {
        const auto block = m_standin->store().get(kDemo, "GecisEngel", id);
        return block ? block->fields : QJsonObject();
    }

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
        m_window.reset();
        m_app.reset();
    }

    // Block for every branch through the dialog, the pass refused, lifted after confirming, the
    // pass accepted again.
    void blockRefusesThePassUntilLifted()
    {
        ProfilGecisEngelEkleKaldir *page = show("musteri002");
        ProfilGecisEngelEkleKaldirNotifier *notifier = page->notifier();
        QTRY_VERIFY(!notifier->isLoading());
        // No blocks: only the red button.
        QVERIFY(!page->findChild<QWidget *>("engellemeler"));
        QWidget *add = page->findChild<QWidget *>("engel_ekle");
        QVERIFY(add);
        QCOMPARE(passAtMerkez("musteri002"), 1);

        QTest::mouseClick(add, Qt::LeftButton);
        core::FramedDialog *dialog = openedDialog();
        QVERIFY(dialog);
        auto *input = dialog->findChild<widget::STextInput *>("engelMesajInput");
        QVERIFY(input && input->textEdit());
        QTest::keyClicks(input->textEdit(), QStringLiteral("Kural ihlali"));
        QCOMPARE(notifier->message(), QStringLiteral("Kural ihlali"));
        QPointer<core::FramedDialog> guard(dialog);
        QTest::mouseClick(dialog->findChild<QWidget *>("giris_engelle"), Qt::LeftButton);
        // The dialog closes at once; the busy bar stands in for the button until the reply.
        QTRY_VERIFY(!guard || !guard->isVisible());
        QVERIFY(notifier->isLoading());
        QVERIFY(page->findChild<QProgressBar *>("gecisEngelBusy"));
        QVERIFY(!page->findChild<QWidget *>("engel_ekle"));
        QTRY_VERIFY(!notifier->isLoading());

        QCOMPARE(notifier->engellemeler().size(), 1);
        const QString blockId = notifier->engellemeler().first().objectId();
        QCOMPARE(rowTexts(page, "engelMesaj"), QStringList{"Kural ihlali"});
        QCOMPARE(rowTexts(page, "engelSube"), QStringList{Lang::txt("tum_subeler")});
        // dd-MM-yyyy HH:mm, kept in its order in a right-to-left line
        QCOMPARE(rowTexts(page, "engelTarih").first().size(), 18);
        QVERIFY(rowTexts(page, "engelTarih").first().startsWith(QChar(0x2066)));
        QVERIFY(notifier->message().isEmpty());
        QVERIFY(notifier->messageController()->text().isEmpty());
        QCOMPARE(stored(blockId)["branchId"].toString(), QString()); // sent as null
        QVERIFY(
            testsupport::toastTexts(m_window->window.get()).contains(Lang::txt("islem_basarili")));
        QCOMPARE(passAtMerkez("musteri002"), 2);

        // A second block for Ataşehir names its branch; the chosen branch stays for the next.
        notifier->setBranch(QStringLiteral("subeAtashr"));
        notifier->updateMessage(QStringLiteral("Havuz kuralı"));
        QCoro::waitFor(notifier->setEngelle());
        QCOMPARE(notifier->engellemeler().size(), 2);
        QCOMPARE(notifier->branch(), std::optional<QString>("subeAtashr"));
        QVERIFY(rowTexts(page, "engelSube").contains(QStringLiteral("Ataşehir Şube")));
        const QString ataId = notifier->engellemeler().first().objectId();
        QCOMPARE(stored(ataId)["branchId"].toString(), QStringLiteral("subeAtashr"));

        // Lift both; cancelling the confirmation lifts nothing.
        auto liftButton = [&](const QString &id) {
            QWidget *row = page->findChild<QWidget *>("engel_" + id);
            return row ? row->findChild<QWidget *>("engelKaldir") : nullptr;
        };
        QTest::mouseClick(liftButton(blockId), Qt::LeftButton);
        confirm(false);
        QTRY_VERIFY(!m_window->window->findChild<widget::ConfirmDialog *>() ||
                    !m_window->window->findChild<widget::ConfirmDialog *>()->isVisible());
        QVERIFY(!notifier->isLoading());
        QCOMPARE(notifier->engellemeler().size(), 2);
        QTest::mouseClick(liftButton(blockId), Qt::LeftButton);
        confirm(true);
        QTRY_COMPARE(notifier->engellemeler().size(), 1);
        QTRY_VERIFY(!notifier->isLoading());
        QVERIFY(stored(blockId)["remove"].toBool());
        QCOMPARE(stored(blockId)["cancelMessage"].toString(), QStringLiteral("İptal edildi"));
        QCOMPARE(passAtMerkez("musteri002"), 1);
        QCoro::waitFor(notifier->removeEngelKaldir(ataId));
        QCOMPARE(notifier->engellemeler().size(), 0);
        QVERIFY(!page->findChild<QWidget *>("engellemeler"));

        // Lifting the lifted block again is refused in the server's words; nothing changes.
        QCoro::waitFor(notifier->removeEngelKaldir(blockId));
        QTRY_VERIFY(testsupport::toastTexts(m_window->window.get())
                        .contains(QStringLiteral("Bu geçiş engeli zaten kaldırılmış.")));
        QVERIFY(!notifier->isLoading());
        QVERIFY(page->findChild<QWidget *>("engel_ekle"));
    }

    // Choosing a branch and typing in the dialog leave the page as it was built and the dialog's
    // drop-down, with the focus, in place; the block goes out for the chosen branch.
    void dialogChoicesLeaveThePageBuilt()
    {
        ProfilGecisEngelEkleKaldir *page = show("musteri002");
        ProfilGecisEngelEkleKaldirNotifier *notifier = page->notifier();
        QTRY_VERIFY(!notifier->isLoading());
        QVERIFY(QTest::qWaitForWindowActive(m_window->window.get()));
        const QPointer<QWidget> add = page->findChild<QWidget *>("engel_ekle");
        QVERIFY(add);
        QTest::mouseClick(add, Qt::LeftButton);
        core::FramedDialog *dialog = openedDialog();
        QVERIFY(dialog);
        const auto settled = [] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        };
        auto *branches = dialog->findChild<widget::SDropDown *>("engelSube");
        QVERIFY(branches);
        const QPointer<widget::DropDownButton> button = branches->button();
        button->setFocus();
        // The blank entry first, then the branches.
        button->setCurrentIndex(2);
        emit button->activated(2);
        settled();
        QVERIFY(button && button->hasFocus());
        QCOMPARE(dialog->findChild<widget::SDropDown *>("engelSube")->button(), button.data());
        QCOMPARE(notifier->branch(), std::optional<QString>("subeAtashr"));
        auto *input = dialog->findChild<widget::STextInput *>("engelMesajInput");
        QTest::keyClicks(input->textEdit(), QStringLiteral("Dolap"));
        settled();
        QVERIFY(add);
        QCOMPARE(page->findChild<QWidget *>("engel_ekle"), add.data());

        QPointer<core::FramedDialog> guard(dialog);
        QTest::mouseClick(dialog->findChild<QWidget *>("giris_engelle"), Qt::LeftButton);
        QTRY_VERIFY(!guard || !guard->isVisible());
        QTRY_VERIFY(!notifier->isLoading());
        QCOMPARE(notifier->engellemeler().size(), 1);
        const QString id = notifier->engellemeler().first().objectId();
        QCOMPARE(stored(id)["branchId"].toString(), QStringLiteral("subeAtashr"));
        QCOMPARE(stored(id)["message"].toString(), QStringLiteral("Dolap"));
        // Leaves the member free to pass, as the other cases expect.
        QCoro::waitFor(notifier->removeEngelKaldir(id));
        QCOMPARE(notifier->engellemeler().size(), 0);
    }

    // A refused block says why and keeps what was typed; the list stays as it was.
    void refusedBlockKeepsTheMessage()
    {
        ProfilGecisEngelEkleKaldir *page = show("musteri001");
        ProfilGecisEngelEkleKaldirNotifier *notifier = page->notifier();
        QTRY_VERIFY(!notifier->isLoading());
        const qsizetype before = notifier->engellemeler().size();
        notifier->messageController()->setText(QStringLiteral("Borç"));
        notifier->updateMessage(QStringLiteral("Borç"));
        notifier->setBranch(QStringLiteral("subeYok"));
        QCoro::waitFor(notifier->setEngelle());
        QTRY_VERIFY(testsupport::toastTexts(m_window->window.get())
                        .contains(QStringLiteral("Şube bulunamadı.")));
        QCOMPARE(notifier->message(), QStringLiteral("Borç"));
        QCOMPARE(notifier->messageController()->text(), QStringLiteral("Borç"));
        QCOMPARE(notifier->engellemeler().size(), before);
        QVERIFY(!notifier->isLoading());
        // Reopening the dialog shows the branch and message not yet sent.
        QTest::mouseClick(page->findChild<QWidget *>("engel_ekle"), Qt::LeftButton);
        core::FramedDialog *dialog = openedDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<widget::STextInput *>("engelMesajInput")->text(),
                 QStringLiteral("Borç"));
        dialog->closeButton()->click();
    }

    // A member with a seeded block of every branch sees it with "tum_subeler"; a failed list
    // load keeps the list and says so.
    void seededBlockAndFailedLoad()
    {
        ProfilGecisEngelEkleKaldir *page = show("musteri006");
        QTRY_VERIFY(!page->notifier()->isLoading());
        QCOMPARE(page->notifier()->engellemeler().size(), 1);
        QCOMPARE(rowTexts(page, "engelSube"), QStringList{Lang::txt("tum_subeler")});

        ProfilGecisEngelEkleKaldir *unknown = show("uyeYok");
        QTRY_VERIFY(!unknown->notifier()->isLoading());
        QVERIFY(unknown->notifier()->engellemeler().isEmpty());
        QTRY_VERIFY(testsupport::toastTexts(m_window->window.get())
                        .contains(Lang::txt("engelleme_listesi_yuklenirken_hata")));
    }

    void branchTexts_data()
    {
        QTest::addColumn<QString>("branchId");
        QTest::addColumn<QString>("text");
        QTest::newRow("every branch") << "" << Lang::txt("tum_subeler");
        QTest::newRow("listed branch") << "subeMerkez"
                                       << "Kadıköy Merkez Şube";
        QTest::newRow("branch without a name") << "subeIsimsiz" << Lang::txt("bilinmeyen_sube");
        QTest::newRow("branch not listed") << "subeYok" << Lang::txt("bilinmeyen_sube");
    }
    void branchTexts()
    {
        QFETCH(QString, branchId);
        QFETCH(QString, text);
        QList<core::ServerRecord> branches = clubBranches();
        branches.append(record("Sube", {{"objectId", "subeIsimsiz"}}));
        branches.append(record("Sube", {{"branchName", "Kimliksiz"}}));
        ProfilGecisEngelEkleKaldirNotifier notifier(branches);
        QCOMPARE(notifier.getBranchName(branchId), text);
        // The dialog offers every branch with an identifier, a nameless one as "Unknown Branch".
        QStringList offered;
        for (const widget::SDropDownModel &entry : notifier.subeDropdownList())
            offered.append(entry.objectId + u'=' + entry.label);
        QCOMPARE(offered, (QStringList{"subeMerkez=Kadıköy Merkez Şube", "subeAtashr=Ataşehir Şube",
                                       "subeIsimsiz=Unknown Branch"}));
    }

    void renders()
    {
        for (const char *language : {"tr", "ar"}) {
            testsupport::LanguageScope scope(QString::fromLatin1(language));
            ProfilGecisEngelEkleKaldir page(record("_User", {{"objectId", "musteri006"}}),
                                            clubBranches());
            QTRY_VERIFY(!page.notifier()->isLoading());
            for (const QSize size : {QSize(1366, 768), QSize(700, 900)})
                testsupport::renderAt(
                    page, QStringLiteral("gecis-engel-") + QLatin1String(language), size);
        }
    }
};

QTEST_MAIN(TestGecisEngelPage)
#include "tst_gecis_engel_page.moc"
