// The machine pages: the form's start values (`modelCode` over `type`, a record without `data`),
// a save without a branch refused before anything goes out, a refused save showing the server's
// message with every value kept, masked codes, a failed branch load with its retry; the card's
// columns (missing warehouse and public token in red, no buttons for a reader, mirrored in
// Arabic). Over the stand-in: a machine added, bound to a warehouse and deleted (a wrong code
// refused first), a v1 device converted, and no security code or session key in any log line.
// With STRAVON_RENDER_DIR set the screens case writes the list and the form as PNG files.

#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/otomat/view/device/depo_baglama.h"
#include "module/otomat/view/device/otomat_form.h"
#include "module/otomat/view/device/otomat_v1_to_v3.h"
#include "module/otomat/view/device/otomatlar_page.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "standin/record_store.h"
#include "support/kit_page_harness.h"
#include "support/language_scope.h"
#include "support/log_capture.h"
#include "support/render.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "support/widget_waits.h"
#include "template/template.h"
#include "widget/dialog/toast.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

using namespace otomat;
using core::RestResult;
using recordlist::RecordListPage;
using testsupport::kLimit;
using testsupport::reply;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

const QString kCode = QStringLiteral("2580");

// The id is plain ASCII, while the name goes through UTF-8 because "Ataşehir" holds a letter that
// Latin-1 would read as two wrong characters.
QJsonObject branchJson(const char *id, const char *name)
{
    return {{"objectId", QLatin1String(id)}, {"branchName", QString::fromUtf8(name)}};
}

// The order is part of the contract: `formRefusals` takes index 1 and expects "subeAtashr", and
// `editForm` falls back to index 0.
RestResult branchReply()
{
    RestResult result = RestResult::ok();
    result.results = {branchJson("subeMerkez", "Merkez"), branchJson("subeAtashr", "Ataşehir")};
    return result;
}

// Reads the toasts that exist at the moment of the call, so the waits call it afresh on each poll.
// Callers look for one text inside the list, so a toast left from an earlier step does not disturb
// them.
QStringList toasts()
{
    QStringList texts;
    for (const widget::Toast *toast : testsupport::everyWidget<widget::Toast>())
        texts.append(toast->text());
    return texts;
}

//! What the form sent, and the answers it gets.
struct FormServer
{
    // Starts as a good answer. A case that wants a failed load replaces it before the form is
    // built.
    RestResult branches = branchReply();
    RestResult answer = RestResult::ok();
    // Filled by both `add` and `update`, before the answer is given, so a refused save is recorded
    // too. `ids` is filled by `update` alone, which lets a case tell an edit from an addition.
    QList<OtomatTanim> sent;
    QStringList ids;

    // The lambdas hold `this` and read `branches` and `answer` when they are called, so changing a
    // member between two saves changes the next answer. The server must therefore stay where it is
    // and outlive the form's requests. It is a local of the case, gone before `cleanup()` destroys
    // the form, so each case waits for its loads and saves to end.
    OtomatFormCalls calls()
    {
        OtomatFormCalls calls;
        calls.branches = [this] { return reply(branches); };
        calls.add = [this](OtomatTanim machine) {
            sent.append(machine);
            return reply(answer);
        };
        calls.update = [this](QString id, OtomatTanim machine) {
            ids.append(id);
            sent.append(machine);
            return reply(answer);
        };
        return calls;
    }
};

// `name` is the Qt object name of the kit's input, and the result is the line edit inside it,
// which takes the key presses and holds the echo mode. Null when `root` has no such input beneath
// it.
QLineEdit *lineOf(QWidget *root, const char *name)
{
    auto *input = root->findChild<widget::STextInput *>(QLatin1String(name));
    return input ? input->lineEdit() : nullptr;
}

// Looks afresh on each call, since the box comes and goes with each delete. Null when there is
// none.
QDialog *codeBox()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        // `findChild` searches below `top` and does not test `top` itself, which is why a second
        // check follows for a box that is its own top-level window. This branch returns a hidden
        // dialog as well, so callers also ask `isVisible()`.
        if (auto *dialog = top->findChild<QDialog *>(QStringLiteral("changeValueBox")))
            return dialog;
        if (top->objectName() == u"changeValueBox" && top->isVisible())
            return qobject_cast<QDialog *>(top);
    }
    return nullptr;
}

} // namespace

