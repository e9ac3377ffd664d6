// The finance section of the system settings (the accrual service), driven through fakes of the
// settings page's reader, writer and frame: the checkbox alone while accruals are off, a tick
// written as a "bool", the five fields once the stored flag is on, text written only by a button;
// and the service password as write-only, in the section and on the stand-in, where it appears
// in no reply, on no screen and in no captured log line.
#include "core/i18n/lang.h"
#include "module/finans/view/setting/finans_settings_section.h"
#include "shell/sistem_api.h"
#include "standin/record_store.h"
#include "support/log_capture.h"
#include "support/signed_in_app.h"
#include "support/standin_client.h"
#include "support/widget_waits.h"
#include "template/theme/s_alert.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/theme_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QVBoxLayout>

using finans::FinansSystemConfig;
using testsupport::laidOut;
using testsupport::LogCapture;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

constexpr int kLimit = 10000;
const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kGonder = QStringLiteral("tahakkuk_gonder");
const QString kPassword = QStringLiteral("tahakkuk_api_password");
const QString kStoredSecret = QStringLiteral("Eski-Parola-739");
const QString kTypedSecret = QStringLiteral("Yeni-Parola-482");

struct Write
{
    QString code;
    QString type;
    QVariant value;
};

//! The settings page as the section sees it: stored values, the writes it was asked for, the
//! codes it framed and the codes being saved (framed as a progress bar).
struct FakeSettingsPage
{
    QHash<QString, QVariant> stored;
    QList<Write> writes;
    QStringList framed;
    QSet<QString> saving;

    FinansSystemConfig *build(QWidget *parent)
    {
        auto *section = new FinansSystemConfig(
            [this](const QString &code) { return stored.value(code); },
            [this](const QString &code, const QString &type, const QVariant &value) {
                writes.append({code, type, value});
            },
            [this](const QString &code, QWidget *control) -> QWidget * {
                framed.append(code);
                if (!saving.contains(code))
                    return control;
                delete control;
                auto *bar = new QProgressBar;
                bar->setObjectName(QStringLiteral("saving_") + code);
                return bar;
            },
            parent);
        parent->layout()->addWidget(section);
        section->show();
        return section;
    }
};

//! Every text a user could see or copy out of the widgets under `root`.
QStringList visibleTexts(QWidget *root)
{
    QStringList texts;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        texts << widget->toolTip() << widget->accessibleName() << widget->windowTitle();
        if (auto *label = qobject_cast<QLabel *>(widget))
            texts << label->text();
        if (auto *line = qobject_cast<QLineEdit *>(widget))
            texts << line->displayText() << line->placeholderText();
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts << button->text();
    }
    return texts;
}

bool anyContains(const QStringList &texts, const QString &secret)
{
    return std::any_of(texts.begin(), texts.end(),
                       [&secret](const QString &text) { return text.contains(secret); });
}

void typeInto(QLineEdit *line, const QString &text)
{
    line->setFocus();
    QTest::keyClicks(line, text);
}

void pressSave(widget::STextEditInput *field)
{
    QTest::mouseClick(field->saveButton(), Qt::LeftButton);
}

} // namespace

class TestFinansSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemedWindow> m_window;
    FakeSettingsPage m_page;

    QWidget *host() const { return m_window->window(); }
    FinansSystemConfig *build() { return m_page.build(host()); }

