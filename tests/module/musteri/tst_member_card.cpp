// The member profile's buttons panel and the member card: the card's parameters, the design
// documents and their filling, who sees the edit button, where other modules' buttons go, and
// the print dialog against the stand-in (the card printed into a PDF that holds the member's
// card as drawn, the chosen design remembered for the next member, a design list that cannot be
// loaded, a remembered design that is gone, printing without a design and a printer that refuses).

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/module/app_module.h"
#include "module/musteri/model/member_card.h"
#include "module/musteri/view/profile/member_card_dialog.h"
#include "module/musteri/view/profile/profile_buttons.h"
#include "page/framed_dialog.h"
#include "page/loader_dialog.h"
#include "support/loader_checks.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "support/widget_waits.h"
#include "widget/button/s_button.h"
#include "widget/dropdown/drop_down_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/print/bilet_exporter.h"
#include "widget/print/design_renderer.h"
#include "widget/print/print_seams.h"
#include "widget/print/tasarim_layers.h"
#include "widget/print/tasarim_preview.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using core::Lang;
using musteri::memberCardParameterMap;
using musteri::memberCardParameters;
using testsupport::laidOut;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;
using testsupport::visible;
using testsupport::waitVisible;
using widget::TasarimModel;

namespace {

// Milliseconds. The waits that use it return as soon as their condition holds, so a larger value
// costs time only in runs that fail.
constexpr int kLimit = 10000;
const QString kDemo = StandinFixture::kDemoAccountNo;
// The two ids are listed in the order the drop-down offers them, so activated(0) picks this one
// and activated(1) the plain one.
const QString kMemberCardDesign = QStringLiteral("tasarimUyeKarti");
const QString kPlainDesign = QStringLiteral("tasarimUyeKartiSade");

// Text that does not parse, or whose root is not an object, gives an empty object and no error. A
// typo in a test row therefore shows up as a missing value, not as a parse failure.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// The one image a printed card's PDF holds (pdfimages -png), next to the file.
QImage pdfPageImage(const QString &path)
{
    QProcess pdfimages;
    // pdfimages appends a counter and the extension to this stem, so "card.pdf" yields
    // "card.pdf-image-000.png" beside it. Using the whole PDF name keeps the images of several
    // cards in one folder apart.
    const QString stem = path + QStringLiteral("-image");
    pdfimages.start(QStringLiteral("pdfimages"), {QStringLiteral("-png"), path, stem});
    // This is false when pdfimages is not installed as well as when it runs longer than 20
    // seconds. The null image returned then makes printedAs() answer false.
    if (!pdfimages.waitForFinished(20000) || pdfimages.exitCode() != 0)
        return {};
    return QImage(stem + QStringLiteral("-000.png"));
}

// Whether a printed card shows `design` as the renderer draws it at the printing resolution
// (300 dpi): the page is printed as that image, pixel for pixel.
bool printedAs(const QString &pdf, const widget::TasarimModel &design)
{
    // QImage equality also compares the pixel format, so both sides are brought to RGB32 first.
    // Otherwise equal pixels stored in two formats would count as different.
    const QImage printed = pdfPageImage(pdf).convertToFormat(QImage::Format_RGB32);
    // The renderer takes pixels per millimetre: 300 dots per inch over 25.4 mm is about 11.81, so
    // 10 mm of a design cover about 118 pixels.
    const QImage drawn =
        widget::DesignRenderer::render(design, 300 / 25.4).convertToFormat(QImage::Format_RGB32);
    // Two null images compare equal, so the null check keeps a failed extraction from passing
    // together with a failed rendering.
    return !printed.isNull() && printed == drawn;
}

// Keeps the order of the widgets, so comparing the result checks the buttons' places as well as
// their presence.
QStringList objectNames(const QList<QWidget *> &widgets)
{
    QStringList names;
    for (QWidget *widget : widgets)
        names.append(widget->objectName());
    return names;
}

//! A module that adds buttons to the member profile and records what it was given.
class CardHookModule final : public core::AppModule
{
public:
    // Each string in `buttons` becomes both the text and the object name of one button, which is
    // how objectNames() recognises it later.
    CardHookModule(QString name, QStringList buttons)
        : m_name(std::move(name))
        , m_buttons(std::move(buttons))
    {}

