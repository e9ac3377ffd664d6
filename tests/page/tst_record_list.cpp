// The record-list kit's own parts over a small page of named groups: a failed load without the
// program's error view, requests a page takes over, the focus chain under a composed header, a
// page's own tuning of an input, headed groups, the order and the sifting of the cards, the
// records as loaded, the form a page changes, a record picked from another list, the notice
// texts, card actions and ticks, and which records offer their edit and delete. What every list
// page shares (load, empty, a failed load and its retry, add, a refused add, rename, delete, the
// latest load, the rights, contrast, right to left) runs from each module's own test through
// support/record_list_page_tester.h, which tst_record_list_page_tester proves.

#include "core/api/api_request.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "page/page_shell.h"
#include "page/record_list/app_bar_header.h"
#include "page/record_list/error_panel.h"
#include "page/record_list/loaded_records.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "shell/api_error_widget.h"
#include "support/answer_hold.h"
#include "support/event_waits.h"
#include "support/kit_page_harness.h"
#include "support/module_registration.h"
#include "support/render.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "template/visual_templates.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleOptionViewItem>
#include <QTest>
#include <functional>

using namespace std::chrono_literals;
using core::RestResult;
using recordlist::Descriptor;
using recordlist::RecordListNotifier;
using recordlist::RecordListPage;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;
using testsupport::visible;

using PageComposer = std::function<void(RecordListPage &)>;
Q_DECLARE_METATYPE(PageComposer)
Q_DECLARE_METATYPE(std::optional<recordlist::Notices::Join>)

namespace {

using testsupport::kLimit;
using testsupport::reply;

// A list reply of one record per name; every field of the descriptor gets a value.
RestResult listOf(const Descriptor &descriptor, const QStringList &names)
{
    RestResult result = RestResult::ok();
    for (int i = 0; i < names.size(); ++i) {
        // A page without form fields names its records by "name".
        QJsonObject record{{QStringLiteral("objectId"), QStringLiteral("id%1").arg(i)},
                           {QStringLiteral("name"), names.at(i)}};
        if (!descriptor.nameKey.isEmpty())
            record.insert(descriptor.nameKey, names.at(i));
        for (const recordlist::Field &field : descriptor.fields) {
            if (field.type == recordlist::Field::Type::wholeNumber)
                record.insert(field.key, i + 1);
            else
                record.insert(field.key, names.at(i));
        }
        result.results.append(record);
    }
    return result;
}

// A page with scopes gets one scope, and `calls.list` answers for it.
recordlist::Calls staged(const Descriptor &descriptor, recordlist::Calls calls)
{
    if (!descriptor.calls.scopes)
        return calls;
    if (!calls.scopes) {
        calls.scopes = [] {
            RestResult scopes = RestResult::ok();
            scopes.results.append(QJsonObject{{QStringLiteral("objectId"), QStringLiteral("s1")},
                                              {QStringLiteral("name"), QStringLiteral("Tek")}});
            return reply(scopes);
        };
    }
    if (calls.list && !calls.listIn)
        calls.listIn = [list = std::move(calls.list)](QString) { return list(); };
    calls.list = {};
    return calls;
}

// The view of a failed load the program installs.
void installShellErrorView()
{
    recordlist::setErrorPanelFactory([](RestResult result, QWidget *retry) -> QWidget * {
        return new shell::ApiErrorWidget(std::move(result), retry);
    });
}

// A list of named groups, as the member lookups are: a required name, add, rename and delete for
// those who hold "musteri-musteriGrup", the texts of the topic "grup". The calls stand in for
// the server's until a test sets its own.
Descriptor groupsDescriptor()
{
    Descriptor d;
    d.topic = QStringLiteral("grup");
    d.module = QStringLiteral("musteri");
    d.permission = QStringLiteral("musteriGrup");
    d.fields = {
        recordlist::requiredText(QStringLiteral("name"), QStringLiteral("grup_adi_giriniz"))};
    d.addKey = QStringLiteral("grup_ekle");
    d.emptyKey = QStringLiteral("grup_bulunamadi");
    d.form.editTitleKey = QStringLiteral("grup_duzenle");
    d.deletion.titleKey = QStringLiteral("grup_silinecek");
    d.notices = recordlist::Notices::ofTopic(QStringLiteral("grup"));
    d.form.dialogName = QStringLiteral("lookupNameDialog");
    d.icon = QStringLiteral("group");
    d.emptyIcon = QStringLiteral("people_outline");
    d.calls.list = [] { return reply(RestResult::ok()); };
    d.calls.create = [](QJsonObject) { return reply(RestResult::ok()); };
    d.calls.update = [](QString, QJsonObject) { return reply(RestResult::ok()); };
    d.calls.remove = [](QString) { return reply(RestResult::ok()); };
    return d;
}

// The groups' app bar: the back block, the count and the add button.
void composeGroupsPage(RecordListPage &page)
{
    page.addHeader(new recordlist::AppBarHeader(
        {.backLabelKey = QStringLiteral("gruplar"), .countKey = QStringLiteral("toplam_grup")}));
}

// A list of statuses searched by name, its app bar composed after the search: the search
// first, then the bar with the count.
void composeSearchedStatusesPage(RecordListPage &page)
{
    page.addSearch({QStringLiteral("kasa_ara"), QStringLiteral("kasa_adi_ara")});
    page.addHeader(new recordlist::AppBarHeader({.countKey = QStringLiteral("toplam_kasa")}));
}

} // namespace

