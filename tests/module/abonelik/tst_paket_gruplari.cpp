// The package groups page: search and filters as a table, the figures, a failed load with its
// retry, the editor's create (a blank name sends nothing) and update (the group's other data
// kept, the listed record in step), delete of every record with the id, a refused save that keeps
// the editor open, the details; over the stand-in: create, edit, delete, and a permission refusal.

#include "core/i18n/lang.h"
#include "core/model/ordered_json.h"
#include "module/abonelik/api/paket_gruplari_api.h"
#include "module/abonelik/model/group_time_limits.h"
#include "module/abonelik/model/packet_group_record.h"
#include "module/abonelik/notifier/packet_group_notifier.h"
#include "module/abonelik/view/page/paket_gruplari_page.h"
#include "module/abonelik/view/widget/on_off_switch.h"
#include "module/abonelik/view/widget/packet_group_editor.h"
#include "module/abonelik/view/widget/packet_group_widgets.h"
#include "support/language_scope.h"
#include "support/recording_routes.h"
#include "support/signed_in_app.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

using abonelik::PacketGroupCard;
using abonelik::PacketGroupDetailsDialog;
using abonelik::PacketGroupEditorDialog;
using abonelik::PacketGroupFilters;
using abonelik::PacketGroupNotifier;
using abonelik::PaketGruplariPage;
using core::Lang;
using core::RestResult;
using testsupport::awaitOutcome;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

constexpr int kLimit = 10000;
using Notice = std::pair<QString, bool>;

QCoro::Task<RestResult> reply(RestResult result)
{
    co_return result;
}

// The client's rule: a failed answer is thrown as its message.
QCoro::Task<RestResult> thrown(QString message)
{
    throw core::ApiException(message);
    co_return RestResult();
}

QCoro::Task<bool> ended(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

QJsonObject group(const QString &id, const QString &name, QJsonValue gender, bool timeLimit,
                  QJsonValue data = QJsonValue())
{
    return QJsonObject{{QStringLiteral("objectId"), id},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("gender"), gender},
                       {QStringLiteral("useTimeLimit"), timeLimit},
                       {QStringLiteral("data"), data},
                       {QStringLiteral("createdAt"), QStringLiteral("2026-03-04T10:00:00.000Z")}};
}

QJsonObject passlimitWith(const QString &day, const QString &start, const QString &expiry,
                          bool block = false)
{
    QJsonObject limits = abonelik::createDefaultPasslimit();
    limits.insert(day, QJsonObject{{QStringLiteral("block"), block},
                                   {QStringLiteral("start"), start},
                                   {QStringLiteral("expiry"), expiry},
                                   {QStringLiteral("status"), true}});
    return limits;
}

QList<QJsonObject> sampleGroups()
{
    const QJsonObject data{
        {QStringLiteral("passlimit"), passlimitWith(QStringLiteral("d_1"), "07:00", "12:00")},
        {QStringLiteral("renk"), QStringLiteral("#d81b60")}};
    return {group("g1", "Kadınlar Sabah", "true", true, data),
            group("g2", "Erkekler Fitness", "false", false),
            group("g3", "Herkese Açık", QJsonValue(), false),
            group("g4", "KADIN Akşam", "true", false),
            // A gender that is no text counts as everyone.
            group("g5", "Öğrenci", true, true)};
}

RestResult listOf(const QList<QJsonObject> &records)
{
    RestResult result = RestResult::ok();
    for (const QJsonObject &record : records)
        result.results.append(record);
    return result;
}

