// The warehouse page: the name order of the list, a failed load shown with its retry (never as
// "depo_bulunamadi"), add, edit and delete over the stand-in, a refused or incomplete form kept
// open on what was chosen and typed, and the read-only page of a user without
// "depoDuzenleme".

#include "core/i18n/lang.h"
#include "module/stock/view/setting/depo_islemleri_page.h"
#include "page/page_shell.h"
#include "standin/record_store.h"
#include "support/signed_in_app.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <tuple>

using core::Lang;
using core::RestResult;
using stock::DepoCard;
using stock::DepoDialog;
using stock::DepoIslemleriNotifier;
using stock::DepoIslemleriPage;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

constexpr int kLimit = 10000;

QJsonObject row(const QString &id, const QJsonValue &name, const QString &branch = {})
{
    QJsonObject json{{QStringLiteral("objectId"), id}};
    if (!name.isUndefined())
        json.insert(QStringLiteral("depoAdi"), name);
    if (!branch.isEmpty())
        json.insert(QStringLiteral("subeadi"), branch);
    return json;
}

QCoro::Task<RestResult> reply(RestResult result)
{
    co_return result;
}

RestResult listOf(const QList<QJsonObject> &rows)
{
    RestResult result = RestResult::ok();
    for (const QJsonObject &entry : rows)
        result.results.append(entry);
    return result;
}