    QString moduleName() const override { return m_name; }
    QList<core::HookWidgetModel> hookWidgets() const override
    {
        QList<core::HookWidgetModel> hooks;
        for (const QString &button : m_buttons) {
            core::HookWidgetModel hook;
            hook.key = QStringLiteral("musteriprofilebuttons");
            // The builder captures the module itself, so it may run only while the module lives.
            // `button` is captured by value because the loop variable is gone by the time the
            // builder is called.
            hook.builder = [this, button](core::Context context, const QVariantMap &data,
                                          const core::HookCallback &callback) {
                // Each call overwrites the last one, so after two buttons of one module this holds
                // what the second was given.
                received = data;
                auto *widget = new QPushButton(button, context);
                widget->setObjectName(button);
                // With the button as the connection's context, the connection and its copy of the
                // callback go away together with the button.
                QObject::connect(widget, &QPushButton::clicked, widget,
                                 [callback] { callback(QVariant()); });
                return static_cast<QWidget *>(widget);
            };
            hooks.append(hook);
        }
        // Hidden ones and other hooks do not count.
        core::HookWidgetModel hidden;
        hidden.key = QStringLiteral("musteriprofilebuttons");
        hidden.isHide = [] { return true; };
        hidden.builder = [](core::Context, const QVariantMap &, const core::HookCallback &) {
            auto *widget = new QPushButton;
            // A name the tests never expect: if the panel built this button, it would turn up in
            // objectNames() and break the comparison there.
            widget->setObjectName(QStringLiteral("hiddenButton"));
            return static_cast<QWidget *>(widget);
        };
        hooks.append(hidden);
        core::HookWidgetModel other;
        // This hook sets no isHide, so only its key can keep it out, while the hidden one has the
        // right key and only isHide against it. Each exclusion is thus tested alone.
        other.key = QStringLiteral("musteriprofilepanels");
        other.builder = hidden.builder;
        hooks.append(other);
        return hooks;
    }

    // Mutable because hookWidgets() is const, so the builder sees a const module and could not
    // store the data otherwise.
    mutable QVariantMap received;

private:
    QString m_name;
    QStringList m_buttons;
};

//! A printer whose jobs are refused after painting.
class RefusingPrinter final : public widget::DocumentPrinter
{
public:
    explicit RefusingPrinter(QString folder)
        : m_folder(std::move(folder))
    {}
    QCoro::Task<std::unique_ptr<QPagedPaintDevice>> open(QPointer<QWidget>,
                                                         widget::PrintJob) override
    {
        // Counts attempts and not successes, which lets the retry test tell a second print job
        // from an error left over from the first.
        ++opened;
        // A real PDF device, so painting runs as usual and the refusal comes from succeeded()
        // alone. A retry opens the same file name again.
        co_return std::make_unique<QPdfWriter>(m_folder + QStringLiteral("/refused.pdf"));
    }
    bool succeeded(const QPagedPaintDevice &) const override { return false; }
    int opened = 0;

private:
    QString m_folder;
};

} // namespace

