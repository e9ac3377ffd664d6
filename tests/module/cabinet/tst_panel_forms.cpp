// The panel forms: a new panel's body (the settings defaults, a hidden minute input still sent,
// the colour code as typed, every text trimmed), no branch sending nothing, a refused save keeping
// everything typed, the edit form's branch preselection and empty code, the settings form's
// defaults, the stored colour sent back unchanged or cleared, all nine keys in every save; over
// the stand-in an edit with no code typed keeps the panel's stored code.

#include "core/page/navigator.h"
#include "module/cabinet/view/setting/panel_forms.h"
#include "standin/record_store.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/visible_widgets.h"
#include "support/widget_waits.h"
#include "widget/color/s_color_picker.h"
#include "widget/dialog/toast.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace cabinet;
using testsupport::SignedInApp;
using testsupport::Staff;

namespace {

// Upper limit in milliseconds for the waits on a save; a wait ends as soon as its condition holds.
constexpr int kWait = 10000;

QCoro::Task<core::RestResult> answer(core::RestResult result)
{
    co_return result;
}

// Uses the id as the branch name too, so a record is complete enough to be offered as a choice.
core::ServerRecord branchRecord(const char *id)
{
    return core::ServerRecord(QStringLiteral("Sube"),
                              {{QStringLiteral("objectId"), QLatin1String(id)},
                               {QStringLiteral("branchName"), QLatin1String(id)}});
}

// Builds new records at each call. A test may therefore select from a different list than the one
// the form was given, and the match has to come from the content.
QList<core::ServerRecord> branches()
{
    return {branchRecord("subeMerkez"), branchRecord("subeAtashr")};
}

// Collects the text of the toasts that exist at this moment, wherever they are, as a notice does
// not belong to the form that caused it.
QStringList toasts()
{
    QStringList texts;
    for (const widget::Toast *toast : testsupport::everyWidget<widget::Toast>())
        texts.append(toast->text());
    return texts;
}

//! What the forms sent, and the answer they get.
struct Recorder
{
    QList<PanelKimlik> identities;
    QList<QJsonObject> data;
    // Filled by the edit and the settings call; a new panel has no id yet, so the add call leaves
    // it alone.
    QStringList ids;
    // Looked up when a call is made, so a test can change the answer between two saves of the same
    // form.
    core::RestResult reply = core::RestResult::ok();

    // The calls keep a pointer to this Recorder, so a save has to be finished within the test
    // function that owns it; the form itself lives on until cleanup().
    PanelFormCalls calls()
    {
        PanelFormCalls calls;
        calls.add = [this](PanelKimlik identity, QJsonObject body) {
            identities.append(identity);
            data.append(body);
            return answer(reply);
        };
        calls.edit = [this](QString id, PanelKimlik identity) {
            ids.append(id);
            identities.append(identity);
            return answer(reply);
        };
        calls.settings = [this](QString id, QJsonObject body) {
            ids.append(id);
            data.append(body);
            return answer(reply);
        };
        return calls;
    }
};

// The live one of a redrawn form's widgets of that name (the replaced ones are hidden until
// they go).
template <typename W> W *live(QWidget *root, const char *name)
{
    for (W *widget : root->findChildren<W *>(QLatin1String(name))) {
        // isHidden() is true for a widget hidden by itself. isVisible() would also depend on the
        // parents being shown and could miss the live one.
        if (!widget->isHidden())
            return widget;
    }
    return nullptr;
}

// Clicks the inner box as a user would, so it toggles: a second call for the same name takes the
// first one back.
void tick(QWidget *root, const char *name)
{
    auto *box = live<widget::SCheckbox>(root, name);
    QVERIFY2(box, name);
    box->box()->click();
}

// Gives null both when the input does not exist and when it is hidden; the tests treat the two
// alike.
QWidget *shownInput(QWidget *root, const char *name)
{
    return live<widget::STextInput>(root, name);
}

// Keys a saved settings body has to have. Both sides are sorted before they are compared, so the
// order here does not matter.
const QStringList kNineKeys{"girmedenDolapAlmaEngel",
                            "teslimEtmedenCikisEngel",
                            "dolapAlmaSureLimit",
                            "dolapAlmaSureLimitDk",
                            "otomatikBosalt",
                            "otomatikBosaltDk",
                            "bgImage",
                            "messageColor",
                            "message"};

} // namespace

