// The product create and edit pages over the stand-in, driven by key presses: a new product with
// a unit, a VAT rate, a price typed with a decimal comma, a branch's own price and an initial
// count is stored with the right kuruş, the page closes with the product's record and the
// detail page follows; a failed prepare load shows its reason with "tekrar_dene" and the retry
// loads; an unreadable price is refused naming its field with nothing sent; the edit page fills
// a seeded product and saves it, and an edit page whose load failed cannot be saved. With
// STRAVON_RENDER_DIR set the layout case writes the pages as PNG files.
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/money/money.h"
#include "core/page/navigator.h"
#include "module/stock/view/page/stock_form_pages.h"
#include "page/manager.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/test_app.h"
#include "support/widget_waits.h"
#include "widget/button/s_button.h"
#include "widget/dialog/toast.h"
#include "widget/display/shrink_label.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"

#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using core::Lang;
using stock::AddStockPage;
using stock::EditStockPage;
using stock::PriceField;
using testsupport::expectNothingFor;
using testsupport::laidOut;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;
using namespace std::chrono_literals;

namespace {

// The upper limit in milliseconds for waits that depend on the server. The QTRY macros go on as
// soon as their condition holds, so the high value costs time only when a case fails.
constexpr int kLimit = 15000;
const QString kPrepare = QStringLiteral("/api/100200/stock/add-prepare");

QList<core::ServerRecord> sfTestBranches()
{
    const auto branch = [](const char *id, const char *name) {
        return core::ServerRecord(
            QStringLiteral("Sube"),
            QJsonObject{{QStringLiteral("objectId"), QLatin1String(id)},
                        {QStringLiteral("branchName"), QString::fromUtf8(name)}});
    };
    return {branch("subeMerkez", "Kadıköy Merkez Şube"), branch("subeAtashr", "Ataşehir Şube")};
}

// Waits for the page to close and stores what it handed back. Both parameters are taken by value,
// so the coroutine keeps its own share of the result and can still write to it after the test has
// moved on to another page.
QCoro::Task<> sfAwaitPage(QCoro::Task<QVariant> pushed, std::shared_ptr<QVariant> result)
{
    *result = co_await std::move(pushed);
}

// Sends one key event per character, so the field goes through the same steps as with a user:
// "12,5" passes through "1", "12" and "12," on the way. QLineEdit::setText() would not emit
// textEdited. The old text is selected first so that the first key replaces it.
void typeInto(widget::STextInput *input, const QString &text)
{
    QLineEdit *line = input->lineEdit();
    line->setFocus();
    line->selectAll();
    // With an empty text the loop below sends no key at all, so Backspace has to delete the
    // selection.
    if (text.isEmpty())
        QTest::keyClick(line, Qt::Key_Backspace);
    // The key code can stay unknown because a line edit inserts the text of the event. This also
    // allows letters that have no key code of their own.
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

// Space flips a focused check box, whatever its layout or the place of its indicator. It flips and
// does not set: a second call takes the first one back.
void toggle(QCheckBox *box)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
}

qint64 kurusOf(const QJsonValue &value)
{
    const auto money = core::Money::fromDouble(value.toDouble());
    return money ? money->kurus() : -1;
}

} // namespace

class TestStockFormPages : public QObject
{
    Q_OBJECT

    StandinFixture m_server;
    TestApp m_app;
    std::unique_ptr<QWidget> m_window;
    // Not owned here: the window's layout makes it a child of m_window, which deletes it.
    core::Navigator *m_navigator = nullptr;
    // Holds the text "open" until the page closes, then the page's result. Each push() makes a new
    // one, so an older page that closes late cannot change the state of the current page.
    std::shared_ptr<QVariant> m_result;

