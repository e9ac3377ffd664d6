// Template's formatting and layout functions, the Money value and the Turkish text helpers.
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/money/money.h"
#include "core/text/turkish_text.h"
#include "template/template.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QTextLayout>
#include <QWidget>
#include <cmath>
#include <limits>

using core::AmountError;
using core::Money;
using core::TurkishText;
using tmpl::Template;

// QTest carries row values through the meta type system, so a type used in addColumn() and
// QFETCH() must be declared to it; Qt does not declare std::optional or the project's own enum by
// itself.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(AmountError)

namespace {
// init() sets this as the media server, and the imageUrl rows build their expected addresses from
// it, so both sides change together.
const QString kMedia = QStringLiteral("https://media.example.test/storage");
// The session token of signedInAccount(). imageUrl() searches every cache key for this exact text,
// so it has to be a string that no path or address in the rows contains.
const QString kToken = QStringLiteral("r:5ecret-T0ken");

// An empty optional of the column's exact type. A bare std::nullopt has a type of its own and
// could not be streamed into a std::optional<int> column.
std::optional<int> none()
{
    return std::nullopt;
}

// An account whose token is kToken. The imageUrl test puts it in the context for the rows with
// signedIn set; the other tests run with nobody signed in.
core::AccountModel signedInAccount()
{
    return core::AccountModel(QStringLiteral("1001"), QDateTime::currentDateTimeUtc(), kToken,
                              core::ServerRecord());
}
} // namespace