class TestRecordList : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;
    QList<std::pair<QString, bool>> m_notices;
    //! What the page's own factory adds to the kit's page, for the row under test: its header
    //! and panels, and its handlers.
    PageComposer m_look;
    PageComposer m_compose;

    void signIn(const QJsonObject &staff)
    {
        QVERIFY(m_app.signIn({.staff = staff, .sharedServer = m_standin.get()}));
    }

    // The page over `descriptor` with `calls` in place of the server's; notices are collected
    // instead of shown.
    std::unique_ptr<RecordListPage> open(const Descriptor &descriptor, recordlist::Calls calls,
                                         bool start = true)
    {
        auto *notifier = recordlist::makeSource(descriptor);
        notifier->setCalls(staged(descriptor, std::move(calls)));
        auto page = std::make_unique<RecordListPage>(descriptor, notifier);
        if (m_look)
            m_look(*page);
        if (m_compose)
            m_compose(*page);
        notifier->setMessageCallback([this](const QString &text, bool isError) {
            m_notices.append({text, isError});
        });
        page->resize(1100, 760);
        page->show();
        if (start) {
            page->start();
            [&] { QTRY_VERIFY_WITH_TIMEOUT(!notifier->isLoading(), kLimit); }();
        }
        return page;
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        installShellErrorView();
    }
    void init()
    {
        m_notices.clear();
        m_look = {};
        m_compose = {};
    }
    void cleanup() { m_app.reset(); }
    void cleanupTestCase() { m_standin.reset(); }

    // Until the program installs the shell's view, the kit shows the message over its retry.
    void failedLoadWithoutInstalledView()
    {
        recordlist::setErrorPanelFactory({});
        const auto reinstall = qScopeGuard([] { installShellErrorView(); });
        signIn(Staff::admin());
        const Descriptor descriptor = groupsDescriptor();
        bool fail = true;
        auto page = open(descriptor, {.list = [&fail, &descriptor] {
                             return reply(fail ? RestResult::failure(QStringLiteral("Zaman aşımı"))
                                               : listOf(descriptor, {QStringLiteral("Tek")}));
                         }});
        QVERIFY(page->errorView());
        QVERIFY(!qobject_cast<shell::ApiErrorWidget *>(page->errorView()));
        QVERIFY(page->errorLabel());
        QCOMPARE(page->errorLabel()->text(), QStringLiteral("Zaman aşımı"));
        QVERIFY(page->retryButton());
        QCOMPARE(page->retryButton()->parentWidget(), page->errorView());
        fail = false;
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->shownPanel(), page->listView(), kLimit);
    }

    // A request the page answers itself reaches the page's handler with its record, and the
    // kit's own handler stands aside; the requests it keeps are still answered by the kit.
    void takenOverRequestSkipsTheKitsHandler()
    {
        signIn(Staff::admin());
        const Descriptor descriptor = groupsDescriptor();
        auto page =
            open(descriptor, {.list = [&descriptor] {
                     return reply(listOf(descriptor, {QStringLiteral("A"), QStringLiteral("B")}));
                 }});
        QList<QJsonObject> removed;
        page->setRemoveHandler([&removed](const QJsonObject &record) { removed.append(record); });
        QWidget *viewport = page->listView()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, page->deleteArea(1).center());
        QCOMPARE(removed.size(), 1);
        QCOMPARE(descriptor.nameOf(removed.first()), QStringLiteral("B"));
        QVERIFY(testsupport::expectNothingFor(
            100ms, [] { return visible<widget::ConfirmDialog>() != nullptr; }));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, page->editArea(0).center());
        QTRY_VERIFY(page->openForm());
        QCOMPARE(page->openForm()->controllers().first()->text(), QStringLiteral("A"));
        page->openForm()->reject();
    }

    // A header composed after the page was made still comes before its search box in the focus
    // chain, as on the page that built its app bar itself: the search never takes the first focus
    // from the header.
    void composedHeaderPrecedesTheSearchInTheFocusChain()
    {
        signIn(Staff::admin());
        const Descriptor descriptor = groupsDescriptor();
        m_look = composeSearchedStatusesPage;
        auto page = open(descriptor, {.list = [&descriptor] {
                             return reply(listOf(descriptor, {QStringLiteral("A")}));
                         }});
        QVERIFY(page->appBar() && page->searchBox());
        QList<QWidget *> chain;
        for (QWidget *next = page->nextInFocusChain(); next != page.get() && chain.size() < 500;
             next = next->nextInFocusChain())
            chain.append(next);
        const qsizetype bar = chain.indexOf(page->appBar());
        const qsizetype search = chain.indexOf(page->searchBox());
        QVERIFY(bar >= 0 && search >= 0);
        QVERIFY2(bar < search,
                 qPrintable(QStringLiteral("bar %1, search %2").arg(bar).arg(search)));
    }

    // A page's tuning of one input holds in every form it opens, the add's and a rename's, and
    // for that input only (the pages that tune theirs check it in their modules' tests).
    void tunedInputsInEveryForm()
    {
        const QString key = QStringLiteral("kod");
        const int maxLength = 4;
        const bool filtered = false;
        signIn(Staff::admin());
        m_look = [key](RecordListPage &page) {
            page.tuneInput(key, [](widget::STextInputOptions &options) { options.maxLength = 4; });
        };
        Descriptor descriptor = groupsDescriptor();
        descriptor.fields.append({.key = key, .hintKey = key});
        auto page = open(descriptor, {.list = [&descriptor] {
                             return reply(listOf(descriptor, {QStringLiteral("A")}));
                         }});
        const QJsonObject record = page->notifier().records().first();
        for (const bool adding : {true, false}) {
            // A page that adds through a picker of its own opens the kit's form to rename only.
            if (adding && page->answersItself(RecordListPage::Request::add))
                continue;
            core::fireAndForget(
                page->showForm(adding ? std::nullopt : std::optional<QJsonObject>(record)),
                "test form");
            QTRY_VERIFY(page->openForm());
            recordlist::RecordFormDialog *form = page->openForm();
            widget::STextInput *input = form->input(key);
            QVERIFY(input);
            QCOMPARE(input->counter() != nullptr, maxLength > 0);
            if (maxLength > 0)
                QCOMPARE(input->lineEdit()->maxLength(), maxLength);
            QCOMPARE(!input->formatters().isEmpty(), filtered);
            // Only the tuned input counts its characters.
            for (widget::STextInput *other : form->inputs()) {
                if (other && other != input)
                    QVERIFY(!other->counter());
            }
            form->reject();
            QTRY_VERIFY(!page->openForm() || !page->openForm()->isVisible());
        }
    }

    // Headed groups: a heading row before each group, the groups in the order of their first
    // record and the records without a group first, under none; a heading takes no press, and
    // a card's buttons still name their own record under the groups (the second card of a
    // group opens its own form, not the row's in the list). Its text reads on the page in
    // every template, light and dark.
    void headedGroups()
    {
        signIn(Staff::admin());
        Descriptor descriptor;
        descriptor.topic = QStringLiteral("gruplu");
        descriptor.fields = {
            recordlist::requiredText(QStringLiteral("name"), QStringLiteral("ad_bos_birakilamaz"))};
        descriptor.sort = recordlist::asServed;
        const auto record = [](const char *name, const char *group) {
            return QJsonObject{{QStringLiteral("objectId"), QString::fromUtf8(name)},
                               {QStringLiteral("name"), QString::fromUtf8(name)},
                               {QStringLiteral("group"), QString::fromUtf8(group)}};
        };
        QList<QJsonObject> records{record("Koşu", "Kardiyo"), record("Squat", "Güç"),
                                   record("Bisiklet", "Kardiyo"), record("Esneme", "")};
        const auto answer = [&records] {
            RestResult result = RestResult::ok();
            for (const QJsonObject &one : std::as_const(records))
                result.results.append(one);
            return reply(result);
        };
        m_look = [](RecordListPage &page) {
            page.showGroups(new recordlist::RecordGroupModel([](const QJsonObject &one) {
                return one.value(QLatin1String("group")).toString();
            }));
        };
        auto page = open(descriptor, {.list = answer, .update = [](QString, QJsonObject) {
                                          return reply(RestResult::ok());
                                      }});
        recordlist::RecordGroupModel *groups = page->groups();
        QVERIFY(groups);
        QCOMPARE(page->listView()->model(), groups);
        QAbstractItemModelTester tester(groups,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        const auto rows = [groups] {
            QStringList shown;
            for (int row = 0; row < groups->rowCount(); ++row) {
                const QModelIndex index = groups->index(row, 0);
                shown.append((recordlist::RecordGroupModel::isHeading(index) ? u'#' : u' ') +
                             index.data().toString());
            }
            return shown;
        };
        QCOMPARE(rows(),
                 (QStringList{" Esneme", "#Kardiyo", " Koşu", " Bisiklet", "#Güç", " Squat"}));
        // A change of the records makes the groups again.
        records.append(record("Plank", "Güç"));
        records[0] = record("Koşu", "Güç");
        core::fireAndForget(page->notifier().load(), "test reload");
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        QCOMPARE(rows(), (QStringList{" Esneme", "#Güç", " Koşu", " Squat", " Plank", "#Kardiyo",
                                      " Bisiklet"}));

        QList<QJsonObject> activated;
        connect(page.get(), &RecordListPage::activated, this,
                [&activated](const QJsonObject &one) { activated.append(one); });
        QWidget *viewport = page->listView()->viewport();
        const QRect heading = page->listView()->visualRect(groups->index(1, 0));
        QCOMPARE(heading.height(), recordlist::GroupHeadingDelegate::kHeadingHeight);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, heading.center());
        QVERIFY(activated.isEmpty());
        QVERIFY(testsupport::expectNothingFor(50ms, [&] { return page->openForm() != nullptr; }));
        // "Squat" is the model's second record and the list's fourth row.
        const int squat = int(page->model()->records().indexOf(records.at(1)));
        QCOMPARE(squat, 1);
        QCOMPARE(page->editArea(squat).center().y(),
                 page->listView()->visualRect(groups->index(3, 0)).center().y());
        QTest::mouseClick(viewport, Qt::LeftButton, {}, page->editArea(squat).center());
        QTRY_VERIFY(page->openForm());
        QCOMPARE(page->openForm()->controllers().first()->text(), QStringLiteral("Squat"));
        page->openForm()->reject();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, page->cardAreas(squat).name.center());
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.first().value(QLatin1String("name")).toString(),
                 QStringLiteral("Squat"));

        testsupport::saveRender(page.get(), QStringLiteral("record-groups-page"));

        // The heading's text on the page's surface, in every template.
        QStringList faint;
        for (const auto &shown : tmpl::allTemplates()) {
            for (const bool dark : {false, true}) {
                const ThemeFixture theme(shown->templateName(), dark);
                const QColor surface = tmpl::getColors().surface;
                recordlist::RecordCardDelegate cards(recordlist::CardLook{});
                cards.setEditable(true);
                recordlist::GroupHeadingDelegate delegate(&cards);
                constexpr int kDense = 4;
                const QSize size(600, recordlist::GroupHeadingDelegate::kHeadingHeight);
                QImage dense(size * kDense, QImage::Format_ARGB32_Premultiplied);
                dense.setDevicePixelRatio(kDense);
                dense.fill(surface);
                QStyleOptionViewItem option;
                option.initFrom(page->listView()->viewport());
                option.rect = QRect(QPoint(), size);
                {
                    QPainter painter(&dense);
                    delegate.paint(&painter, option, groups->index(1, 0));
                }
                testsupport::saveRender(dense,
                                        QStringLiteral("record-group-heading-%1-%2")
                                            .arg(shown->templateName(), dark ? "dark" : "light"));
                const QRect text =
                    recordlist::GroupHeadingDelegate::textArea(option.rect, Qt::LeftToRight);
                const qreal seen = strongestContrast(
                    dense, QRect(text.topLeft() * kDense, text.size() * kDense), surface);
                if (seen < 4.5)
                    faint.append(QStringLiteral("%1 %2: %3")
                                     .arg(shown->templateName(), dark ? "dark" : "light")
                                     .arg(seen, 0, 'f', 2));
            }
        }
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
    }

    // A notice joins a page's text and what follows it as the page's format says, one kind of
    // notice (a refused rename, a call that threw, a failed load) by its own where it has one;
    // a message that itself holds "%1" or "%2" is shown as it came.
    // The cards' order and what they show sit between the loaded records and the view: the
    // folded name unless the page orders them itself (the server's order kept, or its own
    // rule, equal ones as served); the search and a drop-down narrow the cards, never what was
    // loaded, and when they hide every card the no-hits texts stand in the empty panel.
    void filterModelOrdersAndSiftsTheCards()
    {
        signIn(Staff::admin());
        Descriptor descriptor = groupsDescriptor();
        m_look = composeGroupsPage;
        const QStringList served{QStringLiteral("Dans"), QStringLiteral("çocuk"),
                                 QStringLiteral("Bale"), QStringLiteral("Cimnastik")};
        const auto names = [&descriptor](const QList<QJsonObject> &records) {
            QStringList shown;
            for (const QJsonObject &record : records)
                shown.append(descriptor.nameOf(record));
            return shown;
        };
        const recordlist::Calls calls{
            .list = [&descriptor, &served] { return reply(listOf(descriptor, served)); }};
        {
            auto page = open(descriptor, calls);
            QCOMPARE(names(page->model()->records()),
                     (QStringList{"Bale", "Cimnastik", "çocuk", "Dans"}));
            QCOMPARE(names(page->notifier().records()), served);
            // The model keeps the item-model contract through a search, a relayout and a
            // reload, and maps each card to its record and back.
            recordlist::RecordFilterModel *cards = page->model();
            QAbstractItemModelTester tester(cards,
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
            const auto mapsBothWays = [cards] {
                for (int row = 0; row < cards->rowCount(); ++row) {
                    const QModelIndex source = cards->mapToSource(cards->index(row));
                    if (cards->mapFromSource(source) != cards->index(row) ||
                        source.data(recordlist::RecordListModel::RecordRole).toJsonObject() !=
                            cards->record(row))
                        return false;
                }
                return true;
            };
            QVERIFY(mapsBothWays());
            cards->search(QStringLiteral("c"));
            QCOMPARE(names(cards->records()), (QStringList{"Cimnastik", "çocuk"}));
            QVERIFY(mapsBothWays());
            // "Dans", sifted out, has no card.
            QVERIFY(!cards->mapFromSource(cards->sourceModel()->index(0, 0)).isValid());
            page->remeasureCards();
            QCOMPARE(names(cards->records()), (QStringList{"Cimnastik", "çocuk"}));
            cards->search(QString());
            QCOMPARE(names(cards->records()), (QStringList{"Bale", "Cimnastik", "çocuk", "Dans"}));
            // Another answer of as many records is ordered by its own names, not the last one's.
            const QStringList other{QStringLiteral("Zeki"), QStringLiteral("Ali"),
                                    QStringLiteral("Ömer"), QStringLiteral("can")};
            page->notifier().setCalls(
                {.list = [&descriptor, &other] { return reply(listOf(descriptor, other)); }});
            core::fireAndForget(page->notifier().reload(), "test reload");
            QTRY_COMPARE_WITH_TIMEOUT(names(page->model()->records()),
                                      (QStringList{"Ali", "can", "Ömer", "Zeki"}), kLimit);
        }
        descriptor.sort = recordlist::asServed;
        {
            auto page = open(descriptor, calls);
            QCOMPARE(names(page->model()->records()), served);
            // Let through again after a search, they stand in the server's order still.
            page->model()->search(QStringLiteral("Bale"));
            QCOMPARE(names(page->model()->records()), QStringList{"Bale"});
            page->model()->search(QString());
            QCOMPARE(names(page->model()->records()), served);
        }
        descriptor.sort = [&descriptor](const QJsonObject &a, const QJsonObject &b) {
            return descriptor.nameOf(a).size() < descriptor.nameOf(b).size();
        };
        QCOMPARE(names(open(descriptor, calls)->model()->records()),
                 (QStringList{"Dans", "Bale", "çocuk", "Cimnastik"}));

        descriptor.sort = {};
        auto page = open(descriptor, calls);
        QVERIFY(!page->searchBox());
        page->addSearch(
            {.headingKey = QStringLiteral("ara"),
             .hintKey = QStringLiteral("ara"),
             .filters = {{.key = QStringLiteral("short"),
                          .allKey = QStringLiteral("tumu"),
                          .choices = recordlist::yesNoChoices(QStringLiteral("evet"),
                                                              QStringLiteral("hayir")),
                          .matches =
                              [&descriptor](const QJsonObject &record, const QString &) {
                                  return descriptor.nameOf(record).size() <= 4;
                              }}},
             .noHitsKey = QStringLiteral("arama_sonucu_bulunamadi")});
        QVERIFY(page->searchBox());
        QVERIFY(page->filterDropDown(QStringLiteral("short")));
        page->searchController()->setText(QStringLiteral("A"));
        QCOMPARE(names(page->model()->records()), (QStringList{"Bale", "Cimnastik", "Dans"}));
        page->model()->setFilter(QStringLiteral("short"), QStringLiteral("true"));
        QCOMPARE(names(page->model()->records()), (QStringList{"Bale", "Dans"}));
        QCOMPARE(page->shownPanel(), page->listView());
        page->searchController()->setText(QStringLiteral("zzz"));
        QCOMPARE(page->model()->rowCount(), 0);
        QCOMPARE(page->notifier().records().size(), 4);
        QCOMPARE(page->countLabel()->text(), QStringLiteral("4"));
        QCOMPARE(page->shownPanel(), page->emptyPanel());
        QCOMPARE(page->emptyText()->text(),
                 core::Lang::txt(QStringLiteral("arama_sonucu_bulunamadi")));
        // The search and the choices hold for the next load.
        core::fireAndForget(page->notifier().load(), "test reload");
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        QCOMPARE(page->model()->rowCount(), 0);
        page->model()->clearFilters();
        QCOMPARE(page->model()->rowCount(), 4);
        QCOMPARE(page->shownPanel(), page->listView());
    }

    // A page whose scopes change while it is open asks for them again and keeps the chosen one
    // where the new scopes still hold it, else the first; choosing none asks for no records.
    void scopesAskedAgainKeepTheChosenOne()
    {
        signIn(Staff::admin());
        QList<QStringList> offered{{"s1", "s2"}, {"s3", "s2"}, {"s4"}};
        int asked = 0;
        QStringList listedIn;
        const auto scopesOf = [](const QStringList &ids) {
            RestResult scopes = RestResult::ok();
            for (const QString &id : ids)
                scopes.results.append(
                    QJsonObject{{QStringLiteral("objectId"), id}, {QStringLiteral("name"), id}});
            return scopes;
        };
        const Descriptor descriptor = groupsDescriptor();
        auto page = open(
            descriptor, {.scopes = [&] { return reply(scopesOf(offered.at(asked++))); },
                         .listIn =
                             [&](QString scope) {
                                 listedIn.append(scope);
                                 return reply(listOf(descriptor, {scope + QStringLiteral(" oda")}));
                             }});
        QCOMPARE(listedIn, QStringList{"s1"});
        const auto chosen = [&page] {
            return page->notifier().scope() ? recordlist::idOf(*page->notifier().scope())
                                            : QString();
        };
        core::fireAndForget(page->notifier().selectScope(1), "test choice");
        QTRY_COMPARE(chosen(), QStringLiteral("s2"));
        QTRY_VERIFY(!page->notifier().isLoading());
        core::fireAndForget(page->notifier().reloadScopes(), "test scopes");
        QTRY_VERIFY(!page->notifier().isLoading() && asked == 2);
        QCOMPARE(chosen(), QStringLiteral("s2"));
        QCOMPARE(listedIn.last(), QStringLiteral("s2"));
        core::fireAndForget(page->notifier().reloadScopes(), "test scopes");
        QTRY_VERIFY(!page->notifier().isLoading() && asked == 3);
        QCOMPARE(chosen(), QStringLiteral("s4"));
        QCOMPARE(listedIn.last(), QStringLiteral("s4"));
        const qsizetype lists = listedIn.size();
        core::fireAndForget(page->notifier().selectScope(-1), "test no choice");
        QTRY_VERIFY(!page->notifier().isLoading());
        QCOMPARE(chosen(), QString());
        QVERIFY(page->notifier().records().isEmpty());
        QCOMPARE(listedIn.size(), lists);
    }

    // A load's records as the kit keeps them: the objects among the reply's elements in their
    // order, alike whether one is asked for alone or the whole list; copies share one reading,
    // a change in place is its copy's alone, and the list a holder gives stays the holder's
    // across another load.
    void loadedRecordsAsAskedFor()
    {
        using recordlist::LoadedRecords;
        const auto object = [](int i) {
            return QJsonObject{{QStringLiteral("objectId"), QString::number(i)},
                               {QStringLiteral("name"), QStringLiteral("Kayıt %1").arg(i)}};
        };
        QJsonArray elements;
        for (int i = 0; i < 5; ++i)
            elements.append(object(i));
        const LoadedRecords served = LoadedRecords::served(elements);
        QCOMPARE(served.size(), 5);
        QCOMPARE(served.at(3), object(3));
        const LoadedRecords copy = served;
        QVERIFY(copy == served);
        QVERIFY(LoadedRecords::served(elements) == served);
        QCOMPARE(served.list(), core::resultObjects(elements));
        QCOMPARE(copy.at(4), object(4));
        QVERIFY(LoadedRecords::served(elements) == served);
        QVERIFY(LoadedRecords(core::resultObjects(elements)) == served);
        // An element that is no object is left out, as the envelope's reader leaves it.
        QJsonArray mixed = elements;
        mixed.insert(1, 7);
        mixed.append(QStringLiteral("x"));
        const LoadedRecords skipped = LoadedRecords::served(mixed);
        QCOMPARE(skipped.size(), 5);
        QCOMPARE(skipped.at(1), object(1));
        QVERIFY(skipped == served);
        // A change in place is the changed copy's alone.
        LoadedRecords changed = copy;
        changed.edit().removeFirst();
        QCOMPARE(changed.size(), 4);
        QCOMPARE(changed.at(0), object(1));
        QCOMPARE(copy.size(), 5);
        QCOMPARE(copy.at(0), object(0));
        QVERIFY(changed != copy);
        QVERIFY(LoadedRecords::served(elements) != LoadedRecords::served(QJsonArray{object(9)}));
        // The list a holder gave is the holder's own: another load changes what it holds.
        LoadedRecords holder = LoadedRecords::served(elements);
        const QList<QJsonObject> &shown = holder.list();
        holder = LoadedRecords::served(QJsonArray{object(9)});
        QCOMPARE(holder.list().size(), 1);
        QCOMPARE(shown, QList<QJsonObject>{object(9)});
        holder.clear();
        QVERIFY(holder.isEmpty());
        QVERIFY(holder.list().isEmpty());
    }

    // The kit's own form has no close button, no glyph on its save, no progress panel and no
    // lead; what one page alone changes there (its modules' tests check it) it changes on the
    // dialog as the form opens.
    void kitsOwnFormIsPlain()
    {
        signIn(Staff::admin());
        const auto formOf = [this](const Descriptor &descriptor, PageComposer compose,
                                   bool rename) {
            m_compose = std::move(compose);
            auto page = open(descriptor, {.list = [descriptor] {
                                 return reply(listOf(descriptor, {QStringLiteral("Dolar")}));
                             }});
            m_compose = {};
            core::fireAndForget(
                page->showForm(rename ? std::optional<QJsonObject>(page->model()->record(0))
                                      : std::nullopt),
                "test form");
            return page;
        };
        {
            auto page = formOf(groupsDescriptor(), {}, false);
            QTRY_VERIFY(page->openForm());
            recordlist::RecordFormDialog *form = page->openForm();
            QVERIFY(!form->titleLabel()->isHidden());
            QVERIFY(!form->closeButton());
            QVERIFY(form->saveButton()->icon().isNull());
            QVERIFY(!form->findChild<QWidget *>(QStringLiteral("recordFormBusy")));
            QVERIFY(!form->findChild<QLabel *>(QStringLiteral("recordFormLead")));
            form->reject();
        }
    }

    // A record picked from another list opens the add form starting from what the page takes
    // of it, and the form adds as the kit's own does; a picker closed without a pick opens no
    // form. (A pick asked first and added at once is the currencies'.)
    void pickedRecordOpensTheAddForm()
    {
        signIn(Staff::admin());
        const Descriptor descriptor = groupsDescriptor();
        QList<QJsonObject> created;
        auto page =
            open(descriptor, {.list = [&descriptor] { return reply(listOf(descriptor, {"Var"})); },
                              .create =
                                  [&created](QJsonObject values) {
                                      created.append(values);
                                      return reply(RestResult::ok());
                                  }});
        QPointer<recordlist::RecordPicker> picker;
        recordlist::addFromPicked(
            *page, {.picker =
                        [&picker](QWidget *window) {
                            picker = new recordlist::RecordPicker(window, true);
                            return picker.data();
                        },
                    .values =
                        [](const QJsonObject &picked) {
                            return QJsonObject{
                                {QStringLiteral("name"),
                                 QString(picked.value(QLatin1String("title")).toString() + u'!')}};
                        }});
        QVERIFY(page->answersItself(RecordListPage::Request::add));
        emit page->addRequested();
        QTRY_VERIFY(picker && picker->isVisible());
        QVERIFY(!page->openForm());
        picker->reject();
        QTRY_VERIFY(!picker);
        QVERIFY(
            testsupport::expectNothingFor(100ms, [&page] { return page->openForm() != nullptr; }));

        emit page->addRequested();
        QTRY_VERIFY(picker && picker->isVisible());
        emit picker->recordChosen(QJsonObject{{QStringLiteral("title"), QStringLiteral("Yoga")}});
        QTRY_VERIFY(!picker);
        QTRY_VERIFY(page->openForm());
        QCOMPARE(page->openForm()->controllers().first()->text(), QStringLiteral("Yoga!"));
        QTest::mouseClick(page->openForm()->saveButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(created.size(), 1, kLimit);
        QCOMPARE(created.first().value(QLatin1String("name")).toString(), QStringLiteral("Yoga!"));
        QTRY_VERIFY_WITH_TIMEOUT(!page->openForm(), kLimit);
    }

    void noticesJoinTheirParts_data()
    {
        QTest::addColumn<std::optional<recordlist::Notices::Join>>("join");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("expected");
        using Join = recordlist::Notices::Join;
        QTest::newRow("general") << std::optional<Join>() << QStringLiteral("Sunucu")
                                 << QStringLiteral("Metin : Sunucu");
        QTest::newRow("own format") << std::optional(Join::updateFailure)
                                    << QStringLiteral("Sunucu") << QStringLiteral("Metin  Sunucu");
        QTest::newRow("no own format")
            << std::optional(Join::loadFailure) << QStringLiteral("Sunucu")
            << QStringLiteral("Metin : Sunucu");
        QTest::newRow("placeholders in the message")
            << std::optional(Join::thrown) << QStringLiteral("%1 ve %2")
            << QStringLiteral("Metin: %1 ve %2");
    }
    void noticesJoinTheirParts()
    {
        QFETCH(std::optional<recordlist::Notices::Join>, join);
        QFETCH(QString, rest);
        QFETCH(QString, expected);
        using Join = recordlist::Notices::Join;
        recordlist::Notices texts{.format = QStringLiteral("%1 : %2")};
        texts.formats.insert(Join::updateFailure, QStringLiteral("%1  %2"));
        texts.formats.insert(Join::thrown, QStringLiteral("%1: %2"));
        QCOMPARE(texts.joined(join, QStringLiteral("Metin"), rest), expected);
    }

    // Several actions on one card, each a QAction of its own: the one whose handler calls the
    // kit's flow asks, then calls and tells the outcome; the other opens the page's own dialog
    // with the record, and nothing is asked or called for it.
    void cardActionsOfTheirOwn()
    {
        signIn(Staff::admin());
        const Descriptor descriptor = groupsDescriptor();
        auto page = open(descriptor, {.list = [&descriptor] {
                             return reply(listOf(descriptor, {QStringLiteral("A")}));
                         }});
        QStringList called;
        auto *archive = new QAction(QStringLiteral("Arşivle"), page.get());
        auto *details = new QAction(QStringLiteral("Ayrıntı"), page.get());
        page->addCardAction(archive, {.icon = QStringLiteral("archive")});
        page->addCardAction(details, {.icon = QStringLiteral("info")});
        RecordListPage *where = page.get();
        connect(archive, &QAction::triggered, this, [&called, where, archive] {
            const QJsonObject record = recordlist::recordOf(archive);
            core::fireAndForget(
                recordlist::askThenAct(
                    *where, record,
                    recordlist::SaveQuestion{.title = QStringLiteral("arsivle"),
                                             .text = QStringLiteral("arsivle"),
                                             .confirmText = QStringLiteral("Evet"),
                                             .cancelText = QStringLiteral("Hayır"),
                                             .objectName = QStringLiteral("arsivleAsk")},
                    {.call =
                         [&called, id = recordlist::idOf(record)] {
                             called.append(QStringLiteral("arsivle:") + id);
                             return reply(RestResult::ok());
                         },
                     .doneKey = QStringLiteral("arsivle_tamam"),
                     .failedKey = QStringLiteral("arsivle_hata")}),
                "test archive");
        });
        QPointer<QDialog> own;
        connect(details, &QAction::triggered, this, [&own, where, details] {
            own = new QDialog(where);
            own->setObjectName(QStringLiteral("ayrinti_") +
                               recordlist::idOf(recordlist::recordOf(details)));
            own->open();
        });
        const QRect archiveArea = page->actionArea(0, archive);
        const QRect detailsArea = page->actionArea(0, details);
        QVERIFY(!archiveArea.isNull() && !detailsArea.isNull());
        QVERIFY(!archiveArea.intersects(detailsArea) &&
                !detailsArea.intersects(page->editArea(0)) &&
                !archiveArea.intersects(page->deleteArea(0)));
        // The first action offered is the one added first.
        QCOMPARE(page->actionArea(0), archiveArea);
        QWidget *viewport = page->listView()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, detailsArea.center());
        QTRY_VERIFY(own && own->isVisible());
        QCOMPARE(own->objectName(), QStringLiteral("ayrinti_id0"));
        QVERIFY(testsupport::expectNothingFor(
            100ms, [] { return visible<widget::ConfirmDialog>() != nullptr; }));
        QVERIFY(called.isEmpty());
        own->reject();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, archiveArea.center());
        widget::ConfirmDialog *ask = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (ask = visible<widget::ConfirmDialog>(QStringLiteral("arsivleAsk"))) != nullptr,
            kLimit);
        QTest::mouseClick(ask->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(called, QStringList{QStringLiteral("arsivle:id0")}, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!m_notices.isEmpty(), kLimit);
        QCOMPARE(m_notices.first(), testsupport::Notice(QStringLiteral("arsivle_tamam"), false));
    }

    // A row of ticks on a card: each is a hit area that triggers its action with the card's
    // record, for the page to answer; the kit has nothing to ask for it.
    void ticksOnACard()
    {
        signIn(Staff::admin());
        Descriptor descriptor = groupsDescriptor();
        QAction morning(QStringLiteral("Sabah"));
        QAction evening(QStringLiteral("Akşam"));
        recordlist::CardLook look;
        look.rowHeight = 90;
        descriptor.readCard = [&morning, &evening](const QJsonObject &record) {
            return recordlist::CardContent{
                .ticks = {{&morning, QStringLiteral("Sabah"),
                           record.value(QLatin1String("sabah")).toBool()},
                          {&evening, QStringLiteral("Akşam"),
                           record.value(QLatin1String("aksam")).toBool()}}};
        };
        descriptor.cards = recordlist::RecordCardDelegate::with(look);
        auto page = open(descriptor, {.list = [&descriptor] {
                             RestResult list = listOf(descriptor, {QStringLiteral("A")});
                             QJsonObject record = list.results.first().toObject();
                             record.insert(QStringLiteral("sabah"), true);
                             list.results[0] = record;
                             return reply(list);
                         }});
        QStringList triggered;
        for (QAction *tick : {&morning, &evening})
            connect(tick, &QAction::triggered, this, [&triggered, tick] {
                triggered.append(tick->text() + u':' +
                                 (recordlist::recordOf(tick).value(QLatin1String("sabah")).toBool()
                                      ? u'1'
                                      : u'0'));
            });
        testsupport::saveRender(page.get(), QStringLiteral("record-card-ticks"));
        const auto parts = page->cardAreas(0);
        QCOMPARE(parts.ticks.size(), 2);
        QVERIFY(parts.ticks.at(0).right() < parts.ticks.at(1).left());
        QVERIFY(parts.name.bottom() < parts.ticks.at(0).top());
        QVERIFY(parts.card.contains(parts.ticks.at(1)));
        QTest::mouseClick(page->listView()->viewport(), Qt::LeftButton, {},
                          parts.ticks.at(1).center());
        QTest::mouseClick(page->listView()->viewport(), Qt::LeftButton, {},
                          parts.ticks.at(0).center());
        QCOMPARE(triggered, (QStringList{QStringLiteral("Akşam:1"), QStringLiteral("Sabah:1")}));
        QVERIFY(testsupport::expectNothingFor(
            100ms, [] { return visible<widget::ConfirmDialog>() != nullptr; }));
        QVERIFY(!page->openForm());
    }

    // The per-record rule: a record whose "removable" is false offers no delete, one whose
    // "editable" is false no edit; a press where the button would be asks nothing.
    void perRecordEditAndDeleteRule()
    {
        signIn(Staff::admin());
        const Descriptor descriptor = groupsDescriptor();
        auto page = open(descriptor, {.list = [&descriptor] {
                             RestResult list =
                                 listOf(descriptor, {QStringLiteral("A"), QStringLiteral("B"),
                                                     QStringLiteral("C")});
                             QJsonObject kept = list.results.at(1).toObject();
                             kept.insert(QStringLiteral("removable"), false);
                             list.results[1] = kept;
                             QJsonObject fixed = list.results.at(2).toObject();
                             fixed.insert(QStringLiteral("editable"), false);
                             list.results[2] = fixed;
                             return reply(list);
                         }});
        QList<QJsonObject> asked;
        connect(page.get(), &RecordListPage::removeRequested, this,
                [&asked](const QJsonObject &record) { asked.append(record); });
        connect(page.get(), &RecordListPage::editRequested, this,
                [&asked](const QJsonObject &record) { asked.append(record); });
        QVERIFY(!page->editArea(0).isNull() && !page->deleteArea(0).isNull());
        QVERIFY(!page->editArea(1).isNull() && page->deleteArea(1).isNull());
        QVERIFY(page->editArea(2).isNull() && !page->deleteArea(2).isNull());
        // Where the buttons of the first card stand, the others have none to press.
        QWidget *viewport = page->listView()->viewport();
        const int step = page->listView()->visualRect(page->model()->index(1)).top() -
                         page->listView()->visualRect(page->model()->index(0)).top();
        QTest::mouseClick(viewport, Qt::LeftButton, {},
                          page->deleteArea(0).center() + QPoint(0, step));
        QTest::mouseClick(viewport, Qt::LeftButton, {},
                          page->editArea(0).center() + QPoint(0, 2 * step));
        QVERIFY(asked.isEmpty());
        core::fireAndForget(page->showDeleteDialog(page->model()->records().at(1)), "test");
        core::fireAndForget(page->showForm(page->model()->records().at(2)), "test");
        QVERIFY(testsupport::expectNothingFor(
            100ms, [] { return visible<widget::ConfirmDialog>() != nullptr; }));
        QVERIFY(!page->openForm());
    }

    // The rights a page composes hold for every record, whatever its keys say: no edit, or
    // neither edit nor delete; a press where the button would be, or a handler asked directly,
    // asks nothing.
    void composedRecordRights_data()
    {
        QTest::addColumn<bool>("removes");
        QTest::newRow("without edit") << true;
        QTest::newRow("without changes") << false;
    }
    void composedRecordRights()
    {
        QFETCH(bool, removes);
        signIn(Staff::admin());
        const Descriptor descriptor = groupsDescriptor();
        m_compose = [removes](RecordListPage &page) {
            page.setRecordRights(removes ? recordlist::RecordRights::withoutEdit()
                                         : recordlist::RecordRights::withoutChanges());
        };
        auto page = open(descriptor, {.list = [&descriptor] {
                             RestResult list = listOf(descriptor, {QStringLiteral("A")});
                             QJsonObject editable = list.results.at(0).toObject();
                             editable.insert(QStringLiteral("editable"), true);
                             list.results[0] = editable;
                             return reply(list);
                         }});
        m_compose = {};
        QVERIFY(page->canEdit());
        QVERIFY(page->editArea(0).isNull());
        QCOMPARE(!page->deleteArea(0).isNull(), removes);
        QList<QJsonObject> asked;
        connect(page.get(), &RecordListPage::editRequested, this,
                [&asked](const QJsonObject &record) { asked.append(record); });
        connect(page.get(), &RecordListPage::removeRequested, this,
                [&asked](const QJsonObject &record) { asked.append(record); });
        emit page->cards()->editRequested(0);
        if (!removes)
            emit page->cards()->deleteRequested(0);
        QVERIFY(asked.isEmpty());
        core::fireAndForget(page->showForm(page->model()->records().at(0)), "test");
        if (!removes)
            core::fireAndForget(page->showDeleteDialog(page->model()->records().at(0)), "test");
        QVERIFY(testsupport::expectNothingFor(
            100ms, [] { return visible<widget::ConfirmDialog>() != nullptr; }));
        QVERIFY(!page->openForm());
    }

    // The texts of a topic are named after it.
    void noticesOfATopic()
    {
        const recordlist::Notices texts = recordlist::Notices::ofTopic(QStringLiteral("grup"));
        QCOMPARE((QStringList{texts.added, texts.updated, texts.removed, texts.addFailed,
                              texts.updateFailed, texts.removeFailed}),
                 (QStringList{"grup_eklendi", "grup_guncellendi", "grup_silindi",
                              "grup_ekleme_hata", "grup_guncelleme_hata", "grup_silme_hata"}));
        QVERIFY(texts.loadFailed.isEmpty());
        QCOMPARE(texts.format, QStringLiteral("%1 %2"));
    }
};

QTEST_MAIN(TestRecordList)
#include "tst_record_list.moc"
