// The international phone field: how a stored phone text is taken apart and put together, and
// the field a user types into (country picker, bound text, invalid-number message).
#include "theme_fixture.h"
#include "widget/input/phone_input.h"
#include "widget/input/phone_text.h"
#include "widget/model/text_controller.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <optional>
#include <phonenumbers/phonenumberutil.h>

using namespace widget;

// Checks the phone text in two layers. The free functions are tested first: splitStoredPhone takes
// a text apart into region and national part, composeStoredPhone joins them again, and
// isPossibleNumberFor judges the result. Then a PhoneInput is driven by keys and mouse, with a
// TextController holding the stored text. Data flows both ways there: typing or choosing a country
// writes to the controller, and a text set on the controller moves the country and the shown
// number. Each test runs with a fresh theme fixture.
class TestPhoneInput : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each test function, and for table tests around
    // each row. The theme therefore exists before a test creates widgets and goes away after the
    // test's local widgets are destroyed.
    void init() { m_theme.emplace(); }
    void cleanup() { m_theme.reset(); }

    // ---- the stored text ----------------------------------------------------------------

    void splitStoredPhone_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("defaultRegion");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("national");

        const QString tr = QStringLiteral("TR");
        QTest::newRow("turkish mobile") << "+905321234567" << tr << "TR"
                                        << "5321234567";
        QTest::newRow("german fixed line") << "+4930123456" << tr << "DE"
                                           << "30123456";
        QTest::newRow("blanks after the code are dropped, the rest kept")
            << "+44 20 7946 0958" << tr << "GB"
            << "20 7946 0958";
        // The separator directly after the code is dropped, while the dashes inside the number
        // stay.
        QTest::newRow("dash after the code") << "+90-532-123-45-67" << tr << "TR"
                                             << "532-123-45-67";
        // The code alone is enough to fix the region. The national part is then empty.
        QTest::newRow("bare dial code") << "+90" << tr << "TR"
                                        << "";
        // "+90" inside a foreign number is part of that number, never cut out.
        QTest::newRow("+90 inside a german mobile") << "+4915190123456" << tr << "DE"
                                                    << "15190123456";
        QTest::newRow("90 inside a german fixed line") << "+49 30 901820" << tr << "DE"
                                                       << "30 901820";
        QTest::newRow("+90 later in a national text") << "0532 +90 1234" << tr << "TR"
                                                      << "0532 +90 1234";
        // +1 is shared: the number's own country first, then the default, then the main one.
        QTest::newRow("+1 toronto number") << "+14165550123" << tr << "CA"
                                           << "4165550123";
        QTest::newRow("+1 new york number") << "+12125550123" << tr << "US"
                                            << "2125550123";
        // The digits 000 match no area, so the number cannot name its own country. The default CA
        // has the code +1 as well and is taken.
        QTest::newRow("+1 unknown area, default shares the code") << "+1000"
                                                                  << "CA"
                                                                  << "CA"
                                                                  << "000";
        // The same text with TR as default: Turkey has +90, not +1, so the main country of the
        // code, US, is used.
        QTest::newRow("+1 unknown area, default does not share") << "+1000" << tr << "US"
                                                                 << "000";
        // Kazakhstan shares +7 with Russia. Here the digits after the code decide, and the default
        // plays no part.
        QTest::newRow("+7 almaty number") << "+77272501234" << tr << "KZ"
                                          << "7272501234";
        // A single digit is too little to tell the +44 regions apart. Jersey shares the code, so
        // the default wins over GB.
        QTest::newRow("+44 default shares it") << "+44 1"
                                               << "JE"
                                               << "JE"
                                               << "1";
        QTest::newRow("national only") << "5321234567" << tr << "TR"
                                       << "5321234567";
        QTest::newRow("national only, other default") << "30123456"
                                                      << "DE"
                                                      << "DE"
                                                      << "30123456";
        // Only a leading plus marks a dial code. With 00 in front the whole text stays the
        // national part, under the default region.
        QTest::newRow("00 is not a dial code") << "00905321234567" << tr << "TR"
                                               << "00905321234567";
        QTest::newRow("empty") << "" << tr << "TR"
                               << "";
        // From here on a plus is present but no usable code follows. The text is then kept whole,
        // plus included, so that nothing the user stored is lost.
        QTest::newRow("plus alone") << "+" << tr << "TR"
                                    << "+";
        QTest::newRow("unassigned code") << "+999999" << tr << "TR"
                                         << "+999999";
        // The code 800 is assigned, but to international freephone numbers and not to a country,
        // so there is no region to pick.
        QTest::newRow("non-geographic code") << "+80012345678" << tr << "TR"
                                             << "+80012345678";
        QTest::newRow("leading zero is no part of a code") << "+0930123456" << tr << "TR"
                                                           << "+0930123456";
        // The digits of the code must follow the plus directly. Blanks are dropped after the code,
        // not before it.
        QTest::newRow("blank between + and code") << "+ 90532" << tr << "TR"
                                                  << "+ 90532";
    }

    void splitStoredPhone()
    {
        QFETCH(QString, stored);
        QFETCH(QString, defaultRegion);
        QFETCH(QString, region);
        QFETCH(QString, national);
        // The qualifier is needed: inside the class the plain name finds the test slot of the same
        // name, which hides the free function.
        const StoredPhone phone = widget::splitStoredPhone(stored, defaultRegion);
        QCOMPARE(phone.region, region);
        QCOMPARE(phone.national, national);
    }

    void dialCodeAndCompose()
    {
        QCOMPARE(dialCodeFor(QStringLiteral("TR")), QStringLiteral("+90"));
        // The region code is accepted in lower case too.
        QCOMPARE(dialCodeFor(QStringLiteral("tr")), QStringLiteral("+90"));
        QCOMPARE(dialCodeFor(QStringLiteral("CA")), QStringLiteral("+1"));
        QCOMPARE(dialCodeFor(QStringLiteral("AZ")), QStringLiteral("+994"));
        // An unknown or empty region gives an empty string, not a lone plus.
        QCOMPARE(dialCodeFor(QStringLiteral("XX")), QString());
        QCOMPARE(dialCodeFor(QString()), QString());

        // As typed: blanks and a trunk "0" stay.
        QCOMPARE(composeStoredPhone(QStringLiteral("TR"), QStringLiteral("532 123 45 67")),
                 QStringLiteral("+90532 123 45 67"));
        QCOMPARE(composeStoredPhone(QStringLiteral("DE"), QStringLiteral("030123456")),
                 QStringLiteral("+49030123456"));
        // An emptied field clears the phone instead of storing a bare "+90".
        QCOMPARE(composeStoredPhone(QStringLiteral("TR"), QString()), QString());
        // A national part made of blanks alone counts as empty.
        QCOMPARE(composeStoredPhone(QStringLiteral("TR"), QStringLiteral("  ")), QString());
    }

    void possibleNumber_data()
    {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("national");
        QTest::addColumn<bool>("possible");
        QTest::newRow("turkish mobile") << "TR"
                                        << "5321234567" << true;
        QTest::newRow("turkish mobile with blanks") << "TR"
                                                    << "532 123 45 67" << true;
        // Six digits, where a Turkish number has ten.
        QTest::newRow("too short for turkey") << "TR"
                                              << "532123" << false;
        QTest::newRow("too long for turkey") << "TR"
                                             << "53212345678901" << false;
        // Twelve digits with the 90 in front. The country is already chosen by the region, so a
        // repeated dial code is not quietly removed but makes the number invalid.
        QTest::newRow("dial code typed again") << "TR"
                                               << "905321234567" << false;
        QTest::newRow("german fixed line") << "DE"
                                           << "30123456" << true;
        QTest::newRow("british with blanks") << "GB"
                                             << "20 7946 0958" << true;
        // Phone number libraries can read letters as keypad digits. Here they make the number
        // impossible.
        QTest::newRow("letters") << "TR"
                                 << "532abc4567" << false;
        // Possible as a German number, but the question is whether it fits the given region. The
        // next row asks the same with 00, the international prefix dialled in Turkey.
        QTest::newRow("another country's number") << "TR"
                                                  << "+4930123456" << false;
        QTest::newRow("international prefix to another country") << "TR"
                                                                 << "004930123456" << false;
        QTest::newRow("unknown region") << "XX"
                                        << "5321234567" << false;
        // Not possible according to this function. The field treats empty text separately and
        // shows no message for it.
        QTest::newRow("empty") << "TR"
                               << "" << false;
    }

    void possibleNumber()
    {
        QFETCH(QString, region);
        QFETCH(QString, national);
        QFETCH(bool, possible);
        QCOMPARE(isPossibleNumberFor(region, national), possible);
    }

    void everyCountrysExampleMobileIsPossible()
    {
        // The length test must accept a real mobile number of every country in the picker.
        const auto &util = *i18n::phonenumbers::PhoneNumberUtil::GetInstance();
        int checked = 0;
        for (const PhoneCountry &country : phoneCountries()) {
            i18n::phonenumbers::PhoneNumber example;
            // Returns false where the library has no mobile example for the region. Such countries
            // are skipped.
            if (!util.GetExampleNumberForType(country.region.toStdString(),
                                              i18n::phonenumbers::PhoneNumberUtil::MOBILE,
                                              &example))
                continue;
            std::string significant;
            // Gives the number without its country code but with any leading zeros that belong to
            // it, which is what a user would type into the field.
            util.GetNationalSignificantNumber(example, &significant);
            const QString national = QString::fromStdString(significant);
            QVERIFY2(isPossibleNumberFor(country.region, national),
                     qPrintable(country.region + u' ' + national));
            // The way back: joined to a stored text and taken apart again, the national digits
            // must be unchanged.
            const StoredPhone split = widget::splitStoredPhone(
                composeStoredPhone(country.region, national), QStringLiteral("TR"));
            QCOMPARE(split.national, national);
            // Compares the dial codes, not the regions. Where several countries share a code, such
            // as +1 or +44, the split may name another one of them.
            QCOMPARE(dialCodeFor(split.region), country.dialCode);
            ++checked;
        }
        // Guards against a loop that passes because nearly every country was skipped.
        QVERIFY(checked > 200);
    }

    void countryList()
    {
        const QList<PhoneCountry> &countries = phoneCountries();
        QVERIFY(countries.size() > 200);
        const auto turkey = std::find_if(countries.begin(), countries.end(),
                                         [](const PhoneCountry &c) { return c.region == u"TR"; });
        QVERIFY(turkey != countries.end());
        QCOMPARE(turkey->dialCode, QStringLiteral("+90"));
        // A flag is written as two regional indicator symbols, one for each letter of the region
        // code, here T and R.
        QCOMPARE(turkey->flag, QString::fromUcs4(U"\U0001F1F9\U0001F1F7"));
        QVERIFY(!turkey->name.isEmpty() && turkey->name != u"TR");
        // Whatever the picker offers must also be accepted as a region elsewhere.
        for (const PhoneCountry &country : countries)
            QVERIFY2(isSupportedPhoneRegion(country.region), qPrintable(country.region));
    }

    // ---- the field -----------------------------------------------------------------------

    void typingStoresDialCodeAndDigits()
    {
        // The controller is passed in as a pointer and not handed over. It is declared before the
        // field so that it is destroyed after it.
        TextController controller;
        PhoneInput input(&controller);
        QSignalSpy changed(&input, &PhoneInput::changed);
        // Turkey is the region when the constructor gets none.
        QCOMPARE(input.region(), QStringLiteral("TR"));
        QTest::keyClicks(input.numberEdit(), QStringLiteral("5321234567"));
        QCOMPARE(controller.text(), QStringLiteral("+905321234567"));
        // Ten keys, ten signals: one for each change of the text, not one at the end of the input.
        QCOMPARE(changed.count(), 10);
        QVERIFY(!input.isErrorShown());

        // Nothing is normalised: blanks typed are stored.
        input.numberEdit()->clear();
        QTest::keyClicks(input.numberEdit(), QStringLiteral("532 123"));
        QCOMPARE(controller.text(), QStringLiteral("+90532 123"));

        // Emptying the field empties the stored phone.
        input.numberEdit()->selectAll();
        QTest::keyClick(input.numberEdit(), Qt::Key_Backspace);
        QCOMPARE(controller.text(), QString());
    }

    void choosingCountryChangesPrefix()
    {
        TextController controller;
        PhoneInput input(&controller, QStringLiteral("TR"));
        // Eight digits that fit a German fixed line. Only the prefix should differ once Germany
        // has been chosen.
        QTest::keyClicks(input.numberEdit(), QStringLiteral("30123456"));
        QCOMPARE(controller.text(), QStringLiteral("+9030123456"));

        QTest::mouseClick(input.countryButton(), Qt::LeftButton);
        PhoneCountryPicker *picker = input.countryPicker();
        QVERIFY(picker);
        QCOMPARE(picker->searchField()->placeholderText(), QStringLiteral("Search country"));
        // The search finds by name, region code and dial code.
        QTest::keyClicks(picker->searchField(), QStringLiteral("germ"));
        // Compared with the complete list: the four letters must leave Germany as the only match.
        QCOMPARE(picker->shownRegions(), QStringList{QStringLiteral("DE")});
        picker->searchField()->clear();
        QTest::keyClicks(picker->searchField(), QStringLiteral("+44"));
        // Several regions share +44, so the test asks whether GB is among the matches and TR is
        // not.
        QVERIFY(picker->shownRegions().contains(QStringLiteral("GB")));
        QVERIFY(!picker->shownRegions().contains(QStringLiteral("TR")));
        picker->searchField()->clear();
        QTest::keyClicks(picker->searchField(), QStringLiteral("Germany"));
        // Created after the digits were typed, so it counts the choice of the country alone.
        QSignalSpy changed(&input, &PhoneInput::changed);
        // Return takes the match without an arrow key first.
        QTest::keyClick(picker->searchField(), Qt::Key_Return);

        QCOMPARE(input.region(), QStringLiteral("DE"));
        QCOMPARE(controller.text(), QStringLiteral("+4930123456"));
        QCOMPARE(changed.count(), 1);
        QVERIFY(input.countryButton()->text().contains(QStringLiteral("+49")));
        // Null means that no picker is open. Polled, as the picker may go away only after control
        // returns to the event loop.
        QTRY_VERIFY(!input.countryPicker());

        // Changing the country of an empty field stores nothing.
        input.numberEdit()->selectAll();
        QTest::keyClick(input.numberEdit(), Qt::Key_Backspace);
        QCOMPARE(controller.text(), QString());
        // Also checks that a lower-case region is accepted and reported in upper case. With no
        // digits typed, +44 alone must not reach the controller.
        input.selectRegion(QStringLiteral("gb"));
        QCOMPARE(input.region(), QStringLiteral("GB"));
        QCOMPARE(controller.text(), QString());
    }

    void clickingACountryChoosesItOnce()
    {
        TextController controller;
        PhoneInput input(&controller);
        QTest::keyClicks(input.numberEdit(), QStringLiteral("5321234567"));
        PhoneCountryPicker *picker = input.openCountryPicker();
        QTest::keyClicks(picker->searchField(), QStringLiteral("+994"));
        QCOMPARE(picker->shownRegions(), QStringList{QStringLiteral("AZ")});
        QListView *list = picker->countryList();
        // The filter has left one row, so row 0 is Azerbaijan.
        const QRect row = list->visualRect(list->model()->index(0, 0));
        QSignalSpy changed(&input, &PhoneInput::changed);
        // Item views receive mouse events on their viewport, and visualRect gives coordinates in
        // that same viewport.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        // A user's double click arrives as a click followed by a double click. The first has
        // already made the choice, so the second must not report another. The list is still used
        // here, so the picker must not be destroyed within the first click.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(input.region(), QStringLiteral("AZ"));
        // The typed digits are kept as they are and only the prefix changes from +90 to +994.
        QCOMPARE(controller.text(), QStringLiteral("+9945321234567"));
    }

    void startsFromStoredText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("defaultRegion");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("shown");
        QTest::newRow("turkish") << "+905321234567"
                                 << "TR"
                                 << "TR"
                                 << "5321234567";
        QTest::newRow("german number in a turkish club") << "+4930123456"
                                                         << "TR"
                                                         << "DE"
                                                         << "30123456";
        QTest::newRow("+90 inside a german mobile stays") << "+4915190123456"
                                                          << "TR"
                                                          << "DE"
                                                          << "15190123456";
        // The text names no country, so the default alone decides. AZ is used to tell this apart
        // from a fixed fallback to Turkey.
        QTest::newRow("no dial code: the default country") << "5321234567"
                                                           << "AZ"
                                                           << "AZ"
                                                           << "5321234567";
        // XX is no supported region, and the field must not start without a country.
        QTest::newRow("unknown default falls back to turkey") << ""
                                                              << "XX"
                                                              << "TR"
                                                              << "";
    }

    void startsFromStoredText()
    {
        QFETCH(QString, stored);
        QFETCH(QString, defaultRegion);
        QFETCH(QString, region);
        QFETCH(QString, shown);
        // The controller has its text before the field exists, so the constructor itself has to
        // read it.
        TextController controller(stored);
        PhoneInput input(&controller, defaultRegion);
        QCOMPARE(input.region(), region);
        QCOMPARE(input.numberEdit()->text(), shown);
        // Showing a stored phone does not rewrite it.
        QCOMPARE(controller.text(), stored);
        QVERIFY(!input.isErrorShown());
    }

    void foreignNumberEditedKeepsItsCountry()
    {
        TextController controller(QStringLiteral("+4915190123456"));
        PhoneInput input(&controller);
        // Backspace removes the character before the cursor, so the cursor is put at the end
        // first. The last 6 goes, and the rest is joined to +49 again, not to the default +90.
        input.numberEdit()->setCursorPosition(input.numberEdit()->text().size());
        QTest::keyClick(input.numberEdit(), Qt::Key_Backspace);
        QCOMPARE(controller.text(), QStringLiteral("+491519012345"));
    }

    void pastedInternationalNumberMovesPicker()
    {
        TextController controller;
        PhoneInput input(&controller);
        // Sent key by key, so + and +4 come first and are no complete German code yet. They must
        // not be lost on the way to +49, and the digits after it have to land behind the ones
        // already shown.
        QTest::keyClicks(input.numberEdit(), QStringLiteral("+4930123456"));
        QCOMPARE(input.region(), QStringLiteral("DE"));
        QCOMPARE(input.numberEdit()->text(), QStringLiteral("30123456"));
        QCOMPARE(controller.text(), QStringLiteral("+4930123456"));
    }

    void textSetFromOutsideIsShown()
    {
        TextController controller(QStringLiteral("+905321234567"));
        PhoneInput input(&controller);
        // The opposite direction: the field follows the controller, in its number and in its
        // country.
        controller.setText(QStringLiteral("+4930123456"));
        QCOMPARE(input.region(), QStringLiteral("DE"));
        QCOMPARE(input.numberEdit()->text(), QStringLiteral("30123456"));
        controller.clear();
        QCOMPARE(input.numberEdit()->text(), QString());
        // Clearing from outside also returns to the default region. Germany does not stay
        // selected.
        QCOMPARE(input.region(), QStringLiteral("TR"));
    }

    void invalidNumberMessage()
    {
        TextController controller(QStringLiteral("+90532"));
        PhoneInput input(&controller);
        // A label counts as visible only when its parents are shown, so the later isVisible check
        // needs this.
        input.show();
        // A stored number is not judged before the user types.
        QVERIFY(!input.isErrorShown());

        input.numberEdit()->clear();
        // Three digits are too few for Turkey. Now that they have been typed, the message appears.
        QTest::keyClicks(input.numberEdit(), QStringLiteral("532"));
        QVERIFY(input.isErrorShown());
        QVERIFY(input.errorLabel()->isVisible());
        QCOMPARE(input.errorLabel()->text(), QStringLiteral("Invalid Mobile Number"));
        // The message never blocks: the text is stored all the same.
        QCOMPARE(controller.text(), QStringLiteral("+90532"));

        // Completes the number to the ten digits 5321234567, and the message goes away without
        // leaving the field.
        QTest::keyClicks(input.numberEdit(), QStringLiteral("1234567"));
        QVERIFY(!input.isErrorShown());

        // Eleven digits are too many for Turkey but fine for Germany.
        QTest::keyClicks(input.numberEdit(), QStringLiteral("8"));
        QVERIFY(input.isErrorShown());
        // No key is pressed here: the change of country alone has the same digits judged again.
        input.selectRegion(QStringLiteral("DE"));
        QVERIFY(!input.isErrorShown());
        QCOMPARE(controller.text(), QStringLiteral("+4953212345678"));

        // An empty field is no mistake, although isPossibleNumberFor returns false for empty text.
        input.numberEdit()->selectAll();
        QTest::keyClick(input.numberEdit(), Qt::Key_Backspace);
        QVERIFY(!input.isErrorShown());
    }

    void rightToLeftKeepsNumberLeftToRight()
    {
        QWidget window;
        window.setLayoutDirection(Qt::RightToLeft);
        TextController controller(QStringLiteral("+905321234567"));
        // Created inside the window so that it inherits the window's right-to-left direction,
        // which the number field must then override for itself.
        auto *input = new PhoneInput(&controller, QStringLiteral("TR"), &window);
        // The window has no layout, so the field is given its place and size by hand.
        input->setGeometry(0, 0, 400, 60);
        window.resize(400, 60);
        window.show();
        // Positions are read only after the window is exposed, when the field's inner layout has
        // been applied.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(input->numberEdit()->layoutDirection(), Qt::LeftToRight);
        // Both corners are mapped to the field's own coordinates, since the two widgets may have
        // different parents.
        const QPoint button = input->countryButton()->mapTo(input, QPoint(0, 0));
        const QPoint number = input->numberEdit()->mapTo(input, QPoint(0, 0));
        // The dial code stays to the left of the number, so that +90 and the digits still read as
        // one number.
        QVERIFY(button.x() < number.x());
    }

private:
    // Optional, so that init can build the fixture and cleanup destroy it for each test, and not
    // once for the whole class.
    std::optional<ThemeFixture> m_theme;
};

// Provides main with the application object that widgets need. The moc include after it supplies
// the meta-object code of the class defined in this .cpp file.
QTEST_MAIN(TestPhoneInput)
#include "tst_phone_input.moc"