// Qt Test runs the private slots in turn on one object, each `_data` slot feeding the slot of the
// same name, so the members below carry over between cases unless `cleanup()` clears them.
class TestOtomatDevices : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Owns the navigator, which is made as its child. Assigning a new window deletes the previous
    // one with its contents.
    std::unique_ptr<QWidget> m_window;
    // Not owned. It is valid as long as `m_window` stands, and the cases read the stack depth
    // through it.
    core::Navigator *m_navigator = nullptr;

    //! `page` at the top of a page stack over a root page, as the list opens the form.
    template <typename W> W *push(W *page, QSize size = {1100, 800})
    {
        // A second call in the same case replaces the window, which is how `screens` gets a fresh
        // page for each picture.
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // An empty widget serves as the root page, so the depth is 2 while `page` is open and
        // falls to 1 when it closes itself. The form cases use that as the sign of a finished
        // save.
        m_navigator = new core::Navigator(new QWidget, m_window.get());
        layout->addWidget(m_navigator);
        core::Navigator::setRoot(m_navigator);
        m_window->show();
        (void)m_navigator->push(page);
        // The same pointer comes back typed, for chaining. The cases stop using it once the page
        // has closed.
        return page;
    }

    //! The list page at the bottom of a page stack, its first load started.
    RecordListPage *openList(OtomatlarParts parts, QSize size = {1100, 760})
    {
        RecordListPage *page = createOtomatlarPage(std::move(parts));
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // Here the list itself is the root page, so the depth is 1 on the list and 2 while an
        // editor lies above it.
        m_navigator = new core::Navigator(page, m_window.get());
        layout->addWidget(m_navigator);
        core::Navigator::setRoot(m_navigator);
        m_window->show();
        // Only starts the load. The caller waits for `isLoaded()`, or for the error view when the
        // answer is a failure.
        page->start();
        return page;
    }

    //! Presses the area `which` gives of the card of the record with `id`.
    void pressCard(RecordListPage *list, const QString &id,
                   std::function<QRect(const RecordListPage &, int)> which)
    {
        // Stays -1 when no record has the id, which the check after the loop turns into a failure.
        int row = -1;
        // A reload may replace the rows, so the row number is looked up only after loading has
        // ended.
        QTRY_VERIFY_WITH_TIMEOUT(!list->notifier().isLoading(), kLimit);
        for (int i = 0; i < list->model()->rowCount(); ++i) {
            if (recordlist::idOf(list->model()
                                     ->index(i, 0)
                                     .data(recordlist::RecordListModel::RecordRole)
                                     .toJsonObject()) == id)
                row = i;
        }
        // A failed check marks the case as failed and leaves this helper, before the missing row
        // would be used.
        QVERIFY(row >= 0);
        // Scrolling comes before the area is asked for, because the click below is in viewport
        // coordinates and those move with the scroll position.
        list->listView()->scrollTo(list->model()->index(row, 0));
        const QRect area = which(*list, row);
        // A null area means that the card offers no such button, as for a reader, so there would
        // be nothing to press.
        QVERIFY(!area.isNull());
        QTest::mouseClick(list->listView()->viewport(), Qt::LeftButton, {}, area.center());
    }

    // Goes through one whole round of the code box: waits for it, checks that the input is masked,
    // types, confirms and waits for the box to go. What the server made of the code is left to the
    // caller to check.
    void answerCodeBox(const QString &code)
    {
        QDialog *box = nullptr;
        // The assignment is inside the polled expression, so every poll looks for the box again
        // until it is there and shown.
        QTRY_VERIFY_WITH_TIMEOUT((box = codeBox()) && box->isVisible(), kLimit);
        auto *input = box->findChild<widget::STextInput *>(QStringLiteral("changeValueInput"));
        QCOMPARE(input->lineEdit()->echoMode(), QLineEdit::Password);
        // An empty `code` types nothing, so the box is then confirmed with an empty input.
        QTest::keyClicks(input->lineEdit(), code);
        QTest::mouseClick(box->findChild<QWidget *>(QStringLiteral("changeValueConfirm")),
                          Qt::LeftButton);
        // Asks `codeBox()` again instead of using `box`, which may point to a deleted dialog by
        // now. A box that is gone and one that is merely hidden both count as closed.
        QTRY_VERIFY_WITH_TIMEOUT(!codeBox() || !codeBox()->isVisible(), kLimit);
    }

