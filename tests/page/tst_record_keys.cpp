// A record-list page by keyboard: Tab reaches the cards, the arrows move the current card, Enter
// opens it (the page's own answer to a tap, else the rename), Delete asks the delete question
// (only where the record offers a delete, to a user who may change the list), the menu key and a
// right click ask for the card's menu, with its edit and delete. After a delete the keyboard is
// back in the list on the next card. The current card's ring reads on the page in every template,
// light and dark; a page for bulk work chooses several cards; a screen reader reads each card's
// title. Driven offscreen on the customer groups page against the stand-in, and on a kit page of
// the test's own where only the looks are measured.

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/musteri/public/lookup_lists.h"
#include "page/record_list/record_group_model.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "support/kit_page_harness.h"
#include "support/render.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/model/text_controller.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

using core::Lang;
using core::RestResult;
using recordlist::RecordListNotifier;
using recordlist::RecordListPage;
using recordlist::RecordListView;
using testsupport::kLimit;
using testsupport::reply;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;
using testsupport::waitVisible;

namespace {

QCoro::Task<> ignoring(QCoro::Task<RestResult> change)
{
    co_await std::move(change);
}

QStringList namesOf(const RecordListPage &page)
{
    QStringList names;
    for (const QJsonObject &one : page.model()->records())
        names.append(page.descriptor().nameOf(one));
    return names;
}

//! The entry of `menu` named `name`: the card's menu lists the page's own actions.
QAction *entryOf(const QMenu *menu, const QString &name)
{
    const QList<QAction *> entries = menu->actions();
    const auto found =
        std::find_if(entries.cbegin(), entries.cend(),
                     [&name](const QAction *entry) { return entry->objectName() == name; });
    return found == entries.cend() ? nullptr : *found;
}

QString currentName(const RecordListPage &page)
{
    return page.listView()->currentIndex().data().toString();
}

//! A kit page of the test's own over records it answers with at once.
recordlist::Descriptor ownDescriptor(const QStringList &names)
{
    recordlist::Descriptor d;
    d.topic = QStringLiteral("kayit");
    d.fields = {recordlist::requiredText(QStringLiteral("name"), QStringLiteral("ad"))};
    d.calls.list = [names] {
        RestResult result = RestResult::ok();
        for (int i = 0; i < names.size(); ++i)
            result.results.append(QJsonObject{{QStringLiteral("objectId"), QString::number(i)},
                                              {QStringLiteral("name"), names.at(i)}});
        return reply(result);
    };
    d.calls.update = [](QString, QJsonObject) { return reply(RestResult::ok()); };
    d.calls.remove = [](QString) { return reply(RestResult::ok()); };
    return d;
}

//! A right click on `index`'s card, as the window sends it.
void rightClick(QAbstractItemView *list, const QModelIndex &index)
{
    const QPoint at = list->visualRect(index).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
}

} // namespace

class TestRecordKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;
    std::unique_ptr<QWidget> m_window;

    // `page` alone in an active window, its first load done.
    RecordListPage *show(RecordListPage *page)
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(1100, 700);
        auto *column = new QVBoxLayout(m_window.get());
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(page);
        m_window->show();
        m_window->activateWindow();
        [&] {
            QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
            QTRY_VERIFY_WITH_TIMEOUT(page->notifier().isLoaded(), kLimit);
            QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        }();
        return page;
    }

    // Tab from the window's first widget until the cards have the keyboard.
    static void tabToCards(RecordListPage *page)
    {
        for (int press = 0; press < 12 && !page->listView()->hasFocus(); ++press) {
            QWidget *at =
                QApplication::focusWidget() ? QApplication::focusWidget() : page->window();
            QTest::keyClick(at, Qt::Key_Tab);
        }
        QVERIFY(page->listView()->hasFocus());
    }

    static RecordListView *cardsOf(RecordListPage *page)
    {
        return qobject_cast<RecordListView *>(page->listView());
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanup()
    {
        m_window.reset();
        m_app.reset();
    }
    void cleanupTestCase() { m_standin.reset(); }

    void keysOpenRemoveAndListTheCards()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .sharedServer = m_standin.get()}));
        RecordListPage *page = show(musteri::createMusteriGruplariPage());
        for (const char *name : {"Klavye Bir", "Klavye İki", "Klavye Üç"}) {
            core::fireAndForget(ignoring(page->notifier().create(
                                    {{QStringLiteral("name"), QString::fromUtf8(name)}})),
                                "test add");
            QTRY_VERIFY_WITH_TIMEOUT(namesOf(*page).contains(QString::fromUtf8(name)), kLimit);
            QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        }
        QListView *list = page->listView();
        QVERIFY(!cardsOf(page)->showsFocus());

        // Tab: the first card is current and ringed; the arrows move it.
        tabToCards(page);
        QCOMPARE(list->currentIndex().row(), 0);
        QVERIFY(cardsOf(page)->showsFocus());
        const QStringList names = namesOf(*page);
        const int one = int(names.indexOf(QStringLiteral("Klavye Bir")));
        QVERIFY(one >= 0);
        list->setCurrentIndex(page->model()->index(one));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(currentName(*page), names.at(one + 1));
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(currentName(*page), QStringLiteral("Klavye Bir"));

        // Enter: the groups page leaves a tap to the kit, which renames.
        QTest::keyClick(list, Qt::Key_Return);
        recordlist::RecordFormDialog *form = waitVisible<recordlist::RecordFormDialog>();
        QVERIFY(form);
        QCOMPARE(form->controller(QStringLiteral("name"))->text(), QStringLiteral("Klavye Bir"));
        form->reject();
        QTRY_VERIFY(!waitVisible<recordlist::RecordFormDialog>({}, 0));

        // The menu key: the card's menu with its edit and delete.
        QSignalSpy menus(page, &RecordListPage::contextMenuRequested);
        list->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(list, Qt::Key_Menu);
        QCOMPARE(menus.count(), 1);
        QCOMPARE(menus.first().first().value<QModelIndex>(), page->model()->index(one));
        QTRY_VERIFY(page->openMenu());
        QMenu *menu = page->openMenu();
        QVERIFY(entryOf(menu, QStringLiteral("recordCardEdit")));
        QAction *remove = entryOf(menu, QStringLiteral("recordCardDelete"));
        QVERIFY(remove);
        QCOMPARE(remove->text(), Lang::txt(QStringLiteral("sil")));
        menu->close();
        QTRY_VERIFY(!page->openMenu());

        // A right click on another card: it becomes current, and its menu is asked for.
        const QModelIndex three = page->model()->index(int(names.indexOf("Klavye Üç")));
        rightClick(list, three);
        QCOMPARE(menus.count(), 2);
        QCOMPARE(menus.last().first().value<QModelIndex>(), three);
        QCOMPARE(list->currentIndex(), three);
        QTRY_VERIFY(page->openMenu());
        page->openMenu()->close();

        // Delete: the kit's question names the record; once it is gone the keyboard is back in
        // the list, on the card that followed it, and the list kept its other rows.
        list->setCurrentIndex(page->model()->index(one));
        list->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(list, Qt::Key_Delete);
        auto *question = waitVisible<widget::ConfirmDialog>();
        QVERIFY(question);
        QTest::mouseClick(question->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!namesOf(*page).contains(QStringLiteral("Klavye Bir")), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        // The window has the keyboard again once the question has gone.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTRY_VERIFY(list->hasFocus());
        QCOMPARE(currentName(*page), names.at(one + 1));
        QVERIFY(cardsOf(page)->showsFocus());

        // A screen reader reads each card's title.
        QAccessibleInterface *cards = QAccessible::queryAccessibleInterface(list);
        QVERIFY(cards);
        QStringList read;
        for (int child = 0; child < cards->childCount(); ++child)
            read.append(cards->child(child)->text(QAccessible::Name));
        for (const QString &name : namesOf(*page))
            QVERIFY2(read.contains(name), qPrintable(name));
    }

    // Keys ask nothing of a list its user may not change; a page that answers a tap itself
    // gets Enter as the tap.
    void keysOfAReadOnlyUser()
    {
        QVERIFY(m_app.signIn(
            {.staff = Staff().flag(QStringLiteral("isStaff")), .sharedServer = m_standin.get()}));
        RecordListPage *page = show(musteri::createMusteriGruplariPage({.list = [] {
            RestResult groups = RestResult::ok();
            groups.results = {QJsonObject{{"objectId", "g1"}, {"name", "Sabah"}},
                              QJsonObject{{"objectId", "g2"}, {"name", "Akşam"}}};
            return reply(groups);
        }}));
        QVERIFY(!page->canEdit());
        QListView *list = page->listView();
        tabToCards(page);
        QSignalSpy menus(page, &RecordListPage::contextMenuRequested);
        QSignalSpy edits(page, &RecordListPage::editRequested);
        QSignalSpy removes(page, &RecordListPage::removeRequested);
        QTest::keyClick(list, Qt::Key_Return);
        QTest::keyClick(list, Qt::Key_Delete);
        QTest::keyClick(list, Qt::Key_Menu);
        QCOMPARE(edits.count(), 0);
        QCOMPARE(removes.count(), 0);
        QCOMPARE(menus.count(), 1);
        QVERIFY(!page->openMenu());
        QVERIFY(!waitVisible<widget::ConfirmDialog>({}, 50));

        QList<QJsonObject> opened;
        connect(page, &RecordListPage::activated, this,
                [&opened](const QJsonObject &one) { opened.append(one); });
        QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().value(QLatin1String("name")).toString(), currentName(*page));
    }

    // A page for bulk work chooses several cards with the keys, each drawn chosen.
    void bulkWorkChoosesSeveralCards()
    {
        QVERIFY(m_app.signIn(Staff::admin()));
        auto *page =
            new RecordListPage(ownDescriptor({QStringLiteral("Bir"), QStringLiteral("Dört"),
                                              QStringLiteral("İki"), QStringLiteral("Üç")}));
        page->setSelectionMode(QAbstractItemView::ExtendedSelection);
        page->start();
        show(page);
        QListView *list = page->listView();
        tabToCards(page);
        QTest::keyClick(list, Qt::Key_Space);
        QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
        QStringList chosen;
        for (const QJsonObject &one : page->selectedRecords())
            chosen.append(one.value(QLatin1String("name")).toString());
        QCOMPARE(chosen, (QStringList{"Bir", "Dört", "İki"}));
        // The chosen card is tinted; the one left out is not.
        const QImage shot = list->viewport()->grab().toImage();
        const QRect first = cardsOf(page)->ringRect(page->model()->index(0));
        const QRect last = cardsOf(page)->ringRect(page->model()->index(3));
        const QPoint inside(first.left() + 40, first.center().y());
        const QPoint outside(last.left() + 40, last.center().y());
        QVERIFY(shot.pixelColor(inside) != shot.pixelColor(outside));
        testsupport::saveRender(page, QStringLiteral("record-bulk-selection"));
    }

    // Under headed groups the arrows go from card to card, over the headings between them.
    void arrowsSkipTheHeadings()
    {
        QVERIFY(m_app.signIn(Staff::admin()));
        auto *page = new RecordListPage(
            ownDescriptor({QStringLiteral("Bir"), QStringLiteral("İki"), QStringLiteral("Üç")}));
        page->showGroups(new recordlist::RecordGroupModel([](const QJsonObject &one) {
            return one.value(QLatin1String("name")).toString() == QLatin1String("Üç")
                       ? QStringLiteral("Son")
                       : QStringLiteral("İlk");
        }));
        page->start();
        show(page);
        QListView *list = page->listView();
        tabToCards(page);
        QCOMPARE(currentName(*page), QStringLiteral("Bir"));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(currentName(*page), QStringLiteral("İki"));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(currentName(*page), QStringLiteral("Üç"));
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(currentName(*page), QStringLiteral("İki"));
        // The page answers the rename itself here: no form opens over the next case.
        page->setEditHandler([](const QJsonObject &) {});
        QSignalSpy edits(page, &RecordListPage::editRequested);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(edits.count(), 1);
        QCOMPARE(edits.first().first().toJsonObject().value(QLatin1String("name")).toString(),
                 QStringLiteral("İki"));
    }

    // The ring around the current card reads on the page as a graphic must (3:1 against what
    // lies around it), in every template, light and dark; it stays away while the mouse leads.
    void focusRingReadsInEveryTheme()
    {
        QStringList faint;
        for (const auto &shown : tmpl::allTemplates()) {
            for (const bool dark : {false, true}) {
                const ThemeFixture theme(shown->templateName(), dark);
                auto *page = new RecordListPage(
                    ownDescriptor({QStringLiteral("Bir"), QStringLiteral("İki")}));
                page->start();
                show(page);
                QCOMPARE(page->model()->rowCount(), 2);
                QListView *list = page->listView();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualRect(page->model()->index(1)).center());
                QVERIFY(list->hasFocus());
                QVERIFY(!cardsOf(page)->showsFocus());
                QTest::keyClick(list, Qt::Key_Up);
                QCOMPARE(list->currentIndex().row(), 0);
                QVERIFY(cardsOf(page)->showsFocus());
                const QRect ring = cardsOf(page)->ringRect(list->currentIndex());
                const QImage shot = list->viewport()->grab().toImage();
                testsupport::saveRender(shot,
                                        QStringLiteral("record-focus-ring-%1-%2")
                                            .arg(shown->templateName(), dark ? "dark" : "light"));
                // The ring's top edge, on the page's surface (the list lets it through).
                const qreal seen =
                    strongestContrast(shot, QRect(ring.center().x() - 20, ring.top(), 40, 2),
                                      tmpl::getColors().surface);
                if (seen < tmpl::kGraphicContrast)
                    faint.append(QStringLiteral("%1 %2: %3")
                                     .arg(shown->templateName(), dark ? "dark" : "light")
                                     .arg(seen, 0, 'f', 2));
                m_window.reset();
            }
        }
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestRecordKeys)
#include "tst_record_keys.moc"