// QTest calls a test slot once per row of the _data() slot with the same name, with init() before
// and cleanup() after each call. Changes to the AppContext therefore end with the row. The TZ
// variable, the default QLocale and the loaded language are process-wide and are not reset there,
// so a test that changes one for a while puts it back with a scope guard, which also runs when a
// failed check returns early.
class TstTemplateFormat : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first row. A POSIX TZ value counts the hours west of UTC, so "<+03>-3"
    // is a zone named +03 that lies three hours ahead: 14:05Z reads as 17:05. It has no summer
    // time, so the expected local times hold for every date in the rows.
    void initTestCase()
    {
        // Dates are shown in local time and in the machine's locale: pin both.
        qputenv("TZ", "<+03>-3");
        // The default locale supplies the month names that getDate() expects, such as "Şub" and
        // "Şubat".
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    }

    // The reset comes first because it would wipe the two values set after it. Relative image
    // paths are resolved against mediaServerUrl, and the refusal messages depend on the language.
    void init()
    {
        core::AppContext::reset();
        core::AppContext::instance().appLangCode = QStringLiteral("tr");
        core::AppContext::instance().mediaServerUrl = kMedia;
    }
    // Also drops an account that a row signed in, so the next row starts with nobody signed in.
    void cleanup() { core::AppContext::reset(); }

    // --- width classes -------------------------------------------------------------------

    void widthClasses_data()
    {
        // A class begins at its limit: 576 is already "sm", while 575.9 is still "xs", so a
        // fractional width must not be rounded up before it is compared. The mobile view ends
        // where "lg" begins, which makes 991 mobile and 992 not.
        QTest::addColumn<qreal>("width");
        QTest::addColumn<QString>("cls");
        QTest::addColumn<bool>("mobile");
        QTest::newRow("0") << 0.0 << "xs" << true;
        QTest::newRow("575.9") << 575.9 << "xs" << true;
        QTest::newRow("576 boundary") << 576.0 << "sm" << true;
        QTest::newRow("767") << 767.0 << "sm" << true;
        QTest::newRow("768 boundary") << 768.0 << "md" << true;
        QTest::newRow("991") << 991.0 << "md" << true;
        QTest::newRow("992 boundary") << 992.0 << "lg" << false;
        QTest::newRow("1199") << 1199.0 << "lg" << false;
        QTest::newRow("1200 boundary") << 1200.0 << "xl" << false;
        QTest::newRow("2560") << 2560.0 << "xl" << false;
    }
    void widthClasses()
    {
        QFETCH(qreal, width);
        QFETCH(QString, cls);
        QFETCH(bool, mobile);
        QCOMPARE(Template::widthClass(width), cls);
        QCOMPARE(Template::isMobileView(width), mobile);
        const QStringList all = {"xs", "sm", "md", "lg", "xl"};
        // Checks all five names for each width, so exactly one class may answer yes; overlapping
        // ranges would show up here even if widthClass() were right.
        for (const QString &name : all)
            QCOMPARE(Template::isResponsiveSize(width, name), name == cls);
        // The name is compared exactly.
        QVERIFY(!Template::isResponsiveSize(width, cls.toUpper()));
        // "mobile" is no width class, even at widths where isMobileView() is true.
        QVERIFY(!Template::isResponsiveSize(width, QStringLiteral("mobile")));
    }

    void responsiveWidth_data()
    {
        // The expected figures are width * columns / 12: 700 with sm = 6 gives 350. When a class
        // has no column count of its own, "xl" falls back to lg and then to md, and "lg" falls
        // back to md. "xs" takes the whole width even when sm is given.
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("md");
        QTest::addColumn<std::optional<int>>("sm");
        QTest::addColumn<std::optional<int>>("lg");
        QTest::addColumn<std::optional<int>>("xl");
        QTest::addColumn<qreal>("expected");
        QTest::newRow("xl md only") << 1200.0 << 4 << none() << none() << none() << 400.0;
        QTest::newRow("sm given") << 700.0 << 4 << std::optional(6) << none() << none() << 350.0;
        QTest::newRow("xs ignores sm")
            << 500.0 << 4 << std::optional(6) << none() << none() << 500.0;
        QTest::newRow("575 xs") << 575.0 << 4 << std::optional(6) << none() << none() << 575.0;
        QTest::newRow("576 sm") << 576.0 << 4 << std::optional(6) << none() << none() << 288.0;
        // "sm" has no fallback: without a count of its own the element takes the whole 767, not
        // md's 4 columns or lg's 6.
        QTest::newRow("767 sm without sm: whole")
            << 767.0 << 4 << none() << std::optional(6) << none() << 767.0;
        QTest::newRow("768 md") << 768.0 << 4 << std::optional(6) << std::optional(2) << none()
                                << 256.0;
        // 991 * 6 / 12 is 495.5; the half pixel is kept, not rounded away.
        QTest::newRow("991 md") << 991.0 << 6 << none() << std::optional(2) << none() << 495.5;
        QTest::newRow("992 lg given")
            << 992.0 << 4 << none() << std::optional(6) << none() << 496.0;
        QTest::newRow("992 lg falls to md") << 992.0 << 6 << none() << none() << none() << 496.0;
        QTest::newRow("1199 lg") << 1199.0 << 4 << none() << std::optional(6) << std::optional(3)
                                 << 599.5;
        QTest::newRow("1200 xl falls to lg")
            << 1200.0 << 4 << none() << std::optional(6) << none() << 600.0;
        QTest::newRow("1200 xl given")
            << 1200.0 << 4 << none() << std::optional(6) << std::optional(3) << 300.0;
    }
    void responsiveWidth()
    {
        QFETCH(qreal, width);
        QFETCH(int, md);
        QFETCH(std::optional<int>, sm);
        QFETCH(std::optional<int>, lg);
        QFETCH(std::optional<int>, xl);
        QFETCH(qreal, expected);
        // The braces fill the spans in the order sm, lg, xl; md is a separate argument because it
        // has no empty state.
        QCOMPARE(Template::getResponsiveWidth(width, md, {sm, lg, xl}), expected);
    }

    // The child is only 100 wide, which by itself would be "xs" and give 100. The expected "sm"
    // and 350 (700 * 6 / 12) come out only if the width is taken from the child's window.
    void responsiveReadsTheWindowOfTheContext()
    {
        QWidget window;
        window.resize(700, 400);
        auto *child = new QWidget(&window);
        child->resize(100, 100);
        QVERIFY(Template::isResponsiveSize(child, QStringLiteral("sm")));
        QVERIFY(Template::isMobileView(child));
        QCOMPARE(Template::getResponsiveWidth(child, 4, {.sm = 6}), 350.0);
        // Same child, wider window: 1000 lies past the 992 limit, so an answer remembered from the
        // first size would fail here.
        window.resize(1000, 400);
        QVERIFY(!Template::isMobileView(child));
    }

    // Both paddings are static members of Template, so a call affects every later reader until the
    // next call. QMargins takes left, top, right, bottom: "xs" pads a div by 5 on both sides, "sm"
    // by 15, and only "sm" gives the content a left margin.
    void paddingsFollowTheWindowClass()
    {
        Template::setPaddingsForWidthClass(QStringLiteral("xs"));
        QCOMPARE(Template::mContentPadding, QMargins());
        QCOMPARE(Template::divPadding, QMargins(5, 0, 5, 0));
        Template::setPaddingsForWidthClass(QStringLiteral("sm"));
        QCOMPARE(Template::mContentPadding, QMargins(15, 0, 0, 0));
        QCOMPARE(Template::divPadding, QMargins(15, 0, 15, 0));
    }

    // --- money display ---------------------------------------------------------------------

    void toMoney_data()
    {
        // Rows run from native numbers through texts to JSON values, because toMoney() takes a
        // QVariant and has to look inside each kind. A value it can't read as an amount shows as
        // "0,00"; callers who must tell a refusal from zero use Money::parse().
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<std::optional<int>>("digits");
        QTest::addColumn<bool>("forDisplay");
        QTest::addColumn<QString>("expected");
        const auto text = [](const char *t) { return QVariant(QString::fromUtf8(t)); };
        QTest::newRow("absent") << QVariant() << none() << true << "0,00";
        QTest::newRow("1234.5") << QVariant(1234.5) << none() << true << "1.234,50";
        QTest::newRow("1234.5 not for display")
            << QVariant(1234.5) << none() << false << "1.234,50";
        // Without forDisplay the decimals that the value has are kept, but never fewer than two
        // are written: 0.125 stays "0,125", while 0.1 is filled up to "0,10".
        QTest::newRow("0.125 not for display") << QVariant(0.125) << none() << false << "0,125";
        // An exact half is rounded away from zero: 0.125 becomes 0,13. With zero digits 2.5
        // becomes 3, where rounding to even would give 2.
        QTest::newRow("0.125 for display") << QVariant(0.125) << none() << true << "0,13";
        QTest::newRow("0.1 not for display") << QVariant(0.1) << none() << false << "0,10";
        QTest::newRow("4 digits") << QVariant(1.23456) << std::optional(4) << true << "1,2346";
        QTest::newRow("0 digits") << QVariant(2.5) << std::optional(0) << true << "3";
        QTest::newRow("0 digits grouped")
            << QVariant(1234567) << std::optional(0) << true << "1.234.567";
        QTest::newRow("-7") << QVariant(-7) << none() << true << "-7,00";
        QTest::newRow("-1234.5") << QVariant(-1234.5) << none() << true << "-1.234,50";
        QTest::newRow("millions") << QVariant(qlonglong(1000000)) << none() << true
                                  << "1.000.000,00";
        // Rounding has to come before grouping: 999.995 carries into 1000,00, which needs a
        // separator that 999 did not.
        QTest::newRow("carry into thousands") << QVariant(999.995) << none() << true << "1.000,00";
        // The double nearest to 1.005 lies slightly below it, so rounding the binary value would
        // give 1,00. The expected 1,01 needs rounding on the decimal digits.
        QTest::newRow("1.005 rounds as written") << QVariant(1.005) << none() << true << "1,01";
        // The sign is decided after rounding: -0.001 rounds to zero and loses its minus.
        QTest::newRow("tiny negative: no -0,00") << QVariant(-0.001) << none() << true << "0,00";
        QTest::newRow("negative zero: no -0,00") << QVariant(-0.0) << none() << true << "0,00";
        QTest::newRow("NaN") << QVariant(std::nan("")) << none() << true << "0,00";
        QTest::newRow("infinity") << QVariant(std::numeric_limits<double>::infinity()) << none()
                                  << true << "0,00";
        QTest::newRow("text 1234,5") << text("1234,5") << none() << true << "1.234,50";
        QTest::newRow("text 1234,56") << text("1234,56") << none() << true << "1.234,56";
        QTest::newRow("text in display form") << text("1.234,56") << none() << true << "1.234,56";
        QTest::newRow("text plain") << text(" 1234.56 ") << none() << true << "1.234,56";
        // "1.234" could be 1234 or 1.234, so toMoney() does not choose and shows "0,00".
        // fromMoney() below reads the same text as 1234, because in display form a dot can only
        // group.
        QTest::newRow("text ambiguous") << text("1.234") << none() << true << "0,00";
        QTest::newRow("text letters") << text("12 TL") << none() << true << "0,00";
        QTest::newRow("text empty") << text("") << none() << true << "0,00";
        // QVariant converts true to the number 1, so a plain conversion would show "1,00"; the
        // type has to be checked first.
        QTest::newRow("bool") << QVariant(true) << none() << true << "0,00";
        QTest::newRow("list") << QVariant(QVariantList{1, 2}) << none() << true << "0,00";
        QTest::newRow("json number")
            << QVariant::fromValue(QJsonValue(12.5)) << none() << true << "12,50";
        QTest::newRow("json text")
            << QVariant::fromValue(QJsonValue(QStringLiteral("7,5"))) << none() << true << "7,50";
        QTest::newRow("json null") << QVariant::fromValue(QJsonValue()) << none() << true << "0,00";
    }
    void toMoney()
    {
        QFETCH(QVariant, value);
        QFETCH(std::optional<int>, digits);
        QFETCH(bool, forDisplay);
        QFETCH(QString, expected);
        QCOMPARE(Template::toMoney(value, {digits, forDisplay}), expected);
    }

    // fromMoney() accepts the display form only: a comma for decimals, dots for groups of three.
    // "1234.56", which toMoney() and Money::parse() accept, is refused here.
    void fromMoney_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<double>("amount");
        QTest::newRow("display form") << "1.234,56" << true << 1234.56;
        QTest::newRow("no grouping") << "1234,56" << true << 1234.56;
        QTest::newRow("grouping without fraction") << "1.234" << true << 1234.0;
        QTest::newRow("negative") << "-1.234,50" << true << -1234.5;
        QTest::newRow("more decimals") << "0,125" << true << 0.125;
        // A blank field counts as a readable zero, unlike in Money::parse(), which reports it as
        // AmountError::Empty.
        QTest::newRow("blank") << "   " << true << 0.0;
        QTest::newRow("empty") << "" << true << 0.0;
        QTest::newRow("plain dot is not display form") << "1234.56" << false << 0.0;
        QTest::newRow("bad grouping") << "1.2,3" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
    }
    void fromMoney()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(double, amount);
        const std::optional<double> read = Template::fromMoney(text);
        QCOMPARE(read.has_value(), readable);
        // An unreadable text yields an empty optional that must not be dereferenced; the 0.0 in
        // those rows only fills the column.
        if (readable)
            QCOMPARE(*read, amount);
    }

    // Each amount has at most two decimals, so toMoney() drops nothing and the way back must end
    // at the same amount: -98765.43 is shown as "-98.765,43" and read as -98765.43.
    void displayTextReadsBackAsTheAmount()
    {
        const QList<double> amounts = {0, 0.05, 12.5, 1234.56, -98765.43, 1234567.89};
        for (double amount : amounts) {
            const std::optional<double> read = Template::fromMoney(Template::toMoney(amount));
            QVERIFY(read);
            QCOMPARE(*read, amount);
        }
        // Without decimals the text is "1.234.567". Its dots must be taken as grouping, or the
        // amount would shrink or be refused.
        QCOMPARE(Template::fromMoney(Template::toMoney(1234567.0, {.decimalDigits = 0})),
                 std::optional(1234567.0));
    }

    // A figure reads the same in every language: grouped thousands, a decimal comma, Western
    // digits, no trailing zeros.
    void toNumber_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("shown");
        // Both languages get the same expected texts, so a formatter that followed the locale
        // would fail in the "ar" rows.
        for (const char *language : {"tr", "ar"}) {
            QTest::addRow("%s thousands", language) << language << QJsonValue(1200) << "1.200";
            QTest::addRow("%s decimal", language) << language << QJsonValue(12.5) << "12,5";
            QTest::addRow("%s millions", language)
                << language << QJsonValue(1234567.25) << "1.234.567,25";
            QTest::addRow("%s negative", language) << language << QJsonValue(-3) << "-3";
            QTest::addRow("%s zero", language) << language << QJsonValue(0) << "0";
            QTest::addRow("%s text", language) << language << QJsonValue("7.50") << "7,5";
            // A null value stays empty here, whereas toMoney() writes "0,00"; a text that is no
            // number ("çok") is shown unchanged.
            QTest::addRow("%s nothing", language) << language << QJsonValue() << "";
            QTest::addRow("%s word", language) << language << QJsonValue("çok") << "çok";
        }
    }
    void toNumber()
    {
        QFETCH(QString, language);
        QFETCH(QJsonValue, value);
        QFETCH(QString, shown);
        QVERIFY(core::Lang::load(language));
        // A failed QCOMPARE returns from the function at once. Going back to Turkish from a scope
        // guard keeps one failing "ar" row from changing the tests after it.
        const auto back = qScopeGuard([] { core::Lang::load(QStringLiteral("tr")); });
        QCOMPARE(Template::toNumber(value), shown);
    }

    // A rate keeps every decimal it has, in the money's digits, and the sign where the language
    // writes it.
    void toRate_data()
    {
        // Only the place of the sign depends on the language: Turkish puts it in front, Arabic and
        // English behind. The decimal comma stays in all three, so English reads "0,5%". Null
        // gives "%0" here, not the empty text of toNumber().
        QTest::addColumn<QString>("language");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("tr") << "tr" << QJsonValue(12.5) << "%12,5";
        QTest::newRow("tr whole") << "tr" << QJsonValue(18) << "%18";
        QTest::newRow("tr four decimals") << "tr" << QJsonValue(12.3456) << "%12,3456";
        QTest::newRow("tr text") << "tr" << QJsonValue("7.25") << "%7,25";
        QTest::newRow("tr nothing") << "tr" << QJsonValue() << "%0";
        QTest::newRow("ar") << "ar" << QJsonValue(12.5) << "12,5%";
        QTest::newRow("en") << "en" << QJsonValue(0.5) << "0,5%";
    }
    void toRate()
    {
        QFETCH(QString, language);
        QFETCH(QJsonValue, value);
        QFETCH(QString, shown);
        QVERIFY(core::Lang::load(language));
        const auto back = qScopeGuard([] { core::Lang::load(QStringLiteral("tr")); });
        QCOMPARE(Template::toRate(value), shown);
    }

    // toBakiye() turns the sign round, and plain negation of 0.0 gives -0.0. The two compare
    // equal, so only std::signbit can tell them apart; the toMoney() checks make sure that no
    // minus reaches the text either.
    void toBakiyeNeverGivesNegativeZero()
    {
        QVERIFY(!std::signbit(Template::toBakiye(0.0)));
        QVERIFY(!std::signbit(Template::toBakiye(-0.0)));
        QCOMPARE(Template::toMoney(Template::toBakiye(0.0)), QStringLiteral("0,00"));
        QCOMPARE(Template::toMoney(Template::toBakiye(-0.0)), QStringLiteral("0,00"));
        QCOMPARE(Template::toBakiye(12.5), -12.5);
        QCOMPARE(Template::toBakiye(-3.0), 3.0);
        // The Money overload turns the sign as well: 150 kuruş comes out as "-1,50".
        QCOMPARE(Template::toMoney(Template::toBakiye(Money::fromKurus(150))),
                 QStringLiteral("-1,50"));
        QCOMPARE(Template::toMoney(Template::toBakiye(Money())), QStringLiteral("0,00"));
    }

    // --- the Money value -----------------------------------------------------------------

    void moneyParse_data()
    {
        // parse() takes both the Turkish and the plain form, so it must work out what each
        // separator means, and it refuses a text instead of guessing. The kurus column counts only
        // in rows with AmountError::None; elsewhere it is filler.
        QTest::addColumn<QString>("text");
        QTest::addColumn<AmountError>("error");
        QTest::addColumn<qlonglong>("kurus");
        QTest::newRow("Turkish grouped") << "1.234,56" << AmountError::None << 123456LL;
        QTest::newRow("plain dot") << "1234.56" << AmountError::None << 123456LL;
        QTest::newRow("plain comma") << "1234,56" << AmountError::None << 123456LL;
        QTest::newRow("one decimal") << "12,5" << AmountError::None << 1250LL;
        QTest::newRow("negative") << "-5" << AmountError::None << -500LL;
        QTest::newRow("negative grouped") << "-1.234,5" << AmountError::None << -123450LL;
        // A number has at most one decimal separator, so two dots can only be grouping, and the
        // text is not ambiguous as "1.234" is.
        QTest::newRow("grouped millions") << "1.234.567" << AmountError::None << 123456700LL;
        QTest::newRow("leading separator") << ",5" << AmountError::None << 50LL;
        QTest::newRow("trailing separator") << "5," << AmountError::None << 500LL;
        // A thousands group can't start from a lone 0, so the dot must be a decimal separator:
        // 0.50 is 50 kuruş. For the same reason "0,125" further down has too many decimals and is
        // not ambiguous.
        QTest::newRow("zero head is no group") << "0.50" << AmountError::None << 50LL;
        QTest::newRow("blanks around") << "  42  " << AmountError::None << 4200LL;
        QTest::newRow("minus zero") << "-0" << AmountError::None << 0LL;
        QTest::newRow("empty") << "" << AmountError::Empty << 0LL;
        QTest::newRow("blank") << "   " << AmountError::Empty << 0LL;
        QTest::newRow("bad grouping") << "1.2,3" << AmountError::NotANumber << 0LL;
        // Grouping commas before a decimal dot are refused outright. Read the Turkish way, the
        // comma would make this little more than 1 instead of 1234.56.
        QTest::newRow("English grouping") << "1,234.56" << AmountError::NotANumber << 0LL;
        QTest::newRow("two commas") << "1,2,3" << AmountError::NotANumber << 0LL;
        QTest::newRow("letters") << "12a" << AmountError::NotANumber << 0LL;
        QTest::newRow("inner blank") << "1 234" << AmountError::NotANumber << 0LL;
        QTest::newRow("exponent") << "1e3" << AmountError::NotANumber << 0LL;
        QTest::newRow("plus sign") << "+5" << AmountError::NotANumber << 0LL;
        QTest::newRow("two minus signs") << "--5" << AmountError::NotANumber << 0LL;
        QTest::newRow("minus only") << "-" << AmountError::NotANumber << 0LL;
        QTest::newRow("separator only") << "," << AmountError::NotANumber << 0LL;
        // One separator followed by exactly three digits, after a head of one to three digits,
        // fits both readings: 1234 or 1.234. With the four-digit head of "1234.567" grouping is
        // ruled out, so that row reports the decimals instead.
        QTest::newRow("dot and three digits") << "1.234" << AmountError::Ambiguous << 0LL;
        QTest::newRow("comma and three digits") << "12,500" << AmountError::Ambiguous << 0LL;
        QTest::newRow("three decimals") << "0,125" << AmountError::TooManyDecimals << 0LL;
        QTest::newRow("three decimals, long head")
            << "1234.567" << AmountError::TooManyDecimals << 0LL;
        // In kuruş this is 1234567890123456700, which still fits a signed 64-bit integer, so
        // parse() sets a tighter limit than the type does.
        QTest::newRow("too large") << "12345678901234567" << AmountError::TooLarge << 0LL;
    }
    void moneyParse()
    {
        QFETCH(QString, text);
        QFETCH(AmountError, error);
        QFETCH(qlonglong, kurus);
        const core::MoneyParse parsed = Money::parse(text);
        QCOMPARE(parsed.error, error);
        // QVERIFY(parsed.value) comes before the dereference because it leaves the function when
        // the value is missing.
        if (error == AmountError::None) {
            QVERIFY(parsed.value);
            QCOMPARE(parsed.value->kurus(), kurus);
            QVERIFY(parsed.message().isEmpty());
        } else {
            // A refused text is never an amount (in particular never 0) and always says why.
            QVERIFY(!parsed.value);
            QVERIFY(!parsed.message().isEmpty());
        }
    }

    // The refusal text follows the language in use: Turkish as set by init(), then English after
    // the switch. The message for an ambiguous amount has to show the unmistakable form "1234,56",
    // since it is the user who must resolve the two readings.
    void moneyRefusalsAreTranslated()
    {
        QCOMPARE(Money::parse(QString()).message(), QStringLiteral("Tutar girilmedi."));
        QVERIFY(Money::parse(QStringLiteral("1.234")).message().contains(u"1234,56"));
        core::AppContext::instance().appLangCode = QStringLiteral("en");
        QVERIFY(core::Lang::load(QStringLiteral("en")));
        QCOMPARE(Money::parse(QStringLiteral("x")).message(),
                 QStringLiteral("The amount could not be read. Type it in digits without a "
                                "thousands separator, for example 1234,56."));
    }

    void moneySplit_data()
    {
        // The share is the total divided by the parts, cut toward zero, and the last part takes
        // the rest: 100000 over 7 gives six shares of 14285, which is 85710, and leaves 14290.
        QTest::addColumn<qlonglong>("total");
        QTest::addColumn<int>("parts");
        QTest::addColumn<qlonglong>("share");
        QTest::addColumn<qlonglong>("last");
        QTest::newRow("1000 over 7") << 100000LL << 7 << 14285LL << 14290LL;
        QTest::newRow("1 over 3") << 100LL << 3 << 33LL << 34LL;
        QTest::newRow("even") << 900LL << 3 << 300LL << 300LL;
        // Fewer kuruş than parts: 5 / 10 is 0, so nine parts are zero and the last holds all 5.
        QTest::newRow("less than a kuruş each") << 5LL << 10 << 0LL << 5LL;
        // Cutting toward zero makes a negative total mirror the positive one. Rounding down would
        // give shares of -14286.
        QTest::newRow("negative") << -100000LL << 7 << -14285LL << -14290LL;
        QTest::newRow("one part") << 1234LL << 1 << 1234LL << 1234LL;
    }
    void moneySplit()
    {
        QFETCH(qlonglong, total);
        QFETCH(int, parts);
        QFETCH(qlonglong, share);
        QFETCH(qlonglong, last);
        const QList<Money> shares = Money::fromKurus(total).split(parts);
        QCOMPARE(shares.size(), parts);
        Money sum;
        for (qsizetype i = 0; i < shares.size(); ++i) {
            // Only the last index may differ; the rest is not spread over several shares.
            QCOMPARE(shares.at(i).kurus(), i + 1 == shares.size() ? last : share);
            sum += shares.at(i);
        }
        // The rule that matters to callers: the parts add up to the total to the kuruş, whatever
        // was cut off by the division.
        QCOMPARE(sum, Money::fromKurus(total));
    }

    // Zero or negative parts give an empty list, so the division is never reached and the caller
    // gets no share at all.
    void moneySplitWithoutParts()
    {
        QVERIFY(Money::fromKurus(100).split(0).isEmpty());
        QVERIFY(Money::fromKurus(100).split(-2).isEmpty());
    }

    void moneyTextAndDoubles()
    {
        QCOMPARE(Money::fromKurus(123456).toString(), QStringLiteral("1.234,56"));
        QCOMPARE(Money::fromKurus(-700).toString(), QStringLiteral("-7,00"));
        // The whole part of -5 kuruş is 0, which has no sign of its own, so the minus must be
        // taken from the amount and not from the whole part.
        QCOMPARE(Money::fromKurus(-5).toString(), QStringLiteral("-0,05"));
        QCOMPARE(Money().toString(), QStringLiteral("0,00"));
        // Server numbers round to the kuruş that a person reads, not the binary neighbour.
        QCOMPARE(Money::fromDouble(1.005), std::optional(Money::fromKurus(101)));
        // In binary 0.1 + 0.2 is slightly more than 0.3; it must still end at 30 kuruş.
        QCOMPARE(Money::fromDouble(0.1 + 0.2), std::optional(Money::fromKurus(30)));
        // Negative halves round away from zero too: -2.675, whose double lies slightly nearer to
        // zero, becomes -268 and not -267.
        QCOMPARE(Money::fromDouble(-2.675), std::optional(Money::fromKurus(-268)));
        QVERIFY(!Money::fromDouble(std::nan("")));
        // 1e300 has no place in a 64-bit count of kuruş, so the result is empty; converting such a
        // double to an integer would be undefined behaviour.
        QVERIFY(!Money::fromDouble(1e300));
        QVERIFY(Money::fromKurus(100) < Money::fromKurus(101));
        // Works in whole kuruş through a negative middle value (250 - 300 = -50, then + 50) and
        // ends at exactly zero.
        QCOMPARE(Money::fromKurus(250) - Money::fromKurus(300) + Money::fromKurus(50), Money());
    }

    // --- Turkish text --------------------------------------------------------------------

    void turkishText_data()
    {
        // Turkish has two separate letters, i/İ and ı/I. QString's own toUpper() turns "istanbul"
        // into "ISTANBUL", which is why the rows expect "İSTANBUL" from TurkishText.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("folded");
        const auto u = [](const char *t) { return QString::fromUtf8(t); };
        QTest::newRow("dotted i") << u("istanbul") << u("İSTANBUL") << u("istanbul")
                                  << u("istanbul");
        // Lowering and folding differ here: "IŞIK" lowers to "ışık", keeping the dotless letter,
        // and folds to "isik", where dotted and dotless i become the same and ş loses its cedilla.
        QTest::newRow("dotless I") << u("IŞIK") << u("IŞIK") << u("ışık") << u("isik");
        QTest::newRow("capital dotted İ") << u("İzmir") << u("İZMİR") << u("izmir") << u("izmir");
        QTest::newRow("dotless ı") << u("ılık") << u("ILIK") << u("ılık") << u("ilik");
        QTest::newRow("all letters") << u("çğıiöşü ÇĞIİÖŞÜ") << u("ÇĞIİÖŞÜ ÇĞIİÖŞÜ")
                                     << u("çğıiöşü çğıiöşü") << u("cgiiosu cgiiosu");
        QTest::newRow("ASCII and digits")
            << u("Abc 123") << u("ABC 123") << u("abc 123") << u("abc 123");
    }
    void turkishText()
    {
        QFETCH(QString, text);
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        QFETCH(QString, folded);
        QCOMPARE(TurkishText::toUpper(text), upper);
        QCOMPARE(TurkishText::toLower(text), lower);
        QCOMPARE(TurkishText::fold(text), folded);
    }

    // The search form strips circumflexes (â, î, û), trims the ends and reduces a run of blanks to
    // one, so "  Ayşe   Yılmaz " and "ayse yilmaz" match.
    void foldForSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const auto u = [](const char *t) { return QString::fromUtf8(t); };
        QTest::newRow("capitals") << u("ŞİŞLİ IŞIK") << u("sisli isik");
        QTest::newRow("circumflex") << u("Kâğıt Hâlâ Îmân Ümmühân") << u("kagit hala iman ummuhan");
        QTest::newRow("blanks") << u("  Ayşe   Yılmaz ") << u("ayse yilmaz");
    }
    void foldForSearch()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(TurkishText::foldForSearch(text), expected);
    }

    // --- dates ---------------------------------------------------------------------------

    void toDate_data()
    {
        // An invalid QDateTime in the instant column means that toDate() should return an empty
        // optional. Every other row names the same instant, noon UTC on a leap day, written in
        // different ways.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QDateTime>("instant");
        const QDateTime noon = QDateTime(QDate(2024, 2, 29), QTime(12, 0), Qt::UTC);
        QTest::newRow("absent") << QVariant() << QDateTime();
        QTest::newRow("UTC text") << QVariant(QStringLiteral("2024-02-29T12:00:00.000Z")) << noon;
        QTest::newRow("offset text")
            << QVariant(QStringLiteral("2024-02-29T14:00:00+02:00")) << noon;
        // A text without a zone counts as local time: 15:00 at the pinned +03:00 is 12:00 UTC.
        QTest::newRow("local text") << QVariant(QStringLiteral("2024-02-29T15:00:00")) << noon;
        QTest::newRow("date time") << QVariant(noon) << noon;
        QTest::newRow("date record")
            << QVariant(QVariantMap{{"__type", "Date"}, {"iso", "2024-02-29T12:00:00.000Z"}})
            << noon;
        QTest::newRow("JSON date record")
            << QVariant::fromValue(
                   QJsonValue(QJsonObject{{"__type", "Date"}, {"iso", "2024-02-29T12:00:00.000Z"}}))
            << noon;
        // A record that lacks iso is treated as absent and gives an empty result, whereas a record
        // whose iso is not a text throws (see toDateRefusesWhatIsNoDate).
        QTest::newRow("record without iso")
            << QVariant(QVariantMap{{"__type", "Date"}}) << QDateTime();
    }
    void toDate()
    {
        QFETCH(QVariant, value);
        QFETCH(QDateTime, instant);
        const std::optional<QDateTime> read = Template::toDate(value);
        QCOMPARE(read.has_value(), instant.isValid());
        if (read) {
            // Instants are compared in UTC, and the time spec separately, because two QDateTime
            // values of different zones can be equal. Callers format the result directly, so it
            // must already be local.
            QCOMPARE(read->toUTC(), instant);
            QCOMPARE(read->timeSpec(), Qt::LocalTime);
        }
    }

    // The server's own form is read by a quick path; every text reads as Qt's ISO parser reads
    // it, and what that parser refuses stays refused.
    void toDateAgreesWithTheIsoParser_data()
    {
        // The rows give no expected result: Qt's parser supplies it while the test runs. Odd forms
        // such as hour 24, year 0000 or a single fraction digit can thus be listed without stating
        // here how they are read.
        QTest::addColumn<QString>("text");
        for (const char *text :
             {"2024-02-29T12:00:00.000Z", "2024-02-29T12:00:00Z", "2024-02-29T12:00:00.123",
              "2024-02-29T23:59:59", " 2024-02-29T12:00:00.007Z ", "1999-12-31T23:59:59.999Z",
              "2024-02-29T12:00:00.5Z", "2024-02-29T14:00:00+02:00", "2024-02-29T24:00:00Z",
              "2023-02-29T12:00:00Z", "2024-02-29T12:60:00Z", "2024-02-29T12:00:00.00aZ",
              "2024-02-29X12:00:00Z", "2024-02-29T12:00:00ZZ", "0000-01-01T00:00:00Z"})
            QTest::newRow(text) << QString::fromLatin1(text);
    }
    void toDateAgreesWithTheIsoParser()
    {
        QFETCH(QString, text);
        // Only the reference parser gets the trimmed text. serverClock() and toDate() receive it
        // as it is and have to cope with the blanks themselves.
        const QDateTime general = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
        // The clock read without a date-time names the same instant, in the same zone.
        if (const std::optional<Template::ServerClock> clock = Template::serverClock(text)) {
            // serverClock() may decline a text, and toDate() below still covers it. When it does
            // answer, Qt must accept the text too, or the quick path would let through what the
            // general one refuses.
            QVERIFY(general.isValid());
            QCOMPARE(QDateTime(clock->date, clock->time, clock->utc ? Qt::UTC : Qt::LocalTime)
                         .toMSecsSinceEpoch(),
                     general.toMSecsSinceEpoch());
            QCOMPARE(clock->utc, general.timeSpec() == Qt::UTC);
        }
        if (!general.isValid()) {
            QVERIFY_THROWS_EXCEPTION(tmpl::DateFormatError, Template::toDate(QVariant(text)));
            // A refused text has no instant to compare, so the row ends with the exception check.
            return;
        }
        const std::optional<QDateTime> read = Template::toDate(QVariant(text));
        QVERIFY(read);
        QCOMPARE(read->toMSecsSinceEpoch(), general.toMSecsSinceEpoch());
        QCOMPARE(read->timeSpec(), Qt::LocalTime);
    }

    // Something present that is not a date throws DateFormatError, while an absent value gives an
    // empty optional, so callers can tell the two apart. The app's own display form "29.02.2024"
    // is refused as well, and the number 5 is not taken as a timestamp.
    void toDateRefusesWhatIsNoDate_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("free text") << QVariant(QStringLiteral("yarın"));
        QTest::newRow("Turkish display form") << QVariant(QStringLiteral("29.02.2024"));
        QTest::newRow("no such month") << QVariant(QStringLiteral("2024-13-01T00:00:00Z"));
        QTest::newRow("iso not a text") << QVariant(QVariantMap{{"iso", 5}});
        QTest::newRow("number") << QVariant(5);
        QTest::newRow("JSON bool") << QVariant::fromValue(QJsonValue(true));
    }
    void toDateRefusesWhatIsNoDate()
    {
        QFETCH(QVariant, value);
        QVERIFY_THROWS_EXCEPTION(tmpl::DateFormatError, Template::toDate(value));
    }

    // std::nullopt means that there is no date and gives an empty result; an empty string is a
    // present but unreadable value and throws.
    void dateOfOptionalText()
    {
        QVERIFY(!Template::date(std::nullopt));
        QCOMPARE(Template::date(QStringLiteral("2024-02-29T12:00:00Z"))->toUTC(),
                 QDateTime(QDate(2024, 2, 29), QTime(12, 0), Qt::UTC));
        QVERIFY_THROWS_EXCEPTION(tmpl::DateFormatError, Template::date(QStringLiteral("")));
    }

    void getDate_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        const auto u = [](const char *t) { return QString::fromUtf8(t); };
        // 2024-02-29T14:05:00Z is 17:05 at the pinned offset of +03:00.
        QTest::newRow("dd-MM-yyyy") << "dd-MM-yyyy" << u("29-02-2024");
        QTest::newRow("dd-MM-yyyy HH:mm") << "dd-MM-yyyy HH:mm" << u("29-02-2024 17:05");
        QTest::newRow("dd.MM.yyyy") << "dd.MM.yyyy" << u("29.02.2024");
        QTest::newRow("dd.MM.yyyy HH:mm") << "dd.MM.yyyy HH:mm" << u("29.02.2024 17:05");
        // Blanks in a pattern are copied one for one, so two stay two.
        QTest::newRow("two blanks") << "dd-MM-yyyy  HH:mm" << u("29-02-2024  17:05");
        QTest::newRow("yyyy-MM-dd") << "yyyy-MM-dd" << u("2024-02-29");
        QTest::newRow("HH:mm") << "HH:mm" << u("17:05");
        QTest::newRow("dd MMM yyyy") << "dd MMM yyyy" << u("29 Şub 2024");
        QTest::newRow("dd MMMM yyyy HH:mm") << "dd MMMM yyyy HH:mm" << u("29 Şubat 2024 17:05");
    }
    void getDate()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(Template::getDate(QVariant(QStringLiteral("2024-02-29T14:05:00.000Z")), pattern),
                 expected);
        // The same instant as a JSON record, here without "__type": iso alone is enough.
        QCOMPARE(Template::getDate(QJsonValue(QJsonObject{{"iso", "2024-02-29T14:05:00.000Z"}}),
                                   pattern),
                 expected);
        // An absent date becomes an empty text and does not throw, so an empty field can be
        // formatted without a check beforehand.
        QCOMPARE(Template::getDate(QVariant(), pattern), QString());
    }

    // Server texts in UTC under numeric patterns take a way of their own (the zone's offset
    // kept per quarter hour): it writes what the general formatter writes, in zones with summer
    // time around both of their changes, for instants before the epoch and in every language.
    void quickDateAgreesWithTheFormatter_data()
    {
        // Each row sets the process's zone. The instants sit where a kept offset is most easily
        // wrong: Berlin jumps from 01:59 to 03:00 at 01:00Z on 31 March 2024 and goes back at
        // 01:00Z on 27 October, so 00:30Z reads 02:30 in summer time and 01:14Z reads 02:14 in
        // winter time.
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        const QString full = QStringLiteral("dd-MM-yyyy HH:mm");
        // The times also fall close to a change of day: 18:14:59Z at Kathmandu's +05:45 is 23:59
        // on the same day, and 03:59Z in a New York summer is 23:59 on 30 June. Before the epoch,
        // milliseconds are negative; a division that cuts toward zero would put a minute before
        // and a minute after the epoch in the same quarter hour.
        const struct
        {
            const char *name;
            const char *zone;
            const char *text;
        } rows[] = {
            {"fixed offset", "<+03>-3", "2024-02-29T14:05:00.000Z"},
            {"Berlin before the spring change", "Europe/Berlin", "2024-03-31T00:59:59Z"},
            {"Berlin at the spring change", "Europe/Berlin", "2024-03-31T01:00:00Z"},
            {"Berlin in the autumn fold", "Europe/Berlin", "2024-10-27T00:30:00.000Z"},
            {"Berlin after the fold", "Europe/Berlin", "2024-10-27T01:14:00Z"},
            {"New York, summer", "America/New_York", "2024-07-01T03:59:00Z"},
            {"Kathmandu quarter offset", "Asia/Kathmandu", "2024-01-01T18:14:59Z"},
            {"before the epoch", "Europe/Istanbul", "1969-12-31T23:59:00Z"},
            {"year 1000", "UTC", "1000-01-01T00:00:00Z"},
            {"an offset across the fold", "Europe/Berlin", "2024-10-27T03:30:00.000+01:00"},
            {"a negative offset", "Europe/Istanbul", "2024-02-29T23:30:00-05:30"},
        };
        // Every zone row runs in Turkish and in Arabic, since the quick path must give the same
        // digits whatever the locale writes.
        for (const auto &row : rows) {
            for (const char *language : {"tr", "ar"}) {
                QTest::addRow("%s, %s", row.name, language)
                    << QByteArray(row.zone) << QString::fromLatin1(language)
                    << QString::fromLatin1(row.text) << full;
            }
        }
        // Covers a pattern in another order, with seconds and with slashes. The instant is the
        // very moment of Berlin's autumn change, 02:00:00 in winter time.
        QTest::newRow("seconds and slashes")
            << QByteArray("Europe/Berlin") << QStringLiteral("tr")
            << QStringLiteral("2024-10-27T01:00:00Z") << QStringLiteral("yyyy/MM/dd HH:mm:ss");
    }
    void quickDateAgreesWithTheFormatter()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        // TZ and the default locale belong to the whole process. The guard is set up before either
        // is changed, so the pinned values return even when a check fails halfway.
        const auto back = qScopeGuard([] {
            qputenv("TZ", "<+03>-3");
            QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        });
        // The zone changes from row to row within one process, so an offset kept under one zone
        // must not be used for the next.
        qputenv("TZ", zone);
        QLocale::setDefault(QLocale(language));
        const std::optional<QString> quick = Template::quickServerDate(text, pattern);
        // An empty result would mean that the quick path had declined, leaving nothing to compare,
        // so each of these rows must be taken by it.
        QVERIFY(quick);
        const std::optional<QDateTime> local = Template::toDate(QJsonValue(text));
        QVERIFY(local);
        // The reference is the general route: toDate(), then the locale's own formatter, then
        // latinFigures(), since the Arabic locale may write its own digits.
        QCOMPARE(*quick, Template::latinFigures(QLocale().toString(*local, pattern)));
        // Asked again, from what was kept.
        QCOMPARE(Template::quickServerDate(text, pattern), quick);
    }
    // quickServerDate() declines by returning an empty optional. It leaves alone patterns with
    // month names, short fields or quoted text, and texts that carry no zone, an offset of more
    // than fourteen hours, or both Z and an offset.
    void quickDateLeavesTheRestToTheFormatter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("month name") << "2024-02-29T14:05:00Z"
                                    << "dd MMM yyyy";
        QTest::newRow("two-digit year") << "2024-02-29T14:05:00Z"
                                        << "dd-MM-yy";
        QTest::newRow("one-digit day") << "2024-02-29T14:05:00Z"
                                       << "d-MM-yyyy";
        QTest::newRow("quoted text") << "2024-02-29T14:05:00Z"
                                     << "dd 'at' HH";
        // Without Z or an offset the text is already local time, so there is no UTC instant to
        // shift.
        QTest::newRow("local time") << "2024-02-29T14:05:00"
                                    << "dd-MM-yyyy";
        QTest::newRow("offset past fourteen hours") << "2024-02-29T14:05:00+15:00"
                                                    << "dd-MM-yyyy";
        QTest::newRow("offset beside Z") << "2024-02-29T14:05:00Z+01:00"
                                         << "dd-MM-yyyy";
        QTest::newRow("no date") << "yarın"
                                 << "dd-MM-yyyy";
    }
    void quickDateLeavesTheRestToTheFormatter()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QVERIFY(!Template::quickServerDate(text, pattern));
    }

    // In Arabic a table's dates came in Arabic-Indic digits beside the Western digits of the
    // money cards and date fields of the same screen: dates keep the language's month names
    // and take the one digit style.
    void getDateInArabic_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        const auto u = [](const char *t) { return QString::fromUtf8(t); };
        QTest::newRow("dd-MM-yyyy HH:mm") << "dd-MM-yyyy HH:mm" << u("29-02-2024 17:05");
        QTest::newRow("dd.MM.yyyy") << "dd.MM.yyyy" << u("29.02.2024");
        QTest::newRow("dd MMMM yyyy") << "dd MMMM yyyy" << u("29 فبراير 2024");
        QTest::newRow("MMM yyyy") << "MMM yyyy" << u("فبراير 2024");
    }
    void getDateInArabic()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        // Overrides the locale pinned by initTestCase(); the month names come from it, while the
        // expected digits stay Western.
        QLocale::setDefault(QLocale(QStringLiteral("ar")));
        const auto back = qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::Turkish)); });
        QCOMPARE(Template::getDate(QVariant(QStringLiteral("2024-02-29T14:05:00.000Z")), pattern),
                 expected);
    }

    // What a locale writes in its own digits reads as the money formatter writes it.
    void latinFigures_data()
    {
        // The Arabic separators are characters of their own, and they become the Turkish ones: the
        // thousands sign turns into a dot and the decimal sign into a comma. Persian digits have
        // different code points from the Arabic-Indic ones, so they need a row of their own.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const auto u = [](const char *t) { return QString::fromUtf8(t); };
        QTest::newRow("arabic-indic") << u("٢٩-٠٢-٢٠٢٤ ١٧:٠٥") << u("29-02-2024 17:05");
        QTest::newRow("grouping and decimals") << u("١٬٢٣٤٫٥") << u("1.234,5");
        QTest::newRow("persian") << u("۱۲۳۴۵۶۷۸۹۰") << u("1234567890");
        QTest::newRow("words kept") << u("فبراير ٢٠٢٤") << u("فبراير 2024");
        // Text already in the target form must come back unchanged; exchanging dots and commas in
        // general would turn "1.500,00" into "1,500.00".
        QTest::newRow("latin untouched") << u("1.500,00 ₺") << u("1.500,00 ₺");
        QTest::newRow("empty") << QString() << QString();
    }
    void latinFigures()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(Template::latinFigures(text), expected);
        // The language's own formatter, folded, gives the Turkish form of the money cards.
        QCOMPARE(Template::latinFigures(QLocale(QStringLiteral("ar")).toString(1234.5, 'f', 1)),
                 QStringLiteral("1.234,5"));
    }

    void dateDifferences_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<qint64>("days");
        QTest::addColumn<qint64>("minutes");
        const QDateTime start(QDate(2024, 2, 28), QTime(10, 0), Qt::UTC);
        QTest::newRow("same") << start << start << 0LL << 0LL;
        // One second short of two days is 172799 seconds: one full day and 2879 full minutes. Only
        // complete units count.
        QTest::newRow("just under two days")
            << start << start.addSecs(2 * 86400 - 1) << 1LL << 2879LL;
        // Backwards by 90030 seconds, that is 1.04 days and 1500.5 minutes. Cutting toward zero
        // gives -1 and -1500, where rounding down would give -2 and -1501.
        QTest::newRow("backwards truncates toward zero")
            << start << start.addSecs(-(86400 + 3600 + 30)) << -1LL << -1500LL;
        // From 28 February 2024 two days lead to 1 March, because the 29th lies between them.
        QTest::newRow("across the leap day") << start << start.addDays(2) << 2LL << 2880LL;
    }
    void dateDifferences()
    {
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(qint64, days);
        QFETCH(qint64, minutes);
        QCOMPARE(Template::betweenTwoDay(from, to), days);
        QCOMPARE(Template::betweenTwoDateMinute(from, to), minutes);
    }

    void calculateAge_data()
    {
        // Someone born on 29 February turns a year older on 1 March in a year without that day:
        // still 22 on 28 February 2023, 23 the day after.
        QTest::addColumn<QDate>("born");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("age");
        const QDate leapDay(2000, 2, 29);
        QTest::newRow("29 Feb, 28 Feb of a non-leap year") << leapDay << QDate(2023, 2, 28) << 22;
        QTest::newRow("29 Feb, 1 Mar of a non-leap year") << leapDay << QDate(2023, 3, 1) << 23;
        QTest::newRow("29 Feb, 28 Feb of a leap year") << leapDay << QDate(2024, 2, 28) << 23;
        QTest::newRow("29 Feb, 29 Feb") << leapDay << QDate(2024, 2, 29) << 24;
        // Month and day have to be compared, not the day of the year: 15 June is day 166 in 1990,
        // and so is 14 June in the leap year 2024, which would count the birthday a day early.
        QTest::newRow("day before birthday") << QDate(1990, 6, 15) << QDate(2024, 6, 14) << 33;
        QTest::newRow("birthday") << QDate(1990, 6, 15) << QDate(2024, 6, 15) << 34;
        QTest::newRow("later month") << QDate(1990, 6, 15) << QDate(2024, 7, 1) << 34;
        // The month decides before the day: the 20th is later than the 15th, but May comes before
        // June.
        QTest::newRow("earlier month, later day") << QDate(1990, 6, 15) << QDate(2024, 5, 20) << 33;
    }
    void calculateAge()
    {
        QFETCH(QDate, born);
        QFETCH(QDate, today);
        QFETCH(int, age);
        // The second argument replaces the current date, so the expected ages don't change as time
        // passes.
        QCOMPARE(Template::calculateAge(born.startOfDay(), today), age);
    }

    // Without a second argument the current date is used. Someone whose 30th birthday is today is
    // 30; born one day later, still 29.
    void calculateAgeUsesToday()
    {
        const QDate today = QDate::currentDate();
        QCOMPARE(Template::calculateAge(today.addYears(-30).startOfDay()), 30);
        QCOMPARE(Template::calculateAge(today.addYears(-30).addDays(1).startOfDay()), 29);
    }

    void uuidIsTimeBasedWithARandomNode()
    {
        // The groups capture the low, middle and high parts of the time and the node. The fixed 1
        // is the version (time-based), and the class [89ab] is the variant, whose two top bits are
        // 10.
        static const QRegularExpression layout(QStringLiteral(
            "^([0-9a-f]{8})-([0-9a-f]{4})-1([0-9a-f]{3})-[89ab][0-9a-f]{3}-([0-9a-f]{12})$"));
        QSet<QString> hardwareAddresses;
        const auto interfaces = QNetworkInterface::allInterfaces();
        // Qt writes hardware addresses with colons and in capitals; both are removed so that they
        // compare with the twelve small hex digits of a node.
        for (const QNetworkInterface &nic : interfaces)
            hardwareAddresses.insert(nic.hardwareAddress().remove(u':').toLower());

        QSet<QString> seen;
        QSet<QString> nodes;
        for (int i = 0; i < 50; ++i) {
            const QString uuid = Template::getUUID();
            const QRegularExpressionMatch m = layout.match(uuid);
            QVERIFY2(m.hasMatch(), qPrintable(uuid));
            QVERIFY(!seen.contains(uuid));
            seen.insert(uuid);

            const QString node = m.captured(4);
            // The lowest bit of the first byte marks a multicast address, which a network card
            // does not have as its own. With it set, a random node can't be mistaken for a real
            // machine's address.
            QVERIFY2(node.left(2).toUInt(nullptr, 16) & 0x01, "multicast bit of a random node");
            QVERIFY(!hardwareAddresses.contains(node));
            nodes.insert(node);

            // Puts the 60-bit time back together: the 12 high bits go to bit 48, the middle 16 to
            // bit 32, and the low 32 stay at the bottom. The version digit is outside the capture,
            // so it doesn't disturb the sum.
            const quint64 ticks = (m.captured(3).toULongLong(nullptr, 16) << 48) |
                                  (m.captured(2).toULongLong(nullptr, 16) << 32) |
                                  m.captured(1).toULongLong(nullptr, 16);
            // The ticks are 100 ns long. The subtraction moves their start to the Unix epoch, and
            // 10000 ticks make one millisecond, the unit of currentMSecsSinceEpoch().
            const qint64 msecs = qint64((ticks - 0x01B21DD213814000ULL) / 10000);
            // Allows a minute either way, for a slow run and for a generator that steps its clock
            // ahead to keep values apart.
            QVERIFY(qAbs(msecs - QDateTime::currentMSecsSinceEpoch()) < 60 * 1000);
        }
        // Asks for at least two different nodes among the fifty: the node may repeat, but it must
        // not be fixed for the whole process.
        QVERIFY(nodes.size() > 1);
    }

    // --- phone numbers -------------------------------------------------------------------

    void toPhone_data()
    {
        // A Turkish number is first brought to its ten national digits by dropping +90, 90 or a
        // leading 0, then written in groups of 3, 3, 2 and 2 behind "+90". Anything that doesn't
        // fit is shown as typed, only trimmed, so no digits are lost.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        const QString mobile = QStringLiteral("+90 532 123 45 67");
        const auto text = [](const char *t) { return QVariant(QString::fromUtf8(t)); };
        QTest::newRow("leading 0") << text("05321234567") << mobile;
        QTest::newRow("leading 90") << text("905321234567") << mobile;
        QTest::newRow("+90 with blanks, brackets, dashes")
            << text(" +90 (532) 123-45-67 ") << mobile;
        // The same repair as in gsmFix(): "+95" becomes "+905", after which the text is an
        // ordinary +90 number.
        QTest::newRow("+95 in place of +905") << text("+95321234567") << mobile;
        QTest::newRow("national ten digits") << text("532 123 45 67") << mobile;
        // Ten digits don't fit in a 32-bit integer, hence the qlonglong.
        QTest::newRow("a number value") << QVariant(qlonglong(5321234567)) << mobile;
        QTest::newRow("a JSON text")
            << QVariant::fromValue(QJsonValue(QStringLiteral("05321234567"))) << mobile;
        // Short input fills the groups from the left and stops where the digits end: 1234 gives
        // "123 4".
        QTest::newRow("four digits") << text("1234") << "+90 123 4";
        QTest::newRow("seven digits") << text("2121234") << "+90 212 123 4";
        // With nothing after it the 0 is kept as a digit, not dropped as a prefix.
        QTest::newRow("lone 0") << text("0") << "+90 0";
        QTest::newRow("empty") << text("") << "";
        QTest::newRow("blank") << text("   ") << "";
        QTest::newRow("absent") << QVariant() << "";
        QTest::newRow("no digits") << text("yok") << "";
        QTest::newRow("only +90") << text("+90") << "";
        QTest::newRow("foreign +44 as given") << text(" +44 20 7946 0958 ") << "+44 20 7946 0958";
        QTest::newRow("foreign +1 as given") << text("+1 (555) 123-4567") << "+1 (555) 123-4567";
        // After the leading 0 eleven digits remain, one more than a national number has. Cutting
        // one off would show a different number, so the text stays as it is.
        QTest::newRow("eleven national digits as given") << text("053212345678") << "053212345678";
        QTest::newRow("two numbers in one field as given")
            << text("0532 123 45 67 / 0533 765 43 21") << "0532 123 45 67 / 0533 765 43 21";
    }
    void toPhone()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(Template::toPhone(value), expected);
    }

    // In Arabic a phone number showed as "905321112233+": its plus sign, blanks and digit
    // groups are neutral or weak and took the right-to-left order of the text around them.
    // Laid out inside an Arabic line, every character of the shown number must come left of
    // the next one, as it does in Turkish.
    void phoneReadsLeftToRightInArabicText_data()
    {
        QTest::addColumn<QString>("number");
        QTest::newRow("stored without blanks") << QStringLiteral("+905321112233");
        QTest::newRow("formatted") << Template::toPhone(QVariant(QStringLiteral("05321112233")));
        QTest::newRow("foreign, with brackets") << QStringLiteral("+1 (555) 123-4567");
    }
    void phoneReadsLeftToRightInArabicText()
    {
        QFETCH(QString, number);
        const QString prefix = QString::fromUtf8("الهاتف: ");
        // The number is searched for in the finished line because phoneInText() may put invisible
        // marks around it, so its place can't be worked out from the prefix length.
        const QString line = prefix + Template::phoneInText(number);
        QTextLayout layout(line, QFont());
        QTextOption option;
        option.setTextDirection(Qt::RightToLeft);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine textLine = layout.createLine();
        // Only one line is created, so it must be wide enough for the whole text; anything that
        // wrapped would not be laid out.
        textLine.setLineWidth(2000);
        layout.endLayout();
        // The label stands in front, so a found number starts after 0; -1 would mean that
        // phoneInText() had changed the number itself.
        const int first = int(line.indexOf(number));
        QVERIFY(first > 0);
        // The cursor places between two of the number's characters (a place at the edge of a
        // run is ambiguous in mixed text), from the first to the last.
        for (int i = first + 1; i + 1 < first + number.size(); ++i) {
            // cursorToX(i) is the edge before character i. In a left-to-right run these edges grow
            // with i; if the number were reordered, at least one pair would go the other way.
            QVERIFY2(
                textLine.cursorToX(i) < textLine.cursorToX(i + 1),
                qPrintable(QStringLiteral("after %1 in %2").arg(number.at(i - first)).arg(number)));
        }
        // The number sits at the line's end, left of the Arabic label, as one run.
        QVERIFY(textLine.cursorToX(first + number.size() - 1) < textLine.cursorToX(0));
        // A blank number gives an empty text, with no leftover marks.
        QCOMPARE(Template::phoneInText(QStringLiteral("  ")), QString());
    }

    void gsmFix_data()
    {
        // Only a text that begins with "+95" is changed, but then every "+95" in it is: "+95 /
        // +95" becomes "+905 / +905", while "0 +95" stays as it is.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("+95 first") << "+95321234567"
                                   << "+905321234567";
        QTest::newRow("every +95") << "+95 / +95"
                                   << "+905 / +905";
        QTest::newRow("+95 not first") << "0 +95"
                                       << "0 +95";
        QTest::newRow("short") << "+9"
                               << "+9";
        QTest::newRow("Turkish") << "+905321234567"
                                 << "+905321234567";
    }
    void gsmFix()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(Template::gsmFix(text), expected);
    }

    // --- stored files and images ---------------------------------------------------------

    void protectedPaths_data()
    {
        // A path is protected only when it begins with exactly "secret/" or "private/", slash and
        // small letters included. The plain word "secret" or the same folder deeper in the path is
        // public.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("secret");
        QTest::addColumn<bool>("isPrivate");
        QTest::newRow("secret without slash") << "secret" << false << false;
        QTest::newRow("secret/") << "secret/" << true << false;
        QTest::newRow("secret file") << "secret/a.jpg" << true << false;
        QTest::newRow("private/") << "private/" << false << true;
        QTest::newRow("privat/") << "privat/" << false << false;
        QTest::newRow("case matters") << "Secret/a.jpg" << false << false;
        QTest::newRow("not at the start") << "x/secret/a.jpg" << false << false;
    }
    void protectedPaths()
    {
        QFETCH(QString, path);
        QFETCH(bool, secret);
        QFETCH(bool, isPrivate);
        QCOMPARE(Template::fileIsSecret(path), secret);
        QCOMPARE(Template::fileIsPrivate(path), isPrivate);
    }

    void imageUrl_data()
    {
        // Each row follows one path through three answers: the address to load, the key for the
        // cache and whether the file may go to disk. For protected files the address carries the
        // token, the key never does, and the disk is ruled out.
        QTest::addColumn<QString>("path");
        QTest::addColumn<std::optional<bool>>("thumb");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("cacheKey");
        QTest::addColumn<bool>("onDisk");
        // thumb has three states. For absolute addresses an absent value acts like true and
        // changes "/storage/" to "/thumb/"; only an explicit false keeps the original.
        const std::optional<bool> absent;
        const QString abs = QStringLiteral("https://cdn.example.test/storage/club/a.jpg");
        const QString absThumb = QStringLiteral("https://cdn.example.test/thumb/club/a.jpg");
        // An empty path gives an empty address and not the bare server root, so nothing is
        // requested.
        QTest::newRow("empty") << "" << absent << true << ""
                               << "" << true;
        QTest::newRow("blank") << "   " << absent << true << ""
                               << "" << true;
        QTest::newRow("secret, signed in")
            << "secret/a.jpg" << absent << true << kMedia + "/secret/a.jpg?token=" + kToken
            << kMedia + "/secret/a.jpg" << false;
        QTest::newRow("private, signed in")
            << "private/b/c.pdf" << std::optional(false) << true
            << kMedia + "/private/b/c.pdf?token=" + kToken << kMedia + "/private/b/c.pdf" << false;
        // Without an account the token item is still written, but empty. The key is the same as
        // for a signed-in user, since the token takes no part in it.
        QTest::newRow("secret, nobody signed in")
            << "secret/a.jpg" << absent << false
            << kMedia + "/secret/a.jpg?token=" << kMedia + "/secret/a.jpg" << false;
        QTest::newRow("public") << "club/logo.png" << absent << true << kMedia + "/club/logo.png"
                                << kMedia + "/club/logo.png" << true;
        // The media server's own address contains "/storage", yet a relative path is never turned
        // into a thumbnail, not even with thumb set to true.
        QTest::newRow("thumb has no effect on relative paths")
            << "club/logo.png" << std::optional(true) << true << kMedia + "/club/logo.png"
            << kMedia + "/club/logo.png" << true;
        QTest::newRow("'secret' alone is public")
            << "secret" << absent << true << kMedia + "/secret" << kMedia + "/secret" << true;
        QTest::newRow("absolute, thumb absent")
            << abs << absent << true << absThumb << absThumb << true;
        QTest::newRow("absolute, thumb true")
            << abs << std::optional(true) << true << absThumb << absThumb << true;
        QTest::newRow("absolute, thumb false")
            << abs << std::optional(false) << true << abs << abs << true;
        // There is no "/storage/" part to replace, so the address stays the same although thumb is
        // absent.
        QTest::newRow("absolute elsewhere") << "https://cdn.example.test/img/a.jpg" << absent
                                            << true << "https://cdn.example.test/img/a.jpg"
                                            << "https://cdn.example.test/img/a.jpg" << true;
    }
    void imageUrl()
    {
        QFETCH(QString, path);
        QFETCH(std::optional<bool>, thumb);
        QFETCH(bool, signedIn);
        QFETCH(QString, address);
        QFETCH(QString, cacheKey);
        QFETCH(bool, onDisk);
        if (signedIn)
            core::AppContext::instance().currentAccount = signedInAccount();
        // The account has to be in the context before this call, because the token is read from
        // there. The key and the disk answer are worked out from the finished address, not from
        // the path.
        const QString url = Template::imageUrl(path, thumb);
        QCOMPARE(url, address);
        QCOMPARE(Template::imageCacheKey(url), cacheKey);
        // Checked for every row, public ones too: neither the token nor the name of its query item
        // may appear in a key.
        QVERIFY(!Template::imageCacheKey(url).contains(kToken));
        QVERIFY(!Template::imageCacheKey(url).contains(u"token"));
        QCOMPARE(Template::imageMayBeCachedOnDisk(url), onDisk);
    }

    void cacheKeyKeepsOtherQueryItems()
    {
        // The token stands between two other items, so taking it out must leave exactly one "&"
        // between w=120 and h=80 and keep the "?" in front.
        const QString url = kMedia + QStringLiteral("/secret/a.jpg?w=120&token=") + kToken +
                            QStringLiteral("&h=80");
        QCOMPARE(Template::imageCacheKey(url), kMedia + QStringLiteral("/secret/a.jpg?w=120&h=80"));
        QVERIFY(!Template::imageMayBeCachedOnDisk(url));
        // A protected file addressed without a token is still never written to disk.
        QVERIFY(!Template::imageMayBeCachedOnDisk(
            QStringLiteral("https://cdn.example.test/thumb/private/a.jpg")));
    }

    void hexColors_data()
    {
        // Only "#" followed by six hex digits is accepted. QColor by itself would also read "#256"
        // and "#ff256bff", so the function must check the form before handing the text on. An
        // invalid QColor in a row stands for a refusal.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("#256bff") << "#256bff" << QColor(0x25, 0x6b, 0xff);
        QTest::newRow("upper case") << "#A7404E" << QColor(0xa7, 0x40, 0x4e);
        QTest::newRow("no #") << "256bff" << QColor();
        QTest::newRow("short") << "#256" << QColor();
        QTest::newRow("with alpha") << "#ff256bff" << QColor();
        QTest::newRow("not hex") << "#25zz00" << QColor();
    }
    void hexColors()
    {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        const QColor read = Template::getHexColor(text);
        QCOMPARE(read.isValid(), colour.isValid());
        // The colour is compared only when one is expected; a refused text has been settled by the
        // isValid() check above.
        if (colour.isValid()) {
            QCOMPARE(read, colour);
            QCOMPARE(read.alpha(), 255);
        }
    }
};

// The QWidget and QTextLayout tests need an application object, which this macro creates before it
// runs the slots.
QTEST_MAIN(TstTemplateFormat)
#include "tst_template_format.moc"