    // Shows the page and returns it with its own type, so a case can create and push in one line.
    // The page is on top when this returns, but its load may still be running, so callers wait for
    // that themselves.
    template <typename Page> Page *push(Page *page)
    {
        m_result = std::make_shared<QVariant>(QStringLiteral("open"));
        core::fireAndForget(sfAwaitPage(m_navigator->push(page), m_result), "test page");
        // The QTRY macros leave the enclosing function with a plain return, which a function
        // returning Page* does not allow, hence the lambda. On a timeout the failure is recorded,
        // yet push() still returns the page.
        [&] { QTRY_COMPARE_WITH_TIMEOUT(m_navigator->topPage(), page, kLimit); }();
        return page;
    }

    // Everything other than the marker counts as closed, including an empty QVariant from a page
    // that closed without a result. It reads through m_result, so push() must have run first.
    bool closed() const { return *m_result != QVariant(QStringLiteral("open")); }

    QString lastToast() const
    {
        const QList<widget::Toast *> toasts = widget::ToastLayer::of(m_window.get())->toasts();
        return toasts.isEmpty() ? QString() : toasts.last()->text();
    }

    // Finds a product by its exact name, since the identifier of a new one is chosen by the
    // server. The first match wins, so each case uses a name of its own.
    std::optional<standin::Record> storedProduct(const QString &name)
    {
        for (const auto &record :
             m_server.store().list(StandinFixture::kDemoAccountNo, QStringLiteral("Urun"))) {
            if (record.fields.value(QStringLiteral("productName")).toString() == name)
                return record;
        }
        return std::nullopt;
    }

    // A failed QVERIFY in here ends only this helper; the case is marked as failed but runs on.
    void render(const QString &name) const
    {
        QVERIFY(testsupport::saveLaidOut(m_window.get(), name));
    }