class TestMemberCard : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;
    std::unique_ptr<QWidget> m_host;
    // Removed with its contents when the test object is destroyed. The tests that read back a list
    // of printed files use subfolders of their own.
    QTemporaryDir m_pdfDir;

    // The buttons of `result` in a shown window, as the home tab places them.
    QList<QWidget *> showButtons(const QJsonObject &result, std::function<void()> refresh = {})
    {
        // Replacing the host destroys the previous one with its buttons, so pointers from an
        // earlier call are dead after this. A test that needs the same buttons twice must keep one
        // list and not call showButtons() again.
        m_host = std::make_unique<QWidget>();
        m_host->resize(900, 700);
        auto *row = new QHBoxLayout(m_host.get());
        const QList<QWidget *> buttons =
            musteri::profileButtons(m_host.get(), result, std::move(refresh));
        // The layout takes the buttons over as children of the host and shows them in list order.
        for (QWidget *button : buttons)
            row->addWidget(button);
        m_host->show();
        return buttons;
    }

    // Builds the reply shape the panel reads, with the member under "bilgiler". The registry
    // number is derived from the id, "m1" giving "S-m1", so a printed text can be traced to one
    // member.
    static QJsonObject memberResult(const QString &id, const QString &name)
    {
        return {{QStringLiteral("bilgiler"),
                 QJsonObject{{QStringLiteral("objectId"), id},
                             {QStringLiteral("nameSurname"), name},
                             {QStringLiteral("gsmNo"), QStringLiteral("+905321234567")},
                             {QStringLiteral("sicilNo"), QString(QStringLiteral("S-") + id)}}}};
    }

    // Presses the print button and waits for the dialog's designs.
    core::FramedDialog *openCardDialog(const QList<QWidget *> &buttons)
    {
        // Relies on the print button being last in the list, which editButton() and the
        // contributed buttons test check. The list must not be empty.
        QTest::mouseClick(buttons.last(), Qt::LeftButton);
        core::FramedDialog *dialog = waitVisible<core::FramedDialog>({}, kLimit);
        // The dialog is visible before its designs have arrived, so waiting for visibility alone
        // would let a test look at an empty list.
        if (!dialog || !QTest::qWaitFor([dialog] { return !dialog->isLoading(); }, kLimit))
            return nullptr;
        return dialog;
    }

    static widget::SParseDropDown *designList(core::FramedDialog *dialog)
    {
        return dialog->findChild<widget::SParseDropDown *>(QStringLiteral("memberCardDesigns"));
    }

    static widget::PreviewDialog *preview(core::FramedDialog *dialog)
    {
        // Null while no design is selected, which the tests use together with promptShown() to
        // tell the two states of the dialog apart. Look it up again after a new choice instead of
        // keeping the pointer.
        return dialog->findChild<widget::PreviewDialog *>(QStringLiteral("memberCardPreview"));
    }

    static bool promptShown(core::FramedDialog *dialog)
    {
        auto *prompt = dialog->findChild<QLabel *>(QStringLiteral("memberCardPrompt"));
        // Compared through the language table, so the check does not depend on which language is
        // loaded.
        return prompt && prompt->text() == Lang::txt(QStringLiteral("bir_tasarim_secin"));
    }

    // Presses "yazdir" and waits for the loader dialog's outcome.
    static core::LoaderDialog *print(core::FramedDialog *dialog)
    {
        QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("memberCardPrint")),
                          Qt::LeftButton);
        // This takes a loader that is visible now, so one still closing from an earlier print
        // could be mistaken for the new one. Tests that go on after a print wait for the loader to
        // disappear first.
        core::LoaderDialog *loader = waitVisible<core::LoaderDialog>({}, kLimit);
        // Any end of the loading state will do. The caller checks whether it was success or error.
        if (!loader ||
            !QTest::qWaitFor(
                [loader] { return loader->state() != core::LoaderDialogState::loading; }, kLimit))
            return nullptr;
        return loader;
    }

    static bool closeDialog(core::FramedDialog *dialog)
    {
        dialog->reject();
        // The wait asks for any visible framed dialog instead of using `dialog`, so it holds even
        // if closing deletes that object.
        return QTest::qWaitFor([] { return !visible<core::FramedDialog>(); }, kLimit);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_pdfDir.isValid());
        // Started once for all tests, so whatever a test changes on the server lasts until
        // something undoes it, which is why cleanup() resets its test controls.
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void init()
    {
        // Signs in as an administrator before each test and each data row. editButton() then
        // replaces this with the staff of its row.
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .sharedServer = m_standin.get()}));
    }
    void cleanup()
    {
        // A test that failed halfway returns before closing its dialogs, so they are collected
        // here. They are only marked for deletion, and the event loop turn at the end carries it
        // out.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(widget))
                widget->deleteLater();
        m_host.reset();
        // The printer seam is global: without the reset the next test would print through this
        // test's printer.
        widget::PrintSeams::reset();
        // Cleared after the host is gone, so no widget built by a module's hook outlives the
        // module.
        core::AppContext::instance().extraModule.clear();
        m_app.reset();
        // An injected refusal that a failed test never used up would otherwise hit a request of
        // the next test.
        m_standin->server().resetTestControl();
        // A turn of the event loop: the dialogs let go above are deleted before the next test.
        QTest::qWait(0);
    }
    void cleanupTestCase() { m_standin.reset(); }

    void cardParameters_data();
    void cardParameters();
    void cardParameterOrder();
    void designDocuments();
    void editButton_data();
    void editButton();
    void contributedButtonsBetweenEditAndPrint();
    void cardPrintedAndDesignRemembered();
    void designsThatCannotBeUsed();
    void printerRefusalOffersRetry();
    void screenshots_data();
    void screenshots();
};