template <typename T> T *waitForTopLevel(const QString &objectName)
{
    T *found = nullptr;
    std::ignore = QTest::qWaitFor(
        [&] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *typed = qobject_cast<T *>(widget);
                if (typed && typed->isVisible() && typed->objectName() == objectName) {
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

QStringList cardNames(const DepoIslemleriPage *page)
{
    QStringList names;
    for (DepoCard *card : page->cards())
        names.append(card->nameLabel()->text());
    return names;
}

DepoCard *cardNamed(const DepoIslemleriPage *page, const QString &name)
{
    for (DepoCard *card : page->cards()) {
        if (card->nameLabel()->text() == name)
            return card;
    }
    return nullptr;
}

bool toastShown(const QWidget *page, const QString &text)
{
    for (widget::Toast *toast : widget::ToastLayer::of(const_cast<QWidget *>(page))->toasts()) {
        if (toast->text() == text)
            return true;
    }
    return false;
}

} // namespace

class TestDepoIslemleri : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<widget::BranchNotifier> m_branches;

    void signIn(const QJsonObject &staff, bool withServer, const QString &userId = {})
    {
        m_theme = std::make_unique<ThemeFixture>();
        m_app = std::make_unique<SignedInApp>(SignedInApp::Options{.staff = staff,
                                                                   .as = {.userId = userId},
                                                                   .startServer = withServer,
                                                                   .freshContext = false});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        Lang::load(QStringLiteral("tr"));
        m_branches = std::make_unique<widget::BranchNotifier>();
        m_branches->setTesisler(
            {core::ServerRecord(QStringLiteral("Branch"),
                                {{QStringLiteral("objectId"), QStringLiteral("subeMerkez")},
                                 {QStringLiteral("branchName"), QStringLiteral("Kadıköy")}}),
             core::ServerRecord(QStringLiteral("Branch"),
                                {{QStringLiteral("objectId"), QStringLiteral("subeAtashr")},
                                 {QStringLiteral("branchName"), QStringLiteral("Ataşehir")}})});
    }

    DepoIslemleriPage *open(DepoIslemleriNotifier *notifier, QSize size = {1366, 768})
    {
        auto *page = new DepoIslemleriPage(notifier, m_branches.get());
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        m_window->show();
        page->start();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit); }();
        return page;
    }

    static bool settled(DepoIslemleriPage *page)
    {
        return QTest::qWaitFor([page] { return !page->notifier().isLoading(); }, kLimit);
    }

    void render(QWidget *what, const QString &name)
    {
        const QString dir = qEnvironmentVariable("STRAVON_RENDER_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        QTest::qWait(50);
        what->grab().save(dir + u'/' + name + QStringLiteral(".png"));
    }

    // Opens the add dialog (or the edit dialog of `card`), picks `branch` (empty: as it is) and
    // types `name` over what the field holds, then presses "kaydet".
    DepoDialog *submit(DepoIslemleriPage *page, DepoCard *card, const QString &branch,
                       const QString &name)
    {
        QTest::mouseClick(card ? card->editButton() : page->addButton(), Qt::LeftButton);
        auto *dialog = waitForTopLevel<DepoDialog>(QStringLiteral("depoDialog"));
        if (!dialog)
            return nullptr;
        if (!branch.isEmpty())
            dialog->selectBranch(branch);
        QLineEdit *edit = dialog->nameInput()->lineEdit();
        edit->selectAll();
        edit->del();
        edit->insert(name);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        return dialog;
    }

private slots:
    void cleanup()
    {
        m_window.reset();
        m_branches.reset();
        m_app.reset();
        m_theme.reset();
    }

    // Names in Turkish lower case, compared by character code; a missing name is the empty
    // text and comes first; equal names keep the server's order.
    void sortOrder_data()
    {
        QTest::addColumn<QJsonArray>("names"); // null: no "depoAdi"
        QTest::addColumn<QStringList>("order");
        QTest::newRow("case does not matter")
            << QJsonArray{"beta", "Alfa", "ALFA 2"} << QStringList{"Alfa", "ALFA 2", "beta"};
        QTest::newRow("missing name first")
            << QJsonArray{"Depo", QJsonValue()} << QStringList{"", "Depo"};
        QTest::newRow("Turkish I is dotless i")
            << QJsonArray{"İç Depo", "IŞIK", "ılık", "iç ambar"}
            << QStringList{"iç ambar", "İç Depo", "ılık", "IŞIK"};
        QTest::newRow("equal names keep their order")
            << QJsonArray{"b", "Ana", "ana"} << QStringList{"Ana", "ana", "b"};
    }
    void sortOrder()
    {
        QFETCH(QJsonArray, names);
        QFETCH(QStringList, order);
        QList<QJsonObject> rows;
        for (qsizetype i = 0; i < names.size(); ++i)
            rows.append(row(QString::number(i), names.at(i).isNull()
                                                    ? QJsonValue(QJsonValue::Undefined)
                                                    : names.at(i)));
        DepoIslemleriNotifier::sortDepolar(rows);
        QStringList sorted;
        for (const QJsonObject &entry : rows)
            sorted.append(entry.value(QStringLiteral("depoAdi")).toString());
        QCOMPARE(sorted, order);
    }

    // The fault: a failed load showed "depo_bulunamadi". Now the error with a retry;
    // the retry's list is sorted; an empty list is the empty state; a badge only with a branch.
    void failedLoadShowsRetry()
    {
        signIn(Staff::admin(), false);
        bool fails = true;
        int lists = 0;
        auto *notifier = new DepoIslemleriNotifier;
        notifier->setCalls({.list = [&] {
            ++lists;
            return reply(fails ? RestResult::failure(QStringLiteral("Sunucu meşgul"))
                               : listOf({row("d1", "beta", "Kadıköy"), row("d2", "Alfa", ""),
                                         row("d3", "ALFA 2")}));
        }});
        DepoIslemleriPage *page = open(notifier);
        QCOMPARE(page->shownPanel(), page->errorPanel());
        QVERIFY(page->retryButton());
        QVERIFY(page->progressBar()->isHidden());
        bool reasonShown = false;
        for (QLabel *label : page->errorPanel()->findChildren<QLabel *>())
            reasonShown = reasonShown || label->text().contains(QStringLiteral("Sunucu meşgul"));
        QVERIFY(reasonShown);
        render(page, QStringLiteral("depo_failed"));

        fails = false;
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(lists, 2, kLimit);
        QVERIFY(settled(page));
        QCOMPARE(page->shownPanel(), page->listPanel());
        QCOMPARE(cardNames(page), QStringList({"Alfa", "ALFA 2", "beta"}));
        QVERIFY(!page->cards().at(0)->branchBadge());
        QVERIFY(!page->cards().at(1)->branchBadge());
        QCOMPARE(page->cards().at(2)->branchBadge()->text(), QStringLiteral("Kadıköy"));

        notifier->setCalls({.list = [] { return reply(listOf({})); }});
        page->start();
        QVERIFY(settled(page));
        QCOMPARE(page->shownPanel(), page->emptyPanel());
    }

    // While the first load runs: the progress bar and the list area, not the empty state.
    void firstLoadShowsProgress()
    {
        signIn(Staff::admin(), false);
        auto *notifier = new DepoIslemleriNotifier;
        DepoIslemleriPage page(notifier, m_branches.get());
        QVERIFY(notifier->isLoading());
        QVERIFY(!page.progressBar()->isHidden());
        QCOMPARE(page.shownPanel(), page.listPanel());
    }

    // Add, edit and delete over the stand-in; the title bar carries "depolar" and "depo_ekle".
    void addEditDeleteOnTheStandin()
    {
        signIn(Staff::admin(), true);
        DepoIslemleriPage *page = open(new DepoIslemleriNotifier);
        QCOMPARE(page->appBar()->options().backTitle.value_or(QString()),
                 Lang::txt(QStringLiteral("depolar")));
        QVERIFY(page->appBar()->options().framedRight);
        QCOMPARE(cardNames(page),
                 QStringList({"Ataşehir Ana Depo", "Ataşehir Kafe Deposu", "Bostancı Ana Depo",
                              "Bostancı Yedek Depo", "Kadıköy Ana Depo", "Kadıköy Kafe Deposu"}));
        render(page, QStringLiteral("depo_list_1366x768"));

        DepoDialog *dialog =
            submit(page, nullptr, QStringLiteral("subeAtashr"), QStringLiteral("  Soğuk Oda  "));
        QVERIFY(dialog);
        QCOMPARE(dialog->titleLabel()->text(), Lang::txt(QStringLiteral("depo_ekle")));
        QTRY_VERIFY_WITH_TIMEOUT(noVisible(QStringLiteral("depoDialog")), kLimit);
        QVERIFY(settled(page));
        QVERIFY(toastShown(page, QStringLiteral("Depo Eklendi")));
        DepoCard *added = cardNamed(page, QStringLiteral("Soğuk Oda"));
        QVERIFY(added);
        QCOMPARE(page->cards().last(), added);
        const QString id = added->row().value(QStringLiteral("objectId")).toString();
        std::optional<standin::Record> stored = m_app->standin().store().get(
            StandinFixture::kDemoAccountNo, QStringLiteral("Depo"), id);
        QVERIFY(stored);
        QCOMPARE(stored->fields.value(QStringLiteral("branchId")).toString(),
                 QStringLiteral("subeAtashr"));

        // The edit dialog opens on the row's name and branch; moving it sends both.
        QTest::mouseClick(added->editButton(), Qt::LeftButton);
        dialog = waitForTopLevel<DepoDialog>(QStringLiteral("depoDialog"));
        QVERIFY(dialog);
        QCOMPARE(dialog->titleLabel()->text(), Lang::txt(QStringLiteral("depo_duzenle")));
        QCOMPARE(dialog->nameInput()->lineEdit()->text(), QStringLiteral("Soğuk Oda"));
        QCOMPARE(dialog->selectedBranch(), std::optional<QString>(QStringLiteral("subeAtashr")));
        render(dialog, QStringLiteral("depo_edit_dialog"));
        dialog->reject();
        QTRY_VERIFY_WITH_TIMEOUT(noVisible(QStringLiteral("depoDialog")), kLimit);
        QVERIFY(submit(page, added, QStringLiteral("subeMerkez"), QStringLiteral("Arşiv")));
        QTRY_VERIFY_WITH_TIMEOUT(noVisible(QStringLiteral("depoDialog")), kLimit);
        QVERIFY(settled(page));
        stored = m_app->standin().store().get(StandinFixture::kDemoAccountNo,
                                              QStringLiteral("Depo"), id);
        QCOMPARE(stored->fields.value(QStringLiteral("depoAdi")).toString(),
                 QStringLiteral("Arşiv"));
        QCOMPARE(stored->fields.value(QStringLiteral("branchId")).toString(),
                 QStringLiteral("subeMerkez"));
        DepoCard *moved = cardNamed(page, QStringLiteral("Arşiv"));
        QVERIFY(moved);
        QCOMPARE(page->cards().first(), moved);

        // Delete asks first; "iptal" keeps it, "sil" removes it.
        QTest::mouseClick(moved->deleteButton(), Qt::LeftButton);
        auto *confirm = waitForTopLevel<widget::ConfirmDialog>(QStringLiteral("depoDeleteConfirm"));
        QVERIFY(confirm);
        bool named = false;
        for (QLabel *label : confirm->findChildren<QLabel *>())
            named = named || label->text().startsWith(QStringLiteral("\"Arşiv\" "));
        QVERIFY(named);
        QTest::mouseClick(confirm->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(noVisible(QStringLiteral("depoDeleteConfirm")), kLimit);
        QVERIFY(cardNamed(page, QStringLiteral("Arşiv")));
        QTest::mouseClick(moved->deleteButton(), Qt::LeftButton);
        confirm = waitForTopLevel<widget::ConfirmDialog>(QStringLiteral("depoDeleteConfirm"));
        QVERIFY(confirm);
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(toastShown(page, QStringLiteral("Depo Silindi")), kLimit);
        QVERIFY(settled(page));
        QVERIFY(!cardNamed(page, QStringLiteral("Arşiv")));
        QCOMPARE(page->cards().size(), 6);

        // A warehouse that holds stock is refused; the message is red and the list stays.
        DepoCard *stocked = cardNamed(page, QStringLiteral("Kadıköy Ana Depo"));
        QVERIFY(stocked);
        QTest::mouseClick(stocked->deleteButton(), Qt::LeftButton);
        confirm = waitForTopLevel<widget::ConfirmDialog>(QStringLiteral("depoDeleteConfirm"));
        QVERIFY(confirm);
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            toastShown(page, QStringLiteral("Depo Silinirken Hata: Stok bulunan depo silinemez.")),
            kLimit);
        QVERIFY(settled(page));
        QVERIFY(cardNamed(page, QStringLiteral("Kadıköy Ana Depo")));
    }

    // The fault: a refused write closed the dialog and lost what was typed. Now it
    // stays open on the chosen branch and the name, with the reason; a blank name or no branch
    // sends nothing.
    void refusedFormKeepsItsValues_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        QTest::newRow("duplicate in the branch")
            << false << "subeMerkez"
            << " kadıköy ana depo"
            << "Depo Eklenirken Hata: Bu şubede aynı adlı bir depo var.";
        QTest::newRow("edit to another's name")
            << true << ""
            << "Kadıköy Ana Depo"
            << "Depo Güncellenirken Hata: Bu şubede aynı adlı bir depo var.";
        // An empty error: "sube_ve_depo_giriniz".
        QTest::newRow("only spaces") << false << "subeMerkez"
                                     << "   " << QString();
        QTest::newRow("no branch") << false << ""
                                   << "Yeni" << QString();
    }
    void refusedFormKeepsItsValues()
    {
        QFETCH(bool, edit);
        QFETCH(QString, branch);
        QFETCH(QString, typed);
        QFETCH(QString, error);
        signIn(Staff::admin(), true);
        DepoIslemleriPage *page = open(new DepoIslemleriNotifier);
        const QStringList before = cardNames(page);
        DepoCard *card = edit ? cardNamed(page, QStringLiteral("Kadıköy Kafe Deposu")) : nullptr;
        QVERIFY(!edit || card);
        DepoDialog *dialog = submit(page, card, branch, typed);
        QVERIFY(dialog);
        // "sube_ve_depo_giriniz" is a translation; compare after loading it.
        if (error.isEmpty())
            error = Lang::txt(QStringLiteral("sube_ve_depo_giriniz"));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isSaving() && !dialog->formError()->isHidden(), kLimit);
        QVERIFY(settled(page));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->formError()->text(), error);
        QCOMPARE(dialog->nameInput()->lineEdit()->text(), typed);
        if (!branch.isEmpty())
            QCOMPARE(dialog->selectedBranch(), std::optional<QString>(branch));
        else if (edit)
            QCOMPARE(dialog->selectedBranch(),
                     std::optional<QString>(QStringLiteral("subeMerkez")));
        else
            QVERIFY(!dialog->selectedBranch());
        QVERIFY(dialog->saveButton()->isVisible());
        QCOMPARE(cardNames(page), before);
        render(dialog, QStringLiteral("depo_refused"));
        dialog->reject();
    }

    // Without "depoDuzenleme" the list only; with it, the buttons.
    void permission_data()
    {
        QTest::addColumn<QStringList>("grants");
        QTest::addColumn<bool>("editable");
        QTest::newRow("depolar only") << QStringList{"stock-depolar"} << false;
        QTest::newRow("depoDuzenleme")
            << QStringList{"stock-depolar", "stock-depoDuzenleme"} << true;
        QTest::newRow("stock-full") << QStringList{"stock-full"} << true;
    }
    void permission()
    {
        QFETCH(QStringList, grants);
        QFETCH(bool, editable);
        Staff staff;
        for (const QString &grant : grants)
            staff.grant(grant);
        signIn(staff, false);
        auto *notifier = new DepoIslemleriNotifier;
        notifier->setCalls({.list = [] {
            return reply(listOf({row("d1", "Ana", "Kadıköy"), row("d2", "Kafe")}));
        }});
        DepoIslemleriPage *page = open(notifier);
        QCOMPARE(page->canEdit(), editable);
        QCOMPARE(page->addButton() != nullptr, editable);
        QCOMPARE(page->appBar()->options().framedRight, editable);
        QCOMPARE(page->cards().size(), 2);
        for (DepoCard *card : page->cards()) {
            QCOMPARE(card->editButton() != nullptr, editable);
            QCOMPARE(card->deleteButton() != nullptr, editable);
        }
        if (!editable)
            render(page, QStringLiteral("depo_readonly"));
    }

    // Screens: a narrow window and Arabic.
    void screens()
    {
        if (qEnvironmentVariable("STRAVON_RENDER_DIR").isEmpty())
            QSKIP("no render folder");
        signIn(Staff::admin(), true);
        QVERIFY(open(new DepoIslemleriNotifier, QSize(700, 900)));
        render(m_window.get(), QStringLiteral("depo_list_700x900"));
        m_window.reset();
        Lang::load(QStringLiteral("ar"));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        QVERIFY(open(new DepoIslemleriNotifier));
        render(m_window.get(), QStringLiteral("depo_list_ar"));
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }
};

QTEST_MAIN(TestDepoIslemleri)
#include "tst_depo_islemleri.moc"