template <typename T> T *waitForTopLevel(const QString &objectName = {})
{
    T *found = nullptr;
    std::ignore = QTest::qWaitFor(
        [&] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *typed = qobject_cast<T *>(widget);
                if (typed && typed->isVisible() &&
                    (objectName.isEmpty() || typed->objectName() == objectName)) {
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

// Server calls that record what was sent; the answers are set per test.
struct StagedServer
{
    QList<QJsonObject> list;
    std::optional<QString> listFails;
    std::optional<QString> refuseWith;
    QList<std::pair<QString, QJsonObject>> sent;
    QStringList removed;
    int lists = 0;

    PacketGroupNotifier::Calls calls()
    {
        return {
            .list =
                [this] {
                    ++lists;
                    return listFails ? thrown(*listFails) : reply(listOf(list));
                },
            .create =
                [this](core::OrderedJsonObject body) {
                    sent.append({QString(), body.toObject()});
                    if (refuseWith)
                        return thrown(*refuseWith);
                    RestResult result = RestResult::ok();
                    QJsonObject stored = body.toObject();
                    stored.insert(QStringLiteral("objectId"), QStringLiteral("new1"));
                    stored.insert(QStringLiteral("createdAt"),
                                  QStringLiteral("2026-12-17T08:00:00.000Z"));
                    result.result = stored;
                    return reply(result);
                },
            .update =
                [this](QString id, core::OrderedJsonObject body) {
                    sent.append({id, body.toObject()});
                    return refuseWith ? thrown(*refuseWith) : reply(RestResult::ok());
                },
            .remove =
                [this](QString id) {
                    removed.append(id);
                    return refuseWith ? thrown(*refuseWith) : reply(RestResult::ok());
                },
        };
    }
};

QStringList namesOf(const QList<QJsonObject> &groups)
{
    QStringList names;
    for (const QJsonObject &record : groups)
        names.append(record.value(QStringLiteral("name")).toString());
    return names;
}

} // namespace

class TestPaketGruplari : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<QWidget> m_window;
    QList<Notice> m_notices;

    void signIn(const QJsonObject &staff, bool withServer, const QString &userId = {})
    {
        m_theme = std::make_unique<ThemeFixture>();
        m_app = std::make_unique<SignedInApp>(SignedInApp::Options{.staff = staff,
                                                                   .as = {.userId = userId},
                                                                   .startServer = withServer,
                                                                   .freshContext = false});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        Lang::load(QStringLiteral("tr"));
    }

    PaketGruplariPage *open(PacketGroupNotifier *notifier, QSize size = QSize(1100, 800))
    {
        auto *page = new PaketGruplariPage(notifier);
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        m_window->setAutoFillBackground(true);
        QPalette palette = m_window->palette();
        palette.setColor(QPalette::Window, QColor(0xf3, 0xf5, 0xfa));
        m_window->setPalette(palette);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        m_window->show();
        connect(notifier, &PacketGroupNotifier::messageShown, this,
                [this](const QString &text, bool isError) {
                    m_notices.append({text, isError});
                });
        page->start();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!notifier->isLoading(), kLimit); }();
        return page;
    }

    PacketGroupCard *cardNamed(PaketGruplariPage *page, const QString &name)
    {
        for (PacketGroupCard *card : page->cards()) {
            if (card->record().value(QStringLiteral("name")).toString() == name)
                return card;
        }
        return nullptr;
    }

    static void choose(widget::SDropDown *dropDown, const QString &id)
    {
        const QList<widget::SDropDownModel> &entries = dropDown->shownEntries();
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).objectId == id) {
                dropDown->button()->setCurrentIndex(i);
                emit dropDown->button()->activated(i);
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no entry ") + id));
    }