void TestMemberCard::cardParameters_data()
{
    QTest::addColumn<QJsonObject>("bilgiler");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("expected");

    QTest::newRow("an email custom field wins")
        << json(R"({"email": "ayse@ev.com", "customFields": {"email": "kart@kulup.com"}})")
        << "email"
        << "kart@kulup.com";
    QTest::newRow("the member's email otherwise")
        << json(R"({"email": "ayse@ev.com", "customFields": {"Okul": "Lise"}})") << "email"
        << "ayse@ev.com";
    // The parameter and the record field have different names: designs ask for "sicilId", the
    // record stores "sicilNo".
    QTest::newRow("sicilId from sicilNo") << json(R"({"sicilNo": "S-0042"})") << "sicilId"
                                          << "S-0042";
    QTest::newRow("missing trainer gives empty") << json(R"({})") << "antrenor"
                                                 << "";
    // A trainer may arrive as plain text instead of an expanded record. The text "Ali" is then not
    // taken for a name.
    QTest::newRow("trainer that is not a record gives empty")
        << json(R"({"antrenor": "Ali"})") << "antrenor"
        << "";
    QTest::newRow("trainer's name")
        << json(R"({"antrenor": {"nameSurname": "Ali Can", "objectId": "c1"}})") << "antrenor"
        << "Ali Can";
    QTest::newRow("missing referrer gives empty") << json(R"({"temsilci": {}})") << "referans"
                                                  << "";
    QTest::newRow("representative without a name gives empty")
        << json(R"({"temsilci": {"objectId": "t1"}})") << "temsilci"
        << "";
    QTest::newRow("profession's name") << json(R"({"meslek": {"name": "Mühendis"}})") << "meslek"
                                       << "Mühendis";
    QTest::newRow("date as the server sent it")
        << json(R"({"createdAt": "2025-03-07T09:15:00.000Z"})") << "createdAt"
        << "2025-03-07T09:15:00.000Z";
    // The number is larger than a 32-bit integer can hold, and a double formatted with QString's
    // default six digits would read 5.32123e+09. The row demands all ten digits.
    QTest::newRow("number as text") << json(R"({"gsmNo": 5321234567})") << "gsmNo"
                                    << "5321234567";
    // The expected text is compact JSON: the space after the colon in the input is gone in the
    // result.
    QTest::newRow("interview record as a whole")
        << json(R"({"gorusme": {"message": "Tekrar aranacak"}})") << "gorusme"
        << R"({"message":"Tekrar aranacak"})";
    QTest::newRow("interview empty text") << json(R"({"gorusme": ""})") << "gorusme"
                                          << "";
    // The key has to stay in the map although its value is null, because cardParameters() checks
    // for its presence before the value.
    QTest::newRow("null custom field gives empty")
        << json(R"({"customFields": {"Dolap": null}})") << "Dolap"
        << "";
    QTest::newRow("custom field number") << json(R"({"customFields": {"Dolap": 12}})") << "Dolap"
                                         << "12";
}

void TestMemberCard::cardParameters()
{
    QFETCH(QJsonObject, bilgiler);
    QFETCH(QString, parameter);
    QFETCH(QString, expected);
    const QHash<QString, QString> map = memberCardParameterMap(bilgiler);
    // Without this the rows that expect an empty text would pass for a parameter that is missing
    // altogether, since value() gives an empty string for an unknown key.
    QVERIFY2(map.contains(parameter), qPrintable(parameter));
    QCOMPARE(map.value(parameter), expected);
}

// The fixed parameters come first in their order; a custom field named like one takes its
// place instead of coming twice; other custom fields follow.
void TestMemberCard::cardParameterOrder()
{
    // Only the email is filled in this record, yet the 27 fixed names are expected all the same: a
    // parameter does not drop out because the member lacks the value.
    const musteri::MemberCardParameters parameters = memberCardParameters(
        json(R"({"email": "a@b.c", "customFields": {"email": "x@y.z", "Okul": "Lise"}})"));
    QStringList names;
    for (const auto &entry : parameters)
        names.append(entry.first);
    const QStringList fixed{"nameSurname",
                            "createdAt",
                            "gsmNo",
                            "birthday",
                            "adres",
                            "email",
                            "vatandaslikNo",
                            "yakiniAdi",
                            "yakiniTelefonNumarasi",
                            "yakiniAdi2",
                            "yakiniTelefonNumarasi2",
                            "kanGrubu",
                            "hedef",
                            "detay",
                            "antrenor",
                            "temsilci",
                            "referans",
                            "registerSource",
                            "registerDate",
                            "sozlesmeNo",
                            "sicilId",
                            "userOldId",
                            "uyari",
                            "gorusme",
                            "aboneAciklama",
                            "meslek",
                            "group"};
    // That makes 28 names, with "Okul" last. An email listed a second time as a custom field would
    // give 29 and fail here.
    QCOMPARE(names, fixed + QStringList{QStringLiteral("Okul")});
    QCOMPARE(parameters.at(5).second, QStringLiteral("x@y.z"));
}