    // Says only that no load is running, which is also true after a failed one. Cases that need
    // the data check isLoaded() or the error panel as well.
    template <typename Page> static bool loaded(Page *page) { return !page->state()->isLoading(); }

private slots:
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.errorString())); }

    void init()
    {
        QVERIFY(
            m_app.signIn({.staff = Staff::admin(), .sharedServer = &m_server}, {.language = {}}));
        // The server outlives the single case, so its test control is reset before each one;
        // otherwise a failure injected by one case could reach the next.
        m_server.server().resetTestControl();
        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_navigator = new core::Navigator(new QLabel(QStringLiteral("home")));
        layout->addWidget(m_navigator);
        // The root navigator and the main context are global pointers into this case's window.
        // cleanup() has to clear them before the window goes.
        core::Navigator::setRoot(m_navigator);
        core::Manager::setMainContext(m_window.get());
        m_window->show();
        // Focus, key presses and the isVisible() checks need a window that is really shown.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // The order matters: first the global pointers, then the window, which deletes the navigator
    // and its pages, and the signed-in app last, so that the pages go while it still exists.
    void cleanup()
    {
        core::Navigator::setRoot(nullptr);
        core::Manager::setMainContext(nullptr);
        m_window.reset();
        m_navigator = nullptr;
        m_app.reset();
    }

    // A new product typed as the user types it is stored with its prices in kuruş, its branch
    // price and its initial count; the page closes with the product's record and the detail
    // page of the new product is shown. The branch records handed in stay untouched.
    void createStoresProductAndOpensDetail()
    {
        const QList<core::ServerRecord> branches = sfTestBranches();
        auto *page = new AddStockPage(QStringLiteral("Protein Bar Kakao"), branches);
        QString detailOf;
        // The page calls this with the identifier of the new product. The label stands in for the
        // real detail page and carries the identifier in its object name, by which the case
        // recognises it later. detailOf is captured by reference and must live until then.
        page->detailPage = [&detailOf](const QString &id) {
            detailOf = id;
            auto *detail = new QLabel(QStringLiteral("detail"));
            detail->setObjectName(QStringLiteral("detail_") + id);
            return detail;
        };
        push(page);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(page), kLimit);
        QVERIFY(!page->errorPanel()->isVisible());
        QCOMPARE(page->input("urun_adi")->lineEdit()->text(), QStringLiteral("Protein Bar Kakao"));
        QVERIFY(page->state()->selectedUnit().has_value());

        page->state()->setSelectedUnit(QStringLiteral("KGM"));
        // Set before the price is typed, because the price without tax follows from it: 12.5 /
        // 1.10 = 11.3636, shown as 11.36.
        page->state()->setSelectedVat(QStringLiteral("10"));
        QCOMPARE(page->vatDropDown()->shownText(), QStringLiteral("10"));
        typeInto(page->input("vergi_dahil_satis"), QStringLiteral("12,5"));
        QCOMPARE(page->input("vergi_haric_satis")->lineEdit()->text(), QStringLiteral("11.36"));

        QVERIFY(!page->notifier()->warehouses().isEmpty());
        // The warehouses come from the server's prepare answer, so the identifier is read from the
        // loaded list and not written here.
        const QString depoId = page->notifier()->warehouses().first().objectId();
        typeInto(page->warehouseInput(depoId), QStringLiteral("7"));

        QTest::mouseClick(page->sectionButton(QStringLiteral("sube")), Qt::LeftButton);
        QVERIFY(page->branchBox(QStringLiteral("subeMerkez")));
        toggle(page->branchPriceBox(QStringLiteral("subeMerkez")));
        // The price field belongs to the ticked box and may appear a moment later, so it is waited
        // for before typing.
        QTRY_VERIFY(page->branchPriceInput(QStringLiteral("subeMerkez")));
        typeInto(page->branchPriceInput(QStringLiteral("subeMerkez")), QStringLiteral("20,75"));
        render(QStringLiteral("stock_add_branches"));
        // Back on the general section every typed price is still there.
        QTest::mouseClick(page->sectionButton(QStringLiteral("home")), Qt::LeftButton);
        QCOMPARE(page->input("vergi_dahil_satis")->lineEdit()->text(), QStringLiteral("12,5"));

        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(closed(), kLimit);

        const auto stored = storedProduct(QStringLiteral("Protein Bar Kakao"));
        QVERIFY(stored.has_value());
        // The typed "12,5" has to be stored as 1250 kuruş and the computed 11.36 as 1136, exact to
        // the kuruş.
        QCOMPARE(kurusOf(stored->fields.value(QStringLiteral("productPrice"))), 1250);
        QCOMPARE(kurusOf(stored->fields.value(QStringLiteral("vergiHaricSatisFiyat"))), 1136);
        QCOMPARE(stored->fields.value(QStringLiteral("kdvRate")).toInt(), 10);
        QCOMPARE(stored->fields.value(QStringLiteral("unitCode")).toString(),
                 QStringLiteral("KGM"));
        const QJsonValue opening = stored->fields.value(QStringLiteral("baslangicStokAdet"));
        // The count is accepted as text or as a number, because only its value matters here.
        QCOMPARE(opening.isString() ? opening.toString().toDouble() : opening.toDouble(), 7.0);
        // The checks inside the loop run only for a matching price. Without this flag the case
        // would pass even if no branch price had been stored.
        bool priced = false;
        for (const auto &price : m_server.store().list(StandinFixture::kDemoAccountNo,
                                                       QStringLiteral("SubeOzelFiyat"))) {
            if (price.fields.value(QStringLiteral("productId")).toString() == stored->objectId) {
                QCOMPARE(price.fields.value(QStringLiteral("branchId")).toString(),
                         QStringLiteral("subeMerkez"));
                QCOMPARE(kurusOf(price.fields.value(QStringLiteral("branchPrice"))), 2075);
                priced = true;
            }
        }
        QVERIFY(priced);

        const QJsonObject handed = m_result->toJsonObject();
        QCOMPARE(handed.value(QStringLiteral("objectId")).toString(), stored->objectId);
        QCOMPARE(handed.value(QStringLiteral("productName")).toString(),
                 QStringLiteral("Protein Bar Kakao"));
        QCOMPARE(detailOf, stored->objectId);
        // The detail page is pushed after the create page has closed, so closed() being true does
        // not yet mean that it is on top.
        QTRY_COMPARE_WITH_TIMEOUT(m_navigator->topPage()->objectName(),
                                  QStringLiteral("detail_") + stored->objectId, kLimit);
        QCOMPARE(lastToast(), Lang::txt(QStringLiteral("urun_hizmet_olusturuldu")));
        // The page works with a price for each branch, but the caller's records must not pick up
        // that key.
        for (const core::ServerRecord &branch : branches)
            QVERIFY(!branch.toJson().contains(QStringLiteral("subeOzelFiyatDeger")));
    }

    // A failed prepare load shows its reason and "tekrar_dene" in place of the form (no empty
    // lists, no spinner left on); the retry loads the lists.
    void failedPrepareShowsRetry()
    {
        standin::Injection failure;
        failure.method = "GET";
        failure.path = kPrepare;
        failure.status = 500;
        // Only one request fails, so the retry below gets the server's normal answer.
        failure.times = 1;
        m_server.server().inject(failure);
        auto *page = push(new AddStockPage(QString(), sfTestBranches()));
        QTRY_VERIFY_WITH_TIMEOUT(page->errorPanel()->isVisible(), kLimit);
        QVERIFY(!page->saveButton()->isVisible());
        QVERIFY(!page->state()->isLoading());
        QCOMPARE(page->retryButton()->label()->text(), Lang::txt(QStringLiteral("tekrar_dene")));
        render(QStringLiteral("stock_add_load_error"));

        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(page->state()->isLoaded() && loaded(page), kLimit);
        QVERIFY(!page->errorPanel()->isVisible());
        QVERIFY(!page->state()->units().isEmpty());
        QVERIFY(page->saveButton()->isEnabled());
    }

    // A price the money parser cannot read is refused naming its field, and nothing is sent;
    // the same for an own branch price left empty.
    void unreadablePriceRefusedNamingField()
    {
        auto *page = push(new AddStockPage(QStringLiteral("Okunmaz Fiyat"), sfTestBranches()));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(page), kLimit);
        // Taken as a starting value so that only requests sent from here on count.
        const int before = m_server.requestCount(QStringLiteral("/stock/add"), "POST");

        typeInto(page->input("vergi_haric_alis"), QString());
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!lastToast().isEmpty());
        QVERIFY2(lastToast().contains(Lang::txt(QStringLiteral("vergi_haric_alis"))),
                 qPrintable(lastToast()));
        // The refusal carries the key of the wire field, while the toast shows the label the user
        // sees; both have to point to the same price.
        QCOMPARE(page->state()->payload().refusal->key, QStringLiteral("vergiHaricAlisFiyat"));

        // The payload reports a single refusal, so this price has to be readable before the one
        // for the branch can show.
        typeInto(page->input("vergi_haric_alis"), QStringLiteral("5"));
        QTest::mouseClick(page->sectionButton(QStringLiteral("sube")), Qt::LeftButton);
        // Ticking the box asks for an own price, and its field is left empty on purpose. The
        // refusal then names the branch by its objectId.
        toggle(page->branchPriceBox(QStringLiteral("subeAtashr")));
        QCOMPARE(page->state()->payload().refusal->objectId, QStringLiteral("subeAtashr"));
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        // A request that never comes cannot be waited for, so the case watches for 200 ms and
        // fails if one is sent or the page closes in that time.
        QVERIFY(expectNothingFor(200ms, [&] {
            return m_server.requestCount(QStringLiteral("/stock/add"), "POST") != before ||
                   closed();
        }));
        QCOMPARE(m_server.requestCount(QStringLiteral("/stock/add"), "POST"), before);
        QVERIFY(!closed());
        QVERIFY(!storedProduct(QStringLiteral("Okunmaz Fiyat")));
    }

    // The edit page fills a seeded product and saves what was changed; the page closes.
    void editFillsAndSaves()
    {
        auto *page = push(new EditStockPage(QStringLiteral("urunSu05lt")));
        // Both are asked for, since a failed load also ends the loading state but leaves the form
        // without the product.
        QTRY_VERIFY_WITH_TIMEOUT(loaded(page) && page->state()->isLoaded(), kLimit);
        QCOMPARE(page->input("urun_adi")->lineEdit()->text(), QStringLiteral("Su 0,5 L"));
        QCOMPARE(page->input("vergi_dahil_satis")->lineEdit()->text(), QStringLiteral("15"));
        QCOMPARE(page->vatDropDown()->shownText(), QStringLiteral("10"));
        QVERIFY(page->stockTrackingBox()->isVisible());
        render(QStringLiteral("stock_edit"));

        typeInto(page->input("urun_adi"), QStringLiteral("Su 0,5 L Cam"));
        typeInto(page->input("vergi_dahil_satis"), QStringLiteral("16,5"));
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(closed(), kLimit);
        // Read by identifier, because the name has just changed and the same record must have been
        // updated, not a new one added.
        const auto stored = m_server.store().get(
            StandinFixture::kDemoAccountNo, QStringLiteral("Urun"), QStringLiteral("urunSu05lt"));
        QVERIFY(stored.has_value());
        QCOMPARE(stored->fields.value(QStringLiteral("productName")).toString(),
                 QStringLiteral("Su 0,5 L Cam"));
        QCOMPARE(kurusOf(stored->fields.value(QStringLiteral("productPrice"))), 1650);
        QCOMPARE(lastToast(), Lang::txt(QStringLiteral("urun_hizmet_guncellendi")));
    }

    // An edit page whose load failed shows the retry and cannot send an update of defaults.
    void failedEditLoadCannotSave()
    {
        standin::Injection failure;
        failure.method = "GET";
        failure.path = QStringLiteral("/api/100200/stock/edit-prepare/urunSu05lt");
        failure.status = 500;
        m_server.server().inject(failure);
        auto *page = push(new EditStockPage(QStringLiteral("urunSu05lt")));
        QTRY_VERIFY_WITH_TIMEOUT(page->errorPanel()->isVisible(), kLimit);
        QVERIFY(!page->saveButton()->isEnabled());
        // save() is called directly, past the disabled button, so the page itself has to refuse
        // when its load has failed. Otherwise the form's default values would overwrite the
        // product.
        core::fireAndForget(page->save(), "test save");
        QVERIFY(expectNothingFor(200ms, [&] {
            return m_server.requestCount(QStringLiteral("/stock/edit/urunSu05lt"), "PATCH") != 0 ||
                   closed();
        }));
        // The count is compared with 0 and not with a starting value, so no earlier save may still
        // be counted; editFillsAndSaves() sends this same request.
        QCOMPARE(m_server.requestCount(QStringLiteral("/stock/edit/urunSu05lt"), "PATCH"), 0);
        QVERIFY(!closed());
    }

    // The pages as laid out, in Turkish at two sizes and in Arabic.
    void layout()
    {
        if (!testsupport::rendering())
            QSKIP("STRAVON_RENDER_DIR not set");
        auto *page = push(new AddStockPage(QStringLiteral("Yeni"), sfTestBranches()));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(page), kLimit);
        render(QStringLiteral("stock_add_1366"));
        m_window->resize(700, 900);
        render(QStringLiteral("stock_add_700"));
        m_window->resize(1366, 768);
        // Set before the second page is built, so that the page is created with Arabic texts. The
        // scope lasts until the end of the case, which covers the load and the picture.
        testsupport::LanguageScope arabic(QStringLiteral("ar"));
        auto *arabicPage = push(new AddStockPage(QStringLiteral("Yeni"), sfTestBranches()));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(arabicPage), kLimit);
        render(QStringLiteral("stock_add_ar"));
    }
};

QTEST_MAIN(TestStockFormPages)
#include "tst_stock_form_pages.moc"