private slots:
    void init() { m_notices.clear(); }
    void cleanup()
    {
        m_window.reset();
        m_app.reset();
        m_theme.reset();
    }

    void filters_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("gender");    // "" no filter
        QTest::addColumn<QString>("timeLimit"); // "" no filter
        QTest::addColumn<QStringList>("shown");
        const QStringList all{"Kadınlar Sabah", "Erkekler Fitness", "Herkese Açık", "KADIN Akşam",
                              "Öğrenci"};
        QTest::newRow("nothing set") << ""
                                     << ""
                                     << "" << all;
        QTest::newRow("case ignored, anywhere") << "kadin"
                                                << ""
                                                << "" << QStringList{"KADIN Akşam"};
        QTest::newRow("Turkish letters") << "akşam"
                                         << ""
                                         << "" << QStringList{"KADIN Akşam"};
        QTest::newRow("women") << ""
                               << "true"
                               << "" << QStringList{"Kadınlar Sabah", "KADIN Akşam"};
        QTest::newRow("men") << ""
                             << "false"
                             << "" << QStringList{"Erkekler Fitness"};
        QTest::newRow("with limits") << ""
                                     << ""
                                     << "true" << QStringList{"Kadınlar Sabah", "Öğrenci"};
        QTest::newRow("without limits")
            << ""
            << ""
            << "false" << QStringList{"Erkekler Fitness", "Herkese Açık", "KADIN Akşam"};
        QTest::newRow("women with limits") << ""
                                           << "true"
                                           << "true" << QStringList{"Kadınlar Sabah"};
        QTest::newRow("search and filter") << "sabah"
                                           << "false"
                                           << "" << QStringList{};
        QTest::newRow("no match") << "yoga"
                                  << ""
                                  << "" << QStringList{};
    }
    void filters()
    {
        QFETCH(QString, search);
        QFETCH(QString, gender);
        QFETCH(QString, timeLimit);
        QFETCH(QStringList, shown);
        PacketGroupFilters filters;
        filters.searchQuery = search.toLower();
        if (!gender.isEmpty())
            filters.gender = gender;
        if (!timeLimit.isEmpty())
            filters.timeLimit = timeLimit == QStringLiteral("true");
        QList<QJsonObject> groups;
        for (const QJsonObject &record : sampleGroups())
            groups.append(abonelik::packetGroupFromServer(record));
        QCOMPARE(namesOf(abonelik::filterPacketGroups(groups, filters)), shown);
    }

    // The record as the client keeps it, the display keys and the bodies of a create and an
    // update: the group's other data stays, only "passlimit" follows the form.
    void recordAndBodies()
    {
        const QJsonObject record =
            abonelik::packetGroupFromServer({{QStringLiteral("objectId"), QStringLiteral("g1")},
                                             {QStringLiteral("gender"), true},
                                             {QStringLiteral("extra"), 1}});
        QCOMPARE(record.value(QStringLiteral("name")).toString(), QString());
        QCOMPARE(record.value(QStringLiteral("useTimeLimit")), QJsonValue(false));
        QVERIFY(record.value(QStringLiteral("data")).isNull());
        QVERIFY(!record.contains(QStringLiteral("extra")));
        QCOMPARE(abonelik::genderTextKey(record.value(QStringLiteral("gender"))),
                 QStringLiteral("tumu"));
        QCOMPARE(abonelik::genderIconName(QStringLiteral("true")), QStringLiteral("female"));
        QCOMPARE(abonelik::genderTextKey(QStringLiteral("false")), QStringLiteral("erkek"));
        QCOMPARE(abonelik::timeLimitTextKey(true), QStringLiteral("var"));
        QCOMPARE(abonelik::timeLimitTextKey(QJsonValue()), QStringLiteral("yok"));

        struct Case
        {
            const char *name;
            QJsonValue data;
            bool useTimeLimit;
            QJsonValue passlimit;
            bool isUpdate;
            QJsonValue sentData; // undefined: no "data" key
        };
        const QJsonObject limits = passlimitWith(QStringLiteral("d_2"), "06:00", "09:00");
        const QJsonObject stored{{QStringLiteral("renk"), QStringLiteral("#fff")},
                                 {QStringLiteral("passlimit"), abonelik::createDefaultPasslimit()}};
        const QJsonObject other{{QStringLiteral("renk"), QStringLiteral("#fff")}};
        QJsonObject storedReplaced = other;
        storedReplaced.insert(QStringLiteral("passlimit"), limits);
        const QList<Case> cases{
            {"new without limits", QJsonValue(), false, QJsonValue(), false, QJsonValue::Undefined},
            {"new with limits", QJsonValue(), true, limits, false,
             QJsonObject{{QStringLiteral("passlimit"), limits}}},
            {"limit on but no object", QJsonValue(), true, QJsonValue(), false,
             QJsonValue::Undefined},
            {"update switched off, nothing else", QJsonObject{{"passlimit", limits}}, false,
             QJsonValue(), true, QJsonValue()},
            {"update keeps other keys", stored, true, limits, true, storedReplaced},
            {"update off keeps other keys", stored, false, QJsonValue(), true, other},
        };
        for (const Case &c : cases) {
            const QJsonObject form{{QStringLiteral("name"), QStringLiteral(" Yoga ")},
                                   {QStringLiteral("gender"), QJsonValue()},
                                   {QStringLiteral("useTimeLimit"), c.useTimeLimit},
                                   {QStringLiteral("data"), c.data},
                                   {QStringLiteral("passlimit"), c.passlimit}};
            const core::OrderedJsonObject body = abonelik::packetGroupBody(form, c.isUpdate);
            QCOMPARE(body.keys().mid(0, 3), (QStringList{"name", "gender", "useTimeLimit"}));
            QCOMPARE(body.value(QStringLiteral("name")).toString(), QStringLiteral(" Yoga "));
            QVERIFY2(body.value(QStringLiteral("data")) == c.sentData, c.name);
            QCOMPARE(body.contains(QStringLiteral("data")), !c.sentData.isUndefined());
        }
    }

    // Figures: the total counts every group, the others only the shown ones; the clear button
    // shows only with a drop-down filter and clears the search too; the empty state's texts.
    void statisticsAndEmptyState()
    {
        signIn(Staff::admin(), false);
        StagedServer server;
        server.list = sampleGroups();
        auto *notifier = new PacketGroupNotifier;
        notifier->setCalls(server.calls());
        PaketGruplariPage *page = open(notifier);
        const auto figures = [page] {
            QStringList shown;
            for (const char *key : {"toplam_grup", "gosterilen", "kadin_gruplari", "zaman_limitli"})
                shown.append(page->statValue(QLatin1String(key))->text());
            return shown;
        };
        QCOMPARE(page->shownPanel(), page->contentPanel());
        QCOMPARE(figures(), (QStringList{"5", "5", "2", "2"}));
        QCOMPARE(page->cards().size(), 5);
        QVERIFY(page->clearFiltersButton()->isHidden());

        choose(page->genderFilter(), QStringLiteral("true"));
        QCOMPARE(figures(), (QStringList{"5", "2", "2", "1"}));
        QVERIFY(!page->clearFiltersButton()->isHidden());
        QTest::keyClicks(page->searchInput()->lineEdit(), QStringLiteral("SABAH"));
        QCOMPARE(notifier->searchQuery(), QStringLiteral("sabah"));
        QCOMPARE(figures(), (QStringList{"5", "1", "1", "1"}));
        choose(page->timeLimitFilter(), QStringLiteral("false"));
        QCOMPARE(page->cards().size(), 0);
        QVERIFY(page->emptyPanel()->isVisibleTo(page));
        QCOMPARE(page->emptyTitle()->text(), Lang::txt(QStringLiteral("arama_sonucu_bulunamadi")));

        QTest::mouseClick(page->clearFiltersButton(), Qt::LeftButton);
        QVERIFY(page->searchInput()->lineEdit()->text().isEmpty());
        QVERIFY(!notifier->selectedGender() && !notifier->selectedTimeLimit());
        QCOMPARE(page->genderFilter()->currentEntry().value_or(widget::SDropDownModel{}).objectId,
                 QString());
        QCOMPARE(figures(), (QStringList{"5", "5", "2", "2"}));
        QVERIFY(page->clearFiltersButton()->isHidden());
        QVERIFY(!page->emptyPanel()->isVisibleTo(page));

        // Drop-downs that hide everything with an empty search: "nothing added yet".
        choose(page->genderFilter(), QStringLiteral("false"));
        choose(page->timeLimitFilter(), QStringLiteral("true"));
        QCOMPARE(page->cards().size(), 0);
        QCOMPARE(page->emptyTitle()->text(), Lang::txt(QStringLiteral("paket_grubu_bulunamadi")));
        QCOMPARE(page->emptyText()->text(),
                 Lang::txt(QStringLiteral("henuz_paket_grubu_eklenmemis")));
        // The empty choice removes the gender filter.
        choose(page->genderFilter(), QString());
        QVERIFY(!notifier->selectedGender());
        QCOMPARE(namesOf(notifier->filteredPacketGroups()),
                 (QStringList{"Kadınlar Sabah", "Öğrenci"}));
    }

    // The fault: a failed first load is the error with a retry, not an empty list.
    void failedLoadOffersRetry()
    {
        signIn(Staff::admin(), false);
        StagedServer server;
        server.listFails = QStringLiteral("Sunucuya ulaşılamadı");
        auto *notifier = new PacketGroupNotifier;
        notifier->setCalls(server.calls());
        PaketGruplariPage *page = open(notifier);
        QCOMPARE(page->shownPanel(), page->errorPanel());
        QCOMPARE(page->errorLabel()->text(), QStringLiteral("Sunucuya ulaşılamadı"));
        QVERIFY(
            m_notices.contains(Notice(Lang::txt(QStringLiteral("paket_gruplari_yuklenirken_hata")) +
                                          QStringLiteral(": Sunucuya ulaşılamadı"),
                                      true)));
        QVERIFY(!notifier->isLoaded());

        server.listFails.reset();
        server.list = sampleGroups();
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->shownPanel(), page->contentPanel(), kLimit);
        QCOMPARE(page->cards().size(), 5);
        QCOMPARE(server.lists, 2);

        // A later failure keeps the list that is shown.
        server.listFails = QStringLiteral("Meşgul");
        QVERIFY(awaitOutcome(ended(notifier->init())).finished);
        QCOMPARE(page->shownPanel(), page->contentPanel());
        QCOMPARE(page->cards().size(), 5);
    }

    // Create: a blank name sends nothing and keeps the editor; a name with blanks around is sent
    // as typed, the group listed at the end and counted; a refusal keeps the editor and values.
    void createThroughTheEditor()
    {
        signIn(Staff::admin(), false);
        StagedServer server;
        server.list = sampleGroups();
        auto *notifier = new PacketGroupNotifier;
        notifier->setCalls(server.calls());
        PaketGruplariPage *page = open(notifier);
        QVERIFY(page->addButton());

        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        auto *editor = waitForTopLevel<PacketGroupEditorDialog>();
        QVERIFY(editor);
        QTest::keyClicks(editor->nameInput()->lineEdit(), QStringLiteral("   "));
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->formError()->text(), Lang::txt(QStringLiteral("grup_adi_bos_olamaz")));
        QVERIFY(server.sent.isEmpty());
        QVERIFY(m_notices.contains(Notice(Lang::txt(QStringLiteral("grup_adi_bos_olamaz")), true)));

        editor->nameInput()->lineEdit()->clear();
        QTest::keyClicks(editor->nameInput()->lineEdit(), QStringLiteral(" Pilates "));
        choose(editor->genderChoice(), QStringLiteral("true"));
        QVERIFY(editor->settingsButton()->isHidden());
        QTest::mouseClick(editor->timeLimitSwitch(), Qt::LeftButton);
        QVERIFY(!editor->settingsButton()->isHidden());
        QCOMPARE(notifier->formData.value(QStringLiteral("passlimit")).toObject(),
                 abonelik::createDefaultPasslimit());
        notifier->updateDayTimeLimit(QStringLiteral("d_3"), QStringLiteral("10:00"),
                                     QStringLiteral("11:00"), true, false);

        server.refuseWith = QStringLiteral("Sunucu hatası");
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!editor->isSaving() && server.sent.size() == 1, kLimit);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->nameInput()->lineEdit()->text(), QStringLiteral(" Pilates "));
        const QString refusal = Lang::txt(QStringLiteral("paket_grubu_eklenirken_hata")) +
                                QStringLiteral(": Sunucu hatası");
        QCOMPARE(editor->formError()->text(), refusal);
        QCOMPARE(notifier->packetGroups().size(), 5);

        server.refuseWith.reset();
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(noVisible(QStringLiteral("packetGroupEditor")), kLimit);
        const QJsonObject sent = server.sent.last().second;
        QCOMPARE(sent.value(QStringLiteral("name")).toString(), QStringLiteral(" Pilates "));
        QCOMPARE(sent.value(QStringLiteral("gender")).toString(), QStringLiteral("true"));
        QCOMPARE(sent.value(QStringLiteral("useTimeLimit")), QJsonValue(true));
        QCOMPARE(sent.value(QStringLiteral("data"))
                     .toObject()
                     .value(QStringLiteral("passlimit"))
                     .toObject()
                     .value(QStringLiteral("d_3"))
                     .toObject()
                     .value(QStringLiteral("start"))
                     .toString(),
                 QStringLiteral("10:00"));
        QCOMPARE(notifier->packetGroups().size(), 6);
        QCOMPARE(notifier->packetGroups().last().value(QStringLiteral("objectId")).toString(),
                 QStringLiteral("new1"));
        QCOMPARE(page->cards().last()->nameLabel()->text(), QStringLiteral(" Pilates "));
        QCOMPARE(page->statValue(QStringLiteral("kadin_gruplari"))->text(), QStringLiteral("3"));
        QVERIFY(m_notices.contains(
            Notice(Lang::txt(QStringLiteral("paket_grubu_basariyla_eklendi")), false)));
        // The form starts empty again.
        QCOMPARE(notifier->formData.value(QStringLiteral("name")).toString(), QString());
        QVERIFY(notifier->formData.value(QStringLiteral("passlimit")).isNull());
    }

    // Update: cancelling leaves the record alone; a save sends the stored data with only the
    // time limits changed, and the card and details show what was sent.
    void updateKeepsOtherDataAndTheListInStep()
    {
        signIn(Staff::admin(), false);
        StagedServer server;
        server.list = sampleGroups();
        auto *notifier = new PacketGroupNotifier;
        notifier->setCalls(server.calls());
        PaketGruplariPage *page = open(notifier);
        const QJsonObject before = notifier->packetGroups().first();

        // Cancel after changing the time limits: nothing reaches the listed record.
        QTest::mouseClick(cardNamed(page, "Kadınlar Sabah")->editButton(), Qt::LeftButton);
        auto *editor = waitForTopLevel<PacketGroupEditorDialog>();
        QVERIFY(editor);
        QCOMPARE(editor->nameInput()->lineEdit()->text(), QStringLiteral("Kadınlar Sabah"));
        QCOMPARE(editor->genderChoice()->currentEntry()->objectId, QStringLiteral("true"));
        QVERIFY(editor->timeLimitSwitch()->isOn());
        notifier->updateDayTimeLimit(QStringLiteral("d_1"), QStringLiteral("05:00"),
                                     QStringLiteral("06:00"), true, true);
        QTest::mouseClick(editor->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(noVisible(QStringLiteral("packetGroupEditor")), kLimit);
        QCOMPARE(notifier->packetGroups().first(), before);
        QVERIFY(server.sent.isEmpty());

        QTest::mouseClick(cardNamed(page, "Kadınlar Sabah")->editButton(), Qt::LeftButton);
        editor = waitForTopLevel<PacketGroupEditorDialog>();
        QVERIFY(editor);
        notifier->updateDayTimeLimit(QStringLiteral("d_2"), QStringLiteral("18:00"),
                                     QStringLiteral("21:00"), true, false);
        editor->nameInput()->lineEdit()->clear();
        // Typed as a user would; the key simulator knows no Turkish letters.
        editor->nameInput()->lineEdit()->insert(QStringLiteral("Kadınlar Akşam"));
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(noVisible(QStringLiteral("packetGroupEditor")), kLimit);
        QCOMPARE(server.sent.size(), 1);
        QCOMPARE(server.sent.first().first, QStringLiteral("g1"));
        const QJsonObject data =
            server.sent.first().second.value(QStringLiteral("data")).toObject();
        QCOMPARE(data.value(QStringLiteral("renk")).toString(), QStringLiteral("#d81b60"));
        const QJsonObject limits = data.value(QStringLiteral("passlimit")).toObject();
        QCOMPARE(limits.value(QStringLiteral("d_1")).toObject().value("start").toString(),
                 QStringLiteral("07:00"));
        QCOMPARE(limits.value(QStringLiteral("d_2")).toObject().value("expiry").toString(),
                 QStringLiteral("21:00"));

        const QJsonObject listed = notifier->packetGroups().first();
        QCOMPARE(listed.value(QStringLiteral("name")).toString(), QStringLiteral("Kadınlar Akşam"));
        QCOMPARE(listed.value(QStringLiteral("data")).toObject(), data);
        QVERIFY(listed.value(QStringLiteral("updatedAt")).isString());
        QCOMPARE(listed.value(QStringLiteral("createdAt")),
                 before.value(QStringLiteral("createdAt")));
        PacketGroupCard *card = cardNamed(page, "Kadınlar Akşam");
        QVERIFY(card);
        QTest::mouseClick(card->detailsButton(), Qt::LeftButton);
        auto *details = waitForTopLevel<PacketGroupDetailsDialog>();
        QVERIFY(details);
        QVERIFY(details->valueOf(QStringLiteral("guncellenme_tarihi")));
        QCOMPARE(details->valueOf(QStringLiteral("guncellenme_tarihi"))->text(),
                 QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
        QCOMPARE(details->dayLines(), (QStringList{Lang::txt("pazartesi") + " 07:00 - 12:00",
                                                   Lang::txt("sali") + " 18:00 - 21:00"}));
        QTest::mouseClick(details->closeButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(noVisible(QStringLiteral("packetGroupDetails")), kLimit);

        // Switched off: the time limits go, the colour stays.
        QTest::mouseClick(cardNamed(page, "Kadınlar Akşam")->editButton(), Qt::LeftButton);
        editor = waitForTopLevel<PacketGroupEditorDialog>();
        QVERIFY(editor);
        QTest::mouseClick(editor->timeLimitSwitch(), Qt::LeftButton);
        QVERIFY(notifier->formData.value(QStringLiteral("passlimit")).isNull());
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(noVisible(QStringLiteral("packetGroupEditor")), kLimit);
        QCOMPARE(server.sent.last().second.value(QStringLiteral("data")).toObject(),
                 (QJsonObject{{QStringLiteral("renk"), QStringLiteral("#d81b60")}}));
        QCOMPARE(server.sent.last().second.value(QStringLiteral("useTimeLimit")),
                 QJsonValue(false));
        QCOMPARE(page->statValue(QStringLiteral("zaman_limitli"))->text(), QStringLiteral("1"));
    }

    // Delete removes every listed record with the id; a refused delete changes nothing.
    void deleteRemovesEveryRecordWithTheId()
    {
        signIn(Staff::admin(), false);
        StagedServer server;
        server.list = sampleGroups();
        server.list.append(group("g2", "Erkekler Fitness (kopya)", "false", false));
        auto *notifier = new PacketGroupNotifier;
        notifier->setCalls(server.calls());
        PaketGruplariPage *page = open(notifier);
        QCOMPARE(page->cards().size(), 6);

        server.refuseWith = QStringLiteral("Grup kullanımda");
        QVERIFY(!awaitOutcome(notifier->deletePacketGroup(QStringLiteral("g2"))).value.value());
        QCOMPARE(page->cards().size(), 6);
        QVERIFY(m_notices.contains(Notice(Lang::txt(QStringLiteral("paket_grubu_silinirken_hata")) +
                                              QStringLiteral(": Grup kullanımda"),
                                          true)));
        server.refuseWith.reset();

        QTest::mouseClick(cardNamed(page, "Erkekler Fitness")->deleteButton(), Qt::LeftButton);
        auto *confirm =
            waitForTopLevel<widget::ConfirmDialog>(QStringLiteral("packetGroupDeleteConfirm"));
        QVERIFY(confirm);
        QCOMPARE(confirm->confirmButton()->text(), Lang::txt(QStringLiteral("sil")));
        bool namesTheGroup = false;
        for (QLabel *text : confirm->findChildren<QLabel *>())
            namesTheGroup |= text->text() == Lang::txt(QStringLiteral("paket_grubu_silme_onay")) +
                                                 QStringLiteral(" \"Erkekler Fitness\"?");
        QVERIFY(namesTheGroup);
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->cards().size(), 4, kLimit);
        QCOMPARE(server.removed.last(), QStringLiteral("g2"));
        QVERIFY(!cardNamed(page, "Erkekler Fitness (kopya)"));
        QCOMPARE(page->statValue(QStringLiteral("toplam_grup"))->text(), QStringLiteral("4"));
    }

    // Details: every-day window wins over the days; a group marked limited without an object
    // shows "var" and no time-limit section; blocked days carry the badge.
    void detailsDialog()
    {
        signIn(Staff(), false);
        QJsonObject everyDay = passlimitWith(QStringLiteral("d_1"), "07:00", "12:00");
        everyDay.insert(QStringLiteral("all"), QJsonObject{{QStringLiteral("start"), "06:00"},
                                                           {QStringLiteral("expiry"), "23:00"},
                                                           {QStringLiteral("status"), true}});
        everyDay.insert(QStringLiteral("enable"), false);
        const QJsonObject a = abonelik::packetGroupFromServer(
            group("a", "Her Gün", "true", true, QJsonObject{{"passlimit", everyDay}}));
        PacketGroupDetailsDialog first(nullptr, a);
        QCOMPARE(first.everyDayText(), Lang::txt("her_gun") + QStringLiteral(": 06:00 - 23:00"));
        QVERIFY(first.dayLines().isEmpty());
        QCOMPARE(first.valueOf(QStringLiteral("zaman_limiti_aktif"))->text(), Lang::txt("hayir"));
        QCOMPARE(first.valueOf(QStringLiteral("cinsiyet"))->text(), Lang::txt("kadin"));
        QCOMPARE(first.valueOf(QStringLiteral("olusturulma_tarihi"))->text(),
                 QStringLiteral("04-03-2026"));
        QVERIFY(!first.valueOf(QStringLiteral("guncellenme_tarihi")));

        const QJsonObject b =
            abonelik::packetGroupFromServer(group("b", "Boş", QJsonValue(), true));
        PacketGroupDetailsDialog second(nullptr, b);
        QVERIFY(!second.showsTimeLimits());
        QCOMPARE(second.valueOf(QStringLiteral("zaman_limiti"))->text(), Lang::txt("var"));
        QVERIFY(!second.valueOf(QStringLiteral("ek_veri")));
        PacketGroupCard card(b, false);
        QCOMPARE(card.timeLimitChip()->text(), Lang::txt("var"));
        QVERIFY(!card.editButton() && !card.deleteButton());

        const QJsonObject c = abonelik::packetGroupFromServer(
            group("c", "Engel", "false", true,
                  QJsonObject{{"passlimit", passlimitWith(QStringLiteral("d_7"), "", "", true)}}));
        PacketGroupDetailsDialog third(nullptr, c);
        QCOMPARE(third.dayLines(),
                 QStringList{Lang::txt("pazar") + "  -  " + Lang::txt("engelli")});
        QCOMPARE(third.valueOf(QStringLiteral("zaman_limiti_aktif"))->text(), Lang::txt("evet"));
    }

    // Over the stand-in: the seeded groups, create, edit with the colour kept, delete.
    void roundTripsOnTheStandin()
    {
        signIn(Staff::admin(), true);
        auto *notifier = new PacketGroupNotifier;
        PaketGruplariPage *page = open(notifier);
        QCOMPARE(page->shownPanel(), page->contentPanel());
        QVERIFY2(cardNamed(page, "Kadınlar Sabah Grubu"), "seeded women's group");
        QVERIFY(cardNamed(page, "Erkekler Fitness"));
        QVERIFY(cardNamed(page, "Herkese Açık Grup"));
        const int seeded = int(page->cards().size());

        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        auto *editor = waitForTopLevel<PacketGroupEditorDialog>();
        QVERIFY(editor);
        QTest::keyClicks(editor->nameInput()->lineEdit(), QStringLiteral("Yoga"));
        choose(editor->genderChoice(), QStringLiteral("false"));
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(noVisible(QStringLiteral("packetGroupEditor")), kLimit);
        QCOMPARE(page->cards().size(), seeded + 1);
        PacketGroupCard *yoga = cardNamed(page, "Yoga");
        QVERIFY(yoga);
        QVERIFY(!yoga->record().value(QStringLiteral("objectId")).toString().isEmpty());
        QVERIFY(yoga->createdLabel());

        // The seeded group's time limits changed; its other data stays on the server.
        QTest::mouseClick(cardNamed(page, "Kadınlar Sabah Grubu")->editButton(), Qt::LeftButton);
        editor = waitForTopLevel<PacketGroupEditorDialog>();
        QVERIFY(editor);
        notifier->updateDayTimeLimit(QStringLiteral("d_2"), QStringLiteral("08:00"),
                                     QStringLiteral("10:00"), true, false);
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(noVisible(QStringLiteral("packetGroupEditor")), kLimit);

        // A fresh load reads what the server stored.
        auto *reread = new PacketGroupNotifier(this);
        QVERIFY(awaitOutcome(ended(reread->init())).finished);
        QJsonObject stored;
        for (const QJsonObject &record : reread->packetGroups()) {
            if (record.value(QStringLiteral("objectId")).toString() ==
                QStringLiteral("grupKadinSabah"))
                stored = record;
        }
        const QJsonObject data = stored.value(QStringLiteral("data")).toObject();
        QCOMPARE(data.value(QStringLiteral("renk")).toString(), QStringLiteral("#d81b60"));
        const QJsonObject limits = data.value(QStringLiteral("passlimit")).toObject();
        QCOMPARE(limits.value("d_2").toObject().value("start").toString(), QStringLiteral("08:00"));
        QCOMPARE(limits.value("d_7").toObject().value("block"), QJsonValue(true));
        QCOMPARE(stored.value(QStringLiteral("gender")).toString(), QStringLiteral("true"));

        QTest::mouseClick(cardNamed(page, "Yoga")->deleteButton(), Qt::LeftButton);
        auto *confirm =
            waitForTopLevel<widget::ConfirmDialog>(QStringLiteral("packetGroupDeleteConfirm"));
        QVERIFY(confirm);
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->cards().size(), seeded, kLimit);
        delete reread;
    }

    // A user the client lets edit but the server does not: the refusal's words in the editor,
    // which stays open; blank names are refused by the server too.
    void permissionRefusalOnTheStandin()
    {
        signIn(Staff().grant(QStringLiteral("abonelik-sistemPaketGruplariDuzenleme")), true,
               StandinFixture::kStaffUserId);
        auto *notifier = new PacketGroupNotifier;
        PaketGruplariPage *page = open(notifier);
        QCOMPARE(page->shownPanel(), page->contentPanel());
        QVERIFY(page->cards().size() >= 3);
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        auto *editor = waitForTopLevel<PacketGroupEditorDialog>();
        QVERIFY(editor);
        QTest::keyClicks(editor->nameInput()->lineEdit(), QStringLiteral("Yetkisiz"));
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!editor->isSaving() && !editor->formError()->isHidden(), kLimit);
        QVERIFY(editor->isVisible());
        QVERIFY2(editor->formError()->text().startsWith(
                     Lang::txt(QStringLiteral("paket_grubu_eklenirken_hata")) + ": "),
                 qPrintable(editor->formError()->text()));
        QVERIFY(editor->formError()->text().size() >
                Lang::txt(QStringLiteral("paket_grubu_eklenirken_hata")).size() + 3);
        QCOMPARE(editor->nameInput()->lineEdit()->text(), QStringLiteral("Yetkisiz"));
        QVERIFY(!cardNamed(page, "Yetkisiz"));
        QTest::mouseClick(editor->cancelButton(), Qt::LeftButton);

        // Without the grant the page offers no changes at all.
        m_window.reset();
        m_app->signIn(Staff(), {.userId = StandinFixture::kStaffUserId});
        PaketGruplariPage *readOnly = open(new PacketGroupNotifier);
        QVERIFY(!readOnly->addButton());
        for (PacketGroupCard *card : readOnly->cards())
            QVERIFY(!card->editButton() && !card->deleteButton() && card->detailsButton());
    }

    // The stand-in's own rules: blank names refused in Turkish on create and update; an update
    // keeps the keys it does not carry.
    void serverRules()
    {
        signIn(Staff::admin(), true);
        abonelik::PacketGroupApi api;
        core::OrderedJsonObject blank;
        blank.insert(QStringLiteral("name"), QStringLiteral("  "));
        const auto created = awaitOutcome(api.createPacketGroup(blank));
        QVERIFY(created.finished);
        QCOMPARE(created.thrown.value_or(QString()), QStringLiteral("Grup adı boş olamaz."));
        const auto updated =
            awaitOutcome(api.updatePacketGroup(QStringLiteral("grupErkek"), blank));
        QCOMPARE(updated.thrown.value_or(QString()), QStringLiteral("Grup adı boş olamaz."));

        core::OrderedJsonObject rename;
        rename.insert(QStringLiteral("name"), QStringLiteral("Erkekler Sabah"));
        const auto renamed =
            awaitOutcome(api.updatePacketGroup(QStringLiteral("grupKadinSabah"), rename));
        QVERIFY2(!renamed.thrown, qPrintable(renamed.thrown.value_or(QString())));
        const QJsonObject stored = renamed.value->result.toObject();
        QCOMPARE(stored.value(QStringLiteral("name")).toString(), QStringLiteral("Erkekler Sabah"));
        QCOMPARE(stored.value(QStringLiteral("gender")).toString(), QStringLiteral("true"));
        QVERIFY(
            stored.value(QStringLiteral("data")).toObject().contains(QStringLiteral("passlimit")));

        const auto missing = awaitOutcome(api.deletePacketGroup(QStringLiteral("yokBoyle")));
        QCOMPARE(missing.thrown.value_or(QString()), QStringLiteral("Paket grubu bulunamadı."));
    }
    // The page fits the window at a laptop and a narrow width, and in Arabic the badge is at the
    // right of the name. Renders of the page, the details and the editor go to
    // STRAVON_RENDER_DIR when it is set.
    void facesAtWindowSizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::newRow("1366x768 tr") << QSize(1366, 768) << QStringLiteral("tr");
        QTest::newRow("700x900 tr") << QSize(700, 900) << QStringLiteral("tr");
        QTest::newRow("700x900 ar") << QSize(700, 900) << QStringLiteral("ar");
    }
    void facesAtWindowSizes()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        signIn(Staff::admin(), true);
        const testsupport::LanguageScope languageScope(language);
        const bool rightToLeft = languageScope.rightToLeft();
        PaketGruplariPage *page = open(new PacketGroupNotifier, size);
        QTest::qWait(50);
        auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("packetGroupsScroll"));
        QVERIFY(scroll);
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        PacketGroupCard *women = cardNamed(page, QStringLiteral("Kadınlar Sabah Grubu"));
        QVERIFY(women);
        QVERIFY(women->geometry().right() <= scroll->viewport()->width());
        const QRect badge =
            women->findChild<QLabel *>(QStringLiteral("groupGenderBadge"))->geometry();
        const QRect name = women->nameLabel()->geometry();
        QVERIFY(rightToLeft ? name.right() < badge.left() : badge.right() < name.left());

        const QString renders = qEnvironmentVariable("STRAVON_RENDER_DIR");
        if (renders.isEmpty())
            return;
        QDir().mkpath(renders);
        const QString suffix =
            QStringLiteral("%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(language);
        m_window->grab().save(renders + QStringLiteral("/groups-") + suffix);
        QTest::mouseClick(women->detailsButton(), Qt::LeftButton);
        if (auto *details = waitForTopLevel<PacketGroupDetailsDialog>()) {
            QTest::qWait(50);
            details->grab().save(renders + QStringLiteral("/groups-details-") + suffix);
            details->reject();
        }
        QTRY_VERIFY_WITH_TIMEOUT(noVisible(QStringLiteral("packetGroupDetails")), kLimit);
        QTest::mouseClick(women->editButton(), Qt::LeftButton);
        if (auto *editor = waitForTopLevel<PacketGroupEditorDialog>()) {
            QTest::qWait(50);
            editor->grab().save(renders + QStringLiteral("/groups-editor-") + suffix);
            editor->reject();
        }
        QTRY_VERIFY_WITH_TIMEOUT(noVisible(QStringLiteral("packetGroupEditor")), kLimit);
    }
};

QTEST_MAIN(TestPaketGruplari)
#include "tst_paket_gruplari.moc"