private slots:
    // Qt Test calls this after every case and every data row, also after a failed one.
    void cleanup()
    {
        // The global root is cleared first, so that it does not point to a navigator that is being
        // destroyed. The application state is reset last, after the widgets that were using it are
        // gone.
        core::Navigator::setRoot(nullptr);
        m_window.reset();
        m_navigator = nullptr;
        m_app.reset();
    }

    // ---- the form ----------------------------------------------------------------------------

    void formStartValues_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<QString>("modelCode");
        QTest::addColumn<QString>("protokol");
        QTest::addColumn<QString>("bakiyeTuru");
        QTest::addColumn<QString>("carpan");
        QTest::addColumn<QString>("branchId");
        // With `isNew` true the record is ignored and no record at all is handed over. The
        // multiplier then starts at "1", and the codes and the branch start empty.
        QTest::newRow("new machine") << QJsonObject() << true << ""
                                     << ""
                                     << ""
                                     << "1"
                                     << "";
        // Both codes are present and differ, so the row shows which one wins: "mkahve" from
        // `modelCode`, not "bufe" from `type`.
        QTest::newRow("modelCode over type")
            << QJsonObject{{"objectId", "m1"},
                           {"name", "Lobi"},
                           {"modelCode", "mkahve"},
                           {"type", "bufe"},
                           {"connectionType", "mdb"},
                           {"branchId", "subeMerkez"},
                           {"data", QJsonObject{{"carpan", "2"}, {"bakiyeTuru", "sanalcuzdan"}}}}
            << false << "mkahve"
            << "mdb"
            << "sanalcuzdan"
            << "2"
            << "subeMerkez";
        // Without `modelCode` the value of `type` is taken, here "eprotein". The multiplier falls
        // back to "1" because there is no `data`.
        QTest::newRow("type alone")
            << QJsonObject{{"objectId", "m1"}, {"type", "eprotein"}, {"connectionType", "serial"}}
            << false << "eprotein"
            << "serial"
            << ""
            << "1"
            << "";
        // Covers two things: a record without `data` gets the same defaults as a new machine, and
        // a branch id stored as the number 7 becomes the text "7".
        QTest::newRow("no data") << QJsonObject{{"objectId", "m1"}, {"branchId", 7}} << false << ""
                                 << ""
                                 << ""
                                 << "1"
                                 << "7";
        // A multiplier stored as a JSON number keeps its fraction: 1.5 becomes "1.5", neither cut
        // to "1" nor replaced by the default.
        QTest::newRow("numeric multiplier")
            << QJsonObject{{"objectId", "m1"}, {"data", QJsonObject{{"carpan", 1.5}}}} << false
            << ""
            << ""
            << ""
            << "1.5"
            << "";
    }
    void formStartValues()
    {
        QFETCH(QJsonObject, record);
        QFETCH(bool, isNew);
        // `std::nullopt` stands for a new machine. An empty object would instead mean an existing
        // record without fields.
        const OtomatFormValues values =
            otomatFormStartValues(isNew ? std::nullopt : std::optional<QJsonObject>(record));
        QFETCH(QString, modelCode);
        QFETCH(QString, protokol);
        QFETCH(QString, bakiyeTuru);
        QFETCH(QString, carpan);
        QFETCH(QString, branchId);
        QCOMPARE(values.modelCode, modelCode);
        QCOMPARE(values.protokol, protokol);
        QCOMPARE(values.bakiyeTuru, bakiyeTuru);
        QCOMPARE(values.carpan, carpan);
        QCOMPARE(values.branchId, branchId);
        // The present session key is never shown.
        QVERIFY(values.token.isEmpty());
    }

    // Without a branch nothing goes out and the notice names the field; a refused save shows
    // the server's message and keeps every value, the codes masked; a saved one closes.
    void formRefusals()
    {
        QVERIFY(m_app.signIn(Staff::admin()));
        FormServer server;
        OtomatEkle *form = push(new OtomatEkle(server.calls()));
        QTRY_VERIFY_WITH_TIMEOUT(!form->isLoading(), kLimit);
        QCOMPARE(form->branches().size(), 2);
        // Two branches were loaded and neither is taken for the user, which is what makes the
        // first save below a save without a branch.
        QVERIFY(!form->chosenBranch());
        QCOMPARE(form->values().carpan, QStringLiteral("1"));
        QCOMPARE(lineOf(form, "otomatToken")->echoMode(), QLineEdit::Password);
        QCOMPARE(lineOf(form, "otomatGuvenlikKodu")->echoMode(), QLineEdit::Password);

        // The spaces around the name are deliberate: they must arrive at the server and remain in
        // the field unchanged, as checked further down.
        QTest::keyClicks(lineOf(form, "otomatName"), QStringLiteral(" Spor Salonu "));
        QTest::keyClicks(lineOf(form, "otomatToken"), QStringLiteral("oturum-yeni"));
        form->chooseDeviceType(QStringLiteral("kahve"));
        form->securityCode()->setText(kCode);
        {
            // A QCoro task starts at once and runs on after its task object is gone, so the block
            // may end while the save is still under way. The result is therefore waited for
            // through its effects. The braces also let the name `saving` be used again.
            QCoro::Task<> saving = form->save();
        }
        QVERIFY(server.sent.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(
            toasts().contains(core::Lang::txt(QStringLiteral("sube_secilmeli"))), kLimit);

        // Set before the save, since the fake server reads `answer` when the request is made.
        server.answer = RestResult::failure(QStringLiteral("Bu oturum anahtarı kullanımda."));
        // Index 1 is "subeAtashr" in `branchReply()`. Taking the second branch shows that the
        // choice is sent and not simply the first of the list.
        form->chooseBranch(form->branches().at(1));
        {
            QCoro::Task<> saving = form->save();
        }
        QTRY_VERIFY_WITH_TIMEOUT(
            toasts().contains(QStringLiteral("Bu oturum anahtarı kullanımda.")), kLimit);
        // The message may be on screen before the save has finished, so the end of loading is
        // waited for before the values are compared.
        QTRY_VERIFY_WITH_TIMEOUT(!form->isLoading(), kLimit);
        // Still 2, the root and the form: a refused save leaves the page open.
        QCOMPARE(m_navigator->depth(), 2);
        // Exactly one request, which also proves that the earlier attempt without a branch did not
        // go out late.
        QCOMPARE(server.sent.size(), 1);
        // Sent as typed, kept as typed.
        QCOMPARE(server.sent.first().name, QStringLiteral(" Spor Salonu "));
        QCOMPARE(server.sent.first().branch, QStringLiteral("subeAtashr"));
        QCOMPARE(server.sent.first().modelCode, QStringLiteral("kahve"));
        // No protocol was chosen, and that does not hold the save back: it goes out empty. The
        // branch is the field whose absence stopped the first attempt.
        QCOMPARE(server.sent.first().protokol, QString());
        QCOMPARE(server.sent.first().carpan, QStringLiteral("1"));
        QCOMPARE(server.sent.first().updateKod, kCode);
        QCOMPARE(form->name()->text(), QStringLiteral(" Spor Salonu "));
        QCOMPARE(form->token()->text(), QStringLiteral("oturum-yeni"));
        QCOMPARE(form->securityCode()->text(), kCode);
        QCOMPARE(form->values().modelCode, QStringLiteral("kahve"));
        QCOMPARE(form->chosenBranch()->objectId(), QStringLiteral("subeAtashr"));

        // The same form is saved again with nothing retyped, so this also shows that a form stays
        // usable after a refusal.
        server.answer = RestResult::ok();
        {
            QCoro::Task<> saving = form->save();
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_navigator->depth(), 1, kLimit);
        // The refused request and the accepted one, with no extra sending in between.
        QCOMPARE(server.sent.size(), 2);
    }

    // The edit page preselects the record's branch and codes, sends its id and an empty session
    // key unless a new one is typed; a branch no longer listed starts with none chosen.
    void editForm_data()
    {
        QTest::addColumn<QString>("branchId");
        QTest::addColumn<bool>("preselected");
        QTest::newRow("listed branch") << "subeAtashr" << true;
        // "subeEski" is not among the two branches that `branchReply()` offers.
        QTest::newRow("branch no longer listed") << "subeEski" << false;
    }
    void editForm()
    {
        QFETCH(QString, branchId);
        QFETCH(bool, preselected);
        QVERIFY(m_app.signIn(Staff::admin()));
        FormServer server;
        // The record carries a session key so that the empty key field checked below means
        // something. It has no `data`, which is why the balance type is expected to start with no
        // entry.
        const QJsonObject record{{"objectId", "m7"},       {"name", "Kafe"},
                                 {"token", "oturum-kafe"}, {"branchId", branchId},
                                 {"modelCode", "kahve"},   {"connectionType", "serial"}};
        OtomatDuzenle *form = push(new OtomatDuzenle(record, server.calls()));
        QTRY_VERIFY_WITH_TIMEOUT(!form->isLoading(), kLimit);
        QCOMPARE(form->chosenBranch().has_value(), preselected);
        QVERIFY(form->token()->text().isEmpty());
        // The field shows the label that belongs to the stored code "kahve", not the code itself.
        QCOMPARE(
            form->findChild<widget::SDropDown *>(QStringLiteral("otomatCihazTipi"))->shownText(),
            QStringLiteral("Elektral Kahve Otomatı"));
        QVERIFY(!form->findChild<widget::SDropDown *>(QStringLiteral("otomatBakiyeTuru"))
                     ->currentEntry());
        // A save without a branch would be refused and the page would stay open, so the row with
        // the unlisted branch picks one first.
        if (!preselected)
            form->chooseBranch(form->branches().at(0));
        {
            QCoro::Task<> saving = form->save();
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_navigator->depth(), 1, kLimit);
        // One entry with the record's own id: the save went through `update` and not through
        // `add`.
        QCOMPARE(server.ids, QStringList{"m7"});
        // The key field was left empty, and so the empty text goes out, not the key that the
        // record carried.
        QCOMPARE(server.sent.first().token, QString());
        QCOMPARE(server.sent.first().name, QStringLiteral("Kafe"));
        // `connectionType` of the record comes back out as `protokol`, untouched by the user.
        QCOMPARE(server.sent.first().protokol, QStringLiteral("serial"));
    }

    // A failed branch load is shown with its retry, never as a form that could be sent.
    void formBranchLoadFails()
    {
        QVERIFY(m_app.signIn(Staff::admin()));
        FormServer server;
        // Must be set before the form is pushed, as the form asks for the branches by itself and
        // would otherwise get the good list.
        server.branches = RestResult::failure(QStringLiteral("Şubeler alınamadı"));
        OtomatEkle *form = push(new OtomatEkle(server.calls()));
        QTRY_VERIFY_WITH_TIMEOUT(form->errorView() && form->errorView()->isVisible(), kLimit);
        {
            // Saving is tried while the error view stands, to show that calling `save()` directly
            // does not get past the failed load.
            QCoro::Task<> saving = form->save();
        }
        QVERIFY(server.sent.isEmpty());
        server.branches = branchReply();
        // The same form loads again, now against the good answer set above. Both the end of
        // loading and the disappearance of the error view are waited for.
        form->loadBranches();
        QTRY_VERIFY_WITH_TIMEOUT(!form->isLoading() && !form->errorView(), kLimit);
        QCOMPARE(form->branches().size(), 2);
    }

    // ---- the card ------------------------------------------------------------------------------

    void cardParts_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<bool>("canChange");
        QTest::addColumn<QString>("depot");
        QTest::addColumn<bool>("depotRed");
        QTest::addColumn<QString>("publicToken");
        QTest::addColumn<bool>("tokenRed");
        // The protocol and the device type in the form's own words, never as their codes.
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<QString>("model");
        // The other rows start from a copy of this record and change only the fields they are
        // about.
        const QJsonObject full{
            {"objectId", "m1"},    {"name", "Lobi"},          {"branchName", "Merkez"},
            {"depoId", "d1"},      {"depoAdi", "Ana Depo"},   {"publicToken", "pub-1"},
            {"token", "oturum-1"}, {"connectionType", "mdb"}, {"modelCode", "mbufe"}};
        QTest::newRow("complete") << full << true << "Ana Depo" << false << "pub-1" << false
                                  << "MDB"
                                  << "Macgal Büfe Otomatı";
        // `depoId` stays in the record while `depoAdi` is removed, so the red notice is tied to
        // the missing name: a card with an id but no name still reads as having no warehouse.
        QJsonObject bare = full;
        bare.remove("depoAdi");
        bare.remove("publicToken");
        QTest::newRow("no warehouse, no public token")
            << bare << true << core::Lang::txt(QStringLiteral("depo_secilmeli")) << true
            << core::Lang::txt(QStringLiteral("public_token_yok")) << true << "MDB"
            << "Macgal Büfe Otomatı";
        // The same record as "complete" with `canChange` false: the texts stay equal and only the
        // buttons go.
        QTest::newRow("reader") << full << false << "Ana Depo" << false << "pub-1" << false << "MDB"
                                << "Macgal Büfe Otomatı";
        QJsonObject serial = full;
        serial.insert("connectionType", "serial");
        serial.insert("modelCode", "kahve");
        QTest::newRow("serial coffee")
            << serial << true << "Ana Depo" << false << "pub-1" << false << "Seriport"
            << "Elektral Kahve Otomatı";
        // A code without a label is shown as it is, "usb" and "yeniModel", so the cell is neither
        // empty nor mislabelled.
        QJsonObject unknown = full;
        unknown.insert("connectionType", "usb");
        unknown.insert("modelCode", "yeniModel");
        QTest::newRow("codes no table knows")
            << unknown << true << "Ana Depo" << false << "pub-1" << false << "usb"
            << "yeniModel";
    }
    void cardParts()
    {
        QVERIFY(m_app.signIn(Staff::admin()));
        QFETCH(QJsonObject, record);
        QFETCH(bool, canChange);
        QFETCH(QString, depot);
        QFETCH(bool, depotRed);
        QFETCH(QString, publicToken);
        QFETCH(bool, tokenRed);
        QFETCH(QString, protocol);
        QFETCH(QString, model);
        // The height is 0 on purpose: only the width matters here, and the card works out its own
        // height from it.
        const QRect item(0, 0, 1100, 0);
        const OtomatCardParts at =
            otomatCardParts(record, item, Qt::LeftToRight, canChange, QApplication::font());
        // The cells come in a fixed order that the indexes below rely on: name, branch, warehouse,
        // public token, session key, protocol, device type.
        QCOMPARE(at.cells.size(), 7);
        QCOMPARE(at.cells.at(0).text, QStringLiteral("Lobi"));
        QCOMPARE(at.cells.at(1).text, QStringLiteral("Merkez"));
        QCOMPARE(at.cells.at(2).text, depot);
        // Comparing the result with the expected flag checks both directions, so a present
        // warehouse drawn in red fails just like a missing one that is not red.
        QCOMPARE(at.cells.at(2).color == tmpl::Template::colorRed(), depotRed);
        QCOMPARE(at.cells.at(3).text, publicToken);
        QCOMPARE(at.cells.at(3).color == tmpl::Template::colorRed(), tokenRed);
        // A notice that stands in for a missing token is no token, so that cell must not offer
        // copying.
        QCOMPARE(at.cells.at(3).copies, !tokenRed);
        QCOMPARE(at.cells.at(4).text, QStringLiteral("oturum-1"));
        QCOMPARE(at.cells.at(5).text, protocol);
        QCOMPARE(at.cells.at(6).text, model);
        // A null rectangle means that the button is not there. All three follow `canChange`
        // together.
        QCOMPARE(at.edit.isNull(), !canChange);
        QCOMPARE(at.remove.isNull(), !canChange);
        QCOMPARE(at.depoChange.isNull(), !canChange);
        // Run for every row, since the notices and the labels differ in length and each text must
        // stay inside the card.
        for (const OtomatCardParts::Cell &cell : at.cells)
            QVERIFY(at.card.contains(cell.textRect));
        // Without the buttons their rectangles are null, and comparing positions would say
        // nothing.
        if (canChange) {
            QVERIFY(!at.edit.intersects(at.remove));
            // Mirrored in a right-to-left window: the buttons at the line's left end.
            const OtomatCardParts rtl =
                otomatCardParts(record, item, Qt::RightToLeft, canChange, QApplication::font());
            QVERIFY(rtl.remove.right() < rtl.cells.at(0).textRect.left());
            QVERIFY(at.remove.left() > at.cells.at(0).textRect.right());
        }
        // A narrow card wraps its cells onto further lines and grows.
        const OtomatCardParts narrow = otomatCardParts(record, QRect(0, 0, 420, 0), Qt::LeftToRight,
                                                       canChange, QApplication::font());
        QVERIFY(narrow.card.height() > at.card.height());
        // `QRect::right()` is left plus width minus one, so a card filling all 420 pixels ends at
        // 419 and passes.
        QVERIFY(narrow.card.right() <= 420);
    }

    // The binding dialog preselects the machine's own warehouse (none when it is not offered,
    // and then "guncelle" sends nothing); a refusal shows the server's message and keeps the
    // dialog with the choice; a failed offer is shown with its retry.
    void depotBinding_data()
    {
        QTest::addColumn<QString>("depoId");
        QTest::addColumn<QString>("preselected");
        QTest::newRow("own warehouse offered") << "d2"
                                               << "d2";
        // "dX" is not in the offer of "d1" and "d2", so nothing may be preselected, although the
        // machine does name a warehouse.
        QTest::newRow("own warehouse not offered") << "dX"
                                                   << "";
        QTest::newRow("no warehouse") << ""
                                      << "";
    }
    void depotBinding()
    {
        QFETCH(QString, depoId);
        QFETCH(QString, preselected);
        QVERIFY(m_app.signIn(Staff::admin()));
        RestResult offer = RestResult::ok();
        offer.results = {QJsonObject{{"objectId", "d1"}, {"depoAdi", "Ana Depo"}},
                         QJsonObject{{"objectId", "d2"}, {"depoAdi", "Kafe Deposu"}}};
        RestResult answer = RestResult::failure(QStringLiteral("Bu depo başka şubenin."));
        QStringList sent;
        DepoBaglamaCalls calls;
        // The lambdas capture `offer` and `answer` by reference, so assigning to them later
        // changes what the next load or save gets.
        calls.offer = [&](QString) { return reply(offer); };
        calls.bind = [&](QString id, QString depot) {
            sent.append(id + u'/' + depot);
            return reply(answer);
        };
        QJsonObject machine{{"objectId", "m1"}};
        // For an empty id the field is left out altogether, so the row stands for a record that
        // has no `depoId`.
        if (!depoId.isEmpty())
            machine.insert("depoId", depoId);
        auto *body = push(new DepoBaglama(machine, calls));
        QTRY_VERIFY_WITH_TIMEOUT(!body->isLoading(), kLimit);
        QCOMPARE(body->chosen() ? body->chosen()->objectId() : QString(), preselected);
        // Made before the first save, so that a signal sent too early would be counted as well.
        QSignalSpy bound(body, &DepoBaglama::bound);
        // Two of the rows come here. Their first save must send nothing, and then the first
        // warehouse, "d1", is chosen so that the rest runs alike for all rows.
        if (!body->chosen()) {
            {
                QCoro::Task<> saving = body->save();
            }
            QVERIFY(sent.isEmpty());
            body->choose(body->depots().first());
        }
        const QString chosen = body->chosen()->objectId();
        {
            QCoro::Task<> saving = body->save();
        }
        QTRY_VERIFY_WITH_TIMEOUT(toasts().contains(QStringLiteral("Bu depo başka şubenin.")),
                                 kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!body->isLoading(), kLimit);
        // One request for the refused save, "m1/d2" in the first row and "m1/d1" in the other two.
        // An earlier save with nothing chosen would show up here as a second entry.
        QCOMPARE(sent, QStringList{QStringLiteral("m1/") + chosen});
        // `bound` stands for a binding the server accepted, so a refusal must not emit it.
        QCOMPARE(bound.size(), 0);
        QCOMPARE(body->chosen()->objectId(), chosen);
        answer = RestResult::ok();
        {
            QCoro::Task<> saving = body->save();
        }
        QTRY_COMPARE_WITH_TIMEOUT(bound.size(), 1, kLimit);

        // The dialog is loaded a second time with a failure. The warehouses of the earlier load
        // must not remain beside the error, or a choice could be made from an outdated offer.
        offer = RestResult::failure(QStringLiteral("Depolar alınamadı"));
        body->load();
        QTRY_VERIFY_WITH_TIMEOUT(body->errorView() && !body->isLoading(), kLimit);
        QVERIFY(body->depots().isEmpty());
    }

    // A failed list load is a failure with its retry, never "no machines"; the retry loads.
    void listLoadFails()
    {
        QVERIFY(m_app.signIn(Staff::admin()));
        // Captured by reference in the list call, so the retry gets the new value without the page
        // being built again.
        RestResult listed = RestResult::failure(QStringLiteral("Sunucuya ulaşılamadı"));
        OtomatlarParts parts;
        parts.calls.list = [&] { return reply(listed); };
        RecordListPage *list = openList(parts);
        QTRY_VERIFY_WITH_TIMEOUT(list->errorView() && list->errorView()->isVisible(), kLimit);
        QVERIFY(list->shownPanel() != list->emptyPanel());
        // Replaced before the press, because the retry asks for the list again.
        listed = RestResult::ok();
        listed.results = {QJsonObject{{"objectId", "m1"}, {"name", "Lobi"}, {"token", "t"}}};
        QTest::mouseClick(list->retryButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(list->notifier().records().size(), 1, kLimit);
        QTRY_COMPARE_WITH_TIMEOUT(list->shownPanel(), list->listView(), kLimit);
    }

    // ---- over the stand-in ---------------------------------------------------------------------

    // As a new user would: the list loads, a machine is added through the form, bound to a
    // warehouse in the dialog, and deleted with the code after a wrong code was refused; no
    // security code or session key reaches a log line.
    void addBindAndDeleteEndToEnd()
    {
        // Made before the sign-in so that the lines written while the server starts and the user
        // signs in are searched too.
        testsupport::LogCapture logs;
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        // The server's own records. Reading them directly shows what really happened there,
        // independent of what the page displays.
        standin::RecordStore &store = m_app->standin().store();
        const QString account = StandinFixture::kDemoAccountNo;
        const auto machines = [&] { return store.list(account, QStringLiteral("OtomatV3")); };
        const qsizetype before = machines().size();

        // The form, as the list's add button opens it.
        auto *form = new OtomatEkle();
        // The replaced editor hands out the form made above, which gives the case a pointer to the
        // page it has to fill in. There is one such form, so the add button is pressed once.
        RecordListPage *list = openList(
            {.editor = [form](const std::optional<QJsonObject> &, const QList<QJsonObject> &,
                              const std::optional<QJsonObject> &) {
                return recordlist::EditorPage{.page = form};
            }});
        QTRY_VERIFY_WITH_TIMEOUT(list->notifier().isLoaded(), kLimit);
        QCOMPARE(list->notifier().records().size(), before);
        QVERIFY(list->addButton());
        QTest::mouseClick(list->addButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_navigator->depth(), 2, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!form->isLoading(), kLimit);
        for (const core::ServerRecord &branch : form->branches()) {
            if (branch.objectId() == u"subeMerkez")
                form->chooseBranch(branch);
        }
        QVERIFY(form->chosenBranch());
        form->name()->setText(QStringLiteral("Havuz Otomatı"));
        form->token()->setText(QStringLiteral("oturum-havuz-77"));
        form->chooseDeviceType(QStringLiteral("bufe"));
        form->chooseProtocol(QStringLiteral("serial"));
        form->chooseBalanceType(QStringLiteral("bakiye"));
        form->securityCode()->setText(kCode);
        {
            QCoro::Task<> saving = form->save();
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_navigator->depth(), 1, kLimit);
        // The list loads again once the form closed.
        QTRY_COMPARE_WITH_TIMEOUT(list->notifier().records().size(), before + 1, kLimit);
        // The new id is not known here, so the record is found by the name just given. From then
        // on the id is used.
        QJsonObject added;
        for (const QJsonObject &record : list->notifier().records()) {
            if (record.value("name").toString() == u"Havuz Otomatı")
                added = record;
        }
        QVERIFY(!added.isEmpty());
        // Confirms the starting point of the binding: the new machine has no warehouse yet, so the
        // dialog must open with none chosen.
        QVERIFY(!added.contains("depoAdi"));

        // The warehouse binding, from the card's change button.
        pressCard(list, recordlist::idOf(added),
                  [](const RecordListPage &page, int row) { return page.actionArea(row); });
        DepoBaglama *binding = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((binding = testsupport::visible<DepoBaglama>()), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!binding->isLoading(), kLimit);
        QVERIFY(!binding->errorView());
        QVERIFY(!binding->depots().isEmpty());
        QVERIFY(!binding->chosen());
        // Held by value, because it is compared with the card and the stored record after the
        // dialog has closed.
        const core::ServerRecord depot = binding->depots().first();
        binding->choose(depot);
        auto *update = binding->findChild<QWidget *>(QStringLiteral("depoGuncelle"));
        QTest::mouseClick(update, Qt::LeftButton, {}, update->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(!testsupport::visible<DepoBaglama>(), kLimit);
        // The list loads again once the dialog closed: the card names the warehouse.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // This runs again on every poll and reads the records afresh, since the reload
                // replaces them. While the record is missing or still without its warehouse the
                // result is false and the wait goes on.
                for (const QJsonObject &record : list->notifier().records()) {
                    if (recordlist::idOf(record) == recordlist::idOf(added))
                        return record.value("depoAdi").toString() ==
                               depot.get(QStringLiteral("depoAdi")).toString();
                }
                return false;
            }(),
            kLimit);
        // Checks the stored side: the binding wrote `depoId` and left the name as it was.
        const auto stored = store.get(account, QStringLiteral("OtomatV3"), recordlist::idOf(added));
        QVERIFY(stored);
        QCOMPARE(stored->fields.value("depoId").toString(), depot.objectId());
        QCOMPARE(stored->fields.value("name").toString(), QStringLiteral("Havuz Otomatı"));

        // A wrong code is refused with the server's message and nothing is deleted.
        pressCard(list, recordlist::idOf(added),
                  [](const RecordListPage &page, int row) { return page.deleteArea(row); });
        answerCodeBox(QStringLiteral("1111"));
        // The texts are joined and searched for a part, so the message is found even when the
        // toast says more around it.
        QTRY_VERIFY_WITH_TIMEOUT(toasts().join(u'\n').contains(u"Güvenlik kodu hatalı."), kLimit);
        QVERIFY(store.get(account, QStringLiteral("OtomatV3"), recordlist::idOf(added)));
        // Closed empty: nothing is sent.
        pressCard(list, recordlist::idOf(added),
                  [](const RecordListPage &page, int row) { return page.deleteArea(row); });
        // The record is still wanted afterwards: the box confirmed empty must close without
        // deleting.
        answerCodeBox(QString());
        QVERIFY(store.get(account, QStringLiteral("OtomatV3"), recordlist::idOf(added)));
        // The club's code deletes it, and the list loads again without it.
        pressCard(list, recordlist::idOf(added),
                  [](const RecordListPage &page, int row) { return page.deleteArea(row); });
        answerCodeBox(kCode);
        // Waited for, because the delete has to reach the server after the box has closed. The
        // list is checked separately, as it shows the change only after its own reload.
        QTRY_VERIFY_WITH_TIMEOUT(
            !store.get(account, QStringLiteral("OtomatV3"), recordlist::idOf(added)), kLimit);
        QTRY_COMPARE_WITH_TIMEOUT(list->notifier().records().size(), before, kLimit);

        // Searched last, so the search covers the sign-in, the addition, the binding and all three
        // delete attempts, including the wrong code.
        QVERIFY(!logs.contains(kCode));
        QVERIFY(!logs.contains(QStringLiteral("1111")));
        QVERIFY(!logs.contains(QStringLiteral("oturum-havuz-77")));
    }

    // A failed offer says why with its retry instead of an empty choice; a refused conversion
    // shows the server's message and the offer comes again.
    void conversionFailures()
    {
        QVERIFY(m_app.signIn(Staff::admin()));
        RestResult offer = RestResult::failure(QStringLiteral("Yetkiniz yok"));
        QStringList sent;
        ConversionCalls calls;
        calls.offer = [&] { return reply(offer); };
        // Refuses every conversion, whatever the device, and notes the id so that the number of
        // requests can be checked.
        calls.convert = [&](QString id) {
            sent.append(id);
            return reply(RestResult::failure(QStringLiteral("Çevrilecek V1 otomat bulunamadı.")));
        };
        // Agrees at once without a dialog. The inner lambda is a coroutine and captures nothing,
        // so it does not matter that the lambda object is gone before the task is awaited.
        calls.confirm = [](QWidget *) { return []() -> QCoro::Task<bool> { co_return true; }(); };
        OtomatV1ToV3 *page = push(new OtomatV1ToV3(calls));
        QTRY_VERIFY_WITH_TIMEOUT(page->errorView() && !page->isLoading(), kLimit);
        // After a failed offer there is an error and no devices, which keeps the failure apart
        // from an offer that is merely empty.
        QVERIFY(page->devices().isEmpty());
        offer = RestResult::ok();
        offer.results = {QJsonObject{{"objectId", "v1a"}, {"nameSurname", "Eski"}}};
        page->load();
        QTRY_VERIFY_WITH_TIMEOUT(!page->errorView() && page->devices().size() == 1, kLimit);
        page->choose(page->devices().first());
        {
            QCoro::Task<> converting = page->convert();
        }
        QTRY_VERIFY_WITH_TIMEOUT(
            toasts().contains(QStringLiteral("Çevrilecek V1 otomat bulunamadı.")), kLimit);
        QCOMPARE(sent, QStringList{"v1a"});
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        // Unlike the binding dialog, which keeps the choice after a refusal, this page loads its
        // offer again and starts with nothing chosen.
        QVERIFY(!page->chosen());
        QCOMPARE(page->devices().size(), 1);
    }

    // The old device goes to the current generation; the offer comes fresh with nothing chosen.
    void v1DeviceConverted()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        standin::RecordStore &store = m_app->standin().store();
        const QString account = StandinFixture::kDemoAccountNo;
        ConversionCalls calls = conversionCalls();
        int asked = 0;
        bool confirm = false;
        calls.confirm = [&](QWidget *) {
            ++asked;
            // The answer is passed as a parameter and not captured: a coroutine keeps its
            // parameters in its own frame, while captures live in the lambda object, which is gone
            // at the end of this statement.
            return [](bool yes) -> QCoro::Task<bool> { co_return yes; }(confirm);
        };
        OtomatV1ToV3 *page = push(new OtomatV1ToV3(calls));
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        QVERIFY(!page->errorView());
        QCOMPARE(page->devices().size(), 1);
        // Nothing chosen: nothing is asked.
        {
            QCoro::Task<> converting = page->convert();
        }
        // The missing choice is noticed before the question, so the user is not asked to confirm
        // nothing.
        QCOMPARE(asked, 0);
        page->choose(page->devices().first());
        // Declined: nothing is sent, the choice stays.
        {
            QCoro::Task<> converting = page->convert();
        }
        QTRY_COMPARE_WITH_TIMEOUT(asked, 1, kLimit);
        QVERIFY(page->chosen());
        // The question reads `confirm` by reference when asked, so the next call to `convert()` is
        // agreed to.
        confirm = true;
        {
            QCoro::Task<> converting = page->convert();
        }
        QTRY_COMPARE_WITH_TIMEOUT(asked, 2, kLimit);
        // The old record is not removed. It stays in "OtomatV1" with `converted` set, and the
        // offer leaves it out from then on.
        QTRY_VERIFY_WITH_TIMEOUT(
            store.get(account, QStringLiteral("OtomatV1"), QStringLiteral("otomatEskiV1"))
                ->fields.value("converted")
                .toBool(),
            kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading() && page->devices().isEmpty(), kLimit);
        QVERIFY(!page->chosen());
        QTRY_VERIFY_WITH_TIMEOUT(
            toasts().contains(core::Lang::txt(QStringLiteral("islem_tamamlandi"))), kLimit);
        bool made = false;
        // The new machine is recognised by `convertedFrom`, which names the old record, so neither
        // its new id nor the number of machines has to be known.
        for (const standin::Record &machine : store.list(account, QStringLiteral("OtomatV3")))
            made = made || machine.fields.value("convertedFrom").toString() == u"otomatEskiV1";
        QVERIFY(made);
    }

    void screens()
    {
        // Skipped in an ordinary run, before the server is started, since the pictures are only
        // wanted when a place for them is given.
        if (!testsupport::rendering())
            QSKIP("STRAVON_RENDER_DIR not set");
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}));
        // Each picture gets a newly opened list in a window of its own size. The checks leave only
        // this lambda when they fail, which is why it returns nothing.
        const auto shootList = [&](QSize size, const QString &name) {
            RecordListPage *list = openList({}, size);
            QTRY_VERIFY_WITH_TIMEOUT(list->notifier().isLoaded(), kLimit);
            QVERIFY(testsupport::saveLaidOut(m_window.get(), name));
        };
        const auto shootForm = [&](QSize size, const QString &name) {
            OtomatDuzenle *form =
                push(new OtomatDuzenle(QJsonObject{
                         {"objectId", "otomatKahveKafe"},
                         {"name", "Kafe Kahve Otomatı"},
                         {"branchId", "subeMerkez"},
                         {"modelCode", "kahve"},
                         {"connectionType", "serial"},
                         {"data", QJsonObject{{"carpan", "1"}, {"bakiyeTuru", "bakiye"}}}}),
                     size);
            QTRY_VERIFY_WITH_TIMEOUT(!form->isLoading(), kLimit);
            QVERIFY(testsupport::saveLaidOut(m_window.get(), name));
        };
        // Starts the card's action directly instead of clicking, as the picture needs the open
        // dialog and not the way to it.
        const auto shootBinding = [&](const QString &name) {
            RecordListPage *list = openList({}, {1366, 768});
            QTRY_VERIFY_WITH_TIMEOUT(list->notifier().isLoaded(), kLimit);
            // The cards' one action, the warehouse binding.
            recordlist::triggerOn(list->cardActions().all().value(0),
                                  list->notifier().records().first());
            DepoBaglama *body = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((body = testsupport::visible<DepoBaglama>()), kLimit);
            QTRY_VERIFY_WITH_TIMEOUT(!body->isLoading(), kLimit);
            // The dialog around the body is a window of its own, so it is saved instead of
            // `m_window`.
            QWidget *dialog = body->window();
            QVERIFY(testsupport::saveLaidOut(dialog, name));
            // Closed and waited for before returning, because the next picture replaces the window
            // that the dialog was opened from.
            dialog->close();
            QTRY_VERIFY_WITH_TIMEOUT(!testsupport::visible<DepoBaglama>(), kLimit);
        };
        shootBinding(QStringLiteral("otomat-depo"));
        shootList({1366, 768}, QStringLiteral("otomatlar-1366x768"));
        // The narrow size shows the cards with their cells wrapped onto further lines, beside the
        // wide picture above.
        shootList({700, 900}, QStringLiteral("otomatlar-700x900"));
        shootForm({1366, 768}, QStringLiteral("otomat-duzenle-1366x768"));
        shootForm({700, 900}, QStringLiteral("otomat-duzenle-700x900"));
        {
            // In place before the pages are built, so that their texts are created in Arabic. The
            // scope ends with the block.
            testsupport::LanguageScope arabic(QStringLiteral("ar"));
            // Set separately from the language. The direction belongs to the whole application, so
            // it is put back below, or whatever ran afterwards would be mirrored.
            QApplication::setLayoutDirection(Qt::RightToLeft);
            shootList({1366, 768}, QStringLiteral("otomatlar-ar"));
            shootForm({700, 900}, QStringLiteral("otomat-duzenle-ar"));
            QApplication::setLayoutDirection(Qt::LeftToRight);
        }
    }
};

// Creates the application object that the widgets need and runs the slots. The include below it is
// required because a class with `Q_OBJECT` is defined in this source file and not in a header.
QTEST_MAIN(TestOtomatDevices)
#include "tst_otomat_devices.moc"