class TestPanelForms : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    // Owns the navigator through Qt's parent link, and with it the pages on its stack.
    std::unique_ptr<QWidget> m_window;
    // Not owned here: it is deleted with the window and valid between push() and cleanup().
    core::Navigator *m_navigator = nullptr;

    //! `form` pushed over a root page, as the panels list opens it.
    template <typename Form> Form *push(Form *form)
    {
        // Replaces the window of an earlier push() in the same test, which also deletes the form
        // that was in it. Pointers from that call must not be used afterwards.
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 800);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The label stands in for the list, so the depth is 1 without the form and 2 with it. The
        // tests read a return to 1 as a save that succeeded and closed its form.
        m_navigator = new core::Navigator(new QLabel(QStringLiteral("list")), m_window.get());
        layout->addWidget(m_navigator);
        // The notices go to the window's root page stack, as in the program.
        core::Navigator::setRoot(m_navigator);
        m_window->show();
        (void)m_navigator->push(form);
        // Once a save has closed the form, the tests read the Recorder, the toasts or the store
        // and no longer this pointer.
        return form;
    }

private slots:
    void init() { m_theme = std::make_unique<ThemeFixture>(); }
    void cleanup()
    {
        // Cleared first, so the root does not go on pointing at a navigator that is deleted with
        // the window on the next line.
        core::Navigator::setRoot(nullptr);
        m_window.reset();
        m_navigator = nullptr;
        // Goes last, when the widgets that were drawn with the theme no longer exist.
        m_theme.reset();
    }

    void createSendsTheSettingsAsTyped()
    {
        Recorder server;
        PanelEkle *form = push(new PanelEkle(server.calls(), branches()));
        // The branches are handed to the constructor, so the form has nothing to load and can be
        // used at once.
        QVERIFY(!form->isLoading());
        form->selectBranch(branches().at(1));
        form->secureCode()->setText(QStringLiteral("  4821 "));
        form->name()->setText(QStringLiteral(" Kadınlar "));
        form->token()->setText(QStringLiteral(" tok-1 "));
        PanelSettingsFields *settings = form->settings();
        // The minute input shows with its box; hidden again, it keeps its text.
        QVERIFY(!shownInput(settings, "dolapAlmaSureLimitDk"));
        tick(settings, "dolapAlmaSureLimit");
        // Polled, because the fields are redrawn after the click.
        QTRY_VERIFY(shownInput(settings, "dolapAlmaSureLimitDk"));
        settings->limitMinutes()->setText(QStringLiteral(" 15 "));
        // Second click on the same box: it is off again and its input hidden, but the body must
        // still carry the minutes, trimmed to "15".
        tick(settings, "dolapAlmaSureLimit");
        QTRY_VERIFY(!shownInput(settings, "dolapAlmaSureLimitDk"));
        // Typed without "#", and expected back in exactly this form.
        settings->messageColor()->setText(QStringLiteral("1E88E5"));
        settings->message()->setText(QStringLiteral(" Hoş geldiniz "));

        {
            // The task is dropped at the end of the block while the save goes on. Its outcome is
            // therefore awaited through the depth of the stack and not through the task.
            QCoro::Task<> saving = form->save();
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_navigator->depth(), 1, kWait);
        QCOMPARE(server.identities.size(), 1);
        const PanelKimlik &sent = server.identities.first();
        QCOMPARE(sent.branchId, QStringLiteral("subeAtashr"));
        QCOMPARE(sent.name, QStringLiteral("Kadınlar"));
        QCOMPARE(sent.token, QStringLiteral("tok-1"));
        QCOMPARE(sent.secureCode, QStringLiteral("4821"));
        const QJsonObject data = server.data.first();
        // Compares the complete set of keys, so one too many fails just as one missing does.
        QStringList keys = data.keys();
        QStringList expected = kNineKeys;
        keys.sort();
        expected.sort();
        QCOMPARE(keys, expected);
        // These two boxes were not touched: they start as true, the two time limits as false.
        QCOMPARE(data.value("girmedenDolapAlmaEngel"), QJsonValue(true));
        QCOMPARE(data.value("teslimEtmedenCikisEngel"), QJsonValue(true));
        QCOMPARE(data.value("dolapAlmaSureLimit"), QJsonValue(false));
        QCOMPARE(data.value("otomatikBosalt"), QJsonValue(false));
        // The minutes go out as a text, not as a JSON number.
        QCOMPARE(data.value("dolapAlmaSureLimitDk"), QJsonValue("15"));
        QCOMPARE(data.value("messageColor"), QJsonValue("1E88E5"));
        QCOMPARE(data.value("message"), QJsonValue("Hoş geldiniz"));
        // Looked for after the form has closed, which works because the notice hangs on the root
        // page stack.
        QVERIFY(toasts().contains(core::Lang::txt(QStringLiteral("panel_eklendi"))));
    }

    // Without a branch nothing goes out; a refused save brings the form back as it was typed.
    void noBranchAndRefusal()
    {
        Recorder server;
        PanelEkle *form = push(new PanelEkle(server.calls(), branches()));
        form->name()->setText(QStringLiteral("Panel"));
        {
            QCoro::Task<> saving = form->save();
        }
        // No wait is needed: without a branch the save ends before it makes a call.
        QVERIFY(server.identities.isEmpty());
        QCOMPARE(m_navigator->depth(), 2);
        QVERIFY(!form->isLoading());

        // The form already holds its calls; the new answer takes effect because they read it from
        // the Recorder at the time of the save.
        server.reply = core::RestResult::failure(QStringLiteral("Token kullanımda"));
        form->selectBranch(branches().at(0));
        {
            QCoro::Task<> saving = form->save();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!form->isLoading(), kWait);
        // One in total, so the attempt without a branch did not go out late either.
        QCOMPARE(server.identities.size(), 1);
        QCOMPARE(m_navigator->depth(), 2);
        QCOMPARE(form->name()->text(), QStringLiteral("Panel"));
        // The server's reason is shown as it came, so it is compared without a translation lookup.
        QVERIFY(toasts().contains(QStringLiteral("Token kullanımda")));
        // The redrawn input must still hide the key; restoring the typed text must not turn it
        // into a plain field.
        QCOMPARE(form->findChild<QLineEdit *>()->echoMode(), QLineEdit::Password);
    }

    // The edit form: the panel's branch chosen when listed, none otherwise; the code starts
    // empty whatever the record holds; the identity goes out trimmed.
    void editForm_data()
    {
        QTest::addColumn<QString>("branchId");
        QTest::addColumn<bool>("preselected");
        QTest::newRow("listed branch") << "subeAtashr" << true;
        // This id is not among branches(), so there is no item to preselect.
        QTest::newRow("branch no longer listed") << "subeBostnc" << false;
    }
    void editForm()
    {
        QFETCH(QString, branchId);
        QFETCH(bool, preselected);
        Recorder server;
        // The record does carry a code, which makes the empty input below a rule of the form and
        // not a lack of data.
        const core::ServerRecord panel(QStringLiteral("Device"), {{"objectId", "p1"},
                                                                  {"name", "Erkekler"},
                                                                  {"token", "t-9"},
                                                                  {"branchId", branchId},
                                                                  {"secureCode", "4821"}});
        PanelGuncelle *form = push(new PanelGuncelle(panel, server.calls(), branches()));
        QCOMPARE(form->selectedBranch().has_value(), preselected);
        QVERIFY(form->secureCode()->text().isEmpty());
        QCOMPARE(form->name()->text(), QStringLiteral("Erkekler"));
        // This form edits the identity alone; the settings have a form of their own.
        QVERIFY(!form->findChild<PanelSettingsFields *>());
        if (!preselected)
            form->selectBranch(branches().at(0));
        {
            QCoro::Task<> saving = form->save();
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_navigator->depth(), 1, kWait);
        QCOMPARE(server.ids, QStringList{"p1"});
        // An empty code goes out when none was typed. What the server does with it is covered by
        // editKeepsStoredCode().
        QCOMPARE(server.identities.first().secureCode, QString());
        QCOMPARE(server.identities.first().token, QStringLiteral("t-9"));
    }

    // Settings: a panel without data opens with the defaults and sends the unshown box true;
    // a stored colour without "#" shows as that colour and goes back as stored; the delete
    // button clears it; a hidden minute value goes back unchanged; all nine keys every time.
    void settingsForm_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<bool>("clearColor");
        QTest::addColumn<QJsonObject>("expected");
        // The null value stands for a panel without a "data" field: settingsForm() then leaves the
        // field out of the record altogether.
        QTest::newRow("no data") << QJsonValue() << false
                                 << QJsonObject{{"girmedenDolapAlmaEngel", true},
                                                {"teslimEtmedenCikisEngel", true},
                                                {"dolapAlmaSureLimit", false},
                                                {"dolapAlmaSureLimitDk", ""},
                                                {"otomatikBosalt", false},
                                                {"otomatikBosaltDk", ""},
                                                {"bgImage", ""},
                                                {"messageColor", ""},
                                                {"message", ""}};
        // Has five of the nine keys. The missing ones must come back as defaults, for example
        // "girmedenDolapAlmaEngel" as true, and the number 30 must come back as the text "30".
        const QJsonObject stored{{"teslimEtmedenCikisEngel", false},
                                 {"otomatikBosalt", false},
                                 {"otomatikBosaltDk", 30},
                                 {"messageColor", "1E88E5"},
                                 {"message", "Merhaba"}};
        QJsonObject kept{{"girmedenDolapAlmaEngel", true},
                         {"teslimEtmedenCikisEngel", false},
                         {"dolapAlmaSureLimit", false},
                         {"dolapAlmaSureLimitDk", ""},
                         {"otomatikBosalt", false},
                         {"otomatikBosaltDk", "30"},
                         {"bgImage", ""},
                         {"messageColor", "1E88E5"},
                         {"message", "Merhaba"}};
        QTest::newRow("stored colour kept") << QJsonValue(stored) << false << kept;
        // Changes the object after the row above has taken its copy, so that row still expects the
        // colour and the next one expects it empty.
        kept.insert("messageColor", "");
        QTest::newRow("colour cleared") << QJsonValue(stored) << true << kept;
    }
    void settingsForm()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(bool, clearColor);
        QFETCH(QJsonObject, expected);
        Recorder server;
        QJsonObject fields{{"objectId", "p1"}};
        if (!stored.isNull())
            fields.insert("data", stored);
        PanelAyarGuncelle *form =
            push(new PanelAyarGuncelle(core::ServerRecord("Device", fields), server.calls()));
        auto *picker = live<widget::SColorPicker>(form, "messageColorPicker");
        QVERIFY(picker);
        // Without data there is no colour at all, which is different from a default one; with data
        // the stored text is read as a colour despite the missing "#".
        QCOMPARE(picker->color().has_value(), !stored.isNull());
        // This box is not offered here, yet its value is part of the body: true by default, or the
        // stored false handed back.
        QVERIFY(!live<widget::SCheckbox>(form, "teslimEtmedenCikisEngel"));
        // The emptying box is off in both kinds of record, so its minutes are hidden while their
        // value is still sent.
        QVERIFY(!shownInput(form, "otomatikBosaltDk"));
        if (clearColor) {
            QWidget *clear = live<QWidget>(form, "messageColorSil");
            QTest::mouseClick(clear, Qt::LeftButton, {}, clear->rect().center());
            // The picker is looked up again at each try, because clearing redraws the fields and
            // may replace the widget found earlier.
            QTRY_VERIFY(
                live<widget::SColorPicker>(form, "messageColorPicker") &&
                !live<widget::SColorPicker>(form, "messageColorPicker")->color().has_value());
        }
        {
            QCoro::Task<> saving = form->save();
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_navigator->depth(), 1, kWait);
        QCOMPARE(server.ids, QStringList{"p1"});
        // Compares the whole object, so an extra key, a missing one or a number in place of a text
        // fails.
        QCOMPARE(server.data.first(), expected);
    }

    // A picked colour shows in the field and goes out as "#rrggbb"; an image name shows its
    // preview, an empty one none.
    void pickedColourAndPreview()
    {
        Recorder server;
        PanelAyarGuncelle *form = push(new PanelAyarGuncelle(
            core::ServerRecord("Device", {{"objectId", "p1"}}), server.calls()));
        PanelSettingsFields *settings = form->settings();
        // Sets the text field and not the picker; the picker has to follow the text.
        settings->messageColor()->setText(QStringLiteral("#ff0000"));
        QTRY_VERIFY(live<widget::SColorPicker>(form, "messageColorPicker") &&
                    live<widget::SColorPicker>(form, "messageColorPicker")->color() ==
                        std::optional<QColor>(QColor(0xff, 0, 0)));
        QVERIFY(!settings->preview());
        settings->bgImage()->setText(QStringLiteral("ekran.png"));
        // Checked without a wait: the preview has to exist as soon as the image name is set.
        QVERIFY(settings->preview());
        {
            QCoro::Task<> saving = form->save();
        }
        // Waits for the request itself, as this test is about the body and not about the form
        // closing.
        QTRY_COMPARE_WITH_TIMEOUT(server.data.size(), 1, kWait);
        QCOMPARE(server.data.first().value("messageColor"), QJsonValue("#ff0000"));
        QCOMPARE(server.data.first().value("bgImage"), QJsonValue("ekran.png"));
    }

    // Over the stand-in: an edit with no code typed changes the name and keeps the stored code.
    void editKeepsStoredCode()
    {
        auto app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(app->isReady(), qPrintable(app->errorString()));
        standin::RecordStore &store = app->standin().store();
        const auto before =
            store.get(testsupport::StandinFixture::kDemoAccountNo, QStringLiteral("CabinetDevice"),
                      QStringLiteral("panelMerkezV3"));
        QVERIFY(before);
        // A copy of the stored fields, so adding "objectId" gives the form a complete record
        // without touching the store.
        QJsonObject fields = before->fields;
        fields.insert("objectId", "panelMerkezV3");
        // Uses the program's own calls, so the request goes through the server; the code input is
        // left empty.
        PanelGuncelle *form = push(
            new PanelGuncelle(core::ServerRecord("Device", fields), panelFormCalls(), branches()));
        form->name()->setText(QStringLiteral("Merkez Yeni"));
        {
            QCoro::Task<> saving = form->save();
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_navigator->depth(), 1, kWait);
        const auto after =
            store.get(testsupport::StandinFixture::kDemoAccountNo, QStringLiteral("CabinetDevice"),
                      QStringLiteral("panelMerkezV3"));
        QCOMPARE(after->fields.value("name").toString(), QStringLiteral("Merkez Yeni"));
        QCOMPARE(after->fields.value("secureCode"), before->fields.value("secureCode"));
        // Without this check two empty codes would also be equal and the comparison above would
        // prove nothing.
        QVERIFY(!after->fields.value("secureCode").toString().isEmpty());
    }

    void screens()
    {
        const QString dir = testsupport::renderDir();
        if (dir.isEmpty())
            QSKIP("STRAVON_RENDER_DIR not set");
        Recorder server;
        // Each picture gets a new window and form. push() starts at 900 x 800, so the wanted size
        // is set afterwards and the layout is awaited before the grab.
        const auto shoot = [&](QSize size, const QString &name) {
            PanelEkle *form = push(new PanelEkle(server.calls(), branches()));
            // Ticked so that the minute input, hidden by default, is in the picture as well.
            tick(form->settings(), "otomatikBosalt");
            m_window->resize(size);
            QVERIFY(testsupport::laidOut(m_window.get()));
            m_window->grab().save(dir + u'/' + name + QStringLiteral(".png"));
        };
        shoot({1366, 768}, QStringLiteral("cabinet-panel-add-1366x768"));
        shoot({700, 900}, QStringLiteral("cabinet-panel-add-700x900"));
        {
            testsupport::LanguageScope arabic(QStringLiteral("ar"));
            QApplication::setLayoutDirection(Qt::RightToLeft);
            shoot({1366, 768}, QStringLiteral("cabinet-panel-add-ar"));
            push(new PanelAyarGuncelle(
                core::ServerRecord("Device", {{"objectId", "p1"},
                                              {"data", QJsonObject{{"messageColor", "1E88E5"}}}}),
                server.calls()));
            m_window->resize(1366, 768);
            QVERIFY(testsupport::laidOut(m_window.get()));
            m_window->grab().save(dir + QStringLiteral("/cabinet-panel-settings-ar.png"));
            // Set back by hand, as the layout direction is a property of the application and is
            // not tied to the language scope's block.
            QApplication::setLayoutDirection(Qt::LeftToRight);
        }
    }
};

QTEST_MAIN(TestPanelForms)
#include "tst_panel_forms.moc"