// A design that breaks the form leaves the dialog without a model and with the reader's
// message; a readable one is filled with the member's values.
void TestMemberCard::designDocuments()
{
    musteri::MemberCardDialogState state;
    // Given before select(), since the model is checked straight after that call with no separate
    // filling step in between.
    state.parameters = {{QStringLiteral("nameSurname"), QStringLiteral("Ayşe")}};
    state.select(core::ServerRecord(QStringLiteral("CiktiTasarim"),
                                    json(R"({"objectId": "bozuk", "templateData": {"layers": [
            {"id": "a", "type": "text", "xMm": 1, "yMm": 1, "widthMm": 1, "heightMm": 1,
             "data": {"textAlign": 9}}]}})")));
    QVERIFY(!state.model);
    // Only the path to the bad value is compared, counted from layer 0. The reader's wording after
    // the colon is left free to change.
    QVERIFY2(state.designError.startsWith(QStringLiteral("layers[0].data.textAlign: ")),
             qPrintable(state.designError));
    // Selected on the same state on purpose: a good design after a bad one must bring a model and
    // also clear the old error, as the last check on designError shows.
    state.select(core::ServerRecord(QStringLiteral("CiktiTasarim"),
                                    json(R"({"objectId": "iyi", "templateData": {"layers": [
            {"id": "a", "type": "dynamic_text", "xMm": 1, "yMm": 1, "widthMm": 1, "heightMm": 1,
             "data": {"template": "{{nameSurname}}"}}]}})")));
    QVERIFY(state.model);
    // The cast is unchecked and rests on the document above giving its only layer the type
    // "dynamic_text".
    QCOMPARE(static_cast<const widget::DynamicTextLayer &>(*state.model->layers.at(0)).resolve(),
             QStringLiteral("Ayşe"));
    QVERIFY(state.designError.isEmpty());

    // The job name may become a file name: nothing of a path survives.
    TasarimModel named;
    named.name = QStringLiteral("../../etc/Üye Kartı");
    // Each dot and slash becomes one underscore: the six characters of "../../" give six, and the
    // slash after "etc" one more. The inner space and the Turkish letters stay.
    QCOMPARE(widget::BiletExporter::jobName(named), QStringLiteral("______etc_Üye Kartı"));
    named.name = QStringLiteral(" / ");
    // The outer spaces are trimmed and the slash is replaced, so the name does not end up empty.
    QCOMPARE(widget::BiletExporter::jobName(named), QStringLiteral("_"));
}

void TestMemberCard::editButton_data()
{
    QTest::addColumn<QJsonObject>("staff");
    // Permission and record are varied separately: a manager or a holder of the right loses the
    // button on an administrator's record, and only the administrator rows keep it there.
    QTest::addColumn<bool>("adminRecord");
    QTest::addColumn<bool>("shown");

    QTest::newRow("manager, ordinary member") << QJsonObject(Staff::manager()) << false << true;
    QTest::newRow("manager, administrator's record")
        << QJsonObject(Staff::manager()) << true << false;
    QTest::newRow("administrator, administrator's record")
        << QJsonObject(Staff::admin()) << true << true;
    QTest::newRow("administrator, ordinary member") << QJsonObject(Staff::admin()) << false << true;
    QTest::newRow("staff with musteriGuncelle")
        << QJsonObject(Staff().grant(QStringLiteral("musteri-musteriGuncelle"))) << false << true;
    QTest::newRow("staff with the module's full grant")
        << QJsonObject(Staff().grant(QStringLiteral("musteri-full"))) << false << true;
    QTest::newRow("staff with musteriGuncelle, administrator's record")
        << QJsonObject(Staff().grant(QStringLiteral("musteri-musteriGuncelle"))) << true << false;
    // The key granted here belongs to the same module but to another action, so a right to add
    // members must not open editing.
    QTest::newRow("staff without the key")
        << QJsonObject(Staff().grant(QStringLiteral("musteri-musteriEkle"))) << false << false;
}

// The edit button follows the permission and the member's administrator flag; the print
// button is always there, last.
void TestMemberCard::editButton()
{
    QFETCH(QJsonObject, staff);
    QFETCH(bool, adminRecord);
    QFETCH(bool, shown);
    testsupport::signInLocally(staff);
    QJsonObject result = memberResult(QStringLiteral("m1"), QStringLiteral("Ayşe"));
    QJsonObject bilgiler = result.value(QStringLiteral("bilgiler")).toObject();
    // The flag is added only when set, so the other rows also cover a record without the field.
    if (adminRecord)
        bilgiler.insert(QStringLiteral("isAdmin"), true);
    // toObject() returned a copy, so the changed record has to be put back into the reply.
    result.insert(QStringLiteral("bilgiler"), bilgiler);

    const QList<QWidget *> buttons = showButtons(result);
    QStringList expected;
    if (shown)
        expected.append(QStringLiteral("profileEditButton"));
    expected.append(QStringLiteral("profilePrintButton"));
    QCOMPARE(objectNames(buttons), expected);
    auto *print = qobject_cast<widget::SButton *>(buttons.last());
    QVERIFY(print);
}