private slots:
    void init()
    {
        m_window = std::make_unique<ThemedWindow>();
        new QVBoxLayout(host());
        m_page = {};
    }
    void cleanup() { m_window.reset(); }

    // Accruals off (nothing stored, false, or a value of another kind): the unticked checkbox
    // alone, framed under its code.
    void accrualsOffShowsTheCheckboxAlone_data()
    {
        QTest::addColumn<QVariant>("gonder");
        QTest::newRow("nothing stored") << QVariant();
        QTest::newRow("stored false") << QVariant(false);
        QTest::newRow("a text, not a flag") << QVariant(QStringLiteral("true"));
    }
    void accrualsOffShowsTheCheckboxAlone()
    {
        QFETCH(QVariant, gonder);
        if (gonder.isValid())
            m_page.stored.insert(kGonder, gonder);
        m_page.stored.insert(QStringLiteral("tahakkuk_api_url"), QStringLiteral("https://t.ornek"));
        FinansSystemConfig *section = build();
        QVERIFY(section->sendCheckbox());
        QVERIFY(!section->sendCheckbox()->value());
        QVERIFY(!section->sendCheckbox()->box()->isChecked());
        QVERIFY(!section->showsFields());
        QVERIFY(section->findChildren<widget::STextEditInput *>().isEmpty());
        QVERIFY(section->findChildren<tmpl::SAlert *>().isEmpty());
        QCOMPARE(m_page.framed, QStringList{kGonder});
        QVERIFY(m_page.writes.isEmpty());
    }

    // A tick writes "tahakkuk_gonder" as a "bool"; the fields wait for the stored value.
    void tickingWritesABool()
    {
        FinansSystemConfig *section = build();
        section->sendCheckbox()->box()->click();
        QCOMPARE(m_page.writes.size(), 1);
        QCOMPARE(m_page.writes.first().code, kGonder);
        QCOMPARE(m_page.writes.first().type, QStringLiteral("bool"));
        QCOMPARE(m_page.writes.first().value.typeId(), int(QMetaType::Bool));
        QCOMPARE(m_page.writes.first().value, QVariant(true));
        QVERIFY(!section->showsFields());
        QVERIFY(section->findChildren<widget::STextEditInput *>().isEmpty());
    }

    // The stored flag on: the ticked box, the warning, then the five settings in order, each
    // framed under its code and showing its stored text; unticking writes false.
    void accrualsOnShowsTheFields()
    {
        m_page.stored = {{kGonder, true},
                         {QStringLiteral("tahakkuk_api_platform"), QStringLiteral("e-Belediye")},
                         {QStringLiteral("sicil_api_url"), QStringLiteral("https://sicil.ornek")},
                         {QStringLiteral("tahakkuk_api_url"), QStringLiteral("https://t.ornek")},
                         {QStringLiteral("tahakkuk_api_username"), QStringLiteral("kulup")}};
        FinansSystemConfig *section = build();
        QVERIFY(section->showsFields());
        QVERIFY(section->sendCheckbox()->box()->isChecked());
        const auto alerts = section->findChildren<tmpl::SAlert *>();
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.first()->type(), tmpl::AlertType::warning);
        QCOMPARE(alerts.first()->message(),
                 core::Lang::txt(QStringLiteral("akilli_islemlerden_tahakkuk_triger_kurulmali")));
        QCOMPARE(m_page.framed,
                 (QStringList{kGonder, QStringLiteral("tahakkuk_api_platform"),
                              QStringLiteral("sicil_api_url"), QStringLiteral("tahakkuk_api_url"),
                              QStringLiteral("tahakkuk_api_username"), kPassword}));
        for (const QString &code : FinansSystemConfig::textCodes()) {
            widget::STextEditInput *field = section->field(code);
            QVERIFY2(field, qPrintable(code));
            QCOMPARE(field->label()->text(), core::Lang::txt(code));
            if (code != kPassword)
                QCOMPARE(field->lineEdit()->text(), m_page.stored.value(code).toString());
        }
        // Top to bottom on screen as well.
        int previousY = -1;
        for (const QString &code : FinansSystemConfig::textCodes()) {
            const int y = section->field(code)->mapTo(section, QPoint(0, 0)).y();
            QVERIFY2(y > previousY, qPrintable(code));
            previousY = y;
        }
        section->sendCheckbox()->box()->click();
        QCOMPARE(m_page.writes.size(), 1);
        QCOMPARE(m_page.writes.first().value, QVariant(false));
    }

    // Typing stores nothing; the button writes the field's text as a "string".
    void aTextSettingIsWrittenByItsButton()
    {
        m_page.stored = {{kGonder, true},
                         {QStringLiteral("tahakkuk_api_platform"), QStringLiteral("eski")}};
        FinansSystemConfig *section = build();
        widget::STextEditInput *field = section->field(QStringLiteral("tahakkuk_api_platform"));
        field->lineEdit()->clear();
        typeInto(field->lineEdit(), QStringLiteral("yeni platform"));
        QVERIFY(m_page.writes.isEmpty());
        pressSave(field);
        QCOMPARE(m_page.writes.size(), 1);
        QCOMPARE(m_page.writes.first().code, QStringLiteral("tahakkuk_api_platform"));
        QCOMPARE(m_page.writes.first().type, QStringLiteral("string"));
        QCOMPARE(m_page.writes.first().value, QVariant(QStringLiteral("yeni platform")));
    }

    // While a code is saved its frame shows a progress bar in place of the control.
    void aSavingCodeIsFramedAsProgress()
    {
        m_page.stored = {{kGonder, true}};
        m_page.saving = {kPassword};
        FinansSystemConfig *section = build();
        QVERIFY(section->findChild<QProgressBar *>(QStringLiteral("saving_") + kPassword));
        QVERIFY(!section->findChild<widget::STextEditInput *>(kPassword));
        QVERIFY(section->findChild<widget::STextEditInput *>(QStringLiteral("sicil_api_url")));
    }

    // The password field never shows what is read for it: it starts empty, masked, with a hint
    // when one is stored (the stand-in answers an empty text, another server might answer the
    // value itself), and none when nothing is stored.
    void thePasswordIsNeverShown_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("hint");
        QTest::newRow("the value itself") << QVariant(kStoredSecret) << true;
        QTest::newRow("an empty text: one is set") << QVariant(QString()) << true;
        QTest::newRow("nothing stored") << QVariant() << false;
    }
    void thePasswordIsNeverShown()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, hint);
        m_page.stored = {{kGonder, true}};
        if (stored.isValid())
            m_page.stored.insert(kPassword, stored);
        FinansSystemConfig *section = build();
        widget::STextEditInput *field = section->field(kPassword);
        QVERIFY(field);
        QCOMPARE(field->lineEdit()->text(), QString());
        QCOMPARE(field->lineEdit()->echoMode(), QLineEdit::Password);
        QCOMPARE(field->lineEdit()->placeholderText(),
                 hint ? core::Lang::txt(QStringLiteral("tahakkuk_api_password_kayitli"))
                      : QString());
        QVERIFY(!anyContains(visibleTexts(host()), kStoredSecret));
        // Nothing typed: the button writes nothing.
        QVERIFY(!field->saveButton()->isEnabled());
        pressSave(field);
        QVERIFY(m_page.writes.isEmpty());
    }

    // A typed password is shown masked, written once as a "string" and gone from the field.
    void aTypedPasswordIsWrittenOnce()
    {
        m_page.stored = {{kGonder, true}, {kPassword, kStoredSecret}};
        FinansSystemConfig *section = build();
        widget::STextEditInput *field = section->field(kPassword);
        typeInto(field->lineEdit(), kTypedSecret);
        QVERIFY(m_page.writes.isEmpty());
        QVERIFY(field->saveButton()->isEnabled());
        QVERIFY(!anyContains(visibleTexts(host()), kTypedSecret));
        pressSave(field);
        QCOMPARE(m_page.writes.size(), 1);
        QCOMPARE(m_page.writes.first().code, kPassword);
        QCOMPARE(m_page.writes.first().type, QStringLiteral("string"));
        QCOMPARE(m_page.writes.first().value, QVariant(kTypedSecret));
        QCOMPARE(field->lineEdit()->text(), QString());
        QCOMPARE(field->currentText(), QString());
        QVERIFY(!field->saveButton()->isEnabled());
        pressSave(field);
        QCOMPARE(m_page.writes.size(), 1);
    }

    // The stand-in keeps the password for its own calls and answers only whether one is set; the
    // section over the real settings requests shows the hint after a write and never the value;
    // no log line (debug categories on) carries it.
    void theStandinAnswersOnlyWhetherAPasswordIsSet()
    {
        LogCapture logs;
        SignedInApp app(SignedInApp::Options{.staff = Staff::admin(),
                                             .as = {.userId = StandinFixture::kAdminUserId},
                                             .startServer = true,
                                             .freshContext = false});
        QVERIFY2(app.isReady(), qPrintable(app.errorString()));
        StandinFixture &standin = app.standin();
        testsupport::StandinClient raw;
        raw.setSessionToken(standin.createAdminSession());
        const QUrl all = standin.tenantUrl(QStringLiteral("sistem/tum-sistem-ayarlari"));
        const QUrl update = standin.tenantUrl(QStringLiteral("sistem/sistem-ayar-guncelle"));
        const auto patch = [&raw, &update](const QString &code, const QString &type,
                                           const QJsonValue &value) {
            return QCoro::waitFor(raw.send("PATCH", update,
                                           {{QStringLiteral("code"), code},
                                            {QStringLiteral("type"), type},
                                            {QStringLiteral("value"), value}}));
        };
        const auto storedPassword = [&standin] {
            const QList<standin::Record> records =
                standin.store().list(kDemo, QStringLiteral("SistemAyar"),
                                     {.equals = {{QStringLiteral("code"), kPassword}}});
            return records.isEmpty()
                       ? QString()
                       : records.first().fields.value(QStringLiteral("stringVal")).toString();
        };
        const auto passwordRecord = [](const testsupport::HttpResult &reply) {
            for (const QJsonValue value : reply.json.value(QStringLiteral("results")).toArray())
                if (value.toObject().value(QStringLiteral("code")).toString() == kPassword)
                    return value.toObject();
            return QJsonObject();
        };

        // Written and kept; the write's reply and the list say only "set".
        const testsupport::HttpResult written =
            patch(kPassword, QStringLiteral("string"), kStoredSecret);
        QCOMPARE(written.status, 200);
        QVERIFY(!written.body.contains(kStoredSecret.toUtf8()));
        QCOMPARE(storedPassword(), kStoredSecret);
        QCOMPARE(patch(kGonder, QStringLiteral("bool"), true).status, 200);
        testsupport::HttpResult listed = raw.getNow(all);
        QCOMPARE(listed.status, 200);
        QVERIFY(!listed.body.contains(kStoredSecret.toUtf8()));
        QCOMPARE(passwordRecord(listed).value(QStringLiteral("isSet")), QJsonValue(true));
        QCOMPARE(passwordRecord(listed).value(QStringLiteral("stringVal")), QJsonValue(QString()));
        // Only as a text.
        QCOMPARE(patch(kPassword, QStringLiteral("bool"), true).status, 400);
        QCOMPARE(storedPassword(), kStoredSecret);

        // The section over the client's own requests, read and written as the page does.
        shell::SistemApi api;
        QList<core::ServerRecord> records;
        const auto reload = [&api, &records] {
            const core::RestResult result = QCoro::waitFor(api.getAllSistemAyar());
            QVERIFY(result.success);
            records = result.items;
        };
        const auto read = [&records](const QString &code) -> QVariant {
            for (const core::ServerRecord &record : std::as_const(records)) {
                if (record.get(QStringLiteral("code")).toString() != code)
                    continue;
                const bool isText =
                    record.get(QStringLiteral("type")).toString() == QStringLiteral("string");
                const QJsonValue value =
                    record.get(isText ? QStringLiteral("stringVal") : QStringLiteral("boolVal"));
                return isText ? (value.isString() ? QVariant(value.toString()) : QVariant())
                              : (value.isBool() ? QVariant(value.toBool()) : QVariant());
            }
            return {};
        };
        int writes = 0;
        const auto write = [&api, &writes](const QString &code, const QString &type,
                                           const QVariant &value) {
            ++writes;
            const core::RestResult result =
                QCoro::waitFor(api.updateSistemConfig(code, type, QJsonValue::fromVariant(value)));
            QVERIFY(result.success);
        };
        reload();
        auto section = std::make_unique<FinansSystemConfig>(read, write, nullptr);
        section->show();
        widget::STextEditInput *field = section->field(kPassword);
        QVERIFY(field);
        QCOMPARE(field->lineEdit()->text(), QString());
        QCOMPARE(field->lineEdit()->placeholderText(),
                 core::Lang::txt(QStringLiteral("tahakkuk_api_password_kayitli")));
        typeInto(field->lineEdit(), kTypedSecret);
        pressSave(field);
        QCOMPARE(writes, 1);
        QCOMPARE(storedPassword(), kTypedSecret);

        reload();
        section = std::make_unique<FinansSystemConfig>(read, write, nullptr);
        section->show();
        field = section->field(kPassword);
        QCOMPARE(field->lineEdit()->text(), QString());
        QVERIFY(!field->lineEdit()->placeholderText().isEmpty());
        QVERIFY(!anyContains(visibleTexts(section.get()), kTypedSecret));

        // Emptied on the server (another client may do so): no longer set, no hint.
        QCOMPARE(patch(kPassword, QStringLiteral("string"), QString()).status, 200);
        listed = raw.getNow(all);
        QVERIFY(passwordRecord(listed).isEmpty());
        reload();
        QVERIFY(!read(kPassword).isValid());

        for (const QString &secret : {kStoredSecret, kTypedSecret}) {
            QVERIFY2(!logs.contains(secret), qPrintable(logs.lines().join(u'\n')));
            for (const core::ServerRecord &record : std::as_const(records))
                QVERIFY(!QJsonDocument(record.toJson()).toJson().contains(secret.toUtf8()));
        }
    }

    // Renders the section with the accrual fields, at the two window sizes and once in Arabic,
    // into STRAVON_SCREENSHOT_DIR (skipped without it).
    void screenshots()
    {
        const QString dir = qEnvironmentVariable("STRAVON_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("STRAVON_SCREENSHOT_DIR not set");
        const auto shoot = [&](const QString &name) {
            for (const QSize size : {QSize(1366, 768), QSize(700, 900)}) {
                host()->resize(size);
                QVERIFY(laidOut(host()));
                host()->grab().save(QStringLiteral("%1/finset-%2-%3x%4.png")
                                        .arg(dir, name)
                                        .arg(size.width())
                                        .arg(size.height()));
            }
        };
        core::Lang::load(QStringLiteral("tr"));
        m_page.stored = {{kGonder, false}};
        FinansSystemConfig *off = build();
        shoot(QStringLiteral("off"));
        delete off;
        m_page.stored = {{kGonder, true},
                         {QStringLiteral("tahakkuk_api_platform"), QStringLiteral("e-Belediye")},
                         {QStringLiteral("sicil_api_url"), QStringLiteral("https://sicil.ornek")},
                         {QStringLiteral("tahakkuk_api_url"), QStringLiteral("https://t.ornek")},
                         {QStringLiteral("tahakkuk_api_username"), QStringLiteral("kulup")},
                         {kPassword, QString()}};
        FinansSystemConfig *on = build();
        shoot(QStringLiteral("on"));
        delete on;
        core::Lang::load(QStringLiteral("ar"));
        qApp->setLayoutDirection(Qt::RightToLeft);
        build();
        shoot(QStringLiteral("on-ar"));
        qApp->setLayoutDirection(Qt::LeftToRight);
        core::Lang::load(QStringLiteral("tr"));
    }
};

QTEST_MAIN(TestFinansSettings)
#include "tst_finans_settings.moc"