// Other modules' buttons come between edit and print, in module order; they receive the
// member and the reply, and their callback reloads the tab.
void TestMemberCard::contributedButtonsBetweenEditAndPrint()
{
    auto &modules = core::AppContext::instance().extraModule;
    modules.push_back(std::make_unique<CardHookModule>(
        QStringLiteral("first"), QStringList{QStringLiteral("firstA"), QStringLiteral("firstB")}));
    modules.push_back(std::make_unique<CardHookModule>(QStringLiteral("second"),
                                                       QStringList{QStringLiteral("secondA")}));
    // The list owns the module and this pointer only looks at it. It is valid until cleanup()
    // clears the list.
    const auto *first = static_cast<CardHookModule *>(modules.front().get());

    int refreshed = 0;
    QJsonObject result = memberResult(QStringLiteral("m7"), QStringLiteral("Ayşe"));
    // Placed beside "bilgiler" and not inside it, to show that the hook gets the whole reply under
    // "data" and not just the member.
    result.insert(QStringLiteral("finans"), QJsonObject{{QStringLiteral("balance"), 12}});
    const QList<QWidget *> buttons = showButtons(result, [&refreshed] { ++refreshed; });
    QCOMPARE(objectNames(buttons), (QStringList{"profileEditButton", "firstA", "firstB", "secondA",
                                                "profilePrintButton"}));

    QCOMPARE(first->received.value(QStringLiteral("userId")).toString(), QStringLiteral("m7"));
    const QVariantMap user = first->received.value(QStringLiteral("user")).toMap();
    QCOMPARE(user.value(QStringLiteral("objectId")).toString(), QStringLiteral("m7"));
    // memberResult() sets no class name, so the panel must have added it to the member it hands
    // over.
    QCOMPARE(user.value(QStringLiteral("__className")).toString(), QStringLiteral("_User"));
    const QVariantMap data = first->received.value(QStringLiteral("data")).toMap();
    QCOMPARE(data.value(QStringLiteral("finans")).toMap().value(QStringLiteral("balance")).toInt(),
             12);

    // Index 3 is "secondA": edit, firstA and firstB come before it. Its click reaches the refresh
    // function only through the callback the panel passed to the hook.
    QTest::mouseClick(buttons.at(3), Qt::LeftButton);
    QCOMPARE(refreshed, 1);
}

// The card is printed on the chosen design into a PDF holding the member's card; the design is
// remembered and the next member's card opens on it.
void TestMemberCard::cardPrintedAndDesignRemembered()
{
    const QString folder = m_pdfDir.filePath(QStringLiteral("cards"));
    // Shared with the seam, so the test can still read the list of printed files through its own
    // pointer.
    auto printer = std::make_shared<widget::PdfFileDocumentPrinter>(folder);
    widget::PrintSeams::setPrinter(printer);
    // The remembered design outlives a dialog, so each test that opens one sets it first. An empty
    // id means none, and the dialog must then open on the prompt.
    musteri::rememberCardDesign(QString());

    core::FramedDialog *dialog = openCardDialog(
        showButtons(memberResult(QStringLiteral("m1"), QStringLiteral("Zeynep Kaya"))));
    QVERIFY(dialog);
    QVERIFY(promptShown(dialog));
    QVERIFY(!preview(dialog));
    widget::SParseDropDown *designs = designList(dialog);
    QVERIFY(designs);
    // Only the designs staff print on, by name; no entry stands for all of them.
    QCOMPARE(designs->offeredValues(), (QStringList{kMemberCardDesign, kPlainDesign}));

    // Emits the drop-down's own signal in place of a click through its popup. The choice is
    // expected to be remembered at once, while the preview may take a moment and is waited for.
    emit designs->button()->activated(0);
    QCOMPARE(musteri::rememberedCardDesign(), kMemberCardDesign);
    QTRY_VERIFY_WITH_TIMEOUT(preview(dialog), kLimit);
    QVERIFY(preview(dialog)->isEmbedded());
    QVERIFY(preview(dialog)->shownTexts().contains(QStringLiteral("Zeynep Kaya")));
    QVERIFY(preview(dialog)->shownTexts().contains(QStringLiteral("Sicil: S-m1")));
    // The seeded card holds every layer kind and an Arabic name.
    QSet<QString> kinds;
    bool arabic = false;
    for (const widget::LayerPtr &layer : preview(dialog)->design().layers) {
        kinds.insert(layer->type());
        if (const auto *text = dynamic_cast<const widget::TextLayer *>(layer.get()))
            arabic = arabic || text->text.isRightToLeft();
    }
    QCOMPARE(kinds, (QSet<QString>{"text", "dynamic_text", "image", "qr", "barcode", "shape"}));
    QVERIFY(arabic);

    core::LoaderDialog *loader = print(dialog);
    QVERIFY(loader);
    QCOMPARE(loader->state(), core::LoaderDialogState::success);
    QCOMPARE(printer->files().size(), 1);
    // Taken as a value while the dialog is open, because it is compared again after that dialog
    // has closed and another member's card has been printed.
    const widget::TasarimModel firstDesign = preview(dialog)->design();
    QVERIFY(printedAs(printer->files().first(), firstDesign));
    // The print dialog stays open for another copy.
    QTRY_VERIFY_WITH_TIMEOUT(!visible<core::LoaderDialog>(), kLimit);
    QVERIFY(dialog->isVisible());
    QVERIFY(closeDialog(dialog));

    // Another member: the remembered design is selected at once.
    dialog = openCardDialog(
        showButtons(memberResult(QStringLiteral("m2"), QStringLiteral("Mehmet Demir"))));
    QVERIFY(dialog);
    // No wait is needed here: openCardDialog() returns after loading has ended, and by then the
    // remembered design must already be selected.
    QVERIFY(preview(dialog));
    QVERIFY(preview(dialog)->shownTexts().contains(QStringLiteral("Mehmet Demir")));
    QCOMPARE(designList(dialog)->button()->currentIndex(), 0);
    loader = print(dialog);
    QVERIFY(loader);
    QCOMPARE(loader->state(), core::LoaderDialogState::success);
    QCOMPARE(printer->files().size(), 2);
    QVERIFY(printedAs(printer->files().at(1), preview(dialog)->design()));
    // The counter-check: the second card must differ from the first member's, which shows that
    // printedAs() can tell two cards on the same design apart.
    QVERIFY(!printedAs(printer->files().at(1), firstDesign));

    // Choosing another design takes effect and is remembered as well.
    emit designList(dialog)->button()->activated(1);
    QCOMPARE(musteri::rememberedCardDesign(), kPlainDesign);
    // A preview of the earlier design is already there, so its mere presence proves nothing and
    // the wait has to look at the design's id.
    QTRY_VERIFY_WITH_TIMEOUT(preview(dialog) && preview(dialog)->design().id == kPlainDesign,
                             kLimit);
    QTRY_VERIFY_WITH_TIMEOUT(!visible<core::LoaderDialog>(), kLimit);
    QVERIFY(closeDialog(dialog));
}

// A design list that cannot be loaded and a remembered design that is gone both leave the
// dialog asking for a design; printing then fails with its reason, and nothing is printed.
void TestMemberCard::designsThatCannotBeUsed()
{
    auto printer =
        std::make_shared<widget::PdfFileDocumentPrinter>(m_pdfDir.filePath(QStringLiteral("none")));
    widget::PrintSeams::setPrinter(printer);
    // Set to a design that does exist, so the missing selection below can only come from the
    // failed load.
    musteri::rememberCardDesign(kMemberCardDesign);

    standin::Injection refusal;
    refusal.method = "GET";
    refusal.path = QStringLiteral("/api/") + kDemo + QStringLiteral("/sistem/cikti-tasarim-liste");
    refusal.status = 500;
    // Only the first load is refused. The second dialog in this test gets the real list and so
    // tests the other case, a remembered id that the list lacks.
    refusal.times = 1;
    m_standin->server().inject(refusal);
    const QList<QWidget *> buttons =
        showButtons(memberResult(QStringLiteral("m3"), QStringLiteral("Can Öz")));
    core::FramedDialog *dialog = openCardDialog(buttons);
    QVERIFY(dialog);
    QVERIFY(promptShown(dialog));
    QVERIFY(designList(dialog)->offeredValues().isEmpty());
    // The failed load forgets nothing.
    QCOMPARE(musteri::rememberedCardDesign(), kMemberCardDesign);

    core::LoaderDialog *loader = print(dialog);
    QVERIFY(loader);
    QCOMPARE(loader->state(), core::LoaderDialogState::error);
    QCOMPARE(loader->errorText(), Lang::txt(QStringLiteral("yazdirilacak_tasarim_yok")));
    // An empty text means the check found nothing wrong, and otherwise the text itself is the
    // failure message.
    QVERIFY2(testsupport::failureShown(loader).isEmpty(),
             qPrintable(testsupport::failureShown(loader)));
    QVERIFY(printer->files().isEmpty());
    loader->closeButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!visible<core::LoaderDialog>(), kLimit);
    QVERIFY(closeDialog(dialog));

    musteri::rememberCardDesign(QStringLiteral("silinmisTasarim"));
    dialog = openCardDialog(buttons);
    QVERIFY(dialog);
    QVERIFY(promptShown(dialog));
    // Two designs prove that the list did load this time, so index -1 comes from the unknown id
    // alone. The dialog does not fall back to the first design.
    QCOMPARE(designList(dialog)->offeredValues().size(), 2);
    QCOMPARE(designList(dialog)->button()->currentIndex(), -1);
    QVERIFY(closeDialog(dialog));
}

// A printer that refuses the job gives "cikti_basarisiz_oldu" with a retry, which prints again.
void TestMemberCard::printerRefusalOffersRetry()
{
    auto printer = std::make_shared<RefusingPrinter>(m_pdfDir.path());
    widget::PrintSeams::setPrinter(printer);
    musteri::rememberCardDesign(kPlainDesign);
    core::FramedDialog *dialog =
        openCardDialog(showButtons(memberResult(QStringLiteral("m4"), QStringLiteral("Ece"))));
    QVERIFY(dialog);
    QVERIFY(preview(dialog));
    core::LoaderDialog *loader = print(dialog);
    QVERIFY(loader);
    QCOMPARE(loader->state(), core::LoaderDialogState::error);
    QCOMPARE(loader->errorText(), Lang::txt(QStringLiteral("cikti_basarisiz_oldu")));
    QCOMPARE(printer->opened, 1);
    loader->retryButton()->click();
    // The state is still "error" from the first attempt right after the click, so checking it
    // alone could pass before the retry has run. The second open() is awaited first, then the new
    // outcome.
    QTRY_COMPARE_WITH_TIMEOUT(printer->opened, 2, kLimit);
    QTRY_COMPARE_WITH_TIMEOUT(loader->state(), core::LoaderDialogState::error, kLimit);
    loader->closeButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!visible<core::LoaderDialog>(), kLimit);
    QVERIFY(dialog->isVisible());
    QVERIFY(closeDialog(dialog));
}

void TestMemberCard::screenshots_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    QTest::newRow("tr 1366x768") << QStringLiteral("tr") << QSize(1366, 768);
    QTest::newRow("tr 700x900") << QStringLiteral("tr") << QSize(700, 900);
    QTest::newRow("ar 1366x768") << QStringLiteral("ar") << QSize(1366, 768);
}

// The print dialog as the user sees it, written where STRAVON_CARD_SHOTS points.
void TestMemberCard::screenshots()
{
    QFETCH(QString, language);
    QFETCH(QSize, size);
    const QString folder = qEnvironmentVariable("STRAVON_CARD_SHOTS");
    // Skips before the language, the layout direction or the remembered design is touched, so an
    // ordinary run leaves them as they were.
    if (folder.isEmpty())
        QSKIP("STRAVON_CARD_SHOTS is not set");
    QVERIFY(Lang::load(language));
    QApplication::setLayoutDirection(language == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
    musteri::rememberCardDesign(kMemberCardDesign);
    QJsonObject result = memberResult(QStringLiteral("m9"), QStringLiteral("Zeynep Kaya"));
    QJsonObject bilgiler = result.value(QStringLiteral("bilgiler")).toObject();
    bilgiler.insert(QStringLiteral("kanGrubu"), QStringLiteral("A Rh+"));
    bilgiler.insert(QStringLiteral("registerDate"), QStringLiteral("2025-03-07"));
    bilgiler.insert(QStringLiteral("antrenor"),
                    QJsonObject{{QStringLiteral("nameSurname"), QStringLiteral("Ali Can")}});
    result.insert(QStringLiteral("bilgiler"), bilgiler);
    const QList<QWidget *> buttons = showButtons(result);
    // Overrides the fixed size from showButtons(). The window must be exposed at the row's size
    // before it is grabbed.
    m_host->resize(size);
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    QDir().mkpath(folder);
    // For the folder "shots" the first row gives "shots/card-tr-1366x768", and the three pictures
    // add "-buttons.png", "-dialog.png" and "-empty.png".
    const QString stem = QStringLiteral("%1/card-%2-%3x%4")
                             .arg(folder, language)
                             .arg(size.width())
                             .arg(size.height());
    QVERIFY(m_host->grab().save(stem + QStringLiteral("-buttons.png")));
    core::FramedDialog *dialog = openCardDialog(buttons);
    QVERIFY(dialog);
    QVERIFY(preview(dialog));
    QVERIFY(laidOut(dialog));
    QVERIFY(dialog->grab().save(stem + QStringLiteral("-dialog.png")));
    // Forgetting the design affects the next dialog, which opens without a selection and gives the
    // "-empty" picture.
    musteri::rememberCardDesign(QString());
    QVERIFY(closeDialog(dialog));
    dialog = openCardDialog(buttons);
    QVERIFY(dialog);
    QVERIFY(laidOut(dialog));
    QVERIFY(dialog->grab().save(stem + QStringLiteral("-empty.png")));
    QVERIFY(closeDialog(dialog));
    // The direction belongs to the whole application, so the Arabic row would otherwise leave it
    // right to left.
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

QTEST_MAIN(TestMemberCard)
#include "tst_member_card.moc"
